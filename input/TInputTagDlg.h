#pragma once
// The @INPUT tag dialog: a prompt, a variable name and an optional pick list with its options.
// The pick list has its own tag menu, which inserts macro tags and nested input tags into it
// (an insertion cannot be undone, and empties the undo history).
#include <QTimer>
#include <string>

#include "input/TagDialogFrame.h"
#include "input/TagDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tv {

class TInputDialog;
class TMessageDialog;

class TInputTagDlg : public TagDialogFrame {
    Q_OBJECT
public:
    TInputTagDlg(QWidget* owner, const TagDialogContext& context);

    // After OK.
    InputTagAnswer Answer() const;
    // The tag a nested dialog inserts into its parent's pick list: the field without a list.
    std::string NestedTagText() const;

    // The nested dialog of Define New Variable: no pick list.
    void DisablePickList();
    // Replaces the pick list's selection (or inserts at the caret) by the cp1252 text.
    void InsertText(const std::string& text);
    void InsertTag(const std::string& name);
    void UpdateEditButtons();

    void TagsBtnClick();
    void RebuildInsertVariableMenu();
    void DefineNewVariable1Click();
    void InputDateField1Click();
    void InputFile1Click();
    void InputMessageTag1Click();
    void InputProgram1Click();
    void Keystroke1Click();
    void Pause1Click();
    void Remark1Click();

    void done(int result) override;

    QLineEdit* CommentEdit = nullptr;
    QLineEdit* VarEdit = nullptr;
    QLabel* PickListLbl = nullptr;
    QPlainTextEdit* PickListMemo = nullptr;
    QLabel* LinesLbl = nullptr;
    QCheckBox* MultiSelectChk = nullptr;
    QCheckBox* UseGroupsChk = nullptr;
    QCheckBox* AutonumberChk = nullptr;
    QLineEdit* SeparatorEdit = nullptr;
    QWidget* ButtonPnl = nullptr;
    QPushButton* TagsBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* CutBtn = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* PasteBtn = nullptr;
    QPushButton* SelectAllBtn = nullptr;
    QMenu* TagsPopup = nullptr;
    QMenu* InsertVariable1 = nullptr;
    QTimer Timer1;
    TMessageDialog* CancelMsg = nullptr;
    TInputDialog* RemarkInp = nullptr;
    TInputDialog* PauseInp = nullptr;

private:
    void buildTagsPopup();
    void OKBtnClick();
    void PickListMemoChange();
    // Runs a nested dialog with the timer stopped; on OK the text it gives is inserted.
    template <typename Dialog, typename Text>
    void insertFromDialog(Dialog& dialog, Text&& text);

    std::string FVarName;
    std::string FPrompt;
};

} // namespace tv
