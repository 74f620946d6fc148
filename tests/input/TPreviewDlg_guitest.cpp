// The preview's buttons and the text a review prints.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "input/SessionHost.h"
#include "input/TInputMemoDlg.h"
#include "input/TPreviewDlg.h"
#include "platform/FakeClock.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/ui/MemoText.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordedHelp.h"
#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

// Every hook is a no-op except help requests and shown errors, which are recorded for the tests to
// check; the line height is fixed at 12.
class RecordingHost : public SessionHost {
public:
    void ActivateMainWindow() override {}
    void SetInputFieldMode(bool) override {}
    void ActivateInputForm(QWidget*) override {}
    void FocusWhenShown(QWidget*) override {}
    void BlockTypeIt(bool) override {}
    void MinimizeMainWindow() override {}
    QFont EditorFont() const override { return QFont(); }
    int FontLineHeight(const QFont&) const override { return 12; }
    bool NoConfirmAbort() const override { return false; }
    void SessionWindowActive() override {}
    void Beep(uint32_t) override {}
    void HelpContext(int context) override { help.push_back(context); }
    void ShowException(const QString& message) override { errors << message; }
    bool Terminating() const override { return false; }

    std::vector<int> help;
    QStringList errors;
};

// The ini file name is pointed at a temporary folder for each test and set back afterwards, so the
// placement the preview writes lands there; oldIni is read when the fixture is built, before SetUp
// changes it.
class PreviewTest : public ::testing::Test {
protected:
    TempDir folder;
    RecordingHost host;
    std::string oldIni = IniFileName();
    void SetUp() override { SetIniFileName(folder.file("Tavelkrn.ini")); }
    void TearDown() override { SetIniFileName(oldIni); }
};

TEST_F(PreviewTest, SaveAndRestoreCloseThePreviewWithTheirResultOnlyWhenTheyWorked) {
    struct Case {
        const char* what;
        bool saveWorks;
        bool clickRestore;
        TInputSessionCommand expected;
    };
    // A working save closes the preview with icPreview, as the save action leaves the result
    // alone; restore sets icRestored and closes; a failing save keeps the preview open, so the
    // test rejects it and Run still gives icPreview.
    const Case cases[] = {
        {"saved", true, false, icPreview},
        {"restored", true, true, icRestored},
        {"nothing saved: open until Esc", false, false, icPreview},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        PreviewActions actions;
        // The comma operator counts the call and then returns the case's success.
        actions.save = [&](TInputSessionCommand&) { return ++calls, c.saveWorks; };
        actions.restore = [&](TInputSessionCommand& result) {
            ++calls;
            result = icRestored;
            return true;
        };
        TPreviewDlg preview(host, actions);
        bool stillOpen = false;
        whenModalShows("Text to Type Preview", [&](QWidget*) {
            EXPECT_TRUE(preview.Memo1->isReadOnly());
            // Run's second argument puts the selection start at 4, where "two" begins in "one
            // two".
            EXPECT_EQ(MemoText(preview.Memo1).selectionStart(), 4u);
            (c.clickRestore ? preview.RestoreBtn : preview.SaveBtn)->click();
            stillOpen = preview.isVisible();
            // Rejecting only while open leaves the result from a closing button in place.
            if (stillOpen) preview.reject();
        });
        EXPECT_EQ(preview.Run("one two", 4), c.expected);
        // Each case calls exactly one action once.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(stillOpen, !c.saveWorks);
    }
    // After the runs the placement is in the temporary ini under PreviewDlg.
    EXPECT_FALSE(IniFile(folder.file("Tavelkrn.ini")).readString("PreviewDlg", "Width", "").empty())
        << "the placement is kept";
}

TEST_F(PreviewTest, AFileErrorIsShownAndThePreviewStaysOpen) {
    PreviewActions actions;
    // The exception's message goes to the host's ShowException and the preview stays open; Help
    // then records its context and OK closes with icPreview.
    actions.save = [](TInputSessionCommand&) -> bool { throw EFCreateError("Cannot create file \"x\""); };
    TPreviewDlg preview(host, actions);
    bool stillOpen = false;
    whenModalShows("Text to Type Preview", [&](QWidget*) {
        preview.SaveBtn->click();
        stillOpen = preview.isVisible();
        preview.HelpBtn->click();
        preview.OKBtn->click();
    });
    EXPECT_EQ(preview.Run("text", 0), icPreview);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(host.errors, QStringList{"Cannot create file \"x\""});
    EXPECT_EQ(host.help, std::vector<int>{TPreviewDlg::kHelpContext});
}

TEST_F(PreviewTest, HelpAndF1AskForItsContext) {
    TPreviewDlg preview(host, PreviewActions{});
    whenModalShows("Text to Type Preview", [&](QWidget*) {
        // The button and the key each ask once, so the context is recorded twice.
        PressHelpAndF1(preview, preview.HelpBtn);
        preview.OKBtn->click();
    });
    preview.Run("text", 0);
    EXPECT_EQ(host.help, (std::vector<int>{TPreviewDlg::kHelpContext, TPreviewDlg::kHelpContext}));
}

TEST(PrintableText, KeyAndPauseCodesAreLeftOutAndBracesConverted) {
    FakeClock clock;
    struct Case {
        std::string text, printed;
    };
    // Brace tags become literal braces, @KEY, @PAUSE and @NOSPACE are dropped, and CRLF line
    // breaks are kept as they are.
    for (const Case& c : {Case{"a{@LEFTBRACE}b{@RIGHTBRACE}", "a{b}"}, Case{"x{@KEY Tab}y{@PAUSE 1}z", "xyz"},
                          Case{"line 1\r\n{@KEY Shift+Ctrl+A}line 2", "line 1\r\nline 2"},
                          Case{"{@NOSPACE}plain", "plain"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrintableText(c.text, clock), c.printed);
    }
}

} // namespace
} // namespace tv::test
