#pragma once
// Printing a plain text: the print dialog, then one document of lines in the printer's default
// font. The Qt printer does the real thing; tests install a recording one (InstalledService<Printer>).
#include <QStringList>

class QWidget;

namespace tv {

class Printer {
public:
    virtual ~Printer() = default;
    // Shows the print dialog over owner; false when it was cancelled.
    virtual bool Choose(QWidget* owner) = 0;
    // Prints the lines, one line of text each, as one document on the printer chosen last.
    virtual void PrintLines(const QStringList& lines) = 0;
};

// The installed Printer, else the Qt one.
Printer& CurrentPrinter();

} // namespace tv
