// Interactive runs through the scripted windows: the dialogs in their order, their presets and
// memories, and the boxes.
#include <gtest/gtest.h>

#include <unistd.h>

#include "store/core/PathUtils.h"
#include "tests/converter/ConverterFixtures.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

// Distinct keywords k0, k1 and so on, so each entry is separate while all share the same text.
std::vector<std::pair<std::string, std::string>> numbered(int count) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < count; ++i) entries.emplace_back("k" + std::to_string(i), "t");
    return entries;
}

// Each scripted dialog takes its next queued answer. A type answer pairs the type with whether it
// was confirmed, and an empty optional cancels an open or save dialog.
struct Interactive {
    RecordingDialogPresenter boxes;
    ScriptedConverterUi ui;
    TestRun run{ui};

    // One run choosing source, type and destination.
    void start(const std::string& source, int type, const std::string& dest) {
        ui.opens.push_back(source);
        ui.types.push_back({type, true});
        ui.saves.push_back(dest);
        run.StartBtnClick();
    }
};

} // namespace

TEST(ConverterInteractive, PresetsTheTypeFromTheExtensionAndRemembersTheLastChoice) {
    TempDir dir;
    Interactive s;
    // Writes an empty source, cancels the type dialog and returns the logged type call, whose last
    // number is the type preset for that source.
    const auto runTo = [&](const std::string& name, int click) {
        writeFile(dir.file(name), "");
        s.ui.opens.push_back(dir.file(name));
        s.ui.types.push_back({click, false});   // Cancel
        s.run.StartBtnClick();
        return s.ui.calls.back();
    };
    // A .txt source has no type of its own, so it gets the remembered type: 3 at first, then the 4
    // picked in the cancelled dialog. After x.abb, preset 5, more.txt also gets 5. A known
    // extension presets its own type, as z.TVF gets 1 after a 5.
    EXPECT_EQ(runTo("notes.txt", 4), "type " + dir.file("notes.txt") + " 3");
    EXPECT_EQ(runTo("other.txt", 0), "type " + dir.file("other.txt") + " 4");
    EXPECT_EQ(runTo("x.abb", 0), "type " + dir.file("x.abb") + " 5");
    EXPECT_EQ(runTo("more.txt", 0), "type " + dir.file("more.txt") + " 5");
    EXPECT_EQ(runTo("y.ABB", 0), "type " + dir.file("y.ABB") + " 5");
    EXPECT_EQ(runTo("z.TVF", 0), "type " + dir.file("z.TVF") + " 1");
    EXPECT_EQ(runTo("w.tpf", 0), "type " + dir.file("w.tpf") + " 2");
    EXPECT_EQ(runTo("s.___", 0), "type " + dir.file("s.___") + " 7");
    // Cancelling at the type dialog shows no box and writes no file.
    EXPECT_TRUE(s.boxes.requests().empty());
    EXPECT_EQ(listFolder(dir.path()), "more.txt notes.txt other.txt s.___ w.tpf x.abb y.ABB z.TVF");
}

TEST(ConverterInteractive, ProposesTheDestinationAndRemembersTheFolders) {
    TempDir dir;
    ::mkdir(dir.file("a").c_str(), 0755);
    ::mkdir(dir.file("b").c_str(), 0755);
    writeFile(dir.file("a/words.TVF"), "");
    writeFile(dir.file("a/my.list.txt"), "");
    Interactive s;
    s.ui.opens = {dir.file("a/words.TVF"), dir.file("a/my.list.txt")};
    s.ui.types = {{0, true}, {0, true}};
    s.ui.saves = {std::nullopt, std::nullopt};
    s.run.StartBtnClick();
    s.run.StartBtnClick();
    // The first open dialog starts in the program folder and the next in the last source's folder.
    // The save dialog proposes that folder and the source's name with .TPF.
    const std::vector<std::string> expected = {
        "open " + GetProgramDir(),
        "type " + dir.file("a/words.TVF") + " 1",
        "save " + dir.file("a/") + " words.TPF",
        "open " + dir.file("a/"),
        "type " + dir.file("a/my.list.txt") + " 1",
        "save " + dir.file("a/") + " my.list.TPF",
    };
    EXPECT_EQ(s.ui.calls, expected);

    // After a choice the save dialog starts in the destination's folder.
    writeFile(dir.file("a/src.tvf"), oldDictionary({{"k", "t"}}));
    // The done box needs an OK queued. After a finished run the open dialog still starts in the
    // source's folder, while the save dialog starts in the last destination's folder.
    s.boxes.answer(mrOk);
    s.start(dir.file("a/src.tvf"), 0, dir.file("b/out.tpf"));
    s.ui.opens.push_back(std::nullopt);
    s.run.StartBtnClick();
    EXPECT_EQ(s.ui.calls.back(), "open " + dir.file("a/"));
    s.ui.opens.push_back(dir.file("a/src.tvf"));
    s.ui.types.push_back({0, true});
    s.ui.saves.push_back(std::nullopt);
    s.run.StartBtnClick();
    EXPECT_EQ(s.ui.calls.back(), "save " + dir.file("b/") + " src.TPF");
}

TEST(ConverterInteractive, RefusesTheSourceAsDestinationAndStartsOver) {
    TempDir dir;
    writeFile(dir.file("a.tvf"), oldDictionary({{"k", "t"}}));
    ASSERT_EQ(::symlink("a.tvf", dir.file("link.tpf").c_str()), 0);
    Interactive s;
    s.ui.opens = {dir.file("a.tvf"), dir.file("a.tvf"), dir.file("a.tvf"), std::nullopt};
    s.ui.types = {{0, true}, {0, true}, {0, true}};
    // The same path, a path through a missing folder and .., and a symbolic link to the source are
    // all refused. Each refusal shows an error box and returns to the open dialog, so the fourth
    // open, cancelled, ends the click.
    s.ui.saves = {dir.file("a.tvf"), dir.file("gone/../a.tvf"), dir.file("link.tpf")};
    s.boxes.answer(mrOk).answer(mrOk).answer(mrOk);
    s.run.StartBtnClick();
    const QString same = "Source and Destination files cannot be the same!";
    EXPECT_EQ(s.boxes.shownTexts(), QStringList({same, same, same}));
    EXPECT_EQ(s.boxes.requests().at(0).msgType, mtError);
    // Three rounds of open, type and save, plus the final open, give 10 calls.
    EXPECT_EQ(s.ui.calls.size(), 10u);
    EXPECT_EQ(listFolder(dir.path()), "a.tvf link.tpf");
}

TEST(ConverterInteractive, ANameDifferingOnlyInCaseIsAnotherFile) {
    TempDir dir;
    writeFile(dir.file("a.tvf"), oldDictionary({{"k", "t"}}));
    const std::string source = readFile(dir.file("a.tvf"));
    Interactive s;
    s.boxes.answer(mrOk);
    // Names are compared with case, so A.TVF is a new destination and the source stays byte for
    // byte.
    s.start(dir.file("a.tvf"), 0, dir.file("A.TVF"));
    EXPECT_EQ(s.boxes.shownTexts(),
              QStringList{"1 entries were appended\n0 entries were updated\n0 entries were not transferred"});
    EXPECT_EQ(listFolder(dir.path()), "A.TVF a.tvf");
    EXPECT_EQ(readFile(dir.file("a.tvf")), source);
}

TEST(ConverterInteractive, CancelInAnyDialogEndsTheRunWithNothingChanged) {
    TempDir dir;
    writeFile(dir.file("src.tvf"), oldDictionary({{"k", "t"}}));
    writeDictionary(dir.file("dest.tpf"), {{"old", "", "o"}});
    const std::string before = readFile(dir.file("dest.tpf"));
    Interactive s;
    // Four clicks, each cancelled at a later dialog: open, type, save, and then the append
    // question that comes up because dest.tpf already exists.
    s.ui.opens = {std::nullopt, dir.file("src.tvf"), dir.file("src.tvf"), dir.file("src.tvf")};
    s.ui.types = {{2, false}, {0, true}, {0, true}};
    s.ui.saves = {std::nullopt, dir.file("dest.tpf")};
    s.ui.appends = {std::nullopt};
    for (int i = 0; i < 4; ++i) s.run.StartBtnClick();
    EXPECT_EQ(s.ui.calls.back(), "append File dest.tpf Already Exists 0");
    EXPECT_TRUE(s.boxes.requests().empty());
    EXPECT_TRUE(s.ui.status.empty());
    EXPECT_EQ(readFile(dir.file("dest.tpf")), before);
    EXPECT_EQ(listFolder(dir.path()), "dest.tpf src.tvf");
    EXPECT_EQ(s.run.FDestList.Count(), 0);
}

TEST(ConverterInteractive, ShowsTheCountsWhenDone) {
    TempDir dir;
    // The three keywords differ only in case and all count as the existing abc. With AppendOpt
    // none is appended or updated, and the kept text stays.
    writeFile(dir.file("src.tvf"), oldDictionary({{"Abc", "1"}, {"abc", "2"}, {"ABC", "3"}}));
    writeDictionary(dir.file("dest.tpf"), {{"abc", "", "kept"}});
    Interactive s;
    s.ui.appends = {AppendOpt};
    s.boxes.answer(mrOk);
    s.start(dir.file("src.tvf"), 0, dir.file("dest.tpf"));
    ASSERT_EQ(s.boxes.requests().size(), 1u);
    const DialogRequest& done = s.boxes.requests()[0];
    EXPECT_EQ(done.text, "0 entries were appended\n0 entries were updated\n3 entries were not transferred");
    EXPECT_EQ(done.msgType, mtInformation);
    EXPECT_EQ(loadDictionary(dir.file("dest.tpf")).entries.at(0).text, "kept");
    const std::vector<std::string> status = {
        "clear", "1 Reading " + dir.file("src.tvf"), "show", "2 33%", "2 66%", "2 100%",
        "clear", "1 Writing to " + dir.file("dest.tpf"), "hide"};
    EXPECT_EQ(s.ui.status, status);
    EXPECT_EQ(s.ui.exitStatus, -1);   // an interactive run leaves the program open
}

TEST(ConverterInteractive, WarnsAboutMoreThan1000Entries) {
    TempDir dir;
    writeFile(dir.file("1000.tvf"), oldDictionary(numbered(1000)));
    writeFile(dir.file("1001.tvf"), oldDictionary(numbered(1001)));
    writeDictionary(dir.file("one.tpf"), {{"zz", "", "z"}});
    const std::string oneBefore = readFile(dir.file("one.tpf"));
    Interactive s;
    // Exactly 1000 entries pass without a warning.
    s.boxes.answer(mrOk);   // done
    s.start(dir.file("1000.tvf"), 0, dir.file("new.tpf"));
    EXPECT_EQ(s.boxes.requests().size(), 1u);
    EXPECT_EQ(s.run.counts(), (std::vector<int>{1000, 0, 0}));

    // At 1001 entries the warning offers OK or Abort. Abort ends the run before the destination is
    // created or progress is shown.
    s.boxes.answer(mrAbort);
    s.start(dir.file("1001.tvf"), 0, dir.file("other.tpf"));
    ASSERT_EQ(s.boxes.requests().size(), 2u);
    const DialogRequest& warning = s.boxes.requests()[1];
    EXPECT_EQ(warning.caption, "Warning");
    EXPECT_EQ(warning.msgType, mtWarning);
    EXPECT_EQ(warning.buttons, TMsgDlgButtons({mbOK, mbAbort}));
    EXPECT_TRUE(warning.text.startsWith("You are attempting to merge/convert more than 1000 entries.\nTo free"));
    EXPECT_FALSE(fileExists(dir.file("other.tpf")));
    EXPECT_EQ(s.run.FDestList.Count(), 0);
    EXPECT_FALSE(s.ui.progressShown);

    // The destination's entries count too; the warning comes before the first entry is read.
    s.ui.appends = {UpdateOpt};
    s.boxes.answer(mrCancel);
    s.start(dir.file("1000.tvf"), 0, dir.file("one.tpf"));
    EXPECT_EQ(s.boxes.requests().size(), 3u);
    EXPECT_EQ(readFile(dir.file("one.tpf")), oneBefore);
    EXPECT_EQ(s.ui.line2, std::vector<std::string>{});
}

TEST(ConverterInteractive, ShowsTheReadersMessageOrTheErrorWithTheProgramsTitle) {
    TempDir dir;
    writeFile(dir.file("bad.tvf"), "garbage");
    Interactive s;
    s.boxes.answer(mrOk).answer(mrOk);
    // A file the reader refuses gets the reader's own message with an empty caption. A source
    // missing when it is read gets the program's title as caption and the error type.
    s.start(dir.file("bad.tvf"), 0, dir.file("bad.tpf"));
    s.start(dir.file("gone.abr"), 0, dir.file("q.tpf"));   // the source went away after the choice
    ASSERT_EQ(s.boxes.requests().size(), 2u);
    EXPECT_EQ(s.boxes.requests()[0].text, QString::fromStdString(dir.file("bad.tvf")) + " is not a Tavelkorn 3.x file!");
    EXPECT_EQ(s.boxes.requests()[0].caption, "");
    EXPECT_EQ(s.boxes.requests()[1].caption, "TVCNV - Tavelkorn File Converter");
    EXPECT_EQ(s.boxes.requests()[1].text, "Cannot open file " + QString::fromStdString(dir.file("gone.abr")));
    EXPECT_EQ(s.boxes.requests()[1].msgType, mtError);
    // Neither failure leaves a destination, the program stays open and the hourglass count is back
    // at 0.
    EXPECT_EQ(listFolder(dir.path()), "bad.tvf");
    EXPECT_EQ(s.ui.exitStatus, -1);
    EXPECT_EQ(s.ui.hourglassDepth, 0);
}
