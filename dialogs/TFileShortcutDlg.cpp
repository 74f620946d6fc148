/*
 * Edits a file shortcut, made of a command line naming a dictionary or program, a key and a
 * description. EditFileShortcut fills the dialog, runs it modally and, on OK, hands back the
 * trimmed path and description, putting DefaultShortcutName(path) in place of an empty
 * description. The file name comes from typing, from Browse (always quoted) or from a drop
 * anywhere on the dialog (passed through QuotedWhenBlank). OK is enabled only while the file text
 * is non-blank and a key is set. On the first show, a path without a key opens the key dialog by
 * itself.
 */
#include "dialogs/TFileShortcutDlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/DialogParts.h"
#include "dialogs/FileShortcutRows.h"
#include "platform/FileDialogs.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"
#include "store/ui/ModalRun.h"
#include "store/ui/TShortcutDlg.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The text goes through UTF-8 so TrimText can work on it; the result stays UTF-8.
std::string trimmed(const QString& text) { return std::string(TrimText(text.toStdString())); }

} // namespace

// Only the first local-file URL counts and remote URLs are skipped; with none, the result is
// empty, which DropFiles treats as nothing dropped.
std::string FirstDroppedFile(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) return url.toLocalFile().toStdString();
    }
    return {};
}

TFileShortcutDlg::TFileShortcutDlg(std::string currentDictionaryPath, HelpRequest help, QWidget* parent)
    : QDialog(parent), currentDictionaryPath_(std::move(currentDictionaryPath)), help_(std::move(help)) {
    setWindowTitle(QStringLiteral("Specify a File Shortcut"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    FileEdit = new QLineEdit;
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    // The length limit stops only typing; text set from code goes through SetTypingLimitedText
    // with the same limit.
    FileEdit->setMaxLength(kFileLength);
    auto* fileLabel = new QLabel(QStringLiteral("&Dictionary or Program Name"));
    fileLabel->setBuddy(FileEdit);
    FileBtn = new QPushButton(QStringLiteral("&Browse"));
    grid->addWidget(fileLabel, 0, 0, 1, 2);
    grid->addWidget(FileEdit, 1, 0);
    grid->addWidget(FileBtn, 1, 1);
    Label3 = new QLabel(QStringLiteral(
        "NOTE: Filenames containing spaces must be enclosed in double quotes, e.g. \"C:\\My  File\"."));
    Label3->setWordWrap(true);
    grid->addWidget(Label3, 2, 0, 1, 2);
    ShortcutBtn = new QPushButton(QStringLiteral("&Shortcut"));
    ShortcutEdit = new QLineEdit;
    ShortcutEdit->setObjectName(QStringLiteral("ShortcutEdit"));
    // The key can be changed only through the Shortcut button, which keeps FShortcut and the shown
    // name in step.
    ShortcutEdit->setReadOnly(true);
    grid->addWidget(ShortcutBtn, 3, 0);
    grid->addWidget(ShortcutEdit, 3, 1);
    DescEdit = new QLineEdit;
    DescEdit->setObjectName(QStringLiteral("DescEdit"));
    DescEdit->setMaxLength(kDescriptionLength);
    auto* descLabel = new QLabel(QStringLiteral("D&escription"));
    descLabel->setBuddy(DescEdit);
    grid->addWidget(descLabel, 4, 0);
    grid->addWidget(DescEdit, 4, 1);
    layout->addLayout(grid);
    const DialogButtonRow row = AddFixedDialogFoot(*this, *layout, kHelpContext, help_);
    OKBtn = row.ok;
    CancelBtn = row.cancel;
    HelpBtn = row.help;
    setAcceptDrops(true);
    // Line edits take drops of their own; here a drop anywhere names the file.
    for (QLineEdit* edit : {FileEdit, ShortcutEdit, DescEdit}) {
        edit->setAcceptDrops(false);
    }

    connect(FileBtn, &QPushButton::clicked, this, &TFileShortcutDlg::FileBtnClick);
    connect(ShortcutBtn, &QPushButton::clicked, this, &TFileShortcutDlg::ShortcutBtnClick);
    connect(FileEdit, &QLineEdit::textChanged, this, &TFileShortcutDlg::UpdateOkButton);
    connect(DescEdit, &QLineEdit::textChanged, this, &TFileShortcutDlg::UpdateOkButton);
    FileBtn->setFocus();
    // At this point the file is empty and no key is set, so OK starts disabled.
    UpdateOkButton();
}

void TFileShortcutDlg::SetShortcut(TShortCut value) {
    FShortcut = value;
    // OK is not rechecked here, so callers run UpdateOkButton after setting the key.
    ShortcutEdit->setText(fromCp1252(ShortcutToKeyName(value)));
}

void TFileShortcutDlg::showCommand(const std::string& command) {
    SetTypingLimitedText(*FileEdit, fromUtf8(command), kFileLength);
}

// For example, "  " trims to empty and disables OK, and "notes.tpf" with key 0 also disables it.
void TFileShortcutDlg::UpdateOkButton() { OKBtn->setEnabled(!trimmed(FileEdit->text()).empty() && FShortcut != 0); }

void TFileShortcutDlg::FileBtnClick() {
    std::string name = FileEdit->text().toStdString();
    // Quotes are stripped and blanks trimmed so the file dialog gets a bare name, e.g. "\"C:\\My
    // File\" " becomes C:\My File.
    StripQuotes(name);
    name = std::string(TrimText(name));
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = QStringLiteral("Tavelkorn - Open Dictionary");
    request.filters = {QStringLiteral("All Files (*)"), QStringLiteral("Dictionaries (*.tpf *.TPF)"),
                       QStringLiteral("Tcl scripts (*.tcl *.TCL)"), QStringLiteral("Programs (*)")};
    request.fileName = fromUtf8(name);
    // A name without '/' starts the browser in the current dictionary's folder; a name with one
    // brings its own folder.
    if (name.find('/') == std::string::npos) request.initialFolder = fromUtf8(ExtractFolder(currentDictionaryPath_));
    request.owner = this;
    std::optional<QString> chosen;
    {
        // The dialog is hidden only inside this scope, so it is visible again before the chosen
        // file is written into the field.
        HiddenWhile hidden(*this);
        chosen = CurrentFileDialogs().run(request);
    }
    // Cancelling the browser leaves the field as it was; a chosen file is always wrapped in
    // quotes.
    if (chosen) showCommand('"' + trimmed(*chosen) + '"');
}

void TFileShortcutDlg::ShortcutBtnClick() {
    // A working copy means a cancelled key dialog leaves FShortcut unchanged; OK is rechecked
    // either way.
    TShortCut shortcut = FShortcut;
    if (ExecuteShortcutDialog(shortcut, help_)) SetShortcut(shortcut);
    UpdateOkButton();
}

void TFileShortcutDlg::DropFiles(const QList<QUrl>& urls) {
    const std::string path = FirstDroppedFile(urls);
    if (!path.empty()) showCommand(QuotedWhenBlank(path));
}

void TFileShortcutDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show: Browse hides the dialog and shows it again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFileShortcutDlg::FormShow() {
    // A path given without a key (a dropped file) goes straight on to the key.
    if (FShortcut == 0 && !FileEdit->text().isEmpty()) {
        // A zero-delay timer defers the click until the event loop runs, so the dialog is on
        // screen first; with ShortcutBtn as the context, the call is dropped if the button is
        // already gone.
        QTimer::singleShot(0, ShortcutBtn, [button = ShortcutBtn] { button->click(); });
    }
}

void TFileShortcutDlg::dragEnterEvent(QDragEnterEvent* event) {
    // Drags without URLs are not accepted, so they cannot be dropped on the dialog.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFileShortcutDlg::dropEvent(QDropEvent* event) {
    DropFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

bool EditFileShortcut(std::string& path, TShortCut& shortcut, std::string& description,
                      const std::string& currentDictionaryPath, const HelpRequest& help) {
    TFileShortcutDlg dialog(currentDictionaryPath, help);
    dialog.SetShortcut(shortcut);
    dialog.showCommand(path);
    SetTypingLimitedText(*dialog.DescEdit, fromUtf8(description), TFileShortcutDlg::kDescriptionLength);
    // The fills above fire textChanged only when the text actually changes, so OK is rechecked
    // explicitly once the key and texts are all in place.
    dialog.UpdateOkButton();
    CenterForm(dialog);
    // On anything but OK, the caller's path, key and description are left untouched.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    shortcut = dialog.Shortcut();
    path = trimmed(dialog.FileEdit->text());
    description = trimmed(dialog.DescEdit->text());
    // An empty description is replaced by the name DefaultShortcutName derives from the path.
    if (description.empty()) description = DefaultShortcutName(path);
    return true;
}

} // namespace tv
