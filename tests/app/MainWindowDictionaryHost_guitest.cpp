// The main window as the dictionary files and the entries see it, on the real window: the
// hourglass of nested operations, and the history items of the File menu (the window's own
// host keeps its items up to date; a second one on the same window shows the same rules).
#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/MainWindowDictionaryHost.h"
#include "app/TMainMenu.h"
#include "tests/app/MainFormFixture.h"

namespace tv::test {
namespace {

QStringList historyItems(const TMainForm& form) {
    QStringList texts;
    bool after = false;
    for (const QAction* item : form.Menu->File1->actions()) {
        if (after) texts << item->text();
        after = after || item == form.Menu->FileHistory1;
    }
    return texts;
}

TEST_F(MainFormTest, NestedOperationsShowTheHourglassUntilTheOutermostEnds) {
    oneTab();
    start();
    MainWindowDictionaryHost host(*form);
    host.PushWaitCursor();
    host.PushWaitCursor();
    host.PopWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    host.PopWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    host.PopWaitCursor();   // one too many does nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFormTest, TheHistoryItemsReplaceTheLastOnesAndShowTheirPathsAsTheyAre) {
    const std::string other = dictionary("other & more.tpf", {"gamma"});
    oneTab();
    start();
    MainWindowDictionaryHost host(*form);
    host.SetHistoryMenu({"&1 " + configFolder.file("main.tpf"), "&2 " + other});
    host.SetHistoryMenu({"&1 " + other});
    const QStringList items = historyItems(*form);
    ASSERT_EQ(items.size(), 1) << items.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(items[0].contains(QStringLiteral("other && more.tpf"))) << "an ampersand shows as it is";
    host.SetHistoryMenu({});
    EXPECT_TRUE(historyItems(*form).isEmpty());
}

} // namespace
} // namespace tv::test
