/*
 * Serves the dictionary list to the view without copying it. Rebuild sets the row count and
 * whether the shortcut column exists inside one reset. Every other method maps model rows to
 * entries through EntryIndex and reads the list at that moment.
 */
#include "app/EntryGridModel.h"

#include "store/core/Cp1252Qt.h"
#include "store/core/KeyNames.h"
#include "store/core/TDictionaryList.h"

namespace tv {

EntryGridModel::EntryGridModel(const TDictionaryList& dictionary, QObject* parent)
    : QAbstractTableModel(parent), dictionary_(dictionary) {}

void EntryGridModel::Rebuild(int rows, bool shortcutColumn) {
    beginResetModel();
    // The grid's count includes the title row, hence rows - 1; the max keeps one blank row, so
    // rows of 0, 1 or 2 all give 1.
    rows_ = std::max(rows - 1, 1);
    shortcutColumn_ = shortcutColumn;
    endResetModel();
}

int EntryGridModel::EntryIndex(int modelRow) const {
    // Rows at or past Count, such as the blank row when the list is empty, get -1.
    return modelRow >= 0 && modelRow < dictionary_.Count() ? modelRow : -1;
}

int EntryGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int EntryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (shortcutColumn_ ? 3 : 2);
}

QVariant EntryGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const int entry = EntryIndex(index.row());
    if (entry < 0) return QString();
    const TDictionaryItem& item = *dictionary_.GetItem(entry);
    if (index.column() == 0) return fromCp1252(item.GetKeyword());
    // The description is always the last column: column 1 with two columns, column 2 with three,
    // where column 1 is then the shortcut.
    if (index.column() == columnCount() - 1) return fromCp1252(item.GetDisplayDescription());
    // A shortcut of 0 means none and shows as an empty cell.
    return item.GetShortCut() ? fromCp1252(ShortcutToKeyName(item.GetShortCut())) : QString();
}

QVariant EntryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return QStringLiteral("Keyword");
    // Headers follow the same column mapping as data.
    if (section == columnCount() - 1) return QStringLiteral("Description");
    return QStringLiteral("Shortcut");
}

} // namespace tv
