/*
 * Carries out the engine's requests that touch the main window: key events for the program's own
 * input-field memo, the calling window and caret position from the keyboard layer, the Alt+Ins
 * add-entry run, and filling the keyword box. A memo is named by a WindowId made from its widget
 * address. Each memo call checks that id against the memo the form has now, so an id that no
 * longer matches does nothing.
 */
#include "app/MainWindowEngineSide.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/EntriesController.h"
#include "app/EntryCommands.h"
#include "app/MainWindowActivation.h"
#include "app/TMainForm.h"
#include "platform/VirtualKeys.h"
#include "store/core/Cp1252Qt.h"
#include "store/ui/MemoText.h"
#include "store/ui/PostClick.h"

namespace tv {

namespace {

constexpr uint8_t kVkSpace = 0x20;
constexpr uint8_t kVkEscape = 0x1B;

// A virtual key as a Qt key, for the keys posted to the program's own memos.
int qtKeyOf(uint8_t virtualKey) {
    // Qt's key codes for digits and capital letters equal their ASCII codes, which these virtual
    // keys share, so they pass unchanged; keys not listed become Key_unknown.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
    switch (virtualKey) {
    case vk::Back: return Qt::Key_Backspace;
    case vk::Tab: return Qt::Key_Tab;
    case vk::Return: return Qt::Key_Return;
    case kVkEscape: return Qt::Key_Escape;
    case kVkSpace: return Qt::Key_Space;
    default: return Qt::Key_unknown;
    }
}

QString keyTextOf(uint8_t virtualKey) {
    switch (virtualKey) {
    case vk::Tab: return QStringLiteral("\t");
    case vk::Return: return QStringLiteral("\r");
    case kVkSpace: return QStringLiteral(" ");
    default:
        if (virtualKey >= '0' && virtualKey <= '9') return QString(QChar(virtualKey));
        // No Shift goes with the event, so a letter key types lower case: 'A' gives "a".
        if (virtualKey >= 'A' && virtualKey <= 'Z') return QString(QChar(virtualKey)).toLower();
        return {};
    }
}

// The id is the widget's address, the same value the memo checks compare.
WindowId idOfWidget(const QWidget* widget) { return static_cast<WindowId>(reinterpret_cast<uintptr_t>(widget)); }

} // namespace

MainWindowEngineSide::MainWindowEngineSide(TMainForm& form) : form_(form) {}

void MainWindowEngineSide::PostKeyToWindow(uint8_t virtualKey, WindowId window) {
    // Only ever one of the program's own input-field memos.
    QWidget* memo = form_.InputFieldMemoWidget();
    if (!memo || idOfWidget(memo) != window) return;
    const int key = qtKeyOf(virtualKey);
    const QString text = keyTextOf(virtualKey);
    // Press and release are posted, so they reach the memo from the event loop after this call
    // returns.
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

WindowId MainWindowEngineSide::CallingWindow() { return form_.Hooks().GetCallingHwnd(); }

WindowId MainWindowEngineSide::InputFieldMemo() {
    if (!form_.Activation().InputFieldMode()) return 0;
    QWidget* memo = form_.InputFieldMemoWidget();
    return memo ? idOfWidget(memo) : 0;
}

void MainWindowEngineSide::SendCharToMemo(WindowId memo, uint8_t character) {
    QWidget* widget = form_.InputFieldMemoWidget();
    if (!widget || idOfWidget(widget) != memo) return;
    // Sent at once and as a press only. Backspace goes as Key_Backspace with no text; any other
    // byte goes as its CP1252 character with Key_unknown.
    const bool backspace = character == '\b';
    QKeyEvent press(QEvent::KeyPress, backspace ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                    backspace ? QString() : fromCp1252(std::string(1, static_cast<char>(character))));
    QCoreApplication::sendEvent(widget, &press);
}

CaretPos MainWindowEngineSide::CaretScreenPos() { return unpackCaretPos(form_.Hooks().GetCaretScreenPos()); }

bool MainWindowEngineSide::RunAddEntry() {
    MainWindowActivation& activation = form_.Activation();
    // The window comes up with the keyword box focused and on top, and the hook state set to
    // FSM_OWNWINDOW, before the add runs.
    activation.BringUpMainWindow();
    form_.KeywordEdit->setFocus();
    activation.SetZOrder(&form_, true);
    activation.SetHookState(FSM_OWNWINDOW);
    bool added = false;
    if (form_.Commands().CanAddEntries()) {
        added = form_.Commands().Add1Click(CommandSender::Code);
    } else {
        form_.ShowBox(form_.ProductCaption(), QStringLiteral("This dictionary is marked READONLY and cannot be modified."));
    }
    // A Hide click is posted whether or not an entry was added, so the window goes away after this
    // run while the caller still gets the result.
    PostClick(form_.HideBtn);
    return added;
}

void MainWindowEngineSide::SetKeywordBox(const std::string& keyword, bool selectEntry) {
    // An empty keyword leaves the box's text as it is.
    if (!keyword.empty()) MemoText(form_.KeywordEdit).setText(keyword);
    if (!selectEntry) return;
    form_.Entries().IncrementalSearch(true);
    // The grid shows the entry selected, its text ready to type, while the keyword box starts
    // empty.
    form_.Entries().SetKeywordBoxQuietly({});
}

} // namespace tv
