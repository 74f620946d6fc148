/*
 * Builds the dialog that edits, evaluates, opens and saves a Tcl script, and also serves as the
 * standalone script console. The constructor lays out a menu bar, a splitter holding the script
 * box above the read-only result box, and a button column. It then registers the dialog as the
 * active console sink, and the destructor removes that registration. Eval passes the script to the
 * context's Tcl interface and appends the outcome to the result box. Open and Save go through the
 * platform file dialogs and keep FScriptFileName and the script's modified flag in step. New and
 * every close other than OK ask through changesSettled before a modified script is discarded.
 */
#include "input/TInputTclTagDlg.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "platform/FileDialogs.h"
#include "platform/HookLibrary.h"
#include "platform/InstalledService.h"
#include "scripting/TTclInterface.h"
#include "scripting/TclFileFilters.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/SafeWrite.h"
#include "store/ui/MemoText.h"
#include "store/ui/ModalRun.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/WindowPlacement.h"

namespace tv {

namespace {

constexpr const char* kSection = "InputTclTagDlg";
constexpr int kHelpContext = 51;
constexpr int kPlacementPercent = 50;
constexpr const char* kScriptFilter = "Tcl scripts (*.tcl)|*.TCL|All files|*.*";

// Reads the whole file as raw bytes, without decoding them. It throws EFOpenError when the file
// cannot be opened and EReadError when the stream fails while reading.
std::string readScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + path + "\"");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw EReadError("Stream read error");
    return text;
}

} // namespace

TInputTclTagDlg::TInputTclTagDlg(QWidget* owner, const TagDialogContext& context)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      context_(context) {
    setObjectName(QStringLiteral("InputTclTagDlg"));
    setWindowTitle(QStringLiteral("Define @INPUTTCL Tag"));
    auto* layout = new QVBoxLayout(this);
    buildMenu(layout);

    auto* label = new QLabel(QStringLiteral("  Tcl Script:"), this);
    ScriptMemo = new QPlainTextEdit(this);
    ScriptMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ScriptMemo->setFont(context_.editorFont);
    label->setBuddy(ScriptMemo);
    ResultMemo = new QPlainTextEdit(this);
    ResultMemo->setReadOnly(true);
    ResultMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ResultMemo->setBackgroundRole(QPalette::Button);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* scriptPane = new QWidget(splitter);
    auto* scriptLayout = new QVBoxLayout(scriptPane);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    scriptLayout->addWidget(label);
    scriptLayout->addWidget(ScriptMemo);
    splitter->addWidget(scriptPane);
    splitter->addWidget(ResultMemo);

    auto* body = new QHBoxLayout;
    body->addWidget(splitter, 1);
    auto* buttons = new QVBoxLayout;
    EvalBtn = new QPushButton(QStringLiteral("&Eval Script   [F9]"), this);
    EvalBtn->setToolTip(QStringLiteral("Evaluates the code in the Tcl Script box."));
    OpenBtn = new QPushButton(QStringLiteral("O&pen"), this);
    OpenBtn->setToolTip(QStringLiteral("Opens a file."));
    SaveBtn = new QPushButton(QStringLiteral("&Save"), this);
    SaveBtn->setToolTip(QStringLiteral("Saves your script to a file."));
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    // With auto-default off, focusing one of these buttons never makes it the dialog's default
    // button.
    for (QPushButton* button : {EvalBtn, OpenBtn, SaveBtn, OKBtn, CancelBtn, HelpBtn}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    ExitMsg = new TMessageDialog(this);
    ExitMsg->Caption = QStringLiteral("Tavelkorn: Save Tcl Script?");
    ExitMsg->Text = QStringLiteral("Your text in the script was modified.\\nDo you want to save the changes to a file?");
    ExitMsg->MsgType = mtWarning;
    ExitMsg->MsgBeep = mbExclamation;
    ExitMsg->Buttons = {mbYes, mbNo, mbCancel};
    ExitMsg->DefaultButton = mbYes;

    connect(EvalBtn, &QPushButton::clicked, this, &TInputTclTagDlg::EvalBtnClick);
    connect(OpenBtn, &QPushButton::clicked, this, &TInputTclTagDlg::OpenBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TInputTclTagDlg::SaveBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelp(*this, HelpBtn, kHelpContext, context_.help);

    resize(560, 420);
    // If the ini file cannot be opened, the error is ignored and the 560x420 size set above is
    // kept.
    try {
        IniFile ini = OpenIniFile();
        LoadFormPlacement(ini, kSection, *this, kPlacementPercent);
    } catch (const EIniFileException&) {
    }
    ScriptMemo->setFocus();
    // From here until the destructor, the Tcl console's output is routed into this dialog's result
    // box.
    SetActiveTclTagDlg(this);
}

TInputTclTagDlg::~TInputTclTagDlg() {
    // The registration is cleared only if it still points at this dialog, so a console registered
    // later is left in place.
    if (ActiveTclTagDlg() == this) SetActiveTclTagDlg(nullptr);
    try {
        IniFile ini = OpenIniFile();
        SaveFormPlacement(ini, kSection, *this);
    } catch (const EIniFileException&) {
    }
}

void TInputTclTagDlg::buildMenu(QVBoxLayout* layout) {
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    // Adds a menu action with its shortcut and connects it to the handler. An empty QKeySequence
    // leaves the action without a shortcut.
    const auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& keys, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    item(file, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New1Click(); });
    file->addSeparator();
    item(file, QStringLiteral("&Open"), QKeySequence(), [this] { OpenBtnClick(); });
    item(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveBtnClick(); });
    file->addSeparator();
    item(file, QStringLiteral("&Eval Script"), QKeySequence(Qt::Key_F9), [this] { EvalBtnClick(); });
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    // The Edit menu acts on the script box only, never on the result box.
    item(edit, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { ScriptMemo->undo(); });
    edit->addSeparator();
    item(edit, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { ScriptMemo->cut(); });
    item(edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { ScriptMemo->copy(); });
    item(edit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { ScriptMemo->paste(); });
    item(edit, QStringLiteral("Select &All"), QKeySequence(), [this] { ScriptMemo->selectAll(); });
}

std::string TInputTclTagDlg::ScriptText() const { return MemoText(ScriptMemo).text(); }

void TInputTclTagDlg::AddResultLine(const QString& text) { ResultMemo->appendPlainText(text); }

void TInputTclTagDlg::ClearResult() { ResultMemo->clear(); }

void TInputTclTagDlg::EvalBtnClick() {
    HookLibrary* hooks = InstalledService<HookLibrary>::get();
    // Evaluation is bracketed by this flag and by saving and restoring the hook library's FSM
    // state, so a script cannot leave either one changed. Exceptions are caught inside the
    // bracket, so both are always restored.
    SetTclConsoleEvaluating(true);
    const uint8_t state = hooks ? hooks->GetFSMState() : 0;
    // The result box is cleared before Eval, not after, so lines the script writes during Eval
    // stay visible and the final result follows them.
    ClearResult();
    std::string text;
    try {
        TTclInterface* tcl = context_.tcl;
        const bool ok = tcl && tcl->Eval(ScriptMemo->toPlainText().toStdString());
        // With no interpreter the text is empty. Otherwise it is the script's result on success or
        // the interpreter's failure text on failure.
        text = !tcl ? std::string() : ok ? tcl->GetResult() : tcl->FailureText();
    } catch (const std::exception& error) {
        text = error.what();
    }
    SetTclConsoleEvaluating(false);
    if (hooks) hooks->SetFSMState(state);
    // Tcl's side is UTF-8; the result box's lines are plain line feeds.
    QString shown = QString::fromStdString(text);
    // The text is converted as UTF-8 first, so that CR LF pairs can be collapsed to a single line
    // feed.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    AddResultLine(shown);
    ScriptMemo->setFocus();
}

namespace {

// Builds the request shared by Open and Save. With no current file it starts in the config
// directory; otherwise it starts in the file's folder with the file's name preselected. Only Save
// asks before overwriting, and a name typed without an extension gets TCL.
FileDialogRequest scriptDialog(FileDialogRequest::Kind kind, const QString& title, const std::string& current,
                               const std::string& configDir, QWidget* owner) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.filters = QtNameFilters(kScriptFilter);
    request.defaultSuffix = QStringLiteral("TCL");
    const QString file = QString::fromStdString(current);
    request.initialFolder = file.isEmpty() ? QString::fromStdString(configDir) : QFileInfo(file).path();
    request.fileName = file.isEmpty() ? QString() : QFileInfo(file).fileName();
    request.confirmOverwrite = kind == FileDialogRequest::Kind::Save;
    request.owner = owner;
    return request;
}

} // namespace

void TInputTclTagDlg::reportError(const std::exception& error) {
    // If the context has no showError callback, errors are dropped without notice.
    if (context_.showError) context_.showError(QString::fromStdString(error.what()));
}

void TInputTclTagDlg::OpenBtnClick() {
    try {
        const std::optional<QString> chosen = CurrentFileDialogs().run(scriptDialog(
            FileDialogRequest::Kind::Open, QStringLiteral("Open Tcl Script"), FScriptFileName, context_.configDir, this));
        // A cancelled dialog leaves both the file name and the script unchanged.
        if (!chosen) return;
        const std::string name = chosen->trimmed().toStdString();
        // The name is stored before the file is read, so a failed read still leaves the next
        // dialog pointing at that folder.
        FScriptFileName = name;
        if (name.empty()) return;
        // On an open or read error, the exception goes to reportError and the script box keeps its
        // old text.
        const std::string script = readScript(name);
        ScriptMemo->setPlainText(QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size())));
        ScriptMemo->setFocus();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void TInputTclTagDlg::SaveBtnClick() {
    try {
        const std::optional<QString> chosen = CurrentFileDialogs().run(scriptDialog(
            FileDialogRequest::Kind::Save, QStringLiteral("Save Tcl Script"), FScriptFileName, context_.configDir, this));
        if (chosen && !chosen->isEmpty()) {
            const std::string name = chosen->toStdString();
            std::string script = ScriptMemo->toPlainText().toStdString();
            // A non-empty script is saved with a trailing line feed; an empty one is saved as an
            // empty file.
            if (!script.empty()) script += '\n';
            writeFileSafely(name, [&script](Stream& file) { file.writeBytes(script); });
            // The name and the cleared modified flag are set only after writeFileSafely returns. A
            // failed save throws past them, so the script stays marked as modified.
            FScriptFileName = name;
            ScriptMemo->document()->setModified(false);
        }
    } catch (const std::exception& error) {
        reportError(error);
    }
    ScriptMemo->setFocus();
}

bool TInputTclTagDlg::changesSettled() {
    // For example, answering Yes and then cancelling the save dialog leaves the script modified,
    // so this returns false and the caller stops. No returns true, and Cancel or any other answer
    // returns false.
    if (!ScriptMemo->document()->isModified()) return true;
    const TModalResult answer = ExitMsg->Execute();
    if (answer == mrYes) {
        SaveBtnClick();
        return !ScriptMemo->document()->isModified();
    }
    return answer == mrNo;
}

void TInputTclTagDlg::New1Click() {
    if (!changesSettled()) return;
    // Clears both boxes and resets the modified flag, so a following close does not ask again.
    ClearBtnClick();
}

void TInputTclTagDlg::ClearBtnClick() {
    ScriptMemo->clear();
    ResultMemo->clear();
    ScriptMemo->document()->setModified(false);
    ScriptMemo->setFocus();
}

void TInputTclTagDlg::done(int result) {
    // A close with OK never asks; every other one (Cancel, Esc, the window manager) asks about a
    // modified script.
    if (result != QDialog::Accepted && !changesSettled()) return;
    QDialog::done(result);
}

void RunTclConsole(QWidget* owner, const TagDialogContext& context) {
    // The console is the same dialog with OK hidden. Cancel, shown as Close, still goes through
    // done, so a modified script is asked about before the console closes.
    auto console = std::make_unique<TInputTclTagDlg>(owner, context);
    console->setWindowTitle(QStringLiteral("Run Tcl Script"));
    console->CancelBtn->setText(QStringLiteral("Close"));
    console->OKBtn->hide();
    RunModal(*console);
}

} // namespace tv
