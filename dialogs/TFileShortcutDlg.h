#pragma once
// "Specify a File Shortcut": one command (a path, quoted when it holds blanks, maybe with
// parameters), its shortcut key and its display name. OK stays disabled while the command is
// blank or no key is set; the Preferences dialog checks the rest.
#include <QDialog>
#include <string>

#include "store/core/KeyNames.h"
#include "store/ui/DialogHelp.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class TFileShortcutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 35;
    static constexpr int kFileLength = 120;
    static constexpr int kDescriptionLength = 32;

    // currentDictionaryPath: Browse starts in its folder for a name without one (may be empty).
    TFileShortcutDlg(std::string currentDictionaryPath, HelpRequest help, QWidget* parent = nullptr);

    void SetShortcut(TShortCut value);
    TShortCut Shortcut() const { return FShortcut; }
    void UpdateOkButton();
    void FileBtnClick();
    void ShortcutBtnClick();
    // A drop of files: the first local file's path, whole, quoted when it holds a blank.
    void DropFiles(const QList<QUrl>& urls);
    // The command shown whole (the length limit is for typing).
    void showCommand(const std::string& command);

    QLineEdit* FileEdit;
    QPushButton* FileBtn;
    QLabel* Label3;
    QPushButton* ShortcutBtn;
    QLineEdit* ShortcutEdit;
    QLineEdit* DescEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormShow();

    std::string currentDictionaryPath_;
    HelpRequest help_;
    TShortCut FShortcut = 0;
    bool shown_ = false;
};

// True on OK with the three values replaced: the path and the description trimmed, an empty
// description made from the path. Paths and descriptions are UTF-8.
bool EditFileShortcut(std::string& path, TShortCut& shortcut, std::string& description,
                      const std::string& currentDictionaryPath, const HelpRequest& help);

// The first local file among dropped URLs (UTF-8), or empty.
std::string FirstDroppedFile(const QList<QUrl>& urls);

} // namespace tv
