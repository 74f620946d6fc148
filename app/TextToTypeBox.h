#pragma once
// The Text to Type box's behaviour in the main window: showing and hiding it (the grab bar moves
// down to make room), its popup menu with Restore Last and Copy to Keyword Box, and the upper
// panel's popup menu with its Show switch. The window keeps the widgets and forwards.
#include <QObject>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QWidget;

namespace tv {

class SettingsView;
class TextToTypeMemo;

// Where the grab bar goes when the box appears under a label at labelTop: at least 64 pixels
// below the label's top (both in the main panel's coordinates).
int GrabBarTopForShownBox(int grabBarTop, int labelTop);

struct TextToTypeBoxParts {
    QWidget* panel = nullptr;          // InputPnl
    QLabel* label = nullptr;           // TextToTypeLbl
    TextToTypeMemo* memo = nullptr;    // Memo1
    QLineEdit* keywordBox = nullptr;   // KeywordEdit
    QAction* dictionaryItem = nullptr; // the Dictionary menu's Show Text to Type Box
    SettingsView* view = nullptr;      // the grab bar's place
    bool* shown = nullptr;             // the ShowTextToTypeBox setting
    std::function<std::string()> lastTypedText;
};

class TextToTypeBox : public QObject {
    Q_OBJECT
public:
    static constexpr int kGrabBarRoom = 64;

    explicit TextToTypeBox(TextToTypeBoxParts parts, QObject* parent = nullptr);

    void SetShowTextToTypeBox(bool value);
    // Shown as the widgets themselves say, whether or not the window is on the screen.
    bool TextToTypeBoxShown() const;
    void ShowTexttoTypebox1Click();
    void InputPnlPopupMenuPopup();
    void TexToTypPopupMenuPopup();
    void Memo1UndoClick();
    void Memo1CutClick();
    void Memo1CopyClick();
    void Memo1PasteClick();
    void Memo1DeleteClick();
    void Memo1SelectAllClick();
    void Memo1CopytoKeywordBoxClick();
    void TextToTypeLblClick();
    void RestoreLast1Click();
    // Where the label's click opens the box's menu, on the screen.
    QPoint LabelMenuPoint() const;

    QMenu* TexToTypPopupMenu;
    QAction* RestoreLast1;
    QAction* Undo1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Delete1;
    QAction* CopytoKeywordBox1;
    QAction* SelectAll1;
    QMenu* InputPnlPopupMenu;
    QAction* ShowTexttoTypebox2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString selectedText() const;

    TextToTypeBoxParts parts_;
};

} // namespace tv
