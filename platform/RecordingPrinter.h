#pragma once
// A printer for tests: answers the dialog as told and keeps every document's lines. Installed
// while it lives.
#include <vector>

#include "platform/InstalledService.h"
#include "platform/Printer.h"

namespace tv {

class RecordingPrinter : public Printer {
public:
    RecordingPrinter() : installed_(*this) {}

    void setChoice(bool choose) { choose_ = choose; }
    bool Choose(QWidget*) override {
        ++dialogs_;
        return choose_;
    }
    void PrintLines(const QStringList& lines) override { documents_.push_back(lines); }

    int dialogs() const { return dialogs_; }
    const std::vector<QStringList>& documents() const { return documents_; }

private:
    bool choose_ = true;
    int dialogs_ = 0;
    std::vector<QStringList> documents_;
    InstalledService<Printer> installed_;
};

} // namespace tv
