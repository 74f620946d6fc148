#pragma once
// The current dictionary of the main window and every road by which a dictionary becomes current
// or goes back to disk: Open and the loader, the modified flag and the save question, Save, Save
// As, Copy to, New, Refresh and Close, the tabs and the history, the caption texts and the File
// menu rules. Widget-free: the window is reached through DictionaryHost, the user through the
// message components and the file dialogs.
//
// A save reports whether the file was written. A command that needed a save that did not happen
// stops as after Cancel (the silent EAbort), and the dictionary stays modified.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BusyGuard.h"
#include "app/DictionaryFiles.h"
#include "app/DictionaryHistory.h"
#include "app/DictionaryHost.h"
#include "app/LinkedDictionaries.h"
#include "engine/Settings.h"
#include "app/TabStripModel.h"
#include "platform/FileDialogs.h"
#include "store/core/TDictionaryList.h"
#include "store/ui/TMessageDialog.h"

class QObject;

namespace tv {

// Who started a command: a menu item is ignored while the main window is hidden.
enum class CommandSender : uint8_t { Code, Button, MenuItem };

// What the File menu offers when it opens.
struct FileMenuState {
    bool close = false;
    bool printToFile = false;
    bool saveAs = false;
    bool save = false;
    bool copyTo = false;
    bool runFileConverter = true;
    bool operator==(const FileMenuState&) const = default;
};

inline constexpr const char* kUntitledFileName = "Untitled.tpf";
inline constexpr int64_t kSaveProgressChars = 200000;     // more characters show a progress window
inline constexpr int64_t kLoadProgressBytes = 200001;     // from this size a load shows one

class DictionaryController : private TabStripEvents {
public:
    // messageOwner (may be null) owns the message components, so that boxes centre on it.
    DictionaryController(DictionaryHost& host, Settings& settings, FileDialogs& fileDialogs,
                         FileSteps& fileSteps = FileSteps::Real(), QObject* messageOwner = nullptr);
    ~DictionaryController() override;
    DictionaryController(const DictionaryController&) = delete;
    DictionaryController& operator=(const DictionaryController&) = delete;

    // State.
    TDictionaryList& Dictionary() { return dictionary_; }
    const std::string& CurrentFile() const { return currentFile_; }
    bool Modified() const { return modified_; }
    bool FileDialogOpen() const { return fileDialogOpen_; }
    TabStripModel& Tabs() { return tabs_; }
    DictionaryHistory& History() { return history_; }
    DictionaryFiles& Files() { return files_; }
    BusyGuard& Busy() { return busy_; }
    FileSteps& Steps() { return steps_; }
    // "The file ... is marked READONLY": shown with the full path.
    TMessageDialog* FileReadOnlyMsg() const { return fileReadOnlyMsg_; }
    // The dictionary may be saved: its header is not Locked (no save is under way).
    bool CanSaveDictionary() const { return !dictionary_.Locked(); }
    // False only for a menu item while the main window is hidden.
    bool CommandGuard(CommandSender sender) const;

    // Makes a file the current dictionary in a tab; an empty path asks with the Open dialog.
    // True when that file is current afterwards. A failed load removes its tab and makes the
    // previously selected tab current again.
    bool OpenDictionary(const std::string& path);
    // The Open dialog for a linked dictionary, without hiding the window: the current dictionary
    // preset in its folder, else the configuration folder. The path as chosen, or none.
    std::optional<std::string> ChooseLinkFile();
    // Reads a file into the dictionary (the tabs and Refresh call it). Raises on a failure, after
    // OpenErrorMsg when the file exists (after start-up); no dictionary is current then.
    void LoadDictionary(const std::string& path);
    // Writes the dictionary; true when the file was written. A read-only file shows
    // FileReadOnlyMsg; errors raise. The modified flag clears only when path is the current file.
    bool WriteDictionary(const std::string& path, bool backups);
    // The save question; raises EAbort when the command must stop (Cancel, or a save that did
    // not happen).
    void QuerySave();
    // Forgets the current dictionary; asks nothing.
    void CloseDictionary();
    // Writes an empty dictionary and opens it; false (nothing opened) when it was not written.
    bool CreateDictionary(const std::string& path);
    // Save As worker; false when nothing was written (the current file, caption and history are
    // as they were).
    bool SaveDictionaryTo(const std::string& path);
    void SetCurrentFile(const std::string& path);
    void SetModified(bool modified);
    void UpdateCaption();
    // Cleans the history and hands its menu captions to the window (also after HISTORY.CFG
    // was read into History()).
    void UpdateHistoryMenu();
    // Saves a modified dictionary without asking and opens the current file again.
    bool ReloadCurrent();

    // Commands. Each save command returns whether the file was written.
    bool Save1Click(CommandSender sender = CommandSender::Code);
    bool SaveAs1Click();
    bool Copyto1Click();
    bool New1Click();
    bool AddFile1Click(CommandSender sender = CommandSender::Code);
    void CloseFile1Click();
    void Refresh1Click();
    FileMenuState File1Click() const;
    // Opens the history item at position (1 for the first).
    void HistoryItemClick(int position);
    // Toggles linking and reloads; with no link (and no script running) it switches linking on
    // and opens the Links page of the Preferences dialog instead.
    void EnableDictLinks1Click(CommandSender sender = CommandSender::Code);

    // The tab strip's events (the model raises them).
    bool TabSet1Change(int newIndex) override;
    void TabSet1Click() override;

    // The texts of UpdateCaption.
    static DictionaryCaptions CaptionsFor(const std::string& captionBase, const std::string& currentFile,
                                          bool modified, bool locked, bool readOnlyOnDisk);

    // Held while a file dialog of the main window is open: FFileDialogOpen set, and the window
    // shown again at the end, whichever way the command ends.
    class FileDialogScope {
    public:
        explicit FileDialogScope(DictionaryController& owner) : owner_(owner) { owner_.fileDialogOpen_ = true; }
        ~FileDialogScope() {
            owner_.host_.ShowMainWindowAgain();
            owner_.fileDialogOpen_ = false;
        }
        FileDialogScope(const FileDialogScope&) = delete;
        FileDialogScope& operator=(const FileDialogScope&) = delete;
        void hideWindow() { owner_.host_.HideMainWindow(); }

    private:
        DictionaryController& owner_;
    };

private:
    bool openDictionary(std::string path, bool querySave);
    void selectTabOf(int index);
    void removeOtherTabsNamed(const std::string& path);
    void removeTabKeepingSelection(const std::string& text);
    void readDictionaryFile(const std::string& path);
    void finishLoad();
    void saveWithoutAsking();
    void askSave();
    void saveSettingsAfterWrite();
    FileDialogRequest openDialogRequest() const;
    std::optional<std::string> runOpenDialog();
    std::optional<std::string> runSaveDialog();
    void reportError(const std::exception& error);
    void createMessages(QObject* owner);

    DictionaryHost& host_;
    Settings& settings_;
    FileDialogs& fileDialogs_;
    FileSteps& steps_;
    DictionaryFiles files_;
    TDictionaryList dictionary_;
    TabStripModel tabs_;
    DictionaryHistory history_;
    BusyGuard busy_;
    LinkedDictionaries links_;

    std::string currentFile_;
    bool modified_ = false;
    bool loading_ = false;        // FLoadingDictionary
    bool fileDialogOpen_ = false; // FFileDialogOpen
    bool openingTab_ = false;     // OpenDictionary handles a failed load of its tab itself
    std::string openDialogFolder_;
    std::string saveDialogFolder_;

    QPointer<TMessageDialog> saveMsg_;
    QPointer<TMessageDialog> openErrorMsg_;
    QPointer<TMessageDialog> fileReadOnlyMsg_;
};

} // namespace tv
