#pragma once
// The preview of a session's text with the current answer in place, offering Save Session and
// Restore Session; its result is icPreview unless one of them changed it.
#include <QDialog>
#include <QPointer>

#include "input/SessionUi.h"
#include "store/core/IniFile.h"

class QPlainTextEdit;
class QPushButton;

namespace tv {

class SessionHost;

class TPreviewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 39;
    static constexpr int kMinimumWidth = 420;
    static constexpr int kMinimumHeight = 230;

    TPreviewDlg(SessionHost& host, const PreviewActions& actions, QWidget* parent = nullptr);
    ~TPreviewDlg() override;   // FormDestroy

    // The text (cp1252) with the caret at offset; shown modally, the result afterwards.
    TInputSessionCommand Run(const std::string& text, size_t offset);
    TInputSessionCommand Result() const { return FResult; }

    void SaveBtnClick();
    void RestoreBtnClick();

    QPlainTextEdit* Memo1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* SaveBtn;
    QPushButton* RestoreBtn;

protected:
    void showEvent(QShowEvent* event) override;   // FormShow

private:
    void act(const std::function<bool(TInputSessionCommand&)>& action);

    SessionHost& host_;
    PreviewActions actions_;
    IniFile ini_;
    TInputSessionCommand FResult = icPreview;
    size_t offset_ = 0;
};

} // namespace tv
