#pragma once
// The @INPUTTCL tag dialog, which is also the script console: a script box, its result box, and
// the commands to evaluate, open and save a script. While it is open tv_debug msg writes into
// its result box (only while Eval runs a script).
#include <QDialog>
#include <string>

#include "input/TagDialogContext.h"
#include "scripting/TclConsole.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tv {

class TMessageDialog;

class TInputTclTagDlg : public QDialog, public TclConsoleSink {
    Q_OBJECT
public:
    TInputTclTagDlg(QWidget* owner, const TagDialogContext& context);
    ~TInputTclTagDlg() override;

    // The script as cp1252 with CR LF line ends.
    std::string ScriptText() const;
    const std::string& ScriptFileName() const { return FScriptFileName; }

    void EvalBtnClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void New1Click();
    void ClearBtnClick();

    void AddResultLine(const QString& text) override;
    void ClearResult() override;

    void done(int result) override;

    QPlainTextEdit* ScriptMemo = nullptr;
    QPlainTextEdit* ResultMemo = nullptr;
    QPushButton* EvalBtn = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    TMessageDialog* ExitMsg = nullptr;

private:
    void buildMenu(QVBoxLayout* layout);
    // Asks about a modified script: false when the caller must stop.
    bool changesSettled();
    void reportError(const std::exception& error);

    TagDialogContext context_;
    std::string FScriptFileName;
};

// The console of the Tcl Script command: caption "Run Tcl Script", Cancel as "Close", no OK.
// It is freed only after its modal run has returned, as a script may close it from its own Eval.
void RunTclConsole(QWidget* owner, const TagDialogContext& context);

} // namespace tv
