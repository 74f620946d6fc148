#pragma once
// The main window as the About box and its start-up splash see it: the platform services, the
// per-user registry, the report window, and the request to close when the start is refused.
// Owned by TMainForm.
#include <memory>

#include "dialogs/AboutBoxHost.h"

namespace tv {

class TMainForm;

class MainWindowAboutHost : public AboutBoxHost {
public:
    // registry: null for the per-user one, made when first asked for.
    MainWindowAboutHost(TMainForm& form, Registry* registry);
    ~MainWindowAboutHost() override;

    Desktop& DesktopService() override;
    Clock& ClockService() override;
    Registry& RegistryService() override;
    std::string ProgramDir() const override;
    bool MainWindowVisible() const override;
    void HideMainWindow() override;
    void ShowMainWindowAgain() override;
    void ShowReportWindow(const QString& caption, const QString& text, const QString& prompt) override;
    void RequestClose() override;
    void HelpContext(int context) override;

private:
    TMainForm& form_;
    Registry* registry_;
    std::unique_ptr<Registry> ownRegistry_;
};

} // namespace tv
