#include "engine/EngineRequests.h"

#include <algorithm>

#include "store/core/Cp1252.h"
#include "store/ui/ClipboardText.h"

namespace tv {
namespace {

constexpr char kZero = '\0';

void writeTextStream(MemoryStream& stream, std::string_view text) {
    stream.writeBytes(text);
    stream.writeBuffer(&kZero, 1);
}

} // namespace

EngineRequests::EngineRequests(const TDictionaryList& dictionary, EngineWindowSide& window,
                               const ShortcutTableQuery& shortcuts, Clipboard& clipboard)
    : dictionary_(dictionary), window_(window), shortcuts_(shortcuts), clipboard_(clipboard) {}

// ---- Sent requests ---------------------------------------------------------------------------

void EngineRequests::EnginePostKey(uint8_t virtualKey, WindowId window) { window_.PostKeyToWindow(virtualKey, window); }

std::optional<EngineLookupReply> EngineRequests::EngineLookup(std::string_view text) {
    const int index = dictionary_.IndexOfKeyword(text);
    if (index < 0) return std::nullopt;
    lastLookupIndex_ = index;
    return replyFor(index);
}

WindowId EngineRequests::EngineCaller() { return window_.CallingWindow(); }

WindowId EngineRequests::EngineInputMemo() { return window_.InputFieldMemo(); }

void EngineRequests::EngineSendChar(WindowId memo, uint8_t character) { window_.SendCharToMemo(memo, character); }

void EngineRequests::EngineSetFrame(bool suffix, std::optional<std::string_view> text) {
    MemoryStream& stream = suffix ? suffix_ : prefix_;
    stream.clear();
    if (text) writeTextStream(stream, *text);
}

int EngineRequests::EngineClassifyKey(TShortCut key) {
    // A filled suggestion slot wins: the engine expands that suggestion.
    if (suggestions_ && suggestions_->SlotOfKey(key) >= 0) return kKeyOrdinary;
    if (shortcuts_.IsFileShortcut(key)) return kKeyFileShortcut;
    const int row = shortcuts_.HotKeyTableRow(key);
    if (row == 0) return kKeyHotKey;
    if (row > 0) return kKeyEntryShortcut;
    return kKeyOrdinary;
}

CaretPos EngineRequests::EngineCaretPos() { return window_.CaretScreenPos(); }

std::optional<EngineLookupReply> EngineRequests::EnginePrefixSearch(std::string_view text) {
    const int count = dictionary_.Count();
    if (count == 0 || text.empty()) return std::nullopt;
    size_t commas = 0;
    while (commas < text.size() && text[text.size() - 1 - commas] == ',') ++commas;
    const int offset = std::max(static_cast<int>(commas) - 2, 0);
    const std::string word = cp1252::lowerCase(TDictionaryItem::Trim(text.substr(0, text.size() - commas)));
    if (word.empty()) return std::nullopt;
    int index = std::max(dictionary_.FindNearest(word), 0);
    if (cp1252::lowerCase(dictionary_.GetKeyword(index)).substr(0, word.size()) != word) return std::nullopt;
    // Each comma beyond the second walks one entry further, whether it still starts with the word
    // or not.
    index += offset;
    if (index >= count) return std::nullopt;
    lastLookupIndex_ = index;
    return replyFor(index);
}

std::optional<std::string> EngineRequests::EngineDescription(std::string_view text) const {
    const int index = dictionary_.IndexOfKeyword(text);
    if (index < 0) return std::nullopt;
    return dictionary_.GetItem(index)->GetDisplayDescription();
}

EngineLookupReply EngineRequests::replyFor(int index) const {
    const TDictionaryItem& item = *dictionary_.GetItem(index);
    return {item.GetDisplayDescription(), item.GetText(), index, item.GetKeyword()};
}

// ---- Posted requests -------------------------------------------------------------------------

void EngineRequests::EnginePostAddEntry(std::optional<std::string> word) {
    post({WM_ENGINEADDENTRY, 0, std::move(word)});
}

void EngineRequests::EnginePostSetKeyword(int wParam, std::string word) {
    post({WM_ENGINESETKEYWORD, wParam, std::move(word)});
}

void EngineRequests::post(PostedRequest request) {
    posted_.push_back(std::move(request));
    if (wake_) wake_();
}

void EngineRequests::RunPostedRequests() {
    while (!posted_.empty()) {
        const PostedRequest request = std::move(posted_.front());
        posted_.pop_front();
        if (request.message == WM_ENGINEADDENTRY) {
            EngineAddEntry(request.text);
        } else if (request.message == WM_ENGINESETKEYWORD) {
            EngineSetKeyword(request.wParam, request.text.value_or(std::string()));
        }
    }
}

void EngineRequests::EngineAddEntry(const std::optional<std::string>& word) {
    // Every request starts afresh, so that nothing of an earlier, refused one is added.
    clearPendingEntry();
    if (word) {
        pendingKeyword_ = std::string(TDictionaryItem::Trim(*word));
        writeTextStream(pendingText_, *word);
    } else {
        takeClipboardWord();
    }
    shapePendingKeyword();
    if (!window_.RunAddEntry()) clearPendingEntry();
}

void EngineRequests::takeClipboardWord() {
    MemoryStream text;
    if (!ClipboardToStream(text, clipboard_)) {
        clearPendingEntry();
        return;
    }
    pendingKeyword_ = std::string(TDictionaryItem::Trim(text.data()));
    writeTextStream(pendingText_, text.data());
    const auto firstBlank = std::find_if(pendingKeyword_.begin(), pendingKeyword_.end(),
                                         [](char c) { return static_cast<uint8_t>(c) <= ' '; });
    pendingKeyword_.erase(firstBlank, pendingKeyword_.end());
}

void EngineRequests::shapePendingKeyword() {
    if (pendingKeyword_.empty()) {
        pendingKeyword_.assign(1, ' ');
        return;
    }
    // A suffix longer than a whole keyword leaves nothing of the word, never a negative cut.
    const size_t room = kMaxNewKeywordLength - std::min(altIns_.suffix.size(), kMaxNewKeywordLength);
    pendingKeyword_ = (altIns_.prefix + pendingKeyword_).substr(0, room) + altIns_.suffix;
}

void EngineRequests::clearPendingEntry() {
    pendingKeyword_.clear();
    pendingText_.clear();
}

std::optional<PendingEntry> EngineRequests::TakePendingEntry() {
    if (pendingKeyword_.empty()) return std::nullopt;
    PendingEntry entry{pendingKeyword_, std::nullopt};
    if (pendingText_.size() > 0) entry.text = pendingText_.data().substr(0, pendingText_.data().size() - 1);
    clearPendingEntry();
    return entry;
}

void EngineRequests::EngineSetKeyword(int wParam, const std::string& word) {
    window_.SetKeywordBox(std::string(TDictionaryItem::Trim(word)), wParam == 1);
}

} // namespace tv
