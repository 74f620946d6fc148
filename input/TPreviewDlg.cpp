/*
 * Shows session text read-only and modally, with the caret at a given offset, and offers Save
 * Session and Restore Session through the actions the caller supplies. Run fills the memo, stores
 * the offset and runs the dialog; showEvent then applies the same selection again once the window
 * is up. Each action gets FResult by reference and may rewrite it; when it returns true the dialog
 * closes as accepted, and when it throws the dialog stays open and the host shows the error. The
 * window placement is loaded from the PreviewDlg section in the constructor and saved in the
 * destructor, through the ini_ opened at construction.
 */
#include "input/TPreviewDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "input/SessionHost.h"
#include "store/ui/DialogHelp.h"
#include "store/ui/MemoText.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {
constexpr char kSection[] = "PreviewDlg";
}

TPreviewDlg::TPreviewDlg(SessionHost& host, const PreviewActions& actions, QWidget* parent)
    : QDialog(parent), host_(host), actions_(actions), ini_(OpenIniFile()) {
    setWindowTitle(QStringLiteral("Text to Type Preview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(host.EditorFont());
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    SaveBtn = new QPushButton(QStringLiteral("&Save Session"), this);
    SaveBtn->setToolTip(QStringLiteral("Saves current input session to a file"));
    RestoreBtn = new QPushButton(QStringLiteral("&Restore Session"), this);
    RestoreBtn->setToolTip(QStringLiteral("Restores a saved input session."));
    OKBtn->setDefault(true);
    // OK and Cancel share a spot: OK shows, Cancel only answers Esc (QDialog's reject).
    CancelBtn->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveBtn);
    buttons->addWidget(RestoreBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelp(*this, HelpBtn, kHelpContext, [this](int context) { host_.HelpContext(context); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(RestoreBtn, &QPushButton::clicked, this, [this] { RestoreBtnClick(); });

    // The default size is 500 by 310, 80 pixels over the minimum each way; LoadFormPlacement comes
    // after it, so a placement saved in the section replaces it.
    resize(kMinimumWidth + 80, kMinimumHeight + 80);
    LoadFormPlacement(ini_, kSection, *this, 50);
}

// Saving here covers every way out (OK, Esc or an action that accepts), because each of them ends
// with the dialog's destruction.
TPreviewDlg::~TPreviewDlg() { SaveFormPlacement(ini_, kSection, *this); }

// offset_ must be set before exec because the queued selection in showEvent reads it. The value
// exec returns is not consulted, so OK and Esc give the same result: icPreview unless an action
// wrote another value.
TInputSessionCommand TPreviewDlg::Run(const std::string& text, size_t offset) {
    MemoText(Memo1).setText(text);
    offset_ = offset;
    MemoText(Memo1).setSelection(offset, 0);
    Memo1->setFocus();
    exec();
    return FResult;
}

void TPreviewDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once shown, the selection is set again so that the caret scrolls into view (0x401).
    QPointer<TPreviewDlg> self(this);
    // The guard makes the queued call do nothing if the dialog is destroyed before the event loop
    // reaches it.
    QTimer::singleShot(0, this, [self] {
        if (self) MemoText(self->Memo1).setSelection(self->offset_, 0);
    });
}

// A file error leaves the preview open; the application's error box shows it.
void TPreviewDlg::act(const std::function<bool(TInputSessionCommand&)>& action) {
    // An action the caller left empty makes its button do nothing.
    if (!action) return;
    try {
        // The action writes into FResult itself, so anything it sets stays even when it then
        // returns false or throws.
        if (action(FResult)) accept();
    } catch (const std::exception& error) {
        // The exception text is decoded from the local 8-bit encoding before the host shows it.
        host_.ShowException(QString::fromLocal8Bit(error.what()));
    }
}

void TPreviewDlg::SaveBtnClick() { act(actions_.save); }
void TPreviewDlg::RestoreBtnClick() { act(actions_.restore); }

} // namespace tv
