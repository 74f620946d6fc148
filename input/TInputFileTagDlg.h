#pragma once
// The @INPUTFILE tag dialog: a text file (required, typed or browsed for, and editable in the
// user's editor) and a variable name.
#include "input/TagDialogFrame.h"
#include "input/TagDialogs.h"

class QLineEdit;
class QPushButton;

namespace tv {

class TMessageDialog;

class TInputFileTagDlg : public TagDialogFrame {
    Q_OBJECT
public:
    TInputFileTagDlg(QWidget* owner, const TagDialogContext& context);

    InputFileTagAnswer Answer() const { return answer_; }

    void BrowseBtnClick();
    void NotepadBtnClick();

    QLineEdit* FileNameEdit = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QLineEdit* VarEdit = nullptr;
    QPushButton* NotepadBtn = nullptr;
    TMessageDialog* ExecuteErrorMsg = nullptr;

private:
    void UpdateOKBtn();
    void OKBtnClick();
    std::string dictionaryFolder() const;
    bool startEditor();

    InputFileTagAnswer answer_;
};

} // namespace tv
