#pragma once
// The entries grid, keyword box and Text to Type box without widgets, and a scene that wires
// them with a real dictionary controller, the entries behaviour and the entry commands over a
// main window that logs what it is asked. Used by the unit tests and the probe (no test framework
// here).
//
// The fakes keep the views' contract: setting the current row makes it current, collapses the
// selection to it and scrolls as little as needed; the keyword box reports a change only when
// its text really changes.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DictionaryController.h"
#include "app/EntriesController.h"
#include "app/EntryClipboardPort.h"
#include "app/EntryCommands.h"
#include "app/FileSteps.h"
#include "engine/HotKeyTable.h"
#include "engine/Settings.h"
#include "platform/ScriptedFileDialogs.h"

namespace tv::test {

using Trace = std::function<void(const std::string&)>;

class FakeEntryGrid : public EntryGridView {
public:
    int rows = 2;
    bool shortcutColumn = true;
    int current = 1;
    int top = 1;
    int visible = 10;         // rows that fit, before the cut to RowCount() - 1
    int anchor = 1;           // where a Shift+click extends from
    int selectionTop = 1;
    int selectionBottom = 1;
    bool highlight = false;
    bool focus = false;
    int invalidations = 0;
    std::function<void(int row)> onCurrentChanged;   // the view's own event (GridSelectCell)
    std::function<void()> onFocus;                   // the grid took the focus

    void SetLayout(int rowCount, bool shortcuts) override {
        // A model reset: no current row, the scroll position kept as far as it still fits.
        rows = rowCount;
        shortcutColumn = shortcuts;
        current = selectionTop = selectionBottom = 0;
        top = std::clamp(top, 1, maxTop());
    }
    int RowCount() const override { return rows; }
    int CurrentRow() const override { return current; }
    void SetCurrentRow(int row) override {
        row = std::clamp(row, 1, rows - 1);
        selectionTop = selectionBottom = anchor = row;
        makeCurrent(row);
    }
    int TopRow() const override { return top; }
    void SetTopRow(int row) override { top = std::clamp(row, 1, maxTop()); }
    int VisibleRows() const override { return std::min(visible, rows - 1); }
    int SelectionTop() const override { return selectionTop ? selectionTop : current; }
    int SelectionBottom() const override { return selectionBottom ? selectionBottom : current; }
    bool RowHighlight() const override { return highlight; }
    void SetRowHighlight(bool on) override { highlight = on; }
    bool HasFocus() const override { return focus; }
    void Invalidate() override { ++invalidations; }

    // A click on a row (the grid takes the focus; the view reports the row also when it was
    // current already), and a Shift+click that extends the selection.
    void takeFocus() {
        focus = true;
        if (onFocus) onFocus();
    }
    void click(int row) {
        takeFocus();
        const int before = current;
        SetCurrentRow(row);
        if (current == before && onCurrentChanged) onCurrentChanged(current);
    }
    void shiftClick(int row) {
        takeFocus();
        row = std::clamp(row, 1, rows - 1);
        selectionTop = std::min(anchor, row);
        selectionBottom = std::max(anchor, row);
        makeCurrent(row);
    }

private:
    int maxTop() const { return std::max(1, rows - VisibleRows()); }
    void makeCurrent(int row) {
        const bool changed = row != current;
        current = row;
        if (row < top) top = row;
        if (row >= top + VisibleRows()) top = row - VisibleRows() + 1;
        top = std::clamp(top, 1, maxTop());
        if (changed && onCurrentChanged) onCurrentChanged(row);
    }
};

class FakeKeywordBox : public KeywordBoxView {
public:
    std::string text;
    bool focus = true;
    bool allSelected = false;
    bool caretAtEnd = false;
    int changes = 0;
    std::function<void()> onChange;   // KeywordEditChange
    std::function<void()> onFocus;    // the box took the focus

    std::string Text() const override { return text; }
    void SetText(const std::string& value) override {
        if (value == text) return;
        text = value;
        allSelected = caretAtEnd = false;
        ++changes;
        if (onChange) onChange();
    }
    bool HasFocus() const override { return focus; }
    void SetFocus() override {
        focus = true;
        if (onFocus) onFocus();
    }
    void SelectAll() override { allSelected = true; }
    void SetCaretToEnd() override { caretAtEnd = true; }
};

class FakeTextToType : public TextToTypeView {
public:
    std::string text;
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
};

// File steps whose read-only answer a test sets.
class ReadOnlyFileSteps : public FileSteps {
public:
    std::set<std::string> readOnly;
    bool IsReadOnly(const std::string& path) override { return readOnly.count(path) > 0; }
};

// The clipboard port: Copy traces the selection it copies and reaches the clipboard unless told
// otherwise.
class FakeEntryClipboard : public EntryClipboardPort {
public:
    FakeEntryClipboard(const EntryGridView& grid, Trace trace) : grid_(grid), trace_(std::move(trace)) {}
    bool copyFails = false;
    bool holdsEntries = false;
    bool Copy1Click() override {
        trace_("copy " + std::to_string(grid_.SelectionTop()) + " " + std::to_string(grid_.SelectionBottom()));
        return !copyFails;
    }
    bool HoldsEntries() override { return holdsEntries; }

private:
    const EntryGridView& grid_;
    Trace trace_;
};

// The main window as the dictionary controller, the entries behaviour and the entry commands
// see it; every call that matters is traced.
class TracingMainWindow : public DictionaryHost, public EntriesHost {
public:
    TracingMainWindow(Settings& settings, HotKeyTable& hotKeys, Trace trace)
        : settings_(settings), hotKeys_(hotKeys), trace_(std::move(trace)) {}

    TDictionaryList* dictionary = nullptr;
    EntriesController* entries = nullptr;
    EntryCommands* commands = nullptr;
    bool visible = true;
    bool minimized = false;
    int waitCursors = 0;
    EntryCommandStates states;     // as the last UpdateCommandStates left them
    int stateUpdates = 0;

    // DictionaryHost.
    bool Initialized() const override { return true; }
    bool ScriptRunning() const override { return false; }
    std::string ConfigDir() const override { return "/config/"; }
    std::string ProgramDir() const override { return "/program/"; }
    std::string CaptionBase() const override { return "Tavelkorn 10.14"; }
    bool MainWindowVisible() const override { return visible; }
    bool ApplicationMinimized() const override { return minimized; }
    void HideMainWindow() override { trace_("hide"); }
    void ShowMainWindowAgain() override { trace_("show"); }
    void PostShowHideMain(bool show) override { trace_(show ? "showhide 1" : "showhide 0"); }
    void ProcessEvents() override {}
    void PushWaitCursor() override { ++waitCursors; }
    void PopWaitCursor() override { --waitCursors; }
    void SetCaptions(const DictionaryCaptions& captions) override {
        if (captions.windowCaption.find("(modified)") != std::string::npos && !modifiedTraced_) trace_("modified");
        modifiedTraced_ = captions.windowCaption.find("(modified)") != std::string::npos;
    }
    void SetHistoryMenu(const std::vector<std::string>&) override {}
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override { return nullptr; }
    void ShowException(const std::exception& error) override { trace_(std::string("error ") + error.what()); }
    void RefreshGrid(int index) override {
        trace_("refresh " + std::to_string(index));
        if (entries) entries->RefreshGrid(index);
    }
    int GridCurrentRow() const override { return entries ? entries->Grid().CurrentRow() : 0; }
    void ClearKeywordBox() override {}
    void FocusKeywordBox() override {}
    void KeywordEditChange() override {
        if (entries) entries->KeywordEditChange();
    }
    void AttachTypingEngine() override {}
    void AutoReplaceSetOptions(uint16_t) override {}
    void AutoReplaceSetDictionary(const std::string&) override {}
    void SaveSettings() override {}
    void EditPreferences(int) override {}

    // EntriesHost.
    void BuildHotKeyTable() override {
        if (dictionary) hotKeys_.BuildHotKeyTable(settings_.hotKey, *dictionary);
    }
    void UpdateCommandStates() override {
        ++stateUpdates;
        if (commands) states = commands->UpdateCommandStates();
    }
    void Remove1Click() override {
        trace_("remove");
        if (commands) commands->Remove1Click(CommandSender::Code);
    }

private:
    Settings& settings_;
    HotKeyTable& hotKeys_;
    Trace trace_;
    bool modifiedTraced_ = false;
};

// Everything wired: /dicts/current.tpf is the current dictionary in one open tab, and linked
// dictionary 1 is /links/one.tpf. Traced lines go to the trace (every line also to lines).
struct EntryScene {
    static constexpr const char* kCurrentFile = "/dicts/current.tpf";
    static constexpr const char* kLinkedFile = "/links/one.tpf";

    explicit EntryScene(Trace extra = {})
        : trace([this, extra](const std::string& line) {
              lines.push_back(line);
              if (extra) extra(line);
          }),
          window(settings, hotKeys, trace) {
        settings.linkedDictionaries = {kLinkedFile};
        controller = std::make_unique<DictionaryController>(window, settings, fileDialogs, steps);
        controller->Tabs().Add(kCurrentFile);
        {
            TabStripModel::MovingScope quiet(controller->Tabs());
            controller->Tabs().Select(0);
        }
        controller->SetCurrentFile(kCurrentFile);
        entries = std::make_unique<EntriesController>(controller->Dictionary(), settings, controller->Tabs(), window,
                                                      grid, box, memo);
        commands = std::make_unique<EntryCommands>(window, *controller, settings, hotKeys, *entries);
        clipboard = std::make_unique<FakeEntryClipboard>(grid, trace);
        commands->SetClipboard(clipboard.get());
        window.dictionary = &controller->Dictionary();
        window.entries = entries.get();
        window.commands = commands.get();
        grid.onCurrentChanged = [this](int row) { entries->GridSelectCell(row); };
        box.onChange = [this] { entries->KeywordEditChange(); };
        box.onFocus = [this] { grid.focus = false; };
        grid.onFocus = [this] { box.focus = false; };
    }

    TDictionaryList& list() { return controller->Dictionary(); }

    // Adds an entry as the file would hold it; -1 when the list refuses it.
    int add(const std::string& keyword, const std::string& text = {}, TShortCut shortcut = 0, uint16_t flags = 0,
            uint8_t link = 0, const std::string& description = {}) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(keyword);
        item->SetDescription(description);
        item->SetText(text);
        item->SetShortCut(shortcut);
        item->SetFlags(flags);
        item->SetLinkIndex(link);
        return list().Add(item);
    }

    std::string keywords() {
        std::string out;
        for (int i = 0; i < list().Count(); ++i) out += (i ? "|" : "") + list().GetKeyword(i);
        return out;
    }

    std::vector<std::string> lines;
    Trace trace;
    Settings settings;
    HotKeyTable hotKeys;
    TracingMainWindow window;
    ScriptedFileDialogs fileDialogs;
    ReadOnlyFileSteps steps;
    FakeEntryGrid grid;
    FakeKeywordBox box;
    FakeTextToType memo;
    std::unique_ptr<DictionaryController> controller;
    std::unique_ptr<EntriesController> entries;
    std::unique_ptr<EntryCommands> commands;
    std::unique_ptr<FakeEntryClipboard> clipboard;
};

} // namespace tv::test
