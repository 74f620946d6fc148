#pragma once
// The suggestion window: a small tool window that stays on top and never takes the focus. While
// the user types in another program it lists up to nine entries whose keywords start with the
// typed word, each picked with F1 to F9 (with the configured Shift, Ctrl and Alt), in one column
// or three; its top line shows the typed word, or "[SPACE]" with the entry that Space would
// expand. One instance lives for the whole run; its place and column count are kept in
// [SuggestionWindow] of the settings file. Texts are cp1252 bytes.
#include <array>
#include <functional>
#include <string>

#include <QWidget>

#include "engine/HintWindowHost.h"
#include "engine/ISuggestionWindow.h"
#include "engine/SuggestionFill.h"
#include "store/core/TDictionaryList.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace tv {

class TAssistantForm : public QWidget, public ISuggestionWindow {
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "SuggestionWindow";
    static constexpr const char* kCaption = "Tavelkorn Suggestions";
    static constexpr int kHelpContext = 80;

    // Reads its place and column count. Host and dictionary must outlive the window.
    TAssistantForm(HintWindowHost& host, const TDictionaryList& dictionary);
    // Writes its place and column count.
    ~TAssistantForm() override;

    // ISuggestionWindow.
    void SetActive(bool on) override;
    void SetCaption(const std::string& caption) override;
    void SetColor(uint32_t color) override;
    void UpdateSuggestions(const std::string& text, int exactIndex) override;
    std::string KeywordOfKey(TShortCut key) const override { return fill_.KeywordOfKey(key); }
    int SlotOfKey(TShortCut key) const override { return fill_.SlotOfKey(key); }
    int StrippedCount() const override { return fill_.StrippedCount(); }
    void SetStrippedCount(int count) override { fill_.SetStrippedCount(count); }

    bool Active() const { return fill_.Active(); }
    int Columns() const { return fill_.Columns(); }
    // Shows the window again when it is switched on.
    void Reshow();
    // The keys F1 to F9 from the host's suggestion shift state; again whenever that changes.
    void SetupExpandKeys();
    void ArrangeLabels();
    void FillSuggestions();
    void SetDescription(const std::string& text, const std::string& description = {});
    void ShowOrHide(bool show);

    // Menu commands.
    void MenuBtnClick();
    void PopupMenu1Popup();
    void Restore1Click();
    void HideTemporarily1Click();
    void NColumnsClick(int columns);
    void Preferences1Click();
    void About1Click();

    QLabel* DescTxt;
    std::array<QLabel*, SuggestionFill::kSlots> Labels;   // Label1 to Label9
    QLabel* NoSuggestionLbl;
    QToolButton* MenuBtn;
    QMenu* PopupMenu1;
    QAction* Restore1;
    QAction* HideTemporarily1;
    QAction* N3Columns1;
    QAction* N1Column1;
    QAction* Preferences1;
    QAction* About1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void createMenu();
    void syncRules();
    void showTexts();
    // The main window comes up for a command of its own, then goes again.
    void restoreThen(const std::function<void()>& command);

    HintWindowHost& host_;
    SuggestionFill fill_;
    bool arranging_ = false;
};

} // namespace tv
