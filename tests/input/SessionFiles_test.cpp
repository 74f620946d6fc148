/*
 * Runs save and restore through SessionKit walks, scripted answers and temporary folders.
 * WriteSessionFile stores the SessionBytes stream as hex digits plus filler, and DecodeSessionHex
 * with LoadSessionBytes reads it back. Each walk logs every question it asks, so the expected
 * lines show which field a restore lands on and with what answer. Tcl hooks, the folder kept in
 * the ini file, and refused files are checked as further paths through the same save and restore
 * answers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "input/SessionFiles.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "tests/input/SessionTestKit.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::readFile;
using tv::test::SessionKit;
using tv::test::TempDir;
using tv::test::writeFile;
using Lines = std::vector<std::string>;

namespace {

// A list whose session stream is exactly `size` bytes (57 bytes and its tag).
void fillToSize(TTVInputList& list, size_t size) {
    // A tag of size - 57 characters makes the stream exactly size bytes, so size must be at least
    // 57.
    list.FItems[0]->FKind = ikFreeForm;
    list.FItems[0]->FTag = std::string(size - 57, 'T');
}

// dir is declared first so that it exists when path's initializer asks it for a file name.
struct SavedSession {
    TempDir dir;
    std::string path = dir.file("s.tpi");
};

} // namespace

TEST(SessionFiles, FileHoldsHexDigitsAZeroAndFiller) {
    SessionKit kit;
    fillToSize(kit.list, 100);
    TempDir dir;
    const std::string path = dir.file("s.tpi");
    TInputSessionCommand command = icPreview;
    kit.tcl = std::make_unique<NoTclInterpreter>("none");
    // The scripted answer supplies the file that the save dialog would give.
    ScriptedSessionUi ui({"file " + path}, kit.log, *kit.tcl);
    SessionContext context{ui, *kit.tcl, kit.dates, "", nullptr};
    // A successful write leaves the command as it was, icPreview.
    EXPECT_TRUE(WriteSessionFile(kit.list, context, command));
    EXPECT_EQ(command, icPreview);
    const std::string bytes = readFile(path);
    // The 100 stream bytes become 200 hex digits, followed by 32 zero bytes: 232 in all.
    ASSERT_EQ(bytes.size(), 232u);
    EXPECT_EQ(bytes.substr(0, 200), SessionHex(SessionBytes(kit.list, nullptr)));
    EXPECT_EQ(bytes.substr(0, 10), "0400000004");
    EXPECT_EQ(bytes.substr(200), std::string(32, '\0'));

    // Lower-case digits read back the same session.
    std::string lower = bytes;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TTVInputList copy;
    LoadSessionBytes(copy, DecodeSessionHex(lower));
    EXPECT_EQ(copy.FItems[0]->FTag, kit.list.FItems[0]->FTag);
}

TEST(SessionFiles, HexDecodingStopsAtTheFirstBadPair) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"41aF", "A\xAF"}, {"414", "A"}, {"41G142", "A"}, {std::string("41\0" "42", 5), "A"}, {"", ""}, {" 41", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeSessionHex(c.text), c.bytes) << c.text;
}

TEST(SessionFiles, ReviewTextFollowsTheStreamWhenComplete) {
    TTVInputList list;
    const std::string review = "Dear {@INPUT FIELD #2}";
    const std::string bytes = SessionBytes(list, &review);
    const std::string nothing;
    struct Case {
        const char* name;
        std::string bytes;
        std::string review;
    };
    // The text after the stream is loaded only when all of it is present. A stream cut anywhere in
    // that tail, or written with an empty or absent text, loads an empty string.
    const std::vector<Case> cases = {
        {"whole", bytes, review},
        {"one byte short", bytes.substr(0, bytes.size() - 1), ""},
        {"length cut", bytes.substr(0, bytes.size() - review.size() - 2), ""},
        {"empty review", SessionBytes(list, &nothing), ""},
        {"none", SessionBytes(list, nullptr), ""},
    };
    for (const Case& c : cases) {
        TTVInputList loaded;
        LoadSessionBytes(loaded, c.bytes);
        EXPECT_EQ(loaded.FReviewText, c.review) << c.name;
    }
}

TEST(SessionFiles, SavedAtFieldThreeRestoresThereWithItsAnswers) {
    SavedSession saved;
    const std::string text = "{@INPUT A}{@INPUTDATE D}{@INPUT C}";
    SessionKit first;
    // The third field's typed answer is saved and the walk is cancelled. The date answer keeps its
    // L option.
    EXPECT_EQ(first.walk(text, {"next a", "next L 2024-02-01", "save typed", "file " + saved.path, "cancel"}), icCancel);
    EXPECT_EQ(first.lines(), (Lines{"freeform|1|A|", "date|2|D|S|2024-03-05", "freeform|3|C|", "savedialog|",
                                    "freeform|3|C|typed"}));

    SessionKit second;
    // Restore jumps straight to field 3 with its answer. Going back shows the saved date, and the
    // memo gets the date in its long form.
    EXPECT_EQ(second.walk(text, {"restore", "file " + saved.path, "back", "next", "next"}), icDone);
    EXPECT_EQ(second.lines(), (Lines{"freeform|1|A|", "opendialog|", "freeform|3|C|typed", "date|2|D|L|2024-02-01",
                                     "freeform|3|C|typed"}));
    EXPECT_EQ(second.memo.text(), "aThursday, February 1, 2024typed");
}

TEST(SessionFiles, RestoringAReviewTextEndsTheWalkWithIt) {
    SavedSession saved;
    const std::string text = "{@INPUT A}{@INPUT B}";
    SessionKit first;
    first.review = "Reviewed\r\ntext";
    EXPECT_EQ(first.walk(text, {"next 1", "save", "file " + saved.path, "cancel"}), icCancel);

    SessionKit second;
    second.review = "";
    // A saved text ends the walk at once: it goes into the memo as modified and is cleared from
    // the list, which stays at step 1.
    EXPECT_EQ(second.walk(text, {"restore", "file " + saved.path}), icDone);
    EXPECT_EQ(second.lines(), (Lines{"freeform|1|A|", "opendialog|", "starttext|{@INPUT A}{@INPUT B}"}));
    EXPECT_EQ(second.memo.text(), "Reviewed\r\ntext");
    EXPECT_TRUE(second.memo.modified());
    EXPECT_TRUE(second.list.HasUserFields());
    EXPECT_EQ(second.list.FStep, 1);
    EXPECT_EQ(second.list.FReviewText, "");
}

TEST(SessionFiles, RefusedOrUnreadableFilesLeaveTheWalkAsErrors) {
    TempDir dir;
    writeFile(dir.file("cut.tpi"), SessionHex(SessionBytes(TTVInputList(), nullptr)).substr(0, 60));
    writeFile(dir.file("huge.tpi"), "");
    // A file one byte over kMaxSessionFileSize is refused, like a cut one.
    std::filesystem::resize_file(dir.file("huge.tpi"), kMaxSessionFileSize + 1);
    struct Case {
        std::string file;
        std::string error;
    };
    const std::vector<Case> cases = {
        {dir.file("cut.tpi"), "Error restoring Input Session"},
        {dir.file("huge.tpi"), "Error restoring Input Session"},
        {dir.file("missing.tpi"), "Cannot open file " + dir.file("missing.tpi")},
    };
    // Each failure throws, ends the walk exactly once, and leaves the list with its one item.
    for (const Case& c : cases) {
        SessionKit kit;
        kit.list.FItems[0]->FTag = "keep";
        try {
            kit.walk("{@INPUT A}", {"restore", "file " + c.file});
            ADD_FAILURE() << c.file;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        EXPECT_EQ(kit.ui->walksEnded(), 1);
        EXPECT_FALSE(kit.list.IsWalking());
        EXPECT_EQ(kit.list.FItems.size(), 1u);
    }

    // A save into a missing folder is no success, and the memo's field is not left behind.
    SessionKit kit;
    EXPECT_THROW(kit.walk("{@INPUT A}", {"save", "file " + dir.file("no/such/s.tpi")}), Exception);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(SessionFiles, SessionFolderStartsTheDialogsAndFollowsTheChoice) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("sessions"));
    IniFile ini(dir.file("Tavelkrn.ini"));
    SessionKit kit;
    kit.ini = &ini;
    kit.currentFile = dir.file("dict.tpf");
    // The first save dialog opens in currentFile's folder. Once a file in sessions is chosen, that
    // folder is stored under PreviewDlg and starts later dialogs, even after one that picks no
    // file.
    const std::string path = dir.file("sessions/a.tpi");
    EXPECT_EQ(kit.walk("{@INPUT A}", {"save", "file " + path, "restore", "nofile", "save", "nofile", "cancel"}),
              icCancel);
    EXPECT_EQ(kit.lines(), (Lines{"freeform|1|A|", "savedialog|" + dir.path() + "/", "freeform|1|A|",
                                  "opendialog|" + dir.file("sessions/"), "freeform|1|A|",
                                  "savedialog|" + dir.file("sessions/"), "freeform|1|A|"}));
    EXPECT_EQ(ini.readString("PreviewDlg", "SessionFolder", ""), dir.file("sessions/"));
    EXPECT_TRUE(tv::test::fileExists(path));
}

TEST(SessionFiles, TclProceduresTakeThePlaceOfTheFiles) {
    // The session as it stands while its first field is asked.
    TTVInputList asked;
    asked.FItems[0]->FKind = ikFreeForm;
    // The trailing NUL bytes make hex equal to what the walk passes to tv_OnSaveSession.
    asked.FItems[0]->FTag = asked.FItems[0]->FSnapshot = std::string("{@INPUT A}\0", 11);
    asked.FItems[0]->FAnswer = std::string(1, '\0');
    const std::string hex = SessionHex(SessionBytes(asked, nullptr));
    struct Case {
        const char* name;
        std::vector<ScriptedTclEvaluator::Rule> rules;
        Lines answers;
        TInputSessionCommand result;
        Lines log;
    };
    // A hook counts only when info procs returns its exact name. TV_CANCEL from the save hook
    // cancels the walk. A failing save hook shows its result and trace, a failing restore hook
    // only the trace, and the field is then asked again. Restore results that are empty or a
    // session leave the walk at field 1.
    const std::vector<Case> cases = {
        {"save cancels",
         {{"info procs tv_OnSaveSession", true, "tv_OnSaveSession", ""}, {"tv_OnSaveSession *", true, "TV_CANCEL", ""}},
         {"save"},
         icCancel,
         {"freeform|1|A|", "tcl|info procs tv_OnSaveSession", "tcl|tv_OnSaveSession " + hex}},
        {"save fails",
         {{"info procs tv_OnSaveSession", true, "tv_OnSaveSession", ""}, {"tv_OnSaveSession *", false, "no", "why"}},
         {"save", "cancel"},
         icCancel,
         {"freeform|1|A|", "tcl|info procs tv_OnSaveSession", "tcl|tv_OnSaveSession " + hex,
          "info|no\r\nSTACK TRACE:\r\nwhy", "freeform|1|A|"}},
        {"another procedure's name is no hook",
         {{"info procs tv_OnSaveSession", true, "tv_OnSaveSessionX", ""}},
         {"save", "nofile", "cancel"},
         icCancel,
         {"freeform|1|A|", "tcl|info procs tv_OnSaveSession", "savedialog|", "freeform|1|A|"}},
        {"restore gives nothing",
         {{"info procs tv_OnRestoreSession", true, "tv_OnRestoreSession", ""}, {"tv_OnRestoreSession", true, "", ""}},
         {"restore", "next a"},
         icDone,
         {"freeform|1|A|", "tcl|info procs tv_OnRestoreSession", "tcl|tv_OnRestoreSession", "freeform|1|A|"}},
        {"restore fails",
         {{"info procs tv_OnRestoreSession", true, "tv_OnRestoreSession", ""},
          {"tv_OnRestoreSession", false, "gone", "trace"}},
         {"restore", "next a"},
         icDone,
         {"freeform|1|A|", "tcl|info procs tv_OnRestoreSession", "tcl|tv_OnRestoreSession", "info|STACK TRACE:\r\ntrace",
          "freeform|1|A|"}},
        {"restore loads",
         {{"info procs tv_OnRestoreSession", true, "tv_OnRestoreSession", ""}, {"tv_OnRestoreSession", true, hex, ""}},
         {"restore", "next a"},
         icDone,
         {"freeform|1|A|", "tcl|info procs tv_OnRestoreSession", "tcl|tv_OnRestoreSession", "freeform|1|A|"}},
    };
    for (const Case& c : cases) {
        SessionKit kit;
        kit.rules = c.rules;
        EXPECT_EQ(kit.walk("{@INPUT A}", c.answers), c.result) << c.name;
        EXPECT_EQ(kit.lines(), c.log) << c.name;
    }
}

TEST(SessionFiles, PreviewSavesAndRestores) {
    SavedSession saved;
    SessionKit first;
    // After saving from the preview, the walk returns to field 2 with its answer b.
    EXPECT_EQ(first.walk("{@INPUT A}{@INPUT B}", {"next a", "preview b", "save", "file " + saved.path, "cancel"}),
              icCancel);
    EXPECT_EQ(first.lines(), (Lines{"freeform|1|A|", "freeform|2|B|", "preview|2|1|ab", "savedialog|",
                                    "freeform|2|B|b"}));

    // A restore that picks no file keeps the preview open for the next answer.
    SessionKit second;
    // The second restore loads field 2 with b, and finishing puts both answers in the memo.
    EXPECT_EQ(second.walk("{@INPUT A}{@INPUT B}", {"preview", "restore", "nofile", "restore", "file " + saved.path,
                                                   "next"}),
              icDone);
    EXPECT_EQ(second.lines(), (Lines{"freeform|1|A|", "preview|1|0|{@INPUT FIELD #2}", "opendialog|", "opendialog|",
                                     "freeform|2|B|b"}));
    EXPECT_EQ(second.memo.text(), "ab");
}
