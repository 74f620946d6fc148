// Saving the current dictionary: the rotation, failures at every file step, read-only files, the
// save question, names, Save As, Copy to, captions and the progress window.
#include <gtest/gtest.h>

#include "DictionaryControllerFixture.h"

namespace tv::test {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to DictionaryControllerTest, so every test here uses its controller, host, step
// recorder and dialog recorders.
class DictionarySaveTest : public DictionaryControllerTest {};

// Traces three saves within one day. The first moves the original to MYDICT.~TP and keeps its
// time. The second moves that original on into MYDICT~1day.~TP. The third leaves the one-day
// backup as it was and only renews MYDICT.~TP. No seven-day backup or leftover MYDICT.TPB appears.
TEST_F(DictionarySaveTest, ThreeSavesInOneDayKeepTheFirstVersionAsTheOneDayBackup) {
    const std::string path = file("MYDICT.TPF");
    writeDictionary(path, {"a"});
    const std::string original = readFile(path);
    // Pinning the file's time gives the backups a known age to compare against.
    setModificationTime(path, kDayZeroMs);
    open("MYDICT.TPF");

    addEntry("b");
    ASSERT_TRUE(controller->Save1Click());
    EXPECT_EQ(readFile(file("MYDICT.~TP")), original);
    EXPECT_EQ(modificationTime(file("MYDICT.~TP")), kDayZeroMs);
    EXPECT_FALSE(fileExists(file("MYDICT~1day.~TP")));
    const std::string first = readFile(path);
    // 1/24 of a day moves the saved file's time one hour past day zero, so the next save still
    // falls on the same day.
    setModificationTime(path, kDayZeroMs + daysMs(1.0 / 24));

    addEntry("c");
    ASSERT_TRUE(controller->Save1Click());
    EXPECT_EQ(readFile(file("MYDICT~1day.~TP")), original);
    EXPECT_EQ(readFile(file("MYDICT.~TP")), first);
    const std::string second = readFile(path);
    setModificationTime(path, kDayZeroMs + daysMs(2.0 / 24));

    addEntry("d");
    ASSERT_TRUE(controller->Save1Click());
    EXPECT_EQ(readFile(file("MYDICT~1day.~TP")), original);
    EXPECT_EQ(readFile(file("MYDICT.~TP")), second);
    EXPECT_EQ(keywordsInFile(path), "a|b|c|d");
    EXPECT_FALSE(fileExists(file("MYDICT~7days.~TP")));
    EXPECT_FALSE(fileExists(file("MYDICT.TPB")));
    EXPECT_FALSE(controller->Modified());
    EXPECT_EQ(host.captions.windowCaption, "Tavelkorn 10.14 - MYDICT.TPF");
    // Each successful save also saves the settings once, which gives three calls here.
    EXPECT_EQ(host.count("save settings"), 3);
}

TEST_F(DictionarySaveTest, AFailureAtAnyFileStepKeepsTheLastSavedVersionAndTheChanges) {
    // step names the file operation at which the injected failure fires. bytesAllowed limits how
    // much the write may produce. fails says whether Save1Click should throw.
    struct Case {
        const char* step;
        int64_t bytesAllowed;
        bool fails;
    };
    const Case cases[] = {
        {"write", 0, true},     // the temporary file cannot be written at all
        {"write", 220, true},   // the disk fills after the header
        {"keep", 0, true},      // the backup of the old version cannot be made
        {"replace", 0, true},   // the final rename fails
        {"move", 0, false},     // an older backup cannot move on: ignored
    };
    // Each case runs in a fresh folder that already holds an older backup, so the test can see
    // whether the rotation moved it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.bytesAllowed));
        TempDir folder;
        const std::string path = folder.file("MYDICT.TPF");
        writeDictionary(path, {"a"});
        writeFile(folder.file("MYDICT.~TP"), "older backup");
        const std::string saved = readFile(path);
        // The failure is cleared while the file opens and is armed only after the edit, so only
        // the save meets it.
        steps.failAt.clear();
        ASSERT_TRUE(controller->OpenDictionary(path));
        addEntry("b");
        steps.failAt = c.step;
        steps.writeBytesAllowed = c.bytesAllowed;

        if (c.fails) {
            EXPECT_THROW(controller->Save1Click(), Exception);
            EXPECT_EQ(readFile(path), saved);
            EXPECT_TRUE(controller->Modified());
            EXPECT_EQ(host.captions.windowCaption, "Tavelkorn 10.14 - MYDICT.TPF (modified)");
            // A failing temporary file leaves the backups alone; later the rotation has run.
            const bool rotated = std::string(c.step) != "write";
            EXPECT_EQ(readFile(folder.file(rotated ? "MYDICT~1day.~TP" : "MYDICT.~TP")), "older backup");
            EXPECT_FALSE(fileExists(folder.file("MYDICT.TPB")));
        } else {
            EXPECT_TRUE(controller->Save1Click());
            EXPECT_EQ(keywordsInFile(path), "a|b");
            EXPECT_FALSE(controller->Modified());
        }
        // Whether the save fails or succeeds, the lock, the busy state and the wait cursor must
        // all be released again.
        EXPECT_FALSE(controller->Dictionary().Locked());
        EXPECT_FALSE(controller->Busy().Busy());
        EXPECT_EQ(host.waitCursors, 0);
        // Clearing the modified flag before dropping the tabs means the next case starts from an
        // unmodified, empty controller.
        controller->SetModified(false);
        controller->Tabs().Clear();
    }
}

// The file is written before the settings are saved. So a settings error is only reported through
// host.errors, and the save still returns true and clears the modified flag.
TEST_F(DictionarySaveTest, ASettingsFailureAfterTheWriteStillCountsAsSaved) {
    open("MYDICT.TPF");
    addEntry("b");
    host.onSaveSettings = [] { throw EIniFileException("Unable to write to Tavelkrn.ini"); };
    EXPECT_TRUE(controller->Save1Click());
    EXPECT_FALSE(controller->Modified());
    EXPECT_EQ(host.errors, Strings{"Unable to write to Tavelkrn.ini"});
    EXPECT_EQ(keywordsInFile(file("MYDICT.TPF")), "a|b");
}

// A read-only file stops the save before any step runs. One box is shown, no backup or temporary
// file appears in the folder, and the changes stay marked as unsaved.
TEST_F(DictionarySaveTest, AReadOnlyFileIsNotWrittenAndStaysModified) {
    open("MYDICT.TPF");
    makeReadOnly(file("MYDICT.TPF"));
    const std::string before = readFile(file("MYDICT.TPF"));
    addEntry("b");
    // Queues the OK that answers the read-only box.
    boxes.answer(mrOk);
    EXPECT_FALSE(controller->Save1Click());
    ASSERT_EQ(boxes.shownTexts().size(), 1);
    EXPECT_EQ(boxes.shownTexts().at(0).toStdString(),
              "The file \"" + file("MYDICT.TPF") +
                  "\" is marked READONLY and cannot be modified.\nTo modify file either: (1) Choose SAVE AS from "
                  "the FILE menu to copy to a different file, or \n(2) Use Windows Explorer to remove the READONLY "
                  "attribute from the file's property.");
    EXPECT_EQ(boxes.requests().at(0).caption, "Tavelkorn");
    EXPECT_EQ(readFile(file("MYDICT.TPF")), before);
    EXPECT_EQ(listFolder(dir.path()), "MYDICT.TPF");
    EXPECT_TRUE(controller->Modified());
}

// Closing a tab (the operation) after the save question: did it go on, were the changes saved.
TEST_F(DictionarySaveTest, TheSaveQuestionDecidesWhetherTheOperationGoesOn) {
    // answers are given in order to the boxes as they appear. boxes lists the kinds expected in
    // that order. wentOn says whether CloseFile1Click finished without EAbort. saved says whether
    // "b" reached the file.
    struct Case {
        const char* name;
        bool modified, autoSave, script, readOnly;
        std::vector<TModalResult> answers;
        Strings boxes;
        bool wentOn, saved;
    };
    // With AutoSave1 on, or with a script running, the save happens without the question. If that
    // save meets a read-only file, the read-only box comes first and then the question. Answering
    // Yes then tries again and meets the read-only box a second time, which aborts the close.
    const Case cases[] = {
        {"unmodified", false, false, false, false, {}, {}, true, false},
        {"asked, Yes", true, false, false, false, {mrYes}, {"save"}, true, true},
        {"asked, No", true, false, false, false, {mrNo}, {"save"}, true, false},
        {"asked, Cancel", true, false, false, false, {mrCancel}, {"save"}, false, false},
        {"asked, Yes, read-only", true, false, false, true, {mrYes, mrOk}, {"save", "readonly"}, false, false},
        {"AutoSave1", true, true, false, false, {}, {}, true, true},
        {"script running", true, false, true, false, {}, {}, true, true},
        {"AutoSave1, read-only, Yes", true, true, false, true, {mrOk, mrYes, mrOk},
         {"readonly", "save", "readonly"}, false, false},
        {"AutoSave1, read-only, No", true, true, false, true, {mrOk, mrNo}, {"readonly", "save"}, true, false},
        {"AutoSave1, read-only, Cancel", true, true, false, true, {mrOk, mrCancel}, {"readonly", "save"}, false,
         false},
        {"script, read-only, No", true, false, true, true, {mrOk, mrNo}, {"readonly", "save"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string path = folder.file("MYDICT.TPF");
        writeDictionary(path, {"a"});
        writeDictionary(folder.file("OTHER.TPF"), {"o"});
        // Both switches are off while the files are opened and take the case's values only after
        // the edit and the read-only mark.
        settings.setOption(opt::AutoSave1, false);
        host.scriptRunning = false;
        controller->Tabs().Clear();
        // OTHER.TPF is opened first, so closing MYDICT.TPF leaves exactly one tab.
        ASSERT_TRUE(controller->OpenDictionary(folder.file("OTHER.TPF")));
        ASSERT_TRUE(controller->OpenDictionary(path));
        if (c.modified) addEntry("b");
        if (c.readOnly) makeReadOnly(path);
        settings.setOption(opt::AutoSave1, c.autoSave);
        host.scriptRunning = c.script;
        // This presenter's queued answers and recorded texts are what the checks below use.
        RecordingDialogPresenter answers;
        for (TModalResult r : c.answers) answers.answer(r);

        // EAbort is how the close reports that it was stopped.
        bool wentOn = true;
        try {
            controller->CloseFile1Click();
        } catch (const EAbort&) {
            wentOn = false;
        }

        Strings kinds;
        // Each box text is reduced to a kind by its opening words. Any text that matches neither
        // is kept whole, so an unexpected box shows up in the failure message.
        for (const QString& text : answers.shownTexts()) {
            kinds.push_back(text.startsWith("The dictionary 'MYDICT.TPF' has been modified.\nDo you wish to save "
                                            "changes to disk?")
                                ? "save"
                                : text.startsWith("The file \"") ? "readonly" : text.toStdString());
        }
        EXPECT_EQ(kinds, c.boxes);
        // Going on means MYDICT.TPF's tab was closed, leaving only OTHER.TPF.
        EXPECT_EQ(wentOn, controller->Tabs().Count() == 1);
        EXPECT_EQ(wentOn, c.wentOn);
        EXPECT_EQ(keywordsInFile(path), c.saved ? "a|b" : "a");
        if (!c.wentOn) {
            EXPECT_TRUE(controller->Modified());   // the changes are still there to save
            EXPECT_EQ(controller->CurrentFile(), path);
        }
        ::chmod(path.c_str(), 0644);
        controller->SetModified(false);
    }
}

// The close first saves without asking and fails at the replace step. That error is shown, then
// the save question is asked. No closes the tab and leaves the file as it was.
TEST_F(DictionarySaveTest, AFailedAutomaticSaveShowsItsErrorThenAsks) {
    open("MYDICT.TPF");
    addEntry("b");
    steps.failAt = "replace";
    boxes.answer(mrNo);
    controller->CloseFile1Click();
    EXPECT_EQ(host.errors, Strings{"injected replace failure at MYDICT.TPB"});
    EXPECT_EQ(boxKinds(), Strings{"save"});
    EXPECT_EQ(controller->Tabs().Count(), 0);
    EXPECT_EQ(keywordsInFile(file("MYDICT.TPF")), "a");
}

TEST_F(DictionarySaveTest, NamesThatCannotBeSaved) {
    open("MYDICT.TPF");
    // 37 letters plus ".tpf" make a 41-character name, one over the 40-character limit.
    const std::string tooLong = file(std::string(37, 'n') + ".tpf");
    dialogs.choose(QString::fromStdString(tooLong)).choose(QString::fromStdString(file("x.TPB")));
    // Each of the two chosen names is rejected by an Exception. The current file and the tab stay
    // as they were, and nothing new is written to the folder.
    for (int i = 0; i < 2; ++i) {
        try {
            controller->SaveAs1Click();
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            const std::string expected = i == 0 ? "Filename cannot exceed 40 characters." : file("x.TPB");
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(controller->CurrentFile(), file("MYDICT.TPF"));   // Save As restored the current file
        EXPECT_EQ(tabs(), "[MYDICT.TPF]");
    }
    EXPECT_EQ(listFolder(dir.path()), "MYDICT.TPF");
}

// With two dots in the name, the temporary file and the backup are both named from the text before
// the first dot, "my". The old temporary file is deleted first, then written, the old version is
// kept, and only then does the replace run.
TEST_F(DictionarySaveTest, ADottedNameSavesThroughItsBaseName) {
    open("my.dict.tpf");
    addEntry("b");
    steps.log.clear();
    ASSERT_TRUE(controller->Save1Click());
    EXPECT_EQ(steps.log, (Strings{"delete my.TPB", "write my.TPB", "keep my.dict.tpf my.~TP",
                                  "replace my.TPB my.dict.tpf"}));
}

// The untitled dictionary has no file to save to, so Save opens the Save dialog with an empty name
// in the config folder. Cancelling returns false and keeps the changes.
TEST_F(DictionarySaveTest, SaveOnTheUntitledDictionaryIsSaveAs) {
    open("UNTITLED.TPF");
    addEntry("b");
    dialogs.cancel();
    EXPECT_FALSE(controller->Save1Click());
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& request = dialogs.requests().at(0);
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.title, "Save Dictionary");
    EXPECT_EQ(request.filters, QStringList{"Dictionaries (*.tpf *.TPF)"});
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(request.initialFolder.toStdString(), host.configDir);
    EXPECT_TRUE(controller->Modified());
    EXPECT_EQ(host.calls.back(), "show");   // the window comes back after the dialog
}

// Saving the middle of three tabs under a new name replaces that tab in the same place. The old
// file keeps its old contents and becomes the newest history entry. The dialog proposes the old
// name in its folder, with a trailing slash.
TEST_F(DictionarySaveTest, SaveAsPutsTheNewTabInPlaceOfTheOld) {
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    open("C.TPF", {"c"});
    ASSERT_TRUE(controller->Tabs().Select(1));
    addEntry("b2");
    dialogs.choose(QString::fromStdString(file("D.TPF")));
    ASSERT_TRUE(controller->SaveAs1Click());
    EXPECT_EQ(tabs(), "A.TPF [D.TPF] C.TPF");
    EXPECT_EQ(controller->CurrentFile(), file("D.TPF"));
    EXPECT_EQ(keywords(), "b|b2");
    EXPECT_EQ(keywordsInFile(file("D.TPF")), "b|b2");
    EXPECT_EQ(keywordsInFile(file("B.TPF")), "b");
    EXPECT_EQ(controller->History().Paths().front(), file("B.TPF"));
    EXPECT_EQ(dialogs.requests().at(0).fileName, "B.TPF");
    EXPECT_EQ(dialogs.requests().at(0).initialFolder.toStdString(), dir.path() + "/");
}

// The chosen target is read-only, so nothing is written. The snapshots taken before the call show
// that the captions, the history, the tabs and the modified flag all stay the same.
TEST_F(DictionarySaveTest, ASaveAsThatWritesNothingLeavesEverythingAsItWas) {
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    addEntry("b2");
    writeDictionary(file("LOCKED.TPF"), {"l"});
    makeReadOnly(file("LOCKED.TPF"));
    const DictionaryCaptions captions = host.captions;
    const Strings history = controller->History().Paths();
    dialogs.choose(QString::fromStdString(file("LOCKED.TPF")));
    boxes.answer(mrOk);
    EXPECT_FALSE(controller->SaveAs1Click());
    EXPECT_EQ(boxKinds(), Strings{"readonly"});
    EXPECT_EQ(controller->CurrentFile(), file("B.TPF"));
    EXPECT_EQ(host.captions, captions);
    EXPECT_EQ(controller->History().Paths(), history);
    EXPECT_EQ(tabs(), "A.TPF [B.TPF]");
    EXPECT_TRUE(controller->Modified());
}

// With AutoSave1 off, the save question comes first and is answered No. The copy gets the unsaved
// changes, the current file keeps its old contents and gets no backup, and the tab, captions,
// history and modified flag do not change.
TEST_F(DictionarySaveTest, CopyToLeavesTheCurrentFileItsTabAndItsChanges) {
    settings.setOption(opt::AutoSave1, false);
    open("A.TPF", {"a"});
    open("B.TPF", {"b"});
    addEntry("b2");
    const DictionaryCaptions captions = host.captions;
    const Strings history = controller->History().Paths();
    boxes.answer(mrNo);
    dialogs.choose(QString::fromStdString(file("COPY.TPF")));
    ASSERT_TRUE(controller->Copyto1Click());
    EXPECT_EQ(boxKinds(), Strings{"save"});
    EXPECT_EQ(keywordsInFile(file("COPY.TPF")), "b|b2");
    EXPECT_EQ(keywordsInFile(file("B.TPF")), "b");
    EXPECT_FALSE(fileExists(file("COPY.~TP")));
    EXPECT_EQ(host.captions, captions);
    EXPECT_EQ(controller->History().Paths(), history);
    EXPECT_EQ(tabs(), "A.TPF [B.TPF]");
    EXPECT_TRUE(controller->Modified());
    // The dictionary object reports the copy's name even though the tab still reads B.TPF.
    EXPECT_EQ(controller->Dictionary().GetFileName(), "COPY.TPF");
    EXPECT_FALSE(controller->FileDialogOpen());
}

// Among these cases, modified wins over read-only. Locked and read-only on disk both give
// "(READONLY)". An empty name gives "[None]" in the first two captions and nothing after "Active
// File = ".
TEST(DictionaryCaptions, NameTheFileAndItsState) {
    const struct {
        const char* file;
        bool modified, locked, readOnly;
        DictionaryCaptions expected;
    } cases[] = {
        {"/d/MYDICT.TPF", true, false, false,
         {"Tavelkorn 10.14 - MYDICT.TPF (modified)", "Tavelkorn 10.14 MYDICT.TPF", "Active File = /d/MYDICT.TPF (modified)"}},
        {"", false, false, false, {"Tavelkorn 10.14 - [None]", "Tavelkorn 10.14 [None]", "Active File = "}},
        {"/d/MYDICT.TPF", false, true, false,
         {"Tavelkorn 10.14 - MYDICT.TPF (READONLY)", "Tavelkorn 10.14 MYDICT.TPF", "Active File = /d/MYDICT.TPF (READONLY)"}},
        {"/d/MYDICT.TPF", false, false, true,
         {"Tavelkorn 10.14 - MYDICT.TPF (READONLY)", "Tavelkorn 10.14 MYDICT.TPF", "Active File = /d/MYDICT.TPF (READONLY)"}},
        {"/d/MYDICT.TPF", true, false, true,
         {"Tavelkorn 10.14 - MYDICT.TPF (modified)", "Tavelkorn 10.14 MYDICT.TPF", "Active File = /d/MYDICT.TPF (modified)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DictionaryController::CaptionsFor("Tavelkorn 10.14", c.file, c.modified, c.locked, c.readOnly),
                  c.expected);
    }
}

// The read-only attribute on disk shows in the caption as soon as the file opens, and closing the
// dictionary goes back to "[None]".
TEST_F(DictionarySaveTest, TheCaptionFollowsTheFileOnDisk) {
    writeDictionary(file("MYDICT.TPF"), {"a"});
    makeReadOnly(file("MYDICT.TPF"));
    open("MYDICT.TPF");
    EXPECT_EQ(host.captions.windowCaption, "Tavelkorn 10.14 - MYDICT.TPF (READONLY)");
    controller->CloseDictionary();
    EXPECT_EQ(host.captions.windowCaption, "Tavelkorn 10.14 - [None]");
}

TEST_F(DictionarySaveTest, AProgressWindowShowsAboveTwoHundredThousandCharacters) {
    // 200000 and 200001 sit on either side of the threshold, and only the second opens a progress
    // window labelled with the file name.
    for (const int64_t chars : {int64_t{200000}, int64_t{200001}}) {
        SCOPED_TRACE(chars);
        host.progressWindows = 0;
        host.progressLabels.clear();
        controller->Tabs().Clear();
        const std::string name = "BIG" + std::to_string(chars) + ".TPF";
        open(name, {});
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword("k");
        item->SetDescription("d");
        // The keyword and the description are one character each, so a text of chars - 2 makes
        // TotalChars equal chars. For example, 1 + 1 + 199998 = 200000.
        item->SetText(std::string(static_cast<size_t>(chars - 2), 'x'));
        controller->Dictionary().Add(item);
        ASSERT_EQ(controller->Dictionary().TotalChars(), chars);
        // The item was added straight to the dictionary, so the controller is marked modified by
        // hand.
        controller->SetModified(true);
        ASSERT_TRUE(controller->Save1Click());
        EXPECT_EQ(host.progressWindows, chars > 200000 ? 1 : 0);
        EXPECT_EQ(host.progressLabels, chars > 200000 ? Strings{"Saving " + name + "..."} : Strings{});
    }
}

// With no tab open, the first two menu flags are off. With a tab open, all six are on. A locked
// header turns off the second to fifth flags, and the three save commands then return false
// without opening any dialog.
TEST_F(DictionarySaveTest, TheFileMenuFollowsTheTabsAndTheLockedHeader) {
    EXPECT_EQ(controller->File1Click(), (FileMenuState{false, false, true, true, true, true}));
    open("A.TPF");
    EXPECT_EQ(controller->File1Click(), (FileMenuState{true, true, true, true, true, true}));
    controller->Dictionary().SetLocked(true);
    EXPECT_EQ(controller->File1Click(), (FileMenuState{true, false, false, false, false, true}));
    EXPECT_FALSE(controller->Save1Click());
    EXPECT_FALSE(controller->SaveAs1Click());
    EXPECT_FALSE(controller->Copyto1Click());
    EXPECT_TRUE(dialogs.requests().empty());
}

// While the window is hidden, commands sent from a menu item return false and do nothing. The same
// Save sent from a button still saves.
TEST_F(DictionarySaveTest, MenuCommandsOfAHiddenWindowDoNothing) {
    open("A.TPF");
    addEntry("b");
    host.visible = false;
    EXPECT_FALSE(controller->Save1Click(CommandSender::MenuItem));
    EXPECT_FALSE(controller->AddFile1Click(CommandSender::MenuItem));
    EXPECT_TRUE(controller->Modified());
    EXPECT_TRUE(controller->Save1Click(CommandSender::Button));
}

} // namespace
} // namespace tv::test
