// Print to File: the listing's bytes, and the command with scripted file dialogs over the fake
// main window: the file written, Cancel, a file that cannot be created, and the window and the
// file-dialog flag afterwards.
#include <gtest/gtest.h>

#include "app/PrintListing.h"
#include "platform/FakeClock.h"
#include "platform/MemoryClipboard.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/Exceptions.h"
#include "tests/app/EntryViewFakes.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

using Lines = std::vector<std::string>;

// The fixture builds the command over the fake scene's window, controller and file dialogs, with a
// fake clock and a hook that records "hook 3", so scene.lines shows the order of hiding, the hook
// and showing.
class PrintListingTest : public ::testing::Test {
protected:
    EntryScene scene;
    FakeClock clock;
    TempDir dir;
    PrintListing listing{scene.window, *scene.controller, scene.fileDialogs, clock,
                         [this] { scene.trace("hook 3"); }};

    // The third entry, added with 1 in the fifth argument, is the one the listing leaves out;
    // "zeta"'s text holds a control byte to be cleaned, and "alpha"'s text holds a NUL.
    void entries() {
        scene.add("zeta", "last\x07text", 0, 0, 0, "");
        scene.add("alpha", "tab\there\r\nline\0hidden", 0, 0, 0, "first one");
        scene.add("linked", "not listed", 0, 0, 1, "from a link");
    }
};

TEST_F(PrintListingTest, ListingHoldsOwnEntriesInKeywordOrderWithCleanedTexts) {
    entries();
    // The text is given again with an explicit length, so the bytes after the NUL reach the item.
    scene.list().GetItem(0)->SetText(std::string("tab\there\r\nline\0hidden", 22));
    // "alpha" comes before "zeta" although it was added later. The \x07 becomes a space, and the
    // text ends at the NUL, so "hidden" is dropped. Each entry starts with two CR LF pairs.
    EXPECT_EQ(ListingBytes("C:\\d\\f.tpf", "12/16/26", scene.list()),
              "File: C:\\d\\f.tpf\r\n"
              "Printed: 12/16/26\r\n"
              "\r\n\r\nKEYWORD: alpha\r\nDESCRIPTION: first one\r\ntab\there\r\nline"
              "\r\n\r\nKEYWORD: zeta\r\nDESCRIPTION: \r\nlast text");
    scene.list().Clear();
    // An empty list gives only the two header lines.
    EXPECT_EQ(ListingBytes("p", "d", scene.list()), "File: p\r\nPrinted: d\r\n");
}

// Each byte from 1 to 255 goes through once. Bytes 32 and up, tab, LF and CR stay as they are, and
// every other control byte turns into a space, so 255 bytes in gives 255 bytes out. For example,
// byte 7 comes out as ' '.
TEST_F(PrintListingTest, CleaningKeepsTabLineBreaksAndHighBytes) {
    std::string everyByte;
    for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::string cleaned = CleanListingText(everyByte);
    ASSERT_EQ(cleaned.size(), 255u);
    for (int b = 1; b < 256; ++b) {
        const bool kept = b >= 32 || b == '\t' || b == '\n' || b == '\r';
        EXPECT_EQ(static_cast<unsigned char>(cleaned[b - 1]), kept ? b : ' ') << b;
    }
}

TEST_F(PrintListingTest, AFailedWriteRaisesAndKeepsWhatWasWritten) {
    entries();
    MemoryStream inner;
    // The stream lets 30 bytes through: "File: path\r\n" is 12, "Printed: date\r\n" is 15, which
    // makes 27, then "\r\n" makes 29, and one "\r" makes 30. The next byte fails.
    FailingStream out(inner, 30);
    EXPECT_THROW(WriteListing(out, "path", "date", scene.list()), EWriteError);
    EXPECT_EQ(inner.data(), "File: path\r\nPrinted: date\r\n\r\n\r");
}

TEST_F(PrintListingTest, PrintWritesTheChosenFileAndLeavesTheClipboardAlone) {
    entries();
    auto clipboard = std::make_shared<MemoryClipboard>();
    clipboard->setText("the user's text");
    setCurrentClipboard(clipboard);
    // The clock is fixed, but the date is read back from ListingDate rather than written out here.
    clock.setNow(std::chrono::system_clock::from_time_t(1797400000));
    const std::string file = dir.file("list.txt");
    // The older 5000-byte file must end up equal to the new, shorter listing, so it is replaced
    // whole.
    writeFile(file, std::string(5000, 'o'));   // an older, longer listing is replaced
    scene.fileDialogs.choose(QString::fromStdString(file));

    listing.PrinttoFile1Click(CommandSender::MenuItem);
    const std::string date = listing.ListingDate();
    EXPECT_FALSE(date.empty());
    // The file holds the same bytes as ListingBytes, with the scene's current file as the path.
    EXPECT_EQ(readFile(file), ListingBytes(EntryScene::kCurrentFile, date, scene.list()));
    // The clipboard text stays as the user left it, so printing does not pass through the
    // clipboard.
    EXPECT_EQ(clipboard->text(), QString("the user's text"));
    EXPECT_EQ(scene.lines, (Lines{"hide", "hook 3", "show"}));
    EXPECT_FALSE(scene.controller->FileDialogOpen());
    // No dialog flag is left set and no wait cursor is left on once the command returns.
    EXPECT_EQ(scene.window.waitCursors, 0);
    setCurrentClipboard(nullptr);

    // The first request asks for a Save dialog with a .txt filter, a TXT suffix added by default,
    // a question before overwriting, and the config folder to start in.
    const FileDialogRequest& request = scene.fileDialogs.requests().at(0);
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.filters, (QStringList{"Text File (*.txt *.TXT)", "All Files (*)"}));
    EXPECT_EQ(request.defaultSuffix, "TXT");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.initialFolder, "/config/");

    // The next time the dialog opens where the last file went.
    scene.fileDialogs.cancel();
    listing.PrinttoFile1Click(CommandSender::MenuItem);
    // After a file is written, the dialog starts in that file's folder, with a trailing slash.
    EXPECT_EQ(scene.fileDialogs.requests().at(1).initialFolder.toStdString(), dir.path() + "/");
}

TEST_F(PrintListingTest, CancelAndFailuresBringTheWindowBack) {
    entries();
    scene.fileDialogs.cancel();
    listing.PrinttoFile1Click(CommandSender::MenuItem);
    EXPECT_EQ(scene.lines, (Lines{"hide", "hook 3", "show"}));
    // Cancel still hides the window, runs the hook and shows the window, and it writes nothing.
    EXPECT_EQ(listFolder(dir.path()), "");

    scene.lines.clear();
    const std::string missing = dir.file("no such folder/list.txt");
    scene.fileDialogs.choose(QString::fromStdString(missing));
    listing.PrinttoFile1Click(CommandSender::MenuItem);
    // A path in a folder that does not exist gets an error with the full path, after the window is
    // back.
    EXPECT_EQ(scene.lines, (Lines{"hide", "hook 3", "show", "error Cannot create file " + missing}));
    EXPECT_FALSE(scene.controller->FileDialogOpen());
    EXPECT_EQ(scene.window.waitCursors, 0);

    scene.lines.clear();
    scene.window.visible = false;
    listing.PrinttoFile1Click(CommandSender::MenuItem);
    // With the window hidden at the start, nothing happens at all, not even the hook.
    EXPECT_TRUE(scene.lines.empty());
}

} // namespace
} // namespace tv::test
