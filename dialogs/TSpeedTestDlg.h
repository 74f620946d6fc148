#pragma once
// Measures the user's typing speed: the characters typed in five seconds, times twelve. The
// timer starts with the first key pressed in the memo; the Close button cancels a running test.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace tv {

class Desktop;

class TSpeedTestDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTestSeconds = 5;
    static constexpr int kTickMs = 1000;

    TSpeedTestDlg(Desktop& desktop, int speed, QWidget* parent = nullptr);

    QStackedWidget* Notebook;
    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QLabel* Label2;
    QPushButton* OKBtn;
    QLabel* Panel1;
    QTimer* Timer1;

    // The measured speed (at first the caller's).
    int Speed() const { return speed_; }
    bool Running() const { return countdown_ > 0; }

    void Timer1Timer();
    void OKBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartTest();
    void StopTest();

    Desktop& desktop_;
    int speed_;
    int countdown_ = 0;
};

// Shows the speed test; cpm becomes the measured speed when one above 0 was measured.
void RunSpeedTest(int& cpm, Desktop& desktop, QWidget* parent = nullptr);

} // namespace tv
