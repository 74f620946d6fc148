// Opening, loading, closing and refreshing: the Open dialog, autobackups, failed loads, the busy
// guard during a pumped load, the progress window and the history.
#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>

#include "DictionaryControllerFixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;

class DictionaryOpenTest : public DictionaryControllerTest {
protected:
    // A dictionary file of exactly size bytes.
    void writeDictionaryOfSize(const std::string& path, int64_t size) {
        // The first write measures a one-entry file. The second adds an entry whose text fills the
        // bytes still missing, less that record's overhead, so the file comes out at exactly size
        // bytes.
        writeDictionary(path, {"a"});
        const int64_t rest = size - static_cast<int64_t>(readFile(path).size());
        const int64_t recordOverhead = 4 + 1 + 2 + 1 + 4 + 1;   // keyword "zz", no description
        writeDictionary(path, {{"a", "text of a"}, {"zz", std::string(static_cast<size_t>(rest - recordOverhead), 'x')}});
        // This assertion catches a record size that no longer matches the overhead used above.
        ASSERT_EQ(static_cast<int64_t>(readFile(path).size()), size);
    }
};

TEST_F(DictionaryOpenTest, TheOpenDialogOpensTheChosenFileInANewTab) {
    writeDictionary(file("MYDICT.TPF"), {"a", "b"});
    // The chosen path comes padded with spaces, and the current file shows up without them.
    dialogs.choose(QString::fromStdString(" " + file("MYDICT.TPF") + " "));
    ASSERT_TRUE(controller->AddFile1Click());
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& request = dialogs.requests().at(0);
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.title, "Open Dictionary");
    EXPECT_EQ(request.filters, (QStringList{"Dictionaries (*.tpf *.TPF)", "AutoBackups (*.~tp *.~TP)"}));
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_EQ(request.defaultSuffix, "TPF");
    EXPECT_EQ(request.initialFolder.toStdString(), host.configDir);
    EXPECT_EQ(controller->CurrentFile(), file("MYDICT.TPF"));
    EXPECT_EQ(keywords(), "a|b");
    EXPECT_EQ(tabs(), "[MYDICT.TPF]");
    EXPECT_FALSE(controller->Dictionary().Locked());   // cleared after the load
    EXPECT_EQ(controller->Dictionary().GetFileName(), "MYDICT.TPF");
    EXPECT_EQ(host.captions.windowCaption, "Tavelkorn 10.14 - MYDICT.TPF");
    EXPECT_FALSE(controller->FileDialogOpen());
    // The main window is hidden once for the dialog and shown once after it.
    EXPECT_EQ(host.count("hide"), 1);
    EXPECT_EQ(host.count("show"), 1);

    dialogs.cancel();
    // A cancelled dialog returns false and leaves the current file alone.
    EXPECT_FALSE(controller->AddFile1Click());
    EXPECT_EQ(controller->CurrentFile(), file("MYDICT.TPF"));
}

TEST_F(DictionaryOpenTest, ACorruptFileFromTheOpenDialogMakesThePreviousTabCurrentAgain) {
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    ASSERT_TRUE(controller->Tabs().Select(0));
    writeFile(file("BAD.TPF"), "not a dictionary at all");
    dialogs.choose(QString::fromStdString(file("BAD.TPF")));
    boxes.answer(mrOk);

    // The failure is reported twice, as the box text and as the exception in the host's errors. A
    // is current again, and B's tab stays.
    EXPECT_FALSE(controller->AddFile1Click());

    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_EQ(boxes.shownTexts().at(0).toStdString(),
              file("BAD.TPF") + " could not be opened.\nYou do not have permission to use this file or\nit is not a "
                                "recognized dictionary file.");
    EXPECT_EQ(boxes.requests().at(0).position, poScreenCenter);
    EXPECT_EQ(host.errors, Strings{"Unrecognized file header (you may need a newer version of Tavelkorn)"});
    EXPECT_EQ(tabs(), "[A.TPF] B.TPF");
    EXPECT_EQ(controller->CurrentFile(), file("A.TPF"));
    EXPECT_EQ(keywords(), "a");
}

TEST_F(DictionaryOpenTest, AFileNameOverFortyCharactersCannotBeOpened) {
    const std::string name = std::string(37, 'n') + ".tpf";
    writeDictionary(file(name), {"a"});
    boxes.answer(mrOk);
    // A 41-character name gives an open-error box and the length message, and no tab is added.
    EXPECT_FALSE(controller->OpenDictionary(file(name)));
    EXPECT_EQ(boxKinds(), Strings{"open error"});
    EXPECT_EQ(host.errors, Strings{"Filename cannot exceed 40 characters."});
    EXPECT_EQ(controller->Tabs().Count(), 0);
    EXPECT_EQ(controller->CurrentFile(), "");
}

// At start-up a failing header shows neither a box nor an error and adds no tab.
TEST_F(DictionaryOpenTest, AtStartUpATabWhoseHeaderFailsGoesSilently) {
    host.initialized = false;
    writeDictionary(file("A.TPF"), {"a"});
    writeFile(file("BAD.TPF"), "junk");
    EXPECT_TRUE(controller->OpenDictionary(file("A.TPF")));
    EXPECT_FALSE(controller->OpenDictionary(file("BAD.TPF")));
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(tabs(), "[A.TPF]");
    EXPECT_EQ(controller->Dictionary().Count(), 0);   // start-up reads headers only
    EXPECT_EQ(controller->CurrentFile(), file("A.TPF"));
}

TEST_F(DictionaryOpenTest, AnAutobackupOpensAsANumberedCopyAndStays) {
    const std::string backup = file("MYDICT~7days.~TP");
    writeDictionary(backup, {"old"});
    for (const char* restored : {"MYDICT(1).TPF", "MYDICT(2).TPF"}) {
        SCOPED_TRACE(restored);
        dialogs.choose(QString::fromStdString(backup));
        // Each pick of the backup restores it to the next free numbered copy and opens that copy
        // in its own tab.
        ASSERT_TRUE(controller->AddFile1Click());
        EXPECT_EQ(controller->CurrentFile(), file(restored));
        EXPECT_EQ(keywordsInFile(file(restored)), "old");
        EXPECT_EQ(keywords(), "old");
    }
    EXPECT_EQ(tabs(), "MYDICT(1).TPF [MYDICT(2).TPF]");
    EXPECT_EQ(keywordsInFile(backup), "old");
}

TEST_F(DictionaryOpenTest, WithEveryRestoreNameTakenTheOpenFailsAndNothingIsOverwritten) {
    open("A.TPF", {"a"});
    controller->Files().SetRestoreNameLimit(2);
    writeDictionary(file("MYDICT.~TP"), {"backup"});
    writeDictionary(file("MYDICT(1).TPF"), {"one"});
    writeDictionary(file("MYDICT(2).TPF"), {"two"});
    writeDictionary(file("MYDICT.TPF"), {"live"});
    const std::string before = listFolder(dir.path());
    // A failed restore propagates as an Exception, whereas a failed load returns false, and
    // nothing in the folder changes.
    EXPECT_THROW(controller->OpenDictionary(file("MYDICT.~TP")), Exception);
    EXPECT_EQ(listFolder(dir.path()), before);
    EXPECT_EQ(keywordsInFile(file("MYDICT.TPF")), "live");
    EXPECT_EQ(keywordsInFile(file("MYDICT(2).TPF")), "two");
    EXPECT_EQ(tabs(), "[A.TPF]");
    EXPECT_EQ(controller->CurrentFile(), file("A.TPF"));
}

TEST_F(DictionaryOpenTest, ASecondFileOfTheSameNameClosesTheFirstTab) {
    ::mkdir(file("one").c_str(), 0755);
    ::mkdir(file("two").c_str(), 0755);
    writeDictionary(file("one/x.tpf"), {"one"});
    writeDictionary(file("two/x.tpf"), {"two"});
    writeDictionary(file("one/X.TPF"), {"upper"});
    open("B.TPF", {"b"});
    ASSERT_TRUE(controller->OpenDictionary(file("one/x.tpf")));
    // The same name in another folder takes over the first tab; the keywords show it is two/x.tpf.
    ASSERT_TRUE(controller->OpenDictionary(file("two/x.tpf")));
    EXPECT_EQ(tabs(), "B.TPF [x.tpf]");
    EXPECT_EQ(keywords(), "two");
    ASSERT_TRUE(controller->OpenDictionary(file("B.TPF")));   // an open tab is found, not added
    EXPECT_EQ(tabs(), "[B.TPF] x.tpf");
    // Another case is another name: its tab stays beside the first.
    ASSERT_TRUE(controller->OpenDictionary(file("one/X.TPF")));
    EXPECT_EQ(tabs(), "B.TPF x.tpf [X.TPF]");
}

TEST_F(DictionaryOpenTest, DictionariesDifferingOnlyInCaseAreTwoTabsAndTwoHistoryLines) {
    open("work.tpf", {"lower"});
    open("Work.tpf", {"upper"});
    EXPECT_EQ(tabs(), "work.tpf [Work.tpf]");
    EXPECT_EQ(controller->CurrentFile(), file("Work.tpf"));
    EXPECT_EQ(keywords(), "upper");
    open("other.tpf", {"other"});
    // The history holds earlier files, not the current one, with the most recent first.
    EXPECT_EQ(controller->History().Paths(), (Strings{file("Work.tpf"), file("work.tpf")}));

    ASSERT_TRUE(controller->Tabs().Select(0));
    EXPECT_EQ(controller->CurrentFile(), file("work.tpf"));
    EXPECT_EQ(keywords(), "lower");
    // Going back to work.tpf takes it out of the history and puts other.tpf in front.
    EXPECT_EQ(controller->History().Paths(), (Strings{file("other.tpf"), file("Work.tpf")}));
}

TEST_F(DictionaryOpenTest, AnotherPathToAnOpenDictionaryIsThatDictionary) {
    open("work.tpf", {"work"});
    open("other.tpf", {"other"});
    ASSERT_EQ(::symlink("work.tpf", file("alias.tpf").c_str()), 0);
    ASSERT_EQ(::symlink(dir.path().c_str(), file("folder").c_str()), 0);
    // A link, a linked folder and a ".." through a folder that does not exist all reach the open
    // work.tpf tab. Each pass re-selects work.tpf, and other.tpf is still listed only once.
    for (const std::string& path : {file("alias.tpf"), file("folder/work.tpf"), file("gone/../work.tpf")}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(controller->Tabs().Select(1));
        ASSERT_TRUE(controller->OpenDictionary(path));
        EXPECT_EQ(tabs(), "[work.tpf] other.tpf");
        EXPECT_EQ(controller->CurrentFile(), file("work.tpf"));
        EXPECT_EQ(keywords(), "work");
        EXPECT_EQ(controller->History().Paths(), (Strings{file("other.tpf")}));
    }
}

TEST_F(DictionaryOpenTest, CancelOnTheSaveQuestionLeavesEverythingAsItWas) {
    // With autosave off the save question is asked, and Cancel aborts before any dialog or load.
    settings.setOption(opt::AutoSave1, false);
    open("A.TPF", {"a"});
    writeDictionary(file("B.TPF"), {"b"});
    addEntry("a2");
    boxes.answer(mrCancel);
    EXPECT_THROW(controller->OpenDictionary(file("B.TPF")), EAbort);
    EXPECT_EQ(tabs(), "[A.TPF]");
    EXPECT_EQ(keywords(), "a|a2");
    EXPECT_TRUE(controller->Modified());
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(DictionaryOpenTest, RequestsArrivingDuringAPumpedLoadWaitOrAreRefused) {
    open("SMALL.TPF", {"s"});
    writeDictionaryOfSize(file("BIG.TPF"), 300000);
    bool openRefused = false, tabRefused = false;
    int closeSawEntries = -1;
    bool pumped = false;
    host.onProgressEvents = [&] {
        // The hook acts on the first pump only. A second open and a tab switch are refused at
        // once, while the close request waits until the load has finished.
        if (std::exchange(pumped, true)) return;   // once is enough
        openRefused = !controller->OpenDictionary(file("SMALL.TPF"));
        tabRefused = !controller->Tabs().Select(0);
        controller->Busy().RequestClose([&] { closeSawEntries = controller->Dictionary().Count(); });
        EXPECT_EQ(closeSawEntries, -1);   // not while the file is read
    };
    ASSERT_TRUE(controller->OpenDictionary(file("BIG.TPF")));
    EXPECT_TRUE(pumped);
    EXPECT_TRUE(openRefused);
    EXPECT_TRUE(tabRefused);
    // The close ran after both entries were loaded, and the busy guard is clear again.
    EXPECT_EQ(closeSawEntries, 2);   // the load was complete when the close ran
    EXPECT_EQ(keywords(), "a|zz");
    EXPECT_EQ(tabs(), "SMALL.TPF [BIG.TPF]");
    EXPECT_FALSE(controller->Busy().Busy());
}

TEST_F(DictionaryOpenTest, LargeFilesLoadUnderAProgressWindowWhileTheMainWindowIsHidden) {
    const struct {
        int64_t size;
        bool initialized, visible, progress, hidden;
    } cases[] = {
        {200000, true, true, false, false},
        {200001, true, true, true, true},
        {200001, true, false, true, false},   // a hidden window is not hidden again
        {200001, false, true, false, false},  // start-up reads headers only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.initialized ? "" : " at start-up") + (c.visible ? "" : " hidden"));
        const std::string path = file("F" + std::to_string(c.size) + ".TPF");
        if (!fileExists(path)) writeDictionaryOfSize(path, c.size);
        host.initialized = c.initialized;
        host.visible = c.visible;
        host.calls.clear();
        host.progressLabels.clear();
        // The tabs are cleared each time, so every case loads its file afresh.
        controller->Tabs().Clear();
        ASSERT_TRUE(controller->OpenDictionary(path));
        EXPECT_EQ(host.progressLabels, c.progress ? Strings{"Loading " + ExtractFileName(path) + "..."} : Strings{});
        EXPECT_EQ(host.count("post hide"), c.hidden ? 1 : 0);
        EXPECT_EQ(host.count("post show"), c.hidden ? 1 : 0);
        EXPECT_EQ(host.count("progress closed"), c.progress ? 1 : 0);
    }
}

TEST_F(DictionaryOpenTest, RefreshAnsweredNoLoadsTheFileAndClearsTheModifiedFlag) {
    settings.setOption(opt::AutoSave1, false);
    open("A.TPF", {"a"});
    addEntry("a2");
    boxes.answer(mrNo);
    // Answering No reloads the file from disk, drops the unsaved entry and clears the modified
    // state in the caption.
    controller->Refresh1Click();
    EXPECT_EQ(keywords(), "a");
    EXPECT_FALSE(controller->Modified());
    EXPECT_EQ(host.captions.windowCaption, "Tavelkorn 10.14 - A.TPF");
}

TEST_F(DictionaryOpenTest, TenDictionariesInTurnLeaveTheEightBeforeTheCurrentOneInTheHistory) {
    for (int i = 1; i <= 10; ++i) open("D" + std::to_string(i) + ".TPF", {"k"});
    Strings expected;
    // The history keeps eight items, D9 down to D2, numbered &1 to &8.
    for (int i = 9; i >= 2; --i) expected.push_back("&" + std::to_string(10 - i) + " " + file("D" + std::to_string(i) + ".TPF"));
    EXPECT_EQ(host.historyMenu, expected);

    controller->HistoryItemClick(1);
    EXPECT_EQ(controller->CurrentFile(), file("D9.TPF"));
    EXPECT_EQ(host.historyMenu.front(), "&1 " + file("D10.TPF"));
    EXPECT_EQ(host.calls.back(), "refresh -1");
    // Opening D9 takes it out of the history and puts D10 in front, which leaves seven items, and
    // the grid is refreshed with -1.
    EXPECT_EQ(controller->History().Paths().size(), 7u);   // cut to eight before D9 left it
    // An index past the end is ignored.
    controller->HistoryItemClick(9);   // no such item
    EXPECT_EQ(controller->CurrentFile(), file("D9.TPF"));
}

TEST_F(DictionaryOpenTest, ClosingATabLoadsTheOneThatTakesItsPlace) {
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    open("C.TPF", {"c"});
    // Closing the last tab selects the one before it. Closing the first tab selects the next one.
    // Closing the only tab leaves no current file, and the closed file goes to the front of the
    // history.
    controller->CloseFile1Click();
    EXPECT_EQ(tabs(), "A.TPF [B.TPF]");
    EXPECT_EQ(keywords(), "b");
    ASSERT_TRUE(controller->Tabs().Select(0));
    controller->CloseFile1Click();
    EXPECT_EQ(tabs(), "[B.TPF]");
    EXPECT_EQ(keywords(), "b");
    controller->CloseFile1Click();
    EXPECT_EQ(tabs(), "");
    EXPECT_EQ(controller->CurrentFile(), "");
    EXPECT_EQ(host.historyMenu.front(), "&1 " + file("B.TPF"));
}

TEST_F(DictionaryOpenTest, LeavingAModifiedTabSavesItWithoutAsking) {
    settings.setOption(opt::AutoSave1, false);
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    ASSERT_TRUE(controller->Tabs().Select(0));
    addEntry("a2");
    // Even with autosave off, leaving a modified tab saves it without a box.
    ASSERT_TRUE(controller->Tabs().Select(1));
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_EQ(keywordsInFile(file("A.TPF")), "a|a2");
    EXPECT_EQ(keywords(), "b");
}

TEST_F(DictionaryOpenTest, ALeftTabThatCannotBeSavedAsksWhetherToDropTheChanges) {
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    ASSERT_TRUE(controller->Tabs().Select(0));
    makeReadOnly(file("A.TPF"));
    addEntry("a2");

    // The save fails on the read-only file and the save question follows. Cancel keeps A with its
    // change, while No drops the change and switches tabs, leaving the file unchanged.
    boxes.answer(mrOk).answer(mrCancel);
    EXPECT_FALSE(controller->Tabs().Select(1));
    EXPECT_EQ(boxKinds(), (Strings{"readonly", "save"}));
    EXPECT_EQ(tabs(), "[A.TPF] B.TPF");
    EXPECT_EQ(keywords(), "a|a2");
    EXPECT_TRUE(controller->Modified());

    boxes.answer(mrOk).answer(mrNo);
    EXPECT_TRUE(controller->Tabs().Select(1));
    EXPECT_EQ(tabs(), "A.TPF [B.TPF]");
    EXPECT_EQ(keywordsInFile(file("A.TPF")), "a");
}

TEST_F(DictionaryOpenTest, NewWritesAnEmptyDictionaryAndOpensIt) {
    open("A.TPF", {"a"});
    dialogs.choose(QString::fromStdString(file("NEW.TPF")));
    // New asks for a name with an empty default, writes an empty dictionary, opens it in a new tab
    // and clears the keyword box.
    ASSERT_TRUE(controller->New1Click());
    const FileDialogRequest& request = dialogs.requests().at(0);
    EXPECT_EQ(request.title, "New Dictionary");
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.initialFolder.toStdString(), host.configDir);
    EXPECT_EQ(tabs(), "A.TPF [NEW.TPF]");
    EXPECT_EQ(keywords(), "");
    EXPECT_EQ(keywordsInFile(file("NEW.TPF")), "");
    EXPECT_EQ(host.count("clear keyword"), 1);
}

TEST_F(DictionaryOpenTest, ANewDictionaryThatCannotBeWrittenIsNotOpened) {
    open("A.TPF", {"a"});
    writeDictionary(file("LOCKED.TPF"), {"l"});
    makeReadOnly(file("LOCKED.TPF"));
    dialogs.choose(QString::fromStdString(file("LOCKED.TPF")));
    boxes.answer(mrOk);
    // The read-only file cannot be written, so after the read-only box no tab is added and the
    // file keeps its entry.
    EXPECT_FALSE(controller->New1Click());
    EXPECT_EQ(boxKinds(), Strings{"readonly"});
    EXPECT_EQ(tabs(), "[A.TPF]");
    EXPECT_EQ(controller->CurrentFile(), file("A.TPF"));   // the selected tab's dictionary is back
    EXPECT_EQ(keywordsInFile(file("LOCKED.TPF")), "l");
}

} // namespace
} // namespace tv::test
