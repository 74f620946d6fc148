#pragma once
// Find in entries over the main window's widgets: the find dialog, the Text to Type box, the
// grid and the Type It and Hide buttons. Posted calls go through the owner's event queue.
#include <QPointer>
#include <functional>

#include "app/FindInEntries.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tv {

class TXFindDialog;

class FindInEntriesWidgets : public FindInEntriesView {
public:
    struct Controls {
        QWidget* owner = nullptr;   // the main window: posted calls run on its queue
        TXFindDialog* dialog = nullptr;
        QPlainTextEdit* memo = nullptr;
        QWidget* grid = nullptr;
        QPushButton* typeIt = nullptr;
        QPushButton* hide = nullptr;
    };
    FindInEntriesWidgets(const Controls& controls, std::function<void()> find, std::function<void()> searchAgain);

    std::string FindText() const override;
    unsigned FindOptions() const override;
    void ClearNotFoundMsg() override;
    void ExecuteFindDialog() override;
    void PostCloseFindDialog() override;
    void PostFind() override;
    void PostSearchAgain() override;
    bool FindInMemo(const std::string& text, unsigned options) override;
    void SetMemoText(const std::string& text) override;
    void SetMemoSelectionToStart() override;
    void FocusMemo() override;
    void FocusGrid() override;
    bool TypeItEnabled() const override;
    void SetTypeItEnabled(bool enabled) override;
    std::string HideCaption() const override;
    void SetHideCaption(const std::string& caption) override;
    void ProcessEvents() override;

private:
    void post(const std::function<void()>& call);

    QPointer<QWidget> owner_;
    QPointer<TXFindDialog> dialog_;
    QPointer<QPlainTextEdit> memo_;
    QPointer<QWidget> grid_;
    QPointer<QPushButton> typeIt_;
    QPointer<QPushButton> hide_;
    std::function<void()> find_;
    std::function<void()> searchAgain_;
};

} // namespace tv
