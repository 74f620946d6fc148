/*
 * Passes the About box's requests on to the main form: its platform services, program directory,
 * showing and hiding, the report window, the close request and help. Only the registry is resolved
 * here.
 */
#include "app/MainWindowAboutHost.h"

#include "app/MainWindowActivation.h"
#include "app/TMainForm.h"
#include "dialogs/TErrorReportDlg.h"
#include "platform/Registry.h"

namespace tv {

MainWindowAboutHost::MainWindowAboutHost(TMainForm& form, Registry* registry) : form_(form), registry_(registry) {}

MainWindowAboutHost::~MainWindowAboutHost() = default;

Desktop& MainWindowAboutHost::DesktopService() { return form_.DesktopService(); }
Clock& MainWindowAboutHost::ClockService() { return form_.ClockService(); }

// Uses the registry given at construction when there is one. Otherwise it makes one on the first
// call and keeps it, so every later call returns that same object for as long as the host lives.
Registry& MainWindowAboutHost::RegistryService() {
    if (registry_) return *registry_;
    if (!ownRegistry_) ownRegistry_ = std::make_unique<Registry>();
    return *ownRegistry_;
}

std::string MainWindowAboutHost::ProgramDir() const { return form_.ProgramDir(); }
bool MainWindowAboutHost::MainWindowVisible() const { return form_.isVisible(); }
void MainWindowAboutHost::HideMainWindow() { form_.hide(); }
void MainWindowAboutHost::ShowMainWindowAgain() { form_.Activation().ShowMainWindowAgain(); }

void MainWindowAboutHost::ShowReportWindow(const QString& caption, const QString& text, const QString& prompt) {
    tv::ShowReportWindow(caption, text, prompt, &form_);
}

void MainWindowAboutHost::RequestClose() { form_.SetCloseRequested(); }

void MainWindowAboutHost::HelpContext(int context) { form_.HelpContext(context); }

} // namespace tv
