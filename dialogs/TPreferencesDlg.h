#pragma once
// "Tavelkorn Preferences": every user option of the main program on five pages. The dialog
// works on copies; only OK writes them back, through the target.
#include <QDialog>
#include <QList>
#include <QUrl>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/PreferencesTarget.h"
#include "store/ui/DialogHelp.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace tv {

class TMessageDialog;

struct PreferencesOutcome {
    bool ok = false;
    bool linksListChanged = false;   // the link list was edited while the dialog was open
};

class TPreferencesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 21;
    static constexpr int kPageCount = 5;
    static constexpr int kFileShortcutsPage = 2;
    static constexpr int kLinksPage = 4;
    enum Column { ShortcutColumn = 0, NameColumn = 1, PathColumn = 2 };

    TPreferencesDlg(PreferencesTarget& target, QWidget* parent = nullptr);

    // The copy in, at page (outside 0 to 4: page 0), and the copy out on OK.
    void CopyIn(int page);
    void CopyOut();
    bool LinksListChanged() const { return FLinksListChanged; }

    void SetHotKey(TShortCut value);
    void SetPasteKey(TShortCut value);
    // path empty from Add; a dropped file's path otherwise.
    void AddFileShortcut(const std::string& path);
    // Repeats the file shortcut dialog until the row passes the checks; false on Cancel.
    bool EditFileShortcutRow(std::string& path, TShortCut& shortcut, std::string& description);
    void AddLink(const std::string& path);

    void HotKeyBtnClick();
    void PasteKeyBtnClick();
    void BackgroundColorBtnClick();
    void KeywordColorBtnClick();
    void LinkedKeywordColorBtnClick();
    void SuggestionWindowColorBtnClick();
    void EditorFontBtnClick();
    void GridFontBtnClick();
    void SuggestionFontBtnClick();
    void AutoReplaceChkClick();
    void AutoHintChkClick();
    void AltInsOptionsClick();
    void SuggestionsOptClick();
    void AddFileBtnClick();
    void EditBtnClick();
    void RemoveFileBtnClick();
    void AddLinkBtnClick();
    void RemoveLinkBtnClick();
    // Reordering by dragging: the row or item at from goes to to.
    void MoveFileRow(int from, int to);
    void MoveLink(int from, int to);
    // Files dropped on the dialog; only the File Shortcuts and Links pages take them.
    bool AcceptsDrops() const;
    void DropFiles(const QList<QUrl>& urls);

    // The working values.
    TShortCut HotKey() const { return FHotKey; }
    TShortCut PasteKey() const { return FPasteKey; }
    int32_t BackgroundColor() const { return FBackgroundColor; }
    int32_t KeywordColor() const { return FKeywordColor; }
    int32_t LinkedKeywordColor() const { return FLinkedKeywordColor; }
    int32_t SuggestionWindowColor() const { return FSuggestionWindowColor; }
    const FontSpec& EditorFont() const { return FEditorFont; }
    const FontSpec& GridFont() const { return FGridFont; }
    const FontSpec& SuggestionFont() const { return FSuggestionFont; }
    const std::string& AltInsKeywordPrefix() const { return FAltInsKeywordPrefix; }
    const std::string& AltInsKeywordSuffix() const { return FAltInsKeywordSuffix; }
    uint8_t SuggestionShortcutShiftState() const { return FSuggestionShortcutShiftState; }
    const std::vector<std::string>& Links() const { return links_; }

    QTabWidget* PageControl1;
    // 1. Operation
    QPushButton* HotKeyBtn;
    QLineEdit* HotKeyEdit;
    QPushButton* PasteKeyBtn;
    QLineEdit* PasteKeyEdit;
    QSpinBox* DelaySpinEdit;
    QSpinBox* DelayIntervalSpinEdit;
    QCheckBox* SafetyChk;
    QCheckBox* BeepHotKeyChk;
    QCheckBox* BeepEmptyChk;
    QCheckBox* BeepAfterTransferChk;
    QRadioButton* ClipboardOpt;
    QRadioButton* SimulateOpt;
    // 2. Display
    QPushButton* EditorFontBtn;
    QPushButton* BackgroundColorBtn;
    QPushButton* GridFontBtn;
    QPushButton* KeywordColorBtn;
    QPushButton* SuggestionFontBtn;
    QPushButton* LinkedKeywordColorBtn;
    QPushButton* SuggestionWindowColorBtn;
    QCheckBox* AutoSaveChk;
    QCheckBox* DoNotConfirmExitChk;
    QCheckBox* DoNotConfirmAbortChk;
    QCheckBox* RunMinimizedChk;
    // 3. File Shortcuts
    QTableWidget* FileGrid;
    QPushButton* AddFileBtn;
    QPushButton* EditBtn;
    QPushButton* RemoveFileBtn;
    QMenu* FileGridMenu;
    // 4. AutoReplace
    QCheckBox* AutoReplaceChk;
    QCheckBox* AutoCompleteChk;
    QCheckBox* AutoReplaceBeepChk;
    QCheckBox* UseShiftEnterChk;
    QCheckBox* UseCtrlSpaceChk;
    QCheckBox* UseAltInsChk;
    QLabel* AtlInsOptionsLbl;
    QCheckBox* RememberLastExpandedWordChk;
    QCheckBox* SupportOnScreenKeyboardsChk;
    QCheckBox* SupportUserContextChk;
    QCheckBox* SupportWshShellChk;
    QCheckBox* AutoHintChk;
    QCheckBox* HintTrackCaretChk;
    QCheckBox* AutoSuggestChk;
    QLabel* SuggestionsOpt;
    // 5. Links
    QListWidget* LinksListbox;
    QPushButton* AddLinkBtn;
    QPushButton* RemoveLinkBtn;
    QCheckBox* EnableDictLinksChk;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    TMessageDialog* InvalidFileNameMsg;
    TMessageDialog* IsHotKeyMsg;
    TMessageDialog* InListMsg;
    TMessageDialog* RemoveMsg;
    TMessageDialog* FontMsg;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BitBinding {
        QAbstractButton* control;
        bool replaceWord;   // FReplaceOptions; else FOptions
        uint16_t bit;
    };
    std::vector<BitBinding> bitBindings() const;

    QWidget* createOperationPage();
    QWidget* createDisplayPage();
    QWidget* createFileShortcutsPage();
    QWidget* createAutoReplacePage();
    QWidget* createLinksPage();
    void createMessages();
    // The target's help, for this dialog and the ones it opens.
    HelpRequest help();
    void pickColour(int32_t& colour);
    FontSpec PickFont(const FontSpec& font);
    void fillFileGrid(const std::vector<FileShortcut>& shortcuts);
    std::vector<FileShortcut> gridShortcuts() const;
    void setRow(int row, const QString& keyName, const QString& name, const QString& path);
    QString cell(int row, int column) const;
    bool onlyRowIsEmpty() const;
    void showLinks();
    bool handleDragRelease(QObject* watched, QEvent* event);

    PreferencesTarget& target_;
    TShortCut FHotKey = 0;
    TShortCut FPasteKey = 0;
    int32_t FBackgroundColor = 0;
    int32_t FSuggestionWindowColor = 0;
    int32_t FKeywordColor = 0;
    int32_t FLinkedKeywordColor = 0;
    bool FLinkedKeywordColorPicked = false;
    FontSpec FEditorFont;
    FontSpec FGridFont;
    FontSpec FSuggestionFont;
    std::string FAltInsKeywordPrefix;
    std::string FAltInsKeywordSuffix;
    uint8_t FSuggestionShortcutShiftState = 0;
    bool FAutoHideSuggestionWindow = false;   // bit 1024, which no control shows
    bool FLinksListChanged = false;
    std::vector<std::string> links_;
    int dragRow_ = -1;
    int dragLink_ = -1;
};

// Creates the dialog, copies the target's values in, shows it at page and, on OK, writes them
// back before it returns.
PreferencesOutcome ShowPreferences(int page, PreferencesTarget& target);

} // namespace tv
