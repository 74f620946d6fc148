/*
 * Builds the @INPUTFILE tag dialog on the shared tag dialog frame: a filename row with Browse, a
 * variable box, and a Run Notepad button placed in the frame's button column. OK is enabled only
 * while the trimmed filename is non-empty. OK stores both entries, passed through
 * cp1252::fromUtf8, in answer_ and accepts. Browse runs an open-file dialog in the current file's
 * folder, and Run Notepad opens an existing named file or else starts the user's editor, showing
 * an error box if nothing starts.
 */
#include "input/TInputFileTagDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "input/TagTexts.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "scripting/TclFileFilters.h"
#include "store/core/Cp1252.h"
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

TInputFileTagDlg::TInputFileTagDlg(QWidget* owner, const TagDialogContext& context)
    : TagDialogFrame(owner, context, QStringLiteral("Define @INPUTFILE Tag"), 59, "InputFileTagDlg") {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QFormLayout;
    FileNameEdit = new QLineEdit(this);
    BrowseBtn = new QPushButton(QStringLiteral("&Browse"), this);
    BrowseBtn->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(BrowseBtn);
    fields->addRow(QStringLiteral("Text &Filename:"), fileRow);
    VarEdit = variableBox(this);
    fields->addRow(QStringLiteral("&Variable Name:"), VarEdit);
    layout->addLayout(fields, 1);
    QVBoxLayout* column = buttonColumn();
    NotepadBtn = new QPushButton(QStringLiteral("Run &Notepad"), this);
    NotepadBtn->setAutoDefault(false);
    // Index 3 puts the Notepad button fourth in the frame's button column.
    column->insertWidget(3, NotepadBtn);
    layout->addLayout(column);
    setMinimumWidth(460);

    ExecuteErrorMsg = new TMessageDialog(this);
    ExecuteErrorMsg->Caption = QStringLiteral("Tavelkorn");
    ExecuteErrorMsg->Text = QStringLiteral("Tavelkorn could not launch Notepad");
    ExecuteErrorMsg->MsgType = mtError;
    ExecuteErrorMsg->MsgBeep = mbCriticalStop;
    ExecuteErrorMsg->StayOnTop = stAlways;

    // The frame's own OK handling is cut off, so a click runs only OKBtnClick, which fills answer_
    // before accept().
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TInputFileTagDlg::OKBtnClick);
    connect(FileNameEdit, &QLineEdit::textChanged, this, &TInputFileTagDlg::UpdateOKBtn);
    connect(BrowseBtn, &QPushButton::clicked, this, &TInputFileTagDlg::BrowseBtnClick);
    connect(NotepadBtn, &QPushButton::clicked, this, &TInputFileTagDlg::NotepadBtnClick);
    clickOkOnEnterRelease(VarEdit);
    // Sets the starting state: textChanged has not fired yet, so an empty field would otherwise
    // leave OK as the frame set it.
    UpdateOKBtn();
    placeAtStart(true);
    FileNameEdit->setFocus();
}

// A name of only spaces keeps OK disabled.
void TInputFileTagDlg::UpdateOKBtn() { OKBtn->setEnabled(!FileNameEdit->text().trimmed().isEmpty()); }

void TInputFileTagDlg::OKBtnClick() {
    answer_.varName = VarNameFromMaskText(cp1252::fromUtf8(VarEdit->displayText().toStdString()));
    answer_.fileName = std::string(TrimText(cp1252::fromUtf8(FileNameEdit->text().toStdString())));
    accept();
}


// Empty when no file is current; otherwise the parent folder, e.g. "/d/words.tpf" gives "/d".
std::string TInputFileTagDlg::dictionaryFolder() const {
    if (context_.currentFile.empty()) return {};
    return std::filesystem::path(context_.currentFile).parent_path().string();
}

void TInputFileTagDlg::BrowseBtnClick() {
    // The dialog stays on top, so it is hidden while the file dialog runs and shown again on every
    // path out, an error included.
    hide();
    try {
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Open;
        request.title = QStringLiteral("Tavelkorn - Browse Text Files");
        request.filters = QtNameFilters("Text files (*.txt)|*.TXT|All files|*.*");
        request.defaultSuffix = QStringLiteral("TPF");
        request.initialFolder = QString::fromStdString(dictionaryFolder());
        const std::optional<QString> chosen = CurrentFileDialogs().run(request);
        // A cancelled dialog or a blank choice leaves the field as it was.
        if (chosen && !chosen->trimmed().isEmpty()) {
            const std::string text = BrowsedFileText(chosen->toStdString(), context_.currentFile);
            FileNameEdit->setText(QString::fromStdString(text));
            UpdateOKBtn();
        }
    } catch (const std::exception& error) {
        // Without a showError handler the error is dropped; the dialog is shown again either way.
        if (context_.showError) context_.showError(QString::fromStdString(error.what()));
    }
    show();
}

// Without a file: $VISUAL, else $EDITOR (a program name with arguments, found on the PATH), in
// the dictionary's folder.
bool TInputFileTagDlg::startEditor() {
    // The first variable whose program is found wins, so a VISUAL naming no program falls through
    // to EDITOR. For example, EDITOR="gedit -s" runs the found gedit with the argument "-s".
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        QStringList words = QProcess::splitCommand(QString::fromLocal8Bit(value));
        if (words.isEmpty()) continue;
        const QString program = QStandardPaths::findExecutable(words.takeFirst());
        if (program.isEmpty()) continue;
        std::vector<std::string> arguments;
        for (const QString& word : words) arguments.push_back(word.toStdString());
        // The launcher's result is returned as it stands; EDITOR is not tried when starting
        // VISUAL's program fails.
        return CurrentLauncher().startProgram(program.toStdString(), arguments, dictionaryFolder());
    }
    return false;
}

void TInputFileTagDlg::NotepadBtnClick() {
    lower();
    std::string name = FileNameEdit->text().trimmed().toStdString();
    if (!name.empty()) {
        // A name without '/' is taken from the dictionary's folder, e.g. "notes.txt" with current
        // file "/d/x.tpf" becomes "/d/notes.txt".
        if (name.find('/') == std::string::npos) name = JoinPath(dictionaryFolder(), name);
        // A name failing HasFileAttr(name, 0) is cleared, so the editor starts with no file
        // instead.
        if (!HasFileAttr(name, 0)) name.clear();
    }
    const bool started = !name.empty() ? CurrentLauncher().openFile(name) : startEditor();
    if (!started) ExecuteErrorMsg->Execute();
}

} // namespace tv
