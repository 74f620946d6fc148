#pragma once
// Help > Statistics: the characters the user typed since the start date, the characters the
// program typed, and the time that saved at the user's typing speed, which the user enters or
// measures with the speed test. The speed is kept in [StatDlg] UserCPM.
#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QSpinBox;

namespace tv {

class StatisticsHost;

class TStatisticsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDefaultCpm = 180;

    explicit TStatisticsDlg(StatisticsHost& host, QWidget* parent = nullptr);
    ~TStatisticsDlg() override;   // FormDestroy

    QLabel* DateLbl;
    QLabel* TotalLbl;
    QLabel* AutoLbl;
    QLabel* Label1;
    QSpinBox* SpeedEdit;
    QLabel* Label2;
    QLabel* TimeSavedLbl;
    QPushButton* ResetBtn;
    QPushButton* SpeedTestBtn;
    QPushButton* OKBtn;

    int UserCPM() const { return userCpm_; }

    void UpdateCounts();
    void SpeedEditChange();
    void ResetBtnClick();
    void SpeedTestBtnClick();

private:
    StatisticsHost& host_;
    int userCpm_ = kDefaultCpm;
    int32_t autoKeys_ = 0;
    int32_t userKeys_ = 0;
};

// Shows the statistics; the main window is out of the way meanwhile.
void ShowStatistics(StatisticsHost& host, QWidget* parent = nullptr);

} // namespace tv
