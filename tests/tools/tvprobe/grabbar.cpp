// grabbar h|v THICKNESS PARENT_W PARENT_H POS A=L,T,W,H B=L,T,W,H EVENT...: a grab bar of that
// style and thickness in a parent of that client size, set to POS, fitted and sizing its two
// windows; prints "bar L,T,W,H A L,T,W,H B L,T,W,H". Then the left-button events:
//   press:X,Y   prints "confine LO HI"
//   move:X,Y    prints "band L,T,W,H" when the band changed
//   release     prints the bar line, then "OnMove" for each time it fired
// Points are in the parent's coordinates; a move or release without a press prints nothing.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <ostream>
#include <sstream>

#include "app/TGrabBar.h"
#include "tests/tools/tvprobe/OffscreenApplication.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

// Bounds every number parsed here: coordinates and positions may range from -kMaxExtent to
// kMaxExtent, while sizes and the thickness range from 0 to kMaxExtent.
constexpr long long kMaxExtent = 100000;

// Needs the prefix "NAME=" followed by exactly four comma-separated numbers. Example:
// "A=0,0,100,50" gives QRect(0,0,100,50). Width and height cannot be negative.
QRect parseWindow(const std::string& text, const std::string& name) {
    if (text.rfind(name + "=", 0) != 0) throw UsageError("expected " + name + "=L,T,W,H: " + text);
    const auto f = splitFields(text.substr(name.size() + 1), ',');
    if (f.size() != 4) throw UsageError("expected " + name + "=L,T,W,H: " + text);
    return QRect(static_cast<int>(parseDecimal(f[0], -kMaxExtent, kMaxExtent)),
                 static_cast<int>(parseDecimal(f[1], -kMaxExtent, kMaxExtent)),
                 static_cast<int>(parseDecimal(f[2], 0, kMaxExtent)), static_cast<int>(parseDecimal(f[3], 0, kMaxExtent)));
}

// at is left empty for Release, which has no coordinates of its own.
struct BarEvent {
    enum Kind { Press, Move, Release } kind;
    QPoint at;
};

// "release" must match exactly; otherwise the text must begin with "press:" or "move:" followed by
// two numbers. Example: "move:10,-5" gives a Move at (10,-5).
BarEvent parseEvent(const std::string& text) {
    if (text == "release") return {BarEvent::Release, {}};
    for (const auto& [prefix, kind] : {std::pair{"press:", BarEvent::Press}, std::pair{"move:", BarEvent::Move}}) {
        const std::string p = prefix;
        if (text.rfind(p, 0) != 0) continue;
        const auto f = splitFields(text.substr(p.size()), ',');
        if (f.size() != 2) throw UsageError("expected " + p + "X,Y: " + text);
        return {kind, QPoint(static_cast<int>(parseDecimal(f[0], -kMaxExtent, kMaxExtent)),
                             static_cast<int>(parseDecimal(f[1], -kMaxExtent, kMaxExtent)))};
    }
    throw UsageError("unknown event: " + text);
}

// Uses the same L,T,W,H layout as the A= and B= arguments, so printed rectangles can be passed
// back in as input.
std::string rectText(QRect r) {
    std::ostringstream s;
    s << r.left() << "," << r.top() << "," << r.width() << "," << r.height();
    return s.str();
}

// Points are mapped from parent coordinates into the bar's own coordinates, and sendEvent delivers
// them at once, so the drag state can be read as soon as the call returns.
void sendMouse(QWidget* bar, QEvent::Type type, QPoint inParent, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local(bar->mapFromParent(inParent));
    QMouseEvent event(type, local, bar->mapToGlobal(local), button, held, {});
    QApplication::sendEvent(bar, &event);
}

// All arguments are parsed before the offscreen application and widgets exist, so a usage error
// creates no widgets.
int grabbarCommand(const Args& args, std::ostream& out) {
    if (args.size() < 7) throw UsageError("seven arguments before the events expected");
    if (args[0] != "h" && args[0] != "v") throw UsageError("style is h or v");
    const auto style = args[0] == "h" ? tv::GrabBarStyle::gbHorizontal : tv::GrabBarStyle::gbVertical;
    const int thickness = static_cast<int>(parseDecimal(args[1], 0, kMaxExtent));
    const QSize parentSize(static_cast<int>(parseDecimal(args[2], 0, kMaxExtent)),
                           static_cast<int>(parseDecimal(args[3], 0, kMaxExtent)));
    const int position = static_cast<int>(parseDecimal(args[4], -kMaxExtent, kMaxExtent));
    const QRect a = parseWindow(args[5], "A");
    const QRect b = parseWindow(args[6], "B");
    std::vector<BarEvent> events;
    for (size_t i = 7; i < args.size(); ++i) events.push_back(parseEvent(args[i]));

    // Created before any QWidget, as Qt requires; the child windows and the bar are deleted with
    // parent.
    OffscreenApplication application;
    QWidget parent;
    parent.resize(parentSize);
    QWidget* windowA = new QWidget(&parent);
    QWidget* windowB = new QWidget(&parent);
    windowA->setGeometry(a);
    windowB->setGeometry(b);
    auto* bar = new tv::TGrabBar(&parent);
    bar->SetStyle(style);
    bar->SetThickness(thickness);
    // Only the coordinate along the drag axis is replaced: top for a horizontal bar, left for a
    // vertical one. The rest keeps the bar's own geometry after SetThickness.
    QRect bounds = bar->geometry();
    if (style == tv::GrabBarStyle::gbHorizontal) {
        bounds.moveTop(position);
    } else {
        bounds.moveLeft(position);
    }
    bar->SetBounds(bounds);
    // The windows are attached after the bar is fitted, and the first bar line is printed after
    // all of these calls, so it shows the geometry they left.
    bar->FitToParent();
    bar->SetWindowA(windowA);
    bar->SetWindowB(windowB);
    int moves = 0;
    // Counts OnMove calls; the count is reset at each release so that it covers only that release.
    bar->OnMove = [&moves] { ++moves; };
    auto printBar = [&] {
        out << "bar " << rectText(bar->geometry()) << " A " << rectText(windowA->geometry()) << " B "
            << rectText(windowB->geometry()) << "\n";
    };
    printBar();

    // Keeps the point of the last press or move, because a release is sent at that point.
    QPoint pointer;
    for (const BarEvent& e : events) {
        switch (e.kind) {
        case BarEvent::Press:
            pointer = e.at;
            sendMouse(bar, QEvent::MouseButtonPress, pointer, Qt::LeftButton, Qt::LeftButton);
            // The "confine" line appears only when the press started a drag.
            if (bar->Drag().active()) {
                out << "confine " << bar->Drag().confinement().lo << " " << bar->Drag().confinement().hi << "\n";
            }
            break;
        case BarEvent::Move: {
            pointer = e.at;
            const QRect before = bar->Drag().band();
            const bool dragging = bar->Drag().active();
            // The left button counts as held only while a drag is active, and a "band" line is
            // printed only when the band changed during that move.
            sendMouse(bar, QEvent::MouseMove, pointer, Qt::NoButton, dragging ? Qt::LeftButton : Qt::NoButton);
            if (dragging && bar->Drag().band() != before) out << "band " << rectText(bar->Drag().band()) << "\n";
            break;
        }
        case BarEvent::Release: {
            // A release with no active drag sends nothing and prints nothing.
            if (!bar->Drag().active()) break;
            moves = 0;
            sendMouse(bar, QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
            // The bar line shows the geometry after the release, followed by one "OnMove" line for
            // each call counted during that release.
            printBar();
            for (int i = 0; i < moves; ++i) out << "OnMove\n";
            break;
        }
        }
    }
    return 0;
}

TVPROBE_COMMAND("grabbar", "h|v THICKNESS PARENT_W PARENT_H POS A=L,T,W,H B=L,T,W,H EVENT...", grabbarCommand);

} // namespace
} // namespace tvprobe
