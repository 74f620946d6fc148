// The main program: the application, the platform it runs on, and the one main window, which
// decides from its create step on whether the program runs, hands over to another instance or
// ends.
#include <QGuiApplication>
#include <QSessionManager>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ConfigFolder.h"
#include "app/DialogLogPresenter.h"
#include "app/ProgramPlatform.h"
#include "app/TApplication.h"
#include "app/MainWindowEntryEditorHost.h"
#include "app/TMainForm.h"
#include "platform/InstalledService.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SystemClock.h"
#include "platform/TerminationSignals.h"
#include "platform/TrayIcon.h"
#include "store/core/PathUtils.h"

namespace {

// Skips argument 0, the program path, and converts each remaining argument with the local 8-bit
// encoding.
std::vector<std::string> commandLineParameters() {
    std::vector<std::string> params;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) params.push_back(arguments[i].toLocal8Bit().toStdString());
    return params;
}

// An unset variable and an empty one both give "".
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char* argv[]) {
    tv::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelkorn 10"));
    // Closing windows does not end the program; it ends through the main form's Closed signal or a
    // return from main.
    QApplication::setQuitOnLastWindowClosed(false);
    tv::SetApplicationTitle(QStringLiteral("Tavelkorn 10"));

    // Under test every box is recorded and answered with its default button.
    std::unique_ptr<tv::DialogLogPresenter> loggedBoxes;
    // Declared after loggedBoxes so that it is destroyed first, while the presenter it installs
    // still exists.
    std::optional<tv::InstalledService<tv::DialogPresenter>> installedBoxes;
    // The variable's value is the path of the dialog log; when it is empty, real boxes are shown.
    if (const std::string log = environment("TV10_TEST_DIALOGS"); !log.empty()) {
        loggedBoxes = std::make_unique<tv::DialogLogPresenter>(QString::fromLocal8Bit(log.c_str()));
        installedBoxes.emplace(*loggedBoxes);
    }

    const tv::BackendChoice choice =
        tv::ChooseHookBackend(QGuiApplication::platformName().toStdString(), environment("TV10_HOOK_BACKEND"));
    // An unusable hook backend ends the program with status 1 before any platform object is built.
    if (!choice.error.empty()) {
        tv::ShowExceptionBox(QString::fromStdString(choice.error));
        return 1;
    }
    tv::SystemClock clock;
    tv::ProgramPlatform platform;
    try {
        platform = tv::CreateProgramPlatform(choice.kind, clock);
    } catch (const std::exception& e) {
        tv::ShowExceptionBox(QString::fromStdString(e.what()));
        return 1;
    }
    // The services stay installed until main returns; platform is declared earlier, so it outlives
    // them.
    tv::InstalledService<tv::HookLibrary> installedHooks(*platform.hooks);
    tv::InstalledService<tv::Desktop> installedDesktop(*platform.desktop);
    tv::InstalledService<tv::WindowSystem> installedWindows(*platform.windows);
    tv::TrayIcon tray;
    // Under test the file dialogs are cancelled.
    std::optional<tv::ScriptedFileDialogs> cancelledDialogs;
    std::optional<tv::InstalledService<tv::FileDialogs>> installedDialogs;
    // The file dialogs are replaced only when dialogs are being logged. cancelledDialogs is
    // declared first so that it outlives its installation.
    if (loggedBoxes) installedDialogs.emplace(cancelledDialogs.emplace());

    tv::TMainFormServices services;
    services.hooks = platform.hooks.get();
    services.desktop = platform.desktop.get();
    services.clock = &clock;
    services.tray = &tray;
    services.arguments = commandLineParameters();
    services.programDir = tv::GetProgramDir();
    services.defaultConfigDir = tv::DefaultConfigDir(services.programDir);

    tv::TMainForm mainForm(services);
    // The entry editor is attached before Start, so the create step can already use it.
    mainForm.SetEntryEditor(tv::MakeEntryEditor(mainForm));
    QObject::connect(&mainForm, &tv::TMainForm::Closed, &app, [] { QCoreApplication::exit(0); });
    tv::TerminationSignals terminationSignals;
    // A termination signal asks the form to end the session; its answer is ignored here.
    QObject::connect(&terminationSignals, &tv::TerminationSignals::received, &mainForm, [&] { mainForm.QueryEndSession(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainForm, [&](QSessionManager& manager) {
        // A refusal from the form cancels the session manager's shutdown.
        if (!mainForm.QueryEndSession()) manager.cancel();
    });

    // A nonzero status from Start ends the program with that status before any window is shown.
    if (const int status = mainForm.Start(); status != 0) return status;
    // A close that a script of the create step asked for has run already.
    if (mainForm.Closing()) return 0;
    mainForm.ShowAtStart();
    return app.exec();
}
