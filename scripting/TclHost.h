#pragma once
// What the program's Tcl commands reach of the program: the main window with its settings and
// its dictionary file (TclWindowHost) and the entries of the current dictionary (TclEntryHost).
// The main program implements both; tests use recording fakes.
//
// Texts of the dictionary, the keyword typed and the Text to Type box are cp1252 bytes; paths
// are the file system's own (UTF-8). Operations that may fail raise tv::Exception.
#include <cstdint>
#include <string>

#include "platform/WindowId.h"
#include "store/core/KeyNames.h"

namespace tv {

class Clock;
class TDictionaryList;

class TclWindowHost {
public:
    virtual ~TclWindowHost() = default;

    // Start-up warnings. The texts use CR LF as their line break.
    virtual void ShowLinkError(const std::string& libraryPath) = 0;   // the LinkErrorMsg box
    virtual void ShowTopInfo(const std::string& text) = 0;            // the TopInfoMsg box

    // tv_window.
    virtual void RefreshGrid() = 0;            // the grid rebuilt, the keyword box's entry shown
    virtual WindowId MainWindowHandle() const = 0;
    virtual WindowId ActiveWindowHandle() const = 0;   // the main window's without an active form
    virtual void ActivateApplication() = 0;    // restored and brought to the foreground
    virtual void ActivateMainWindow() = 0;     // forward for a box or dialog of a script
    virtual bool ApplicationMinimized() const = 0;     // hidden or minimised
    virtual bool FileShortcutRunning() const = 0;
    virtual void SetWindowChangedByScript(bool changed) = 0;
    virtual void ShowMainWindow() = 0;         // restored, normal, focused, on top, hook state 3
    virtual void PostHideMainWindow() = 0;     // a click on Hide and then 0x4D0, both queued
    virtual std::string ProgramFile() const = 0;
    virtual std::string ProgramDir() const = 0;   // with a trailing '/'
    virtual std::string ConfigDir() const = 0;
    virtual Clock& ClockService() = 0;
    virtual void ProcessEvents() = 0;
    virtual void About() = 0;
    // Raises the busy count at once and queues one close that lowers it after it returns.
    virtual void ExitByScript() = 0;

    // tv_file. The save commands return whether the file was written.
    virtual std::string CurrentFile() const = 0;
    virtual bool DictionaryModified() const = 0;
    virtual bool SaveDictionary() = 0;                           // the Save command
    virtual bool OpenDictionary(const std::string& path) = 0;    // an existing file, in a tab
    virtual bool CreateDictionary(const std::string& path) = 0;  // a new empty file, opened
    virtual bool SaveDictionaryTo(const std::string& path) = 0;
    virtual void CloseDictionary() = 0;                          // the Close command

    // tv_set.
    virtual uint16_t Options() const = 0;          // FOptions
    virtual uint16_t ReplaceOptions() const = 0;   // FReplaceOptions
    virtual void ClickAutoReplace(bool checked) = 0;   // the box set, then its click handler
    virtual int LinkedDictionaryCount() const = 0;
    virtual void ClickDictLinks() = 0;             // EnableDictLinks1Click from code
    virtual void SetReplaceOptions(uint16_t replaceOptions) = 0;   // stored and given the engine
    virtual bool TargetProcessGiven() const = 0;
    virtual uint32_t TargetProcessId() const = 0;
    virtual void SetTargetProcessId(uint32_t id) = 0;
    virtual WindowId TargetWindow() const = 0;
    virtual std::string KeywordTyped() const = 0;
    virtual std::string TextToType() const = 0;
    virtual void SetTextToType(const std::string& text) = 0;
    virtual std::string LastTypedText() const = 0;
};

class TclEntryHost {
public:
    virtual ~TclEntryHost() = default;
    virtual TDictionaryList& Dictionary() = 0;
    virtual bool CanAddEntries() = 0;
    virtual bool CanModifyEntry(int index) = 0;
    virtual bool CanRemoveEntry(int index) = 0;
    // Another entry than index (-1: none) has the keyword; no box is shown.
    virtual bool KeywordInUse(int index, const std::string& keyword) = 0;
    // The shortcut is the hot key or belongs to an entry with another keyword; no box is shown.
    virtual bool ShortcutInUse(const std::string& keyword, TShortCut shortcut) = 0;
    virtual std::string EntrySourceFile(int index) = 0;
    virtual void SetModified() = 0;
    // A shortcut was given, changed or removed: the hot-key table and the keys the keyboard
    // layer holds back are rebuilt (the grid is not).
    virtual void ShortcutsChanged() = 0;
};

} // namespace tv
