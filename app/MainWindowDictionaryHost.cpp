/*
 * Gives the dictionary files, the entries grid and the entry commands what they need from the main
 * window, mostly by passing each call on to TMainForm or to its activation, preferences,
 * shortcut-key and command parts. It keeps two things of its own. One is the history actions it
 * put into the File menu, so each rebuild can take the previous ones out. The other is a count of
 * nested wait-cursor requests, so only the outermost pair sets and restores the override cursor.
 */
#include "app/MainWindowDictionaryHost.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "app/DictionaryHistory.h"
#include "app/EntryCommands.h"
#include "app/MainWindowActivation.h"
#include "app/MainWindowPreferencesHost.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/TApplication.h"
#include "app/TEntryGrid.h"
#include "app/TMainForm.h"
#include "app/TMainMenu.h"
#include "dialogs/TProgressForm.h"

namespace tv {

MainWindowDictionaryHost::MainWindowDictionaryHost(TMainForm& form) : form_(form) {}

bool MainWindowDictionaryHost::Initialized() const { return form_.Initialized(); }
bool MainWindowDictionaryHost::ScriptRunning() const { return form_.ScriptRunning(); }
std::string MainWindowDictionaryHost::ConfigDir() const { return form_.ConfigDir(); }
std::string MainWindowDictionaryHost::ProgramDir() const { return form_.ProgramDir(); }
std::string MainWindowDictionaryHost::CaptionBase() const { return form_.CaptionBase(); }

bool MainWindowDictionaryHost::MainWindowVisible() const { return form_.isVisible(); }
bool MainWindowDictionaryHost::ApplicationMinimized() const { return form_.Activation().ApplicationMinimized(); }
void MainWindowDictionaryHost::HideMainWindow() { form_.hide(); }
void MainWindowDictionaryHost::ShowMainWindowAgain() { form_.Activation().ShowMainWindowAgain(); }
// The show or hide is posted rather than done here, so it happens from the event loop after the
// caller's current step; true goes as 1, false as 0.
void MainWindowDictionaryHost::PostShowHideMain(bool show) { form_.PostMessage(WM_SHOWHIDEMAIN, show ? 1 : 0); }
void MainWindowDictionaryHost::ProcessEvents() { QCoreApplication::processEvents(); }

void MainWindowDictionaryHost::PushWaitCursor() {
    // Nested requests share one override cursor: only the call that takes the count from 0 to 1
    // sets it.
    if (waitCursors_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainWindowDictionaryHost::PopWaitCursor() {
    // Two pushes then one pop leave the wait cursor up (count 1); the second pop takes the count
    // to 0 and restores the cursor. A pop with the count already 0 does nothing, so an extra pop
    // restores no cursor it did not set.
    if (waitCursors_ > 0 && --waitCursors_ == 0) QApplication::restoreOverrideCursor();
}

void MainWindowDictionaryHost::SetCaptions(const DictionaryCaptions& captions) {
    form_.setWindowTitle(QString::fromStdString(captions.windowCaption));
    SetApplicationTitle(QString::fromStdString(captions.applicationTitle));
    form_.DictionaryLbl->setToolTip(QString::fromStdString(captions.dictionaryHint));
}

void MainWindowDictionaryHost::SetHistoryMenu(const std::vector<std::string>& captions) {
    QMenu* fileMenu = form_.Menu->File1;
    // The actions from the previous call are removed and deleted before the new ones go in, so
    // repeated calls do not pile up history items; other items of the File menu stay.
    for (QAction* item : historyItems_) {
        fileMenu->removeAction(item);
        delete item;
    }
    historyItems_.clear();
    for (size_t i = 0; i < captions.size(); ++i) {
        // The captions come as "&" + number + " " + path; the path shows as it is.
        const QString caption = QString::fromStdString(captions[i]);
        // With no blank, indexOf gives -1 and mid(0) keeps the whole caption as the path.
        const int blank = static_cast<int>(caption.indexOf(QLatin1Char(' ')));
        QAction* item = fileMenu->addAction(HistoryItemCaption(static_cast<int>(i) + 1, caption.mid(blank + 1)));
        // The click passes the 1-based position, so the first caption opens history item 1.
        const int position = static_cast<int>(i) + 1;
        QObject::connect(item, &QAction::triggered, &form_,
                         [this, position] { form_.Dictionaries().HistoryItemClick(position); });
        historyItems_.push_back(item);
    }
}

std::unique_ptr<ProgressWindow> MainWindowDictionaryHost::CreateProgressWindow() {
    return std::make_unique<TProgressForm>(&form_);
}

void MainWindowDictionaryHost::ShowException(const std::exception& error) { form_.ShowException(error); }

void MainWindowDictionaryHost::RefreshGrid(int index) { form_.RefreshGrid(index); }
int MainWindowDictionaryHost::GridCurrentRow() const { return form_.Grid->CurrentRow(); }

void MainWindowDictionaryHost::ClearKeywordBox() { form_.ClearKeywordBox(); }

void MainWindowDictionaryHost::FocusKeywordBox() {
    // A hidden keyword box is left alone instead of taking the focus.
    if (form_.KeywordEdit->isVisible()) form_.KeywordEdit->setFocus();
}

void MainWindowDictionaryHost::KeywordEditChange() { form_.KeywordEditChange(); }

void MainWindowDictionaryHost::AttachTypingEngine() { form_.AttachTypingEngine(); }
void MainWindowDictionaryHost::AutoReplaceSetOptions(uint16_t replaceOptions) {
    form_.AutoReplaceSetOptions(replaceOptions);
}
void MainWindowDictionaryHost::AutoReplaceSetDictionary(const std::string& path) {
    form_.AutoReplaceSetDictionary(path);
}
void MainWindowDictionaryHost::SaveSettings() { form_.SaveSettings(); }
void MainWindowDictionaryHost::EditPreferences(int page) { form_.PreferencesSide().EditPreferences(page); }

void MainWindowDictionaryHost::BuildHotKeyTable() { form_.ShortcutKeys().BuildHotKeyTable(); }
void MainWindowDictionaryHost::UpdateCommandStates() { form_.Dictionary1Click(); }
void MainWindowDictionaryHost::Remove1Click() { form_.Commands().Remove1Click(CommandSender::Code); }

} // namespace tv
