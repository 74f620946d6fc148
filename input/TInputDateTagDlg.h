#pragma once
// The @INPUTDATE tag dialog: a prompt (required), a variable name and the default format.
#include "input/TagDialogFrame.h"
#include "input/TagDialogs.h"

class QLineEdit;
class QRadioButton;

namespace tv {

class TInputDateTagDlg : public TagDialogFrame {
    Q_OBJECT
public:
    TInputDateTagDlg(QWidget* owner, const TagDialogContext& context);

    // After OK: the variable, the prompt (trimmed) and the format.
    InputDateTagAnswer Answer() const { return answer_; }

    QLineEdit* CommentEdit = nullptr;
    QLineEdit* VarEdit = nullptr;
    QRadioButton* ShortOpt = nullptr;
    QRadioButton* LongOpt = nullptr;

private:
    void UpdateOKBtn();
    void OKBtnClick();

    InputDateTagAnswer answer_;
};

} // namespace tv
