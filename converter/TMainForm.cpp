/*
 * Main window of the converter that also serves as the ConverterUi of its own ConverterRun. The
 * run calls the Execute* methods to ask for files, a file type and a merge mode, and the line and
 * progress methods to report. The window only converts between std::string paths (file-system
 * bytes) and Qt text, and passes the work on to its dialogs. The three dialogs are built along
 * with the window, and the file dialogs are made on first use. EndProgram writes the output, keeps
 * the status and posts a click of Close, so closing emits Closed, which the program block turns
 * into its exit.
 */
#include "converter/TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "converter/ConverterFileDialogs.h"
#include "converter/ConverterHelp.h"
#include "converter/TAppendDlg.h"
#include "converter/TFileTypeDlg.h"
#include "converter/TProgressDlg.h"
#include "store/ui/PostClick.h"

namespace tv {
namespace {

// Paths cross the ConverterUi boundary as file-system bytes. These two helpers convert with
// QFile's encoding in both directions, so a path chosen in a dialog names the same file when the
// run opens it.
std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Writes the exact bytes, embedded zeros included, and flushes at once, because the program leaves
// only later through the event loop.
void print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace

namespace converter {

// The ConverterUi base comes before ConverterRun in the base list, so it is already constructed
// when ConverterRun receives the reference. The members, the dialogs among them, are made only
// after both bases.
TMainForm::TMainForm(std::vector<std::string> params)
    : QDialog(nullptr), ConverterRun(static_cast<ConverterUi&>(*this), this), params_(std::move(params)),
      fileTypeDlg_(std::make_unique<TFileTypeDlg>()),
      appendDlg_(std::make_unique<TAppendDlg>()),
      progressDlg_(std::make_unique<TProgressDlg>()) {
    setWindowTitle(QStringLiteral("Tavelkorn File Converter"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Click the Start button to convert  or merge an existing file to a "
                                       "Tavelkorn dictionary file"), this);
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Tavelkorn File Converter Version 10.0"), this);
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    layout->addWidget(Label2);

    auto* row = new QHBoxLayout;
    StartBtn = new QPushButton(QStringLiteral("&Start"), this);
    StartBtn->setDefault(true);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    row->addWidget(StartBtn);
    row->addWidget(CloseBtn);
    row->addWidget(HelpBtn);
    layout->addLayout(row);
    setFixedSize(360, 150);

    // Start hands control to StartBtnClick. Close goes through QWidget::close, so it reaches
    // closeEvent and emits Closed.
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowConverterHelp(); });
    // The help key goes on the main window, the append dialog and the progress dialog; the
    // file-type dialog is not in this list.
    for (QWidget* form : {static_cast<QWidget*>(this), static_cast<QWidget*>(appendDlg_.get()),
                          static_cast<QWidget*>(progressDlg_.get())}) {
        InstallHelpKey(form);
    }
}

TMainForm::~TMainForm() = default;

// Returns a copy, so params_ stays as it was whatever the caller does with the result.
std::vector<std::string> TMainForm::Arguments() { return params_; }

std::vector<std::string> TMainForm::ApplicationParameters() {
    std::vector<std::string> params;
    const QStringList arguments = QCoreApplication::arguments();
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) params.push_back(pathBytes(arguments[i]));
    return params;
}

QFileDialog* TMainForm::OpenDialog1() {
    if (!openDialog_) openDialog_ = MakeOpenDialog(this);
    return openDialog_;
}

QFileDialog* TMainForm::SaveDialog1() {
    if (!saveDialog_) saveDialog_ = MakeSaveDialog(this);
    return saveDialog_;
}

std::optional<std::string> TMainForm::ExecuteOpenDialog(const std::string& initialDir) {
    QFileDialog* dialog = OpenDialog1();
    dialog->setDirectory(pathText(initialDir));
    // Cancelling, or accepting with nothing selected, gives nullopt. Of several selected files
    // only the first is used.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return pathBytes(dialog->selectedFiles().first());
}

std::optional<std::string> TMainForm::ExecuteSaveDialog(const std::string& initialDir, const std::string& fileName) {
    QFileDialog* dialog = SaveDialog1();
    dialog->setDirectory(pathText(initialDir));
    dialog->selectFile(pathText(fileName));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return pathBytes(dialog->selectedFiles().first());
}

bool TMainForm::ExecuteFileTypeDialog(const std::string& sourceFile, int& fileType) {
    fileTypeDlg_->FileLbl->setText(pathText(sourceFile));
    fileTypeDlg_->SetSelectedType(fileType);
    // OK is enabled before every showing, whatever state an earlier showing left it in.
    fileTypeDlg_->OKBtn->setEnabled(true);
    const bool ok = fileTypeDlg_->exec() == QDialog::Accepted;
    // fileType is written back even when the dialog was cancelled, so the caller must check the
    // return value before using it.
    fileType = fileTypeDlg_->SelectedType();
    return ok;
}

bool TMainForm::ExecuteAppendDialog(const std::string& caption, TMergeMode& mode) {
    appendDlg_->setWindowTitle(QString::fromStdString(caption));
    appendDlg_->SetMode(mode);
    const bool ok = appendDlg_->exec() == QDialog::Accepted;
    // As with the file type, mode changes on cancel too; only the returned flag tells whether to
    // use it.
    mode = appendDlg_->Mode();
    return ok;
}

void TMainForm::ClearLines() { progressDlg_->ClearLines(); }
void TMainForm::SetLine1(const std::string& text) { progressDlg_->SetLine1(QString::fromStdString(text)); }
void TMainForm::SetLine2(const std::string& text) { progressDlg_->SetLine2(QString::fromStdString(text)); }

// The progress dialog and the main window swap places. HideProgress's show() triggers showEvent,
// and with it FormShow, again.
void TMainForm::ShowProgress() {
    progressDlg_->show();
    hide();
}

void TMainForm::HideProgress() {
    progressDlg_->hide();
    show();
}

// Qt keeps a stack of override cursors, so each BeginHourglass needs exactly one EndHourglass.
void TMainForm::BeginHourglass() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
void TMainForm::EndHourglass() { QApplication::restoreOverrideCursor(); }

void TMainForm::PostStartClick() { PostClick(StartBtn); }

// The status is stored before Close is clicked, so ExitStatus() is already set when the Closed
// handler reads it.
void TMainForm::EndProgram(int exitStatus, const std::string& out, const std::string& err) {
    print(stdout, out);
    print(stderr, err);
    exitStatus_ = exitStatus;
    PostClick(CloseBtn);
}

// QDialog::reject would only hide the window. Routing Esc to close() makes it emit Closed, so the
// program ends.
void TMainForm::reject() { close(); }

// Runs the run's FormShow after the base handling, on every show rather than only the first.
void TMainForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The close is always accepted, and Closed is emitted on every close.
void TMainForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed();
}

} // namespace converter
} // namespace tv
