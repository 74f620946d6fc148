/*
 * Paints each cell from three sources: the model gives the row's entry index and, through its
 * list, whether that entry is linked; the grid view gives the current row and the selection; the
 * settings give the two keyword colours. RowSelected decides the background and text colour, and
 * paint draws the cell's display text once on that background.
 */
#include "app/EntryGridDelegate.h"

#include <QPainter>

#include "app/EntriesController.h"
#include "app/EntryGridModel.h"
#include "store/ui/WindowLooks.h"
#include "store/core/TDictionaryList.h"

namespace tv {

EntryGridDelegate::EntryGridDelegate(const EntryGridModel& model, const EntryGridView& grid,
                                     const Settings& settings, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), grid_(grid), settings_(settings) {}

bool EntryGridDelegate::RowSelected(int modelRow) const {
    if (!grid_.RowHighlight()) return false;
    // Model row m is grid row m + 1 because grid row 0 is the title row, so model row 0 compares
    // with CurrentRow 1.
    const int row = modelRow + 1;
    // The current row draws as selected even when it lies outside the SelectionTop to
    // SelectionBottom range.
    return row == grid_.CurrentRow() || (row >= grid_.SelectionTop() && row <= grid_.SelectionBottom());
}

void EntryGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const bool selected = RowSelected(index.row());
    const int entry = model_.EntryIndex(index.row());
    QColor text = Qt::black;
    if (selected) {
        text = option.palette.color(QPalette::Active, QPalette::HighlightedText);
    } else if (index.column() == 0 && entry >= 0) {
        const bool linked = model_.Dictionary().GetItem(entry)->GetLinkIndex() != 0;
        text = StoredColor(static_cast<uint32_t>(linked ? settings_.appliedLinkedKeywordColor()
                                                        : settings_.appliedKeywordColor()));
    }
    // Saving and restoring the painter keeps this cell's clip, font and pen from reaching the next
    // cell painted.
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                            : QColor(Qt::white));
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data().toString());
    painter->restore();
}

} // namespace tv
