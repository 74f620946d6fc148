/*
 * Keeps the tab texts and the selected index. Every change calls OnChanged for the view, and
 * Select and Remove also call the TabStripEvents hooks unless a MovingScope is open. DragDrop
 * opens such a scope, so a reorder moves and reselects a tab without those hooks.
 */
#include "app/TabStripModel.h"

#include <algorithm>

#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "store/core/TDictionaryItem.h"

namespace tv {

void TabStripModel::changed() {
    if (OnChanged) OnChanged();
}

void TabStripModel::checkIndex(int index) const {
    // Example: Text(5) with three tabs throws EListError "List index out of bounds (5)".
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Callers must ensure Count() > 0, because std::clamp needs 0 <= Count()-1; DragDrop checks this
// first.
int TabStripModel::clamped(int index) const { return std::clamp(index, 0, Count() - 1); }

const std::string& TabStripModel::Text(int index) const {
    checkIndex(index);
    return texts_[static_cast<size_t>(index)];
}

int TabStripModel::IndexOfText(std::string_view text) const {
    const auto found = std::find(texts_.begin(), texts_.end(), text);
    return found == texts_.end() ? -1 : static_cast<int>(found - texts_.begin());
}

int TabStripModel::IndexOfFile(std::string_view path) const {
    // Both sides are trimmed and compared by IdentifyFile, so two spellings of one file can match
    // where IndexOfText would not.
    const FileIdentity wanted = IdentifyFile(std::string(TDictionaryItem::Trim(path)));
    for (int i = 0; i < Count(); ++i) {
        if (IdentifyFile(std::string(TDictionaryItem::Trim(texts_[static_cast<size_t>(i)]))) == wanted) return i;
    }
    return -1;
}

int TabStripModel::Add(const std::string& text) {
    texts_.push_back(text);
    changed();
    return Count() - 1;
}

bool TabStripModel::Select(int index) {
    if (index < 0 || index >= Count()) return false;
    if (index == selected_) return true;
    if (!moving_ && events_ && !events_->TabSet1Change(index)) return false;
    selected_ = index;
    changed();
    if (!moving_ && events_) events_->TabSet1Click();
    return true;
}

void TabStripModel::Remove(int index) {
    checkIndex(index);
    const bool wasSelected = index == selected_;
    texts_.erase(texts_.begin() + index);
    // Example: with three tabs and tab 2 selected, removing tab 0 gives selected 1, which is the
    // same tab. Removing the only tab gives -1.
    if (selected_ >= Count()) selected_ = Count() - 1;
    changed();
    if (wasSelected && !moving_ && events_) events_->TabSet1Click();
}

void TabStripModel::Move(int from, int to) {
    checkIndex(from);
    checkIndex(to);
    if (from == to) return;
    std::string text = std::move(texts_[static_cast<size_t>(from)]);
    texts_.erase(texts_.begin() + from);
    texts_.insert(texts_.begin() + to, std::move(text));
    changed();
}

void TabStripModel::Clear() {
    texts_.clear();
    selected_ = -1;
    changed();
}

std::string TabStripModel::TabCaption(int index) const {
    const std::string_view text = TDictionaryItem::Trim(Text(index));
    return text.empty() ? "[NONE]" : ExtractBaseName(text);
}

void TabStripModel::MouseDown(int visibleIndexUnder) { dragTab_ = visibleIndexUnder >= 0 ? visibleIndexUnder : -1; }

bool TabStripModel::DragOver(int visibleIndexUnder) const {
    return dragTab_ >= 0 && visibleIndexUnder >= 0 && visibleIndexUnder != dragTab_;
}

void TabStripModel::DragDrop(int firstVisible, int visibleIndexUnder) {
    if (dragTab_ < 0 || visibleIndexUnder < 0 || Count() == 0) return;
    const int from = clamped(firstVisible + dragTab_);
    // Example: first visible 2, dragged 0 and under 3 give from 2 and to 5, and to is clamped to
    // Count()-1 when fewer tabs exist.
    const int to = clamped(firstVisible + visibleIndexUnder);
    MovingScope moving(*this);
    Move(from, to);
    // Select still calls OnChanged, but it raises no events inside the scope.
    Select(to);
}

} // namespace tv
