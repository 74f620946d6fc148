/*
 * Lays out an input box by hand. The constructor creates the label, edit and buttons at fixed x
 * positions and the designed size. setUp then stacks them under the prompt and sizes the box to
 * fit.
 */
#include "store/ui/TInputDialogBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace tv {
namespace {

constexpr int kClientWidth = 272;
constexpr int kDesignedClientHeight = 99;
constexpr int kButtonWidth = 77;
constexpr int kButtonHeight = 27;

} // namespace

TInputDialogBox::TInputDialogBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)),
      Edit1(new QLineEdit(this)),
      OKBtn(new QPushButton(tr("OK"), this)),
      CancelBtn(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(QStringLiteral("Input"));
    setFixedSize(kClientWidth, kDesignedClientHeight);
    Label1->move(10, 12);
    // The edit and buttons start at y 0; setUp moves them down below the label.
    Edit1->setGeometry(8, 0, 257, Edit1->sizeHint().height());
    OKBtn->setGeometry(56, 0, kButtonWidth, kButtonHeight);
    CancelBtn->setGeometry(140, 0, kButtonWidth, kButtonHeight);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Edit1->setFocus();
}

void TInputDialogBox::setUp(const QString& caption, const QString& prompt, const QString& text) {
    setWindowTitle(caption);
    Label1->setText(prompt);
    const int lines = static_cast<int>(prompt.count(u'\n')) + 1;
    Label1->resize(Label1->sizeHint().width(), lines * Label1->fontMetrics().lineSpacing());
    // setText cuts to maxLength: lift it first so the default answer arrives whole.
    Edit1->setMaxLength(std::max(Edit1->maxLength(), static_cast<int>(text.size())));
    Edit1->setText(text);
    // QRect::bottom is one less than top plus height, hence the + 1. With a 16-pixel line and a
    // 21-pixel edit, the edit starts at 35 and the buttons at 64, and the box is 99 high, the
    // designed height.
    Edit1->move(Edit1->x(), Label1->geometry().bottom() + 1 + 7);
    const int buttonsTop = Edit1->geometry().bottom() + 1 + 8;
    OKBtn->move(OKBtn->x(), buttonsTop);
    CancelBtn->move(CancelBtn->x(), buttonsTop);
    setFixedSize(kClientWidth, buttonsTop + kButtonHeight + 8);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->geometry().size();
        // Centres the box on the whole primary screen, not only its available area; with no screen
        // the box stays where it is.
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
    }
}

} // namespace tv
