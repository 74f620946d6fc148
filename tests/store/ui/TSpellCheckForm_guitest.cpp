/*
 * Tests the spell-check form, which checks a memo word by word through a non-modal dialog. The
 * fixture gives each test a temporary configuration folder and a fake checker that knows six words
 * and suggests "the" and "ten" for "teh". It also provides a window that owns both the memo and
 * the hidden form. A check opens the dialog on the first unknown or repeated word, selects that
 * word in the memo and waits while the buttons change, delete, add or skip words. The completion
 * count goes through a recorded message box, except when a check is cancelled or stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "platform/FakeSpellChecker.h"
#include "platform/InstalledService.h"
#include "store/core/IniFile.h"
#include "store/ui/SpellCheckConfig.h"
#include "store/ui/SpellCheckDialog.h"
#include "store/ui/SpellCheckWords.h"
#include "store/ui/TSpellCheckForm.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::RecordingDialogPresenter;

namespace {

// The completion message, where %1 is the number of words checked.
const QString Complete = "The spelling check is complete.\nWords checked: %1";

// A window with a memo and a spell-check form on it, a fake dictionary and a configuration
// folder of the test's own.
class SpellCheckFormTest : public testing::Test {
public:
    void SetUp() override {
        ::mkdir(dir.file("config").c_str(), 0755);
        SetSpellCheckConfigFileName(dir.file("tv7spell.cfg"));
        SetIniFileName(dir.file("config/Tavelkrn.ini"));
        checker.setSuggestions("teh", {"the", "ten"});
        window.show();
    }
    void TearDown() override {
        // Deleting the window also deletes the memo and form it owns. Posted deferred deletes then
        // run so no dialog outlives the test, and only after that are the file names restored.
        delete window_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetSpellCheckConfigFileName(oldConfigFile_);
        SetIniFileName(oldIniFile_);
    }

    void check(const QString& text) {
        memo->setPlainText(text);
        form->CheckMemo(memo);
    }
    SpellCheckDialog* dialog() const { return form->Dialog(); }
    QString reportedWord() const { return dialog() ? dialog()->WordLabel->text() : QString("<none>"); }
    static void click(QPushButton* button) {
        // A hidden or disabled button is asserted on rather than clicked, so the failure names it.
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        button->click();
    }
    // Types at position as the user would, while the dialog waits.
    void typeAt(int position, const QString& text) {
        // Editing the document directly acts like typing while the check waits, shifting every
        // word after the position.
        QTextCursor cursor(memo->document());
        cursor.setPosition(position);
        cursor.insertText(text);
    }

    tv::test::TempDir dir;
    RecordingDialogPresenter boxes;
    FakeSpellChecker checker{{"the", "cat", "dog", "big", "end", "a"}};
    // Held in an optional so a test can remove the fake, which makes the form look for the
    // dictionary its configuration names.
    std::optional<InstalledService<SpellChecker>> installedChecker{std::in_place, checker};
    // A raw pointer so a test can delete the window itself and null it; TearDown's delete of null
    // then does nothing.
    QWidget* window_ = new QWidget;
    QWidget& window = *window_;
    QPlainTextEdit* memo = new QPlainTextEdit(&window);
    // Members are built in declaration order, so the window exists before the memo and form are
    // created on it.
    TSpellCheckForm* form = CreateSpellCheckForm(&window);

private:
    // Captured when the fixture is built, before SetUp replaces the names, so TearDown can restore
    // the process-wide values.
    std::string oldConfigFile_ = SpellCheckConfigFileName();
    std::string oldIniFile_ = IniFileName();
};

} // namespace

TEST_F(SpellCheckFormTest, IsAHiddenFormOfItsOwnerWithTheTagWordsToIgnore) {
    EXPECT_EQ(form->parent(), &window);
    EXPECT_EQ(form->windowTitle(), "SpellCheckForm");
    EXPECT_EQ(form->Label1->text(), "Running Spell Checker ....");
    EXPECT_FALSE(form->isVisible());
    // The form starts with the tag words as its ignore list.
    EXPECT_EQ(form->IgnoreList(), SpellCheckTagWords());
    QPointer<TSpellCheckForm> watched = form;
    delete window_;
    window_ = nullptr;
    // The form is owned by the window and is destroyed with it.
    EXPECT_TRUE(watched.isNull());
}

TEST_F(SpellCheckFormTest, ChangesTheRightWordInPlaceAfterAnEditWhileItWaits) {
    check("cat teh dog");
    ASSERT_TRUE(dialog());
    EXPECT_TRUE(dialog()->isVisible());
    // Non-modal, so the memo can be edited while the dialog waits.
    EXPECT_FALSE(dialog()->isModal());
    EXPECT_EQ(dialog()->PromptLabel->text(), "Not in dictionary:");
    EXPECT_EQ(reportedWord(), "teh");
    EXPECT_EQ(dialog()->ChangeToEdit->text(), "teh");
    EXPECT_EQ(dialog()->SuggestionList->count(), 2);
    // No suggestion is selected at first; choosing one copies it into the change-to field.
    EXPECT_EQ(dialog()->SuggestionList->currentRow(), -1);
    EXPECT_EQ(dialog()->WordCountLabel->text(), "Words checked: 1");
    EXPECT_EQ(memo->textCursor().selectedText(), "teh");   // shown in the memo

    // Four characters go in before the flagged word; Change must still replace "teh" at its moved
    // place, not at the old offset.
    typeAt(0, "big ");
    dialog()->SuggestionList->setCurrentRow(0);
    EXPECT_EQ(dialog()->ChangeToEdit->text(), "the");
    boxes.answer(mrOk);
    click(dialog()->ChangeBtn);
    EXPECT_EQ(memo->toPlainText(), "big cat the dog");
    EXPECT_EQ(boxes.shownTexts(), QStringList({Complete.arg(3)}));   // "big" came behind the check
    EXPECT_EQ(boxes.requests().at(0).msgType, mtInformation);
    EXPECT_EQ(boxes.requests().at(0).owner.data(), &window);
    // Changing the last unknown word ends the check.
    EXPECT_FALSE(form->IsChecking());
}

TEST_F(SpellCheckFormTest, UndoRestoresAndCancelShowsNoClosingMessage) {
    check("teh cat zorp blip");
    // Undo stays off until something has been changed.
    EXPECT_FALSE(dialog()->UndoBtn->isEnabled());
    click(dialog()->ChangeBtn);   // "Change to" starts as the word: Change keeps it
    EXPECT_EQ(reportedWord(), "zorp");
    dialog()->ChangeToEdit->setText("dog");
    click(dialog()->ChangeBtn);
    EXPECT_EQ(memo->toPlainText(), "teh cat dog blip");
    QPointer<SpellCheckDialog> open = dialog();
    // Undo puts "zorp" back and reports it again.
    click(open->UndoBtn);
    EXPECT_EQ(memo->toPlainText(), "teh cat zorp blip");
    EXPECT_EQ(reportedWord(), "zorp");
    click(open->CancelBtn);
    EXPECT_FALSE(form->IsChecking());
    EXPECT_FALSE(open && open->isVisible());
    // Cancel ends the check with no completion message.
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(SpellCheckFormTest, ARepeatedWordOffersDeleteAndIgnore) {
    check("the the end");
    EXPECT_EQ(dialog()->PromptLabel->text(), "Repeated word:");
    EXPECT_TRUE(dialog()->DeleteBtn->isVisible());
    // A repeated word can only be deleted or skipped, so the buttons that change or record a
    // spelling are off.
    for (QPushButton* b : {dialog()->ChangeBtn, dialog()->ChangeAllBtn, dialog()->IgnoreAllBtn, dialog()->AddBtn}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    boxes.answer(mrOk);
    click(dialog()->DeleteBtn);
    EXPECT_EQ(memo->toPlainText(), "the end");
    EXPECT_EQ(boxes.shownTexts(), QStringList({Complete.arg(3)}));
}

TEST_F(SpellCheckFormTest, ARunningCheckStopsWithoutAMessage) {
    const struct {
        const char* how;
        std::function<void(SpellCheckFormTest&)> stop;
    } cases[] = {
        {"CheckMemo(nullptr)", [](SpellCheckFormTest& t) { t.form->CheckMemo(nullptr); }},
        {"form destroyed", [](SpellCheckFormTest& t) { delete t.form; t.form = nullptr; }},
        {"memo destroyed", [](SpellCheckFormTest& t) { delete t.memo; t.memo = nullptr; }},
        {"another memo checked", [](SpellCheckFormTest& t) {
             t.boxes.answer(mrOk);   // that check finds nothing and says so
             t.form->CheckMemo(new QPlainTextEdit("the cat", &t.window));
         }},
    };
    for (const auto& c : cases) {
        // Cases that delete the form or memo leave the pointer null, so a fresh one is made for
        // the next case.
        if (!form) form = CreateSpellCheckForm(&window);
        if (!memo) memo = new QPlainTextEdit(&window);
        check("zorp the");
        QPointer<SpellCheckDialog> open = dialog();
        ASSERT_TRUE(open) << c.how;
        c.stop(*this);
        // Runs pending deferred deletes so the QPointer sees the dialog gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(open.isNull()) << c.how;
        if (form) {
            EXPECT_FALSE(form->IsChecking()) << c.how;
        }
        if (memo) {
            // Stopping a check never changes the memo's text.
            EXPECT_EQ(memo->toPlainText(), "zorp the") << c.how;
        }
    }
    // Only the other memo's check finishes, after two words.
    EXPECT_EQ(boxes.shownTexts(), QStringList({Complete.arg(2)}));
}

TEST_F(SpellCheckFormTest, AddedWordsGoToTheConfigurationFolderOrTheFailureIsShown) {
    check("Zorp Quux the");
    click(dialog()->AddBtn);
    // Added words go into tv7spell.udt beside the ini file, each line ended by CR LF.
    EXPECT_EQ(tv::test::readFile(dir.file("config/tv7spell.udt")), "Zorp\r\n");
    EXPECT_EQ(reportedWord(), "Quux");

    // An ini file in a folder that does not exist leaves no place to save the user dictionary.
    SetIniFileName(dir.file("gone/Tavelkrn.ini"));
    check("Blip the");
    // Two answers are queued: one for the save error and one for the completion message.
    boxes.answer(mrOk).answer(mrOk);
    click(dialog()->AddBtn);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_THAT(boxes.shownTexts().at(0).toStdString(),
                testing::StartsWith("The word \"Blip\" could not be saved to the user dictionary.\n"));
    EXPECT_EQ(boxes.requests().at(0).msgType, mtError);
    EXPECT_EQ(boxes.shownTexts().at(1), Complete.arg(2));   // the word counted as known all the same
}

TEST_F(SpellCheckFormTest, ChecksARichTextMemoToo) {
    auto* rich = new QTextEdit(&window);
    rich->setHtml("<p>teh <b>cat</b></p><p>dog</p>");
    form->CheckMemo(rich);
    ASSERT_TRUE(dialog());
    dialog()->ChangeToEdit->setText("the");
    boxes.answer(mrOk);
    click(dialog()->ChangeBtn);
    // Paragraphs come back as newlines, and the bold word stays in place.
    EXPECT_EQ(rich->toPlainText(), "the cat\ndog");
}

TEST_F(SpellCheckFormTest, AMissingDictionaryGivesOneMessageAndNoCheck) {
    installedChecker.reset();   // the hunspell dictionary that the configuration names
    // The dictionary path is resolved against the configuration file's folder, and the error names
    // the .aff file that could not be opened.
    tv::test::writeFile(dir.file("tv7spell.cfg"), "[tv7spell]\r\nMainDictionary=missing/en_US\r\n");
    boxes.answer(mrOk);
    check("teh cat");
    EXPECT_EQ(boxes.shownTexts(),
              QStringList({QString::fromStdString("The spelling check cannot start.\nCannot open file " +
                                                  dir.file("missing/en_US.aff"))}));
    EXPECT_EQ(boxes.requests().at(0).msgType, mtError);
    EXPECT_FALSE(form->IsChecking());
    // When the check cannot start, the memo is left unchanged.
    EXPECT_EQ(memo->toPlainText(), "teh cat");
}
