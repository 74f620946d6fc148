#pragma once
// What the entry editor's widget tests share: a settings file of their own, the message boxes
// answered from a script, the fake host, and small helpers to type and to read the boxes.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "dialogs/DictionaryEditor.h"
#include "dialogs/TDictionaryEditDlg.h"
#include "store/core/IniFile.h"
#include "store/core/TDictionaryItem.h"
#include "store/ui/MemoText.h"
#include "tests/support/FakeEntryEditorHost.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

// Sends a key as the window system would: a shortcut that claims it first, else the key events.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace tv::test {

inline void pressKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    if (qt_sendShortcutOverrideEvent(to, 0, key, modifiers, text, false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

inline std::string memoText(QPlainTextEdit* memo) { return MemoText(memo).text(); }

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() {
        previousIni_ = IniFileName();
        SetIniFileName(ini());
    }
    ~EditorFixture() override { SetIniFileName(previousIni_); }

    std::string ini() const { return dir_.file("Tavelkrn.ini"); }

    static TDictionaryItem entry(const std::string& keyword, const std::string& description, const std::string& text,
                                 uint16_t shortcut = 0) {
        TDictionaryItem item;
        item.SetKeyword(keyword);
        item.SetDescription(description);
        item.SetText(text);
        item.SetShortCut(shortcut);
        return item;
    }

    // Runs the editor through DictionaryEditor; action runs once it shows.
    bool edit(TDictionaryItem& item, TEntryEditMode mode, const std::function<void(TDictionaryEditDlg&)>& action,
              const std::string& title = "Modify") {
        whenModalShows(QString::fromStdString("Dictionary Text [" + title + "]"), [&](QWidget* w) {
            action(*qobject_cast<TDictionaryEditDlg*>(w));
            // An action that failed before it closed the editor must not leave the test waiting.
            QTimer::singleShot(3000, w, [w] {
                if (!w->isVisible()) return;
                ADD_FAILURE() << "the editor was left open";
                qobject_cast<QDialog*>(w)->done(QDialog::Rejected);
            });
        });
        DictionaryEditor editor(host);
        return editor.EditDictionaryItem(item, mode, title);
    }

    // An editor of one's own, shown but not modal.
    std::unique_ptr<TDictionaryEditDlg> openEditor(const TDictionaryItem& item, TEntryEditMode mode) {
        auto dialog = std::make_unique<TDictionaryEditDlg>(host);
        dialog->ApplyMode(mode);
        dialog->Fill(item);
        dialog->show();
        dialog->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (!dialog->isActiveWindow() && waited.elapsed() < 3000) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        dialog->TextMemo->setFocus();
        return dialog;
    }

    TempDir dir_;
    std::string previousIni_;
    RecordingDialogPresenter boxes;
    FakeEntryEditorHost host;
};

} // namespace tv::test
