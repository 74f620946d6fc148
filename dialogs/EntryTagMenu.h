#pragma once
// The entry editor's tag menu: macro and input tags put into the text box without typing their
// syntax. It opens from the {Tags} button and on a right click in the text box; its shortcut
// keys work while the text box has the focus, ahead of the text box's own editing keys.
#include <QKeySequence>
#include <QObject>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPoint;

namespace tv {

class TDictionaryEditDlg;
class TInputDialog;

class EntryTagMenu : public QObject {
    Q_OBJECT
public:
    // Fills the date and time captions once, from the host's tag context.
    explicit EntryTagMenu(TDictionaryEditDlg& editor);
    ~EntryTagMenu() override;

    // Adds the shortcuts to the text box, or takes them away (no tag insertion).
    void SetAvailable(bool available);
    void Popup(const QPoint& globalPos);

    // Rebuilds the Insert Variable submenu from the text box's input tags (aboutToShow).
    void TagsPopupPopup();

    void Input1Click();
    void InputDateField1Click();
    void InputMessageTag1Click();
    void InputFile1Click();
    void InputProgram1Click();
    void Keystroke1Click();
    void Pause1Click();
    void Remark1Click();
    void Tab1Click();
    void InsertVariable1Click(QAction* item);

    QMenu* TagsPopup;
    QMenu* Options1;
    QAction* WordWrap1;
    QAction* WantTabs1;
    QAction* WantReturns1;
    QMenu* DialogBoxes1;
    QAction* Input1;
    QAction* InputDateField1;
    QAction* InputMessageTag1;
    QAction* InputFile1;
    QAction* InputProgram1;
    QAction* Keystroke1;
    QAction* Pause1;
    QMenu* InsertVariable1;
    QAction* DefineNewVariable1;
    QMenu* DateTime1;
    QAction* LongDate1;
    QAction* ShortDates1;
    QAction* LongTime1;
    QAction* ShortTimes1;
    QAction* Remark1;
    QAction* DeleteLine1;
    QAction* NoSpace1;
    QAction* Tab1;
    QAction* LeftBrace1;
    QAction* RightBrace1;
    TInputDialog* RemarkInp;
    TInputDialog* PauseInp;

    // The actions that have a shortcut key, in menu order.
    const std::vector<QAction*>& ShortcutActions() const { return shortcutActions_; }
    // An enabled action of the menu answers this key.
    bool ClaimsKey(QKeyCombination key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& key, void (EntryTagMenu::*handler)());
    QAction* addTagItem(QMenu* menu, const QString& caption, const QKeySequence& key, const char* tag);
    void fillDateCaptions();
    template <typename Answer, typename Ask, typename Build>
    void runTagDialog(Ask ask, Build build);

    TDictionaryEditDlg& editor_;
    std::vector<QAction*> shortcutActions_;
    bool available_ = false;
};

} // namespace tv
