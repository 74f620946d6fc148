/*
 * Implements the hint box behind IHintBox. Setters put cp1252 text into labels, keeping the
 * keyword and description bytes for the getters. ShowHint sizes the box to those labels, asks
 * hintPosition where it goes, shows it and hands focus back through the host. Placement is read
 * from the settings file when the box is built and written back when it is destroyed. The mouse
 * handlers move the box by hand during a left drag.
 */
#include "app/TTv5HintBox.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "engine/HintPosition.h"
#include "engine/OptionBits.h"
#include "store/ui/WindowLooks.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/IniFile.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr uint32_t kSimpleBeep = 0xFFFFFFFF;
constexpr int kDesignWidth = 180;
constexpr int kDesignHeight = 33;
constexpr int kLabelMargin = 16;
constexpr int kMinimumWidth = 50;
constexpr int kBottomMargin = 2;
constexpr int kPlacementPercent = 50;

// Labels ignore the mouse, so presses and drags over them reach the box's own handlers. Plain text
// format keeps a '<' in an entry from being read as markup.
QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TTv5HintBox::TTv5HintBox(HintWindowHost& host, Desktop& desktop)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint),
      host_(host), desktop_(desktop) {
    // Together with the WindowDoesNotAcceptFocus flag, this keeps show() from activating the box,
    // so the focused window keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    SetColor(colour::SuggestionWindowDefault);
    setToolTip("Click right mouse to bring up main window");

    KeywordTxt = makeLabel(this, "KeywordTxt", DesignFont("Courier New", 15), Qt::black);
    KeywordTxt->setAlignment(Qt::AlignCenter);
    KeywordTxt->move(4, 0);
    Desc1Txt = makeLabel(this, "Desc1Txt", DesignFont("MS Sans Serif", 12, true), Qt::black);
    Desc1Txt->setAlignment(Qt::AlignCenter);
    Desc1Txt->move(4, 16);
    Desc2Txt = makeLabel(this, "Desc2Txt", DesignFont("MS Sans Serif", 12, true, true), Qt::red);
    // Width 176 is the design width 180 less the 4-pixel left offset.
    Desc2Txt->setGeometry(4, 31, 176, Desc2Txt->sizeHint().height());

    setFixedSize(kDesignWidth, kDesignHeight);
    // Placement is read last, after the fixed design size has been set.
    FormCreate();
}

TTv5HintBox::~TTv5HintBox() { FormDestroy(); }

void TTv5HintBox::FormCreate() {
    IniFile ini = OpenIniFile();
    LoadFormPlacement(ini, kPlacementSection, *this, kPlacementPercent);
}

void TTv5HintBox::FormDestroy() {
    // The destructor is implicitly noexcept, so an exception escaping from here would call
    // std::terminate.
    try {
        IniFile ini = OpenIniFile();
        SaveFormPlacement(ini, kPlacementSection, *this);
    } catch (const std::exception&) {
        // The place is lost for this once; the run still ends cleanly.
    }
}

void TTv5HintBox::SetKeywordText(const std::string& text) {
    // The raw bytes are kept so that KeywordText returns exactly what was set, not text re-encoded
    // from the label.
    keyword_ = text;
    KeywordTxt->setText(fromCp1252(text));
}

void TTv5HintBox::SetDescriptionText(const std::string& text) {
    description_ = text;
    Desc1Txt->setText(fromCp1252(text));
}

void TTv5HintBox::SetDictionaryText(const std::string& text) { Desc2Txt->setText(fromCp1252(text)); }

void TTv5HintBox::SetColor(uint32_t color) {
    QPalette shown = palette();
    shown.setColor(QPalette::Window, StoredColor(color));
    setPalette(shown);
}

QSize TTv5HintBox::fitLabels() {
    const QSize keyword = KeywordTxt->sizeHint();
    const QSize description = Desc1Txt->sizeHint();
    KeywordTxt->setGeometry(0, 0, keyword.width(), keyword.height());
    Desc1Txt->setGeometry(0, KeywordTxt->height(), description.width(), description.height());
    // Example: a keyword hint of 60x18 and a description hint of 120x16 put the description at y
    // 18 with bottom 33. The height is then 33+1+2 = 36 and the width is max(136, 50, 76) = 136.
    const int height = Desc1Txt->geometry().bottom() + 1 + kBottomMargin;
    const int width = std::max({description.width() + kLabelMargin, kMinimumWidth, keyword.width() + kLabelMargin});
    return {width, height};
}

void TTv5HintBox::ShowHint(WindowId window, uint16_t replaceOptions, std::optional<CaretPos> caret) {
    if (replaceOptions & ropt::AutoReplaceBeep) desktop_.beep(kSimpleBeep);
    // The beep above does not depend on this flag; without the flag the box is left as it was.
    if (!(replaceOptions & ropt::AutoReplaceHint)) return;

    const QSize size = fitLabels();
    std::optional<WindowRect> rect;
    // For window 0 no window rectangle is passed, leaving hintPosition only the caret and the
    // screen size.
    if (window != 0) rect = desktop_.windowRect(window);
    const HintPoint at = hintPosition(rect, caret, (replaceOptions & ropt::AutoReplaceHintTrackCaret) != 0,
                                      {size.width(), size.height()}, desktop_.screenSize());
    setFixedSize(size);
    move(at.x, at.y);
    // Both labels are stretched to the box width, so their centred text centres in the box.
    KeywordTxt->resize(size.width(), KeywordTxt->height());
    Desc1Txt->resize(size.width(), Desc1Txt->height());
    Desc2Txt->move(Desc2Txt->x(), size.height());   // below the shown area

    if (!host_.InputFieldMode()) host_.MinimizeApplication();
    show();
    raise();
    host_.RestoreCallerFocus();
}

void TTv5HintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    // With a one-pixel pen, drawRect covers width+1 by height+1 pixels, so the rectangle is shrunk
    // by one to keep the border inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TTv5HintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Example: a box at (100,200) pressed at (130,210) stores (30,10). Moving the cursor to
        // (400,300) then moves the box to (370,290).
        dragOffset_ = global - pos();
    } else if (event->button() == Qt::RightButton) {
        host_.RestoreApplication();
    }
    event->accept();
}

void TTv5HintBox::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - *dragOffset_);
    event->accept();
}

void TTv5HintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragOffset_.reset();
    event->accept();
}

} // namespace tv
