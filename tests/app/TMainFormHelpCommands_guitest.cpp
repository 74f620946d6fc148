// The Help and Info commands of the main window: Statistics, Dictionary Info and System
// Configuration, each with its real window (About and the splash: MainWindowAboutHost_guitest).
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

class HelpCommandsTest : public MainFormTest {};

TEST_F(HelpCommandsTest, StatisticsRunsFromTheMenuWithThisRunsCounts) {
    oneTab();
    // The expected 1 minute 36 seconds equals 288 characters at 180 per minute (96 seconds).
    writeFile(ini(), "[MainForm]\r\nAutoKeys=288\r\nUserKeys=1000\r\n[StatDlg]\r\nUserCPM=180\r\n");
    start();
    ASSERT_TRUE(form->Menu->Statistics1->isEnabled());
    QString total, saved;
    // The handler runs when a modal window with this title appears; it reads the labels and clicks
    // OK, so the modal loop and trigger() return.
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
    // The first info line has surrounding spaces, which the Line1 label is expected to drop.
    list.SetInfoLines("  Private Dictionary ", "originally converted from", "/old/list.txt");
    list.SetLocked(true);
    MemoryStream bytes;
    // The locked list is serialized through a memory stream and written as the file that the only
    // tab opens.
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
    // HISTORY.CFG is written after start, and the listing is expected to show it at its end.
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

    // Once the ini is deleted, the same command reports that it cannot open the ini instead of
    // showing the window; the answer is queued first.
    std::remove(ini().c_str());
    boxes.answer(mrOk);
    form->ViewConfiguration1Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, QString::fromStdString("Cannot open file " + configDir + "Tavelkrn.ini"));
}

} // namespace
} // namespace tv::test
