#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/TAltInsOptionsDlg.h"
#include "dialogs/TSuggestionOptionsDlg.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/WindowLayout.h"

namespace tv {
namespace {

using test::whenModalShows;

TEST(AltInsOptionsDialog, TextsComeBackExactlyAsTypedAndCancelKeepsThem) {
    const struct {
        const char* prefix;
        const char* suffix;
    } cases[] = {{"", " ."}, {"", ""}, {"  pre ", "\xE9 "}};
    for (const auto& c : cases) {
        std::string prefix = "old", suffix = "old";
        whenModalShows(QStringLiteral("Alt+Ins Options"), [&](QWidget* w) {
            auto* d = qobject_cast<TAltInsOptionsDlg*>(w);
            EXPECT_EQ(d->PrefixEdit->text(), "old");
            d->PrefixEdit->setText(QString::fromLatin1(c.prefix));
            d->SuffixEdit->setText(QString::fromLatin1(c.suffix));
            d->OKBtn->click();
        });
        ASSERT_TRUE(EditAltInsOptions(prefix, suffix, {}));
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(suffix, c.suffix);
    }
    std::string prefix = "p", suffix = "s";
    whenModalShows(QStringLiteral("Alt+Ins Options"), [](QWidget* w) {
        auto* d = qobject_cast<TAltInsOptionsDlg*>(w);
        d->SuffixEdit->setText("changed");
        d->CancelBtn->click();
    });
    EXPECT_FALSE(EditAltInsOptions(prefix, suffix, {}));
    EXPECT_EQ(suffix, "s");
}

TEST(AltInsOptionsDialog, TheLengthLimitHoldsForTypingOnly) {
    std::string prefix(130, 'p'), suffix;
    whenModalShows(QStringLiteral("Alt+Ins Options"), [](QWidget* w) {
        auto* d = qobject_cast<TAltInsOptionsDlg*>(w);
        EXPECT_EQ(d->PrefixEdit->text().size(), 130);
        EXPECT_EQ(d->SuffixEdit->maxLength(), TAltInsOptionsDlg::kMaxLength);
        d->OKBtn->click();
    });
    ASSERT_TRUE(EditAltInsOptions(prefix, suffix, {}));
    EXPECT_EQ(prefix.size(), 130u);
}

TEST(SuggestionOptionsDialog, OkRebuildsTheShiftStateFromTheBoxesAndCancelKeepsIt) {
    const struct {
        uint8_t before;
        bool ctrl, alt, shift;
        uint8_t after;
    } cases[] = {
        {7, false, false, false, 0},
        {0, true, false, true, 5},
        {0, false, true, false, 2},
        {0xF9, true, false, true, 5},   // bits beyond the three go
    };
    for (const auto& c : cases) {
        uint8_t state = c.before;
        whenModalShows(QStringLiteral("Suggestion Window Options"), [&](QWidget* w) {
            auto* d = qobject_cast<TSuggestionOptionsDlg*>(w);
            EXPECT_EQ(d->CtrlChk->isChecked(), (c.before & 4) != 0);
            EXPECT_EQ(d->AltChk->isChecked(), (c.before & 2) != 0);
            EXPECT_EQ(d->ShiftChk->isChecked(), (c.before & 1) != 0);
            d->CtrlChk->setChecked(c.ctrl);
            d->AltChk->setChecked(c.alt);
            d->ShiftChk->setChecked(c.shift);
            d->OKBtn->click();
        });
        ASSERT_TRUE(EditSuggestionShortcutKeys(state, {}));
        EXPECT_EQ(state, c.after) << int(c.before);
    }
    uint8_t state = 0xF9;
    whenModalShows(QStringLiteral("Suggestion Window Options"), [](QWidget* w) {
        qobject_cast<TSuggestionOptionsDlg*>(w)->CancelBtn->click();
    });
    EXPECT_FALSE(EditSuggestionShortcutKeys(state, {}));
    EXPECT_EQ(state, 0xF9);
}

TEST(OptionsDialogs, HelpAndF1AskForTheirContexts) {
    test::RecordedHelp help;
    std::string prefix, suffix;
    whenModalShows(QStringLiteral("Alt+Ins Options"), [](QWidget* w) {
        auto* d = qobject_cast<TAltInsOptionsDlg*>(w);
        test::PressHelpAndF1(*d, d->HelpBtn);
        d->CancelBtn->click();
    });
    EditAltInsOptions(prefix, suffix, help.request());
    EXPECT_EQ(help.contexts, (std::vector<int>{109, 109}));

    help.contexts.clear();
    uint8_t state = 0;
    whenModalShows(QStringLiteral("Suggestion Window Options"), [](QWidget* w) {
        auto* d = qobject_cast<TSuggestionOptionsDlg*>(w);
        test::PressHelpAndF1(*d, d->HelpBtn);
        d->CancelBtn->click();
    });
    EditSuggestionShortcutKeys(state, help.request());
    EXPECT_EQ(help.contexts, (std::vector<int>{110, 110}));
}

TEST(OptionsDialogs, AreCentredWithEveryCaptionWhole) {
    for (const QString title : {QStringLiteral("Alt+Ins Options"), QStringLiteral("Suggestion Window Options")}) {
        std::vector<std::string> faults{"not shown"};
        whenModalShows(title, [&](QWidget* w) {
            faults = test::LayoutFaults(*w, title.startsWith("Alt") ? "alt-ins-options" : "suggestion-window-options",
                                        test::Placed::Centred);
            test::closeWindow(w);
        });
        std::string prefix, suffix;
        uint8_t state = 0;
        if (title.startsWith("Alt")) EditAltInsOptions(prefix, suffix, {});
        else EditSuggestionShortcutKeys(state, {});
        EXPECT_EQ(faults, std::vector<std::string>{}) << title.toStdString();
    }
}

} // namespace
} // namespace tv
