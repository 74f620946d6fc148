#pragma once
// The entries grid of the main window: a table view over the dictionary list (EntryGridModel),
// painted by EntryGridDelegate. Whole rows, one contiguous selection, no horizontal scrolling,
// the last column as wide as the grid, a fixed row height from the grid font. Its events go to
// the entries behaviour once one is attached.
#include <QTableView>
#include <functional>

#include "app/EntriesController.h"

namespace tv {

class EntryGridDelegate;
class EntryGridModel;
class TDictionaryList;

class TEntryGrid : public QTableView, public EntryGridView {
    Q_OBJECT
public:
    explicit TEntryGrid(QWidget* parent = nullptr);
    ~TEntryGrid() override;

    // The list the rows show and the colours they take; before this the grid shows one blank row.
    void Attach(const TDictionaryList& dictionary, const Settings& settings);
    void SetController(EntriesController* controller) { controller_ = controller; }
    std::function<void()> OnDoubleClick;                 // Type It
    std::function<void(const QPoint& global)> OnPopup;   // DictionaryPopup

    // EntryGridView.
    void SetLayout(int rowCount, bool shortcutColumn) override;
    int RowCount() const override;
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    int TopRow() const override;
    void SetTopRow(int row) override;
    int VisibleRows() const override;
    int SelectionTop() const override;
    int SelectionBottom() const override;
    bool RowHighlight() const override { return highlight_; }
    void SetRowHighlight(bool on) override;
    bool HasFocus() const override { return hasFocus(); }
    void Invalidate() override;

    bool DisplayShortcuts() const;
    void SetKeyColumnWidth(int width);
    void SetShortcutColumnWidth(int width);
    int KeyColumnWidth() const { return keyColumnWidth_; }
    int ShortcutColumnWidth() const { return shortcutColumnWidth_; }
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);
    // The last column reaches across the whole grid.
    void SetLastColumnWidth(int width);
    EntryGridDelegate* Delegate() const { return delegate_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumnWidths();
    void GridMouseUp();

    EntryGridModel* model_ = nullptr;
    EntryGridDelegate* delegate_ = nullptr;
    EntriesController* controller_ = nullptr;
    bool highlight_ = false;
    int keyColumnWidth_ = 64;
    int shortcutColumnWidth_ = 64;
    int lastColumnWidth_ = 0;
};

} // namespace tv
