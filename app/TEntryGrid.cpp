#include "app/TEntryGrid.h"

#include <QHeaderView>
#include <algorithm>

#include "store/core/Cp1252Qt.h"
#include "store/core/KeyNames.h"
#include "store/core/TDictionaryList.h"

namespace tv {

TEntryGrid::TEntryGrid(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(16);
    horizontalHeader()->setStretchLastSection(false);
    setColumns();
    setRowCount(1);
}

void TEntryGrid::setColumns() {
    QStringList titles{QStringLiteral("Keyword")};
    if (displayShortcuts_) titles << QStringLiteral("Shortcut");
    titles << QStringLiteral("Description");
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    setColumnWidth(0, keyColumnWidth_);
    if (displayShortcuts_) setColumnWidth(1, shortcutColumnWidth_);
}

void TEntryGrid::Rebuild(const TDictionaryList* dictionary, int index) {
    const int entries = dictionary ? dictionary->Count() : 0;
    clearContents();
    setColumns();
    setRowCount(entries > 0 ? entries : 1);
    for (int i = 0; i < entries; ++i) {
        const TDictionaryItem* item = dictionary->GetItem(i);
        int column = 0;
        setItem(i, column++, new QTableWidgetItem(fromCp1252(item->GetKeyword())));
        if (displayShortcuts_) {
            setItem(i, column++, new QTableWidgetItem(fromCp1252(ShortcutToKeyName(item->GetShortCut()))));
        }
        setItem(i, column, new QTableWidgetItem(fromCp1252(item->GetDisplayDescription())));
    }
    if (index >= 0) setCurrentCell(std::min(index, rowCount() - 1), 0);
    SetLastColumnWidth(width());
}

void TEntryGrid::SetKeyColumnWidth(int width) {
    keyColumnWidth_ = width;
    setColumnWidth(0, width);
}

void TEntryGrid::SetShortcutColumnWidth(int width) {
    shortcutColumnWidth_ = width;
    if (displayShortcuts_) setColumnWidth(1, width);
}

int TEntryGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TEntryGrid::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void TEntryGrid::SetLastColumnWidth(int width) { setColumnWidth(columnCount() - 1, width); }

} // namespace tv
