/*
 * GUI tests for the main form's life cycle: the order of start-up steps, command-line errors, a
 * second instance handing over to the first, the posted first show and internal messages, closing
 * and session end, Alt accelerators, layout at several sizes, help topics, launched programs and
 * the tray icon. The MainFormTest fixture supplies fake hooks, clock, desktop, registry, tray,
 * dialog presenter and launcher. start or create builds the form, and pump delivers posted
 * messages; many checks are made once before and once after pump to tell sent work from queued
 * work. FileState snapshots a file so tests can show it was left untouched.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTabBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/OptionBits.h"
#include "app/TEntryGrid.h"
#include "app/TMainMenu.h"
#include "dialogs/TAboutBox.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "app/MainWindowEntryEditorHost.h"
#include "dialogs/TDictionaryEditDlg.h"
#include "dialogs/TPreferencesDlg.h"
#include "store/ui/TNextKeyDlg.h"
#include "store/ui/TShortcutDlg.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/WindowLayout.h"

namespace tv::test {
namespace {

using Steps = std::vector<std::string>;

// A file's bytes and modification time in nanoseconds. When stat fails it stays empty with
// modifiedNs at -1. The defaulted == compares both fields, so a rewrite with the same bytes still
// differs.
struct FileState {
    std::string bytes;
    int64_t modifiedNs = -1;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    // Seconds times 10^9 plus nanoseconds, computed in int64_t so the product does not overflow a
    // narrower time type.
    return {readFile(path), static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Sends a press and then a release straight to the widget, with no event queue in between.
void sendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &release);
}

// ---- Start-up

TEST_F(MainFormTest, StartsInItsOrderAndIsIdleOnlyAtTheEnd) {
    oneTab();
    // /PORT=4000 makes "listen 4000" the first step, ahead of the rest of the start-up.
    start({"/PORT=4000"});
    EXPECT_EQ(form->steps, (Steps{"listen 4000", "clipboard format", "application handlers", "splash", "tcl",
                                  "tabs", "history", "current dictionary", "deactivate handler"}));
    // The typing phase stays 0 throughout the create step. It is 5 only after Start has returned.
    EXPECT_TRUE(form->idleDuringCreate) << "the typing phase stays 0 until the create step ends";
    EXPECT_TRUE(form->Initialized());
    EXPECT_EQ(form->TypingPhase(), 5);
    // The hooks get the form's window id, the keyboard filter is installed with 1, and the FSM
    // state is set to 3, in that order.
    EXPECT_EQ(hookCalls({"InitHooksDll", "InstallKeyboardFilter", "SetFSMState"}),
              (Steps{"InitHooksDll(" + std::to_string(form->winId()) + ")", "InstallKeyboardFilter(1)",
                     "SetFSMState(3)"}));
    EXPECT_TRUE(tray.enabled());
    EXPECT_EQ(tray.tip(), QStringLiteral("Tavelkorn 10.14"));
    // The fallback is -1, so 10 shows the start wrote SwitchFocusDelay into the ini.
    EXPECT_EQ(IniFile(ini()).readInteger("Preferences", "SwitchFocusDelay", -1), 10);
    EXPECT_GE(clock.sleptMs(), TAboutBox::kSplashMs) << "the splash waited its time on the fake clock";
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(MainFormTest, ACommandLineErrorIsShownAndEndsTheStartWithNothingWritten) {
    const std::string missingScript = programFolder.file("none.tcl");
    struct Case {
        std::vector<std::string> arguments;
        QString text;
    };
    const Case cases[] = {
        {{"/BOGUS"}, QStringLiteral("Unrecognized command line parameter:\n\"/BOGUS\"\n")},
        {{"/SCRIPT=" + missingScript},
         QString::fromStdString("Error in command line parameter:\n/SCRIPT=" + missingScript + "\n\nFile \"" +
                                missingScript + "\" not found.")},
        {{"/PORT=1", "/PORT=2"}, QStringLiteral("Unrecognized command line parameter:\n\"/PORT=2\"\n")},
    };
    // Each case uses its own presenter answering OK. Each expects one error box, Start returning 1
    // and an empty config folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RecordingDialogPresenter caseBoxes;
        caseBoxes.answer(mrOk);
        create(c.arguments);
        EXPECT_EQ(form->Start(), 1);
        ASSERT_EQ(caseBoxes.requests().size(), 1u);
        EXPECT_EQ(caseBoxes.requests()[0].caption, QStringLiteral("Tavelkorn 10"));
        EXPECT_EQ(caseBoxes.requests()[0].msgType, mtError);
        EXPECT_EQ(caseBoxes.requests()[0].text, c.text);
        // For the repeated /PORT, the first one was already acted on, so "listen 1" is the only
        // step. The other cases record no steps.
        EXPECT_TRUE(form->steps.empty() || form->steps == Steps{"listen 1"});
        EXPECT_EQ(listFolder(configFolder.path()), "");
        form.reset();
    }
}

TEST_F(MainFormTest, AWindowNeverShownSavesThePlacementItLoaded) {
    // Nothing to reopen: Untitled.tpf is written in the create step, and with it the settings.
    writeFile(ini(), "[MainForm]\r\nTop=120\r\nLeft=130\r\nHeight=400\r\nWidth=380\r\n");
    start();
    ASSERT_TRUE(fileExists(configFolder.file("Untitled.tpf")));
    EXPECT_FALSE(form->isVisible()) << "the Open dialog's end does not show the window early";
    IniFile settings(ini());
    EXPECT_EQ(settings.readInteger("MainForm", "Top", 0), 120);
    EXPECT_EQ(settings.readInteger("MainForm", "Left", 0), 130);
    EXPECT_EQ(settings.readInteger("MainForm", "Height", 0), 400);
    EXPECT_EQ(settings.readInteger("MainForm", "Width", 0), 380);
}

// ---- Second instance

TEST_F(MainFormTest, ASecondInstanceHandsOverToTheOwnerAndTouchesNoSettingsFile) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    form->SaveSettings();
    form->hide();
    const std::string files[] = {ini(), configFolder.file("PAGES.CFG"), configFolder.file("HISTORY.CFG")};
    std::vector<FileState> before;
    for (const auto& f : files) before.push_back(stateOf(f));
    // before[1] is PAGES.CFG. A valid time shows the first instance really wrote it.
    ASSERT_GE(before[1].modifiedNs, 0) << "the first instance wrote its lists";

    // The second instance shares the world, clock, desktop and registry, but has its own hooks and
    // tray, so calls made by each instance can be told apart.
    SimHookBackend secondHooks(world, clock);
    TrayIcon secondTray;
    TMainFormServices services;
    services.hooks = &secondHooks;
    services.desktop = &desktop;
    services.clock = &clock;
    services.registry = &registry;
    services.tray = &secondTray;
    services.programDir = programDir;
    services.defaultConfigDir = configDir;
    RecordingMainForm second(services);
    ClosedCounter secondClosed(&second);
    const uint64_t sleptBefore = clock.sleptMs();
    // Start succeeds but runs only the clipboard-format step: no splash sleep, and the tray stays
    // disabled.
    ASSERT_EQ(second.Start(), 0);
    EXPECT_TRUE(second.SecondInstance());
    EXPECT_EQ(second.steps, Steps{"clipboard format"}) << "no splash, script, tabs or history";
    EXPECT_EQ(clock.sleptMs(), sleptBefore);
    EXPECT_FALSE(secondTray.enabled());
    second.ShowAtStart();
    EXPECT_FALSE(second.isVisible());
    pump();

    // After pump, the hand-over has shown the owner's window and the second form has closed once,
    // with no box. The second instance never installed a filter or set a state, and the owner
    // still owns the hooks.
    EXPECT_TRUE(form->isVisible()) << "the owner got the hand-over and shows its window";
    EXPECT_EQ(secondClosed.count(), 1);
    EXPECT_TRUE(boxes.requests().empty()) << "no exit confirmation, no other box";
    EXPECT_EQ(secondHooks.callCount("InstallKeyboardFilter"), 0u);
    EXPECT_EQ(secondHooks.callCount("SetFSMState"), 0u);
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(stateOf(files[i]), before[i]) << files[i];
    EXPECT_TRUE(hooks.ownsHooks()) << "the owner keeps the hooks";
}

TEST_F(MainFormTest, ASecondInstanceThatFindsNoOwnerToTakeItSaysSoAndCloses) {
    struct Case {
        const char* what;
        WindowId ownerWindow;
    };
    // Owner window 0 means no owner. 4242 is an owner that does not take the hand-over. Either way
    // the result is the same box and close.
    const Case cases[] = {{"no owner window", 0}, {"an owner window that takes nothing", 4242}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate world per case, so the preset hook owner does not affect the fixture's own
        // world.
        SimWorld otherWorld;
        otherWorld.presetHookOwner(c.ownerWindow, nullptr);
        SimHookBackend otherHooks(otherWorld, clock);
        RecordingDialogPresenter caseBoxes;
        caseBoxes.answer(mrOk);
        TMainFormServices services;
        services.hooks = &otherHooks;
        services.desktop = &desktop;
        services.clock = &clock;
        services.registry = &registry;
        services.programDir = programDir;
        services.defaultConfigDir = configDir;
        RecordingMainForm second(services);
        ClosedCounter closed(&second);
        ASSERT_EQ(second.Start(), 0);
        second.ShowAtStart();
        pump();
        ASSERT_EQ(caseBoxes.requests().size(), 1u);
        const DialogRequest& box = caseBoxes.requests()[0];
        EXPECT_EQ(box.text, QStringLiteral("Tavelkorn (or another version of it) is already running!"));
        EXPECT_EQ(box.caption, QStringLiteral("Tavelkorn"));
        // The box is centred on screen and stays on top, since there is no main window to place it
        // over.
        EXPECT_EQ(box.position, poScreenCenter);
        EXPECT_TRUE(box.stayOnTop);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(listFolder(configFolder.path()), "");
    }
}

// ---- First show and the internal messages

TEST_F(MainFormTest, TheFirstShowHidesTheWindowOnlyWithRunMinimized) {
    // Run once with RunMinimized on and once with it off, each with a fresh form.
    for (const bool runMinimized : {true, false}) {
        SCOPED_TRACE(runMinimized);
        writeFile(ini(), std::string("[Preferences]\r\nRunMinimized=") + (runMinimized ? "1" : "0") + "\r\n");
        oneTab();
        start();
        form->ShowAtStart();
        // ShowAtStart only posts the first show, which pump then delivers.
        EXPECT_FALSE(form->FirstShowDone()) << "the first show is posted";
        pump();
        EXPECT_TRUE(form->FirstShowDone());
        // Only RunMinimized hides the window on the first show. The hooks end up watching in both
        // cases.
        EXPECT_EQ(form->isVisible(), !runMinimized);
        EXPECT_EQ(hooks.GetFSMState(), FSM_WATCHING);
        form->show();
        pump();
        EXPECT_TRUE(form->isVisible()) << "later shows never hide it again";
        form.reset();
    }
}

TEST_F(MainFormTest, ATclExitClosesWithoutAskingAndTheCountComesBack) {
    // withRealTcl makes the busy count the interpreter's own.
    withRealTcl();   // the busy count is the interpreter's
    start();
    form->ShowAtStart();
    pump();
    ClosedCounter closed(form.get());
    // The sent increment is handled at once. The posted close and decrement wait for pump, so the
    // count reads 1 and nothing has closed yet.
    form->SendMessage(WM_TCLBUSYINC);
    form->PostMessage(WM_CLOSE);
    form->PostMessage(WM_TCLBUSYDEC);
    EXPECT_EQ(form->TclBusyCount(), 1) << "sent at once, the others wait";
    EXPECT_EQ(closed.count(), 0);
    pump();
    // While the busy count is above 0, the close skips the exit confirmation. The queued decrement
    // then brings the count back to 0.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(boxes.requests().empty()) << "no exit confirmation while a script runs";
    EXPECT_EQ(form->TclBusyCount(), 0);
    form->SendMessage(WM_TCLBUSYDEC);
    EXPECT_EQ(form->TclBusyCount(), 0) << "never below 0";
}

TEST_F(MainFormTest, PostedMessagesShowAndHideTheWindow) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    // WM_SHOWHIDEMAIN with 0 hides the window and 1 shows it, each only once pump delivers it.
    form->PostMessage(WM_SHOWHIDEMAIN, 0);
    EXPECT_TRUE(form->isVisible());
    pump();
    EXPECT_FALSE(form->isVisible());
    form->PostMessage(WM_SHOWHIDEMAIN, 1);
    pump();
    EXPECT_TRUE(form->isVisible());

    form->hide();
    form->PostMessage(0x4C9);   // no handler
    pump();
    EXPECT_FALSE(form->isVisible());
    form->KeySink().ShowMainWindow();     // the hand-over of a second instance
    EXPECT_FALSE(form->isVisible()) << "queued";
    pump();
    EXPECT_TRUE(form->isVisible());
}

// ---- Closing

TEST_F(MainFormTest, ClosingWritesTheSettingsThenAsksAndCancelKeepsItRunning) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    ClosedCounter closed(form.get());
    const std::string window = std::to_string(form->winId());
    // Cancel on the exit question keeps the program running. PAGES.CFG and HISTORY.CFG are written
    // before the question is asked, and the hooks stay installed.
    boxes.answer(mrCancel);
    EXPECT_FALSE(form->close());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("The Tavelkorn application is about to close."));
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Tavelkorn"));
    EXPECT_EQ(boxes.requests()[0].buttons, (TMsgDlgButtons{mbOK, mbCancel}));
    EXPECT_TRUE(fileExists(configFolder.file("PAGES.CFG"))) << "written before the question";
    EXPECT_TRUE(fileExists(configFolder.file("HISTORY.CFG")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(hooks.callCount("UninstallHooksDll"), 0u);

    // With OK the form closes: the filter is installed then removed, and the hooks are released
    // with the window id.
    boxes.answer(mrOk);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(hookCalls({"InstallKeyboardFilter", "UninstallHooksDll"}),
              (Steps{"InstallKeyboardFilter(1)", "InstallKeyboardFilter(0)",
                     "UninstallHooksDll(" + window + ")"}));
    EXPECT_FALSE(hooks.ownsHooks());
    // Destroying the form does not remove the filter a second time, but the hooks are released
    // again, making 2 calls.
    form.reset();
    EXPECT_EQ(hooks.callCount("InstallKeyboardFilter"), 2u) << "the filter is removed once";
    EXPECT_EQ(hooks.callCount("UninstallHooksDll"), 2u) << "released again as the window goes";
}

TEST_F(MainFormTest, NoExitConfirmationForASessionEndOrWithNoConfirmExit) {
    struct Case {
        const char* what;
        std::string ini;
        bool sessionEnd;
    };
    const Case cases[] = {
        {"the session ends", "", true},
        {"NoConfirmExit", "[Preferences]\r\nNoConfirmExit=1\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(ini(), c.ini);
        start();
        form->ShowAtStart();
        pump();
        ClosedCounter closed(form.get());
        // A session end needs no question. QueryEndSession returns true, and EndingSession reads
        // false once the close has gone through.
        if (c.sessionEnd) {
            EXPECT_TRUE(form->QueryEndSession());
            EXPECT_FALSE(form->EndingSession());
        } else {
            EXPECT_TRUE(form->close());
        }
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(boxes.requests().empty());
        form.reset();
    }
}

TEST_F(MainFormTest, ASessionEndDuringTheCreateStepClosesOnceTheCreateStepHasEnded) {
    create();
    bool answer = true;
    // duringStartupScripts runs in the middle of the create step, so the session-end query arrives
    // before Initialized is set.
    form->duringStartupScripts = [&] { answer = form->QueryEndSession(); };
    ClosedCounter closed(form.get());
    ASSERT_EQ(form->Start(), 0);
    // The query answers false and closes nothing mid-create. The close is posted and happens at
    // the next pump.
    EXPECT_FALSE(answer) << "not closed in the middle of the create step";
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(form->Initialized());
    pump();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(boxes.requests().empty());
}

// ---- Keys and the AutoReplace box

TEST_F(MainFormTest, AltAcceleratorsFocusTheirControlsAndAltAPostsAClick) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    form->activateWindow();
    form->KeywordEdit->setFocus();
    pump();
    ASSERT_EQ(QApplication::focusWidget(), form->KeywordEdit);

    // Alt+N moves focus to the grid, Alt+X to the memo and Alt+K back to the keyword box.
    sendKey(form->KeywordEdit, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Grid);
    sendKey(form->Grid, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    sendKey(form->Memo1, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->KeywordEdit);

    const bool before = form->AutoReplaceChk->isChecked();
    form->engineCalls = 0;
    // Alt+A posts the click, so the checkbox changes only after pump. The click then flips the
    // AutoReplace option and calls the engine.
    sendKey(form->KeywordEdit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(form->AutoReplaceChk->isChecked(), before) << "the click is posted";
    pump();
    EXPECT_NE(form->AutoReplaceChk->isChecked(), before);
    EXPECT_EQ(form->Settings().values().replaceOption(ropt::AutoReplace), !before);
    EXPECT_GT(form->engineCalls, 0);

    // With Ctrl also held, the accelerator does nothing and focus stays put.
    sendKey(form->KeywordEdit, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->KeywordEdit) << "only Alt alone";
}

TEST_F(MainFormTest, KeysNeverReachTheControlsWhileTheProgramIsHidden) {
    start();
    form->hide();
    form->KeywordEdit->clear();
    // A key carrying text "x" would insert a character if delivered. The edit stays empty because
    // the program is hidden.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(form->KeywordEdit, &press);
    EXPECT_EQ(form->KeywordEdit->text(), QString());
}

TEST_F(MainFormTest, AnExceptionIsShownWithTheWindowOutOfTheWay) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    bool hiddenMeanwhile = false;
    // The answer callback runs while the box is up, so it can see whether the window was hidden at
    // that moment.
    boxes.answerWith([&](const DialogRequest&) {
        hiddenMeanwhile = !form->isVisible();
        return DialogAnswer{mrOk, {}};
    });
    form->AppException(QStringLiteral("Cannot open file x\r\nsecond line"));
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The box shows the text with CRLF turned into LF. Its caption is the window title with the
    // file name. The window is shown again afterwards.
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("Cannot open file x\nsecond line"));
    EXPECT_EQ(boxes.requests()[0].caption, QStringLiteral("Tavelkorn 10.14 Untitled.tpf")) << "the application's title";
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormTest, AKeyboardFilterThatCannotBeInstalledEndsTheStart) {
    // A backend whose keyboard filter throws when installed, after the base class has logged the
    // call.
    class NoDisplayBackend : public SimHookBackend {
    public:
        using SimHookBackend::SimHookBackend;
        void InstallKeyboardFilter(int install) override {
            SimHookBackend::InstallKeyboardFilter(install);
            if (install) throw Exception("The X display cannot be opened");
        }
    };
    NoDisplayBackend failing(world, clock);
    TMainFormServices services;
    services.hooks = &failing;
    services.desktop = &desktop;
    services.clock = &clock;
    services.registry = &registry;
    services.programDir = programDir;
    services.defaultConfigDir = configDir;
    boxes.answer(mrOk);
    {
        RecordingMainForm broken(services);
        EXPECT_EQ(broken.Start(), 1);
        EXPECT_TRUE(broken.steps.empty());
    }
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("The X display cannot be opened"));
    EXPECT_EQ(failing.callCount("UninstallHooksDll"), 1u) << "the hooks it took are given back";
    EXPECT_EQ(listFolder(configFolder.path()), "");
}

TEST_F(MainFormTest, TheAutoReplaceBoxLeavesTheEngineAloneBeforeStartUpHasFinished) {
    create();
    const uint16_t word = form->Settings().values().replaceOptions;
    // Before start-up ends, a click on the AutoReplace box makes no engine call and leaves the
    // option word as it was.
    form->AutoReplaceChk->click();
    EXPECT_EQ(form->engineCalls, 0);
    EXPECT_EQ(form->Settings().values().replaceOptions, word);
}

// ---- Layout

TEST_F(MainFormTest, PanelsFollowTheWindowDownToItsMinimumSize) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    EXPECT_EQ(form->minimumSize(), QSize(255, 72));
    // Width of an "m" in the form's font. The keyword box is capped at 32 of these.
    const int m = QFontMetrics(form->font()).horizontalAdvance(QLatin1Char('m'));
    // Sizes range from the default down to the minimum, 255x72, with one larger size in between.
    const QSize sizes[] = {{373, 473}, {900, 700}, {300, 200}, {255, 72}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        pump();
        const int panelWidth = form->InputPnl->width();
        EXPECT_EQ(panelWidth, form->MainPnl->width());
        // The input panel keeps a height of 153 at every size. The memo's width leaves equal
        // margins on both sides.
        EXPECT_EQ(form->InputPnl->height(), 153);
        EXPECT_GE(form->Memo1->height(), 37);
        EXPECT_EQ(form->Memo1->width(), panelWidth - 2 * form->Memo1->x());
        EXPECT_EQ(form->TypeItBtn->x(), panelWidth - form->TypeItBtn->width() - 8);
        EXPECT_EQ(form->HideBtn->x(), form->TypeItBtn->x());
        // The keyword box takes 32 m-widths, or less when the Type It button leaves less room
        // after an 8-pixel gap.
        EXPECT_EQ(form->KeywordEdit->width(),
                  std::min(32 * m, form->TypeItBtn->x() - form->KeywordEdit->x() - 8));
        EXPECT_EQ(form->AutoReplaceChk->x() + form->AutoReplaceChk->width(),
                  form->KeywordEdit->x() + form->KeywordEdit->width());
        EXPECT_EQ(form->AutoReplaceLbl->x(), form->AutoReplaceChk->x() - form->AutoReplaceLbl->width() - 4);
        // The grid keeps at least one row visible, and the tabs sit at the bottom of the
        // dictionary panel.
        EXPECT_GE(form->Grid->height(), form->Grid->DefaultRowHeight());
        EXPECT_EQ(form->Grid->width(), form->DictionaryPnl->width() - 2 * form->Grid->x());
        EXPECT_EQ(form->TabSet1->y() + form->TabSet1->height(), form->DictionaryPnl->height());
    }
}

TEST_F(MainFormTest, TypeItAndHideLeaveTheTextToTypeBoxWhole) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    for (const QSize& size : {QSize(373, 473), QSize(900, 700), QSize(255, 72)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        form->resize(size);
        pump();
        // A screenshot is saved only at the 373-pixel width.
        if (size.width() == 373) SaveWindowShot(*form, "main-window");
        // At every size, neither button overlaps the memo, and no caption in the input panel is
        // cut off.
        EXPECT_FALSE(form->HideBtn->geometry().intersects(form->Memo1->geometry()));
        EXPECT_FALSE(form->TypeItBtn->geometry().intersects(form->Memo1->geometry()));
        EXPECT_EQ(CutCaptions(*form->InputPnl), std::vector<std::string>{});
    }
}

// ---- Menus, help and the programs it starts

TEST_F(MainFormTest, HelpContextsOpenTheirTopicsOrNameTheMissingOne) {
    // With prefix "t" and suffix ".html", the form's context resolves to help/tmain.html, and
    // context 1 resolves to help/ttoc.html, which is never created.
    writeFile(programFolder.file("tv10.chm.ini"), "[PREF]\r\nPREFIX=t\r\nSUFFIX=.html\r\n[t]\r\n6=main;\r\n1=toc\r\n");
    std::filesystem::create_directory(programFolder.file("help"));
    writeFile(programFolder.file("help/tmain.html"), "");
    start();
    boxes.answer(mrOk);
    form->HelpContext(TMainForm::kFormHelpContext);
    form->Contents1Click();
    // The launcher records both requests. Only the missing contents topic also brings up a box
    // naming its path.
    ASSERT_EQ(launcher.requests().size(), 2u);
    EXPECT_EQ(launcher.requests()[0].path, programDir + "help/tmain.html");
    EXPECT_EQ(launcher.requests()[1].path, programDir + "help/ttoc.html");
    ASSERT_EQ(boxes.requests().size(), 1u) << "the contents topic is not installed";
    EXPECT_EQ(boxes.requests()[0].text,
              QString::fromStdString("The help topic \"" + programDir + "help/ttoc.html\" is not installed."));
}

// The dialogs ask the main window's help, so their contexts go through its topic map too.
TEST_F(MainFormTest, TheDialogsHelpAndF1OpenTheTopicsOfTheirContexts) {
    // The dialog contexts 19, 20 and 21 map to editor, key and prefs, and context 1 maps to about.
    // All four files exist, so no box is expected.
    writeFile(programFolder.file("tv10.chm.ini"),
              "[PREF]\r\nPREFIX=t\r\nSUFFIX=.html\r\n[t]\r\n1=about\r\n19=editor\r\n20=key\r\n21=prefs\r\n");
    std::filesystem::create_directory(programFolder.file("help"));
    for (const char* topic : {"about", "editor", "key", "prefs"}) {
        writeFile(programFolder.file(std::string("help/t") + topic + ".html"), "");
    }
    oneTab();
    start();
    form->SetEntryEditor(MakeEntryEditor(*form));
    // Each whenModalShows is registered before the click that opens its dialog. The nested
    // handlers follow the chain from the editor to Next Key Typed to Select Shortcut Key.
    whenModalShows("Dictionary Text [Add]", [](QWidget* w) {
        auto* editor = qobject_cast<TDictionaryEditDlg*>(w);
        PressHelpAndF1(*editor, editor->HelpBtn);
        whenModalShows("Next Key Typed", [](QWidget* next) {
            qobject_cast<TNextKeyDlg*>(next)->CancelBtn->click();
            whenModalShows("Select Shortcut Key", [](QWidget* keys) {
                PressHelpAndF1(*keys, qobject_cast<TShortcutDlg*>(keys)->HelpBtn);
                closeWindow(keys);
            });
        });
        editor->ShortcutBtn->click();
        editor->CancelBtn->click();
    });
    form->AddBitBtn->click();
    whenModalShows(QStringLiteral("Tavelkorn Preferences - ") + QString::fromStdString(IniFileName()), [](QWidget* w) {
        auto* preferences = qobject_cast<TPreferencesDlg*>(w);
        PressHelpAndF1(*preferences, preferences->HelpBtn);
        preferences->CancelBtn->click();
    });
    form->PreferencesBitBtn->click();
    whenModalShows("About Tavelkorn for Windows", [](QWidget* w) {
        // The About box has no Help button, so it opens its topic once, through F1 only. The other
        // dialogs open theirs twice.
        PressHelpAndF1(*w, nullptr);
        static_cast<TAboutBox*>(w)->OKButton->click();
    });
    form->About1Click();

    std::vector<std::string> opened;
    for (const RecordingLauncher::Request& r : launcher.requests()) opened.push_back(r.path.substr(programDir.size()));
    // Topics open in dialog order. Each dialog with a Help button contributes two requests, and
    // About contributes one.
    EXPECT_EQ(opened, (std::vector<std::string>{"help/teditor.html", "help/teditor.html", "help/tkey.html",
                                                "help/tkey.html", "help/tprefs.html", "help/tprefs.html",
                                                "help/tabout.html"}));
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(MainFormTest, TheGuideItemFollowsItsFileAndAMissingConverterIsReported) {
    start();
    // Help1Click shows the guide item only once the guide's PDF exists in the program folder.
    form->Help1Click();
    EXPECT_FALSE(form->Menu->HowtoGuide1->isVisible());
    writeFile(programFolder.file("Tv10HowToGuide.pdf"), "%PDF");
    form->Help1Click();
    EXPECT_TRUE(form->Menu->HowtoGuide1->isVisible());
    form->HowtoGuide1Click();

    boxes.answer(mrOk);
    // With no converter file, a box names the path that could not be launched.
    form->RunFileConverter1Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              QString::fromStdString("Tavelkorn could not launch\n\"" + programDir + "Tvcnv\""));
    writeFile(programFolder.file("Tvcnv"), "");
    form->RunFileConverter1Click();
    // The launcher records the guide with the first flag false and the converter with it true. The
    // failed launch is recorded too, so there are two converter entries but still one box.
    const std::vector<RecordingLauncher::Request> expected = {
        {false, programDir + "Tv10HowToGuide.pdf", {}},
        {true, programDir + "Tvcnv", {}},
        {true, programDir + "Tvcnv", {}},
    };
    EXPECT_EQ(launcher.requests(), expected);
    EXPECT_EQ(boxes.requests().size(), 1u);
}

TEST_F(MainFormTest, TheTrayIconOpensAndClosesTheProgram) {
    // NoConfirmExit=1 lets the tray's close item close the form without a question.
    writeFile(ini(), "[Preferences]\r\nRunMinimized=1\r\nNoConfirmExit=1\r\n");
    oneTab();
    start();
    form->ShowAtStart();
    pump();
    ASSERT_FALSE(form->isVisible());
    ASSERT_EQ(tray.menu(), form->Menu->TrayPopupMenu);
    QStringList items;
    for (QAction* a : tray.menu()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Open Tavelkorn"), QStringLiteral("Close Tavelkorn")}));
    // A double click and a single click on the tray icon each show the hidden window.
    tray.doubleClick();
    EXPECT_TRUE(form->isVisible());
    form->hide();
    tray.click();
    EXPECT_TRUE(form->isVisible());
    ClosedCounter closed(form.get());
    form->Menu->TrayCloseOpt->trigger();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainFormTest, ATopmostWindowStaysShown) {
    writeFile(ini(), "[Preferences]\r\nRunMinimized=0\r\n");
    start();
    form->ShowAtStart();
    pump();
    const WId before = form->winId();
    // Turning stay-on-top on and off keeps the same native window and leaves it shown, changing
    // only the WindowStaysOnTopHint flag.
    form->Activation().SetZOrder(form.get(), true, true);
    EXPECT_EQ(form->winId(), before) << "the same native window";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form->Activation().SetZOrder(form.get(), false, true);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
} // namespace tv::test
