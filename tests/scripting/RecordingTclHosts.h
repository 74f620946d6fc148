/*
 * Test doubles for TTclInterface's two host interfaces. RecordingWindowHost answers from public
 * fields that a test sets beforehand, and it appends a name, sometimes with an argument, to calls
 * for each action, so a test can check both a script's result and the calls it made.
 * RecordingEntryHost keeps a real TDictionaryList filled through add() and judges shortcut clashes
 * by table, which reflects the dictionary only as of the last ShortcutsChanged call. startTcl
 * prepares the program folder and starts an interpreter over both hosts, and runScript turns one
 * Eval into an Outcome.
 */
#pragma once
// Hosts of the Tcl commands for tests: a window host whose state is plain fields and which
// records each call it gets, and an entry host over a real dictionary list with a hot-key table
// that, like the main window's, changes only when it is told to rebuild.
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/FakeClock.h"
#include "scripting/TTclInterface.h"
#include "store/core/Exceptions.h"
#include "store/core/TDictionaryItem.h"
#include "store/core/TDictionaryList.h"
#include "tests/support/TempDir.h"

namespace tv::test {

class RecordingWindowHost : public TclWindowHost {
public:
    // Actions received, in order, such as "SaveDictionary" or "OpenDictionary <path>".
    std::vector<std::string> calls;
    std::vector<std::string> linkErrors;
    std::vector<std::string> topInfos;
    // Time as scripts see it through ClockService, under the test's control.
    FakeClock clock;
    bool minimized = false;
    bool fileShortcutRunning = false;
    bool windowChangedByScript = false;
    std::string programDir = "/opt/tv/";
    std::string configDir = "/home/u/cfg/";
    std::string currentFile = "/home/u/main.tpf";
    bool modified = false;
    bool saveWrites = true;        // what the save commands report
    bool openSucceeds = true;
    // Makes SaveDictionary throw before modified is touched, and CloseDictionary throw after its
    // call is recorded.
    bool raiseOnSave = false;
    // ClickDictLinks flips bit 512.
    uint16_t options = 0;
    // ClickAutoReplace sets or clears bit 1; SetReplaceOptions replaces the whole value.
    uint16_t replaceOptions = 1;
    int linkedCount = 0;
    // Empty means no target process was given, and TargetProcessId then reports 0.
    std::optional<uint32_t> targetProcess;
    WindowId targetWindow = 0;
    std::string keywordTyped;
    std::string textToType;
    std::string lastTypedText;
    // Runs whenever a script makes the host process events, letting a test change state in the
    // middle of a script.
    std::function<void()> onProcessEvents;

    void ShowLinkError(const std::string& text) override { linkErrors.push_back(text); }
    void ShowTopInfo(const std::string& text) override { topInfos.push_back(text); }
    void RefreshGrid() override { calls.push_back("RefreshGrid"); }
    // Fixed and distinct from the active window's handle, so a test can tell which window a script
    // named.
    WindowId MainWindowHandle() const override { return 0x80000001ull; }
    WindowId ActiveWindowHandle() const override { return 0x80000002ull; }
    void ActivateApplication() override { calls.push_back("ActivateApplication"); }
    void ActivateMainWindow() override { calls.push_back("ActivateMainWindow"); }
    bool ApplicationMinimized() const override { return minimized; }
    bool FileShortcutRunning() const override { return fileShortcutRunning; }
    void SetWindowChangedByScript(bool changed) override { windowChangedByScript = changed; }
    void ShowMainWindow() override {
        calls.push_back("ShowMainWindow");
        minimized = false;
    }
    void PostHideMainWindow() override { calls.push_back("PostHideMainWindow"); }
    // With the default folder this is "/opt/tv/tv10".
    std::string ProgramFile() const override { return programDir + "tv10"; }
    std::string ProgramDir() const override { return programDir; }
    std::string ConfigDir() const override { return configDir; }
    Clock& ClockService() override { return clock; }
    void ProcessEvents() override {
        if (onProcessEvents) onProcessEvents();
    }
    void About() override { calls.push_back("About"); }
    void ExitByScript() override { calls.push_back("ExitByScript"); }
    std::string CurrentFile() const override { return currentFile; }
    bool DictionaryModified() const override { return modified; }
    bool SaveDictionary() override {
        calls.push_back("SaveDictionary");
        if (raiseOnSave) throw Exception("disk full");
        // A failed save leaves the dictionary marked modified; SaveDictionaryTo never clears the
        // flag.
        if (saveWrites) modified = false;
        return saveWrites;
    }
    bool OpenDictionary(const std::string& path) override {
        calls.push_back("OpenDictionary " + path);
        return openSucceeds;
    }
    bool CreateDictionary(const std::string& path) override {
        calls.push_back("CreateDictionary " + path);
        return true;
    }
    bool SaveDictionaryTo(const std::string& path) override {
        calls.push_back("SaveDictionaryTo " + path);
        return saveWrites;
    }
    void CloseDictionary() override {
        calls.push_back("CloseDictionary");
        if (raiseOnSave) throw Exception("Operation aborted");
    }
    uint16_t Options() const override { return options; }
    uint16_t ReplaceOptions() const override { return replaceOptions; }
    void ClickAutoReplace(bool checked) override {
        calls.push_back(std::string("ClickAutoReplace ") + (checked ? "1" : "0"));
        // Only bit 1 changes; e.g. 3 unchecked becomes 2.
        replaceOptions = checked ? (replaceOptions | 1) : (replaceOptions & ~1);
    }
    int LinkedDictionaryCount() const override { return linkedCount; }
    void ClickDictLinks() override {
        calls.push_back("ClickDictLinks");
        // Each call toggles the bit, so two calls give back the original options.
        options ^= 512;
    }
    void SetReplaceOptions(uint16_t value) override {
        calls.push_back("SetReplaceOptions " + std::to_string(value));
        replaceOptions = value;
    }
    bool TargetProcessGiven() const override { return targetProcess.has_value(); }
    uint32_t TargetProcessId() const override { return targetProcess.value_or(0); }
    void SetTargetProcessId(uint32_t id) override { targetProcess = id; }
    WindowId TargetWindow() const override { return targetWindow; }
    std::string KeywordTyped() const override { return keywordTyped; }
    std::string TextToType() const override { return textToType; }
    void SetTextToType(const std::string& text) override { textToType = text; }
    std::string LastTypedText() const override { return lastTypedText; }
};

class RecordingEntryHost : public TclEntryHost {
public:
    TDictionaryList dictionary;
    bool canAdd = true;
    bool fileReadOnly = false;
    bool keywordInUseAlways = false;   // the host refuses every keyword
    TShortCut hotKey = 0x79;           // F10
    int rebuilds = 0;
    std::map<TShortCut, std::string> table;   // shortcut -> first keyword, as last rebuilt

    // The comma runs one rebuild over the still empty dictionary and then zeroes the counter, so
    // rebuilds counts only the rebuilds the code under test asks for.
    RecordingEntryHost() { ShortcutsChanged(), rebuilds = 0; }

    // An entry as a file would hold it.
    void add(const std::string& keyword, const std::string& text = "t", TShortCut shortcut = 0, bool locked = false,
             uint8_t link = 0) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(keyword);
        item->SetText(text);
        item->SetShortCut(shortcut);
        item->SetLocked(locked);
        item->SetLinkIndex(link);
        // The new entry's shortcut is absent from table until ShortcutsChanged runs again.
        dictionary.Add(item);
    }

    TDictionaryList& Dictionary() override { return dictionary; }
    bool CanAddEntries() override { return canAdd; }
    bool CanModifyEntry(int index) override {
        const TDictionaryItem* item = dictionary.GetItem(index);
        // Locked entries and entries with a nonzero link index may not be changed.
        return !item->Locked() && item->GetLinkIndex() == 0;
    }
    bool CanRemoveEntry(int index) override { return CanModifyEntry(index) && !fileReadOnly; }
    bool KeywordInUse(int index, const std::string& keyword) override {
        const int found = dictionary.IndexOfKeyword(keyword);
        // Finding the keyword at the entry's own index is no clash, so an entry may keep its
        // keyword; keywordInUseAlways makes every keyword clash.
        return keywordInUseAlways || (found >= 0 && found != index);
    }
    bool ShortcutInUse(const std::string& keyword, TShortCut shortcut) override {
        // The host's own hot key always clashes, whether or not table holds it.
        if (shortcut == hotKey) return true;
        const auto found = table.find(shortcut);
        if (found == table.end()) return false;
        // The same shortcut is allowed again when the keyword stored for it equals the normalised
        // form of the given keyword.
        return found->second != TDictionaryItem::NormaliseKeyword(keyword);
    }
    std::string EntrySourceFile(int index) override {
        // Entries with a nonzero link index report the linked file, all others the main file.
        return dictionary.GetItem(index)->GetLinkIndex() ? "/links/other.tpf" : "/home/u/main.tpf";
    }
    // Only counts the calls; nothing else changes.
    void SetModified() override { ++modifiedCalls; }
    void ShortcutsChanged() override {
        ++rebuilds;
        table.clear();
        for (int i = 0; i < dictionary.Count(); ++i) {
            const TDictionaryItem* item = dictionary.GetItem(i);
            // emplace keeps the first entry's keyword when two entries share a shortcut.
            if (item->GetShortCut() != 0) table.emplace(item->GetShortCut(), item->GetKeyword());
        }
    }
    int modifiedCalls = 0;
};

// A script's completion code (0 success) and result.
struct Outcome {
    // runScript sets 0 when Eval succeeded and 1 otherwise.
    int code;
    std::string result;
    bool operator==(const Outcome&) const = default;
    // Lets googletest print a mismatched Outcome as {code, "result"}.
    friend void PrintTo(const Outcome& o, std::ostream* os) { *os << "{" << o.code << ", \"" << o.result << "\"}"; }
};

// A program folder whose INIT.CFG names the given library and LIBPATH (none when empty).
inline void writeInitCfg(const TempDir& folder, const std::string& library, const std::string& libPath = {}) {
    // Lines end in CRLF; e.g. library "x.so" gives "[TCL]\r\nDLLFILENAME=x.so\r\n".
    std::string text = "[TCL]\r\nDLLFILENAME=" + library + "\r\n";
    if (!libPath.empty()) text += "LIBPATH=" + libPath + "\r\n";
    writeFile(folder.file("INIT.CFG"), text);
}

// The real library as the build links it into its folder, with the build's own LIBPATH.
inline void writeRealTclInitCfg(const TempDir& folder) {
    const TclInitConfig built = ReadTclInitConfig(std::string(TV_BUILD_DIR) + "/");
    // The build's library path becomes DLLFILENAME and its Tcl library path becomes LIBPATH.
    writeInitCfg(folder, built.libPath, built.tclLibraryPath);
}

// An interpreter over the hosts, started in the two folders with an empty start-up script and
// the real library, unless withLibrary is false (then the folder holds none).
inline std::unique_ptr<TTclInterface> startTcl(const TempDir& programFolder, const TempDir& configFolder,
                                               RecordingWindowHost& window, RecordingEntryHost& entries,
                                               bool withLibrary = true) {
    // Without the library, no INIT.CFG is written at all.
    if (withLibrary) writeRealTclInitCfg(programFolder);
    // The start-up script holds only a comment, so start-up runs no commands of its own.
    writeFile(programFolder.file("Tavelkrn.tcl"), "# nothing\n");
    TclStartup startup;
    // Both folders get a trailing slash, in the same form as the window host's directory strings.
    startup.programDir = programFolder.path() + "/";
    startup.configDir = configFolder.path() + "/";
    auto tcl = std::make_unique<TTclInterface>(startup, window, entries);
    // Start-up scripts run only once the interpreter exists over both hosts.
    tcl->RunStartupScripts(startup);
    return tcl;
}

inline Outcome runScript(TTclInterface& tcl, const std::string& script) {
    const bool ok = tcl.Eval(script);
    // The result is read right after Eval, before any other call can replace it.
    return {ok ? 0 : 1, tcl.GetResult()};
}

} // namespace tv::test
