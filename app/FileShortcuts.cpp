/*
 * Builds the Shortcuts menu and turns a shortcut's command text into an action. SplitFileCommand
 * and CommandArguments cut the command into a file and its arguments; ResolveFileCommand picks a
 * kind from the extension, the PATH and the file's mode; FileShortcutRunner then opens a
 * dictionary or runs a script through the host, or starts or opens a file through the launcher,
 * and shows the error and quoting messages when a start fails.
 */
#include "app/FileShortcuts.h"

#include <QAction>
#include <QMenu>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ShortcutKeySequence.h"
#include "platform/Launcher.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"
#include "store/core/Tokens.h"
#include "store/ui/TMessageDialog.h"

namespace tv {
namespace {

constexpr int kFixedMenuItems = 2;   // "&Edit..." and the separator

std::string fileNamePart(std::string_view text) {
    // "C:\Tools\app.exe" gives "app.exe"; text without a separator is returned whole.
    const size_t separator = text.find_last_of("/\\:");
    return std::string(separator == std::string_view::npos ? text : text.substr(separator + 1));
}

std::string upperExtension(const std::string& file) {
    // Only the file-name part is searched for the dot, so "dir.v2/file" has no extension; the dot
    // stays in the result and the upper-casing lets ".tpf" match ".TPF".
    const std::string name = fileNamePart(file);
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : extension) c = UpCaseChar(c);
    return extension;
}

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    // A directory with its execute bit set is not counted, and access checks whether this process
    // may execute the file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

size_t skipBlanks(std::string_view text, size_t from) {
    while (from < text.size() && text[from] == ' ') ++from;
    return from;
}

} // namespace

QString ShortcutMenuCaption(const std::string& command, const std::string& displayName) {
    const std::string name(TrimText(displayName));
    if (!name.empty()) return QString::fromStdString(name);
    const std::string_view text = TrimText(command);
    const size_t blank = text.find(' ');
    // "  /usr/bin/tool -a" trims to "/usr/bin/tool -a", whose first blank splits it into "tool"
    // and "-a", giving "tool-a"; the blank itself is dropped.
    if (blank == std::string_view::npos) return QString::fromStdString(fileNamePart(text));
    return QString::fromStdString(fileNamePart(text.substr(0, blank)) + std::string(text.substr(blank + 1)));
}

void BuildShortcutsMenu(QMenu& menu, const std::vector<FileShortcut>& shortcuts,
                        const std::function<void(TShortCut)>& onClick) {
    const QList<QAction*> items = menu.actions();
    for (qsizetype i = kFixedMenuItems; i < items.size(); ++i) {
        menu.removeAction(items[i]);
        // deleteLater frees the action only once control is back in the event loop, so an action
        // whose triggered handler is still running when the menu is rebuilt is not freed under it.
        items[i]->deleteLater();
    }
    for (const FileShortcut& item : shortcuts) {
        const QString caption = ShortcutMenuCaption(item.command, item.displayName) + QLatin1Char('\t') +
                                fromCp1252(ShortcutToKeyName(item.shortcut));
        QAction* action = menu.addAction(caption);
        action->setShortcut(ShortcutToKeySequence(item.shortcut));
        const TShortCut shortcut = item.shortcut;
        // The lambda holds its own copies of onClick and the key, so it does not depend on the
        // shortcuts vector outliving the menu; with the menu as context, the connection ends when
        // the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [onClick, shortcut] { onClick(shortcut); });
    }
    menu.setEnabled(!menu.actions().isEmpty());
}

SplitCommand SplitFileCommand(std::string_view command) {
    TokenCursor cursor = 0;
    SplitCommand split;
    split.file = NextToken(command, cursor, ' ').value_or("");
    // An empty cursor after the first token gives empty parameters; the min keeps substr from
    // starting past the end.
    split.parameters = std::string(command.substr(std::min(cursor.value_or(command.size()), command.size())));
    return split;
}

std::vector<std::string> CommandArguments(std::string_view parameters) {
    std::vector<std::string> arguments;
    TokenCursor cursor = 0;
    // Checking for a non-blank before each token keeps trailing blanks from producing an empty
    // last argument.
    while (skipBlanks(parameters, *cursor) < parameters.size()) {
        arguments.push_back(NextToken(parameters, cursor, ' ').value_or(""));
    }
    return arguments;
}

ResolvedCommand ResolveFileCommand(std::string_view command) {
    const SplitCommand split = SplitFileCommand(command);
    ResolvedCommand resolved;
    resolved.file = split.file;
    const std::string extension = upperExtension(split.file);
    // Dictionaries and scripts are decided before any PATH lookup, so an executable "x.tcl" still
    // runs as a script.
    if (extension == ".TPF" || extension == ".TCL") {
        resolved.kind = extension == ".TPF" ? ResolvedCommand::Kind::Dictionary : ResolvedCommand::Kind::Script;
        resolved.path = FullPath(split.file);
        return resolved;
    }
    // A bare name is searched on PATH; a name containing "/" goes straight to FullPath below.
    if (split.file.find('/') == std::string::npos) {
        const QString found = QStandardPaths::findExecutable(QString::fromStdString(split.file));
        if (!found.isEmpty()) {
            resolved.kind = ResolvedCommand::Kind::Program;
            resolved.path = found.toStdString();
            resolved.arguments = CommandArguments(split.parameters);
            return resolved;
        }
    }
    resolved.path = FullPath(split.file);
    // Otherwise the kind stays Open, with no arguments, since an opener takes only the file.
    if (isExecutableFile(resolved.path)) {
        resolved.kind = ResolvedCommand::Kind::Program;
        resolved.arguments = CommandArguments(split.parameters);
    }
    return resolved;
}

TMessageDialog* CreateExecuteErrorMsg(QObject* owner) {
    // The message is parented to owner, which deletes it with itself.
    auto* message = new TMessageDialog(owner);
    message->Caption = QStringLiteral("Tavelkorn");
    message->MsgType = mtError;
    message->MsgBeep = mbCriticalStop;
    message->Text = QStringLiteral("Tavelkorn could not launch\\n\"%s\"");
    return message;
}

FileShortcutRunner::FileShortcutRunner(FileShortcutHost& host, TMessageDialog& executeErrorMsg, QObject* owner)
    : host_(host), executeErrorMsg_(executeErrorMsg) {
    ExecuteInfoMsg = new TMessageDialog(owner);
    ExecuteInfoMsg->Caption = QStringLiteral("Tavelkorn");
    ExecuteInfoMsg->MsgType = mtInformation;
    ExecuteInfoMsg->MsgBeep = mbInformation;
    ExecuteInfoMsg->Text = QStringLiteral(
        "Please note that filenames containing spaces must be enclosed in double quotes \" \". \\nFor "
        "example:\\n\\n\"%s\"\\n");
    TopInfoMsg = new TMessageDialog(owner);
    TopInfoMsg->Caption = QStringLiteral("Tavelkorn");
    TopInfoMsg->MsgType = mtInformation;
    TopInfoMsg->MsgBeep = mbInformation;
    TopInfoMsg->StayOnTop = stAlways;
    TopInfoMsg->LineSeparator.clear();   // the error information is shown as it is
}

FileShortcutRun FileShortcutRunner::RunFileShortcut(const std::vector<FileShortcut>& shortcuts, TShortCut shortcut) {
    // Key 0 means no key and never selects a shortcut.
    if (shortcut == 0) return {};
    for (const FileShortcut& item : shortcuts) {
        if (item.shortcut == shortcut) return RunCommand(item.command);
    }
    return {};
}

FileShortcutRun FileShortcutRunner::RunCommand(std::string_view text) {
    FileShortcutRun run;
    const std::string command(TrimText(text));
    // A blank command leaves found false and shows nothing.
    if (command.empty()) return run;
    run.found = true;
    run.command = ResolveFileCommand(command);
    const ResolvedCommand& resolved = run.command;
    switch (resolved.kind) {
    case ResolvedCommand::Kind::Dictionary:
        host_.OpenDictionary(resolved.path);
        // A dictionary is handed to the host and returns before the launch check, so no launch
        // error is shown for it and started stays false.
        return run;
    case ResolvedCommand::Kind::Script:
        // A failing script shows its stack trace in the stay-on-top message and returns early, so
        // it gets no launch error as well.
        if (const auto errorInfo = host_.EvalTclFile(resolved.path)) {
            TopInfoMsg->Text = QString::fromStdString("Error occurred while executing \r\n" + resolved.file +
                                                      "\r\nSTACK TRACE:\r\n" + *errorInfo);
            TopInfoMsg->Execute();
        } else {
            run.started = true;
        }
        return run;
    case ResolvedCommand::Kind::Program:
        run.started = CurrentLauncher().startProgram(resolved.path, resolved.arguments);
        break;
    case ResolvedCommand::Kind::Open:
        // An opener takes one file: the parameters are not passed.
        run.started = CurrentLauncher().openFile(resolved.path);
        break;
    }
    if (!run.started) {
        executeErrorMsg_.ExecuteFmt({QString::fromStdString(resolved.file)});
        // The quoting hint appears only for a command with a blank, since an unquoted path with
        // blanks is split into a file and parameters; the whole command fills the example.
        if (command.find(' ') != std::string::npos) ExecuteInfoMsg->ExecuteFmt({QString::fromStdString(command)});
    }
    return run;
}

} // namespace tv
