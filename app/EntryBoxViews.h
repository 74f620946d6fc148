#pragma once
// The keyword box and the Text to Type box as the entries behaviour sees them, over the window's
// line edit and memo; and the shortcut value of a key event for its key handlers.
#include "app/EntriesController.h"

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace tv {

// The virtual key with the Shift, Ctrl and Alt bits; 0 for a key the handlers do not know.
TShortCut ShortcutOfKeyEvent(const QKeyEvent& event);

class KeywordBoxWidgetView : public KeywordBoxView {
public:
    explicit KeywordBoxWidgetView(QLineEdit* edit) : edit_(edit) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool HasFocus() const override;
    void SetFocus() override;
    void SelectAll() override;
    void SetCaretToEnd() override;

private:
    QLineEdit* edit_;
};

class TextToTypeWidgetView : public TextToTypeView {
public:
    explicit TextToTypeWidgetView(QPlainTextEdit* memo) : memo_(memo) {}
    std::string Text() const override;
    // The caret stands at the start of each text it gets.
    void SetText(const std::string& text) override;

private:
    QPlainTextEdit* memo_;
};

} // namespace tv
