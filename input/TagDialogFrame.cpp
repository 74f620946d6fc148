/*
 * Gives the tag dialogs their shared frame. The constructor sets the caption, uses the section as
 * the object name, and leaves the close button out through the window hints. A subclass builds its
 * fields, calls buttonColumn for OK, Cancel and Help, and calls placeAtStart after its layout
 * exists; the destructor saves the placement to the same section. An ini error in either direction
 * is swallowed, so the dialog still opens and closes. The event filter handles Enter in a single
 * chosen edit, and variableBox makes the masked name box whose text VarNameFromMaskText reads.
 */
#include "input/TagDialogFrame.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/ui/WindowPlacement.h"

namespace tv {

namespace {
constexpr int kPlacementPercent = 50;
constexpr int kPromptLength = 100;

// The masked variable box: a click past its text puts the caret at the text's end, where typing
// goes on (past the mask's sixteen places it would be dropped).
class VariableNameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        // The base handler places the caret first, and the caret is then clamped. Clicking at
        // place 10 of "abc" followed by thirteen mask blanks moves the caret to 3. A drag that
        // selects text is left as it is.
        if (!hasSelectedText() && cursorPosition() > textEnd()) setCursorPosition(textEnd());
    }

private:
    int textEnd() const {
        const QString shown = displayText();
        qsizetype end = shown.size();
        while (end > 0 && shown[end - 1] == QLatin1Char('_')) --end;
        return static_cast<int>(end);
    }
};
}

TagDialogFrame::TagDialogFrame(QWidget* owner, const TagDialogContext& context, const QString& caption,
                               int helpContext, const char* section)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      context_(context),
      helpContext_(helpContext),
      section_(section) {
    setObjectName(QString::fromLatin1(section));
    setWindowTitle(caption);
}

TagDialogFrame::~TagDialogFrame() {
    // Only EIniFileException is caught, so a missing or unwritable ini costs nothing but the saved
    // placement.
    try {
        IniFile ini = OpenIniFile();
        SaveFormPlacement(ini, section_, *this);
    } catch (const EIniFileException&) {
    }
}

QVBoxLayout* TagDialogFrame::buttonColumn() {
    auto* column = new QVBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) column->addWidget(button);
    // OK is the default button; with autoDefault off, Cancel and Help do not take the default role
    // for Enter when they have focus.
    for (QPushButton* button : {CancelBtn, HelpBtn}) button->setAutoDefault(false);
    column->addStretch(1);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelp(*this, HelpBtn, helpContext_, context_.help);
    return column;
}

void TagDialogFrame::placeAtStart(bool fixedSize) {
    // The size constraint is set before adjustSize so the fixed size follows the finished layout.
    // When no layout has been set, this step is skipped.
    if (fixedSize && layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    // adjustSize runs before the saved placement is loaded, so LoadFormPlacement works from the
    // laid-out size.
    adjustSize();
    try {
        IniFile ini = OpenIniFile();
        LoadFormPlacement(ini, section_, *this, kPlacementPercent);
    } catch (const EIniFileException&) {
    }
}

QLineEdit* TagDialogFrame::variableBox(QWidget* parent) {
    auto* edit = new VariableNameEdit(parent);
    // The mask has sixteen optional letter-or-digit places, with '_' shown for each empty one.
    edit->setInputMask(QStringLiteral("nnnnnnnnnnnnnnnn;_"));
    return edit;
}

void TagDialogFrame::addPromptAndVariable(QFormLayout* fields, QLineEdit*& prompt, QLineEdit*& variable) {
    prompt = new QLineEdit(this);
    prompt->setMaxLength(kPromptLength);
    variable = variableBox(this);
    fields->addRow(QStringLiteral("&Input Prompt:"), prompt);
    fields->addRow(QStringLiteral("&Variable Name:"), variable);
}

void TagDialogFrame::clickOkOnEnterRelease(QLineEdit* edit) {
    enterEdit_ = edit;
    // Only the last edit passed in is acted on. An edit passed earlier keeps the filter, but its
    // events no longer match enterEdit_ and go on to QDialog::eventFilter.
    edit->installEventFilter(this);
}

bool TagDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == enterEdit_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Both the press and the release are consumed. Holding Enter sends auto-repeated
            // pairs, so only the final real release clicks, and it clicks once. With OK disabled,
            // Enter does nothing.
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat() && OKBtn->isEnabled()) OKBtn->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tv
