#pragma once
// Pieces shared by the small dialogs.
#include "store/ui/DialogHelp.h"

class QBoxLayout;
class QLineEdit;
class QString;
class QWidget;
class QDialog;
class QPushButton;

namespace tv {

struct DialogButtonRow {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};

// OK accepts and is the default, Cancel rejects, and Help and F1 ask help for the dialog's
// context.
DialogButtonRow AddDialogButtonRow(QDialog& dialog, QBoxLayout& layout, int helpContext, HelpRequest help);
// The same in a row of their own at the foot of a dialog of fixed size.
DialogButtonRow AddFixedDialogFoot(QDialog& dialog, QBoxLayout& layout, int helpContext, HelpRequest help);

// The edit shows text whole; typing stops at limit characters.
void SetTypingLimitedText(QLineEdit& edit, const QString& text, int limit);

// A dialog stays hidden while a further dialog of its own is up, and shows again however that
// one ends.
class HiddenWhile {
public:
    explicit HiddenWhile(QWidget& window);
    ~HiddenWhile();
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    QWidget& window_;
};

} // namespace tv
