#pragma once
// The list of a pick-list field: a check box per item instead of the usual highlight (or a bold
// face with a check mark), header items that cannot be picked, text columns on tab stops given in
// average character widths, and a change signal for the current item.
#include <QFont>
#include <QListWidget>
#include <QString>
#include <functional>
#include <vector>

namespace tv {

enum TSelectedStyle { psStandard, psCheckbox, psBoldText, psOwnerDraw };

// text shortened from its end until text + ".." is narrower than room, when it is wider than room.
QString ShortenToWidth(QString text, int room, const std::function<int(const QString&)>& width);
// Where a tab at x goes: the first stop (in pixels from the list's left edge) beyond x, else
// the next multiple of step.
int NextTabPosition(int x, const std::vector<int>& stops, int step);

class TPickList : public QListWidget {
    Q_OBJECT
public:
    explicit TPickList(QWidget* parent = nullptr);

    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    bool UseItemStyles() const { return useItemStyles_; }
    void SetUseItemStyles(bool use);
    bool HeaderBold() const { return headerBold_; }
    void SetHeaderBold(bool bold);
    bool UseTabStops() const { return useTabStops_; }
    void SetUseTabStops(bool use);
    TSelectedStyle SelectedStyle() const { return selectedStyle_; }
    void SetSelectedStyle(TSelectedStyle style);
    // Stops as written, separated by ";". A piece that is no integer raises tv::Exception
    // "<piece> is an invalid tab stop"; the pieces before it stay.
    void SetTabStops(const QString& stops);
    QString GetTabStops() const;
    // The stops in pixels for the font's average character width.
    std::vector<int> TabStopPixels() const;
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    bool MultiSelect() const;
    void SetMultiSelect(bool multi);

    void SetHeader(int index, bool header);
    bool IsHeader(int index) const;

    void Click();
    void Change();
    int LastIndex() const { return lastIndex_; }

signals:
    void listClicked();
    void changed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void relayout();

    bool hideSelection_ = true;
    bool useItemStyles_ = false;
    bool headerBold_ = false;
    bool useTabStops_ = true;
    TSelectedStyle selectedStyle_ = psCheckbox;
    QStringList tabStops_;
    int columns_ = 1;
    int lastIndex_ = -1;
};

} // namespace tv
