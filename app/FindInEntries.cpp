/*
 * Handles the Find dialog's events and the Find Next loop over the dictionary's entries. findRow_
 * holds the grid row last reported as a match, so the next Find Next moves past it instead of
 * reporting it again. Each pass of the loop checks the current row's memo and entry, asks at the
 * end of the list whether to start again, or else walks forward to the next entry that holds the
 * text. SearchScope sets searching_ and the view's Stop state for the whole loop and restores them
 * on every way out.
 */
#include "app/FindInEntries.h"

#include "app/EntriesController.h"
#include "store/core/TDictionaryItem.h"
#include "store/core/TextSearch.h"
#include "store/ui/TMessageDialog.h"

namespace tv {
namespace {

bool contains(std::string_view field, const std::string& text, unsigned options) {
    // The whole field is searched from its start; any match at all counts.
    return FindTextInBuffer(field, 0, 0, text, options).has_value();
}

// Restores Type It and the Hide button's caption on every way out of a search.
class SearchScope {
public:
    SearchScope(bool& searching, FindInEntriesView& view)
        : searching_(searching), view_(view), typeIt_(view.TypeItEnabled()), hide_(view.HideCaption()) {
        // searching_ is a reference to the member, so a change to it made while events are
        // processed ends FindNext1Click's loop.
        searching_ = true;
        view_.SetTypeItEnabled(false);
        view_.SetHideCaption("Stop");
    }
    ~SearchScope() {
        searching_ = false;
        view_.SetTypeItEnabled(typeIt_);
        view_.SetHideCaption(hide_);
    }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

private:
    bool& searching_;
    FindInEntriesView& view_;
    bool typeIt_;
    std::string hide_;
};

} // namespace

FindInEntries::FindInEntries(DictionaryHost& host, DictionaryController& dictionaries, EntriesController& entries,
                             FindInEntriesView& view, QObject* messageOwner)
    : host_(host), dictionaries_(dictionaries), entries_(entries), view_(view) {
    textNotFoundMsg_ = new TMessageDialog(messageOwner);
    textNotFoundMsg_->Caption = QStringLiteral("Not Found");
    textNotFoundMsg_->MsgType = mtConfirmation;
    textNotFoundMsg_->MsgBeep = mbQuestion;
    textNotFoundMsg_->Buttons = {mbYes, mbNo, mbCancel};
    textNotFoundMsg_->DefaultButton = mbYes;
    textNotFoundMsg_->Text = QStringLiteral(
        "The search text was not found.\\nDo you want to restart the search\\nfrom the beginning of the dictionary?");
}

// The QPointer's data is null when the owner already deleted the message, and deleting null does
// nothing.
FindInEntries::~FindInEntries() { delete textNotFoundMsg_.data(); }

void FindInEntries::Find1Click(CommandSender sender) {
    if (host_.ApplicationMinimized() || !dictionaries_.CommandGuard(sender)) return;
    // -1 lets the first Find Next check the current row too.
    findRow_ = -1;
    view_.ClearNotFoundMsg();
    view_.ExecuteFindDialog();
}

void FindInEntries::XFindDialog1Find() { view_.PostCloseFindDialog(); }

void FindInEntries::XFindDialog1WordFound() {
    view_.FocusMemo();
    // Remembers the row the dialog found, so Find Next does not report it again.
    findRow_ = entries_.Grid().CurrentRow();
}

void FindInEntries::XFindDialog1WordNotFound() { view_.PostSearchAgain(); }

void FindInEntries::FindNext1Click(CommandSender sender) {
    // searching_ turns away a Find Next arriving while walk processes events during a running
    // search.
    if (host_.ApplicationMinimized() || searching_ || !dictionaries_.CommandGuard(sender)) return;
    const std::string text = view_.FindText();
    if (text.empty()) {
        view_.PostFind();
        return;
    }
    const unsigned options = view_.FindOptions();
    SearchScope scope(searching_, view_);
    EntryGridView& grid = entries_.Grid();
    while (searching_) {
        // With findRow_ 5 and the cursor still on row 5, the check is skipped and the walk moves
        // on.
        if (findRow_ != grid.CurrentRow() && checkCurrentEntry(text, options)) return;
        // Grid rows include the title row, so RowCount - 1 is the last entry's row.
        if (grid.CurrentRow() >= grid.RowCount() - 1) {
            // In an empty dictionary Yes has nothing to start again from.
            if (textNotFoundMsg_->Execute() != mrYes || dictionaries_.Dictionary().Count() == 0) return;
            findRow_ = -1;
            grid.SetCurrentRow(1);
            entries_.ShowRowEntry(1);
            view_.SetMemoSelectionToStart();
            // findRow_ is -1 here, so the continue checks row 1 itself before walking on.
            continue;
        }
        walk(text, options);
    }
}

// The current row's entry as the list stores it: the keyword box may hold only a typed prefix.
bool FindInEntries::checkCurrentEntry(const std::string& text, unsigned options) {
    if (view_.FindInMemo(text, options)) {
        view_.FocusMemo();
        // Resetting findRow_ lets the next Find Next check this row again instead of skipping it.
        findRow_ = -1;
        return true;
    }
    const int row = entries_.Grid().CurrentRow();
    const TDictionaryList& list = dictionaries_.Dictionary();
    // Grid row r holds entry r - 1, so only rows 1 to Count have an entry.
    if (row < 1 || row > list.Count()) return false;
    const TDictionaryItem& entry = *list.GetItem(row - 1);
    if (contains(entry.GetKeyword(), text, options) || contains(entry.GetDescription(), text, options)) {
        // A match in the keyword or description marks the row as reported, so the next Find Next
        // moves on.
        findRow_ = row;
        view_.FocusGrid();
        return true;
    }
    return false;
}

// From the entry after the current one up to, not including, the last; the next pass checks
// where the walk stopped. The list is read by index after the events ran: it may have changed.
void FindInEntries::walk(const std::string& text, unsigned options) {
    // Because grid row r is entry r - 1, starting at index CurrentRow begins with the entry after
    // the current one: row 3 starts at entry 3, shown on row 4.
    int i = entries_.Grid().CurrentRow();
    entries_.SetKeywordBoxQuietly({});
    view_.SetMemoText("Searching for: \"" + text + "\" ...\r\nClick STOP to stop the search.");
    view_.ProcessEvents();
    const TDictionaryList& list = dictionaries_.Dictionary();
    while (i < list.Count() - 1) {
        const TDictionaryItem& entry = *list.GetItem(i);
        if (contains(entry.GetText(), text, options) || contains(entry.GetKeyword(), text, options) ||
            contains(entry.GetDescription(), text, options)) {
            // -1 makes the loop's next pass check the entry found here instead of skipping it.
            findRow_ = -1;
            break;
        }
        ++i;
    }
    // The clamp keeps the index inside the list: with 10 entries and no match the walk ends on 9,
    // the last one; an empty list gives 0.
    host_.RefreshGrid(std::min(i, std::max(list.Count() - 1, 0)));
    view_.SetMemoSelectionToStart();
}

} // namespace tv
