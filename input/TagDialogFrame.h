#pragma once
// What the tag dialogs share: a window without a close button (a close by the window manager
// takes Cancel's road), their placement in a section of their own, the OK, Cancel and Help
// column, and the masked variable box.
#include <QDialog>
#include <string>

#include "input/TagDialogContext.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tv {

class TagDialogFrame : public QDialog {
public:
    TagDialogFrame(QWidget* owner, const TagDialogContext& context, const QString& caption, int helpContext,
                   const char* section);
    ~TagDialogFrame() override;

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    // The OK, Cancel and Help buttons, top to bottom, in a column of their own.
    QVBoxLayout* buttonColumn();
    // Restores the saved place once the controls are laid out; fixed dialogs keep their size.
    void placeAtStart(bool fixedSize);
    // Sixteen optional letters or digits; read it with VarNameFromMaskText(displayText()).
    static QLineEdit* variableBox(QWidget* parent);
    // The rows "&Input Prompt:" (at most 100 characters) and "&Variable Name:".
    void addPromptAndVariable(QFormLayout* fields, QLineEdit*& prompt, QLineEdit*& variable);
    // Enter in edit: the press is swallowed (no click of the default button), the release
    // clicks OK when it is enabled.
    void clickOkOnEnterRelease(QLineEdit* edit);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TagDialogContext context_;

private:
    int helpContext_;
    const char* section_;
    QLineEdit* enterEdit_ = nullptr;
};

} // namespace tv
