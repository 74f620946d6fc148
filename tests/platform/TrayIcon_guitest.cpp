#include <gtest/gtest.h>

#include <QMenu>
#include <functional>
#include <memory>

#include "platform/RecordingTrayIconBackend.h"
#include "platform/TrayIcon.h"

using namespace tv;

namespace {

// An icon on the recording backend; its handlers write their names into the same list as the
// backend's calls.
struct Tray {
    RecordingTrayIconBackend* area = new RecordingTrayIconBackend;
    QStringList log;
    QMenu menu;
    std::unique_ptr<TrayIcon> icon = std::make_unique<TrayIcon>(std::unique_ptr<TrayIconBackend>(area));

    Tray() {
        area->onCall = [this](const QString& call) { log << call; };
        icon->OnClick = [this] { log << QStringLiteral("OnClick"); };
        icon->OnDblClick = [this] { log << QStringLiteral("OnDblClick"); };
    }
};

using Step = std::function<void(Tray&)>;

const Step enable = [](Tray& t) { t.icon->setEnabled(true); };
const Step disable = [](Tray& t) { t.icon->setEnabled(false); };
Step caption(const QString& text) {
    return [text](Tray& t) { t.icon->setCaption(text); };
}
const Step withMenu = [](Tray& t) { t.icon->setMenu(&t.menu); };
const Step withoutMenu = [](Tray& t) { t.icon->setMenu(nullptr); };
const Step trigger = [](Tray& t) { t.area->report(TrayActivation::Trigger); };
const Step doubleClick = [](Tray& t) { t.area->report(TrayActivation::DoubleClick); };
const Step context = [](Tray& t) { t.area->report(TrayActivation::Context); };
const Step newIcon = [](Tray& t) { t.icon->setIcon(QIcon()); };

TEST(TrayIcon, KeepsTheNotificationAreaInStep) {
    const QString seventy = QString(70, QLatin1Char('x'));
    struct Row {
        const char* name;
        std::vector<Step> steps;
        QStringList expected;
        bool destroyAtEnd = false;
    };
    const Row rows[] = {
        {"nothing before it is enabled", {caption(QStringLiteral("Tavelkorn")), newIcon}, {}},
        {"enabled: added with the caption's first 62 characters",
         {caption(seventy), enable},
         {QStringLiteral("add ") + QString(62, QLatin1Char('x'))}},
        {"the same value twice does nothing", {enable, enable, disable, disable, enable},
         {"add ", "remove", "add "}},
        {"caption and icon modify a shown entry", {enable, caption(QStringLiteral("Tavelkorn 10")), newIcon},
         {"add ", "modify Tavelkorn 10", "modify Tavelkorn 10"}},
        {"the menu makes no call", {enable, withMenu, withoutMenu}, {"add "}},
        {"destroyed while shown: removed", {caption(QStringLiteral("T")), enable}, {"add T", "remove"}, true},
        {"destroyed while disabled: nothing", {enable, disable}, {"add ", "remove"}, true},
    };
    for (const Row& row : rows) {
        Tray tray;
        for (const Step& step : row.steps) step(tray);
        if (row.destroyAtEnd) tray.icon.reset();
        EXPECT_EQ(tray.log, row.expected) << row.name;
    }
}

TEST(TrayIcon, TurnsTheAreasReportsIntoEvents) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
        QStringList expected;
    };
    const Row rows[] = {
        {"a click", {trigger}, {"OnClick"}},
        {"a double click: click, double click, click", {trigger, doubleClick}, {"OnClick", "OnDblClick", "OnClick"}},
        {"the right button without a menu does nothing", {context}, {}},
        {"the right button opens the menu", {withMenu, context}, {"popup"}},
        {"a menu taken away again", {withMenu, withoutMenu, context}, {}},
    };
    for (const Row& row : rows) {
        Tray tray;
        for (const Step& step : row.steps) step(tray);
        EXPECT_EQ(tray.log, row.expected) << row.name;
    }
    Tray tray;
    withMenu(tray);
    context(tray);
    EXPECT_EQ(tray.area->lastPopup(), &tray.menu);
}

TEST(TrayIcon, AMenuThatIsDestroyedIsForgotten) {
    Tray tray;
    auto* menu = new QMenu;
    tray.icon->setMenu(menu);
    delete menu;
    EXPECT_EQ(tray.icon->menu(), nullptr);
    context(tray);
    EXPECT_TRUE(tray.log.isEmpty());
}

} // namespace
