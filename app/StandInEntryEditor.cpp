/*
 * Shows a modal dialog whose keyword, description and text fields are filled from the item; the
 * mode bits decide which fields can be edited, the All bit opening all three. On OK only the
 * editable fields are written back and true is returned; on Cancel the item is left as it was and
 * false is returned.
 */
#include "app/StandInEntryEditor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "store/core/TDictionaryItem.h"
#include "store/ui/MemoText.h"
#include "store/ui/ModalRun.h"

namespace tv {

bool StandInEntryEditor::EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromStdString(title));
    auto* keyword = new QLineEdit(&dialog);
    // The keyword field accepts at most 32 characters, so a longer stored keyword is cut to 32
    // when shown.
    keyword->setMaxLength(32);
    auto* description = new QLineEdit(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    MemoText(keyword).setText(item.GetKeyword());
    MemoText(description).setText(item.GetDescription());
    MemoText(text).setText(item.GetText());
    // With mode 0 every field is read-only, so OK returns true but writes nothing back.
    const bool all = (mode & editmode::All) != 0;
    keyword->setReadOnly(!all && !(mode & editmode::Keyword));
    description->setReadOnly(!all && !(mode & editmode::Description));
    text->setReadOnly(!all && !(mode & editmode::Text));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("&Keyword"), keyword);
    layout->addRow(QStringLiteral("&Description"), description);
    layout->addRow(QStringLiteral("&Text"), text);
    layout->addRow(buttons);
    // Cancel or closing the dialog returns false before any field is read.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    // The read-only flags set from the mode decide which fields are written back.
    if (!keyword->isReadOnly()) item.SetKeyword(MemoText(keyword).text());
    if (!description->isReadOnly()) item.SetDescription(MemoText(description).text());
    if (!text->isReadOnly()) item.SetText(MemoText(text).text());
    return true;
}

} // namespace tv
