#pragma once
// An entry editor for tests: records each call (mode, title and the entry as handed over) and
// answers from a script, in order.
//
//   tv::test::ScriptedEntryEditor editor;
//   editor.ok({.keyword = "abc", .shortcut = 0x70}).cancel();
//   commands.Add1Click();
//   EXPECT_EQ(editor.calls().at(0).title, "Add");
//
// OK with fields writes them through the entry's setters as far as the mode allows. A call past
// the script fails the test (unless failPastScript is off) and is cancelled.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/EntryEditor.h"
#include "store/core/TDictionaryItem.h"

namespace tv::test {

class ScriptedEntryEditor : public EntryEditor {
public:
    struct Fields {
        std::optional<std::string> keyword = std::nullopt;
        std::optional<std::string> description = std::nullopt;
        std::optional<std::string> text = std::nullopt;
        std::optional<uint16_t> shortcut = std::nullopt;
    };
    struct Call {
        TEntryEditMode mode = 0;
        std::string title;
        TDictionaryItem entry;   // a copy, as handed over
    };
    using Answer = std::function<bool(TDictionaryItem& entry, TEntryEditMode mode, const std::string& title)>;

    ScriptedEntryEditor& cancel();
    ScriptedEntryEditor& keep();   // OK without a change
    ScriptedEntryEditor& ok(Fields fields);
    ScriptedEntryEditor& answerWith(Answer answer);

    bool failPastScript = true;
    // Runs at the start of every call, before the answer (a trace, say).
    std::function<void(const Call& call)> onCall;

    const std::vector<Call>& calls() const { return calls_; }
    int unusedAnswers() const { return static_cast<int>(script_.size()); }

    bool EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) override;

private:
    std::deque<Answer> script_;
    std::vector<Call> calls_;
};

} // namespace tv::test
