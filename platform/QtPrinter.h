#pragma once
// The printer through QtPrintSupport: QPrintDialog and a plain-text document.
#include <QtPrintSupport/QPrinter>

#include "platform/Printer.h"

namespace tv {

class QtPrinter : public Printer {
public:
    bool Choose(QWidget* owner) override;
    void PrintLines(const QStringList& lines) override;

private:
    QPrinter printer_;
};

} // namespace tv
