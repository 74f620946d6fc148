/*
 * Implements a list widget whose rows are drawn by a delegate in one of several selection styles,
 * with optional bold header rows, tab-stop columns and a multi-column wrapping layout. The
 * delegate reads the list's settings on every paint, so each setter only has to repaint the
 * viewport. Mouse and key events funnel into Click, which keeps headers from being selected in
 * styled multi-select mode. Click emits listClicked, and Change emits changed only when the
 * current row differs from the one last recorded.
 */
#include "input/TPickList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "store/core/Cp1252Qt.h"
#include "store/core/Exceptions.h"

namespace tv {
namespace {

// A valid stop is an optional sign followed by 1 to 10 digits that also fits in an int. For
// example, "9999999999" passes the digit check but fails toInt.
bool isTabStopInteger(const QString& piece) {
    int at = piece.startsWith(u'+') || piece.startsWith(u'-') ? 1 : 0;
    const int digits = piece.size() - at;
    if (digits < 1 || digits > 10) return false;
    for (; at < piece.size(); ++at)
        if (piece[at] < u'0' || piece[at] > u'9') return false;
    bool ok = false;
    piece.toInt(&ok);
    return ok;
}

class PickListDelegate : public QStyledItemDelegate {
public:
    explicit PickListDelegate(TPickList* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Each row is the font height plus a quarter of it, for example 16+4=20 pixels. In
        // multi-column mode each row is a fixed share of the viewport width; in single-column mode
        // it is at least the full viewport width.
        const int h = list_->fontMetrics().height();
        const int width = list_->Columns() > 1 ? list_->viewport()->width() / list_->Columns()
                                               : std::max(QStyledItemDelegate::sizeHint(option, index).width(),
                                                          list_->viewport()->width());
        return {std::max(width, 1), h + h / 4};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TSelectedStyle style = list_->SelectedStyle();
        // The standard and owner-draw styles keep Qt's default painting. Checkbox gets a box, and
        // any other style gets bold text with a tick.
        if (style == psStandard || style == psOwnerDraw) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            painter->save();
            if (style == psCheckbox) drawCheckItem(painter, option, index);
            else drawBoldItem(painter, option, index);
            painter->restore();
        }
        const bool current = index.row() == list_->currentRow();
        // The dotted focus frame is drawn on the focused row. When the list is unfocused and does
        // not hide its selection, it is drawn on the current row instead, which is why
        // focusOutEvent repaints.
        const bool focusShown = (option.state & QStyle::State_HasFocus) ||
                                (!list_->HideSelection() && !list_->hasFocus() && current);
        if (focusShown && style != psStandard) {
            painter->save();
            QPen pen(option.palette.color(QPalette::Text));
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    void drawTabbed(QPainter* painter, int x, int top, int height, const QString& text) const {
        const QFontMetrics metrics(painter->font());
        // Custom stops come first and are then followed by defaults every 8 average character
        // widths. Tabs split the text only when tab stops are in use.
        const std::vector<int> stops = list_->UseTabStops() ? list_->TabStopPixels() : std::vector<int>();
        const int step = 8 * std::max(1, metrics.averageCharWidth());
        const QStringList segments = list_->UseTabStops() ? text.split(u'\t') : QStringList{text};
        for (int i = 0; i < segments.size(); ++i) {
            if (i > 0) x = NextTabPosition(x, stops, step);
            painter->drawText(QRect(x, top, std::max(1, metrics.horizontalAdvance(segments[i]) + 1), height),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, segments[i]);
            x += metrics.horizontalAdvance(segments[i]);
        }
    }

    void drawCheckItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QRect r = option.rect;
        const int h = r.height();
        const bool header = list_->UseItemStyles() && list_->IsHeader(index.row());
        QFont font = list_->font();
        if (header && list_->HeaderBold()) font.setBold(true);
        painter->setFont(font);
        const QFontMetrics metrics(font);
        QString text = index.data(Qt::DisplayRole).toString();
        const int columns = list_->Columns();
        if (columns > 1) {
            // Example: a width of 300 with 3 columns, h=16 and an average character width of 7
            // gives (300+0)/3-1=99, minus 21 leaves 78 pixels for the text. A header has no box,
            // so it gains h pixels.
            const int room = (list_->width() + columns - 3) / columns - 1 + (header ? h : 0) -
                             3 * metrics.averageCharWidth();
            text = ShortenToWidth(text, room, [&](const QString& t) { return metrics.horizontalAdvance(t); });
        }
        painter->fillRect(r, option.palette.color(QPalette::Base));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->setBrush(Qt::NoBrush);
        if (header) {
            drawTabbed(painter, r.left() + 4, r.top(), h, text);
            return;
        }
        // The box is a square of side h-3. A selected row draws both diagonals through it as an X.
        painter->drawRect(r.left() + 2, r.top() + 1, h - 3, h - 3);
        if (option.state & QStyle::State_Selected) {
            painter->drawLine(r.left() + 2, r.top() + 1, r.left() + h - 1, r.top() + h - 2);
            painter->drawLine(r.left() + h - 1, r.top() + 1, r.left() + 2, r.top() + h - 2);
        }
        drawTabbed(painter, r.left() + h + 4, r.top(), h, text);
    }

    void drawBoldItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        QFont font = list_->font();
        font.setBold(selected);
        painter->setFont(font);
        painter->fillRect(r, option.palette.color(QPalette::Base));
        const QColor ink = option.palette.color(QPalette::Text);
        painter->setPen(ink);
        if (selected) {
            // The tick is drawn in a 12-pixel-high area centred in the row. The text starts at 15
            // pixels whether the row is selected or not, so text does not shift when selection
            // changes.
            const int x = r.left() + 1, y = r.top() + (r.height() - 12) / 2;
            QPen pen(ink, 2);
            painter->setPen(pen);
            painter->drawPolyline(QPolygon({QPoint(x + 1, y + 6), QPoint(x + 4, y + 10), QPoint(x + 11, y + 1)}));
            painter->setPen(ink);
        }
        drawTabbed(painter, r.left() + 15, r.top(), r.height(), index.data(Qt::DisplayRole).toString());
    }

    TPickList* list_;
};

} // namespace

// Characters are dropped until the text plus ".." is narrower than room, then ".." is appended. If
// nothing fits, only ".." is returned.
QString ShortenToWidth(QString text, int room, const std::function<int(const QString&)>& width) {
    if (width(text) <= room) return text;
    while (!text.isEmpty() && width(text + QStringLiteral("..")) >= room) text.chop(1);
    return text + QStringLiteral("..");
}

// Returns the first stop strictly right of x. Past the last stop it returns the next multiple of
// step, for example x=100 and step=56 give 112. A step below 1 is treated as 1.
int NextTabPosition(int x, const std::vector<int>& stops, int step) {
    for (int stop : stops)
        if (stop > x) return stop;
    step = std::max(1, step);
    return (x / step + 1) * step;
}

TPickList::TPickList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new PickListDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    relayout();
}

void TPickList::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    viewport()->update();
}

void TPickList::SetUseItemStyles(bool use) {
    useItemStyles_ = use;
    viewport()->update();
}

void TPickList::SetHeaderBold(bool bold) {
    headerBold_ = bold;
    viewport()->update();
}

void TPickList::SetUseTabStops(bool use) {
    // The early return skips a repaint when the value does not change.
    if (use == useTabStops_) return;
    useTabStops_ = use;
    viewport()->update();
}

void TPickList::SetSelectedStyle(TSelectedStyle style) {
    if (style == selectedStyle_) return;
    selectedStyle_ = style;
    viewport()->update();
}

void TPickList::SetTabStops(const QString& stops) {
    tabStops_.clear();
    if (stops.isEmpty()) return;
    for (qsizetype from = 0;;) {
        // On the first piece the search starts at 1, so a ';' at position 0 is not taken as a
        // separator. It stays in the first piece and fails the integer check.
        const qsizetype at = stops.indexOf(u';', from == 0 ? 1 : from);
        const QString piece = stops.mid(from, at < 0 ? -1 : at - from);
        // Stops are kept as text. On a bad piece the pieces before it stay stored and the
        // exception is thrown. For example, "4;x" keeps "4" and throws. An empty piece, as in
        // "4;;8" or a trailing ';', also fails.
        if (!isTabStopInteger(piece)) {
            viewport()->update();
            throw Exception(toCp1252(piece) + " is an invalid tab stop");
        }
        tabStops_ << piece;
        if (at < 0) break;
        from = at + 1;
    }
    viewport()->update();
}

QString TPickList::GetTabStops() const {
    return tabStops_.join(u';');
}

std::vector<int> TPickList::TabStopPixels() const {
    const int w = fontMetrics().averageCharWidth();
    std::vector<int> pixels;
    // Stops are counted in average character widths: a stop of 12 with a width of 7 gives 84
    // pixels.
    for (const QString& stop : tabStops_) pixels.push_back(static_cast<int>(static_cast<int64_t>(stop.toInt()) * w));
    return pixels;
}

void TPickList::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    relayout();
}

void TPickList::relayout() {
    setFlow(QListView::TopToBottom);
    // Items run top to bottom and wrap into further columns only when there is more than one
    // column. The horizontal scroll bar is shown only in multi-column mode.
    setWrapping(columns_ > 1);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(columns_ > 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    doItemsLayout();
    viewport()->update();
}

bool TPickList::MultiSelect() const {
    return selectionMode() == QAbstractItemView::MultiSelection;
}

void TPickList::SetMultiSelect(bool multi) {
    setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

void TPickList::SetHeader(int index, bool header) {
    // The header flag is bit 1 of the item's UserRole data. An index with no item is ignored by
    // SetHeader and reads as false in IsHeader.
    if (QListWidgetItem* it = item(index)) it->setData(Qt::UserRole, header ? 1 : 0);
}

bool TPickList::IsHeader(int index) const {
    const QListWidgetItem* it = item(index);
    return it && (it->data(Qt::UserRole).toInt() & 1);
}

void TPickList::Click() {
    const int current = currentRow();
    // In styled multi-select mode a clicked header is deselected at once, so headers never stay
    // selected.
    if (useItemStyles_ && MultiSelect() && IsHeader(current)) item(current)->setSelected(false);
    emit listClicked();
    if (currentRow() != lastIndex_) Change();
}

void TPickList::Change() {
    // lastIndex_ records the row that Click compares against, so changed fires only once per row
    // change.
    lastIndex_ = currentRow();
    emit changed();
}

void TPickList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // Only a left-button release over an item counts as a click.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) Click();
}

void TPickList::keyPressEvent(QKeyEvent* event) {
    QToolTip::hideText();
    const int before = currentRow();
    const auto selectionBefore = selectedItems();
    QListWidget::keyPressEvent(event);
    // A key counts as a click only if it moved the current row or changed the selection.
    if (currentRow() != before || selectedItems() != selectionBefore) Click();
}

void TPickList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // Column widths come from the viewport width in sizeHint, so items are laid out again after
    // each resize.
    doItemsLayout();
}

void TPickList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

} // namespace tv
