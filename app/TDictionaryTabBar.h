#pragma once
// The tab strip of the main window: a view of the tab model. It shows each tab's caption with
// the full path as its tooltip and hands the user's choices to the model: a click selects (a
// refused change puts the selection back), a drag moves the tab and keeps it selected.
#include <QTabBar>

namespace tv {

class TabStripModel;

class TDictionaryTabBar : public QTabBar {
    Q_OBJECT
public:
    TDictionaryTabBar(TabStripModel& model, QWidget* parent = nullptr);

    // Shows the model as it stands.
    void Sync();

private:
    void onCurrentChanged(int index);
    void onTabMoved(int from, int to);

    TabStripModel& model_;
    bool fromBar_ = false;   // the bar itself is telling the model
};

} // namespace tv
