// The main window as the About box and its start-up splash see it, each with its real window:
// the splash and the program folder written once to the registry, About hiding the window, and
// a refused start that shows the report and the About box and then closes.
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

#include "app/MainWindowAboutHost.h"
#include "app/TMainMenu.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TErrorReportDlg.h"
#include "platform/Registry.h"
#include "store/core/IniFile.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/ModalDriver.h"

namespace tv::test {
namespace {

using Steps = std::vector<std::string>;

// The registry file is read as an IniFile, so this key acts as the section that holds TV8PATH.
constexpr const char* kRegistryKey = "Software\\Tavelkorn for Windows\\Tavelkorn 10.x";

// Presses OK on the modal box that whenModalShows hands over. The cast assumes that widget is a
// TAboutBox.
void clickOk(QWidget* about) { static_cast<TAboutBox*>(about)->OKButton->click(); }

class AboutHostTest : public MainFormTest {
protected:
    // Gives "(none)" when the registry file or the value is missing, so a write that never
    // happened shows as a mismatch with programDir.
    std::string programDirValue() const {
        return IniFile(registry.path()).readString(kRegistryKey, "TV8PATH", "(none)");
    }
};

TEST_F(AboutHostTest, StartUpShowsTheSplashAndRecordsTheProgramFolderOnce) {
    oneTab();
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    // Start-up sleeps on the test clock for exactly the splash time. This total is checked again
    // after the About box, to prove that box adds no sleep.
    EXPECT_EQ(clock.sleptMs(), TAboutBox::kSplashMs);
    EXPECT_EQ(programDirValue(), programDir);
    EXPECT_FALSE(form->CloseRequested());

    form->ShowAtStart();
    pump();
    ASSERT_TRUE(form->isVisible());
    // Deleting the registry file lets the check after the About box see whether anything writes it
    // again.
    std::remove(registry.path().c_str());
    bool mainHidden = false;
    // The handler runs while the About box is modal, so it can see whether the main window was
    // hidden before the box showed.
    whenModalShows("About Tavelkorn for Windows", [&](QWidget* w) {
        mainHidden = !form->isVisible();
        clickOk(w);
    });
    form->Menu->About1->trigger();
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(form->isVisible()) << "the window comes back after OK";
    EXPECT_FALSE(fileExists(registry.path())) << "a later About writes nothing";
    EXPECT_EQ(clock.sleptMs(), TAboutBox::kSplashMs) << "and shows no splash";
}

TEST_F(AboutHostTest, AVersionThatIsRefusedShowsTheReportTheAboutBoxAndCloses) {
    oneTab();
    // Version 7.0 is the one this start refuses, which leads to the error report below.
    desktop.setSystemVersion({7, 0, "", SystemFamily::Windows});
    QString report;
    bool aboutShown = false;
    // The About handler is registered inside the report's handler, so it is only in place once the
    // report is up. It catches the About box that closing the report leads to.
    whenModalShows("Unable to attach to Windows Keyboard DLL", [&](QWidget* w) {
        auto* window = static_cast<TErrorReportDlg*>(w);
        report = window->Memo1->toPlainText();
        whenModalShows("About Tavelkorn for Windows", [&](QWidget* about) {
            aboutShown = true;
            clickOk(about);
        });
        window->CloseBtn->click();
    });
    create();
    ClosedCounter closed(form.get());
    // Start returns 0 and only requests the close. The window stays open until the next pump
    // delivers the posted close.
    EXPECT_EQ(form->Start(), 0);
    EXPECT_TRUE(form->CloseRequested());
    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(report,
              "ERROR: You need a newer version of Tavelkorn\n"
              "PRODUCT: Tavelkorn for Windows Version 10.14\n"
              "Windows Major Version=7\n"
              "Windows Minor Version=0\n"
              "\n"
              "To inquire if there is a fix for this error, please email this complete message along with your "
              "NAME and ADDRESS to\n"
              "\n"
              "Tavelkorn Technical Support\n"
              "Tavelkorn 10 for Linux\n"
              "See the README for where to send this report.\n");
    EXPECT_EQ(form->steps, (Steps{"clipboard format", "application handlers", "splash", "tcl", "tabs", "history",
                                  "current dictionary", "deactivate handler"}))
        << "the create step runs on to its end";
    // No splash sleep on this path, even though a "splash" step is recorded.
    EXPECT_EQ(clock.sleptMs(), 0u);
    EXPECT_EQ(closed.count(), 0);
    pump();
    EXPECT_EQ(closed.count(), 1) << "the posted close ends the program";
    EXPECT_TRUE(boxes.requests().empty()) << "without the exit question";
}

TEST_F(AboutHostTest, TheRegistryIsTheGivenOneOrAPerUserOneMadeOnce) {
    oneTab();
    start();
    // Given a registry, the host returns that same object.
    MainWindowAboutHost given(*form, &registry);
    EXPECT_EQ(&given.RegistryService(), &registry);
    // Given nullptr, the host makes its own registry, and later calls return that same instance.
    MainWindowAboutHost own(*form, nullptr);
    Registry& first = own.RegistryService();
    EXPECT_NE(&first, &registry);
    EXPECT_EQ(&own.RegistryService(), &first);
}

} // namespace
} // namespace tv::test
