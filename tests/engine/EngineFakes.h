#pragma once
// Stand-ins for the widgets and tables around the auto-replace engine: a headless hint box that
// keeps its label texts, a suggestion window whose slots a test fills, a main-window side that
// records what it was asked, and a shortcut table over a dictionary. Shared by the engine tests,
// tvprobe and the engine benchmark.
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineWindowSide.h"
#include "engine/IHintBox.h"
#include "engine/ISuggestionWindow.h"
#include "engine/ShortcutTableQuery.h"
#include "store/core/TDictionaryList.h"

namespace tv::test {

class HeadlessHintBox : public IHintBox {
public:
    void SetKeywordText(const std::string& text) override { keyword = text; }
    std::string KeywordText() const override { return keyword; }
    void SetDescriptionText(const std::string& text) override { description = text; }
    std::string DescriptionText() const override { return description; }
    void SetDictionaryText(const std::string& text) override { dictionary = text; }
    void SetColor(uint32_t value) override { color = value; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    void ShowHint(WindowId window, uint16_t options, std::optional<CaretPos> caretPos) override {
        visible = true;
        ++shows;
        shownFor = window;
        shownOptions = options;
        caret = caretPos;
    }

    std::string keyword, description, dictionary;
    uint32_t color = 0;
    bool visible = false;
    int shows = 0;
    WindowId shownFor = 0;
    uint16_t shownOptions = 0;
    std::optional<CaretPos> caret;
};

// Slots (key and keyword) are filled by the test; while active, a key of a filled slot gives its keyword.
class FakeSuggestionWindow : public ISuggestionWindow {
public:
    void SetActive(bool on) override { active = on; }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetColor(uint32_t value) override { color = value; }
    void UpdateSuggestions(const std::string& text, int exactIndex) override {
        updates.push_back(exactIndex >= 0 ? "#" + std::to_string(exactIndex) : text);
        stripped = 0;
        if (exactIndex < 0) {
            while (stripped < static_cast<int>(text.size()) && !std::isalnum(static_cast<unsigned char>(text[stripped]))) ++stripped;
        }
    }
    std::string KeywordOfKey(TShortCut key) const override {
        const auto slot = slotKeywords.find(key);
        return active && slot != slotKeywords.end() ? slot->second : std::string();
    }
    int SlotOfKey(TShortCut key) const override {
        if (!active) return -1;
        int index = 0;
        for (const auto& [slotKey, keyword] : slotKeywords) {
            if (slotKey == key) return index;
            ++index;
        }
        return -1;
    }
    int StrippedCount() const override { return stripped; }
    void SetStrippedCount(int count) override { stripped = count; }

    bool active = false;
    std::string caption;
    uint32_t color = 0;
    std::map<TShortCut, std::string> slotKeywords;
    std::vector<std::string> updates;   // the text, or "#index" for an exact match
    int stripped = 0;
};

class RecordingWindowSide : public EngineWindowSide {
public:
    void PostKeyToWindow(uint8_t virtualKey, WindowId window) override {
        calls.push_back("postkey " + std::to_string(virtualKey) + " " + std::to_string(window));
    }
    WindowId CallingWindow() override { return callingWindow; }
    WindowId InputFieldMemo() override { return memo; }
    void SendCharToMemo(WindowId window, uint8_t character) override {
        calls.push_back("char " + std::to_string(character) + " " + std::to_string(window));
    }
    CaretPos CaretScreenPos() override { return caret; }
    bool RunAddEntry() override {
        calls.push_back("add");
        return onAddEntry ? onAddEntry() : addAllowed;
    }
    void SetKeywordBox(const std::string& keyword, bool selectEntry) override {
        calls.push_back(std::string(selectEntry ? "search " : "keyword ") + "[" + keyword + "]");
    }

    WindowId callingWindow = 100;
    WindowId memo = 0;
    CaretPos caret{300, 200};
    bool addAllowed = true;
    std::function<bool()> onAddEntry;
    std::vector<std::string> calls;
};

// Row 0 is the hot key; then one row per entry with a shortcut, in keyword order, as the
// dictionary is when the table is built.
class DictionaryShortcutTable : public ShortcutTableQuery {
public:
    DictionaryShortcutTable(const TDictionaryList& dictionary, TShortCut hotKey) {
        firstRow_.emplace(hotKey, 0);
        int row = 0;
        for (int i = 0; i < dictionary.Count(); ++i) {
            const TShortCut own = dictionary.GetItem(i)->GetShortCut();
            if (own != 0) firstRow_.emplace(own, ++row);
        }
    }

    bool IsFileShortcut(TShortCut shortcut) const override { return fileShortcuts.count(shortcut) != 0; }
    int HotKeyTableRow(TShortCut shortcut) const override {
        const auto row = firstRow_.find(shortcut);
        return row == firstRow_.end() ? -1 : row->second;
    }

    std::set<TShortCut> fileShortcuts;

private:
    std::map<TShortCut, int> firstRow_;
};

} // namespace tv::test
