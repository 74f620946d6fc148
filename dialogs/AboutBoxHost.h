#pragma once
// What the About box needs of the main window: the platform services, the main window's
// visibility, the report window (a seam, so that a test sees what it would show), the
// request to close and help. AboutBoxStarted marks the first call of the run, the start-up one.
#include <QString>
#include <string>

namespace tv {

class Clock;
class Desktop;
class Registry;

class AboutBoxHost {
public:
    virtual ~AboutBoxHost() = default;
    virtual Desktop& DesktopService() = 0;
    virtual Clock& ClockService() = 0;
    virtual Registry& RegistryService() = 0;
    virtual std::string ProgramDir() const = 0;   // with a trailing '/'
    virtual bool MainWindowVisible() const = 0;
    virtual void HideMainWindow() = 0;
    virtual void ShowMainWindowAgain() = 0;
    virtual void ShowReportWindow(const QString& caption, const QString& text, const QString& prompt) = 0;
    // The start was refused: the main window closes without starting.
    virtual void RequestClose() = 0;
    // The main window's help for a context number (F1 in the box).
    virtual void HelpContext(int context) = 0;

    bool AboutBoxStarted = false;
};

} // namespace tv
