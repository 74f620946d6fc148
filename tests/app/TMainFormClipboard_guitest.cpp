// Copy, Cut and Paste of entries in the main window through the system clipboard (offscreen):
// the clipboard holds only the entry format after a copy, Paste is offered exactly while it is
// there, and a pasted copy arrives renamed.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include "app/EntriesController.h"
#include "app/TEntryGrid.h"
#include "app/TMainMenu.h"
#include "platform/QtClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/app/MainFormFixture.h"

namespace tv::test {
namespace {

// The entry format name as a QString, compared with the clipboard's formats and used to fetch its
// data.
const QString kFormat = QString::fromLatin1(kEntryClipboardFormat);

void sendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &release);
}

class ClipboardWindowTest : public MainFormTest {
protected:
    // An adapter over the real Qt clipboard; the constructor installs it as the current clipboard
    // and the destructor clears it so later tests do not reach it.
    std::shared_ptr<QtClipboard> system = std::make_shared<QtClipboard>();

    ClipboardWindowTest() { setCurrentClipboard(system); }
    ~ClipboardWindowTest() override { setCurrentClipboard(nullptr); }

    void startShown() {
        // RunMinimized=0 lets the window be shown; the single dictionary holds alpha, beta and
        // gamma.
        writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
        writeList("PAGES.CFG", {dictionary("main.tpf", {"alpha", "beta", "gamma"})});
        start();
        form->ShowAtStart();
        pump();
        form->activateWindow();
        // Activating the window and focusing the grid makes the keys sent later move the grid's
        // selection.
        form->Grid->setFocus();
        pump();
    }
    bool pasteOffered() {
        // Emitting aboutToShow lets the menu update its Paste items; true only when both Paste
        // actions are enabled.
        form->Menu->Dictionary1->aboutToShow();
        return form->Menu->Paste1->isEnabled() && form->Menu->Paste2->isEnabled();
    }
    QStringList formats() { return QGuiApplication::clipboard()->mimeData()->formats(); }
    int32_t blockCount() {
        // Counts the blocks in the entry-format data, reading an empty block when that format is
        // absent.
        return EntryBlockReader(system->data(kFormat).value_or(QByteArray()).toStdString()).Count();
    }
};

TEST_F(ClipboardWindowTest, CopyThenPasteGoesThroughTheSystemClipboard) {
    startShown();
    QGuiApplication::clipboard()->setText("the user's text");
    EXPECT_FALSE(pasteOffered());

    sendKey(form->Grid, Qt::Key_Down);   // beta
    form->Menu->Copy1->trigger();
    EXPECT_EQ(formats(), QStringList{kFormat});
    EXPECT_EQ(blockCount(), 1);
    EXPECT_TRUE(pasteOffered());

    form->Menu->Paste2->trigger();
    // The pasted copy is renamed "beta (1)" because beta is still there, and the count rises from
    // 3 to 4.
    EXPECT_GE(form->Dictionary().IndexOfKeyword("beta (1)"), 0);
    EXPECT_EQ(form->Dictionary().Count(), 4);
    EXPECT_TRUE(form->Dictionaries().Modified());

    QGuiApplication::clipboard()->setText("plain again");
    EXPECT_FALSE(pasteOffered());
}

TEST_F(ClipboardWindowTest, CutPutsEverySelectedEntryThere) {
    startShown();
    // Two Shift+Down presses extend the selection from alpha to gamma, three entries.
    sendKey(form->Grid, Qt::Key_Down, Qt::ShiftModifier);
    sendKey(form->Grid, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(form->Entries().SelectedEntryCount(), 3);
    // Remove1 asks for confirmation, answered Yes, then leaves all three entries on the clipboard
    // and none in the dictionary.
    boxes.answer(mrYes);
    form->Menu->Remove1->trigger();
    EXPECT_EQ(blockCount(), 3);
    EXPECT_EQ(form->Dictionary().Count(), 0);

    form->Menu->Paste1->trigger();
    EXPECT_EQ(form->Dictionary().Count(), 3);
    EXPECT_GE(form->Dictionary().IndexOfKeyword("gamma"), 0);
}

} // namespace
} // namespace tv::test
