#pragma once
// The main window's answers to the auto-replace engine, without widgets: lookups in the
// dictionary, the key classification, the prefix and suffix of the next transfer, the pending
// entry of an Alt+Ins and the queue of posted requests. What needs the main window's widgets goes
// to its EngineWindowSide. User-interface thread only; texts are cp1252 bytes.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/EngineHost.h"
#include "engine/EngineWindowSide.h"
#include "engine/ISuggestionWindow.h"
#include "engine/ShortcutTableQuery.h"
#include "platform/Clipboard.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"

namespace tv {

// The Alt+Ins settings that shape the keyword of a new entry.
struct AltInsKeywordTexts {
    std::string prefix;
    std::string suffix = " .";
};

// A request the engine posted, with its own copy of the text.
struct PostedRequest {
    unsigned message = 0;                // WM_ENGINEADDENTRY or WM_ENGINESETKEYWORD
    int wParam = 0;
    std::optional<std::string> text;     // none: 0x40B for the clipboard's word
    bool operator==(const PostedRequest&) const = default;
};

// What an Alt+Ins left for the Add command.
struct PendingEntry {
    std::string keyword;
    std::optional<std::string> text;     // none when no text was left
    bool operator==(const PendingEntry&) const = default;
};

class EngineRequests : public EngineHost {
public:
    static constexpr size_t kMaxNewKeywordLength = 32;

    // All must outlive this object.
    EngineRequests(const TDictionaryList& dictionary, EngineWindowSide& window, const ShortcutTableQuery& shortcuts,
                   Clipboard& clipboard);

    // Null until the suggestion window exists.
    void SetSuggestionWindow(const ISuggestionWindow* suggestions) { suggestions_ = suggestions; }
    void SetAltInsTexts(AltInsKeywordTexts texts) { altIns_ = std::move(texts); }
    // Called whenever a request is posted, so that the main window can schedule
    // RunPostedRequests on its event queue.
    void SetPostedWake(std::function<void()> wake) { wake_ = std::move(wake); }

    // EngineHost.
    void EnginePostKey(uint8_t virtualKey, WindowId window) override;
    std::optional<EngineLookupReply> EngineLookup(std::string_view text) override;
    WindowId EngineCaller() override;
    WindowId EngineInputMemo() override;
    void EngineSendChar(WindowId memo, uint8_t character) override;
    void EngineSetFrame(bool suffix, std::optional<std::string_view> text) override;
    int EngineClassifyKey(TShortCut key) override;
    CaretPos EngineCaretPos() override;
    std::optional<EngineLookupReply> EnginePrefixSearch(std::string_view text) override;
    void EngineSetLeadChar(std::optional<char> leadChar) override { leadChar_ = leadChar; }
    void EnginePostAddEntry(std::optional<std::string> word) override;
    void EnginePostSetKeyword(int wParam, std::string word) override;

    // 0x403 (no sender): the display description only; the last lookup index stays.
    std::optional<std::string> EngineDescription(std::string_view text) const;

    // The posted requests not yet run, oldest first, and running them in that order.
    const std::deque<PostedRequest>& PostedRequests() const { return posted_; }
    void RunPostedRequests();
    // The handlers of the two posted requests.
    void EngineAddEntry(const std::optional<std::string>& word);
    void EngineSetKeyword(int wParam, const std::string& word);

    int LastLookupIndex() const { return lastLookupIndex_; }
    // Typed before and after the next transfer; each zero-ended when set.
    MemoryStream& PrefixStream() { return prefix_; }
    MemoryStream& SuffixStream() { return suffix_; }
    std::optional<char> LeadChar() const { return leadChar_; }
    void ClearLeadChar() { leadChar_.reset(); }

    const std::string& PendingKeyword() const { return pendingKeyword_; }
    const MemoryStream& PendingText() const { return pendingText_; }
    // For the Add command: the pending keyword and text, both cleared; none without a keyword.
    std::optional<PendingEntry> TakePendingEntry();

private:
    EngineLookupReply replyFor(int index) const;
    void post(PostedRequest request);
    void takeClipboardWord();
    void shapePendingKeyword();
    void clearPendingEntry();

    const TDictionaryList& dictionary_;
    EngineWindowSide& window_;
    const ShortcutTableQuery& shortcuts_;
    Clipboard& clipboard_;
    const ISuggestionWindow* suggestions_ = nullptr;
    AltInsKeywordTexts altIns_;
    std::function<void()> wake_;

    std::deque<PostedRequest> posted_;
    int lastLookupIndex_ = -1;
    MemoryStream prefix_;
    MemoryStream suffix_;
    std::optional<char> leadChar_;
    std::string pendingKeyword_;
    MemoryStream pendingText_;
};

} // namespace tv
