/*
 * Runs the clipboard conversions against the system clipboard of the Qt GUI application. The
 * one-argument StreamToClipboard writes there and QtClipboard reads from it. A cleared clipboard
 * has no text, so ClipboardToStream fails without touching the stream.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/QtClipboard.h"
#include "store/core/Stream.h"
#include "store/ui/ClipboardText.h"

using namespace tv;

TEST(QtClipboardText, StreamsGoThroughTheSystemClipboard) {
    // Under a GUI application the default clipboard is the system one.
    ASSERT_TRUE(StreamToClipboard(MemoryStream(std::string("a\x07" "b\0", 4))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a b");

    QGuiApplication::clipboard()->setText("p\nq");
    MemoryStream stream;
    QtClipboard clipboard;
    ASSERT_TRUE(ClipboardToStream(stream, clipboard));
    EXPECT_EQ(stream.data(), "p\r\nq");

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(clipboard.text().has_value());
    EXPECT_FALSE(ClipboardToStream(stream, clipboard));
    EXPECT_EQ(stream.data(), "p\r\nq");
}
