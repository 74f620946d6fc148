/*
 * Tests of MainSettings reading an ini file into its Settings values, normalising what is out of
 * range or unreadable, handing layout, colours and fonts to a settings view and calling the hook
 * library as it reads. Each test writes ini text at the fixture's iniPath, builds a fresh
 * MainSettings over the fixture's view and hooks, opens an IniFile there and calls ReadIni with
 * the fixture's now. It then checks values(), the fields the FakeSettingsView recorded, or the
 * hook call log. Writing is checked by round trips: WritePreferences and WriteExitPart fill a file
 * that a second MainSettings reads back into equal values, and LoadIniSettings is checked for
 * writing back a missing SwitchFocusDelay.
 */
#include "app/MainSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include "SettingsFixture.h"
#include "engine/KeyCodeText.h"
#include "store/core/Exceptions.h"
#include "store/core/Cp1252.h"

namespace tv::test {
namespace {

using MainSettingsTest = SettingsTest;

// With no file at iniPath, ReadIni reports switchFocusDelayAbsent, every value comes out at its
// default, and the last check shows that reading does not create the file.
TEST_F(MainSettingsTest, WithoutAnIniEveryKeyHoldsItsDefault) {
    MainSettings settings(view, hooks);
    IniFile ini(iniPath);
    const auto result = settings.ReadIni(ini, now);
    const Settings& v = settings.values();

    EXPECT_TRUE(result.switchFocusDelayAbsent);
    // The option defaults are written as sums of single bits, so each set flag stays visible in
    // the expected value.
    EXPECT_EQ(v.options, 2 + 8 + 16 + 64 + 512 + 2048);
    EXPECT_EQ(v.replaceOptions, 1 + 4 + 8 + 64 + 128 + 256 + 512 + 1024 + 2048 + 4096);
    // Without stored counts or date, the statistics start at zero, dated now.
    EXPECT_EQ(v.keyStatistics, (KeyStatistics{0, 0, now}));
    EXPECT_EQ(v.keyCol, 64);
    EXPECT_EQ(v.shortCutCol, 64);
    EXPECT_EQ(v.grabbar, 0);
    EXPECT_EQ(v.alphaChars, "");
    EXPECT_EQ(v.altInsMinWordLength, 3);
    EXPECT_EQ(v.altInsKeywordSuffix, " .");
    EXPECT_EQ(v.altInsKeywordPrefix, "");
    EXPECT_EQ(v.suggestionShortcutShiftState, 0);
    EXPECT_EQ(v.wsoLongMsec, 500);
    EXPECT_EQ(v.wsoShortMsec, 50);
    EXPECT_EQ(v.switchFocusDelay, 10);
    EXPECT_TRUE(v.displayShortCuts);
    EXPECT_TRUE(v.showTextToTypeBox);
    EXPECT_EQ(v.hotKey, 121);
    EXPECT_EQ(v.clipboardCommand, 0x202D);
    EXPECT_EQ(v.clipboardKeyCode, QByteArray("\x01\x21\x2E"));
    EXPECT_EQ(v.pause, 1000);
    EXPECT_EQ(v.pauseKeystrokeInterval, 40);
    EXPECT_EQ(v.backgroundColor, 16777088);
    EXPECT_EQ(v.keywordColor, 255);
    EXPECT_EQ(v.linkedKeywordColor, 0);
    // A stored linked-keyword colour of 0 is expected to show as 255, the keyword colour's
    // default.
    EXPECT_EQ(v.appliedLinkedKeywordColor(), 255);
    EXPECT_EQ(v.suggestionWindowColor, 8454143);
    EXPECT_EQ(v.editorFont, (FontSpec{8, "Sans", false}));
    EXPECT_EQ(v.gridFont, (FontSpec{9, "Mono", false}));
    EXPECT_EQ(v.suggestionFont, (FontSpec{8, "Sans", false}));
    EXPECT_TRUE(v.linkedDictionaries.empty());
    EXPECT_TRUE(v.fileShortcuts.empty());

    // What the window was given.
    EXPECT_EQ(view.placementCalls, std::vector<std::string>{"load MainForm 50"});
    // With nothing stored, the view gets top and left 100 and splitter 150.
    EXPECT_EQ(view.top, 100);
    EXPECT_EQ(view.left, 100);
    EXPECT_EQ(view.grabTop, 150);
    EXPECT_TRUE(view.autoReplace);
    EXPECT_TRUE(view.textBoxVisible);
    EXPECT_EQ(view.background, 16777088);
    EXPECT_EQ(view.editor, (FontSpec{8, "Sans", false}));
    EXPECT_EQ(view.grid, (FontSpec{9, "Mono", false}));
    // The row height is expected to follow the grid font plus 4: the 9-point font here gives 18,
    // and the 12-point font in ReadingNormalisesValues gives 25.
    EXPECT_EQ(view.rowHeight, 18 + 4);
    EXPECT_FALSE(fileExists(iniPath));
}

// Each case expects the exact hook calls of one ReadIni, in order. SetPause appears twice because
// pause and keystroke interval are pushed one after the other: with Pause=-5 and
// PauseKeystrokeInterval=0, the pause clamps to 0 and goes out with the default interval as
// SetPause(0, 40), then the interval rises to 1, giving SetPause(0, 1).
TEST_F(MainSettingsTest, HookCallsOfALoadFollowTheReadOrder) {
    struct Case {
        const char* what;
        std::string ini;
        std::vector<std::string> calls;
    };
    // The third case shows a negative AutoKeys causing a second ResetKeyCount right after the
    // first.
    const Case cases[] = {
        {"defaults",
         "",
         {"ResetKeyCount()", "EnableMouseResets(0)", "EnableUserContext(1)", "EnableWshShell(0)",
          "EnableSafeMode(1)", "SetWSOmsec(500, 50)", "setPasteKey(8237)", "SetPause(1000, 40)", "SetPause(1000, 40)"}},
        {"values from the file",
         "[Preferences]\r\nSupportOnscreenKeyboards=0\r\nSupportUserContext=0\r\nSupportWshShell=1\r\n"
         "EnableSafetyChecks=0\r\nWSOLongMsec=700\r\nWSOShortMsec=70\r\nPause=-5\r\nPauseKeystrokeInterval=0\r\n",
         {"ResetKeyCount()", "EnableMouseResets(1)", "EnableUserContext(0)", "EnableWshShell(1)",
          "EnableSafeMode(0)", "SetWSOmsec(700, 70)", "setPasteKey(8237)", "SetPause(0, 40)", "SetPause(0, 1)"}},
        {"negative statistics reset them again",
         "[MainForm]\r\nAutoKeys=-3\r\n",
         {"ResetKeyCount()", "ResetKeyCount()", "EnableMouseResets(0)", "EnableUserContext(1)",
          "EnableWshShell(0)", "EnableSafeMode(1)", "SetWSOmsec(500, 50)", "setPasteKey(8237)", "SetPause(1000, 40)",
          "SetPause(1000, 40)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(iniPath, c.ini);
        // The log is cleared and a new MainSettings is built for each case, so only this read's
        // calls are compared.
        hooks.clearCallLog();
        MainSettings settings(view, hooks);
        IniFile ini(iniPath);
        settings.ReadIni(ini, now);
        EXPECT_EQ(hooks.callLog(), c.calls);
    }
}

// Each case writes only [Preferences] lines and reads into a fresh FakeSettingsView, so view
// fields from an earlier case cannot satisfy a later one.
TEST_F(MainSettingsTest, ReadingNormalisesValues) {
    struct Case {
        const char* what;
        std::string preferences;   // lines of [Preferences]
        std::function<void(const Settings&, const FakeSettingsView&)> check;
    };
    // Stored shift state 1 becomes 4 in memory, and 14 keeps only 1|2, so the stored and in-memory
    // bit layouts differ; WrittenSettingsReadBackEqual checks 4 written back as 1. AlphaChars
    // loses blanks and tabs, is lowered, and is held in single CP1252 bytes, so the two-byte UTF-8
    // letter comes back as one byte.
    const Case cases[] = {
        {"KeyCol below 8", "KeyCol=5\r\nShortCutCol=7",
         [](const Settings& s, const FakeSettingsView& v) {
             // Columns accept 8 through 392, as the next case shows; 5, 7, 393 and 5000 all fall
             // back to 64, for both columns.
             EXPECT_EQ(s.keyCol, 64);
             EXPECT_EQ(s.shortCutCol, 64);
             EXPECT_EQ(v.keyCol, 64);
         }},
        {"KeyCol at the limits", "KeyCol=8\r\nShortCutCol=392",
         [](const Settings& s, const FakeSettingsView& v) {
             EXPECT_EQ(s.keyCol, 8);
             EXPECT_EQ(s.shortCutCol, 392);
             EXPECT_EQ(v.shortcutCol, 392);
         }},
        {"KeyCol wider than the window", "KeyCol=393\r\nShortCutCol=5000",
         [](const Settings& s, const FakeSettingsView&) {
             EXPECT_EQ(s.keyCol, 64);
             EXPECT_EQ(s.shortCutCol, 64);
         }},
        {"Grabbar 8 leaves the splitter", "Grabbar=8",
         [](const Settings& s, const FakeSettingsView& v) {
             // Grabbar 8 is stored but not applied, so the view keeps 150; 9 is applied, and 292,
             // the client height minus 8, is not.
             EXPECT_EQ(s.grabbar, 8);
             EXPECT_EQ(v.grabTop, 150);
         }},
        {"Grabbar 9 is used", "Grabbar=9", [](const Settings&, const FakeSettingsView& v) { EXPECT_EQ(v.grabTop, 9); }},
        {"Grabbar at client height - 8 is not", "Grabbar=292",
         [](const Settings&, const FakeSettingsView& v) { EXPECT_EQ(v.grabTop, 150); }},
        {"quoted suffix keeps its blank", "AltInsKeywordSuffix=\" .\"\r\nAltInsKeywordPrefix=\"\"",
         [](const Settings& s, const FakeSettingsView&) {
             // Quotes around the value keep its leading blank and are removed; "" reads as empty.
             EXPECT_EQ(s.altInsKeywordSuffix, " .");
             EXPECT_EQ(s.altInsKeywordPrefix, "");
         }},
        {"unquoted suffix loses its blank, one quote stays", "AltInsKeywordSuffix= .\r\nAltInsKeywordPrefix=\"x",
         [](const Settings& s, const FakeSettingsView&) {
             // Without quotes the leading blank is trimmed, and a lone opening quote is kept as a
             // character.
             EXPECT_EQ(s.altInsKeywordSuffix, ".");
             EXPECT_EQ(s.altInsKeywordPrefix, "\"x");
         }},
        {"stored Ctrl is Ctrl in memory", "SuggestionShortcutShiftState=1",
         [](const Settings& s, const FakeSettingsView&) { EXPECT_EQ(s.suggestionShortcutShiftState, 4); }},
        {"stored Shift and Alt, other bits dropped", "SuggestionShortcutShiftState=14",
         [](const Settings& s, const FakeSettingsView&) { EXPECT_EQ(s.suggestionShortcutShiftState, 1 | 2); }},
        {"AlphaChars without blanks, lower case", "AlphaChars=A b-\xC3\x84\t_Z",
         [](const Settings& s, const FakeSettingsView&) { EXPECT_EQ(s.alphaChars, "ab-\xE4_z"); }},
        {"negative pause, zero interval", "Pause=-5\r\nPauseKeystrokeInterval=0",
         [](const Settings& s, const FakeSettingsView&) {
             // A negative pause clamps to 0, and an interval of 0 rises to 1.
             EXPECT_EQ(s.pause, 0);
             EXPECT_EQ(s.pauseKeystrokeInterval, 1);
         }},
        {"unknown paste key name", "ClipboardCommand=Shift+Nowhere",
         [](const Settings& s, const FakeSettingsView&) {
             // An unknown key name leaves both the clipboard command and its key code at their
             // defaults.
             EXPECT_EQ(s.clipboardCommand, 0x202D);
             EXPECT_EQ(s.clipboardKeyCode, QByteArray("\x01\x21\x2E"));
         }},
        {"paste key named in other case", "ClipboardCommand=ctrl+v",
         [](const Settings& s, const FakeSettingsView&) {
             // Key names match in any case, and the key code is derived from the parsed command
             // through ShortcutToKeyCode.
             EXPECT_EQ(s.clipboardCommand, 0x4056);
             EXPECT_EQ(s.clipboardKeyCode, ShortcutToKeyCode(0x4056));
         }},
        {"hexadecimal and unreadable integers", "HotKey=0x7A\r\nKeywordColor=red\r\nWSOLongMsec=12.5",
         [](const Settings& s, const FakeSettingsView&) {
             // Hexadecimal 0x7A reads as 122, while "red" and "12.5" are unreadable and keep the
             // defaults 255 and 500.
             EXPECT_EQ(s.hotKey, 122);
             EXPECT_EQ(s.keywordColor, 255);
             EXPECT_EQ(s.wsoLongMsec, 500);
         }},
        {"booleans", "AutoReplace=0\r\nRunMinimized=yes\r\nNoConfirmExit=7\r\nShowTextToTypebox=0",
         [](const Settings& s, const FakeSettingsView& v) {
             // 0 reads as false, and both "yes" and 7 count as true.
             EXPECT_FALSE(s.replaceOption(ropt::AutoReplace));
             EXPECT_FALSE(v.autoReplace);
             EXPECT_TRUE(s.option(opt::RunMinimized));
             EXPECT_TRUE(s.option(opt::NoConfirmExit));
             EXPECT_FALSE(s.showTextToTypeBox);
             EXPECT_FALSE(v.textBoxVisible);
         }},
        {"a system colour is kept, its default shown",
         "BackgroundColor=0xFF00000F\r\nKeywordColor=0x80000005\r\nLinkedKeywordColor=0xFF000001",
         [](const Settings& s, const FakeSettingsView& v) {
             // A system colour is kept as stored, but the view is given the default 16777088 and
             // the applied keyword colours fall back to 255.
             EXPECT_EQ(static_cast<uint32_t>(s.backgroundColor), 0xFF00000Fu);
             EXPECT_EQ(v.background, 16777088);
             EXPECT_EQ(s.appliedKeywordColor(), 255);
             EXPECT_EQ(s.appliedLinkedKeywordColor(), 255);
         }},
        {"fonts take exactly size, name and bold", "GridFontSize=12\r\nGridFontName=DejaVu Sans\r\nGridFontBold=1\r\n"
                                                   "SuggestionFontBold=1",
         [](const Settings& s, const FakeSettingsView& v) {
             // Only size, name and bold are taken; a bold flag on its own changes the suggestion
             // font and leaves its default size and name.
             EXPECT_EQ(s.gridFont, (FontSpec{12, "DejaVu Sans", true}));
             EXPECT_EQ(v.rowHeight, 25 + 4);
             EXPECT_EQ(s.suggestionFont, (FontSpec{8, "Sans", true}));
         }},
        {"SwitchFocusDelay present", "SwitchFocusDelay=25",
         [](const Settings& s, const FakeSettingsView&) { EXPECT_EQ(s.switchFocusDelay, 25); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(iniPath, "[Preferences]\r\n" + c.preferences + "\r\n");
        FakeSettingsView freshView;
        MainSettings settings(freshView, hooks);
        IniFile ini(iniPath);
        settings.ReadIni(ini, now);
        c.check(settings.values(), freshView);
    }
}

// Statistics reset to zero, dated now, when a count is negative or when StatDate is present but
// cannot be read as a real moment; only a missing date keeps the counts and dates them now.
TEST_F(MainSettingsTest, KeyStatisticsAreResetWhenNegativeOrUndated) {
    struct Case {
        const char* what;
        std::string mainForm;
        KeyStatistics expected;
    };
    // Stored timestamps have the form yyyymmddhhmmss, as TimeStampToDateTime reads them.
    const TDateTime stored = TimeStampToDateTime("20230405060708");
    const Case cases[] = {
        {"stored values", "AutoKeys=120\r\nUserKeys=4000\r\nStatDate=20230405060708", {120, 4000, stored}},
        {"negative user keys", "AutoKeys=120\r\nUserKeys=-1\r\nStatDate=20230405060708", {0, 0, now}},
        {"missing date starts now", "AutoKeys=5", {5, 0, now}},
        // Counts since a date nobody can read: everything starts again today.
        {"malformed date", "AutoKeys=120\r\nUserKeys=4000\r\nStatDate=2023x", {0, 0, now}},
        {"no such day", "AutoKeys=120\r\nStatDate=20230229060708", {0, 0, now}},
        {"no such hour", "UserKeys=7\r\nStatDate=20230405246708", {0, 0, now}},
        {"empty date", "AutoKeys=120\r\nStatDate=", {0, 0, now}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(iniPath, "[MainForm]\r\n" + c.mainForm + "\r\n");
        MainSettings settings(view, hooks);
        IniFile ini(iniPath);
        settings.ReadIni(ini, now);
        EXPECT_EQ(settings.values().keyStatistics, c.expected);
    }
}

// Each value is split at commas into a trimmed shortcut and name, and any further fields are
// dropped. Duplicate keys and keys differing only in case stay as separate entries in file order.
// 70000 and -5 become 0 but keep their names, an unreadable number drops the name too, a value
// without a comma gets an empty name, and hexadecimal 0x7B reads as 123.
TEST_F(MainSettingsTest, FileShortcutValuesAreSplitIntoShortcutAndName) {
    writeFile(iniPath,
              "[FileShortcuts]\r\n"
              "/x/empty.tpf=\r\n"
              "/x/no-number.tpf=abc,Name\r\n"
              "/x/three.tpf= 120 , Work ,extra\r\n"
              "/x/same.tpf=121,First\r\n"
              "/x/same.tpf=122,Second\r\n"
              "/X/SAME.TPF=123,Upper\r\n"
              "/x/big.tpf=70000,Big\r\n"
              "/x/neg.tpf=-5,Neg\r\n"
              "/x/only.tpf=45\r\n"
              "\"/x/my prog\" -a=0x7B,Hex\r\n");
    MainSettings settings(view, hooks);
    IniFile ini(iniPath);
    settings.ReadIni(ini, now);
    const std::vector<FileShortcut> expected = {
        {"/x/empty.tpf", 0, ""},       {"/x/no-number.tpf", 0, ""}, {"/x/three.tpf", 120, "Work"},
        {"/x/same.tpf", 121, "First"}, {"/x/same.tpf", 122, "Second"}, {"/X/SAME.TPF", 123, "Upper"},
        {"/x/big.tpf", 0, "Big"},      {"/x/neg.tpf", 0, "Neg"},     {"/x/only.tpf", 45, ""},
        {"\"/x/my prog\" -a", 123, "Hex"},
    };
    EXPECT_EQ(settings.values().fileShortcuts, expected);
}

// The first instance appends SwitchFocusDelay=10 to the end of [Preferences] and keeps the comment
// line and every other line; a second instance leaves the file byte for byte as it was.
TEST_F(MainSettingsTest, AbsentSwitchFocusDelayIsWrittenExceptInASecondInstance) {
    const std::string before = "; kept\r\n[Preferences]\r\nPause=300\r\n";
    for (const bool secondInstance : {false, true}) {
        SCOPED_TRACE(secondInstance ? "second instance" : "first instance");
        writeFile(iniPath, before);
        MainSettings settings(view, hooks);
        IniFile ini(iniPath);
        LoadIniSettings(settings, ini, secondInstance, now);
        EXPECT_EQ(settings.values().switchFocusDelay, 10);
        EXPECT_EQ(readFile(iniPath), secondInstance ? before : before + "SwitchFocusDelay=10\r\n");
    }
    // Of two lines, the first holds -999, which counts as absent, so 10 is written over that line
    // and the second line with 3 stays.
    const std::string present = "[Preferences]\r\nSwitchFocusDelay=-999\r\nSwitchFocusDelay=3\r\n";
    writeFile(iniPath, present);
    MainSettings settings(view, hooks);
    IniFile ini(iniPath);
    LoadIniSettings(settings, ini, false, now);
    EXPECT_EQ(readFile(iniPath), "[Preferences]\r\nSwitchFocusDelay=10\r\nSwitchFocusDelay=3\r\n")
        << "the marker value counts as absent";
}

// Every value away from its default, written the way the program writes, then read back.
TEST_F(MainSettingsTest, WrittenSettingsReadBackEqual) {
    // Every value is moved off its default so that a value lost or altered by writing or reading
    // breaks the final equality.
    MainSettings written(view, hooks);
    Settings& v = written.values();
    v.options = opt::BeepOnHotKey | opt::NoConfirmExit | opt::BeepAfterInsert | opt::NoConfirmAbort;
    v.replaceOptions = ropt::AutoReplace | ropt::AutoReplaceBeep | ropt::AutoReplaceAlwaysShow | ropt::UseShiftEnter |
                       ropt::SupportWshShell;
    v.keyStatistics = {77, 1234, TimeStampToDateTime("20220101120000")};
    v.keyCol = 90;
    v.shortCutCol = 70;
    v.grabbar = 120;
    written.SetAlphaChars("\xE4\xE9-");
    v.altInsMinWordLength = 5;
    v.altInsKeywordSuffix = " .";
    v.altInsKeywordPrefix = " \xE9 ";
    v.suggestionShortcutShiftState = 4;   // Ctrl
    v.wsoLongMsec = 900;
    v.wsoShortMsec = 90;
    v.switchFocusDelay = 33;
    v.displayShortCuts = false;
    v.showTextToTypeBox = false;
    written.SetHotKey(scCtrl | scAlt | 123);
    written.SetClipboardCommand(scCtrl | 'V');
    written.SetPauseDelay(250);
    written.SetKeystrokeInterval(7);
    written.SetBackgroundColor(static_cast<int32_t>(0xFF00000Fu));
    v.keywordColor = 0x123456;
    v.linkedKeywordColor = 0x654321;
    v.suggestionWindowColor = 0x00FF00;
    written.SetEditorFont({11, "Liberation Serif", true});
    written.SetGridFont({10, "Noto Sans", false});
    written.SetSuggestionFont({14, "Ubuntu", true});
    // The list has a duplicate, a backslash and a drive colon, and keysOf shows all four kept in
    // order.
    v.linkedDictionaries = {"/d/first.tpf", "/d/back\\slash.tpf", "/d/first.tpf", "c:/d/colon.tpf"};
    v.fileShortcuts = {{"/p/tool.sh", 0x4070, "Tool"},
                       {"/p/tool.sh", 0x4071, ""},
                       {"\"/p/with blank\" --x", 0, "Off"},
                       {"c:\\w\\legacy.tpf", 0x8041, "Legacy"}};
    // The view is given the same columns, splitter and auto-replace state as values(), so anything
    // the write takes from the view matches what is compared.
    view.keyCol = v.keyCol;
    view.shortcutCol = v.shortCutCol;
    view.grabTop = v.grabbar;
    view.autoReplace = true;
    {
        // The IniFile lives only in this block, so the file text is read after it is gone.
        IniFile ini(iniPath);
        written.WritePreferences(ini, {});
        written.WriteExitPart(ini);
    }
    const std::string text = readFile(iniPath);
    EXPECT_NE(text.find("AltInsKeywordSuffix=\" .\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("SuggestionShortcutShiftState=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("ClipboardCommand=Ctrl+V\r\n"), std::string::npos);
    // Shortcuts are written as the command for the key and decimal shortcut, comma, name, with an
    // empty name after the comma.
    EXPECT_NE(text.find("[FileShortcuts]\r\n/p/tool.sh=16496,Tool\r\n/p/tool.sh=16497,\r\n"), std::string::npos);

    FakeSettingsView otherView;
    MainSettings read(otherView, hooks);
    IniFile ini(iniPath);
    read.ReadIni(ini, now);
    // The read uses a separate view, so equality rests only on what went through the file.
    EXPECT_EQ(read.values(), written.values());
    EXPECT_EQ(keysOf("LinkedDictionaries"),
              (std::vector<std::string>{"/d/first.tpf", "/d/back\\slash.tpf", "/d/first.tpf", "c:/d/colon.tpf"}));
}

// A command is the key of its ini line. Whatever the Preferences dialog lets through comes back
// exactly; one holding "=" (which the dialog refuses) would come back split at it, so the exit
// part is not written at all and the file keeps what it had.
TEST_F(MainSettingsTest, FileShortcutCommandsComeBackExactlyOrAreNotWritten) {
    // These commands carry quotes, blanks, commas, percent signs, semicolons, a URL with "?",
    // UTF-8 bytes, a trailing backslash and two paths differing only in case, and all of them must
    // come back exactly.
    const std::vector<FileShortcut> shortcuts = {
        {"\"/opt/My Tools/run\" --verbose \"a b\"", 0x4070, "Run"},
        {"/usr/bin/prog a,b 50% x;y", 0x4071, "Prog"},
        {"xdg-open https://example.org/?q", 0x4072, "Web"},
        {"/home/u/\xC3\xA9t\xC3\xA9/W\xC3\x96RK.tpf", 0x4073, ""},
        {"C:\\Dict\\", 0x4074, "Folder"},
        {"/d/Work.tpf", 0x4075, ""},
        {"/d/work.tpf", 0x4076, ""},
    };
    MainSettings written(view, hooks);
    written.values().fileShortcuts = shortcuts;
    {
        IniFile ini(iniPath);
        written.WriteExitPart(ini);
    }
    // Every read-back builds a new MainSettings, so nothing from an earlier read can satisfy it.
    const auto readBack = [&] {
        MainSettings read(view, hooks);
        IniFile ini(iniPath);
        read.ReadIni(ini, now);
        return read.values().fileShortcuts;
    };
    EXPECT_EQ(readBack(), shortcuts);

    const std::string before = readFile(iniPath);
    // A command holding "=" is added, and userKeys changes as well, so any partial write of the
    // exit part would show in the file.
    written.values().fileShortcuts.push_back({"/usr/bin/prog --opt=1 https://x/=y", 0x4077, "Split"});
    written.values().keyStatistics.userKeys = 99;
    IniFile ini(iniPath);
    // The write raises EIniFileException rather than writing a command that would read back split.
    EXPECT_THROW(written.WriteExitPart(ini), EIniFileException);
    // The file is unchanged, and the earlier shortcuts still read back exactly.
    EXPECT_EQ(readFile(iniPath), before);
    EXPECT_EQ(readBack(), shortcuts);
}

} // namespace
} // namespace tv::test
