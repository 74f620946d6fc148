#pragma once
// File shortcuts: the items of the Shortcuts menu and running a shortcut's command. A .TPF file
// becomes the current dictionary, a .TCL file runs as a Tcl script, a program starts with the
// command's parameters as its arguments (never through a shell), and any other file goes to the
// desktop's opener for its type.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Settings.h"

class QAction;
class QMenu;
class QObject;

namespace tv {

class TMessageDialog;

// What running a command needs of the main window.
class FileShortcutHost {
public:
    virtual ~FileShortcutHost() = default;
    virtual void OpenDictionary(const std::string& path) = 0;
    // Runs a script file: none on success, else the interpreter's error information.
    virtual std::optional<std::string> EvalTclFile(const std::string& path) = 0;
};

// The menu item's caption: the display name, trimmed; without one the command's file name
// (after the last "/", "\" or ":"), a blank and what follows run together: "C:\Tools\app.exe -x"
// gives "app.exe-x".
QString ShortcutMenuCaption(const std::string& command, const std::string& displayName);

// Removes the items after "&Edit..." and its separator and adds one per shortcut, with the key's
// name beside the caption and the key as the item's shortcut; a click calls onClick with it.
void BuildShortcutsMenu(QMenu& menu, const std::vector<FileShortcut>& shortcuts,
                        const std::function<void(TShortCut)>& onClick);

// The command's first token (its quotes removed) and the text after it.
struct SplitCommand {
    std::string file;
    std::string parameters;
};
SplitCommand SplitFileCommand(std::string_view command);
// The parameters as arguments: blanks separate, double quotes group and go; nothing else is read.
std::vector<std::string> CommandArguments(std::string_view parameters);

struct ResolvedCommand {
    enum class Kind { Dictionary, Script, Program, Open };
    Kind kind = Kind::Open;
    std::string file;                      // as written in the command
    std::string path;                      // the full path handed on
    std::vector<std::string> arguments;    // a program's
};
// By the upper-cased extension, then: a name without "/" found on PATH, or a regular file we
// may execute, is a program; anything else a file to open. Paths are UTF-8.
ResolvedCommand ResolveFileCommand(std::string_view command);

struct FileShortcutRun {
    bool found = false;     // a non-empty command exists for the key
    bool started = false;   // a program or script was started
    ResolvedCommand command;
};

// The messages of a failed run belong to owner; executeErrorMsg is the window's own.
class FileShortcutRunner {
public:
    FileShortcutRunner(FileShortcutHost& host, TMessageDialog& executeErrorMsg, QObject* owner);

    // The first shortcut that carries the key.
    FileShortcutRun RunFileShortcut(const std::vector<FileShortcut>& shortcuts, TShortCut shortcut);
    FileShortcutRun RunCommand(std::string_view command);

    TMessageDialog* ExecuteInfoMsg;
    TMessageDialog* TopInfoMsg;

private:
    FileShortcutHost& host_;
    TMessageDialog& executeErrorMsg_;
};

// "Tavelkorn could not launch" with the file.
TMessageDialog* CreateExecuteErrorMsg(QObject* owner);

} // namespace tv
