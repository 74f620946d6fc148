/*
 * Prints text lines with Qt. Choose lets the print dialog configure the member QPrinter, and
 * PrintLines renders into that same printer, so the last choice carries over to every later
 * document.
 */
#include "platform/QtPrinter.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QtPrintSupport/QPrintDialog>

#include "platform/InstalledService.h"

namespace tv {

bool QtPrinter::Choose(QWidget* owner) {
    QPrintDialog dialog(&printer_, owner);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::PrintLines(const QStringList& lines) {
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    // Joining with '\n' makes each entry its own printed line; an empty list prints an empty
    // document.
    document.setPlainText(lines.join(QLatin1Char('\n')));
    document.print(&printer_);
}

Printer& CurrentPrinter() {
    if (Printer* installed = InstalledService<Printer>::get()) return *installed;
    static QtPrinter printer;
    return printer;
}

} // namespace tv
