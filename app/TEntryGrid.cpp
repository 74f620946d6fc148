/*
 * Shows the dictionary list as a row-selecting table and translates between the view's 0-based
 * model rows and the 1-based row numbers the entries controller works with, where 0 means no
 * current row and RowCount is one more than the model's rows. Attach swaps in a new model and
 * delegate and keeps the shortcut column choice. SetLayout rebuilds the model and applies the
 * remembered column widths again. Keys, current-row changes and clicks on the current row go to
 * the controller once SetController set one. Column widths the user drags are read back when the
 * mouse is released over the header.
 */
#include "app/TEntryGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "app/EntryBoxViews.h"
#include "app/EntryGridDelegate.h"
#include "app/EntryGridModel.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/TDictionaryList.h"

namespace tv {
namespace {

// Function-local statics that last for the whole run, so the constructor's Attach has a list and
// settings to hand on before any real dictionary exists.
const TDictionaryList& noEntries() {
    static const TDictionaryList empty;
    return empty;
}

const Settings& noSettings() {
    static const Settings defaults;
    return defaults;
}

} // namespace

TEntryGrid::TEntryGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(16);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    // The leftmost visible column is always column 0.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Setting the value back inside the handler makes any horizontal scroll snap straight
        // back; the valueChanged that follows carries 0 and stops there.
        if (value != 0) horizontalScrollBar()->setValue(0);
    });
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (OnDoubleClick) OnDoubleClick();
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (OnPopup) OnPopup(viewport()->mapToGlobal(pos));
    });
    // With the empty list SetLayout gets max(0 + 1, 2) = 2.
    Attach(noEntries(), noSettings());
}

TEntryGrid::~TEntryGrid() = default;

void TEntryGrid::Attach(const TDictionaryList& dictionary, const Settings& settings) {
    // The shortcut column choice carries over from the old model; the first Attach, with no model
    // yet, starts with the column shown.
    const bool shortcuts = model_ ? model_->ShortcutColumn() : true;
    auto* model = new EntryGridModel(dictionary, this);
    auto* delegate = new EntryGridDelegate(*model, *this, settings, this);
    // The new model and delegate are set before the old ones are deleted, so the view never points
    // at a deleted model; deleting them here frees them now instead of when the grid goes.
    setModel(model);
    setItemDelegate(delegate);
    delete model_;
    delete delegate_;
    model_ = model;
    delegate_ = delegate;
    // At least 2 is passed, so even an empty list gets its row; a list of 5 entries passes 6.
    SetLayout(std::max(dictionary.Count() + 1, 2), shortcuts);
}

void TEntryGrid::SetLayout(int rowCount, bool shortcutColumn) {
    model_->Rebuild(rowCount, shortcutColumn);
    // Rebuild may add or drop the shortcut column, so all widths are set again from the stored
    // values.
    applyColumnWidths();
    // The scroll range follows at once, not at the next layout pass, so that the top row can be
    // set right after a rebuild.
    executeDelayedItemsLayout();
    updateGeometries();
}

void TEntryGrid::applyColumnWidths() {
    setColumnWidth(0, keyColumnWidth_);
    if (model_->ShortcutColumn()) setColumnWidth(1, shortcutColumnWidth_);
    // The last column takes the width the panel layout gave it; while none was given (0) it is as
    // wide as the viewport.
    setColumnWidth(model_->columnCount() - 1, lastColumnWidth_ > 0 ? lastColumnWidth_ : viewport()->width());
}

int TEntryGrid::RowCount() const { return model_->rowCount() + 1; }

int TEntryGrid::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TEntryGrid::SetCurrentRow(int row) {
    // Clamped to the data rows 1 to RowCount() - 1, then made a model row: row 0 or below selects
    // the first entry, a row past the end the last one.
    const QModelIndex index = model_->index(std::clamp(row, 1, RowCount() - 1) - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

// With per-item vertical scrolling the scroll bar value counts rows, so value 0 is row 1.
int TEntryGrid::TopRow() const { return verticalScrollBar()->value() + 1; }

void TEntryGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row - 1); }

int TEntryGrid::VisibleRows() const {
    // Whole rows that fit in the viewport at the default row height, capped at the number of data
    // rows; max(1, …) guards a zero height. A 160-pixel viewport with 16-pixel rows gives 10.
    const int height = std::max(1, verticalHeader()->defaultSectionSize());
    return std::clamp(viewport()->height() / height, 0, RowCount() - 1);
}

int TEntryGrid::SelectionTop() const {
    int top = CurrentRow();
    // Starts at the current row, so with nothing selected that is the answer; each selection range
    // can only lower it.
    for (const QItemSelectionRange& range : selectionModel()->selection()) top = std::min(top, range.top() + 1);
    return top;
}

int TEntryGrid::SelectionBottom() const {
    const QItemSelection selection = selectionModel()->selection();
    // With no selection the current row; otherwise the lowest row any range reaches, counted from
    // 1.
    if (selection.isEmpty()) return CurrentRow();
    int bottom = 0;
    for (const QItemSelectionRange& range : selection) bottom = std::max(bottom, range.bottom() + 1);
    return bottom;
}

void TEntryGrid::SetRowHighlight(bool on) {
    // Repaints only when the state really changes.
    if (highlight_ == on) return;
    highlight_ = on;
    viewport()->update();
}

void TEntryGrid::Invalidate() { viewport()->update(); }

bool TEntryGrid::DisplayShortcuts() const { return model_->ShortcutColumn(); }

void TEntryGrid::SetKeyColumnWidth(int width) {
    keyColumnWidth_ = width;
    setColumnWidth(0, width);
}

void TEntryGrid::SetShortcutColumnWidth(int width) {
    shortcutColumnWidth_ = width;
    if (model_->ShortcutColumn()) setColumnWidth(1, width);
}

int TEntryGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TEntryGrid::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void TEntryGrid::SetLastColumnWidth(int width) {
    lastColumnWidth_ = width;
    setColumnWidth(model_->columnCount() - 1, width);
}

void TEntryGrid::keyPressEvent(QKeyEvent* event) {
    if (controller_) {
        // The controller sees each key first as a shortcut; a key it takes never reaches the
        // table's own navigation.
        if (controller_->GridKeyDown(ShortcutOfKeyEvent(*event))) return;
        const QString text = event->text();
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // A single printable character typed without Ctrl or Alt goes to the controller as one
        // cp1252 byte. It is consumed even when the conversion gives no byte, so typed letters
        // never move the table's current cell.
        if (plain && text.size() == 1 && text.at(0) >= QLatin1Char(' ')) {
            const std::string bytes = toCp1252(text);
            if (!bytes.empty()) controller_->GridKeyPress(bytes.front());
            return;
        }
    }
    // Without a controller, or for any other key, the table handles the key as usual.
    QTableView::keyPressEvent(event);
}

void TEntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Reported after the base class has updated the view, as a 1-based row number.
    if (controller_ && current.isValid()) controller_->GridSelectCell(current.row() + 1);
}

// A click on the row that is current already selects its entry too.
void TEntryGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    const QModelIndex after = currentIndex();
    // Only when the press left the current cell where it was and landed on that same cell; a press
    // that moved the current row was already reported through currentChanged.
    if (controller_ && after.isValid() && after == before && indexAt(event->position().toPoint()) == after) {
        controller_->GridSelectCell(after.row() + 1);
    }
}

// Widths the user drags are kept for the settings.
void TEntryGrid::GridMouseUp() {
    // Stored so that applyColumnWidths after a rebuild keeps the widths the user dragged.
    keyColumnWidth_ = columnWidth(0);
    if (model_->ShortcutColumn()) shortcutColumnWidth_ = columnWidth(1);
}

bool TEntryGrid::eventFilter(QObject* watched, QEvent* event) {
    // The header sections are not clickable, so the release is watched on the header's viewport,
    // where the column dividers are dragged.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) GridMouseUp();
    return QTableView::eventFilter(watched, event);
}

} // namespace tv
