#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "X11TestSupport.h"
#include "platform/x11/PasteWatch.h"

using namespace tv;

namespace {

// Another program asking for the clipboard, on a connection and a thread of its own, as a
// pasting program does: ConvertSelection, then the property read (a long text piece by piece,
// with a pause after the first piece when asked, before it takes the next).
class Requestor {
public:
    Requestor() : display_(XOpenDisplay(nullptr)) {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display_, window_, PropertyChangeMask);
        XSync(display_, False);
    }
    ~Requestor() {
        if (thread_.joinable()) thread_.join();
        XCloseDisplay(display_);
    }
    Window window() const { return window_; }

    void convert(const char* target, std::chrono::milliseconds pauseAfterFirstPiece = {}) {
        done_ = false;
        refused_ = false;
        received_ = 0;
        thread_ = std::thread([this, target = std::string(target), pauseAfterFirstPiece] { run(target, pauseAfterFirstPiece); });
    }
    bool done() const { return done_; }
    // The answer named no property, or one the owner never wrote (Qt answers so for a target it
    // cannot give).
    bool refused() const { return refused_; }
    size_t received() const { return received_; }
    void join() { thread_.join(); }

private:
    void run(const std::string& target, std::chrono::milliseconds pause) {
        const Atom property = XInternAtom(display_, "TV_PASTE", False);
        const Atom incr = XInternAtom(display_, "INCR", False);
        XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False), XInternAtom(display_, target.c_str(), False),
                          property, window_, CurrentTime);
        XEvent event;
        do XNextEvent(display_, &event);
        while (event.type != SelectionNotify);
        refused_ = true;
        if (event.xselection.property != None) {
            const Atom type = read(property);
            refused_ = type == None;
            if (type == incr) {
                bool first = true;
                for (;;) {
                    do XNextEvent(display_, &event);
                    while (event.type != PropertyNotify || event.xproperty.state != PropertyNewValue);
                    const size_t before = received_;
                    read(property);
                    if (received_ == before) break;   // the empty piece ends the transfer
                    if (first) std::this_thread::sleep_for(pause);
                    first = false;
                }
            }
        }
        done_ = true;
    }
    Atom read(Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window_, property, 0, 0x7FFFFFFF, True, AnyPropertyType, &type, &format, &count, &after, &data);
        if (type != XInternAtom(display_, "INCR", False)) received_ += count * (format / 8);
        if (data) XFree(data);
        return type;
    }

    Display* display_;
    Window window_ = 0;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<bool> refused_{false};
    std::atomic<size_t> received_{0};
};

void setClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    test::serveFor(50);
}

} // namespace

// A paste counts once a text target's conversion is answered with the text: GTK asks for
// TARGETS first and fetches the text afterwards, and it asks for text/plain;charset=utf-8
// first, which Qt refuses, before UTF8_STRING. Qt's answer to a target it cannot give names the
// property all the same but never writes it: only the write tells the text from a refusal.
TEST(PasteWatch, OnlyATextTargetAnsweredWithTheTextCounts) {
    PasteWatch watch;
    Requestor requestor;
    struct Row { bool text; const char* target; bool refused; uint64_t counted; };
    const Row rows[] = {
        {true, "TARGETS", false, 0},
        {true, "TIMESTAMP", false, 0},
        {true, "text/plain;charset=utf-8", true, 0},
        {true, "UTF8_STRING", false, 1},
        {true, "STRING", false, 1},
        {false, "UTF8_STRING", true, 0},
        {false, "STRING", true, 0},
        {false, "TARGETS", false, 0},
    };
    for (const Row& row : rows) {
        if (row.text) {
            setClipboard("pasted text");
        } else {
            auto* data = new QMimeData;
            data->setData("application/x-tv-test", "no text");
            QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
            test::serveFor(50);
        }
        const uint64_t before = watch.answered();
        requestor.convert(row.target);
        ASSERT_TRUE(test::waitUntil([&] { return requestor.done(); })) << row.target;
        requestor.join();
        test::serveFor(30);
        ASSERT_EQ(requestor.refused(), row.refused) << row.target << (row.text ? " of a text" : " of no text");
        EXPECT_EQ(watch.answered() - before, row.counted) << row.target << (row.text ? " of a text" : " of no text");
    }
}

// The wait is for the program that was pasted into: another program's request does not end it.
TEST(PasteWatch, TheWaitIsForThePastingProgram) {
    PasteWatch watch;
    setClipboard("pasted text");
    Requestor pasting, other;
    const uint64_t before = watch.answered();
    other.convert("UTF8_STRING");
    ASSERT_TRUE(test::waitUntil([&] { return other.done(); }));
    other.join();
    test::serveFor(30);
    EXPECT_FALSE(watch.waitBeyond(before, pasting.window(), std::chrono::milliseconds(100)));
    EXPECT_TRUE(watch.waitBeyond(before, other.window(), std::chrono::milliseconds(100)));
    EXPECT_TRUE(watch.waitBeyond(before, 0, std::chrono::milliseconds(100)));
}

// A text too long for one request goes in pieces; the answer is given with the last one.
TEST(PasteWatch, ALongTextCountsOnceItsLastPieceIsOut) {
    PasteWatch watch;
    const QString text(17 * 1024 * 1024, QChar('a'));   // beyond the server's largest request
    setClipboard(text);
    Requestor requestor;
    const uint64_t before = watch.answered();
    requestor.convert("UTF8_STRING", std::chrono::milliseconds(500));
    ASSERT_TRUE(test::waitUntil([&] { return requestor.received() > 0; }, 5000)) << "the first piece";
    test::serveFor(300);
    EXPECT_EQ(watch.answered(), before) << "while the requestor has not taken the rest";
    ASSERT_TRUE(test::waitUntil([&] { return requestor.done(); }, 10000));
    requestor.join();
    EXPECT_EQ(requestor.received(), static_cast<size_t>(text.size()));
    EXPECT_TRUE(test::waitUntil([&] { return watch.answered() == before + 1; }));
}
