// The entry format on a real X clipboard, read and offered by xclip: what Copy places reads back
// byte for byte under the format's name, and a block that another program offers is pasted.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

#include "app/EntryClipboard.h"
#include "platform/QtClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/app/EntryViewFakes.h"

namespace tv::test {
namespace {

const QString kFormat = QString::fromLatin1(kEntryClipboardFormat);

// Serves the event loop meanwhile: the clipboard's owner must answer the other program.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class EntryClipboardOnX : public ::testing::Test {
protected:
    EntryScene scene;
    QtClipboard system;
    EntryClipboard clipboard{scene.window, *scene.controller, *scene.entries, *scene.commands, scene.hotKeys, system};

    // xclip on the clipboard under the format; our event loop runs meanwhile, so that the owner
    // of the clipboard can answer.
    static QStringList xclipArguments(const char* direction) {
        return {"-selection", "clipboard", "-t", kFormat, direction, "-quiet"};
    }
};

TEST_F(EntryClipboardOnX, AnotherProgramReadsTheCopiedBlockByteForByte) {
    scene.add("hi", "Hello", 0x74, TDictionaryItem::kLockedFlag, 0, "greeting");
    scene.add("two", std::string("caf\xE9\0end", 8));
    scene.entries->RefreshGrid(0);
    scene.grid.click(1);
    scene.grid.shiftClick(2);
    ASSERT_TRUE(clipboard.Copy1Click());
    const QByteArray placed = system.data(kFormat).value_or(QByteArray());
    ASSERT_FALSE(placed.isEmpty());

    QProcess xclip;
    xclip.start("xclip", xclipArguments("-o"));
    ASSERT_TRUE(xclip.waitForStarted(5000));
    ASSERT_TRUE(waitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 5000)) << "xclip got no answer";
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    EXPECT_EQ(xclip.readAllStandardOutput(), placed);
}

TEST_F(EntryClipboardOnX, ABlockOfferedByAnotherProgramIsPasted) {
    scene.add("hi", "already here");
    scene.entries->RefreshGrid(0);
    TDictionaryItem offered;
    offered.SetKeyword("hi");
    offered.SetText("from xclip");
    offered.SetShortCut(0x75);
    const std::string block = *WriteEntryBlock({&offered});
    system.clear();
    ASSERT_TRUE(waitUntil([&] { return !clipboard.HoldsEntries(); }, 5000));

    QProcess xclip;
    xclip.start("xclip", xclipArguments("-i"));
    ASSERT_TRUE(xclip.waitForStarted(5000));
    xclip.write(QByteArray::fromStdString(block));
    xclip.closeWriteChannel();
    ASSERT_TRUE(waitUntil([&] { return clipboard.HoldsEntries(); }, 5000)) << "the format never reached the clipboard";
    EXPECT_EQ(clipboard.PasteEntries(), 1);
    const int index = scene.list().IndexOfKeyword("hi (1)");
    ASSERT_GE(index, 0);
    EXPECT_EQ(scene.list().GetItem(index)->GetText(), "from xclip");
    EXPECT_EQ(scene.list().GetItem(index)->GetShortCut(), 0x75);
    xclip.kill();
    xclip.waitForFinished(5000);
}

} // namespace
} // namespace tv::test
