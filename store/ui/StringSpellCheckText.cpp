/*
 * Keeps a spell-check text in a QString, with marks held as start and end offsets in a map by id.
 * Every change, from outside or through a mark, goes through edit, which moves both ends of each
 * mark with follow.
 */
#include "store/ui/StringSpellCheckText.h"

#include <algorithm>

namespace tv {

namespace {

qsizetype clampTo(qsizetype position, qsizetype length) {
    return std::clamp<qsizetype>(position, 0, length);
}

// Where a mark end goes when `removed` characters at `at` are replaced by `inserted` ones.
qsizetype follow(qsizetype position, qsizetype at, qsizetype removed, qsizetype inserted) {
    if (position < at) return position;
    // Removing 3 at 5 and inserting 1: an end at 10 goes to 8, an end at 6 inside the removal goes
    // to 6, and an end exactly at 5 goes to 6, past the insertion.
    return (position >= at + removed ? position - removed : at) + inserted;
}

} // namespace

StringSpellCheckText::StringSpellCheckText(QString text) : text_(std::move(text)) {}

void StringSpellCheckText::edit(qsizetype position, qsizetype removed, const QString& inserted) {
    position = clampTo(position, text_.size());
    removed = std::clamp<qsizetype>(removed, 0, text_.size() - position);
    text_.replace(position, removed, inserted);
    for (auto& [id, range] : marks_) {
        range.start = follow(range.start, position, removed, inserted.size());
        range.end = follow(range.end, position, removed, inserted.size());
    }
}

int StringSpellCheckText::createMark(qsizetype start, qsizetype end) {
    start = clampTo(start, text_.size());
    // An end before the start is raised to the start.
    marks_[nextId_] = Range{start, std::max(start, clampTo(end, text_.size()))};
    return nextId_++;
}

void StringSpellCheckText::destroyMark(int id) { marks_.erase(id); }

qsizetype StringSpellCheckText::markStart(int id) const { return marks_.at(id).start; }

qsizetype StringSpellCheckText::markEnd(int id) const { return marks_.at(id).end; }

QString StringSpellCheckText::markedText(int id) const {
    const Range& r = marks_.at(id);
    return text_.mid(r.start, r.end - r.start);
}

void StringSpellCheckText::replaceMarked(int id, const QString& replacement) {
    const Range r = marks_.at(id);
    edit(r.start, r.end - r.start, replacement);
    // The mark is reset here because follow moved its start, which sat at the edit point, past the
    // replacement too.
    marks_[id] = Range{r.start, r.start + replacement.size()};
}

} // namespace tv
