// The About box on a fake main window: the start-up splash or refusal, and the later modal box.
#include "dialogs/TAboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

#include "dialogs/AboutBoxHost.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/Registry.h"
#include "platform/SimWorld.h"
#include "store/core/IniFile.h"
#include "tests/dialogs/FakeMainWindow.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/WindowLayout.h"
#include "tests/support/TempDir.h"

namespace tv {
namespace {

using test::fileExists;
using test::TempDir;
using test::whenModalShows;

// What the splash looks like at each of its sleeps.
struct SplashLook {
    // The defaults are the opposite of what the splash should show for the button, cursor and
    // bevel, so a field left unset would fail the start-up checks.
    bool okButtonVisible = true;
    bool hourglass = false;
    bool bevelVisible = true;
    QColor productColour;
};

// Takes a snapshot of the visible About box each time the code under test sleeps, then sleeps as
// FakeClock does, so the splash can be checked at each step without real waiting.
class SplashWatchingClock : public FakeClock {
public:
    std::vector<SplashLook> looks;
    QStringList captions;   // every caption the box had since the first sleep

    void sleepMs(uint32_t milliseconds) override {
        if (TAboutBox* box = visibleBox()) {
            // On the first sleep with a box up, it records the current title and subscribes to
            // later changes, so captions holds the whole sequence from then on.
            if (looks.empty()) {
                captions << box->windowTitle();
                QObject::connect(box, &QWidget::windowTitleChanged, [this](const QString& t) { captions << t; });
            }
            // The override cursor is read at sleep time, and a wait cursor then counts as the
            // hourglass.
            const QCursor* cursor = QApplication::overrideCursor();
            looks.push_back({box->OKButton->isVisibleTo(box), cursor && cursor->shape() == Qt::WaitCursor,
                             box->Bevel1->isVisibleTo(box), box->ProductName->palette().color(QPalette::WindowText)});
        }
        // Runs whether or not a box is visible, so sleptMs counts every sleep.
        FakeClock::sleepMs(milliseconds);
    }

    // Returns the first visible TAboutBox among the top-level widgets, or nullptr when none is
    // shown; the tests also use it to prove the splash has closed.
    static TAboutBox* visibleBox() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<TAboutBox*>(w); box && box->isVisible()) return box;
        }
        return nullptr;
    }
};

// A main-window fake that hands out the test's desktop, clock and registry and logs report and
// close requests into calls, beside the hide and show entries the tests expect there.
class FakeAboutHost : public test::FakeMainWindow<AboutBoxHost> {
public:
    FakeAboutHost(Desktop& desktop, Clock& clock, Registry& registry, std::string programDir)
        : desktop_(desktop), clock_(clock), registry_(registry), programDir_(std::move(programDir)) {}

    struct Report {
        QString caption, text, prompt;
    };
    std::vector<Report> reports;

    Desktop& DesktopService() override { return desktop_; }
    Clock& ClockService() override { return clock_; }
    Registry& RegistryService() override { return registry_; }
    std::string ProgramDir() const override { return programDir_; }
    // Records the report instead of opening a window, so the refusal text can be compared.
    void ShowReportWindow(const QString& caption, const QString& text, const QString& prompt) override {
        calls.push_back("report");
        reports.push_back({caption, text, prompt});
    }
    void RequestClose() override { calls.push_back("close requested"); }
    // Kept out of calls, so help presses don't disturb the call-order checks.
    void HelpContext(int context) override { helpContexts.push_back(context); }

    std::vector<int> helpContexts;

private:
    // Held by reference, so the desktop, clock and registry must outlive the host; the fixture's
    // member order ensures this.
    Desktop& desktop_;
    Clock& clock_;
    Registry& registry_;
    std::string programDir_;
};

// The registry section under which the program folder is stored as TV8PATH.
constexpr const char* kRegistryKey = "Software\\Tavelkorn for Windows\\Tavelkorn 10.x";

class AboutBoxTest : public ::testing::Test {
protected:
    // Member order matters here. folder comes before registry, whose path lies inside it, and host
    // comes last because it holds references to the services built above it.
    TempDir folder;
    SimWorld world;
    FakeDesktop desktop{world};
    SplashWatchingClock clock;
    Registry registry{folder.file("config/tavelkorn/registry.ini")};
    FakeAboutHost host{desktop, clock, registry, "/opt/tavelkorn/"};

    std::string programDirValue() const {
        // "(none)" is returned when there is no value, so a test can tell an unwritten key from an
        // empty one.
        return IniFile(registry.path()).readString(kRegistryKey, "TV8PATH", "(none)");
    }
};

TEST_F(AboutBoxTest, TheStartUpCallShowsTheSplashForThreeSecondsAndRecordsTheProgramFolder) {
    struct Case {
        const char* name;
        SystemVersion version;
    };
    const Case cases[] = {
        {"Windows 6.1", {6, 1, "", SystemFamily::Windows}},
        {"Linux 7.0", {7, 0, "", SystemFamily::Linux}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh clock and host for each case, so looks, sleptMs and AboutBoxStarted start clean,
        // while the desktop and registry are shared.
        SplashWatchingClock caseClock;
        FakeAboutHost caseHost{desktop, caseClock, registry, "/opt/tavelkorn/"};
        desktop.setSystemVersion(c.version);
        // Both cases are accepted versions, so the start-up call returns true and asks the host
        // for nothing.
        EXPECT_TRUE(ShowAboutBox(caseHost, true));
        EXPECT_TRUE(caseHost.AboutBoxStarted);
        EXPECT_TRUE(caseHost.calls.empty());
        // Six sleeps add up to 3000 ms. At each one the splash has OK and the bevel hidden and the
        // wait cursor showing.
        EXPECT_EQ(caseClock.sleptMs(), 3000u);
        ASSERT_EQ(caseClock.looks.size(), 6u);
        for (const SplashLook& look : caseClock.looks) {
            EXPECT_FALSE(look.okButtonVisible);
            EXPECT_TRUE(look.hourglass);
            EXPECT_FALSE(look.bevelVisible);
            EXPECT_NE(look.productColour, QColor(0, 0, 255)) << "the window-text colour, not blue";
        }
        ASSERT_FALSE(caseClock.captions.isEmpty());
        EXPECT_EQ(caseClock.captions.first(), "Initializing Tavelkorn . . .");
        // The last caption is the first one with " ." added six times.
        EXPECT_EQ(caseClock.captions.last(), "Initializing Tavelkorn . . ." + QStringLiteral(" .").repeated(6));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back";
        EXPECT_EQ(SplashWatchingClock::visibleBox(), nullptr) << "the box is gone";
        // After the splash the cursor is restored, the box is gone, and the program folder has
        // been written to the registry.
        EXPECT_EQ(programDirValue(), "/opt/tavelkorn/");
    }
}

TEST_F(AboutBoxTest, ALaterCallShowsTheModalBoxWithItsButtonOutOfTheMainWindowsWay) {
    desktop.setSystemVersion({6, 1, "", SystemFamily::Windows});
    ASSERT_TRUE(ShowAboutBox(host, true));
    // The registry file is removed after the start-up call, so each later call can show that it
    // writes nothing.
    std::remove(registry.path().c_str());

    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "main window shown" : "main window hidden");
        host.visible = visible;
        host.calls.clear();
        bool mainHidden = false;
        whenModalShows("About Tavelkorn for Windows", [&](QWidget* w) {
            auto* box = static_cast<TAboutBox*>(w);
            // Sampled while the box is up. A shown main window must be hidden at this point and
            // shown again afterwards.
            mainHidden = !host.visible;
            EXPECT_TRUE(box->OKButton->isVisible());
            EXPECT_TRUE(box->Bevel1->isVisible());
            EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            EXPECT_EQ(box->property("helpContext").toInt(), 1);
            EXPECT_EQ(box->VersionLbl->text(), "Version 10.14");
            EXPECT_EQ(box->ProductName->text(), "Tavelkorn for Windows");
            EXPECT_NEAR(box->ProductName->geometry().center().x(), box->MainPnl->width() / 2, 1);
            // right() is inclusive, so right()+1 is the first pixel past the label, and TMLbl sits
            // 4 pixels beyond it. A label spanning x 100 to 199 puts TMLbl at 204.
            EXPECT_EQ(box->TMLbl->x(), box->ProductName->geometry().right() + 1 + 4);
            EXPECT_TRUE(box->ProductName->toolTip().isEmpty()) << "no hint before a double-click";
            // A double-click on the product name sets its tooltip to the version hint.
            QMouseEvent dblClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box->ProductName, &dblClick);
            EXPECT_EQ(box->ProductName->toolTip(), "Windows Version 6.1");
            box->OKButton->click();
        });
        EXPECT_TRUE(ShowAboutBox(host, false));
        EXPECT_TRUE(mainHidden);
        EXPECT_EQ(host.visible, visible);
        // Only a shown main window is hidden and shown again; a hidden one gets no calls.
        EXPECT_EQ(host.calls, (visible ? std::vector<std::string>{"hide", "show"} : std::vector<std::string>{}));
        EXPECT_FALSE(fileExists(registry.path())) << "the registry is written once a run";
    }
}

// The box holds what it shows and no empty half below it; F1 asks for its context.
TEST_F(AboutBoxTest, TheModalBoxFitsWhatItHoldsAndF1AsksForItsContext) {
    desktop.setSystemVersion({6, 1, "", SystemFamily::Windows});
    ASSERT_TRUE(ShowAboutBox(host, true));
    int emptyBelow = -1;
    bool labelsInside = false;
    std::vector<std::string> faults{"not shown"};
    whenModalShows("About Tavelkorn for Windows", [&](QWidget* w) {
        auto* box = static_cast<TAboutBox*>(w);
        faults = test::LayoutFaults(*box, "about", test::Placed::Centred);
        // bottom() is inclusive, so bottom()+1 is the first row below the bevel. The rest of
        // MainPnl's height is the empty space, which may be at most 12 pixels.
        emptyBelow = box->MainPnl->height() - (box->Bevel1->geometry().bottom() + 1);
        const QRect inside = box->MainPnl->contentsRect();
        labelsInside = inside.contains(box->ProductName->geometry()) && inside.contains(box->TMLbl->geometry()) &&
                       inside.contains(box->VersionLbl->geometry());
        // No help button is passed, and a single help context is expected afterwards.
        test::PressHelpAndF1(*box, nullptr);
        box->OKButton->click();
    });
    ShowAboutBox(host, false);
    EXPECT_LE(emptyBelow, 12);
    EXPECT_TRUE(labelsInside);
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(host.helpContexts, std::vector<int>{TAboutBox::kHelpContext});
}

TEST_F(AboutBoxTest, AVersionAboveSixOfTheOtherFamilyIsRefusedWithTheReport) {
    // Windows 7.0 is refused at start-up. The host gets the refusal report and then a close
    // request, and no splash sleep happens.
    desktop.setSystemVersion({7, 0, "", SystemFamily::Windows});
    EXPECT_FALSE(ShowAboutBox(host, true));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"report", "close requested"}));
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].caption, "Unable to attach to Windows Keyboard DLL");
    EXPECT_TRUE(host.reports[0].text.startsWith("ERROR: You need a newer version of Tavelkorn\r\n"
                                                "PRODUCT: Tavelkorn for Windows Version 10.14\r\n"
                                                "Windows Major Version=7\r\nWindows Minor Version=0\r\n"));
    EXPECT_TRUE(host.reports[0].prompt.isEmpty());
    EXPECT_EQ(clock.sleptMs(), 0u) << "no splash loop";
    EXPECT_EQ(programDirValue(), "/opt/tavelkorn/") << "the start-up call records the folder all the same";
    // AboutBoxStarted is set even when start-up is refused.
    EXPECT_TRUE(host.AboutBoxStarted);

    whenModalShows("About Tavelkorn for Windows", [](QWidget* w) { static_cast<TAboutBox*>(w)->OKButton->click(); });
    // A refusal does not stop the later modal box.
    EXPECT_TRUE(ShowAboutBox(host, false)) << "the later call shows the box";
}

TEST_F(AboutBoxTest, AnUnwritableRegistryChangesNothing) {
    // A plain file where the registry folder should go makes the registry write fail.
    test::writeFile(folder.file("config"), "a file where the folder should be");
    EXPECT_TRUE(ShowAboutBox(host, true));
    // The splash still runs in full, no report or close request is made, and the blocking file
    // keeps its contents.
    EXPECT_EQ(clock.sleptMs(), 3000u);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(test::readFile(folder.file("config")), "a file where the folder should be");
}

} // namespace
} // namespace tv
