// The statistics dialog on a fake main window, and the speed test it runs.
#include "dialogs/TStatisticsDlg.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/StatisticsHost.h"
#include "dialogs/TSpeedTestDlg.h"
#include "platform/FakeDesktop.h"
#include "platform/SimWorld.h"
#include "store/core/DateTime.h"
#include "store/core/IniFile.h"
#include "store/ui/ModalRun.h"
#include "tests/dialogs/FakeMainWindow.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowLayout.h"

namespace tv {
namespace {

using test::TempDir;
using test::whenModalShows;

// A main window fake whose key counts and statistics date are plain fields the tests can set. The
// inherited calls list records "reset" here, and the tests also expect "hide" and "show" entries
// in it.
class FakeStatisticsHost : public test::FakeMainWindow<StatisticsHost> {
public:
    // Starts visible so that ShowStatistics finds a window to hide.
    explicit FakeStatisticsHost(Desktop& desktop) : desktop_(desktop) { visible = true; }

    int32_t autoKeys = 288;
    int32_t userKeys = 1000;
    // 10:20 on 5 March 2024; the first test formats this with the system locale's short format to
    // build the expected date label.
    TDateTime date = TimeStampToDateTime("20240305102000");
    // The date that Reset switches to, different from the first date so the reset test can tell
    // that the date was restarted.
    TDateTime resetDate = TimeStampToDateTime("20241231235900");

    void GetKeyStatistics(int32_t& a, int32_t& u) override {
        a = autoKeys;
        u = userKeys;
    }
    // Zeroes both counts and moves the date, because the dialog's refresh after a reset reads all
    // three back.
    void ResetKeyStatistics() override {
        calls.push_back("reset");
        autoKeys = userKeys = 0;
        date = resetDate;
    }
    TDateTime StatDate() const override { return date; }
    Desktop& DesktopService() override { return desktop_; }

private:
    Desktop& desktop_;
};

void typeInto(QWidget* to, const QString& text) {
    for (QChar c : text) {
        // Sends a press and a release for each character. A newline becomes Return carrying "\r";
        // any other character uses its upper-case code point as the key, which matches Qt's key
        // codes for Latin letters, while the event text keeps the original case.
        const int key = c == QLatin1Char('\n') ? Qt::Key_Return : c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(to, &release);
    }
}

void pressShift(QWidget* to) {
    // A press with no text and no release, giving a key event that types nothing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(to, &press);
}

class StatisticsTest : public ::testing::Test {
protected:
    // Members are built in declaration order: iniPath needs folder, desktop needs world, and host
    // needs desktop. oldIniFile is read before SetUp redirects the ini name, so TearDown can
    // restore it.
    TempDir folder;
    SimWorld world;
    FakeDesktop desktop{world};
    FakeStatisticsHost host{desktop};
    std::string iniPath = folder.file("Tavelkrn.ini");
    std::string oldIniFile = IniFileName();

    void SetUp() override { SetIniFileName(iniPath); }
    void TearDown() override { SetIniFileName(oldIniFile); }

    // Returns -1 when the key is absent, so the test can tell "never written" apart from any value
    // the dialog could write.
    int storedCpm() const { return IniFile(iniPath).readInteger("StatDlg", "UserCPM", -1); }
};

TEST_F(StatisticsTest, TheLabelsShowTheCountsTheShareAndTheTimeSaved) {
    TStatisticsDlg dialog(host);
    EXPECT_EQ(dialog.windowTitle(), "Tavelkorn Statistics");
    // Worked example: the share is auto keys over the sum, 288/(1000+288) ≈ 22.4%, shown as 22.
    // Time saved at 180 cpm is 288/180 = 1.6 min = 96 s, shown as 1 minute 36 seconds. At 90 cpm
    // it is 3.2 min = 192 s, shown as 3 minutes 12 seconds.
    const QString since = QLocale::system().toString(QDateTime(QDate(2024, 3, 5), QTime(10, 20)), QLocale::ShortFormat);
    EXPECT_EQ(dialog.DateLbl->text(),
              "The statistics below are based on the number of keystrokes counted since " + since + ".");
    EXPECT_EQ(dialog.TotalLbl->text(), "You typed 1000 characters.");
    EXPECT_EQ(dialog.AutoLbl->text(), "Tavelkorn typed 288 characters (22% of the total).");
    EXPECT_EQ(dialog.SpeedEdit->value(), 180);
    EXPECT_EQ(dialog.TimeSavedLbl->text(), "Tavelkorn saved you 1 minute 36 seconds  of work.");

    dialog.SpeedEdit->setValue(90);
    EXPECT_EQ(dialog.UserCPM(), 90);
    EXPECT_EQ(dialog.TimeSavedLbl->text(), "Tavelkorn saved you 3 minutes 12 seconds  of work.");
    EXPECT_EQ(dialog.SpeedEdit->minimum(), 1);
    EXPECT_EQ(dialog.SpeedEdit->maximum(), 9999);
    EXPECT_EQ(dialog.SpeedEdit->singleStep(), 10);
}

TEST_F(StatisticsTest, ResetZeroesTheCountsAndRestartsTheDateWithoutAsking) {
    TStatisticsDlg dialog(host);
    dialog.ResetBtn->click();
    EXPECT_EQ(host.calls, std::vector<std::string>{"reset"});
    // With both counts at zero the share shows 0%, and the date label now ends with resetDate.
    EXPECT_EQ(dialog.TotalLbl->text(), "You typed 0 characters.");
    EXPECT_EQ(dialog.AutoLbl->text(), "Tavelkorn typed 0 characters (0% of the total).");
    EXPECT_EQ(dialog.TimeSavedLbl->text(), "Tavelkorn saved you 0 seconds of work.");
    const QString since =
        QLocale::system().toString(QDateTime(QDate(2024, 12, 31), QTime(23, 59)), QLocale::ShortFormat);
    EXPECT_TRUE(dialog.DateLbl->text().endsWith(since + ".")) << dialog.DateLbl->text().toStdString();
}

TEST_F(StatisticsTest, TheSpeedIsReadWhenTheDialogComesAndWrittenWhenItGoes) {
    struct Case {
        const char* stored;   // null: no key
        int shown;
    };
    // A null entry writes an empty file. A value of zero, a negative value or a non-number is
    // shown as 180, and that 180 is what gets written back.
    const Case cases[] = {{nullptr, 180}, {"0", 180}, {"-5", 180}, {"abc", 180}, {"250", 250}};
    for (const Case& c : cases) {
        test::writeFile(iniPath, c.stored ? std::string("[StatDlg]\r\nUserCPM=") + c.stored + "\r\n" : "");
        {
            TStatisticsDlg dialog(host);
            EXPECT_EQ(dialog.SpeedEdit->value(), c.shown) << (c.stored ? c.stored : "none");
        }
        EXPECT_EQ(storedCpm(), c.shown) << (c.stored ? c.stored : "none");
    }
    {
        TStatisticsDlg dialog(host);
        dialog.SpeedEdit->setValue(300);
    }
    EXPECT_EQ(storedCpm(), 300);
}

TEST_F(StatisticsTest, ShowStatisticsHidesTheMainWindowWhileItIsOpen) {
    for (const bool visible : {true, false}) {
        host.visible = visible;
        host.calls.clear();
        bool hiddenMeanwhile = false;
        // The handler runs once the statistics dialog shows modally, and clicking OK ends it so
        // that ShowStatistics returns.
        whenModalShows("Tavelkorn Statistics", [&](QWidget* w) {
            hiddenMeanwhile = !host.visible;
            static_cast<TStatisticsDlg*>(w)->OKBtn->click();
        });
        ShowStatistics(host);
        EXPECT_TRUE(hiddenMeanwhile);
        EXPECT_EQ(host.visible, visible);
        // A window that was already hidden gets neither a hide nor a show call.
        EXPECT_EQ(host.calls, (visible ? std::vector<std::string>{"hide", "show"} : std::vector<std::string>{}));
    }
}

TEST_F(StatisticsTest, TheSpeedTestHidesTheDialogWhichStillEndsAccepted) {
    TStatisticsDlg dialog(host);
    bool dialogHidden = false;
    // The third handler must be registered before the speed test's OK click, because closing the
    // test shows the statistics dialog modally again. 20 characters give 240 cpm, and 288/240 =
    // 1.2 min = 72 s of saved time.
    whenModalShows("Tavelkorn Statistics", [&](QWidget*) {
        whenModalShows("Find Your Typing Speed", [&](QWidget* w) {
            dialogHidden = !dialog.isVisible();
            auto* test = static_cast<TSpeedTestDlg*>(w);
            typeInto(test->Memo1, QStringLiteral("abcdefghijklmnopqrst"));
            // The ticks are called directly instead of waiting for the timer.
            for (int i = 0; i < TSpeedTestDlg::kTestSeconds; ++i) test->Timer1Timer();
            whenModalShows("Tavelkorn Statistics", [](QWidget* again) {
                static_cast<TStatisticsDlg*>(again)->OKBtn->click();
            });
            test->OKBtn->click();
        });
        dialog.SpeedTestBtn->click();
    });
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialogHidden);
    EXPECT_EQ(dialog.UserCPM(), 240);
    EXPECT_EQ(dialog.SpeedEdit->value(), 240);
    EXPECT_EQ(dialog.TimeSavedLbl->text(), "Tavelkorn saved you 1 minute 12 seconds  of work.");
}

// Shares the statistics fixture under its own suite name.
class SpeedTest : public StatisticsTest {};

// Speed is the counted characters times twelve: 20 letters give 240, and "ab\ncd" counts 4 + 2 =
// 6, giving 72. The pre-filled memo text must not count, since the 20 letters alone already give
// 240.
TEST_F(SpeedTest, FiveTicksMeasureTheCharactersTimesTwelve) {
    struct Case {
        const char* name;
        QString typed;
        int speed;
    };
    const Case cases[] = {
        {"twenty letters", QStringLiteral("abcdefghijklmnopqrst"), 240},
        {"a line break counts two", QStringLiteral("ab\ncd"), 72},
    };
    for (const Case& c : cases) {
        desktop.clearRecords();
        TSpeedTestDlg dialog(desktop, 180);
        dialog.Memo1->setPlainText(QStringLiteral("left from before"));
        typeInto(dialog.Memo1, c.typed);
        EXPECT_TRUE(dialog.Running()) << c.name;
        EXPECT_TRUE(dialog.Panel1->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.OKBtn->text(), "&Cancel");
        // After all but the last tick the panel reads "1" and there has been no beep; the last
        // tick ends the test, beeps once, stops the timer, hides the panel, turns Cancel into
        // Close and shows the result page.
        for (int i = 1; i < TSpeedTestDlg::kTestSeconds; ++i) dialog.Timer1Timer();
        EXPECT_EQ(dialog.Panel1->text(), "1");
        EXPECT_TRUE(desktop.beeps().empty());
        dialog.Timer1Timer();
        EXPECT_FALSE(dialog.Running());
        EXPECT_EQ(desktop.beeps(), std::vector<uint32_t>{0x30});
        EXPECT_FALSE(dialog.Timer1->isActive());
        EXPECT_FALSE(dialog.Panel1->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.OKBtn->text(), "&Close");
        EXPECT_EQ(dialog.Speed(), c.speed) << c.name;
        EXPECT_EQ(dialog.Notebook->currentIndex(), 1);
        EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Your typing speed is about %1 characters per minute").arg(c.speed));
    }
}

// cpm starts at 180 in every case, and only the measured case changes it (to 240); cancelling, a
// zero speed from an empty memo, and closing before any test all leave it at 180.
TEST_F(SpeedTest, TheCallersSpeedChangesOnlyWithAMeasuredSpeed) {
    struct Case {
        const char* name;
        std::function<void(TSpeedTestDlg&)> run;
        int speed;
    };
    const Case cases[] = {
        {"measured", [](TSpeedTestDlg& d) {
             typeInto(d.Memo1, QStringLiteral("abcdefghijklmnopqrst"));
             for (int i = 0; i < TSpeedTestDlg::kTestSeconds; ++i) d.Timer1Timer();
             d.OKBtn->click();
         }, 240},
        {"cancelled, then closed", [](TSpeedTestDlg& d) {
             typeInto(d.Memo1, QStringLiteral("abcdefghijklmnopqrst"));
             d.Timer1Timer();
             // While the test runs, the OK button works as Cancel: it clears the memo and stops
             // the test but keeps the dialog open.
             d.OKBtn->click();
             EXPECT_TRUE(d.isVisible()) << "cancelling keeps the dialog open";
             EXPECT_FALSE(d.Running());
             EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
             EXPECT_EQ(d.OKBtn->text(), "&Close");
             EXPECT_FALSE(d.Timer1->isActive());
             d.Timer1Timer();
             EXPECT_EQ(d.Notebook->currentIndex(), 0) << "a stray tick after cancelling measures nothing";
             d.OKBtn->click();
         }, 180},
        {"an empty memo", [](TSpeedTestDlg& d) {
             pressShift(d.Memo1);   // starts the test and types nothing
             ASSERT_TRUE(d.Running());
             for (int i = 0; i < TSpeedTestDlg::kTestSeconds; ++i) d.Timer1Timer();
             EXPECT_EQ(d.Speed(), 0);
             d.OKBtn->click();
         }, 180},
        {"closed before a test", [](TSpeedTestDlg& d) { d.OKBtn->click(); }, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cpm = 180;
        whenModalShows("Find Your Typing Speed", [&](QWidget* w) { c.run(*static_cast<TSpeedTestDlg*>(w)); });
        RunSpeedTest(cpm, desktop);
        EXPECT_EQ(cpm, c.speed);
    }
}

TEST_F(StatisticsTest, IsCentredAtTheSizeItShowsWith) {
    std::vector<std::string> faults{"not shown"};
    whenModalShows("Tavelkorn Statistics", [&](QWidget* w) {
        // faults starts as "not shown", so the test fails if the handler never runs.
        faults = test::LayoutFaults(*w, "statistics", test::Placed::Centred);
        static_cast<TStatisticsDlg*>(w)->OKBtn->click();
    });
    ShowStatistics(host);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

} // namespace
} // namespace tv
