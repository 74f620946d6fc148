/*
 * Holds the main window's Settings and moves them between the ini file, the window and the hook
 * library. Each setter both stores its value and passes it to the view or the hooks, so reading
 * the file also applies it at once. ReadIni reads the parts in a fixed order. WritePreferences
 * saves the preference values, and WriteExitPart saves placement, key counts, layout and the two
 * lists, each within one IniUpdate committed at its end. LoadIniSettings is the start-up entry
 * point.
 */
#include "app/MainSettings.h"

#include "store/core/Cp1252.h"
#include "store/core/TextUtils.h"
#include "store/core/Tokens.h"

namespace tv {
namespace {

constexpr std::string_view kMainForm = "MainForm";
constexpr std::string_view kPreferences = "Preferences";
constexpr std::string_view kLinkedDictionaries = "LinkedDictionaries";
constexpr std::string_view kFileShortcuts = "FileShortcuts";
// readInteger returns this value when SwitchFocusDelay is missing, and a stored -999 is read the
// same way.
constexpr int32_t kAbsentMarker = -999;
// A column narrower than 8 pixels, or one reaching within 8 pixels of the client's right edge, is
// refused.
constexpr int kMinColumnMargin = 8;

// Trims blanks and control characters from both ends.
std::string trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return std::string(s);
}

// Quotes keep the AltIns texts' leading and trailing blanks through the file's trimming.
// readReplaceOptions strips them again.
std::string quoted(std::string_view cp1252Text) { return "\"" + cp1252::toUtf8(cp1252Text) + "\""; }

// Each font is three keys: the prefix followed by FontSize, FontName and FontBold. Each key falls
// back to its own default separately.
FontSpec readFont(IniFile& ini, std::string_view prefix, const FontSpec& defaults) {
    const std::string p(prefix);
    return {ini.readInteger(kPreferences, p + "FontSize", defaults.size),
            ini.readString(kPreferences, p + "FontName", defaults.family),
            ini.readBool(kPreferences, p + "FontBold", defaults.bold)};
}

void writeFont(IniFile& ini, std::string_view prefix, const FontSpec& font) {
    const std::string p(prefix);
    ini.writeInteger(kPreferences, p + "FontSize", font.size);
    ini.writeString(kPreferences, p + "FontName", font.family);
    ini.writeBool(kPreferences, p + "FontBold", font.bold);
}

// The value is "shortcut,display name"; anything after a further comma is dropped. A value
// that does not start with a number gives neither; a number outside 16 bits is no shortcut.
FileShortcut parseFileShortcut(const IniFile::Entry& entry) {
    // The item starts with the key as its command and no shortcut, so a value that cannot be
    // parsed still keeps its entry.
    FileShortcut item{entry.first, 0, {}};
    const std::string& value = entry.second;
    TokenCursor cursor = 0;
    // The first comma token is the number. "123, Letters" gives shortcut 123 and the name
    // "Letters".
    const auto number = ParseIniInteger(trimmed(NextCommaToken(value, cursor).value_or("")));
    if (value.empty() || !number) return item;
    item.displayName = trimmed(NextCommaToken(value, cursor).value_or(""));
    // 70000 is out of range and leaves shortcut 0, but the display name is still kept.
    item.shortcut = *number >= 0 && *number <= 0xFFFF ? static_cast<TShortCut>(*number) : 0;
    return item;
}

bool columnWidthFits(int width, int clientWidth) {
    // With client width 400, a width from 8 to 392 is kept. 5 or 395 falls back to the default.
    return width >= kMinColumnMargin && width <= clientWidth - kMinColumnMargin;
}

} // namespace

MainSettings::MainSettings(SettingsView& view, HookLibrary& hooks)
    : view_(view), hooks_(hooks), values_(DefaultSettings(view.formFont(), view.gridOwnFont())) {}

void MainSettings::SetAlphaChars(std::string_view text) {
    std::string kept;
    for (char c : text) {
        // Blanks and control characters are dropped and the rest is lowered, so "A b" gives "ab".
        if (static_cast<unsigned char>(c) > ' ') kept += LoCaseChar(c);
    }
    values_.alphaChars = kept;
}

void MainSettings::SetPauseDelay(int milliseconds) {
    // A negative delay is stored as 0. The hooks receive the pause and the interval together
    // whenever either one changes.
    values_.pause = milliseconds < 0 ? 0 : milliseconds;
    hooks_.SetPause(values_.pause, values_.pauseKeystrokeInterval);
}

void MainSettings::SetKeystrokeInterval(int keystrokes) {
    // The interval is at least one keystroke: 0 or less becomes 1.
    values_.pauseKeystrokeInterval = keystrokes <= 0 ? 1 : keystrokes;
    hooks_.SetPause(values_.pause, values_.pauseKeystrokeInterval);
}

void MainSettings::SetHotKey(TShortCut shortcut) { values_.hotKey = shortcut; }

void MainSettings::SetClipboardCommand(TShortCut shortcut) {
    // 0 falls back to kDefaultPasteKey. The key code is derived from the command, so the two stay
    // in step.
    values_.clipboardCommand = shortcut == 0 ? kDefaultPasteKey : shortcut;
    values_.clipboardKeyCode = ShortcutToKeyCode(values_.clipboardCommand);
    hooks_.setPasteKey(values_.clipboardCommand);
}

void MainSettings::SetBackgroundColor(int32_t colour) {
    values_.backgroundColor = colour;
    // The stored value is kept as given, while the view receives appliedBackgroundColor().
    view_.setBackgroundColor(values_.appliedBackgroundColor());
}

void MainSettings::SetEditorFont(const FontSpec& font) {
    values_.editorFont = font;
    view_.setEditorFont(font);
}

void MainSettings::SetGridFont(const FontSpec& font) {
    values_.gridFont = font;
    // Grid rows are the font's line height plus 4 pixels.
    view_.setGridFont(font, view_.fontLineHeight(font) + 4);
}

void MainSettings::SetSuggestionFont(const FontSpec& font) { values_.suggestionFont = font; }

void MainSettings::ResetKeyStatistics(TDateTime now) {
    hooks_.ResetKeyCount();
    // The hook library's counter is reset together with the stored counts, and the start date
    // becomes now.
    values_.keyStatistics = {0, 0, now};
}

void MainSettings::readKeyStatistics(IniFile& ini, TDateTime now) {
    // Resetting first gives zero counts dated today before the file's values replace them.
    ResetKeyStatistics(now);
    KeyStatistics& stats = values_.keyStatistics;
    stats.autoKeys = ini.readInteger(kMainForm, "AutoKeys", 0);
    stats.userKeys = ini.readInteger(kMainForm, "UserKeys", 0);
    // A missing StatDate defaults to now's time stamp, which parses. Only a date that is present
    // but unreadable leaves none.
    const auto statDate = ParseTimeStamp(ini.readString(kMainForm, "StatDate", DateTimeToTimeStamp(now)));
    stats.statDate = statDate.value_or(now);
    // Counts without a start date that can be read say nothing: they start again today.
    if (!statDate || stats.autoKeys < 0 || stats.userKeys < 0) ResetKeyStatistics(now);
}

void MainSettings::readLayout(IniFile& ini) {
    const int clientWidth = view_.clientWidth();
    values_.keyCol = ini.readInteger(kPreferences, "KeyCol", kDefaultColumnWidth);
    if (!columnWidthFits(values_.keyCol, clientWidth)) values_.keyCol = kDefaultColumnWidth;
    view_.setKeyColumnWidth(values_.keyCol);
    values_.shortCutCol = ini.readInteger(kPreferences, "ShortCutCol", kDefaultColumnWidth);
    if (!columnWidthFits(values_.shortCutCol, clientWidth)) values_.shortCutCol = kDefaultColumnWidth;
    view_.setShortcutColumnWidth(values_.shortCutCol);
    // Outside the client area the splitter stays where the window put it.
    values_.grabbar = ini.readInteger(kPreferences, "Grabbar", 0);
    // Only a value more than 8 pixels inside both edges is applied. With client height 500, values
    // from 9 to 491 are applied, and 0, the default, never is.
    if (values_.grabbar > 8 && values_.grabbar < view_.clientHeight() - 8) view_.setGrabBarTop(values_.grabbar);
}

void MainSettings::readReplaceOptions(IniFile& ini) {
    Settings& v = values_;
    // All bits are cleared first, so a bit is on only when its key, or its default, says so.
    v.replaceOptions = 0;
    auto readBit = [&](std::string_view key, uint16_t bit, bool defaultOn) {
        v.setReplaceOption(bit, ini.readBool(kPreferences, key, defaultOn));
        // The lambda returns the bit as stored, so the result of a read can also feed the hook
        // library.
        return v.replaceOption(bit);
    };
    readBit("AutoComplete", ropt::AutoComplete, true);
    // AlphaChars is stored as UTF-8 in the file and kept in cp1252 here, filtered through
    // SetAlphaChars.
    SetAlphaChars(cp1252::fromUtf8(ini.readString(kPreferences, "AlphaChars", "")));
    readBit("AutoReplace", ropt::AutoReplace, true);
    readBit("AutoReplaceBeep", ropt::AutoReplaceBeep, false);
    readBit("AutoReplaceHint", ropt::AutoReplaceHint, true);
    readBit("AutoReplaceHintTrackCaret", ropt::AutoReplaceHintTrackCaret, true);
    readBit("AutoReplaceAlwaysShow", ropt::AutoReplaceAlwaysShow, false);
    readBit("AutoHideSuggestionWindow", ropt::AutoHideSuggestionWindow, true);
    readBit("UseCtrlSpace", ropt::UseCtrlSpace, true);
    readBit("RememberLastExpandedWord", ropt::RememberLastExpandedWord, true);
    // Support for on-screen keyboards turns mouse resets off: when the key is true,
    // EnableMouseResets gets false.
    hooks_.EnableMouseResets(!readBit("SupportOnscreenKeyboards", ropt::SupportOnscreenKeyboards, true));
    hooks_.EnableUserContext(readBit("SupportUserContext", ropt::SupportUserContext, true));
    hooks_.EnableWshShell(readBit("SupportWshShell", ropt::SupportWshShell, false));
    readBit("UseShiftEnter", ropt::UseShiftEnter, false);
    readBit("UseAltIns", ropt::UseAltIns, true);
    v.altInsMinWordLength = ini.readInteger(kPreferences, "AltInsMinWordLength", 3);
    // The file trims values, so a leading blank survives only inside quotes.
    v.altInsKeywordSuffix = cp1252::fromUtf8(ini.readString(kPreferences, "AltInsKeywordSuffix", " ."));
    v.altInsKeywordPrefix = cp1252::fromUtf8(ini.readString(kPreferences, "AltInsKeywordPrefix", ""));
    // The stored shift bits are cut to one byte and turned into modifier bits.
    v.suggestionShortcutShiftState = ShiftBitsToModBits(
        static_cast<uint8_t>(ini.readInteger(kPreferences, "SuggestionShortcutShiftState", 0)));
    // Quotes written by quoted() are removed here, leaving the blanks they enclosed.
    StripQuotes(v.altInsKeywordSuffix);
    StripQuotes(v.altInsKeywordPrefix);
    // The AutoReplace check box shows the bit just read.
    view_.setAutoReplaceChecked(v.replaceOption(ropt::AutoReplace));
}

MainSettings::ReadResult MainSettings::readGeneralOptions(IniFile& ini) {
    Settings& v = values_;
    ReadResult result;
    // As with the replace options, every bit starts cleared.
    v.options = 0;
    auto readBit = [&](std::string_view key, uint16_t bit, bool defaultOn) {
        v.setOption(bit, ini.readBool(kPreferences, key, defaultOn));
        return v.option(bit);
    };
    readBit("BeepOnHotKey", opt::BeepOnHotKey, false);
    readBit("BeepAfterInsert", opt::BeepAfterInsert, false);
    readBit("BeepOnEmptyText", opt::BeepOnEmptyText, true);
    readBit("UseClipboard", opt::UseClipboard, true);
    // The hooks' safe mode follows the EnableSafetyChecks bit.
    hooks_.EnableSafeMode(readBit("EnableSafetyChecks", opt::EnableSafetyChecks, true));
    v.wsoLongMsec = ini.readInteger(kPreferences, "WSOLongMsec", 500);
    v.wsoShortMsec = ini.readInteger(kPreferences, "WSOShortMsec", 50);
    hooks_.SetWSOmsec(v.wsoLongMsec, v.wsoShortMsec);
    v.switchFocusDelay = ini.readInteger(kPreferences, "SwitchFocusDelay", kAbsentMarker);
    // A missing key becomes 10 and is reported as absent, so that the caller can write the default
    // back.
    if (v.switchFocusDelay == kAbsentMarker) {
        v.switchFocusDelay = 10;
        result.switchFocusDelayAbsent = true;
    }
    readBit("RunMinimized", opt::RunMinimized, true);
    readBit("AutoSave1", opt::AutoSave1, true);
    readBit("NoConfirmExit", opt::NoConfirmExit, false);
    readBit("NoConfirmAbort", opt::NoConfirmAbort, false);
    readBit("EnableDictionaryLinks", opt::EnableDictionaryLinks, true);
    v.displayShortCuts = ini.readBool(kPreferences, "DisplayShortCuts", true);
    v.showTextToTypeBox = ini.readBool(kPreferences, "ShowTextToTypeBox", true);
    view_.setTextToTypeBoxVisible(v.showTextToTypeBox);
    // Each setter stores and applies its value. The clipboard command is read as a key name,
    // "Shift+Ins" when the key is missing.
    SetHotKey(static_cast<TShortCut>(ini.readInteger(kPreferences, "HotKey", kDefaultHotKey)));
    SetClipboardCommand(KeyNameToShortcut(cp1252::fromUtf8(ini.readString(kPreferences, "ClipboardCommand", "Shift+Ins"))));
    SetPauseDelay(ini.readInteger(kPreferences, "Pause", 1000));
    SetKeystrokeInterval(ini.readInteger(kPreferences, "PauseKeystrokeInterval", 40));
    // The background colour goes through its setter so the view is coloured at once. The keyword
    // colours are only stored.
    SetBackgroundColor(ini.readInteger(kPreferences, "BackgroundColor", colour::BackgroundDefault));
    v.keywordColor = ini.readInteger(kPreferences, "KeywordColor", colour::KeywordDefault);
    v.linkedKeywordColor = ini.readInteger(kPreferences, "LinkedKeywordColor", colour::LinkedKeywordDefault);
    const FontSpec formFont = view_.formFont();
    SetEditorFont(readFont(ini, "Editor", formFont));
    SetGridFont(readFont(ini, "Grid", view_.gridOwnFont()));
    // The suggestion font defaults to the form font's size and family, and is never bold by
    // default.
    SetSuggestionFont(readFont(ini, "Suggestion", {formFont.size, formFont.family, false}));
    v.suggestionWindowColor = ini.readInteger(kPreferences, "SuggestionWindowColor", colour::SuggestionWindowDefault);
    return result;
}

void MainSettings::readLinkedDictionaries(IniFile& ini) {
    values_.linkedDictionaries.clear();
    // Only the keys are kept, each one a path. The value is ignored, and WriteExitPart writes "0"
    // for it.
    for (const auto& entry : ini.readSection(kLinkedDictionaries)) values_.linkedDictionaries.push_back(entry.first);
}

void MainSettings::readFileShortcuts(IniFile& ini) {
    values_.fileShortcuts.clear();
    // Each key is a command name, and its value is parsed by parseFileShortcut.
    for (const auto& entry : ini.readSection(kFileShortcuts)) values_.fileShortcuts.push_back(parseFileShortcut(entry));
}

MainSettings::ReadResult MainSettings::ReadIni(IniFile& ini, TDateTime now) {
    // Placement is loaded before readLayout checks the column widths and the splitter against the
    // view's client size.
    view_.loadPlacement(ini, kMainForm, 50);
    readKeyStatistics(ini, now);
    readLayout(ini);
    readReplaceOptions(ini);
    const ReadResult result = readGeneralOptions(ini);
    readLinkedDictionaries(ini);
    readFileShortcuts(ini);
    return result;
}

void MainSettings::WritePreferences(IniFile& ini, const std::function<void(uint16_t)>& autoReplaceSetOptions) {
    const Settings& v = values_;
    // A throw from any write leaves the update uncommitted, because commit() is reached only at
    // the end.
    IniUpdate update(ini);
    auto writeReplaceBit = [&](std::string_view key, uint16_t bit) {
        ini.writeBool(kPreferences, key, v.replaceOption(bit));
        return v.replaceOption(bit);
    };
    auto writeBit = [&](std::string_view key, uint16_t bit) { ini.writeBool(kPreferences, key, v.option(bit)); };
    writeReplaceBit("AutoReplaceHint", ropt::AutoReplaceHint);
    writeReplaceBit("AutoReplaceHintTrackCaret", ropt::AutoReplaceHintTrackCaret);
    writeReplaceBit("AutoReplaceBeep", ropt::AutoReplaceBeep);
    writeReplaceBit("AutoComplete", ropt::AutoComplete);
    writeReplaceBit("AutoReplaceAlwaysShow", ropt::AutoReplaceAlwaysShow);
    writeReplaceBit("AutoHideSuggestionWindow", ropt::AutoHideSuggestionWindow);
    writeReplaceBit("UseCtrlSpace", ropt::UseCtrlSpace);
    writeReplaceBit("RememberLastExpandedWord", ropt::RememberLastExpandedWord);
    // Saving also passes the three hook options to the hook library, as reading does.
    hooks_.EnableMouseResets(!writeReplaceBit("SupportOnscreenKeyboards", ropt::SupportOnscreenKeyboards));
    hooks_.EnableUserContext(writeReplaceBit("SupportUserContext", ropt::SupportUserContext));
    hooks_.EnableWshShell(writeReplaceBit("SupportWshShell", ropt::SupportWshShell));
    writeReplaceBit("UseShiftEnter", ropt::UseShiftEnter);
    writeReplaceBit("UseAltIns", ropt::UseAltIns);
    ini.writeInteger(kPreferences, "AltInsMinWordLength", v.altInsMinWordLength);
    ini.writeString(kPreferences, "AltInsKeywordSuffix", quoted(v.altInsKeywordSuffix));
    ini.writeString(kPreferences, "AltInsKeywordPrefix", quoted(v.altInsKeywordPrefix));
    ini.writeInteger(kPreferences, "SuggestionShortcutShiftState", ModBitsToShiftBits(v.suggestionShortcutShiftState));
    // After the replace bits are written, the caller's callback, if one is given, receives the
    // whole replace bit set.
    if (autoReplaceSetOptions) autoReplaceSetOptions(v.replaceOptions);
    ini.writeString(kPreferences, "AlphaChars", cp1252::toUtf8(v.alphaChars));
    writeBit("BeepOnHotKey", opt::BeepOnHotKey);
    writeBit("BeepAfterInsert", opt::BeepAfterInsert);
    writeBit("BeepOnEmptyText", opt::BeepOnEmptyText);
    writeBit("UseClipboard", opt::UseClipboard);
    writeBit("EnableSafetyChecks", opt::EnableSafetyChecks);
    ini.writeInteger(kPreferences, "WSOLongMsec", v.wsoLongMsec);
    ini.writeInteger(kPreferences, "WSOShortMsec", v.wsoShortMsec);
    ini.writeInteger(kPreferences, "SwitchFocusDelay", v.switchFocusDelay);
    writeBit("RunMinimized", opt::RunMinimized);
    writeBit("AutoSave1", opt::AutoSave1);
    writeBit("NoConfirmExit", opt::NoConfirmExit);
    writeBit("NoConfirmAbort", opt::NoConfirmAbort);
    ini.writeInteger(kPreferences, "HotKey", v.hotKey);
    ini.writeString(kPreferences, "ClipboardCommand", cp1252::toUtf8(ShortcutToKeyName(v.clipboardCommand)));
    ini.writeInteger(kPreferences, "Pause", v.pause);
    ini.writeInteger(kPreferences, "PauseKeystrokeInterval", v.pauseKeystrokeInterval);
    // The background is written through GetBackgroundColor rather than from the stored field
    // directly.
    ini.writeInteger(kPreferences, "BackgroundColor", GetBackgroundColor());
    ini.writeInteger(kPreferences, "KeywordColor", v.keywordColor);
    ini.writeInteger(kPreferences, "LinkedKeywordColor", v.linkedKeywordColor);
    writeFont(ini, "Editor", v.editorFont);
    writeFont(ini, "Suggestion", v.suggestionFont);
    ini.writeInteger(kPreferences, "SuggestionWindowColor", v.suggestionWindowColor);
    writeFont(ini, "Grid", v.gridFont);
    update.commit();
}

void MainSettings::WriteExitPart(IniFile& ini, const std::optional<KeyStatistics>& statistics) {
    const Settings& v = values_;
    // Counts passed in take precedence over the stored ones.
    const KeyStatistics& counts = statistics ? *statistics : v.keyStatistics;
    IniUpdate update(ini);
    view_.savePlacement(ini, kMainForm);
    ini.writeInteger(kMainForm, "UserKeys", counts.userKeys);
    ini.writeInteger(kMainForm, "AutoKeys", counts.autoKeys);
    ini.writeString(kMainForm, "StatDate", DateTimeToTimeStamp(counts.statDate));
    // The column widths, the splitter position and the AutoReplace check are taken from the view
    // as they stand now, not from the values read at start-up.
    ini.writeInteger(kPreferences, "KeyCol", view_.keyColumnWidth());
    ini.writeInteger(kPreferences, "ShortCutCol", view_.shortcutColumnWidth());
    ini.writeBool(kPreferences, "DisplayShortCuts", v.displayShortCuts);
    ini.writeBool(kPreferences, "ShowTextToTypeBox", v.showTextToTypeBox);
    ini.writeInteger(kPreferences, "Grabbar", view_.grabBarTop());
    ini.writeBool(kPreferences, "AutoReplace", view_.autoReplaceChecked());
    ini.writeBool(kPreferences, "EnableDictionaryLinks", v.option(opt::EnableDictionaryLinks));
    std::vector<IniFile::Entry> links;
    // The whole section is replaced from the current list, with each path as a key and "0" as its
    // value.
    for (const std::string& path : v.linkedDictionaries) links.emplace_back(path, "0");
    ini.replaceSection(kLinkedDictionaries, links);
    std::vector<IniFile::Entry> shortcuts;
    for (const FileShortcut& item : v.fileShortcuts) {
        // Written as "shortcut,display name", the form that parseFileShortcut reads back.
        shortcuts.emplace_back(item.command, std::to_string(item.shortcut) + "," + item.displayName);
    }
    ini.replaceSection(kFileShortcuts, shortcuts);
    update.commit();
}

void MainSettings::SyncAutoReplaceCheck() {
    const bool on = values_.replaceOption(ropt::AutoReplace);
    // Sets the check box only when it differs from the AutoReplace bit.
    if (view_.autoReplaceChecked() != on) view_.setAutoReplaceChecked(on);
}

void WriteSwitchFocusDelayDefault(IniFile& ini) { ini.writeInteger(kPreferences, "SwitchFocusDelay", 10); }

void LoadIniSettings(MainSettings& settings, IniFile& ini, bool secondInstance, TDateTime now) {
    const auto result = settings.ReadIni(ini, now);
    // The missing SwitchFocusDelay default is written back only when this is not a second
    // instance.
    if (result.switchFocusDelayAbsent && !secondInstance) WriteSwitchFocusDelayDefault(ini);
}

} // namespace tv
