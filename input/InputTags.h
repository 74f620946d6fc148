#pragma once
// Reading input tags: fill-in fields in an expansion text. Texts are cp1252 bytes with CR LF line
// breaks; every offset and length is in bytes; case is ignored through the code page's tables.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class InputTagKind { FreeForm, PickList, Date, File, Tcl, Message };

struct InputTagSpan {
    size_t start = 0;
    size_t length = 0;   // up to and including the closing brace
    InputTagKind kind = InputTagKind::FreeForm;
};

// The first complete tag at or after `from`. A "{@INPUT" without a closing brace is no tag; the
// search goes on right after its "{@INPUT", so a tag nested in it is still found.
std::optional<InputTagSpan> FindFirstInputTag(std::string_view text, size_t from = 0);

// Every tag of the text in order, each scanned for after the previous one's closing brace.
std::vector<InputTagSpan> FindInputTags(std::string_view text);

// Whether Type It must start a session: "{@INPUT" in any case, and one more byte.
bool NeedsInputSession(std::string_view text);

// The tag's kind from its first bytes; a plain @INPUT tag is a pick list when a CR lies in it.
InputTagKind InputTagKindOf(std::string_view tagText);
// 7, 10 or 11: the length of the kind's keyword.
size_t InputTagKeywordLength(InputTagKind kind);

struct InputTagHead {
    std::string token;    // "{name}", empty without a variable
    std::string prompt;   // trimmed; options still in it
};

// The variable and the prompt of a whole tag text (closing brace included). A CR ends the prompt,
// or becomes a blank when crAsBlank (date and file tags); line feeds are dropped.
InputTagHead ParseInputTagHead(std::string_view tagText, size_t keywordLength, bool crAsBlank);
// The same with the kind's keyword length and its rule for CRs.
InputTagHead ParseInputTagHead(std::string_view tagText, InputTagKind kind);

// The script of a @INPUTTCL or the text of a @INPUTMSG: everything after the 10-byte keyword
// up to the closing brace, trimmed ("(name)" stays part of it).
std::string InputTagBody(std::string_view tagText);

struct InputTagOptions {
    bool single = false;
    bool groupPrint = false;
    bool groupBold = false;
    bool group = false;
    bool autonumber = false;
    bool wantReturns = false;
    bool longDate = false;
    std::optional<std::string> separator;   // none: not given
    std::optional<std::string> onShow;

    bool groupsOn() const { return group || groupBold || groupPrint; }
    // The separator given, else ", " for several lines and nothing for @SINGLE.
    std::string separatorText() const;
};

// Takes the kind's options out of the prompt, in the kind's order, and returns them; the prompt
// is left trimmed. Options are upper case, searched once each after a blank.
InputTagOptions TakeInputTagOptions(std::string& prompt, InputTagKind kind);
// The option names of one kind as TakeInputTagOptions searches them ("SINGLE", "SEP", ...).
std::vector<std::string_view> InputTagOptionOrder(InputTagKind kind);

struct PickItem {
    std::string shown;    // what the list shows (remark, number)
    std::string output;   // what a chosen line puts into the text
    bool header = false;
};

// The lines after a pick list's head line, as the list shows and outputs them.
std::vector<PickItem> ReadPickItems(std::string_view tagText, const InputTagOptions& options);

// The answer of the chosen items (indexes into items, any order): in list order, the separator
// between them, headers not chosen; with @GROUPPRINT a chosen item's header goes once before it;
// with @SINGLE only the first chosen item.
std::string PickAnswerText(const std::vector<PickItem>& items, const std::vector<int>& chosen,
                           const InputTagOptions& options);

// Replaces every occurrence of token in text (case ignored, not whole words) by answer, at most
// `budget` of them; the budget is lowered by each replacement.
std::string ReplaceInputVariable(std::string_view text, std::string_view token,
                                 std::string_view answer, int& budget);

// Puts the answer in place of the tag at span and, with a token, in place of the token's
// occurrences before and after it (at most 1000 in all; the answer itself is not searched).
// Returns the offset at which the answer stands.
size_t ApplyInputAnswer(std::string& text, const InputTagSpan& span, std::string_view token,
                        std::string_view answer);
inline constexpr int kMaxVariableReplacements = 1000;

// "{@INPUT FIELD #n}".
std::string InputPlaceholder(int number);

// The tags of a shown session text set aside as numbered placeholders, and put back later.
class PlaceholderTable {
public:
    // Each tag of the text becomes a placeholder, numbered from firstNumber on; the table then
    // holds just these tags.
    std::string hide(std::string_view text, int firstNumber);
    // Each placeholder, in the order of its number, is searched forward from where the previous
    // one was put back and replaced by its tag; one not found stays. Empties the table.
    std::string restore(std::string_view text);
    void clear() { tags_.clear(); }
    bool empty() const { return tags_.empty(); }
    const std::map<int, std::string>& tags() const { return tags_; }

private:
    std::map<int, std::string> tags_;
};

// A session text as the preview shows it: its tags as placeholders numbered from firstNumber.
std::string PreviewText(std::string_view text, int firstNumber);

} // namespace tv
