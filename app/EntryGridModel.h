#pragma once
// The entries grid's rows as a table model over the dictionary list, read live: a rebuild is one
// model reset and nothing is copied per row. Model row m is grid row m + 1 (the title row is the
// view's header); an empty list still shows one blank row.
#include <QAbstractTableModel>

namespace tv {

class TDictionaryList;

class EntryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EntryGridModel(const TDictionaryList& dictionary, QObject* parent = nullptr);

    // A model reset with the given number of rows and the shortcut column or not.
    void Rebuild(int rows, bool shortcutColumn);
    bool ShortcutColumn() const { return shortcutColumn_; }
    const TDictionaryList& Dictionary() const { return dictionary_; }
    // The entry index of a model row, -1 for the blank row of an empty list.
    int EntryIndex(int modelRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell's text: keyword, the shortcut's key name, or the display description.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TDictionaryList& dictionary_;
    int rows_ = 1;
    bool shortcutColumn_ = true;
};

} // namespace tv
