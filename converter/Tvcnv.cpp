// The converter program: the main window, which runs unattended when the command line names a
// source, a destination and a type.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "converter/ConverterKeyboardLayout.h"
#include "converter/ConverterUsage.h"
#include "converter/HeadlessStart.h"
#include "converter/HugePageHeap.h"
#include "converter/TMainForm.h"

namespace {

int printUsage(std::FILE* stream, int status) {
    const std::string text = tv::ConverterUsageText();
    std::fwrite(text.data(), 1, text.size(), stream);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> params(argv + 1, argv + argc);
    // Before the toolkit starts: it aborts when a window has no display to go to.
    if (tv::AsksForUsage(params)) return printUsage(stdout, 0);
    const bool unattended = tv::RunsUnattended(params);
    if (!unattended && !tv::HasDisplay()) return printUsage(stderr, 2);
    tv::RestartWithHugePageHeap(argv);
    if (unattended) {
        if (!tv::HasDisplay()) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        tv::SilenceToolkitNotices();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tvcnv"));
    tv::UseDisplayKeyboardLayout();
    // The program ends when the main window closes, with the status of its run.
    QApplication::setQuitOnLastWindowClosed(false);
    tv::converter::TMainForm mainForm(tv::converter::TMainForm::ApplicationParameters());
    QObject::connect(&mainForm, &tv::converter::TMainForm::Closed, &app, [&] { QCoreApplication::exit(mainForm.ExitStatus()); },
                     Qt::QueuedConnection);
    mainForm.show();
    return app.exec();
}
