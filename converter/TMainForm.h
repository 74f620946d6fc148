#pragma once
// The converter's main window: the run (ConverterRun) with its widgets, the three dialogs and
// the file dialogs. It is the run's ConverterUi.
#include <QDialog>
#include <memory>

#include "converter/ConverterRun.h"
#include "converter/ConverterUi.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace tv {

class TAppendDlg;
class TFileTypeDlg;
class TProgressDlg;

// The converter's own main form, in a namespace of its own: the main program has a TMainForm too.
namespace converter {

class TMainForm : public QDialog, public ConverterUi, public ConverterRun {
    Q_OBJECT
public:
    // params: the command-line parameters after the program name (the program block takes them
    // from QCoreApplication::arguments()).
    explicit TMainForm(std::vector<std::string> params);
    ~TMainForm() override;

    // The parameters of QCoreApplication::arguments() after the program name, as file-system bytes.
    static std::vector<std::string> ApplicationParameters();

    // The status the program ends with: set by the end of an unattended run or a bad command line.
    int ExitStatus() const { return exitStatus_; }

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* StartBtn;
    QPushButton* CloseBtn;
    QPushButton* HelpBtn;
    // The file dialogs, made when first used (an unattended run needs none, and each starts a
    // thread that watches the file system).
    QFileDialog* OpenDialog1();
    QFileDialog* SaveDialog1();
    TFileTypeDlg* FileTypeDlg() const { return fileTypeDlg_.get(); }
    TAppendDlg* AppendDlg() const { return appendDlg_.get(); }
    TProgressDlg* ProgressDlg() const { return progressDlg_.get(); }

    // ConverterUi
    std::vector<std::string> Arguments() override;
    std::optional<std::string> ExecuteOpenDialog(const std::string& initialDir) override;
    std::optional<std::string> ExecuteSaveDialog(const std::string& initialDir, const std::string& fileName) override;
    bool ExecuteFileTypeDialog(const std::string& sourceFile, int& fileType) override;
    bool ExecuteAppendDialog(const std::string& caption, TMergeMode& mode) override;
    void ClearLines() override;
    void SetLine1(const std::string& text) override;
    void SetLine2(const std::string& text) override;
    void ShowProgress() override;
    void HideProgress() override;
    void BeginHourglass() override;
    void EndHourglass() override;
    void PostStartClick() override;
    void EndProgram(int exitStatus, const std::string& out, const std::string& err) override;

signals:
    // The window was closed: the program ends with ExitStatus().
    void Closed();

public slots:
    void reject() override;   // Esc closes the window, as the Close button does

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<std::string> params_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    std::unique_ptr<TFileTypeDlg> fileTypeDlg_;
    std::unique_ptr<TAppendDlg> appendDlg_;
    std::unique_ptr<TProgressDlg> progressDlg_;
    int exitStatus_ = 0;
};

} // namespace converter
} // namespace tv
