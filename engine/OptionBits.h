#pragma once
// The bits of the main window's two option words, shared by the settings, the engine, the Tcl
// commands and the Preferences dialog. Each bit is one [Preferences] key of the settings file.
#include <cstdint>

namespace tv {

// FOptions: general options.
namespace opt {
constexpr uint16_t BeepOnHotKey = 1;
constexpr uint16_t BeepOnEmptyText = 2;
constexpr uint16_t UseClipboard = 8;
constexpr uint16_t RunMinimized = 16;
constexpr uint16_t NoConfirmExit = 32;
constexpr uint16_t AutoSave1 = 64;
constexpr uint16_t BeepAfterInsert = 128;
constexpr uint16_t EnableDictionaryLinks = 512;
constexpr uint16_t EnableSafetyChecks = 2048;
constexpr uint16_t NoConfirmAbort = 4096;

// The word when the settings file names none of them.
constexpr uint16_t Defaults =
    BeepOnEmptyText | UseClipboard | RunMinimized | AutoSave1 | EnableDictionaryLinks | EnableSafetyChecks;
} // namespace opt

// FReplaceOptions: auto-replace and suggestion options, the word the auto-replace engine gets.
namespace ropt {
constexpr uint16_t AutoReplace = 1;
constexpr uint16_t AutoReplaceBeep = 2;
constexpr uint16_t AutoReplaceHint = 4;
constexpr uint16_t AutoComplete = 8;
constexpr uint16_t AutoReplaceAlwaysShow = 16;
constexpr uint16_t UseShiftEnter = 32;
constexpr uint16_t UseCtrlSpace = 64;
constexpr uint16_t UseAltIns = 128;
constexpr uint16_t AutoReplaceHintTrackCaret = 256;
constexpr uint16_t RememberLastExpandedWord = 512;
constexpr uint16_t AutoHideSuggestionWindow = 1024;
constexpr uint16_t SupportOnscreenKeyboards = 2048;
constexpr uint16_t SupportUserContext = 4096;
constexpr uint16_t SupportWshShell = 8192;

constexpr uint16_t Defaults = AutoReplace | AutoReplaceHint | AutoComplete | UseCtrlSpace | UseAltIns |
                              AutoReplaceHintTrackCaret | RememberLastExpandedWord |
                              AutoHideSuggestionWindow | SupportOnscreenKeyboards | SupportUserContext;
} // namespace ropt

} // namespace tv
