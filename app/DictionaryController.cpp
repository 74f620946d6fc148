/*
 * Runs the dictionary commands over one open dictionary, the tab strip, the history list and the
 * file dialogs: New, Open, Save, Save As, Copy to, Close, Refresh, history and tab changes. Reads
 * and writes hold busy_ while they pump events, and the commands check it before acting. Loading
 * clears currentFile_ before the read and sets it only after success, so an empty currentFile_
 * after a tab is selected means the load failed; openDictionary and TabSet1Click both rely on
 * that. QuerySave runs before entries are dropped and throws EAbort when the user cancels, which
 * reportError shows as nothing.
 */
#include "app/DictionaryController.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"

namespace tv {
namespace {

constexpr const char* kCaption = "Tavelkorn";
const QString kDictionaryFilter = QStringLiteral("Dictionaries (*.tpf *.TPF)");
const QString kAutoBackupFilter = QStringLiteral("AutoBackups (*.~tp *.~TP)");

std::string trimmed(std::string_view text) { return std::string(TDictionaryItem::Trim(text)); }

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// The full path of a name, as the loader keeps it: absolute, "." and ".." resolved, case kept.
std::string expandFileName(const std::string& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    // When the path cannot be made absolute, it is used as given.
    return ec ? path : absolute.lexically_normal().string();
}

// The names the program gives a meaning of its own (the default dictionary, the backup extension)
// are recognised in any case. Which file a path names is another matter: see IsSameFile.
bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

// Only the file name part is compared, so Untitled.tpf in any folder counts as a dictionary with
// no name yet.
bool isUntitled(const std::string& path) { return sameTextIgnoringCase(ExtractFileName(path), kUntitledFileName); }

// The extension as the Open dialog sees it: from the last dot of the file name.
bool hasBackupExtension(const std::string& path) {
    const std::string name = ExtractFileName(path);
    // "notes.~tp" and "NOTES.~TP" count; "notes.~tpf" does not, since the text from the last dot
    // must equal ".~TP" apart from case.
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && sameTextIgnoringCase(std::string_view(name).substr(dot), ".~TP");
}

// Unlocks the dictionary's own flag and its entries with link index 0; entries with any other link
// index keep their lock bit.
void clearOwnLockedBits(TDictionaryList& dictionary) {
    dictionary.SetLocked(false);
    for (int i = 0; i < dictionary.Count(); ++i) {
        TDictionaryItem* item = dictionary.GetItem(i);
        if (item->GetLinkIndex() == 0) item->SetLocked(false);
    }
}

class FlagScope {
public:
    // Sets the flag for the scope's lifetime and restores the value it found, so an inner scope
    // leaves the flag set until the outer one ends.
    explicit FlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = was_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

DictionaryController::DictionaryController(DictionaryHost& host, Settings& settings, FileDialogs& fileDialogs,
                                           FileSteps& fileSteps, QObject* messageOwner)
    : host_(host), settings_(settings), fileDialogs_(fileDialogs), steps_(fileSteps), files_(fileSteps),
      links_(host, fileSteps, messageOwner) {
    // Registers the controller for the tab strip's events before anything can select a tab.
    tabs_.SetEvents(this);
    createMessages(messageOwner);
}

DictionaryController::~DictionaryController() {
    delete saveMsg_.data();
    delete openErrorMsg_.data();
    delete fileReadOnlyMsg_.data();
}

void DictionaryController::createMessages(QObject* owner) {
    saveMsg_ = new TMessageDialog(owner);
    saveMsg_->Caption = kCaption;
    saveMsg_->MsgType = mtConfirmation;
    saveMsg_->MsgBeep = mbQuestion;
    saveMsg_->Buttons = {mbYes, mbNo, mbCancel};
    saveMsg_->Text = "The dictionary '%s' has been modified.\\nDo you wish to save changes to disk?";

    openErrorMsg_ = new TMessageDialog(owner);
    openErrorMsg_->Caption = kCaption;
    openErrorMsg_->MsgType = mtError;
    openErrorMsg_->MsgBeep = mbCriticalStop;
    openErrorMsg_->Position = poScreenCenter;
    openErrorMsg_->Text = "%s could not be opened.\\nYou do not have permission to use this file or\\n"
                          "it is not a recognized dictionary file.";

    fileReadOnlyMsg_ = new TMessageDialog(owner);
    fileReadOnlyMsg_->Caption = kCaption;
    fileReadOnlyMsg_->MsgType = mtInformation;
    fileReadOnlyMsg_->MsgBeep = mbInformation;
    fileReadOnlyMsg_->Text =
        "The file \"%s\" is marked READONLY and cannot be modified.\\nTo modify file either: (1) Choose SAVE AS "
        "from the FILE menu to copy to a different file, or \\n(2) Use Windows Explorer to remove the READONLY "
        "attribute from the file's property.";
}

bool DictionaryController::CommandGuard(CommandSender sender) const {
    // Only a command from a menu item is refused, and only while the main window is hidden.
    return sender != CommandSender::MenuItem || host_.MainWindowVisible();
}

void DictionaryController::reportError(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) return;
    host_.ShowException(error);
}

// ---- captions and state ----

DictionaryCaptions DictionaryController::CaptionsFor(const std::string& captionBase, const std::string& currentFile,
                                                     bool modified, bool locked, bool readOnlyOnDisk) {
    // " (modified)" wins over " (READONLY)". With base "T", file "/d/a.tpf" and modified set, the
    // captions are "T - a.tpf (modified)", "T a.tpf" and "Active File = /d/a.tpf (modified)". With
    // no file, the name is "[None]".
    std::string suffix;
    if (modified) {
        suffix = " (modified)";
    } else if (locked || readOnlyOnDisk) {
        suffix = " (READONLY)";
    }
    const std::string name = currentFile.empty() ? "[None]" : ExtractFileName(currentFile);
    return {captionBase + " - " + name + suffix, captionBase + " " + name, "Active File = " + currentFile + suffix};
}

void DictionaryController::UpdateCaption() {
    // The disk is asked only when there is a file.
    const bool readOnly = !currentFile_.empty() && steps_.IsReadOnly(currentFile_);
    host_.SetCaptions(CaptionsFor(host_.CaptionBase(), currentFile_, modified_, dictionary_.Locked(), readOnly));
}

void DictionaryController::SetCurrentFile(const std::string& path) {
    currentFile_ = path;
    UpdateCaption();
}

void DictionaryController::SetModified(bool modified) {
    modified_ = modified;
    UpdateCaption();
}

void DictionaryController::UpdateHistoryMenu() {
    history_.Clean(host_.ProgramDir());
    host_.SetHistoryMenu(history_.MenuCaptions());
}

FileMenuState DictionaryController::File1Click() const {
    FileMenuState state;
    const bool haveTab = tabs_.Count() > 0;
    state.close = haveTab;
    state.printToFile = haveTab && !dictionary_.Locked();
    // Save, Save As and Copy to are offered even with no tab open, as long as the dictionary is
    // not locked.
    state.save = state.saveAs = state.copyTo = !dictionary_.Locked();
    state.runFileConverter = true;
    return state;
}

// ---- the save question ----

void DictionaryController::askSave() {
    // No continues with the changes unsaved. Any other answer, or a Yes whose save does not
    // complete, throws EAbort so the caller stops where it is.
    const TModalResult answer = saveMsg_->ExecuteFmt({qs(ExtractFileName(currentFile_))});
    if (answer == mrNo) return;   // the changes go with whatever comes next
    if (answer != mrYes || !Save1Click()) throw EAbort();
}

void DictionaryController::saveWithoutAsking() {
    try {
        if (Save1Click()) return;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        reportError(error);
    }
    // The automatic save did not happen: the user decides, as without AutoSave1.
    askSave();
}

void DictionaryController::QuerySave() {
    if (!modified_) return;
    // With AutoSave1 set, or while a script runs, the save is tried without a question; the
    // question comes only when it fails.
    if (settings_.option(opt::AutoSave1) || host_.ScriptRunning()) {
        saveWithoutAsking();
    } else {
        askSave();
    }
}

// ---- saving ----

bool DictionaryController::Save1Click(CommandSender sender) {
    if (!CommandGuard(sender) || !CanSaveDictionary() || busy_.Busy()) return false;
    // A dictionary with no name yet, or named Untitled.tpf, goes to Save As instead.
    if (currentFile_.empty() || isUntitled(currentFile_)) return SaveAs1Click();
    return WriteDictionary(currentFile_, true);
}

void DictionaryController::saveSettingsAfterWrite() {
    // The dictionary is saved by now; a settings failure is reported as what it is.
    try {
        host_.SaveSettings();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

bool DictionaryController::WriteDictionary(const std::string& path, bool backups) {
    if (dictionary_.Locked()) return false;
    // An existing read-only file gets the READONLY message and no write; a path that does not
    // exist yet is written.
    if (steps_.Exists(path) && steps_.IsReadOnly(path)) {
        fileReadOnlyMsg_->ExecuteFmt({qs(path)});
        return false;
    }
    {
        // The hold ends at the closing brace, before the settings are saved, so a close of the
        // program that waited on busy_ is called there.
        BusyGuard::Hold hold(busy_);
        WaitCursor cursor(host_);
        std::unique_ptr<ProgressWindow> progress;
        try {
            // Dictionaries at or below kSaveProgressChars are written without a progress window.
            if (dictionary_.TotalChars() > kSaveProgressChars) {
                progress = host_.CreateProgressWindow();
                progress->setPosition(0);
                progress->SetLabel(qs("Saving " + ExtractFileName(path) + "..."));
                progress->ShowProgress();
            }
            files_.WriteDictionaryFile(dictionary_, path, backups, progress.get());
        } catch (...) {
            // The progress window closes and the grid is redrawn before the error travels on; the
            // hold and the wait cursor end as the stack unwinds.
            progress.reset();
            host_.RefreshGrid(host_.GridCurrentRow() - 1);
            throw;
        }
        // Copy to writes another file: the current one keeps its unsaved changes.
        if (IsSameFile(path, currentFile_)) SetModified(false);
        progress.reset();
        host_.RefreshGrid(host_.GridCurrentRow() - 1);
    }
    saveSettingsAfterWrite();
    return true;
}

std::optional<std::string> DictionaryController::runSaveDialog() {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save Dictionary";
    request.filters = {kDictionaryFilter};
    request.defaultSuffix = "TPF";
    // A named file opens the dialog in its own folder with its name filled in, and that folder is
    // remembered. Otherwise the remembered folder is used, or the configuration folder the first
    // time.
    if (!currentFile_.empty() && !isUntitled(currentFile_)) {
        request.fileName = qs(ExtractFileName(currentFile_));
        saveDialogFolder_ = ExtractFolder(currentFile_);
    } else if (saveDialogFolder_.empty()) {
        saveDialogFolder_ = host_.ConfigDir();
    }
    request.initialFolder = qs(saveDialogFolder_);
    const std::optional<QString> chosen = fileDialogs_.run(request);
    // An empty choice counts as a cancel.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen->toStdString();
}

bool DictionaryController::SaveAs1Click() {
    if (!CanSaveDictionary() || busy_.Busy()) return false;
    FileDialogScope dialog(*this);
    dialog.hideWindow();
    const std::optional<std::string> path = runSaveDialog();
    return path && SaveDictionaryTo(*path);
}

// The target becomes currentFile_ before the write, so that WriteDictionary, seeing the same file,
// clears modified_. On a refusal or an error, the previous file and history are put back.
bool DictionaryController::SaveDictionaryTo(const std::string& path) {
    const std::string previousFile = currentFile_;
    const std::vector<std::string> previousHistory = history_.Paths();
    const auto restore = [&] {
        SetCurrentFile(previousFile);
        history_.Assign(previousHistory);
        UpdateHistoryMenu();
    };
    // The file being left goes to the front of the history, and the target is taken out of it.
    if (!currentFile_.empty()) history_.PushFront(currentFile_);
    history_.RemoveFirst(path);
    UpdateHistoryMenu();
    SetCurrentFile(path);
    bool written = false;
    try {
        written = WriteDictionary(path, true);
    } catch (...) {
        restore();
        throw;
    }
    if (!written) {
        restore();
        return false;
    }

    const int old = tabs_.Selected();
    // modified_ is clear by now, so the open asks nothing; it finds or adds the new file's tab and
    // selects it.
    OpenDictionary(path);
    const int fresh = tabs_.Selected();
    // There is nothing to rearrange when the selection did not change or the old index is not
    // valid.
    if (fresh == old || old < 0 || fresh < 0 || old >= tabs_.Count()) return true;
    // The new file's tab takes the place of the old one, which goes.
    int oldIndex = old;
    {
        TabStripModel::MovingScope moving(tabs_);
        if (fresh > old) {
            tabs_.Move(fresh, old + 1);
        } else {
            // Moving the new tab from before the old one into old's place shifts the old tab one
            // left: with fresh 1 and old 3, the old tab ends at 2.
            tabs_.Move(fresh, old);
            oldIndex = old - 1;
        }
        // The old tab is selected inside the moving scope and then removed, leaving the new file's
        // tab where the old one stood.
        tabs_.Select(oldIndex);
    }
    tabs_.Remove(oldIndex);
    return true;
}

bool DictionaryController::Copyto1Click() {
    if (!CanSaveDictionary() || busy_.Busy()) return false;
    FileDialogScope dialog(*this);
    // The current dictionary may be saved first; the copy is then written without backups, and
    // currentFile_ stays as it was.
    QuerySave();
    dialog.hideWindow();
    const std::optional<std::string> path = runSaveDialog();
    return path && WriteDictionary(*path, false);
}

// ---- new, open, close ----

bool DictionaryController::New1Click() {
    if (busy_.Busy()) return false;
    QuerySave();
    FileDialogScope dialog(*this);
    dialog.hideWindow();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "New Dictionary";
    request.filters = {kDictionaryFilter};
    request.defaultSuffix = "TPF";
    request.initialFolder = qs(host_.ConfigDir());
    const std::optional<QString> chosen = fileDialogs_.run(request);
    if (!chosen) return false;
    // Surrounding blanks are trimmed, and an empty name ends the command.
    const std::string path = trimmed(chosen->toStdString());
    return !path.empty() && CreateDictionary(path);
}

bool DictionaryController::CreateDictionary(const std::string& path) {
    // Closes without a question, since New1Click asked already, so the write creates the file from
    // the cleared dictionary.
    CloseDictionary();
    bool written = false;
    try {
        written = WriteDictionary(path, true);
    } catch (...) {
        // After a failed create, the dictionary of the selected tab is loaded again, since the
        // close left nothing open.
        if (tabs_.Selected() >= 0) TabSet1Click();   // back to the dictionary of the selected tab
        throw;
    }
    if (!written) {
        if (tabs_.Selected() >= 0) TabSet1Click();
        return false;
    }
    host_.ClearKeywordBox();
    return OpenDictionary(path);
}

bool DictionaryController::AddFile1Click(CommandSender sender) {
    // The empty path makes openDictionary show the Open dialog.
    return CommandGuard(sender) && OpenDictionary(std::string());
}

FileDialogRequest DictionaryController::openDialogRequest() const {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = "Open Dictionary";
    request.filters = {kDictionaryFilter, kAutoBackupFilter};
    request.filterIndex = 0;
    request.defaultSuffix = "TPF";
    return request;
}

std::optional<std::string> DictionaryController::ChooseLinkFile() {
    FileDialogRequest request = openDialogRequest();
    // The dialog starts at the current file, or in the configuration folder when none is open;
    // nothing here checks busy_ or hides the window.
    if (currentFile_.empty()) {
        request.initialFolder = qs(host_.ConfigDir());
    } else {
        request.initialFolder = qs(ExtractFolder(currentFile_));
        request.fileName = qs(ExtractFileName(currentFile_));
    }
    const std::optional<QString> chosen = fileDialogs_.run(request);
    if (!chosen) return std::nullopt;
    return chosen->toStdString();
}

std::optional<std::string> DictionaryController::runOpenDialog() {
    FileDialogScope dialog(*this);
    dialog.hideWindow();
    FileDialogRequest request = openDialogRequest();
    if (openDialogFolder_.empty()) openDialogFolder_ = host_.ConfigDir();
    request.initialFolder = qs(openDialogFolder_);
    const std::optional<QString> chosen = fileDialogs_.run(request);
    if (!chosen) return std::nullopt;
    const std::string path = trimmed(chosen->toStdString());
    if (path.empty()) return std::nullopt;
    // The folder of the chosen file is where the next Open dialog starts.
    openDialogFolder_ = ExtractFolder(path);
    return path;
}

bool DictionaryController::OpenDictionary(const std::string& path) { return openDictionary(path, true); }

void DictionaryController::selectTabOf(int index) {
    // openingTab_ tells TabSet1Click that a failed load is cleaned up by openDictionary, not by
    // TabSet1Click.
    FlagScope opening(openingTab_);
    // Selecting the tab that is already selected is not a change, so its file is loaded directly;
    // any other tab is loaded through the selection.
    if (index == tabs_.Selected()) {
        TabSet1Click();
    } else {
        tabs_.Select(index);
    }
}

bool DictionaryController::openDictionary(std::string path, bool querySave) {
    // Refused while busy. With querySave set, the changes are dealt with first. An empty path
    // opens the dialog, and for a backup file the path RestoreAutobackup returns is opened
    // instead.
    if (busy_.Busy()) return false;
    if (querySave) QuerySave();
    if (trimmed(path).empty()) {
        std::optional<std::string> chosen = runOpenDialog();
        if (!chosen) return false;
        path = std::move(*chosen);
    }
    if (hasBackupExtension(path)) path = files_.RestoreAutobackup(path);

    // A file that is already open reuses its tab; otherwise a tab is added for it.
    int index = tabs_.IndexOfFile(path);
    if (index < 0) index = tabs_.Add(path);
    const std::string tabText = tabs_.Text(index);
    const int old = tabs_.Selected();
    // The previous tab is kept by its text, since indexes change as tabs are added and removed.
    const std::string oldText = old >= 0 ? tabs_.Text(old) : std::string();
    CloseDictionary();
    selectTabOf(index);

    // LoadDictionary sets currentFile_ only after a successful read, so an empty one here means
    // the load failed.
    if (!currentFile_.empty()) {
        removeOtherTabsNamed(tabText);
        return true;
    }
    // The load failed: the previous tab becomes current again and the failed one goes.
    const int oldNow = old >= 0 ? tabs_.IndexOfText(oldText) : -1;
    if (oldNow >= 0 && oldNow != tabs_.Selected()) tabs_.Select(oldNow);
    removeTabKeepingSelection(tabText);
    return false;
}

// Removes the tab with text; when it is not the selected one, the selected tab stays selected.
void DictionaryController::removeTabKeepingSelection(const std::string& text) {
    const int index = tabs_.IndexOfText(text);
    if (index < 0) return;
    if (index == tabs_.Selected()) {
        tabs_.Remove(index);   // the tab taking its place is loaded
        return;
    }
    // The selected tab is remembered by text and selected again after the removal has shifted the
    // indexes.
    const std::string selectedText = tabs_.Selected() >= 0 ? tabs_.Text(tabs_.Selected()) : std::string();
    TabStripModel::MovingScope moving(tabs_);
    tabs_.Remove(index);
    if (!selectedText.empty()) tabs_.Select(tabs_.IndexOfText(selectedText));
}

void DictionaryController::removeOtherTabsNamed(const std::string& tabText) {
    const std::string name = ExtractFileName(currentFile_);
    // Walks backwards so that a removal does not shift the tabs still to be visited. Any other tab
    // whose file name equals the current one, compared with case, is removed, so only the new tab
    // keeps that name.
    for (int i = tabs_.Count() - 1; i >= 0; --i) {
        const std::string& text = tabs_.Text(i);
        if (text != tabText && ExtractFileName(trimmed(text)) == name) {
            removeTabKeepingSelection(text);
        }
    }
}

void DictionaryController::CloseDictionary() {
    // Asks nothing: callers run QuerySave first when the changes matter. modified_ is cleared
    // directly, and the caption follows through SetCurrentFile.
    if (!currentFile_.empty()) {
        history_.PushFront(currentFile_);
        UpdateHistoryMenu();
    }
    modified_ = false;
    SetCurrentFile(std::string());
    dictionary_.Clear();
    host_.RefreshGrid(0);
}

void DictionaryController::CloseFile1Click() {
    if (busy_.Busy()) return;
    QuerySave();
    // QuerySave throws EAbort on a cancel, so nothing closes then; with no tab selected there is
    // nothing to close.
    if (tabs_.Selected() < 0) return;
    CloseDictionary();
    tabs_.Remove(tabs_.Selected());
}

void DictionaryController::Refresh1Click() {
    if (busy_.Busy()) return;
    // Re-reads the current file from disk; LoadDictionary asks about unsaved changes first and
    // does nothing when no file is open.
    LoadDictionary(currentFile_);
}

void DictionaryController::HistoryItemClick(int position) {
    if (busy_.Busy()) return;
    const std::optional<std::string> path = history_.At(position);
    // A position outside the history does nothing.
    if (!path) return;
    try {
        OpenDictionary(*path);
    } catch (...) {
        // The grid is redrawn whether the open succeeds or throws.
        host_.RefreshGrid(-1);
        throw;
    }
    host_.RefreshGrid(-1);
}

bool DictionaryController::ReloadCurrent() {
    try {
        // A cancel of the save question leaves the dictionary open and returns false; answering No
        // drops the changes before the reopen.
        if (modified_) saveWithoutAsking();
    } catch (const EAbort&) {
        return false;
    }
    // The reopen asks nothing more, since the changes were dealt with above.
    return openDictionary(currentFile_, false);
}

void DictionaryController::EnableDictLinks1Click(CommandSender sender) {
    if (!CommandGuard(sender)) return;
    // With linked dictionaries listed, or while a script runs, the option toggles and the
    // dictionary reloads. Otherwise the option is switched on and EditPreferences(4) is called
    // instead of a reload.
    if (!settings_.linkedDictionaries.empty() || host_.ScriptRunning()) {
        settings_.setOption(opt::EnableDictionaryLinks, !settings_.option(opt::EnableDictionaryLinks));
        ReloadCurrent();
        return;
    }
    settings_.setOption(opt::EnableDictionaryLinks, true);
    host_.EditPreferences(4);
}

// ---- loading ----

void DictionaryController::readDictionaryFile(const std::string& path) {
    // After start-up, a large file, or enabled links with a list, shows a progress window and
    // hides the main window meanwhile. Before start-up, only the header is read.
    bool hidden = false;
    const auto showAgain = [&] {
        if (hidden) host_.PostShowHideMain(true);
        hidden = false;
    };
    try {
        std::unique_ptr<Stream> file = steps_.OpenForReading(path);
        std::unique_ptr<ProgressWindow> progress;
        const bool initialized = host_.Initialized();
        const bool linking = settings_.option(opt::EnableDictionaryLinks);
        // The progress path needs the program initialized, plus either links to load or at least
        // kLoadProgressBytes in the file.
        if (initialized && ((linking && !settings_.linkedDictionaries.empty()) || file->size() >= kLoadProgressBytes)) {
            if (host_.MainWindowVisible() && !host_.ApplicationMinimized()) {
                host_.PostShowHideMain(false);
                hidden = true;
            }
            progress = host_.CreateProgressWindow();
            progress->setPosition(0);
            progress->SetLabel(qs("Loading " + ExtractFileName(path) + "..."));
            progress->ShowProgress();
            LoadOptions options;
            options.progress = progress.get();
            dictionary_.LoadFromStream(*file, options);
            // Linked dictionaries are loaded only on this branch, after the file itself.
            if (linking) links_.Load(dictionary_, settings_.linkedDictionaries, path, *progress);
        } else {
            LoadOptions options;
            options.headerOnly = !initialized;
            dictionary_.LoadFromStream(*file, options);
        }
        clearOwnLockedBits(dictionary_);
        dictionary_.SetFileName(ExtractFileName(path));
        // The file and the progress window close before the main window is shown again and events
        // are pumped.
        file.reset();
        progress.reset();
        showAgain();
        host_.ProcessEvents();
    } catch (...) {
        // The progress window is gone with the stack; the main window must not stay hidden.
        showAgain();
        SetCurrentFile(std::string());
        dictionary_.Clear();
        // A missing file fails without a message; an existing one that cannot be read gets the
        // open error, but only after start-up.
        if (host_.Initialized() && steps_.Exists(path)) openErrorMsg_->ExecuteFmt({qs(path)});
        throw;
    }
}

void DictionaryController::finishLoad() {
    host_.FocusKeywordBox();
    host_.RefreshGrid(-1);
}

void DictionaryController::LoadDictionary(const std::string& requested) {
    // loading_ refuses a nested load started by events pumped during this one.
    if (loading_) return;
    FlagScope loading(loading_);
    const std::string name = trimmed(requested);
    if (name.empty()) return;
    // QuerySave comes before the hold because Save1Click refuses while busy_ is held, which would
    // turn a Yes into EAbort.
    QuerySave();

    BusyGuard::Hold hold(busy_);
    WaitCursor cursor(host_);
    try {
        const std::string path = expandFileName(name);
        // The history is updated and currentFile_ cleared before the read, so a failed read leaves
        // no current file.
        if (!currentFile_.empty()) history_.PushFront(currentFile_);
        history_.RemoveFirst(path);
        UpdateHistoryMenu();
        dictionary_.Clear();
        modified_ = false;   // the changes went with the entries
        SetCurrentFile(std::string());
        if (host_.Initialized()) host_.AttachTypingEngine();

        readDictionaryFile(path);

        // currentFile_ is set only here, after a successful read; openDictionary tests it.
        SetCurrentFile(path);
        if (host_.Initialized() && settings_.replaceOption(ropt::AutoReplace)) host_.AttachTypingEngine();
        host_.AutoReplaceSetOptions(settings_.replaceOptions);
        host_.AutoReplaceSetDictionary(path);
    } catch (...) {
        // finishLoad runs on both paths, so focus and grid follow every load.
        finishLoad();
        throw;
    }
    finishLoad();
}

// ---- the tab strip's events ----

bool DictionaryController::TabSet1Change(int /*newIndex*/) {
    // Returns whether the tab may change. The change is refused while busy and allowed at once
    // without changes; otherwise it needs a save or a No. Any failure, a cancel included, keeps
    // the current tab.
    if (busy_.Busy()) return false;
    if (!modified_) return true;
    try {
        saveWithoutAsking();
        return true;
    } catch (const std::exception& error) {
        reportError(error);
        return false;   // the dictionary that was not saved stays current
    }
}

void DictionaryController::TabSet1Click() {
    if (busy_.Busy()) return;
    // Closing asks nothing, since TabSet1Change has already dealt with the changes.
    CloseDictionary();
    const int selected = tabs_.Selected();
    if (selected < 0) return;
    const std::string path = trimmed(tabs_.Text(selected));
    if (path.empty()) return;
    try {
        LoadDictionary(path);
        // KeywordEditChange runs only after a successful load.
        host_.KeywordEditChange();
    } catch (const std::exception& error) {
        if (!host_.Initialized()) return;   // start-up goes on with what it could open
        reportError(error);
        // Inside selectTabOf the failed tab is left to openDictionary; otherwise it is closed and
        // removed here.
        if (openingTab_ || !currentFile_.empty() || tabs_.Selected() < 0) return;
        CloseDictionary();
        tabs_.Remove(tabs_.Selected());
    }
}

} // namespace tv
