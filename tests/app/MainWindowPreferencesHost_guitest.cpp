// The Preferences command on the real main window: an OK's new hot key is live at once, in the
// window's hot-key table and in the keys the keyboard layer holds back, and the window comes back.
#include <QPushButton>

#include "app/MainWindowPreferencesHost.h"
#include "dialogs/TPreferencesDlg.h"
#include "store/core/IniFile.h"
#include "tests/app/TypingFixture.h"
#include "tests/support/ModalDriver.h"

namespace tv::test {
namespace {

constexpr TShortCut kF11 = 0x7A;

TEST_F(TypingTest, AnOkOfThePreferencesPutsTheNewHotKeyToWork) {
    start();
    form->TrayOpenOptClick();
    whenModalShows(QStringLiteral("Tavelkorn Preferences - ") + QString::fromStdString(IniFileName()), [&](QWidget* w) {
        auto* dialog = qobject_cast<TPreferencesDlg*>(w);
        EXPECT_FALSE(form->isVisible()) << "out of the way while the dialog is open";
        dialog->SetHotKey(kF11);
        dialog->OKBtn->click();
    });
    form->PreferencesSide().EditPreferences(0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ShortcutKeys().HotKeyTableRow(kF11), 0);
    EXPECT_LT(form->ShortcutKeys().HotKeyTableRow(kF10), 0);
    const std::vector<uint16_t> held = hooks.claimableKeys();
    EXPECT_TRUE(std::count(held.begin(), held.end(), kF11));
    EXPECT_FALSE(std::count(held.begin(), held.end(), kF10));
    EXPECT_EQ(IniFile(ini()).readInteger("Preferences", "HotKey", 0), kF11);

    hooks.typeKey(kF11);
    EXPECT_EQ(hooks.GetFSMState(), FSM_OWNWINDOW) << "the new hot key brings the window up";
}

} // namespace
} // namespace tv::test
