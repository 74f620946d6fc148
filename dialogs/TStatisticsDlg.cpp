/*
 * Shows how many keystrokes the host counted and the time they saved at a typing speed. The
 * constructor builds the widgets, reads the stored speed and fills every label through
 * UpdateCounts. A spin box change recomputes only the time-saved text, while Reset and Speed Test
 * go through the host and refill everything. The destructor stores the speed, and ShowStatistics
 * keeps the main window hidden while the dialog runs.
 */
#include "dialogs/TStatisticsDlg.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/KeyStatistics.h"
#include "dialogs/StatisticsHost.h"
#include "dialogs/TSpeedTestDlg.h"
#include "store/core/IniFile.h"
#include "store/ui/FmtValue.h"
#include "store/ui/ModalRun.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr const char* kSection = "StatDlg";
constexpr const char* kUserCpmKey = "UserCPM";

// A TDateTime (days since 30 December 1899, local time) as a local QDateTime.
QDateTime localDateTime(TDateTime value) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const double days = std::floor(value);
    // floor splits off the day count even for negative values: -0.25 gives -1 day plus 0.75 of a
    // day, 29 December 1899 at 18:00, and 2.75 gives 1 January 1900 at 18:00.
    const auto ms = static_cast<qint64>(std::llround((value - days) * 86400000.0));
    return epoch.addDays(static_cast<qint64>(days)).addMSecs(ms);
}

QLabel* wrappedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TStatisticsDlg::TStatisticsDlg(StatisticsHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Tavelkorn Statistics"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    DateLbl = wrappedLabel(this);
    TotalLbl = wrappedLabel(this);
    AutoLbl = wrappedLabel(this);
    Label1 = new QLabel(QStringLiteral("Based on a typing speed of"), this);
    SpeedEdit = new QSpinBox(this);
    SpeedEdit->setRange(1, 9999);
    SpeedEdit->setSingleStep(10);
    SpeedEdit->setToolTip(
        QStringLiteral("Enter your typing speed here or click the Speed Test button to determine your speed."));
    Label2 = new QLabel(QStringLiteral("characters per minute,"), this);
    TimeSavedLbl = wrappedLabel(this);
    ResetBtn = new QPushButton(QStringLiteral("&Reset"), this);
    ResetBtn->setToolTip(QStringLiteral("Reset keystroke counters"));
    ResetBtn->setAutoDefault(false);
    SpeedTestBtn = new QPushButton(QStringLiteral("Speed Test"), this);
    SpeedTestBtn->setToolTip(QStringLiteral("Click here to determine your typing speed"));
    SpeedTestBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(Label1);
    speedRow->addWidget(SpeedEdit);
    speedRow->addWidget(Label2);
    speedRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ResetBtn);
    buttons->addWidget(SpeedTestBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {DateLbl, TotalLbl, AutoLbl}) layout->addWidget(label);
    layout->addLayout(speedRow);
    layout->addWidget(TimeSavedLbl);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(ResetBtn, &QPushButton::clicked, this, &TStatisticsDlg::ResetBtnClick);
    connect(SpeedTestBtn, &QPushButton::clicked, this, &TStatisticsDlg::SpeedTestBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // FormCreate.
    const int stored = OpenIniFile().readInteger(kSection, kUserCpmKey, kDefaultCpm);
    // A stored speed of 0 or below becomes 180. One above 9999 is clamped by the spin box, and
    // UpdateCounts then copies the clamped value into userCpm_.
    userCpm_ = stored > 0 ? stored : kDefaultCpm;
    SpeedEdit->setValue(userCpm_);
    // Connected after the first setValue; UpdateCounts calls SpeedEditChange itself once the
    // counters are in.
    connect(SpeedEdit, &QSpinBox::valueChanged, this, &TStatisticsDlg::SpeedEditChange);
    UpdateCounts();
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TStatisticsDlg::~TStatisticsDlg() {
    try {
        // Runs on every destruction, after OK or not, so the last spin box speed is the one
        // stored.
        OpenIniFile().writeInteger(kSection, kUserCpmKey, userCpm_);
    } catch (const std::exception&) {
        // The speed is a convenience; a settings file that cannot be written loses only it.
    }
}

void TStatisticsDlg::UpdateCounts() {
    DateLbl->setText(FormatText(
        QStringLiteral("The statistics below are based on the number of keystrokes counted since %s."),
        {QLocale::system().toString(localDateTime(host_.StatDate()), QLocale::ShortFormat)}));
    host_.GetKeyStatistics(autoKeys_, userKeys_);
    TotalLbl->setText(TotalLblText(userKeys_));
    AutoLbl->setText(AutoLblText(autoKeys_, userKeys_));
    SpeedEditChange();
}

void TStatisticsDlg::SpeedEditChange() {
    userCpm_ = SpeedEdit->value();
    TimeSavedLbl->setText(TimeSavedLblText(autoKeys_, userCpm_));
}

void TStatisticsDlg::ResetBtnClick() {
    host_.ResetKeyStatistics();
    UpdateCounts();
}

void TStatisticsDlg::SpeedTestBtnClick() {
    // The dialog is hidden for the test, which is parented to the dialog's parent. On an exception
    // the dialog is shown again before the exception propagates.
    hide();
    try {
        RunSpeedTest(userCpm_, host_.DesktopService(), parentWidget());
    } catch (...) {
        show();
        throw;
    }
    show();
    // setValue clamps to 1..9999 and signals only on a change, but UpdateCounts calls
    // SpeedEditChange anyway, so a measured 12000 ends in userCpm_ as 9999.
    SpeedEdit->setValue(userCpm_);
    UpdateCounts();
}

void ShowStatistics(StatisticsHost& host, QWidget* parent) {
    const bool wasVisible = host.MainWindowVisible();
    if (wasVisible) host.HideMainWindow();
    {
        // Scoped so the dialog, and its write of the speed, is gone before the main window is
        // shown again.
        TStatisticsDlg dialog(host, parent);
        CenterForm(dialog);
        RunModal(dialog);
    }
    if (wasVisible) host.ShowMainWindowAgain();
}

} // namespace tv
