#pragma once
// The auto-replace engine: follows what the user types in other programs, one key event at a
// time, and decides when the word just typed is a keyword to be replaced by its expansion. It
// keeps the typed word, a short history of earlier words and the pending replacement; it asks
// everything else through EngineHost, drives the hint box and feeds the suggestion window.
//
// Each key event follows the keyboard layer's sequence: AutoReplaceKeyDown (decide); when it
// claims the key AutoReplaceGetText (act), otherwise AutoReplaceCharTyped for the character the
// key typed and then AutoReplaceShowHint. User-interface thread only. Texts are cp1252 bytes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/IHintBox.h"
#include "engine/ISuggestionWindow.h"
#include "engine/KeyCharMap.h"
#include "store/core/KeyNames.h"
#include "store/core/KeyboardLayout.h"

namespace tv {

// The settings the engine reads besides its option word.
struct EngineSettings {
    TShortCut hotKey = 121;                   // F10
    std::string alphaChars;                   // extra word characters, lower-cased
    int altInsMinWordLength = 3;
    uint32_t suggestionWindowColor = 8454143;  // hint box colour too
};

struct HistoryWord {
    std::string word;
    bool flag = false;   // remembered after a transfer while a word was being typed
    bool operator==(const HistoryWord&) const = default;
};

class AutoReplaceEngine {
public:
    static constexpr size_t kMaxWordLength = 255;
    static constexpr size_t kMaxHistory = 32;
    static constexpr uint16_t kInitialOptions = 13;
    static constexpr int kNoTrigger = -1;

    // The host, the hint box and the suggestion window must outlive the engine. The hint box
    // counts as existing from AutoReplaceInit on, the suggestion window from AutoReplaceInit or
    // the first AutoReplaceSetOptions.
    AutoReplaceEngine(EngineHost& host, IHintBox& hintBox, ISuggestionWindow& suggestions);

    // Once: options 13, the key map from the layout (a later layout change is not followed),
    // word and history cleared, hint refreshed.
    void AutoReplaceInit(const KeyboardLayout& layout);
    void AutoReplaceSetOptions(uint16_t replaceOptions);
    // fileName as cp1252 bytes; only its part after the last "/" is shown.
    void AutoReplaceSetDictionary(const std::string& fileName);
    void SetSettings(const EngineSettings& settings);
    // Runs the onTransferDone script, when there is one, at the end of every transfer.
    void SetTransferDoneScript(std::function<void()> run) { transferDoneScript_ = std::move(run); }

    // Decide phase: 1 claims the key, 0 lets it through.
    int AutoReplaceKeyDown(uint8_t virtualKey, bool shift, bool ctrl, bool alt);
    // Act phase: 2 with the text to type, 0 when nothing is pending.
    int AutoReplaceGetText(std::string& text);
    // A key event without phase: shows the hint box when the last key made a match. After a
    // claim (its answer came too late and the key passed) the claim is dropped.
    void AutoReplaceShowHint();
    void AutoReplaceTransferDone();
    void AutoReplaceReset();
    void AutoReplaceCharTyped(uint8_t character);
    int AutoReplaceKeyQuery() const { return 0; }
    void AutoReplaceKeyNotify() {}
    void AutoReplaceCloseDictionary() {}
    const std::string& AutoReplaceKeywordTyped() const { return keywordTyped_; }
    // The typed word, which also becomes the last word; the last word while nothing is typed.
    std::string AutoReplaceCurrentWord();
    // Adds a word to the history, flagged when a word is being typed at that moment.
    void RememberWord(const std::string& word);
    // A letter or decimal digit, "_", or, lower-cased, one of the AlphaChars.
    bool IsWordChar(char c) const { return wordChars_[static_cast<uint8_t>(c)]; }
    // The case of a typed keyword carried over to its expansion (or to a suggested keyword):
    // all capitals when the typed word is, else only the first character.
    static void AdaptCase(const std::string& typed, std::string& expansion);

    // The state, for the main window's Tcl settings and for tests.
    const std::string& WordBuffer() const { return buffer_; }
    const std::vector<HistoryWord>& WordHistory() const { return history_; }
    bool ExpansionPending() const { return expansion_.has_value(); }
    const std::string& TypedAfter() const { return typedAfter_; }
    int BackspaceCount() const { return backspaceCount_; }
    int TriggerKey() const { return triggerKey_; }
    TShortCut PendingKey() const { return pendingKey_; }
    TShortCut LastKey() const { return lastKey_; }
    const std::string& LastWord() const { return lastWord_; }
    const std::string& AddWordText() const { return addWordText_; }
    WindowId CallerWindow() const { return callerWindow_; }
    bool HintReady() const { return hintReady_; }
    bool HintHasText() const { return hintHasText_; }
    uint16_t Options() const { return options_; }

private:
    struct LookupOutcome {
        bool found = false;
        std::string keyword;      // as typed
        std::string typedAfter;   // commas taken off the word
        EngineLookupReply reply;
        int count = 0;            // typed characters the replacement removes
    };

    bool option(uint16_t bit) const { return (options_ & bit) != 0; }
    bool hintBoxExists() const { return initialized_; }
    void rebuildWordChars();

    // The word and its history.
    bool append(char c);
    void ClearWord(bool keepHistory);
    void PushWord();
    void PopWord();
    bool TopWordFlag() const;
    void addToHistory(const std::string& word, bool flag);
    void followCaller(WindowId window);

    // Steps of a key event that is the engine's to handle.
    int handleKey(uint8_t virtualKey, uint8_t state, TShortCut& key, bool& keepLastWord);
    int wordCharacterKey(char c);
    int punctuationKey(char c);
    void backspaceKey();
    int triggerKey(int trigger);
    int addWordKey(std::optional<std::string> word, TShortCut& key);

    // Lookups and the replacement.
    LookupOutcome AutoReplaceLookup() const;
    int blankLeadingNonWord(std::string& text) const;
    bool PrepareExpansion();
    bool TrySuggestionKey(TShortCut key);

    // Hint box and suggestion window.
    void AutoReplaceRefreshHint();
    void SetHintKeyword(const std::string& text);
    void SetHintDescription(const std::string& text, int index, const std::string& keyword);
    void ShowHint(WindowId window);
    void UpdateSuggestionList(const std::string& text, int index);
    std::string SuggestionKeyword(TShortCut key) const;
    void noteHintReady();

    EngineHost& host_;
    IHintBox& hintBox_;
    ISuggestionWindow& suggestions_;
    std::function<void()> transferDoneScript_;
    EngineSettings settings_;
    std::array<bool, 256> wordChars_{};
    KeyCharMap keyChars_;
    bool initialized_ = false;
    bool suggestionsCreated_ = false;

    std::string buffer_;
    std::vector<HistoryWord> history_;
    std::optional<std::string> expansion_;   // the pending replacement, case adapted
    int backspaceCount_ = 0;
    int triggerKey_ = 0;
    std::string typedAfter_;
    std::string restoreText_;
    TShortCut pendingKey_ = 0;
    TShortCut lastKey_ = 0;
    uint8_t heldKey_ = 0;
    WindowId heldWindow_ = 0;
    WindowId callerWindow_ = 0;
    std::string lastWord_;
    std::string addWordText_;
    std::string keywordTyped_;
    uint16_t options_ = kInitialOptions;
    bool hintReady_ = false;
    bool hintHasText_ = false;
};

} // namespace tv
