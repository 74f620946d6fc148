#pragma once
// What the auto-replace engine asks of the main window. The engine keeps no reference to the
// dictionary or to any window: every request is one call here, made on the user-interface
// thread. A lookup answers a copy, never a buffer that the next request would overwrite.
// The two posted requests carry copies of their texts and run after the key event has ended.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HookLibrary.h"
#include "platform/WindowId.h"
#include "store/core/KeyNames.h"

namespace tv {

// Request numbers, kept for logs and tests.
constexpr unsigned WM_ENGINEPOSTKEY = 0x400;
constexpr unsigned WM_ENGINELOOKUP = 0x401;
constexpr unsigned WM_ENGINECALLER = 0x402;
constexpr unsigned WM_ENGINEDESCRIPTION = 0x403;   // answered, never sent
constexpr unsigned WM_ENGINEINPUTMEMO = 0x404;
constexpr unsigned WM_ENGINESETFRAME = 0x405;
constexpr unsigned WM_ENGINERESERVED = 0x406;      // no sender
constexpr unsigned WM_ENGINECLASSIFYKEY = 0x407;
constexpr unsigned WM_ENGINEDICTIONARY = 0x408;    // no sender
constexpr unsigned WM_ENGINECARETPOS = 0x409;
constexpr unsigned WM_ENGINEPREFIXSEARCH = 0x40A;
constexpr unsigned WM_ENGINEADDENTRY = 0x40B;      // posted
constexpr unsigned WM_ENGINESETKEYWORD = 0x40C;    // posted
constexpr unsigned WM_SETHOOKSTATEDELAYED = 0x40D; // no sender

// Answers of WM_ENGINECLASSIFYKEY.
constexpr int kKeyOrdinary = 0;       // also: a filled suggestion slot
constexpr int kKeyHotKey = 1;
constexpr int kKeyFileShortcut = 2;
constexpr int kKeyEntryShortcut = 3;

// A found entry, as the lookups answer it.
struct EngineLookupReply {
    std::string description;   // the entry's display description
    std::string text;          // its expansion text
    int index = -1;            // its position in the dictionary list
    std::string keyword;       // its keyword (the hint box shows it)
    bool operator==(const EngineLookupReply&) const = default;
};

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // 0x400: the key pressed and released again in a window of this program.
    virtual void EnginePostKey(uint8_t virtualKey, WindowId window) = 0;
    // 0x401: exact keyword lookup (lower-cased and trimmed).
    virtual std::optional<EngineLookupReply> EngineLookup(std::string_view text) = 0;
    // 0x402: the window that had the focus when the reported key was typed.
    virtual WindowId EngineCaller() = 0;
    // 0x404: the memo of the input session that takes the expansion instead; 0 for none.
    virtual WindowId EngineInputMemo() = 0;
    // WM_CHAR of one character sent to the memo that 0x404 named (not a request of its own).
    virtual void EngineSendChar(WindowId memo, uint8_t character) = 0;
    // 0x405: empties the prefix (suffix false) or suffix stream, then writes a given text to it
    // with its zero byte.
    virtual void EngineSetFrame(bool suffix, std::optional<std::string_view> text) = 0;
    // 0x407: one of the kKey... answers.
    virtual int EngineClassifyKey(TShortCut key) = 0;
    // 0x409: the caret of the target in screen pixels.
    virtual CaretPos EngineCaretPos() = 0;
    // 0x40A: prefix search with a comma count.
    virtual std::optional<EngineLookupReply> EnginePrefixSearch(std::string_view text) = 0;
    // The main window's leading character: the first character of the expansion that is not
    // typed because the target holds it already (none: nullopt).
    virtual void EngineSetLeadChar(std::optional<char> leadChar) = 0;

    // 0x40B, posted: a new entry from the word, or from the clipboard when there is none.
    virtual void EnginePostAddEntry(std::optional<std::string> word) = 0;
    // 0x40C, posted: the word to the keyword box; wParam 1 also selects its entry.
    virtual void EnginePostSetKeyword(int wParam, std::string word) = 0;
};

} // namespace tv
