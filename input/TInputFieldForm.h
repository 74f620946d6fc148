#pragma once
// The box a session asks its fields in, one page per kind of field beside a column of session
// buttons; the same form, stripped down to OK and Cancel, makes the script input boxes. The
// buttons only set the command that the asker's wait reads.
#include <QDialog>
#include <QPointer>
#include <vector>

#include "input/InputSession.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace tv {

class SessionHost;
class TDateEdit;
class TMessageDialog;
class TPickList;
class TSpellCheckForm;

class TInputFieldForm : public QDialog {
    Q_OBJECT
public:
    enum Page { pgFreeForm, pgPickList, pgDate, pgInputProg, pgError, pgOneLine };
    static constexpr const char* kIniSection = "InputFieldFrm";
    // Help contexts of the pages.
    static constexpr int kFreeFormHelp = 44;
    static constexpr int kPickListHelp = 40;
    static constexpr int kDateHelp = 41;
    static constexpr int kMessageHelp = 41;

    explicit TInputFieldForm(SessionHost& host, QWidget* parent = nullptr);
    ~TInputFieldForm() override;

    // Field n of the walk: Back and Restart from field 2 on, caption, the trimmed prompt, no command.
    void Prepare(int fieldNumber, const QString& caption, const QString& prompt);
    void MakeInputBox();
    void SetPage(Page page, int helpContext);
    // The box as small as the shown page lets it be (no smaller than its minimum), about the
    // middle of its place; its placement is then not saved for the session's box.
    void FitToPage();

    void UpdateDateOptions(const QString& longText, const QString& shortText);
    void UpdateMemoButtons();
    void UpdatePickListStatus();
    // The list emptied and given these shown texts, each its own hint; header marks as flagged.
    void FillPickList(const std::vector<QString>& shown, const std::vector<bool>& headers = {});
    // A single-choice list whose first item is selected makes it the current one, as a click on
    // it would.
    void PickListFirstClick();
    // Enter in Memo1 as a new line (else the default button); Enter and Tab as text in a script box.
    void SetMemoTakesEnter(bool takes) { memoTakesEnter_ = takes; }
    void SetMemoTakesTab(bool takes);

    TInputSessionCommand Command() const { return FCommand; }
    void SetCommand(TInputSessionCommand command);
    int FieldNumber() const { return FFieldNumber; }
    bool IsInputBox() const { return inputBox_; }
    SessionHost& host() const { return host_; }

    QLabel* TitleLbl;
    QStackedWidget* Notebook1;
    QPlainTextEdit* Memo1;
    QPushButton* Memo1UndoBtn;
    QPushButton* Memo1CutBtn;
    QPushButton* Memo1CopyBtn;
    QPushButton* Memo1PasteBtn;
    QPushButton* Memo1SelectAllBtn;
    QLabel* Label2;
    QLineEdit* SearchEdit;
    QSpinBox* ColumnsEdit;
    TPickList* PickList1;
    QPushButton* PickListSelectAllBtn;
    QPushButton* PickListClearBtn;
    QLabel* PickListStatusPnl;
    TDateEdit* DateEdit;
    QToolButton* BitBtn1;
    QRadioButton* LongDateOpt;
    QRadioButton* ShortDateOpt;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPlainTextEdit* MsgMemo;
    QLineEdit* OneLineEdit;
    QPushButton* NextBtn;
    QPushButton* BackBtn;
    QPushButton* RestartBtn;
    QPushButton* PreviewBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* SpellCheckBtn;
    QPushButton* SaveSessionBtn;
    QPushButton* RestoreSessionBtn;
    TMessageDialog* AbortMsg;
    TMessageDialog* TclErrorMsg;
    QPointer<TSpellCheckForm> FSpellForm;

public slots:
    void NextBtnClick();
    void BackBtnClick();
    void RestartBtnClick();
    void PreviewBtnClick();
    void CancelBtnClick();
    void SaveSessionClick();
    void RestoreSessionClick();
    void SpellCheckBtnClick();
    void PickListSelectAllBtnClick();
    void PickListClearBtnClick();
    void SearchEditChange();
    void calBtnClick();

signals:
    void commandChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void FormCreate();
    void FormDestroy();
    bool memoKey(QKeyEvent* key);
    bool searchKey(QKeyEvent* key);
    void togglePickItem();

    SessionHost& host_;
    TInputSessionCommand FCommand = icNone;
    int FFieldNumber = 0;
    bool inputBox_ = false;
    bool fitted_ = false;
    bool memoTakesEnter_ = false;
    bool memoTakesTab_ = false;
    int FLastMouseX = -1;
    int FLastMouseY = -1;
};

} // namespace tv
