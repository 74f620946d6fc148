/*
 * Builds the converter's Qt file dialogs, turning bar-separated description and pattern strings
 * into Qt name filters. Each dialog is created with new on the given parent and handed back for
 * the caller to run.
 */
#include "converter/ConverterFileDialogs.h"

#include <QFileDialog>

namespace tv {

QStringList NameFiltersOf(const QString& barFilter) {
    const QStringList parts = barFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in description and pattern pairs, and a trailing description with no patterns is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            // "*.txt" yields "*.txt *.TXT"; "*.*" yields "*.*" and "*", its upper-case form being
            // a duplicate that is skipped.
            for (const QString& p : {trimmed, trimmed.toUpper(), trimmed == QLatin1String("*.*") ? QStringLiteral("*") : QString()}) {
                if (!p.isEmpty() && !patterns.contains(p)) patterns << p;
            }
        }
        // "All files (*.*)|*.*" becomes "All files (*.*) (*.* *)".
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QFileDialog* MakeOpenDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("Select Source File To Convert"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(NameFiltersOf(QString::fromUtf8(kOpenDialogFilter)));
    return dialog;
}

QFileDialog* MakeSaveDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("Specify the Destination Tavelkorn Dictionary "));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(NameFiltersOf(QString::fromUtf8(kSaveDialogFilter)));
    dialog->setDefaultSuffix(QStringLiteral("TPF"));
    return dialog;
}

} // namespace tv
