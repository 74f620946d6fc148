/*
 * Checks a window's layout for tests. CutCaptions walks the widgets visible within the window and
 * names each caption that lacks room, as "ClassName 'caption'". OffCentre measures the frame's
 * centre against the primary screen's centre. SaveWindowShot writes a picture only when
 * TV_WINDOW_SHOTS names a folder. LayoutFaults takes the picture first and then gathers both kinds
 * of fault.
 */
#include "tests/support/WindowLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

namespace tv::test {
namespace {

std::string describe(const QWidget* widget, const QString& caption) {
    return std::string(widget->metaObject()->className()) + " '" + caption.toStdString() + "'";
}

// The text of a push button needs its width inside the style's contents rectangle.
bool pushButtonFits(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = button.rect();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // TextShowMnemonic measures the text as drawn, without the ampersand; an icon adds its width
    // plus a 4-pixel gap.
    int needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull()) needed += button.iconSize().width() + 4;
    return needed <= contents.width();
}

bool labelFits(const QLabel& label) {
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return true;
    // A wrapped label fits when it is as tall as its width needs; an unwrapped one fits when it is
    // as wide as its size hint.
    if (label.wordWrap()) return label.height() >= label.heightForWidth(label.width());
    return label.width() >= label.sizeHint().width();
}

} // namespace

std::vector<std::string> CutCaptions(const QWidget& window) {
    std::vector<std::string> cut;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Widgets hidden inside the window, such as those on a page not shown, are skipped, while
        // the window itself need not be shown.
        if (!widget->isVisibleTo(&window)) continue;
        // QPushButton is tested before QAbstractButton, its base class, so push buttons get the
        // finer contents check.
        if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
            if (!push->text().isEmpty() && !pushButtonFits(*push)) cut.push_back(describe(push, push->text()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // Tool buttons that show only an icon have no caption to cut.
            const bool textual = !button->text().isEmpty() &&
                                 (!qobject_cast<const QToolButton*>(button) ||
                                  static_cast<const QToolButton*>(button)->toolButtonStyle() != Qt::ToolButtonIconOnly);
            if (textual && button->width() < button->sizeHint().width()) cut.push_back(describe(button, button->text()));
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!labelFits(*label)) cut.push_back(describe(label, label->text()));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                const int text = tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width();
                // A tab is cut when it lies partly outside the bar or is narrower than its text.
                if (tab.left() < 0 || tab.right() >= tabs->width() || tab.width() < text) {
                    cut.push_back(describe(tabs, tabs->tabText(i)));
                }
            }
        }
    }
    return cut;
}

std::string OffCentre(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QPoint off = frame.center() - QGuiApplication::primaryScreen()->geometry().center();
    // The slack allows half the frame's extra size plus one pixel: an 800x800 window in an 802x830
    // frame may be off by 2,16.
    const QSize slack = (frame.size() - window.size()) / 2 + QSize(1, 1);
    if (std::abs(off.x()) <= slack.width() && std::abs(off.y()) <= slack.height()) return {};
    return "off the centre by " + std::to_string(off.x()) + "," + std::to_string(off.y());
}

void SaveWindowShot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("TV_WINDOW_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // What the window shows now has reached the screen.
    window.repaint();
    // Events are processed for at least 200 ms, so the repaint has reached the screen before the
    // grab.
    for (QElapsedTimer waited; !waited.isValid() || waited.elapsed() < 200;) {
        if (!waited.isValid()) waited.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QPixmap picture;
    // On the offscreen platform the widget renders itself through grab, without its frame;
    // elsewhere the screen area of the frame is taken, decorations included.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        picture = window.grab();
    } else {
        const QRect frame = window.frameGeometry();
        picture = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

std::vector<std::string> LayoutFaults(QWidget& window, const QString& name, Placed placed) {
    SaveWindowShot(window, name);
    std::vector<std::string> faults = CutCaptions(window);
    if (placed == Placed::Centred) {
        if (const std::string off = OffCentre(window); !off.empty()) faults.push_back(off);
    }
    return faults;
}

} // namespace tv::test
