/*
 * Tests EditPreferences against a fake runner that stands in for the preferences dialog and a fake
 * host that logs each call in order, with the view, hooks and ini path coming from SettingsTest.
 * The runner can edit the settings before returning OK, and the host's save and option callbacks
 * let a test read the ini file at that moment. Together the tests show that Cancel writes nothing,
 * that OK writes the Preferences keys in a fixed order and then saves, when the current dictionary
 * is reloaded, and how the auto-replace check box follows its bit.
 */
#include "app/EditPreferences.h"

#include <gtest/gtest.h>

#include <functional>

#include "SettingsFixture.h"
#include "app/SaveSettings.h"

namespace tv::test {
namespace {

using Calls = std::vector<std::string>;

// Records each page it is asked for. It applies edit only when the result it returns is OK, as
// though the user changed the settings before pressing OK.
class FakeRunner : public PreferencesRunner {
public:
    PreferencesResult result;
    std::function<void(MainSettings&)> edit;   // what the user changes before OK
    std::vector<int> pages;

    PreferencesResult ShowPreferences(int page, MainSettings& settings) override {
        pages.push_back(page);
        if (result.ok && edit) edit(settings);
        return result;
    }
};

// Every override appends its name to calls. onSave and onAutoReplaceOptions run inside those
// calls, so a test can read the ini file at that point.
class FakeHost : public PreferencesHost {
public:
    bool visible = true;
    Calls calls;
    std::function<void()> onSave;
    std::function<void()> onAutoReplaceOptions;

    bool mainWindowVisible() const override { return visible; }
    void hideMainWindow() override { calls.push_back("hide"); }
    void showMainWindowAgain() override { calls.push_back("show"); }
    void rebuildHotKeyTable() override { calls.push_back("rebuildHotKeyTable"); }
    void resetSuggestionKeys() override { calls.push_back("resetSuggestionKeys"); }
    void autoReplaceSetOptions(uint16_t word) override {
        calls.push_back("autoReplaceSetOptions " + std::to_string(word));
        if (onAutoReplaceOptions) onAutoReplaceOptions();
    }
    void saveSettings() override {
        calls.push_back("saveSettings");
        if (onSave) onSave();
    }
    void reloadCurrent() override { calls.push_back("reloadCurrent"); }
};

// The Preferences keys in the order an OK writes them. The first 17, up to
// SuggestionShortcutShiftState, are already written when the auto-replace options are handed over.
const std::vector<std::string> kPreferencesOrder = {
    "AutoReplaceHint", "AutoReplaceHintTrackCaret", "AutoReplaceBeep", "AutoComplete", "AutoReplaceAlwaysShow",
    "AutoHideSuggestionWindow", "UseCtrlSpace", "RememberLastExpandedWord", "SupportOnscreenKeyboards",
    "SupportUserContext", "SupportWshShell", "UseShiftEnter", "UseAltIns", "AltInsMinWordLength",
    "AltInsKeywordSuffix", "AltInsKeywordPrefix", "SuggestionShortcutShiftState", "AlphaChars", "BeepOnHotKey",
    "BeepAfterInsert", "BeepOnEmptyText", "UseClipboard", "EnableSafetyChecks", "WSOLongMsec", "WSOShortMsec",
    "SwitchFocusDelay", "RunMinimized", "AutoSave1", "NoConfirmExit", "NoConfirmAbort", "HotKey",
    "ClipboardCommand", "Pause", "PauseKeystrokeInterval", "BackgroundColor", "KeywordColor", "LinkedKeywordColor",
    "EditorFontSize", "EditorFontName", "EditorFontBold", "SuggestionFontSize", "SuggestionFontName",
    "SuggestionFontBold", "SuggestionWindowColor", "GridFontSize", "GridFontName", "GridFontBold"};

class EditPreferencesTest : public SettingsTest {
protected:
    MainSettings settings{view, hooks};
    FakeRunner runner;
    FakeHost host;

    // Each call opens the ini file afresh, so the test reads what EditPreferences wrote to disk.
    void edit(int page = 0) {
        IniFile ini(iniPath);
        EditPreferences(page, runner, host, settings, ini);
    }
};

// Even with its second flag set, a cancelled dialog writes no file, calls no hook and changes no
// setting. Hide and show happen only when the window was visible, and both calls ask for page 3.
TEST_F(EditPreferencesTest, CancelWritesNothing) {
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "window shown" : "window hidden");
        host.visible = visible;
        host.calls.clear();
        hooks.clearCallLog();
        runner.result = {false, true};
        const Settings before = settings.values();
        edit(3);
        EXPECT_EQ(host.calls, visible ? (Calls{"hide", "show"}) : Calls{});
        EXPECT_EQ(listFolder(dir.path()), "");
        EXPECT_TRUE(hooks.callLog().empty());
        EXPECT_EQ(settings.values(), before);
    }
    EXPECT_EQ(runner.pages, (std::vector<int>{3, 3}));
}

TEST_F(EditPreferencesTest, OkWritesPreferencesInOrderThenSaves) {
    runner.result = {true, false};
    runner.edit = [](MainSettings& s) {
        s.values().setReplaceOption(ropt::SupportOnscreenKeyboards, false);
        s.values().setReplaceOption(ropt::SupportWshShell, true);
    };
    std::vector<std::string> keysAtHandOver, keysAtSave;
    // These snapshots record which keys exist when the options are handed over and when the save
    // starts.
    host.onAutoReplaceOptions = [&] { keysAtHandOver = keysOf("Preferences"); };
    host.onSave = [&] {
        keysAtSave = keysOf("Preferences");
        SaveSettingsState state;
        state.initialized = state.settingsRead = true;
        state.configDir = dir.path();
        IniFile ini(iniPath);
        SaveSettings(state, settings, ini);
    };
    edit();

    // The expected word is the default options with SupportOnscreenKeyboards cleared and
    // SupportWshShell set, the same two changes the runner made.
    const uint16_t word = static_cast<uint16_t>((ropt::Defaults & ~ropt::SupportOnscreenKeyboards) | ropt::SupportWshShell);
    EXPECT_EQ(host.calls, (Calls{"hide", "show", "rebuildHotKeyTable", "resetSuggestionKeys",
                                 "autoReplaceSetOptions " + std::to_string(word), "saveSettings"}));
    EXPECT_EQ(hooks.callLog(), (Calls{"EnableMouseResets(1)", "EnableUserContext(1)", "EnableWshShell(1)"}));
    EXPECT_EQ(keysAtHandOver,
              std::vector<std::string>(kPreferencesOrder.begin(), kPreferencesOrder.begin() + 17));
    EXPECT_EQ(keysAtSave, kPreferencesOrder);
    std::vector<std::string> afterSave = kPreferencesOrder;
    // The real SaveSettings run inside onSave adds these seven keys after the preferences keys.
    for (const char* key : {"KeyCol", "ShortCutCol", "DisplayShortCuts", "ShowTextToTypeBox", "Grabbar",
                            "AutoReplace", "EnableDictionaryLinks"}) {
        afterSave.push_back(key);
    }
    EXPECT_EQ(keysOf("Preferences"), afterSave);
}

// A reload happens when links are on after OK and the list was edited, and when links are switched
// on or off. It does not happen when links stay on with the list untouched, or stay off with the
// list edited.
TEST_F(EditPreferencesTest, ReloadsOnlyWhenTheLinksChanged) {
    struct Case {
        const char* what;
        bool linksBefore, linksAfter, listChanged, reload;
    };
    const Case cases[] = {
        {"links stay on, list untouched", true, true, false, false},
        {"links stay on, list edited", true, true, true, true},
        {"links switched on", false, true, false, true},
        {"links switched off", true, false, true, true},
        {"links stay off, list edited", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.values().setOption(opt::EnableDictionaryLinks, c.linksBefore);
        // In this test the result's second field gives whether the link list was changed.
        runner.result = {true, c.listChanged};
        runner.edit = [&](MainSettings& s) { s.values().setOption(opt::EnableDictionaryLinks, c.linksAfter); };
        host.calls.clear();
        edit();
        EXPECT_EQ(host.calls.back() == "reloadCurrent", c.reload);
    }
}

// Clearing the AutoReplace bit updates the view's check box right away but writes no AutoReplace
// key.
TEST_F(EditPreferencesTest, TheCheckBoxFollowsTheAutoReplaceBit) {
    view.autoReplace = true;
    runner.result = {true, false};
    runner.edit = [](MainSettings& s) { s.values().setReplaceOption(ropt::AutoReplace, false); };
    edit();
    EXPECT_FALSE(view.autoReplace);
    EXPECT_EQ(IniFile(iniPath).readString("Preferences", "AutoReplace", ""), "")
        << "the bit itself is written by the next save";
}

} // namespace
} // namespace tv::test
