/*
 * Records each EditDictionaryItem call with a copy of the entry, then answers with the function at
 * the front of a script. cancel, keep and ok only queue such functions.
 */
#include "tests/support/ScriptedEntryEditor.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

// A field may be written when the mode holds editmode::All or that field's own bit.
bool allows(TEntryEditMode mode, TEntryEditMode bit) { return (mode & (editmode::All | bit)) != 0; }

} // namespace

ScriptedEntryEditor& ScriptedEntryEditor::cancel() {
    return answerWith([](TDictionaryItem&, TEntryEditMode, const std::string&) { return false; });
}

ScriptedEntryEditor& ScriptedEntryEditor::keep() {
    return answerWith([](TDictionaryItem&, TEntryEditMode, const std::string&) { return true; });
}

ScriptedEntryEditor& ScriptedEntryEditor::ok(Fields fields) {
    return answerWith([fields](TDictionaryItem& entry, TEntryEditMode mode, const std::string&) {
        if (fields.keyword && allows(mode, editmode::Keyword)) entry.SetKeyword(*fields.keyword);
        if (fields.description && allows(mode, editmode::Description)) entry.SetDescription(*fields.description);
        if (fields.text && allows(mode, editmode::Text)) entry.SetText(*fields.text);
        if (fields.shortcut && allows(mode, editmode::Shortcut)) entry.SetShortCut(*fields.shortcut);
        return true;
    });
}

ScriptedEntryEditor& ScriptedEntryEditor::answerWith(Answer answer) {
    script_.push_back(std::move(answer));
    return *this;
}

bool ScriptedEntryEditor::EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) {
    Call call;
    call.mode = mode;
    call.title = title;
    // The copy is taken before the answer runs, so calls() shows the entry as it was handed over
    // even when ok changes it.
    call.entry.Assign(item);
    calls_.push_back(call);
    if (onCall) onCall(calls_.back());
    if (script_.empty()) {
        if (failPastScript) ADD_FAILURE() << "the entry editor opened past the script: " << title;
        // Past the script the call is cancelled, whether or not it also fails the test.
        return false;
    }
    Answer answer = std::move(script_.front());
    script_.pop_front();
    return answer(item, mode, title);
}

} // namespace tv::test
