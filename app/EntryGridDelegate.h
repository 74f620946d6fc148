#pragma once
// Paints every cell of the entries grid itself: a row is highlighted only while the grid's row
// highlight is on and the row is current or inside the selection; keywords take the keyword
// colour of own or linked entries, all other text is black; the text stands 2 pixels right of
// and below the cell's corner, clipped to the cell, on a filled background.
#include <QStyledItemDelegate>

namespace tv {

class EntryGridModel;
class EntryGridView;
struct Settings;

class EntryGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    EntryGridDelegate(const EntryGridModel& model, const EntryGridView& grid, const Settings& settings,
                      QObject* parent = nullptr);

    // GridDrawCell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Whether a model row draws as selected.
    bool RowSelected(int modelRow) const;

private:
    const EntryGridModel& model_;
    const EntryGridView& grid_;
    const Settings& settings_;
};

} // namespace tv
