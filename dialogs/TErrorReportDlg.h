#pragma once
// A window of read-only text that the user copies to the clipboard as a whole: the System
// Configuration report and the report of a refused start.
#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tv {

class TMessageDialog;

class TErrorReportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 22;

    explicit TErrorReportDlg(QWidget* parent = nullptr);

    QLabel* promptLbl;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* HelpBtn;
    QPushButton* CloseBtn;
    TMessageDialog* InfoMsg;

    // The report; line breaks may be CR LF, CR or LF.
    void SetReportText(const QString& text);

    void Button1Click();
    void HelpBtnClick();
    void CloseBtnClick();

signals:
    // The Help button (hidden, as the report needs no help of its own).
    void HelpRequested(int context);
};

// The prompt replaces the default one only when it is not empty.
void ShowReportWindow(const QString& caption, const QString& text, const QString& prompt, QWidget* parent = nullptr);
// The three files' lines under "System Configuration"; EFOpenError, and no window, when the
// first cannot be read.
void ShowConfiguration(const std::string& p1, const std::string& p2, const std::string& p3,
                       QWidget* parent = nullptr);

} // namespace tv
