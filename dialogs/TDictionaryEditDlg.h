#pragma once
// "Dictionary Text": the modal form in which one dictionary entry is added, changed or viewed.
// DictionaryEditor creates it for each edit, applies the caller's mode, fills it from the entry
// and copies the allowed fields back after OK. Texts in the boxes are cp1252 through MemoText.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>

#include "dialogs/EntryEditor.h"
#include "store/core/KeyNames.h"
#include "store/ui/DialogHelp.h"
#include "store/ui/LimitedMemoEdit.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tv {

class EntryEditorHost;
class EntryTagMenu;
class TDictionaryItem;
class TMessageDialog;
class TSpellCheckForm;

class TDictionaryEditDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 19;
    static constexpr int kMinWidth = 470;
    static constexpr int kMinHeight = 290;
    static constexpr int kKeywordLimit = 32;
    static constexpr int kDescriptionLimit = 80;
    static constexpr size_t kTextLimit = 32000;   // bytes of the stored text, a line break two

    // FormCreate: reads the [DictEdit] section of the settings file.
    explicit TDictionaryEditDlg(EntryEditorHost& host, QWidget* parent = nullptr);
    // FormDestroy: writes the placement and the four options to [DictEdit] in one go.
    ~TDictionaryEditDlg() override;

    // The mode's read-only boxes and hidden buttons; OK enabled or not comes with Fill.
    void ApplyMode(TEntryEditMode mode);
    // The boxes from the entry; OK then stays enabled only with OkEnabled in the mode.
    void Fill(const TDictionaryItem& item);
    // The fields that the mode allows, from the boxes into the entry.
    void CopyBack(TDictionaryItem& item) const;
    TEntryEditMode Mode() const { return mode_; }
    // Text editable and tag insertion not switched off.
    bool TagsAvailable() const;

    void SetShortcut(TShortCut value);
    TShortCut Shortcut() const { return FShortcut; }
    void UpdateLinesLabel();
    void UpdateEditButtons();
    bool GetWordWrap() const;
    void SetWordWrap(bool value);
    bool WantReturns() const { return wantReturns_; }
    bool WantTabs() const;

    // Insertion at the caret, replacing the selection, as one step that Undo takes back; the
    // clipboard is not touched. CR LF (or a lone CR or LF) becomes a line break. A text that
    // would take the text past its limit is refused whole, with the memo's beep.
    void EmptyUndoBuffer();
    void PasteText(const std::string& text);
    // EmptyUndoBuffer, then "{@" + name trimmed + "}".
    void InsertTag(const std::string& name);

    void OKBtnClick();
    void ShortcutBtnClick();
    void RecordBtnClick();
    void SpellCheckBtnClick();
    void OptionsLblClick();
    void WordWrapChkClick();
    void WantTabsChkClick();
    void WantReturnsChkClick();
    void TagsBtnClick();
    // Cancel, Escape and the close box: asks ExitMsg when the text was changed.
    void reject() override;
    void done(int result) override;

    EntryTagMenu& TagMenu() { return *tagMenu_; }
    EntryEditorHost& Host() { return host_; }
    // The host's help, for the editor and the dialogs it opens.
    HelpRequest Help();
    TSpellCheckForm* SpellCheckForm() const;

    QWidget* MainPnl;
    QLabel* KeywordLbl;
    QLineEdit* KeywordEdit;
    QPushButton* ShortcutBtn;
    QLineEdit* ShortcutEdit;
    QLabel* TextLbl;
    QLabel* OptionsLbl;
    QLabel* LinesLbl;
    LimitedMemoEdit* TextMemo;
    QWidget* ButtonPnl;
    QPushButton* TagsBtn;
    QPushButton* UndoBtn;
    QPushButton* CutBtn;
    QPushButton* CopyBtn;
    QPushButton* PasteBtn;
    QPushButton* SelectAllBtn;
    QWidget* DescPnl;
    QLabel* DescLbl;
    QLineEdit* DescEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QPushButton* RecordBtn;
    QPushButton* SpellCheckBtn;
    QTimer* Timer1;
    QMenu* TextToTypePopupMenu;
    QAction* WordWrapChk;
    QAction* WantTabsChk;
    QAction* WantReturnsChk;
    QMenu* DescriptionPopupMenu;
    QAction* DescEditUndo;
    QAction* DescEditCut;
    QAction* DescEditCopy;
    QAction* DescEditPaste;
    QAction* DescEditDelete;
    QAction* DescEditSelectAll;
    QAction* DescEditEnableTabStop;
    TMessageDialog* NoKeywordMsg;
    TMessageDialog* UnbalancedBraceMsg;
    TMessageDialog* ExitMsg;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildMessages();
    void connectHandlers();
    void FormCreate();
    void FormResize();
    void Timer1Timer();
    void TextMemoChange();
    void enableOk();
    void editButtonDone();
    void DescriptionPopupMenuPopup();
    void TextToTypePopupMenuPopup();
    bool textMemoKey(QKeyEvent* key);

    EntryEditorHost& host_;
    std::unique_ptr<EntryTagMenu> tagMenu_;
    TEntryEditMode mode_ = editmode::All;
    bool wantReturns_ = true;
    TShortCut FShortcut = 0;
    QPointer<TSpellCheckForm> FSpellCheckForm;
};

} // namespace tv
