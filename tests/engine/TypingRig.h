#pragma once
// The auto-replace engine over a real dictionary and the main window's answers, driving the
// windows under test, key by key as the keyboard layer does: decide; then act, or the character
// typed and the hint step. The windows are attached once they exist (they need the dictionary).
#include <memory>
#include <string>
#include <vector>

#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/OptionBits.h"
#include "platform/KeyCharacters.h"
#include "platform/MemoryClipboard.h"
#include "store/core/KeyNames.h"
#include "tests/engine/EngineFakes.h"
#include "tests/engine/HintWindowFakes.h"

namespace tv::test {

class TypingRig {
public:
    explicit TypingRig(const std::vector<DictionaryRow>& rows) {
        fillDictionary(dictionary, rows);
        shortcuts = std::make_unique<DictionaryShortcutTable>(dictionary, 121);
        requests = std::make_unique<EngineRequests>(dictionary, window, *shortcuts, clipboard);
    }

    void attach(IHintBox& hintBox, ISuggestionWindow& suggestions, uint16_t options) {
        requests->SetSuggestionWindow(&suggestions);
        engine = std::make_unique<AutoReplaceEngine>(*requests, hintBox, suggestions);
        engine->AutoReplaceInit(usKeyboardLayout());
        engine->AutoReplaceSetOptions(options);
    }

    // Each character by its key on the US layout.
    void type(const std::string& characters) {
        for (char c : characters) press(CharacterToShortcut(static_cast<uint8_t>(c), usKeyboardLayout()).value());
    }

    // The decide result.
    int press(TShortCut key) {
        const uint8_t virtualKey = ShortcutKey(key);
        const int decide =
            engine->AutoReplaceKeyDown(virtualKey, (key & scShift) != 0, (key & scCtrl) != 0, (key & scAlt) != 0);
        if (decide == 1) {
            std::string text;
            if (engine->AutoReplaceGetText(text) == 2) replacements.push_back(text);
            engine->AutoReplaceTransferDone();
        } else {
            const int c = keyCharacters_.characterOf(virtualKey, key & scModifiers);
            if (c >= 0) engine->AutoReplaceCharTyped(static_cast<uint8_t>(c));
            engine->AutoReplaceShowHint();
        }
        return decide;
    }

    TDictionaryList dictionary;
    RecordingWindowSide window;
    MemoryClipboard clipboard;
    std::unique_ptr<DictionaryShortcutTable> shortcuts;
    std::unique_ptr<EngineRequests> requests;
    std::unique_ptr<AutoReplaceEngine> engine;
    std::vector<std::string> replacements;   // the texts the act steps gave

private:
    KeyCharacters keyCharacters_{usKeyboardLayout()};
};

} // namespace tv::test
