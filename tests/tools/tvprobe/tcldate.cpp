// tcldate [--today YYYY-MM-DD] VALUE: what the script date box returns for VALUE when OK is
// pressed at once.
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <ostream>

#include "input/TInputFieldForm.h"
#include "input/TclInputBoxes.h"
#include "scripting/ActiveInputBox.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/tools/tvprobe/OffscreenApplication.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

// Builds an offscreen application with a throwaway settings file and a fake session host, presses
// the date box's button as soon as it is shown, and prints the text it leaves in value.
int tcldate(const tvprobe::Args& args, std::ostream& out) {
    QDate today = QDate::currentDate();
    size_t at = 0;
    if (!args.empty() && args[0] == "--today") {
        tvprobe::needArguments(args, 0, 1);
        today = QDate::fromString(QString::fromStdString(args[1]), Qt::ISODate);
        if (!today.isValid()) throw tvprobe::UsageError("YYYY-MM-DD expected: " + args[1]);
        at = 2;
    }
    // Exactly one VALUE must follow: with --today and its date, at is 2, so args must hold three
    // entries.
    if (args.size() != at + 1) throw tvprobe::UsageError("one VALUE expected");
    tvprobe::OffscreenApplication app;
    QTemporaryDir settings;
    // The ini file lives in the temporary folder, which is deleted when settings goes out of
    // scope.
    tv::SetIniFileName(settings.filePath(QStringLiteral("Tavelkrn.ini")).toStdString());
    tv::test::FakeSessionHost host;
    // Queued before the box opens, so the zero-delay timer fires from the event loop running while
    // the box is up, and clicks NextBtn of whichever input box is active then.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<tv::TInputFieldForm*>(tv::ActiveInputBoxWindow())) box->NextBtn->click();
    });
    std::string value = tvprobe::parseText(args[at]);
    // TclInputDate writes the box's answer back into value; false means the box was cancelled.
    if (!tv::TclInputDate(host, value, "Date", today)) throw tv::Exception("the box was cancelled");
    out << value << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("tcldate", "[--today YYYY-MM-DD] VALUE", tcldate);
