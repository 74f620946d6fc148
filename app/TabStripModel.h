#pragma once
// The tabs of the open dictionaries: one text (the dictionary's path as it was opened) per tab and
// the selected tab, with the rules of the tab strip the program was built around. A QTabBar is
// only its view: it forwards clicks and drags here and shows what this holds.
//
// Rules: Select raises the change event (which may refuse) and then the click event; selecting
// the selected tab raises nothing. Remove keeps the selected index, or the last one when the list
// got shorter than that, and raises click when the removed tab was the selected one. Clear leaves
// no tab selected (-1). While Moving() the program moves and selects tabs itself: no events.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class TabStripEvents {
public:
    virtual ~TabStripEvents() = default;
    // Before the selection moves to newIndex; false keeps it where it is.
    virtual bool TabSet1Change(int newIndex) = 0;
    // After the selection moved, or after the selected tab was removed.
    virtual void TabSet1Click() = 0;
};

class TabStripModel {
public:
    explicit TabStripModel(TabStripEvents* events = nullptr) : events_(events) {}
    void SetEvents(TabStripEvents* events) { events_ = events; }
    // Called after every change of the texts or of the selection, for the view.
    std::function<void()> OnChanged;

    int Count() const { return static_cast<int>(texts_.size()); }
    const std::vector<std::string>& Texts() const { return texts_; }
    // EListError outside 0..Count()-1.
    const std::string& Text(int index) const;
    int Selected() const { return selected_; }
    // The first tab whose text is exactly text; -1 when none is.
    int IndexOfText(std::string_view text) const;
    // The first tab whose dictionary is the file path names (IsSameFile, both trimmed); -1 when
    // none is.
    int IndexOfFile(std::string_view path) const;

    // Appends a tab; the selection stays. Returns its index.
    int Add(const std::string& text);
    // False when the change event refused (or index is out of range).
    bool Select(int index);
    void Remove(int index);
    // Moves one tab; the selected index stays the same number.
    void Move(int from, int to);
    void Clear();

    // FMovingTab: set for the scope's lifetime.
    class MovingScope {
    public:
        explicit MovingScope(TabStripModel& model) : model_(model), was_(model.moving_) { model_.moving_ = true; }
        ~MovingScope() { model_.moving_ = was_; }
        MovingScope(const MovingScope&) = delete;
        MovingScope& operator=(const MovingScope&) = delete;

    private:
        TabStripModel& model_;
        bool was_;
    };
    bool Moving() const { return moving_; }

    // The text shown on a tab: the file name up to its first dot, "[NONE]" for a blank text.
    std::string TabCaption(int index) const;

    // Reordering by drag and drop. Visible indexes count from the first visible tab; -1 means
    // no tab under the mouse. A press on a tab selects it first, so the dragged tab is current.
    void MouseDown(int visibleIndexUnder);
    bool DragOver(int visibleIndexUnder) const;
    // Moves the dragged tab onto the place of the tab under the mouse and keeps it selected,
    // raising no events (nothing is saved or loaded).
    void DragDrop(int firstVisible, int visibleIndexUnder);
    void EndDrag() { dragTab_ = -1; }
    int DragTab() const { return dragTab_; }

private:
    void changed();
    void checkIndex(int index) const;
    int clamped(int index) const;

    TabStripEvents* events_;
    std::vector<std::string> texts_;
    int selected_ = -1;
    bool moving_ = false;
    int dragTab_ = -1;
};

} // namespace tv
