/*
 * Drives the next-key dialog against a simulated hook library and checks which key code
 * GetNextKeyTyped returns and which hook states the dialog sets. Each test builds a Keyboard,
 * which owns the simulated world, clock and hook backend and installs that backend as the
 * HookLibrary service. The tests then use whenModalShows to act while the modal dialog is up. On
 * every way out, the dialog is expected to put the library back in the own-window state and clear
 * its window handle. stateCalls reduces the backend's call log to just those calls, so their order
 * can be compared exactly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/FakeClock.h"
#include "platform/InstalledService.h"
#include "platform/SimHookBackend.h"
#include "platform/VirtualKeys.h"
#include "store/ui/TNextKeyDlg.h"
#include "store/ui/TShortcutDlg.h"
#include "tests/support/ModalDriver.h"

using namespace tv;
using tv::test::whenModalShows;

namespace {

constexpr WindowId kMain = 1;

// Hook callbacks that do nothing, so key events affect only the backend and the dialog under test.
class SilentSink : public HookSink {
public:
    int HookHotKey(uint16_t, int) override { return 0; }
    void HookResetWord() override {}
    void HookCharTyped(uint8_t) override {}
    void ShowMainWindow() override {}
};

// The program owns the hooks with its filter on, one of its windows active (state 3).
struct Keyboard {
    SimWorld world;
    FakeClock clock;
    SimHookBackend hooks{world, clock};
    SilentSink sink;
    InstalledService<HookLibrary> installed{hooks};

    Keyboard() {
        world.addWindow(SimWindow(kMain));
        world.setFocus(kMain);
        // InitHooksDll reports success as 0; the filter and the state are set only after it, on an
        // initialised backend.
        EXPECT_EQ(hooks.InitHooksDll(kMain, &sink), 0);
        hooks.InstallKeyboardFilter(1);
        hooks.SetFSMState(FSM_OWNWINDOW);
        // Clearing the log here keeps the setup's own SetFSMState(3) out of stateCalls, so tests
        // see only what the dialog does.
        hooks.clearCallLog();
    }

    // The calls that concern the next-key dialog, in order.
    std::vector<std::string> stateCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : hooks.callLog()) {
            // rfind at position 0 is a starts-with test: "SetFSMState(9)" is kept and any other
            // call is dropped.
            if (c.rfind("SetFSMState", 0) == 0 || c.rfind("SetGetNextKeyHwnd", 0) == 0) out.push_back(c);
        }
        return out;
    }
};

constexpr uint16_t kQ = 'Q';

} // namespace

TEST(TNextKeyDlg, CapturesTheNextKeyWithTheLibraryInTheNextKeyState) {
    Keyboard kb;
    whenModalShows("Next Key Typed", [&](QWidget*) {
        EXPECT_EQ(kb.hooks.GetFSMState(), FSM_NEXTKEY);
        kb.hooks.typeKey(kQ);
    });
    EXPECT_EQ(GetNextKeyTyped(), kQ);
    // The dialog passes its window (1) before entering state 9, then sets state 3 twice and clears
    // the handle last; the whole sequence is compared, so changing the count or order of these
    // calls fails the test.
    EXPECT_EQ(kb.stateCalls(), (std::vector<std::string>{"SetGetNextKeyHwnd(1)", "SetFSMState(9)", "SetFSMState(3)",
                                                         "SetFSMState(3)", "SetGetNextKeyHwnd(0)"}));
    EXPECT_EQ(kb.hooks.GetFSMState(), FSM_OWNWINDOW);
}

TEST(TNextKeyDlg, PressAndReleaseRules) {
    struct Case {
        const char* what;
        std::function<void(Keyboard&, TNextKeyDlg*)> user;
        uint16_t expected;
    };
    // Each case starts from a fresh Keyboard with Return already held, plays keys while the dialog
    // is open and names the code it must return; every case must also leave the library in state
    // 3.
    const Case cases[] = {
        {"the release of the key that opened it does not count",
         [](Keyboard& kb, TNextKeyDlg* dlg) {
             kb.hooks.releaseKey(vk::Return);   // went down before the dialog opened
             EXPECT_TRUE(dlg->isVisible());
             // Armed stays false: this release belonged to a press made before the dialog existed.
             EXPECT_FALSE(dlg->Armed());
             kb.hooks.typeKey(kQ);
         },
         kQ},
        {"NumLock does not end it",
         [](Keyboard& kb, TNextKeyDlg* dlg) {
             kb.hooks.typeKey(vk::NumLock);
             EXPECT_TRUE(dlg->isVisible());
             EXPECT_EQ(dlg->CapturedShortcut(), vk::NumLock);
             kb.hooks.typeKey(kQ);
         },
         kQ},
        {"a key with modifiers comes as its release sees them",
         [](Keyboard& kb, TNextKeyDlg*) { kb.hooks.typeKey(0x4074); },   // Ctrl+F5
         0x4074},
        {"a modifier alone never ends it",
         [](Keyboard& kb, TNextKeyDlg* dlg) {
             // Each modifier typed on its own, then Ctrl and Shift held together and released,
             // must all leave the dialog open.
             for (const uint8_t modifier : vk::ModifierKeys) kb.hooks.typeKey(modifier);
             kb.hooks.pressKey(vk::Control);
             kb.hooks.pressKey(vk::Shift);
             kb.hooks.releaseKey(vk::Control);   // comes up as Shift+Ctrl
             EXPECT_TRUE(dlg->isVisible());
             kb.hooks.releaseKey(vk::Shift);
             kb.hooks.typeKey(kQ);
         },
         kQ},
        {"keys pressed together that come up in the order pressed (as xdotool sends ctrl+alt+h)",
         [](Keyboard& kb, TNextKeyDlg*) {
             // Worked code: Alt 0x8000 plus Ctrl 0x4000 plus 'H' 0x48 gives 0xC048, even though
             // Ctrl and Alt are already up when H is released.
             for (const uint8_t key : {vk::Control, vk::Menu, uint8_t('H')}) kb.hooks.pressKey(key);
             for (const uint8_t key : {vk::Control, vk::Menu, uint8_t('H')}) kb.hooks.releaseKey(key);
         },
         0xC048},
        {"a modifier pressed after the key counts too",
         [](Keyboard& kb, TNextKeyDlg*) {
             // Shift goes down after H but is still held when H comes up, so 0x2000 is added to
             // 0x48, giving 0x2048.
             kb.hooks.pressKey('H');
             kb.hooks.pressKey(vk::Shift);
             kb.hooks.releaseKey('H');
             kb.hooks.releaseKey(vk::Shift);
         },
         0x2048},
        {"Cancel gives none, even after a press",
         [](Keyboard& kb, TNextKeyDlg* dlg) {
             // A press with no release followed by Cancel must still return 0.
             kb.hooks.pressKey(kQ);
             dlg->CancelBtn->click();
         },
         0},
        {"closing gives none",
         [](Keyboard&, TNextKeyDlg* dlg) { tv::test::closeWindow(dlg); },
         0},
    };
    for (const Case& c : cases) {
        Keyboard kb;
        // Return is held before the dialog opens, like the key that opened it, so the first case
        // can release it inside the dialog.
        kb.hooks.pressKey(vk::Return);
        whenModalShows("Next Key Typed", [&](QWidget* w) { c.user(kb, qobject_cast<TNextKeyDlg*>(w)); });
        EXPECT_EQ(GetNextKeyTyped(), c.expected) << c.what;
        EXPECT_EQ(kb.hooks.GetFSMState(), FSM_OWNWINDOW) << c.what;
    }
}

TEST(TNextKeyDlg, AKeyAfterTheDialogIsGoneReachesNothing) {
    Keyboard kb;
    whenModalShows("Next Key Typed", [&](QWidget*) { kb.hooks.typeKey(kQ); });
    ASSERT_EQ(GetNextKeyTyped(), kQ);
    kb.hooks.SetFSMState(FSM_NEXTKEY);   // someone forgets to leave the state
    kb.hooks.clearCallLog();
    // With the dialog already freed, this key must cause no state or handle call at all.
    kb.hooks.typeKey(kQ);
    EXPECT_TRUE(kb.stateCalls().empty());   // the freed dialog would have set state 3
}

TEST(TNextKeyDlg, ANewShortcutCapturedAndTakenOnOk) {
    Keyboard kb;
    TShortCut shortcut = 0;
    whenModalShows("Next Key Typed", [&](QWidget*) {
        kb.hooks.typeKey(0x4074);
        whenModalShows("Select Shortcut Key", [](QWidget* w) {
            auto* dlg = qobject_cast<TShortcutDlg*>(w);
            EXPECT_EQ(dlg->KeyLbl->text(), "F5");
            EXPECT_TRUE(dlg->CtrlChk->isChecked());
            dlg->OKBtn->click();
        });
    });
    // Starting from 0, ExecuteShortcutDialog opens the next-key dialog first; the captured Ctrl+F5
    // then fills the shortcut dialog, and OK writes it back.
    EXPECT_TRUE(ExecuteShortcutDialog(shortcut, {}));
    EXPECT_EQ(shortcut, 0x4074);
}
