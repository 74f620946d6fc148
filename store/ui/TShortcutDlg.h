#pragma once
// "Select Shortcut Key": shows one shortcut as a key cap with its modifiers as check boxes; a
// new key is captured with the next-key dialog (the button, or a click on the key cap).
#include <QDialog>

#include "store/core/KeyNames.h"
#include "store/ui/DialogHelp.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tv {

class TMessageDialog;

class TShortcutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TShortcutDlg(HelpRequest help, QWidget* parent = nullptr);

    void ShowShortcut(TShortCut shortcut);
    void NextKeyTypedBtnClick();
    void ClearBtnClick();
    // Closes with OK, unless the key shown is a modifier alone: BadKeyMsg, and it stays open.
    void OKBtnClick();

    // The shortcut shown (the check boxes may since have changed).
    TShortCut Shortcut() const { return shortcut_; }
    // The key shown with the modifiers as checked, as OK takes it.
    TShortCut CheckedShortcut() const;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QGroupBox* KeyGrp;
    QLabel* SmallKeyImg;
    QLabel* BigKeyImg;
    QLabel* KeyLbl;
    QLabel* NumPadLbl;
    QCheckBox* CtrlChk;
    QCheckBox* AltChk;
    QCheckBox* ShiftChk;
    QPushButton* NextKeyTypedBtn;
    QPushButton* ClearBtn;
    TMessageDialog* BadKeyMsg;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(HelpRequest help);
    void focusOkButton();

    TShortCut shortcut_ = 0;
};

// Shows the dialog for shortcut; a shortcut of 0 starts with a key capture before the dialog
// opens. True on OK, with shortcut replaced by the key shown and the modifiers as checked; OK
// on a modifier key alone is refused. help answers the Help button and F1.
bool ExecuteShortcutDialog(TShortCut& shortcut, const HelpRequest& help);

} // namespace tv
