#pragma once
// The real main window with real input sessions on the simulated platform: the walk's fields are
// answered by scripted answers (or by an input box of the test's own), and the review window is
// driven through its buttons and keys.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowSession.h"
#include "input/InputBoxView.h"
#include "input/ScriptedSessionUi.h"
#include "input/TInputMemoDlg.h"
#include "platform/RecordingPrinter.h"
#include "platform/ScriptedFileDialogs.h"
#include "scripting/TTclInterface.h"
#include "tests/app/TypingFixture.h"

namespace tv::test {

constexpr TShortCut kDearShortcut = scCtrl | scShift | 'D';

inline void sendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

// A field asker with an input box of its own: a shown window with a free-form memo.
class BoxFieldAsker : public ScriptedSessionUi, public InputBoxView {
public:
    using ScriptedSessionUi::ScriptedSessionUi;
    QWidget* BoxWindow() const override { return window.get(); }
    QPlainTextEdit* FreeFormMemo() const override { return memo; }
    int FieldNumber() const override { return fieldNo; }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPlainTextEdit* memo = new QPlainTextEdit(window.get());
    int fieldNo = 2;
};

class SessionTest : public TypingTest {
protected:
    SessionLog log;
    NoTclInterpreter noTcl{"no Tcl"};
    std::vector<std::string> answers;
    bool withBox = false;
    ScriptedFileDialogs sessionDialogs;
    InstalledService<FileDialogs> installedDialogs{sessionDialogs};
    RecordingPrinter printer;

    // The entries with real sessions, the fields answered by `answers`.
    TypingMainForm& startSessions(std::vector<EntrySpec> entries, const std::string& preferences = {}) {
        start("UseClipboard=0\r\n" + preferences, std::move(entries));
        form->realSessions = true;
        form->Session().SetFieldAskerFactory([this](PlaceholderKeeper&) -> std::unique_ptr<SessionUi> {
            if (withBox) return std::make_unique<BoxFieldAsker>(answers, log, noTcl);
            return std::make_unique<ScriptedSessionUi>(answers, log, noTcl);
        });
        return *form;
    }

    TInputMemoDlg* review() const { return InputMemoDlg.data(); }
    std::string reviewText() const { return MemoText(review()->Memo1).text(); }
    // Types the Text to Type box as the keyword box would put an entry there.
    void typeIt(const std::string& text) {
        MemoText(form->Memo1).setText(text);
        form->Transfers().SetTypeItEnabled(true);
        form->TypeItBtnClick();
        pump();
    }
    void click(QAbstractButton* button) {
        button->click();
        pump();
    }
    void typeEntry(TShortCut shortcut = kDearShortcut) {
        hooks.typeKey(shortcut);
        pump();
    }
    // "Dear {@INPUT Name}," typed and its field answered "Bob": the review window is up.
    void typeDearAnsweredBob() {
        answers = {"next Bob"};
        startSessions({{"dear", "Dear {@INPUT Name},", kDearShortcut}});
        typeEntry();
    }
};

} // namespace tv::test
