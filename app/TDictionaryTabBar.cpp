/*
 * Keeps a QTabBar in step with the tab model in both directions. A model change rebuilds the bar
 * through Sync. A click or drag in the bar goes to the model. While the bar is telling the model
 * about a move, fromBar_ keeps the model's change notice from rebuilding the bar.
 */
#include "app/TDictionaryTabBar.h"

#include <QSignalBlocker>

#include "app/TabStripModel.h"

namespace tv {

TDictionaryTabBar::TDictionaryTabBar(TabStripModel& model, QWidget* parent) : QTabBar(parent), model_(model) {
    setDrawBase(false);
    setMovable(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    // Skipped during onTabMoved, since the bar already shows the order the model is being given.
    model_.OnChanged = [this] {
        if (!fromBar_) Sync();
    };
    connect(this, &QTabBar::currentChanged, this, &TDictionaryTabBar::onCurrentChanged);
    connect(this, &QTabBar::tabMoved, this, &TDictionaryTabBar::onTabMoved);
    Sync();
}

void TDictionaryTabBar::Sync() {
    // With signals blocked, the tabs added and the selection set here do not reach
    // onCurrentChanged, so the rebuild is never taken for a user choice.
    const QSignalBlocker blocker(this);
    while (count() > model_.Count()) removeTab(count() - 1);
    while (count() < model_.Count()) addTab(QString());
    for (int i = 0; i < model_.Count(); ++i) {
        setTabText(i, QString::fromStdString(model_.TabCaption(i)));
        setTabToolTip(i, QString::fromStdString(model_.Text(i)));
    }
    setCurrentIndex(model_.Selected());
}

void TDictionaryTabBar::onCurrentChanged(int index) {
    if (index < 0 || index == model_.Selected()) return;
    // If Select refuses the change, the bar goes back to the model's tab without telling the model
    // again.
    if (!model_.Select(index)) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(model_.Selected());
    }
    Sync();   // a load may have removed or added tabs meanwhile
}

void TDictionaryTabBar::onTabMoved(int from, int to) {
    fromBar_ = true;
    {
        TabStripModel::MovingScope moving(model_);
        model_.Move(from, to);
        model_.Select(currentIndex());
    }
    fromBar_ = false;
}

} // namespace tv
