/*
 * Implements the script host by forwarding almost every call to the main form, its controller, its
 * settings or its helper objects, and owns the two message boxes built in the constructor. Script
 * texts reach those boxes with each CR LF turned into a single newline. Hiding and exiting are not
 * done at once but posted to the form as messages. Exit first sends WM_TCLBUSYINC and only then
 * posts WM_CLOSE with kScriptCloseMark, so the busy count has risen before the close is queued.
 */
#include "app/ScriptHost.h"

#include <QApplication>
#include <QPushButton>
#include <QCheckBox>

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowFileShortcuts.h"
#include "app/MainWindowTyping.h"
#include "app/TMainForm.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/TypingDriver.h"
#include "store/core/PathUtils.h"
#include "store/ui/PostClick.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

namespace {

// A CR LF of the texts is one line break of the box; nothing else in them is markup.
QString boxText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Each box gets the form as its parent, the fixed caption and an empty LineSeparator; only the
// type and the sound differ between the two boxes.
TMessageDialog* startupBox(TMainForm& form, TMsgDlgType type, TMsgDlgBeepType sound) {
    auto* box = new TMessageDialog(&form);
    box->Caption = QStringLiteral("Tavelkorn");
    box->MsgType = type;
    box->MsgBeep = sound;
    box->LineSeparator.clear();
    return box;
}

} // namespace

ScriptHost::ScriptHost(TMainForm& form)
    : LinkErrorMsg(startupBox(form, mtWarning, mbExclamation)),
      TopInfoMsg(startupBox(form, mtInformation, mbInformation)),
      form_(form) {
    // Only the information box is set to stay on top; the link-error box keeps its default.
    TopInfoMsg->StayOnTop = stAlways;
}

void ScriptHost::ShowLinkError(const std::string& text) { LinkErrorMsg->ExecuteText(boxText(text)); }
void ScriptHost::ShowTopInfo(const std::string& text) { TopInfoMsg->ExecuteText(boxText(text)); }

void ScriptHost::RefreshGrid() {
    form_.RefreshGrid(-1);
    form_.ShowKeywordEntry();
}

// Qt has no application window apart from the main window: both handles are its own.
WindowId ScriptHost::MainWindowHandle() const { return form_.windowId_; }

// QApplication::activeWindow() is null when none of this application's windows is active, and the
// main window's handle is returned instead.
WindowId ScriptHost::ActiveWindowHandle() const {
    if (QWidget* active = QApplication::activeWindow()) return static_cast<WindowId>(active->winId());
    return MainWindowHandle();
}

void ScriptHost::ActivateApplication() { form_.ActivateInputForm(nullptr); }
void ScriptHost::ActivateMainWindow() { form_.ActivateMainWindow(); }
bool ScriptHost::ApplicationMinimized() const { return form_.Activation().ApplicationMinimized(); }
bool ScriptHost::FileShortcutRunning() const { return form_.FileShortcuts().Running(); }
void ScriptHost::SetWindowChangedByScript(bool changed) { form_.FileShortcuts().SetWindowChangedByScript(changed); }

void ScriptHost::ShowMainWindow() { form_.ShowByScript(); }

// Hides by posting a click on HideBtn rather than hiding directly, then posts WM_APPDEACTIVATE to
// the form.
void ScriptHost::PostHideMainWindow() {
    PostClick(form_.HideBtn);
    form_.PostMessage(WM_APPDEACTIVATE);
}

// The path is the form's ProgramDir joined with only the file-name part of GetProgramFile, so the
// directory always comes from the form.
std::string ScriptHost::ProgramFile() const { return form_.ProgramDir() + ExtractFileName(GetProgramFile()); }
std::string ScriptHost::ProgramDir() const { return form_.ProgramDir(); }
std::string ScriptHost::ConfigDir() const { return form_.ConfigDir(); }
Clock& ScriptHost::ClockService() { return form_.ClockService(); }
void ScriptHost::ProcessEvents() { QCoreApplication::processEvents(); }
void ScriptHost::About() { form_.About1Click(); }

// SendMessage comes before PostMessage so the busy count is raised before the close is queued
// behind the running script.
void ScriptHost::ExitByScript() {
    form_.SendMessage(WM_TCLBUSYINC);
    form_.PostMessage(WM_CLOSE, kScriptCloseMark);
}

std::string ScriptHost::CurrentFile() const { return form_.controller_->CurrentFile(); }
bool ScriptHost::DictionaryModified() const { return form_.controller_->Modified(); }
// Saves as a code-sent command, unlike a menu click.
bool ScriptHost::SaveDictionary() { return form_.controller_->Save1Click(CommandSender::Code); }
bool ScriptHost::OpenDictionary(const std::string& path) { return form_.controller_->OpenDictionary(path); }
bool ScriptHost::CreateDictionary(const std::string& path) { return form_.controller_->CreateDictionary(path); }
bool ScriptHost::SaveDictionaryTo(const std::string& path) { return form_.controller_->SaveDictionaryTo(path); }
void ScriptHost::CloseDictionary() { form_.controller_->CloseFile1Click(); }

uint16_t ScriptHost::Options() const { return form_.settings_->values().options; }
uint16_t ScriptHost::ReplaceOptions() const { return form_.AutoReplace().ReplaceOptions(); }

// When the box already has the wanted state, setChecked would emit no toggled signal, so the
// handler is called directly; either way the click handler runs once.
void ScriptHost::ClickAutoReplace(bool checked) {
    // A change of the box runs its click handler through its toggled signal.
    if (form_.AutoReplaceChk->isChecked() != checked) {
        form_.AutoReplaceChk->setChecked(checked);
    } else {
        form_.AutoReplaceChkClick();
    }
}

int ScriptHost::LinkedDictionaryCount() const {
    return static_cast<int>(form_.settings_->values().linkedDictionaries.size());
}

void ScriptHost::ClickDictLinks() { form_.EnableDictLinks1Click(); }

// The value is stored in the settings first and then applied to the form, so both hold the same
// options.
void ScriptHost::SetReplaceOptions(uint16_t replaceOptions) {
    form_.settings_->values().replaceOptions = replaceOptions;
    form_.AutoReplaceSetOptions(replaceOptions);
}

bool ScriptHost::TargetProcessGiven() const { return form_.FTargetProcessId.has_value(); }
// Gives 0 when no target process is set; only TargetProcessGiven tells that apart from a real id
// of 0.
uint32_t ScriptHost::TargetProcessId() const { return form_.FTargetProcessId.value_or(0); }
void ScriptHost::SetTargetProcessId(uint32_t id) { form_.FTargetProcessId = id; }
WindowId ScriptHost::TargetWindow() const { return form_.Transfers().TargetWindow(); }

std::string ScriptHost::KeywordTyped() const {
    // With no engine the keyword typed is reported as an empty string.
    AutoReplaceEngine* engine = form_.AutoReplace().Engine();
    return engine ? engine->AutoReplaceKeywordTyped() : std::string();
}

std::string ScriptHost::TextToType() const { return form_.Transfers().TextToType(); }
void ScriptHost::SetTextToType(const std::string& text) { form_.Transfers().SetTextToType(text); }
std::string ScriptHost::LastTypedText() const { return form_.Typing().LastTypedText(); }

} // namespace tv
