/*
 * Checks that PostClick queues its click instead of delivering it at once: nothing happens until
 * processEvents runs. A QPushButton then emits clicked exactly once. A plain widget receives a
 * press followed by a release at its top-left corner. A widget deleted before the queue is
 * processed gets no click.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include "store/ui/PostClick.h"

using namespace tv;

namespace {

// Records each mouse press and release it receives, as the event type and the position in widget
// coordinates. The test can then compare the exact sequence PostClick produced.
class ClickRecorder : public QWidget {
public:
    std::vector<std::pair<QEvent::Type, QPoint>> events;

protected:
    void mousePressEvent(QMouseEvent* e) override { events.emplace_back(e->type(), e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { events.emplace_back(e->type(), e->position().toPoint()); }
};

} // namespace

TEST(PostClick, ClicksAfterTheCurrentEvent) {
    QPushButton button("Hide");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    PostClick(&button);
    EXPECT_EQ(clicks, 0);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);

    ClickRecorder widget;
    widget.resize(50, 50);
    PostClick(&widget);
    EXPECT_TRUE(widget.events.empty());
    QApplication::processEvents();
    const decltype(widget.events) expected = {{QEvent::MouseButtonPress, QPoint(0, 0)},
                                              {QEvent::MouseButtonRelease, QPoint(0, 0)}};
    EXPECT_EQ(widget.events, expected);

    // A widget gone before the click arrives gets nothing, and nothing breaks.
    auto* gone = new QPushButton("Gone");
    QObject::connect(gone, &QPushButton::clicked, [&] { ++clicks; });
    // The click is queued before the delete. clicks staying at 1 after processEvents shows that
    // the queued click was dropped along with the widget.
    PostClick(gone);
    delete gone;
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}
