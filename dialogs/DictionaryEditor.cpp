/*
 * Edits one dictionary entry in a modal "Dictionary Text" dialog that is built fresh for each
 * call. The host's suggestion window is switched off for the length of the call and switched back
 * on on every way out, an exception included.
 */
#include "dialogs/DictionaryEditor.h"

#include "dialogs/EntryEditorHost.h"
#include "dialogs/TDictionaryEditDlg.h"
#include "store/core/Cp1252Qt.h"
#include "store/ui/ModalRun.h"

namespace tv {
namespace {

// Suggestions that were on go on again when the editor is gone, also after an error.
class SuggestionsOff {
public:
    // The state is read once, at construction, so the destructor switches suggestions on only if
    // this object switched them off.
    explicit SuggestionsOff(EntryEditorHost& host) : host_(host), wereOn_(host.suggestionWindowActive()) {
        if (wereOn_) host_.setSuggestionsEnabled(false);
    }
    ~SuggestionsOff() {
        if (wereOn_) host_.setSuggestionsEnabled(true);
    }
    SuggestionsOff(const SuggestionsOff&) = delete;
    SuggestionsOff& operator=(const SuggestionsOff&) = delete;

private:
    EntryEditorHost& host_;
    bool wereOn_;
};

} // namespace

bool DictionaryEditor::EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) {
    // Declared before the dialog, so it is destroyed after it: suggestions come back only once the
    // dialog is gone.
    SuggestionsOff suggestions(host_);
    TDictionaryEditDlg dialog(host_);
    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" [") + fromCp1252(title) + QStringLiteral("]"));
    dialog.ApplyMode(mode);
    dialog.Fill(item);
    // Cancel, closing the window or any other result than Accepted leaves the item as it was.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.CopyBack(item);
    return true;
}

} // namespace tv
