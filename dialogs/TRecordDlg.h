#pragma once
// "Recording Keystrokes": a small window at the screen's top right that stays on top and never
// takes the focus, so that the keys go on reaching the program the user types in. The keyboard
// layer, in its recording state, reports every key to it; Stop turns the keys into macro text,
// Cancel (or the close box) drops them after asking.
#include <QDialog>
#include <QString>
#include <string>

#include "dialogs/KeyRecorder.h"
#include "platform/HookLibrary.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tv {

class RecorderHost;
class TMessageDialog;

class TRecordDlg : public QDialog, public NextKeySink {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 262;
    static constexpr int kClientHeight = 33;
    static constexpr int kBlinkMs = 1000;

    explicit TRecordDlg(RecorderHost& host, QWidget* parent = nullptr);
    // Clears the keyboard layer's receiver.
    ~TRecordDlg() override;

    // A key event of the keyboard layer, with the tick and the window in front read now.
    // Ignored once the recording ended and while the cancel question is open.
    void HookNextKey(uint16_t shortcut, bool up) override;
    // Both do nothing once the recording ended (a double click on the icon stops twice).
    void StopBtnClick();
    void CancelBtnClick();
    void Timer1Timer();

    // The caption that blinks (set before the window shows).
    QString FSavedCaption;
    // The macro text after Stop; empty after a cancel.
    const std::string& Keys() const { return FKeys; }
    bool Finished() const { return finished_; }
    const KeyRecorder& Recorder() const { return recorder_; }

    QPushButton* StopBtn;
    QPushButton* CancelBtn;
    QLabel* Label1;
    TMessageDialog* CancelMsg;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void finish(int result);

    RecorderHost& host_;
    KeyRecorder recorder_;
    std::string FKeys;
    bool finished_ = false;
    bool asking_ = false;
};

// The recorder that runs, null otherwise; the main window's tray commands reach it here.
extern TRecordDlg* RecordDlg;

// Records keystrokes until Stop or a confirmed Cancel: the macro text, empty when cancelled or
// nothing was recorded. Meanwhile the keyboard layer is in its recording state and the tray
// icon's clicks stop the recording and its menu is the recording menu; afterwards, also after
// an error, the layer is back in state 3 and the icon as it was. Returns "" at once while
// another recording runs.
std::string RecordKeystrokes(RecorderHost& host);

} // namespace tv
