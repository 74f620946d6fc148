#pragma once
// The one way the converter's run reaches its windows: the file dialogs, the source-type and
// merge-mode dialogs, the status dialog with its two lines, the hourglass and the end of the
// program. The main form implements it with real windows; tests script it; the benchmark passes
// a null one. Message boxes go through the installed DialogPresenter (TMessageDialog).
//
// Texts and paths are UTF-8 (paths as the file system holds them).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// The buttons of the merge-mode dialog.
enum TMergeMode : uint8_t { AppendOpt, UpdateOpt, OverwriteOpt };

class ConverterUi {
public:
    virtual ~ConverterUi() = default;

    // The command-line parameters after the program name.
    virtual std::vector<std::string> Arguments() = 0;

    // The open dialog in initialDir: the chosen existing file, or nothing on Cancel.
    virtual std::optional<std::string> ExecuteOpenDialog(const std::string& initialDir) = 0;
    // The save dialog in initialDir proposing fileName: the chosen path, or nothing on Cancel.
    // It asks nothing about an existing file (the merge-mode dialog does).
    virtual std::optional<std::string> ExecuteSaveDialog(const std::string& initialDir,
                                                         const std::string& fileName) = 0;
    // The source-type dialog for sourceFile with OK enabled and fileType's button selected
    // (0: none). fileType comes back as the button selected when the dialog closed, also on
    // Cancel (the dialog keeps its buttons between runs); true on OK.
    virtual bool ExecuteFileTypeDialog(const std::string& sourceFile, int& fileType) = 0;
    // The merge-mode dialog with that caption and mode's button selected; mode comes back as the
    // button selected; true on OK.
    virtual bool ExecuteAppendDialog(const std::string& caption, TMergeMode& mode) = 0;

    // The status dialog.
    virtual void ClearLines() = 0;
    // Shows the text at once and lets the windows repaint.
    virtual void SetLine1(const std::string& text) = 0;
    // Called for every entry: may only store the text and show the latest one now and then.
    virtual void SetLine2(const std::string& text) = 0;
    // The status dialog comes up and the main window goes; HideProgress the other way round.
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;

    // The hourglass cursor, nested (see Hourglass).
    virtual void BeginHourglass() = 0;
    virtual void EndHourglass() = 0;

    // A click on Start once the window is up and pending events are handled.
    virtual void PostStartClick() = 0;
    // Ends the program with exitStatus after printing out to standard output and err to
    // standard error (each as given, possibly empty): the end of an unattended run and of a bad
    // command line, which show no box.
    virtual void EndProgram(int exitStatus, const std::string& out, const std::string& err) = 0;
};

// The hourglass for one scope, released on every path out.
class Hourglass {
public:
    explicit Hourglass(ConverterUi& ui) : ui_(ui) { ui_.BeginHourglass(); }
    ~Hourglass() { ui_.EndHourglass(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    ConverterUi& ui_;
};

} // namespace tv
