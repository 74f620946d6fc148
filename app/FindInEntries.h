#pragma once
// Find (Ctrl+F) and Search Again (F3) in the current dictionary: first in the Text to Type box,
// then in the selected entry's keyword and description, then entry by entry through the rest,
// with a question to start again from the top. Widget-free: the find dialog, the Text to Type
// box and the buttons are reached through FindInEntriesView.
#include <QPointer>
#include <string>

#include "app/DictionaryController.h"

class QObject;

namespace tv {

class EntriesController;
class TMessageDialog;

class FindInEntriesView {
public:
    virtual ~FindInEntriesView() = default;
    // The find dialog: its text (cp1252) and options (downwards, Match case, Whole word).
    virtual std::string FindText() const = 0;
    virtual unsigned FindOptions() const = 0;
    virtual void ClearNotFoundMsg() = 0;
    virtual void ExecuteFindDialog() = 0;
    virtual void PostCloseFindDialog() = 0;
    // The two commands, queued on the main window.
    virtual void PostFind() = 0;
    virtual void PostSearchAgain() = 0;
    // The Text to Type box: a search from its selection that selects the hit.
    virtual bool FindInMemo(const std::string& text, unsigned options) = 0;
    virtual void SetMemoText(const std::string& text) = 0;
    virtual void SetMemoSelectionToStart() = 0;
    virtual void FocusMemo() = 0;
    virtual void FocusGrid() = 0;
    virtual bool TypeItEnabled() const = 0;
    virtual void SetTypeItEnabled(bool enabled) = 0;
    virtual std::string HideCaption() const = 0;
    virtual void SetHideCaption(const std::string& caption) = 0;
    // Runs pending events: the one point of a pass where Stop takes effect.
    virtual void ProcessEvents() = 0;
};

class FindInEntries {
public:
    // messageOwner (may be null) owns TextNotFoundMsg.
    FindInEntries(DictionaryHost& host, DictionaryController& dictionaries, EntriesController& entries,
                  FindInEntriesView& view, QObject* messageOwner = nullptr);
    ~FindInEntries();
    FindInEntries(const FindInEntries&) = delete;
    FindInEntries& operator=(const FindInEntries&) = delete;

    void Find1Click(CommandSender sender = CommandSender::Code);
    void FindNext1Click(CommandSender sender = CommandSender::Code);
    // The find dialog's events.
    void XFindDialog1Find();
    void XFindDialog1WordFound();
    void XFindDialog1WordNotFound();

    // A Search Again is running; Hide (reading "Stop" meanwhile) only ends it.
    bool Searching() const { return searching_; }
    void StopSearch() { searching_ = false; }
    int FindRow() const { return findRow_; }
    TMessageDialog* TextNotFoundMsg() const { return textNotFoundMsg_; }

private:
    bool checkCurrentEntry(const std::string& text, unsigned options);
    void walk(const std::string& text, unsigned options);

    DictionaryHost& host_;
    DictionaryController& dictionaries_;
    EntriesController& entries_;
    FindInEntriesView& view_;
    QPointer<TMessageDialog> textNotFoundMsg_;
    int findRow_ = -1;
    bool searching_ = false;
};

} // namespace tv
