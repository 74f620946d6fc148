/*
 * Follows what the user types, one key at a time, and replaces a dictionary keyword with its text.
 * AutoReplaceKeyDown turns each key into a character through keyChars_. Word characters grow
 * buffer_, while punctuation and the trigger keys look buffer_ up through the host. A hit fills
 * expansion_, backspaceCount_, typedAfter_ and triggerKey_, and the method returns 1 to claim the
 * key. The main program then fetches the text with AutoReplaceGetText and calls
 * AutoReplaceTransferDone once it is typed. Finished words go onto a short history that Backspace
 * walks back through. AutoReplaceInit must run first; later calls do nothing.
 */
#include "engine/AutoReplaceEngine.h"

#include "engine/OptionBits.h"
#include "platform/VirtualKeys.h"
#include "store/core/Cp1252.h"
#include "store/core/TDictionaryItem.h"
#include "store/core/TextUtils.h"

namespace tv {
namespace {

constexpr uint8_t kVkEscape = 27;
constexpr uint8_t kVkSpace = 32;
constexpr uint8_t kVkInsert = 45;
constexpr uint8_t kVkF1 = 112;
constexpr uint8_t kVkF24 = 135;

constexpr char kBackspaceChar = '\b';
constexpr const char* kBackspaceTag = "{@KEY BKSP}";
constexpr const char* kPlainSpaceTag = "{@KEY SPACE}";
constexpr const char* kCaptionStart = "Tavelkorn: ";

TShortCut MakeShortcut(uint8_t virtualKey, uint8_t state) {
    TShortCut shortcut = virtualKey;
    if (state & kStateShift) shortcut |= scShift;
    if (state & kStateCtrl) shortcut |= scCtrl;
    if (state & kStateAlt) shortcut |= scAlt;
    return shortcut;
}

uint8_t StateOfShortcut(TShortCut shortcut) {
    return MakeShiftState((shortcut & scShift) != 0, (shortcut & scCtrl) != 0, (shortcut & scAlt) != 0);
}

// Only '/' counts as a separator: "dict/en.dic" gives "en.dic", and a path without one is returned
// whole.
std::string WithoutFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

AutoReplaceEngine::AutoReplaceEngine(EngineHost& host, IHintBox& hintBox, ISuggestionWindow& suggestions)
    : host_(host), hintBox_(hintBox), suggestions_(suggestions) {
    rebuildWordChars();
}

// ---- Called by the main program --------------------------------------------------------------

void AutoReplaceEngine::AutoReplaceInit(const KeyboardLayout& layout) {
    if (initialized_) return;
    suggestionsCreated_ = true;
    options_ = kInitialOptions;
    keyChars_.Build(layout);
    initialized_ = true;
    ClearWord(false);
    AutoReplaceRefreshHint();
}

void AutoReplaceEngine::AutoReplaceSetOptions(uint16_t replaceOptions) {
    options_ = replaceOptions;
    suggestionsCreated_ = true;
    // The suggestion window is active only while both AutoReplaceAlwaysShow and AutoReplace are
    // set.
    suggestions_.SetActive(option(ropt::AutoReplaceAlwaysShow) && option(ropt::AutoReplace));
    if (hintBoxExists()) hintBox_.SetColor(settings_.suggestionWindowColor);
}

void AutoReplaceEngine::AutoReplaceSetDictionary(const std::string& fileName) {
    const std::string name = WithoutFolder(fileName);
    if (hintBoxExists()) hintBox_.SetDictionaryText(kCaptionStart + name);
    if (suggestionsCreated_) suggestions_.SetCaption(kCaptionStart + cp1252::upperCase(name));
    SetHintKeyword({});
    SetHintDescription({}, -1, {});
}

void AutoReplaceEngine::SetSettings(const EngineSettings& settings) {
    settings_ = settings;
    rebuildWordChars();
}

void AutoReplaceEngine::rebuildWordChars() {
    // Byte 0 is never a word character. Letters, digits and '_' always are. Any other byte is one
    // when its lowercase form appears in alphaChars, so SetSettings rebuilds the table.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        wordChars_[b] = b != 0 && (cp1252::isLetter(byte) || cp1252::isDigit(byte) || byte == '_' ||
                                   settings_.alphaChars.find(static_cast<char>(cp1252::toLower(byte))) !=
                                       std::string::npos);
    }
}

int AutoReplaceEngine::AutoReplaceKeyDown(uint8_t virtualKey, bool shift, bool ctrl, bool alt) {
    // A lastWord_ already set when this key arrives is cleared at its end unless keepLastWord is
    // set; one set during this key lasts into the next.
    const bool lastWordWasSet = !lastWord_.empty();
    bool keepLastWord = false;
    int result = 0;
    // A key from a different window first clears the word and its history.
    followCaller(host_.EngineCaller());
    const uint8_t state = MakeShiftState(shift, ctrl, alt);
    TShortCut key = MakeShortcut(virtualKey, state);

    if (key == settings_.hotKey) {
        host_.EnginePostSetKeyword(1, AutoReplaceCurrentWord());
        ClearWord(false);
        triggerKey_ = kNoTrigger;
        result = 1;
        key = 0;
        pendingKey_ = 0;
    } else if (!(option(ropt::AutoReplace) && hintBoxExists() && host_.EngineClassifyKey(key) == kKeyOrdinary)) {
        // Off, or one of the main window's shortcuts: the word is not followed through it.
        if (!buffer_.empty()) {
            ClearWord(false);
            AutoReplaceRefreshHint();
        }
    } else if (key == pendingKey_ || virtualKey == vk::Capital || virtualKey == vk::NumLock) {
        // A key reported again before its character, or a lock key: the word stays as it is.
    } else {
        result = handleKey(virtualKey, state, key, keepLastWord);
        pendingKey_ = key;
        AutoReplaceRefreshHint();
        noteHintReady();
    }

    // The handlers may have zeroed key, which keeps the next Ctrl+Ins from counting as a second
    // press.
    lastKey_ = key;
    if (lastWordWasSet && !keepLastWord) lastWord_.clear();
    return result;
}

int AutoReplaceEngine::handleKey(uint8_t virtualKey, uint8_t state, TShortCut& key, bool& keepLastWord) {
    // The order of the tests decides a key's role. A word character without Ctrl or Alt always
    // extends the word, a suggestion shortcut is tried before punctuation, and punctuation comes
    // before Backspace, Enter, Space and the rest.
    const char c = keyChars_.KeyToChar(virtualKey, state);
    const bool ctrlOrAlt = (state & (kStateCtrl | kStateAlt)) != 0;
    if (!ctrlOrAlt && IsWordChar(c)) return wordCharacterKey(c);
    if (TrySuggestionKey(key)) return 1;
    if (static_cast<uint8_t>(c) > ' ' && !IsWordChar(c)) return punctuationKey(c);
    if (virtualKey == vk::Back && state == 0) {
        backspaceKey();
        return 0;
    }
    if (virtualKey == vk::Return && state == kStateShift && option(ropt::UseShiftEnter)) {
        return triggerKey(kNoTrigger);
    }
    if (virtualKey == kVkSpace && state == kStateCtrl && option(ropt::UseCtrlSpace)) {
        ClearWord(false);
        expansion_ = kPlainSpaceTag;
        triggerKey_ = kNoTrigger;
        return 1;
    }
    const bool tabOrEnter = (virtualKey == vk::Tab || virtualKey == vk::Return) &&
                            (state & (kStateAlt | kStateShift)) == 0;
    if (tabOrEnter || (virtualKey == kVkSpace && (state & kStateAlt) == 0)) {
        // Tab expands without being typed again; Enter or Space is kept as the trigger key and
        // typed after the expansion.
        return triggerKey(virtualKey == vk::Tab ? kNoTrigger : key);
    }
    if (virtualKey == kVkInsert && state == kStateAlt && option(ropt::UseAltIns)) {
        const std::string word = AutoReplaceCurrentWord();
        // A word shorter than altInsMinWordLength posts an empty string, unlike Ctrl+Ins, which
        // posts no word at all.
        if (static_cast<int>(word.size()) >= settings_.altInsMinWordLength) {
            addWordText_ = word;
            keepLastWord = true;
        } else {
            addWordText_.clear();
        }
        return addWordKey(addWordText_, key);
    }
    // The first Ctrl+Ins falls through to ClearWord below and is then stored in lastKey_, so a
    // second one straight after matches here.
    if (virtualKey == kVkInsert && state == kStateCtrl && lastKey_ == key) {
        return addWordKey(std::nullopt, key);   // pressed twice in a row: the clipboard's word
    }
    if (virtualKey == kVkEscape && hintBox_.IsVisible() && !buffer_.empty()) {
        ClearWord(false);
        triggerKey_ = kNoTrigger;
        return 1;
    }
    // Function keys that are not suggestion shortcuts leave the word as it is; any other key ends
    // it.
    if (virtualKey >= kVkF1 && virtualKey <= kVkF24) return 0;
    ClearWord(false);
    return 0;
}

int AutoReplaceEngine::wordCharacterKey(char c) {
    const size_t length = buffer_.size();
    append(c);
    if (length == 0) return 0;
    if (host_.EngineLookup(buffer_)) return 0;
    buffer_.resize(length);
    // Without an entry for the longer text, the character is taken back and appended again after a
    // word character, so an ordinary word grows one character at a time.
    if (IsWordChar(buffer_.back())) {
        append(c);
        return 0;
    }
    // The buffer ends in punctuation: what stands before the character may be a keyword.
    if (PrepareExpansion()) {
        triggerKey_ = kNoTrigger;
        typedAfter_ += c;
        restoreText_ = typedAfter_;
        return 1;
    }
    // Take "ab;" followed by 'c' with no expansion: "ab" goes onto the history and the next word
    // starts as ";c".
    restoreText_ = std::string(1, buffer_.back()) + c;
    buffer_.resize(length - 1);
    if (!buffer_.empty()) {
        PushWord();
    } else {
        ClearWord(true);
    }
    return 0;
}

int AutoReplaceEngine::punctuationKey(char c) {
    const size_t length = buffer_.size();
    const bool appended = append(c);
    if (option(ropt::AutoComplete) && c == ',') {
        // Commas stay with the word: two or more of them pick entries that start with it.
        if (buffer_ == ",") {
            buffer_.resize(length);
            restoreText_ = ",";
            PushWord();
        }
        return 0;
    }
    // This compares with the character before the append, so "hi." followed by '.' keeps "hi..".
    if (length > 0 && c == buffer_[length - 1]) return 0;   // repeated punctuation stays
    if (appended && host_.EngineLookup(buffer_)) return 0;
    buffer_.resize(length);
    if (PrepareExpansion()) {
        triggerKey_ = kNoTrigger;
        typedAfter_ += c;
        restoreText_ = typedAfter_;
        return 1;
    }
    // On a miss the punctuation starts the next word: "hi" then '.' pushes "hi" and leaves ".".
    restoreText_ = std::string(1, c);
    PushWord();
    return 0;
}

void AutoReplaceEngine::backspaceKey() {
    // With no word in progress, Backspace brings back the previous word from the history.
    if (buffer_.empty()) {
        PopWord();
        return;
    }
    const char dropped = buffer_.back();
    buffer_.pop_back();
    // Emptying the word also brings back the previous one when the deleted character was
    // punctuation or the top entry is flagged. After "hi" and '.', Backspace gives "hi" again.
    if (buffer_.empty() && (!IsWordChar(dropped) || TopWordFlag())) PopWord();
}

int AutoReplaceEngine::triggerKey(int trigger) {
    if (PrepareExpansion()) {
        triggerKey_ = trigger;
        return 1;
    }
    PushWord();
    return 0;
}

int AutoReplaceEngine::addWordKey(std::optional<std::string> word, TShortCut& key) {
    host_.EnginePostAddEntry(std::move(word));
    ClearWord(false);
    triggerKey_ = kNoTrigger;
    key = 0;
    return 1;
}

int AutoReplaceEngine::AutoReplaceGetText(std::string& text) {
    pendingKey_ = 0;
    keywordTyped_ = buffer_;
    if (!expansion_) {
        ClearWord(false);
        AutoReplaceRefreshHint();
        return 0;
    }
    std::string expansion = *expansion_;
    const WindowId memo = host_.EngineInputMemo();
    // Into the host's input memo, the backspaces go as characters and a trigger key is held until
    // AutoReplaceTransferDone posts it. Elsewhere they go as {@KEY BKSP} tags in the prefix frame,
    // and the trigger goes as a {@KEY} tag in the suffix frame.
    if (memo != 0) {
        for (int i = 0; i < backspaceCount_; ++i) host_.EngineSendChar(memo, kBackspaceChar);
        text = expansion + typedAfter_;
        if (triggerKey_ != kNoTrigger) {
            heldKey_ = ShortcutKey(static_cast<TShortCut>(triggerKey_));
            heldWindow_ = memo;
        }
    } else {
        int count = backspaceCount_;
        std::optional<char> leadChar;
        // The expansion may start with the first character it replaces: that one stays typed.
        // Only with something to replace and something to type, or the count would go below 0.
        if (count >= 1 && !expansion.empty() && count <= static_cast<int>(buffer_.size()) &&
            expansion[0] == buffer_[buffer_.size() - count]) {
            leadChar = expansion[0];
            --count;
            expansion.erase(0, 1);
        }
        host_.EngineSetLeadChar(leadChar);
        std::string prefix;
        for (int i = 0; i < count; ++i) prefix += kBackspaceTag;
        host_.EngineSetFrame(false, prefix);
        text = expansion + typedAfter_;
        if (triggerKey_ != kNoTrigger) {
            host_.EngineSetFrame(true, "{@KEY " + ShortcutToKeyName(static_cast<TShortCut>(triggerKey_)) + "}");
        }
    }
    ClearWord(false);
    // 2 tells the caller that text holds a replacement; 0 that there is none.
    return 2;
}

void AutoReplaceEngine::AutoReplaceShowHint() {
    // A claimed key comes here only when the keyboard layer let it pass, its answer too late:
    // the key has reached the target, so the expansion is dropped and the text stays as typed.
    if (expansion_) ClearWord(false);
    pendingKey_ = 0;
    const WindowId window = host_.EngineCaller();
    followCaller(window);
    ShowHint(window);
}

void AutoReplaceEngine::AutoReplaceTransferDone() {
    if (heldWindow_ != 0) {
        host_.EnginePostKey(heldKey_, heldWindow_);
        heldWindow_ = 0;
    }
    if (transferDoneScript_) transferDoneScript_();
    AutoReplaceRefreshHint();
    noteHintReady();
    ShowHint(callerWindow_);
}

void AutoReplaceEngine::AutoReplaceReset() {
    ClearWord(false);
    AutoReplaceRefreshHint();
}

void AutoReplaceEngine::AutoReplaceCharTyped(uint8_t character) {
    const char produced = keyChars_.KeyToChar(ShortcutKey(pendingKey_), StateOfShortcut(pendingKey_));
    // Only the character that pendingKey_ itself produces clears it; any other leaves the key
    // pending.
    if (static_cast<uint8_t>(produced) == character) pendingKey_ = 0;
}

std::string AutoReplaceEngine::AutoReplaceCurrentWord() {
    if (buffer_.empty()) return lastWord_;
    lastWord_ = buffer_;
    return buffer_;
}

// Flagged when a word is in progress, so emptying that word with Backspace later also pops this
// entry.
void AutoReplaceEngine::RememberWord(const std::string& word) { addToHistory(word, !buffer_.empty()); }

// ---- The word and its history ----------------------------------------------------------------

bool AutoReplaceEngine::append(char c) {
    if (buffer_.size() >= kMaxWordLength) return false;
    buffer_ += c;
    return true;
}

void AutoReplaceEngine::ClearWord(bool keepHistory) {
    // Every clearing of the word resets lastKey_ and so breaks a Ctrl+Ins pair.
    lastKey_ = 0;
    expansion_.reset();
    buffer_.clear();
    typedAfter_.clear();
    triggerKey_ = 0;
    backspaceCount_ = 0;
    if (!keepHistory) history_.clear();
    // restoreText_ seeds the next word, cut to kMaxWordLength, and is used once.
    if (!restoreText_.empty()) {
        buffer_ = restoreText_.substr(0, kMaxWordLength);
        restoreText_.clear();
    }
}

void AutoReplaceEngine::PushWord() {
    addToHistory(buffer_, false);
    ClearWord(true);
}

void AutoReplaceEngine::PopWord() {
    // ClearWord may load restoreText_ first; a history entry, when there is one, replaces it.
    ClearWord(true);
    if (history_.empty()) return;
    buffer_ = history_.back().word.substr(0, kMaxWordLength);
    history_.pop_back();
}

bool AutoReplaceEngine::TopWordFlag() const { return !history_.empty() && history_.back().flag; }

void AutoReplaceEngine::addToHistory(const std::string& word, bool flag) {
    history_.push_back({word, flag});
    if (history_.size() > kMaxHistory) history_.erase(history_.begin());
}

void AutoReplaceEngine::followCaller(WindowId window) {
    if (window == callerWindow_) return;
    ClearWord(false);
    AutoReplaceRefreshHint();
    callerWindow_ = window;
}

// ---- Lookups and the replacement -------------------------------------------------------------

int AutoReplaceEngine::blankLeadingNonWord(std::string& text) const {
    // Each non-word character up to the first word character becomes a space and is counted;
    // spaces already there are not counted. ".,ab" becomes "  ab" and returns 2, while " .ab"
    // returns 1.
    int blanked = 0;
    for (char& c : text) {
        if (IsWordChar(c)) break;
        if (c != ' ') {
            c = ' ';
            ++blanked;
        }
    }
    return blanked;
}

AutoReplaceEngine::LookupOutcome AutoReplaceEngine::AutoReplaceLookup() const {
    LookupOutcome out;
    if (buffer_.empty()) return out;
    const int length = static_cast<int>(buffer_.size());
    std::string copy = buffer_;
    std::optional<EngineLookupReply> reply;

    // With AutoComplete a trailing comma changes the search. "ab," without an exact entry loses
    // its commas, and "ab" is looked up with "," kept in typedAfter. "ab,," without one becomes a
    // prefix search, retried with leading punctuation blanked.
    if (option(ropt::AutoComplete) && length > 1 && copy.back() == ',') {
        reply = host_.EngineLookup(copy);
        if (!reply && length > 2 && copy[length - 2] == ',') {
            reply = host_.EnginePrefixSearch(copy);
            if (!reply) {
                const std::string unblanked = copy;
                const int blanked = blankLeadingNonWord(copy);
                if (blanked > 0) {
                    reply = host_.EnginePrefixSearch(copy);
                    if (reply) {
                        out.count = length - blanked;
                    } else {
                        copy = unblanked;
                    }
                }
            }
        } else if (!reply) {
            while (copy.size() > 1 && copy.back() == ',') {
                copy.pop_back();
                out.typedAfter += ',';
            }
            reply = host_.EngineLookup(copy);
        }
    } else {
        reply = host_.EngineLookup(copy);
    }

    if (reply) {
        out.keyword = copy;
    } else {
        // Leading punctuation is blanked and the rest tried again. If " ab" from ".ab" is found,
        // the keyword is trimmed to "ab" and the count is 2, so the '.' stays on screen.
        const int blanked = blankLeadingNonWord(copy);
        if (blanked == 0) return out;
        reply = host_.EngineLookup(copy);
        if (!reply) return out;
        out.keyword = std::string(TDictionaryItem::Trim(copy));
        out.count = length - blanked;
    }
    out.found = true;
    out.reply = std::move(*reply);
    if (out.count == 0) out.count = length;
    return out;
}

bool AutoReplaceEngine::PrepareExpansion() {
    expansion_.reset();
    LookupOutcome lookup = AutoReplaceLookup();
    typedAfter_ = lookup.typedAfter;
    backspaceCount_ = lookup.count;
    if (!lookup.found || lookup.keyword.empty()) return false;
    std::string& text = lookup.reply.text;
    // find gives npos when there is no zero byte, and min then keeps the whole text.
    text.resize(std::min(text.size(), text.find('\0')));   // the text as a zero-ended reply holds it
    AdaptCase(lookup.keyword, text);
    expansion_ = std::move(text);
    return true;
}

void AutoReplaceEngine::AdaptCase(const std::string& typed, std::string& expansion) {
    // Only a keyword typed with a leading capital changes the expansion. Capitals before the first
    // lowercase letter are compared with the expansion at the same place. "BTW" against "by the
    // way" differs, so all of it is upper-cased; "Btw" meets a lowercase letter, so only the first
    // letter is raised.
    if (typed.empty() || !IsUpperChar(typed[0])) return;
    bool lowerMet = false;
    int differences = 0;
    for (size_t i = 1; i < typed.size(); ++i) {
        if (IsLowerChar(typed[i])) {
            lowerMet = true;
            break;
        }
        if (IsUpperChar(typed[i]) && i < expansion.size() && typed[i] != expansion[i]) ++differences;
    }
    if (!lowerMet && differences > 0) {
        expansion = cp1252::upperCase(expansion);
    } else if (!expansion.empty()) {
        expansion[0] = UpCaseChar(expansion[0]);
    }
}

bool AutoReplaceEngine::TrySuggestionKey(TShortCut key) {
    const std::string keyword = SuggestionKeyword(key);
    if (keyword.empty()) return false;
    const std::string typed = buffer_;
    // buffer_ holds the suggestion's keyword only for PrepareExpansion and is restored after.
    buffer_ = keyword.substr(0, kMaxWordLength);
    PrepareExpansion();
    // The part of the typed word that the last hint lookup left out stays on screen. For ".ab"
    // found as "ab" the stripped count is 1, so there are two backspaces.
    backspaceCount_ = static_cast<int>(typed.size()) - suggestions_.StrippedCount();
    triggerKey_ = kNoTrigger;
    buffer_ = typed;
    return true;
}

// ---- Hint box and suggestion window ----------------------------------------------------------

void AutoReplaceEngine::AutoReplaceRefreshHint() {
    if (!hintBoxExists()) return;
    SetHintKeyword(buffer_);
    SetHintDescription({}, -1, {});
    hintBox_.Hide();
    // No lookup is made with no word or while an expansion waits; the box, just hidden, comes back
    // only through ShowHint.
    if (buffer_.empty() || expansion_) return;
    const LookupOutcome lookup = AutoReplaceLookup();
    if (!lookup.found) return;
    SetHintDescription(lookup.reply.description, lookup.reply.index, lookup.reply.keyword);
    // The number of leading characters the lookup dropped, which TrySuggestionKey subtracts.
    if (suggestionsCreated_) suggestions_.SetStrippedCount(static_cast<int>(buffer_.size()) - lookup.count);
}

void AutoReplaceEngine::SetHintKeyword(const std::string& text) {
    if (hintBoxExists() && option(ropt::AutoReplaceHint)) hintBox_.SetKeywordText(text);
    UpdateSuggestionList(text, -1);
}

void AutoReplaceEngine::SetHintDescription(const std::string& text, int index, const std::string& keyword) {
    // hintHasText_ is kept even without a hint box, and ShowHint depends on it.
    hintHasText_ = !text.empty();
    const bool showHint = hintBoxExists() && option(ropt::AutoReplaceHint);
    if (showHint) hintBox_.SetDescriptionText(text);
    // A negative index means there is no dictionary entry to select in the suggestion list.
    if (index < 0) return;
    UpdateSuggestionList({}, index);
    if (showHint) hintBox_.SetKeywordText(keyword);
}

void AutoReplaceEngine::ShowHint(WindowId window) {
    if (!hintBoxExists() || !hintReady_ || !hintHasText_) return;
    // Each noteHintReady allows one showing.
    hintReady_ = false;
    std::optional<CaretPos> caret;
    // The caret position is asked for only when the hint follows the caret.
    if (window != 0 && option(ropt::AutoReplaceHint) && option(ropt::AutoReplaceHintTrackCaret)) {
        caret = host_.EngineCaretPos();
    }
    hintBox_.ShowHint(window, options_, caret);
}

void AutoReplaceEngine::noteHintReady() { hintReady_ = hintBoxExists() && !hintBox_.DescriptionText().empty(); }

void AutoReplaceEngine::UpdateSuggestionList(const std::string& text, int index) {
    if (suggestionsCreated_ && option(ropt::AutoReplaceAlwaysShow)) suggestions_.UpdateSuggestions(text, index);
}

std::string AutoReplaceEngine::SuggestionKeyword(TShortCut key) const {
    if (!suggestionsCreated_ || !option(ropt::AutoReplaceAlwaysShow)) return {};
    return suggestions_.KeywordOfKey(key);
}

} // namespace tv
