// The Help and Info commands of the main window: the start-up splash or refusal, About,
// Statistics, Dictionary Info and System Configuration, each with its real window.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

#include "app/TMainMenu.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TDictionaryInfoDlg.h"
#include "dialogs/TErrorReportDlg.h"
#include "dialogs/TStatisticsDlg.h"
#include "store/core/IniFile.h"
#include "store/core/Stream.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/ModalDriver.h"

namespace tv::test {
namespace {

using Steps = std::vector<std::string>;

constexpr const char* kRegistryKey = "Software\\Tavelkorn for Windows\\Tavelkorn 10.x";

void clickOk(QWidget* about) { static_cast<TAboutBox*>(about)->OKButton->click(); }

class HelpCommandsTest : public MainFormTest {
protected:
    std::string programDirValue() const {
        return IniFile(registry.path()).readString(kRegistryKey, "TV8PATH", "(none)");
    }
};

TEST_F(HelpCommandsTest, StartUpShowsTheSplashAndRecordsTheProgramFolderOnce) {
    oneTab();
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    EXPECT_EQ(clock.sleptMs(), TAboutBox::kSplashMs);
    EXPECT_EQ(programDirValue(), programDir);
    EXPECT_FALSE(form->CloseRequested());

    form->ShowAtStart();
    pump();
    ASSERT_TRUE(form->isVisible());
    std::remove(registry.path().c_str());
    bool mainHidden = false;
    whenModalShows("About Tavelkorn for Windows", [&](QWidget* w) {
        mainHidden = !form->isVisible();
        clickOk(w);
    });
    form->Menu->About1->trigger();
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(form->isVisible()) << "the window comes back after OK";
    EXPECT_FALSE(fileExists(registry.path())) << "a later About writes nothing";
    EXPECT_EQ(clock.sleptMs(), TAboutBox::kSplashMs) << "and shows no splash";
}

TEST_F(HelpCommandsTest, AVersionThatIsRefusedShowsTheReportTheAboutBoxAndCloses) {
    oneTab();
    desktop.setSystemVersion({7, 0, "", SystemFamily::Windows});
    QString report;
    bool aboutShown = false;
    whenModalShows("Unable to attach to Windows Keyboard DLL", [&](QWidget* w) {
        auto* window = static_cast<TErrorReportDlg*>(w);
        report = window->Memo1->toPlainText();
        whenModalShows("About Tavelkorn for Windows", [&](QWidget* about) {
            aboutShown = true;
            clickOk(about);
        });
        window->CloseBtn->click();
    });
    create();
    ClosedCounter closed(form.get());
    EXPECT_EQ(form->Start(), 0);
    EXPECT_TRUE(form->CloseRequested());
    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(report,
              "ERROR: You need a newer version of Tavelkorn\n"
              "PRODUCT: Tavelkorn for Windows Version 10.14\n"
              "Windows Major Version=7\n"
              "Windows Minor Version=0\n"
              "\n"
              "To inquire if there is a fix for this error, please email this complete message along with your "
              "NAME and ADDRESS to\n"
              "\n"
              "Tavelkorn Technical Support\n"
              "Tavelkorn 10 for Linux\n"
              "See the README for where to send this report.\n");
    EXPECT_EQ(form->steps, (Steps{"clipboard format", "application handlers", "splash", "tcl", "tabs", "history",
                                  "current dictionary", "deactivate handler"}))
        << "the create step runs on to its end";
    EXPECT_EQ(clock.sleptMs(), 0u);
    EXPECT_EQ(closed.count(), 0);
    pump();
    EXPECT_EQ(closed.count(), 1) << "the posted close ends the program";
    EXPECT_TRUE(boxes.requests().empty()) << "without the exit question";
}

TEST_F(HelpCommandsTest, StatisticsRunsFromTheMenuWithThisRunsCounts) {
    oneTab();
    writeFile(ini(), "[MainForm]\r\nAutoKeys=288\r\nUserKeys=1000\r\n[StatDlg]\r\nUserCPM=180\r\n");
    start();
    ASSERT_TRUE(form->Menu->Statistics1->isEnabled());
    QString total, saved;
    whenModalShows("Tavelkorn Statistics", [&](QWidget* w) {
        auto* dialog = static_cast<TStatisticsDlg*>(w);
        total = dialog->TotalLbl->text();
        saved = dialog->TimeSavedLbl->text();
        dialog->OKBtn->click();
    });
    form->Menu->Statistics1->trigger();
    EXPECT_EQ(total, "You typed 1000 characters.");
    EXPECT_EQ(saved, "Tavelkorn saved you 1 minute 36 seconds  of work.");
}

TEST_F(HelpCommandsTest, InfoShowsTheCurrentDictionary) {
    TDictionaryList list;
    for (const char* keyword : {"alpha", "beta", "gamma"}) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(keyword);
        list.Add(item);
    }
    list.SetInfoLines("  Private Dictionary ", "originally converted from", "/old/list.txt");
    list.SetLocked(true);
    MemoryStream bytes;
    list.SaveToStream(bytes);
    const std::string path = configFolder.file("info.tpf");
    writeFile(path, bytes.data());
    writeList("PAGES.CFG", {path});
    start();
    QStringList labels;
    whenModalShows("Dictionary Info", [&](QWidget* w) {
        auto* dialog = static_cast<TDictionaryInfoDlg*>(w);
        for (QLabel* l : {dialog->DictionaryLbl, dialog->CustomEntriesLbl, dialog->Line1Lbl, dialog->Line2Lbl,
                          dialog->Line3Lbl}) {
            labels << l->text();
        }
        dialog->OKBtn->click();
    });
    form->Info1Click();
    EXPECT_EQ(labels, (QStringList{QString::fromStdString(path), "Dictionary Entries = 3", "Private Dictionary",
                                   "originally converted from", "/old/list.txt"}));
}

TEST_F(HelpCommandsTest, SystemConfigurationListsTheThreeFilesOrReportsTheMissingSettings) {
    oneTab();
    start();
    writeFile(configFolder.file("HISTORY.CFG"), "/d/a.tpf\r\n");
    QString shown;
    whenModalShows("System Configuration", [&](QWidget* w) {
        shown = static_cast<TErrorReportDlg*>(w)->Memo1->toPlainText();
        static_cast<TErrorReportDlg*>(w)->CloseBtn->click();
    });
    form->ViewConfiguration1Click();
    const QString iniHeading = QString::fromStdString("=== " + configDir + "Tavelkrn.ini\n");
    EXPECT_TRUE(shown.startsWith(iniHeading + "[Preferences]\n")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromStdString("\n\n=== " + configDir + "HISTORY.CFG\n/d/a.tpf")))
        << shown.toStdString();

    std::remove(ini().c_str());
    boxes.answer(mrOk);
    form->ViewConfiguration1Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, QString::fromStdString("Cannot open file " + configDir + "Tavelkrn.ini"));
}

} // namespace
} // namespace tv::test
