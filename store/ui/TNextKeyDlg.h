#pragma once
// "Next Key Typed": waits, with the hook library in its next-key state, for the next key the
// user presses anywhere and keeps it. The library reports the key as a press and a release;
// the release of the key that opened the dialog does not count, and neither NumLock nor a
// modifier alone ever ends it. The key comes with the modifiers held at its press or release.
#include <QDialog>

#include "platform/HookLibrary.h"
#include "store/core/KeyNames.h"

class QPushButton;
class QTextEdit;

namespace tv {

class TNextKeyDlg : public QDialog, public NextKeySink {
    Q_OBJECT
public:
    // hooks may be null (no keyboard layer): the dialog then only waits for Cancel.
    explicit TNextKeyDlg(HookLibrary* hooks, QWidget* parent = nullptr);
    // Clears the library's next-key receiver, so no later key reaches a freed dialog.
    ~TNextKeyDlg() override;

    // The library's next-key report: a press arms the dialog, a release while armed captures.
    void HookNextKey(uint16_t shortcut, bool up) override;
    void CancelBtnClick();
    void reject() override;   // Esc and the like: as Cancel

    TShortCut CapturedShortcut() const { return captured_; }
    bool Armed() const { return armed_; }

    QTextEdit* Memo1;
    QPushButton* CancelBtn;

private:
    HookLibrary* hooks_;
    TShortCut captured_ = 0;
    TShortCut pressed_ = 0;   // the last key other than a modifier that went down
    bool armed_ = false;
};

// Shows the dialog with the library in state 9 and this dialog as the receiver; afterwards,
// whatever happened, state 3. The key typed, or 0.
TShortCut GetNextKeyTyped();

} // namespace tv
