// The main window with its dictionaries: the start-up that reopens the last run's tabs, the
// closing road with a modified dictionary, the tab strip and the history menu.
#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <map>

#include "app/TMainMenu.h"
#include "store/core/IniFile.h"
#include "tests/app/MainFormFixture.h"

namespace tv::test {
namespace {

// Counts the bytes read from each file, so that a header-only read shows.
class ReadCountingSteps : public FileSteps {
public:
    // Bytes read per file name without its folder, added up across every open; operator[] starts a
    // new name at zero.
    std::map<std::string, int64_t> bytesRead;

    std::unique_ptr<Stream> OpenForReading(const std::string& path) override {
        // The map element's reference stays valid while other names are added, because std::map
        // does not move its elements on insertion.
        return std::make_unique<Counted>(FileSteps::OpenForReading(path), bytesRead[ExtractFileName(path)]);
    }

private:
    class Counted : public Stream {
    public:
        Counted(std::unique_ptr<Stream> inner, int64_t& count) : inner_(std::move(inner)), count_(count) {}
        // Only read adds to the count; write, seek, position and size pass straight to the wrapped
        // stream.
        size_t read(void* buffer, size_t count) override {
            const size_t n = inner_->read(buffer, count);
            count_ += static_cast<int64_t>(n);
            return n;
        }
        size_t write(const void* buffer, size_t count) override { return inner_->write(buffer, count); }
        int64_t position() const override { return inner_->position(); }
        int64_t size() const override { return inner_->size(); }
        void seek(int64_t position) override { inner_->seek(position); }

    private:
        std::unique_ptr<Stream> inner_;
        int64_t& count_;
    };
};

class MainFormDictionariesTest : public MainFormTest {
protected:
    ReadCountingSteps steps;

    RecordingMainForm& startCounting() {
        // Builds the form as the fixture's own start would, except that file access goes through
        // steps so reads are counted.
        TMainFormServices services;
        services.hooks = &hooks;
        services.desktop = &desktop;
        services.clock = &clock;
        services.tray = &tray;
        services.programDir = programDir;
        services.defaultConfigDir = configDir;
        services.fileDialogs = &fileDialogs;
        services.fileSteps = &steps;
        services.registry = &registry;
        form = std::make_unique<RecordingMainForm>(std::move(services));
        form->realTcl = realTcl;
        // Start must return 0 for the rest of the test to mean anything.
        EXPECT_EQ(form->Start(), 0);
        return *form;
    }

    // The file's size on disk, the yardstick for telling a full read from a header-only read.
    int64_t sizeOf(const std::string& name) { return static_cast<int64_t>(readFile(configFolder.file(name)).size()); }

    void showAndSettle() {
        form->ShowAtStart();
        pump();
    }
};

TEST_F(MainFormDictionariesTest, StartUpReopensTheTabsAndLoadsOneOfThemInFull) {
    struct Case {
        const char* what;
        std::vector<std::string> pages;
        std::vector<std::string> history;
        std::string current;
        int selected;
    };
    // In the last case the missing file is dropped from the tabs, so b.tpf becomes both current
    // and tab 0.
    const Case cases[] = {
        {"two tabs, no history: the first", {"a.tpf", "b.tpf"}, {}, "a.tpf", 0},
        {"three tabs, no history: the first", {"a.tpf", "b.tpf", "c.tpf"}, {}, "a.tpf", 0},
        {"the history names the current one", {"a.tpf", "b.tpf", "c.tpf"}, {"c.tpf", "a.tpf"}, "c.tpf", 2},
        {"a listed file that is gone", {"gone.tpf", "b.tpf"}, {}, "b.tpf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts are cleared for each case because a new form reopens the files.
        steps.bytesRead.clear();
        std::vector<std::string> pages, history;
        for (const auto& name : c.pages) {
            // Each existing dictionary gets three keywords, so Count() of 3 shows the current one
            // was loaded in full.
            if (name != "gone.tpf") dictionary(name, {"one", "two", "three"});
            pages.push_back(configFolder.file(name));
        }
        for (const auto& name : c.history) history.push_back(configFolder.file(name));
        writeList("PAGES.CFG", pages);
        // Removes any HISTORY.CFG an earlier case wrote, so "no history" holds.
        if (history.empty()) {
            ::unlink(configFolder.file("HISTORY.CFG").c_str());
        } else {
            writeList("HISTORY.CFG", history);
        }
        startCounting();

        EXPECT_EQ(form->Dictionaries().CurrentFile(), configFolder.file(c.current));
        EXPECT_EQ(form->Dictionary().Count(), 3);
        EXPECT_EQ(form->Dictionaries().Tabs().Selected(), c.selected);
        EXPECT_EQ(form->TabSet1->currentIndex(), c.selected);
        for (const auto& name : c.pages) {
            if (name == "gone.tpf") continue;
            SCOPED_TRACE(name);
            if (name == c.current) {
                // The current file is read at least to its full size, counting the header read;
                // every other tab is read in part only.
                EXPECT_GE(steps.bytesRead[name], sizeOf(name)) << "read in full (after its header)";
            } else {
                EXPECT_GT(steps.bytesRead[name], 0);
                EXPECT_LT(steps.bytesRead[name], sizeOf(name)) << "header only";
            }
        }
        // No Open dialog is asked for because there were tabs to reopen.
        EXPECT_TRUE(fileDialogs.requests().empty());
        // The form is destroyed before the next case builds another on the same folder.
        form.reset();
    }
}

TEST_F(MainFormDictionariesTest, WithNothingToReopenAndTheOpenDialogCancelledUntitledIsCreatedAndShown) {
    startCounting();   // RunMinimized is on by default
    // With no tab list to reopen, start-up asks once with the Open dialog, which the fake dialogs
    // cancel.
    ASSERT_EQ(fileDialogs.requests().size(), 1u);
    EXPECT_EQ(fileDialogs.requests()[0].title, QStringLiteral("Open Dictionary"));
    const std::string untitled = configFolder.file("Untitled.tpf");
    EXPECT_EQ(keywordsInFile(untitled), "") << "an empty dictionary";
    EXPECT_EQ(form->Dictionaries().CurrentFile(), untitled);
    EXPECT_EQ(form->Dictionaries().Tabs().Texts(), std::vector<std::string>{untitled});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tavelkorn 10.14 - Untitled.tpf"));
    // Start-up writes SwitchFocusDelay=10 into the ini file.
    EXPECT_EQ(IniFile(ini()).readInteger("Preferences", "SwitchFocusDelay", -1), 10);
    showAndSettle();
    EXPECT_TRUE(form->isVisible()) << "not hidden at the first show despite RunMinimized";
}

TEST_F(MainFormDictionariesTest, ClosingAModifiedDictionaryWritesTheListsThenAsksToSaveThenToExit) {
    writeFile(ini(), "[Preferences]\r\nAutoSave1=0\r\nRunMinimized=0\r\n");
    oneTab();
    startCounting();
    showAndSettle();
    ClosedCounter closed(form.get());
    // Answers the save question with Cancel, checking first that both list files were written
    // before it was asked.
    const auto saveMsgAfterTheLists = [&](const DialogRequest& box) {
        EXPECT_TRUE(fileExists(configFolder.file("HISTORY.CFG")) && fileExists(configFolder.file("PAGES.CFG")));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("The dictionary 'main.tpf' has been modified.")));
        return DialogAnswer{mrCancel, {}};
    };

    // Cancel on the save question: nothing more is asked and the program runs on.
    form->Dictionaries().SetModified(true);
    boxes.answerWith(saveMsgAfterTheLists);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(form->Dictionaries().Modified());

    // Yes saves; Cancel on the exit question still keeps it running.
    boxes.answer(mrYes).answer(mrCancel);
    EXPECT_FALSE(form->close());
    ASSERT_EQ(boxes.requests().size(), 3u);
    EXPECT_EQ(boxes.requests()[2].text, QStringLiteral("The Tavelkorn application is about to close."));
    EXPECT_FALSE(form->Dictionaries().Modified());
    EXPECT_TRUE(fileExists(configFolder.file("main.~TP"))) << "saved with its backup";
    EXPECT_EQ(closed.count(), 0);

    // Nothing is modified any more, so only the exit question comes, and Ok lets the close go
    // through.
    boxes.answer(mrOk);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(boxes.requests().size(), 4u) << "nothing left to save";
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainFormDictionariesTest, ASessionEndStillAsksAboutTheDictionaryButNotToExit) {
    writeFile(ini(), "[Preferences]\r\nAutoSave1=0\r\nRunMinimized=0\r\n");
    oneTab();
    startCounting();
    showAndSettle();
    ClosedCounter closed(form.get());
    form->Dictionaries().SetModified(true);
    boxes.answer(mrNo);
    // The session end asks only the save question (answered No) and then closes without the exit
    // question.
    EXPECT_TRUE(form->QueryEndSession());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(boxes.requests()[0].text.startsWith(QStringLiteral("The dictionary 'main.tpf'")));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainFormDictionariesTest, AScriptsExitSavesWithoutAskingAndClosesWithoutConfirmation) {
    writeFile(ini(), "[Preferences]\r\nAutoSave1=0\r\nRunMinimized=0\r\n");
    oneTab();
    withRealTcl();   // the busy count is the interpreter's
    startCounting();
    showAndSettle();
    ClosedCounter closed(form.get());
    form->Dictionaries().SetModified(true);
    // The busy count is raised at once while the close and the decrement are posted; after the
    // pump the window closed once, asked nothing, saved with a backup and left the count at 0.
    form->SendMessage(WM_TCLBUSYINC);
    form->PostMessage(WM_CLOSE);
    form->PostMessage(WM_TCLBUSYDEC);
    pump();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_FALSE(form->Dictionaries().Modified());
    EXPECT_TRUE(fileExists(configFolder.file("main.~TP")));
    EXPECT_EQ(form->TclBusyCount(), 0);
}

TEST_F(MainFormDictionariesTest, TheTabStripShowsTheModelAndTakesClicksAndDrags) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\nAutoSave1=1\r\n");
    // The tab shows the name up to its first dot, "alpha", and the tooltip the full path.
    const std::string a = dictionary("alpha.main.tpf", {"a1"});
    const std::string b = dictionary("beta.tpf", {"b1", "b2"});
    writeList("PAGES.CFG", {a, b});
    startCounting();
    showAndSettle();
    TDictionaryTabBar* bar = form->TabSet1;
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(0), QStringLiteral("alpha"));
    EXPECT_EQ(bar->tabToolTip(0), QString::fromStdString(a));
    EXPECT_EQ(bar->tabText(1), QStringLiteral("beta"));

    // Changing the index as a click would makes b current and loads its two entries.
    bar->setCurrentIndex(1);   // as a click does
    EXPECT_EQ(form->Dictionaries().CurrentFile(), b);
    EXPECT_EQ(form->Dictionary().Count(), 2);

    // A change the model refuses puts the bar back: the modified dictionary cannot be saved.
    form->Dictionaries().SetModified(true);
    makeReadOnly(b);
    // Leaving modified read-only b brings the read-only notice, then the save question; Cancel
    // keeps b current and puts the bar back on tab 1.
    boxes.answer(mrOk).answer(mrCancel);   // the read-only notice, then Cancel on the save question
    bar->setCurrentIndex(0);
    EXPECT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(form->Dictionaries().Tabs().Selected(), 1);
    EXPECT_EQ(form->Dictionaries().CurrentFile(), b);

    // Dragging the selected tab in front moves it in the model and keeps it selected, current.
    bar->moveTab(1, 0);
    EXPECT_EQ(form->Dictionaries().Tabs().Texts(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(form->Dictionaries().Tabs().Selected(), 0);
    EXPECT_EQ(form->Dictionaries().CurrentFile(), b);
}

TEST_F(MainFormDictionariesTest, TheHistoryFollowsFileHistoryWithAmpersandsShownAsTheyAre) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    oneTab();
    const std::string odd = configFolder.file("R&D.tpf");
    // The first entry, main.tpf, is left out of the menu; R&D.tpf shows its ampersand doubled so
    // it is displayed literally, and the relative plain.tpf appears under programDir.
    writeList("HISTORY.CFG", {configFolder.file("main.tpf"), odd, "plain.tpf"});
    startCounting();
    QStringList items;
    bool afterHistoryTitle = false;
    const QList<QAction*> actions = form->Menu->File1->actions();
    // Finds the disabled "File History:" title, checks that a separator comes before it, then
    // collects the text of every action after it.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i] == form->Menu->FileHistory1) {
            afterHistoryTitle = true;
            EXPECT_TRUE(actions[i - 1]->isSeparator());
            EXPECT_FALSE(actions[i]->isEnabled());
            EXPECT_EQ(actions[i]->text(), QStringLiteral("File History:"));
            continue;
        }
        if (afterHistoryTitle) items << actions[i]->text();
    }
    EXPECT_EQ(items, (QStringList{QString::fromStdString("&1 " + configFolder.path() + "/R&&D.tpf"),
                                  QString::fromStdString("&2 " + programDir + "plain.tpf")}));
}

} // namespace
} // namespace tv::test
