/*
 * Shared pieces for building dialogs: the OK, Cancel and Help row wired to accept, reject and
 * help, and a fixed-size foot holding that row. Also a line edit whose typing limit never cuts the
 * text it starts with, and a guard that hides a window for the span of a scope.
 */
#include "dialogs/DialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace tv {

DialogButtonRow AddDialogButtonRow(QDialog& dialog, QBoxLayout& layout, int helpContext, HelpRequest help) {
    // Made without a parent; adding them to the layout places them in the dialog. The object names
    // let the buttons be found with findChild.
    DialogButtonRow row{new QPushButton(QObject::tr("OK")), new QPushButton(QObject::tr("Cancel")),
                        new QPushButton(QObject::tr("&Help"))};
    row.ok->setObjectName(QStringLiteral("OKBtn"));
    row.cancel->setObjectName(QStringLiteral("CancelBtn"));
    row.help->setObjectName(QStringLiteral("HelpBtn"));
    row.ok->setDefault(true);
    for (QPushButton* button : {row.ok, row.cancel, row.help}) layout.addWidget(button);
    QObject::connect(row.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(row.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    ConnectHelp(dialog, row.help, helpContext, std::move(help));
    return row;
}

DialogButtonRow AddFixedDialogFoot(QDialog& dialog, QBoxLayout& layout, int helpContext, HelpRequest help) {
    auto* buttons = new QHBoxLayout;
    layout.addLayout(buttons);
    // SetFixedSize sizes the dialog to its contents and stops the user resizing it.
    layout.setSizeConstraint(QLayout::SetFixedSize);
    return AddDialogButtonRow(dialog, *buttons, helpContext, std::move(help));
}

void SetTypingLimitedText(QLineEdit& edit, const QString& text, int limit) {
    // The limit is raised to the text's length so setText does not truncate it. For example, a
    // limit of 10 and a 15-character text give a maximum length of 15.
    edit.setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
    edit.setText(text);
}

// Shows the window again in the destructor, so it reappears however the scope is left, an
// exception included.
HiddenWhile::HiddenWhile(QWidget& window) : window_(window) { window_.hide(); }

HiddenWhile::~HiddenWhile() { window_.show(); }

} // namespace tv
