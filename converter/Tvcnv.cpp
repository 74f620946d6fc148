// The converter program: the main window, which runs unattended when the command line names a
// source, a destination and a type.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "converter/ConverterKeyboardLayout.h"
#include "converter/HeadlessStart.h"
#include "converter/HugePageHeap.h"
#include "converter/TMainForm.h"

int main(int argc, char* argv[]) {
    tv::RestartWithHugePageHeap(argv);
    const std::vector<std::string> params(argv + 1, argv + argc);
    if (tv::NeedsOffscreenPlatform(params)) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (tv::RunsUnattended(params)) tv::SilenceToolkitNotices();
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
