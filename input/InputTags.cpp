/*
 * Finds the input tags of a session text and turns them into field data and answers. scanInputTags
 * pairs all braces once with BraceMatches and keeps the outermost closed braces that open an input
 * keyword. A tag's kind comes from its keyword, or else from whether it holds a carriage return.
 * ParseInputTagHead splits an optional (token) from the prompt, and TakeInputTagOptions strips
 * @options from that prompt. ReadPickItems turns the lines after the first into items, and
 * PickAnswerText and ApplyInputAnswer build the answer and put it in place. PlaceholderTable swaps
 * tags for numbered placeholders and back.
 */
#include "input/InputTags.h"

#include <algorithm>
#include <set>

#include "engine/TagSearch.h"
#include "store/core/Cp1252.h"
#include "store/core/TextSearch.h"
#include "store/core/TextUtils.h"

namespace tv {
namespace {

constexpr size_t kInputKeywordLength = 7;   // "{@INPUT"

// Wraps the bytes without copying them.
QByteArrayView view(std::string_view text) {
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

bool startsCaseBlind(std::string_view text, std::string_view prefix) {
    // Only the text side is upper-cased, so the prefix must be given in upper case.
    return text.size() >= prefix.size() && cp1252::upperCase(text.substr(0, prefix.size())) == prefix;
}

std::optional<size_t> findCaseBlind(std::string_view text, size_t from, std::string_view needle) {
    // A start past the end gives no match instead of calling the search.
    if (from > text.size()) return std::nullopt;
    return FindTextInBuffer(text, from, 0, needle, FindDown);
}

// Takes " @NAME" out of text (which starts with the blank put before the prompt).
bool takeFlag(std::string& text, std::string_view name) {
    const std::string option = " @" + std::string(name);
    // Matches case-sensitively and takes the first occurrence only. " @GROUP" also matches inside
    // " @GROUPBOLD", which is why InputTagOptionOrder lists longer names first.
    const size_t at = text.find(option);
    if (at == std::string::npos) return false;
    text.erase(at, option.size());
    return true;
}

// Takes ' @NAME="value"' out of text. Without a closing quote the value is empty and only the
// option's own text goes.
std::optional<std::string> takeValue(std::string& text, std::string_view name) {
    const std::string option = " @" + std::string(name) + "=\"";
    const size_t at = text.find(option);
    if (at == std::string::npos) return std::nullopt;
    const size_t valueStart = at + option.size();
    const size_t close = text.find('"', valueStart);
    if (close == std::string::npos) {
        text.erase(at, option.size());
        return std::string();
    }
    std::string value = text.substr(valueStart, close - valueStart);
    // Removes everything from the blank through the closing quote.
    text.erase(at, close + 1 - at);
    return value;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        lines.push_back(text.substr(start, end - start));
        // CR, LF and CRLF each end one line, and a final terminator adds no empty line: "a\r\nb\n"
        // gives "a" and "b", but "a\r\r" gives "a" and "".
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// The complete tags at or after `from`, each with the braces counted as FindMatchingBrace does
// (all of them in one pass). Candidates without a closing brace are left out, and so are tags
// inside a tag (firstOnly: only the first tag).
std::vector<InputTagSpan> scanInputTags(std::string_view text, size_t from, bool firstOnly) {
    std::vector<InputTagSpan> tags;
    if (from > text.size()) return tags;
    const std::string_view rest = text.substr(from);
    const BraceMatches matches(view(rest));
    size_t next = 0;
    for (const BraceMatches::Brace& brace : matches.Braces()) {
        const auto open = static_cast<size_t>(brace.open);
        // Skips unclosed braces and braces that open inside the last tag kept.
        if (brace.close < 0 || open < next) continue;
        // The keyword must be found at the brace itself, within its first eight bytes.
        if (FindInputTag(view(rest.substr(open, kInputKeywordLength + 1))) != 0) continue;
        const size_t length = static_cast<size_t>(brace.close) + 1 - open;
        // Offsets are relative to rest, so from is added back to make the start absolute.
        tags.push_back({from + open, length, InputTagKindOf(rest.substr(open, length))});
        if (firstOnly) break;
        next = open + length;
    }
    return tags;
}

} // namespace

std::optional<InputTagSpan> FindFirstInputTag(std::string_view text, size_t from) {
    const std::vector<InputTagSpan> tags = scanInputTags(text, from, true);
    if (tags.empty()) return std::nullopt;
    return tags.front();
}

std::vector<InputTagSpan> FindInputTags(std::string_view text) {
    return scanInputTags(text, 0, false);
}

bool NeedsInputSession(std::string_view text) {
    return FindInputTag(view(text)) >= 0;
}

InputTagKind InputTagKindOf(std::string_view tagText) {
    // The longer keywords are tested first. Anything else is a plain {@INPUT tag, which is a pick
    // list when it holds a CR anywhere.
    if (startsCaseBlind(tagText, "{@INPUTDATE")) return InputTagKind::Date;
    if (startsCaseBlind(tagText, "{@INPUTFILE")) return InputTagKind::File;
    if (startsCaseBlind(tagText, "{@INPUTTCL")) return InputTagKind::Tcl;
    if (startsCaseBlind(tagText, "{@INPUTMSG")) return InputTagKind::Message;
    return tagText.find('\r') != std::string_view::npos ? InputTagKind::PickList : InputTagKind::FreeForm;
}

size_t InputTagKeywordLength(InputTagKind kind) {
    switch (kind) {
    case InputTagKind::Date:
    case InputTagKind::File: return 11;
    case InputTagKind::Tcl:
    case InputTagKind::Message: return 10;
    default: return kInputKeywordLength;
    }
}

InputTagHead ParseInputTagHead(std::string_view tagText, size_t keywordLength, bool crAsBlank) {
    InputTagHead head;
    // Index of the closing brace; scanning stops before it.
    const size_t last = tagText.empty() ? 0 : tagText.size() - 1;   // the closing brace
    size_t at = std::min(keywordLength, last);
    // "{@INPUT(name) Your name}" has keyword length 7 and '(' at 7. The token becomes "{name}",
    // the ')' is skipped and the prompt is "Your name".
    if (at < last && tagText[at] == '(') {
        size_t end = at + 1;
        while (end < last && tagText[end] != ')' && tagText[end] != '}' && tagText[end] != '\r') ++end;
        head.token = "{" + std::string(TrimText(tagText.substr(at + 1, end - at - 1))) + "}";
        at = end;
    }
    if (at < last && tagText[at] == ')') ++at;
    std::string prompt;
    for (; at < last; ++at) {
        const char c = tagText[at];
        // LF is dropped. A CR ends the prompt for pick-list and free-form tags, so list lines stay
        // out of it, and becomes a blank for date and file tags.
        if (c == '\n') continue;
        if (c == '\r') {
            if (!crAsBlank) break;
            prompt += ' ';
            continue;
        }
        prompt += c;
    }
    head.prompt = std::string(TrimText(prompt));
    return head;
}

InputTagHead ParseInputTagHead(std::string_view tagText, InputTagKind kind) {
    return ParseInputTagHead(tagText, InputTagKeywordLength(kind),
                             kind == InputTagKind::Date || kind == InputTagKind::File);
}

std::string InputTagBody(std::string_view tagText) {
    constexpr size_t keyword = 10;
    // Uses a fixed keyword length of 10, as for Tcl and message tags, and drops the closing brace.
    // A tag of 10 bytes or fewer has an empty body.
    if (tagText.size() <= keyword) return {};
    return std::string(TrimText(tagText.substr(keyword, tagText.size() - 1 - keyword)));
}

std::string InputTagOptions::separatorText() const {
    // An explicit @SEP, even an empty one, wins. Otherwise single lists join nothing and multi
    // lists join with ", ".
    if (separator) return *separator;
    return single ? "" : ", ";
}

std::vector<std::string_view> InputTagOptionOrder(InputTagKind kind) {
    switch (kind) {
    // GROUPPRINT and GROUPBOLD come before GROUP so that their text is removed before the shorter
    // flag is searched.
    case InputTagKind::PickList: return {"SINGLE", "GROUPPRINT", "GROUPBOLD", "GROUP", "AUTONUMBER", "SEP", "ONSHOW"};
    case InputTagKind::FreeForm: return {"WANTRETURNS", "ONSHOW"};
    case InputTagKind::Date: return {"LONG", "ONSHOW"};
    case InputTagKind::File: return {"ONSHOW"};
    default: return {};
    }
}

InputTagOptions TakeInputTagOptions(std::string& prompt, InputTagKind kind) {
    InputTagOptions options;
    // A leading blank lets an option at the very start of the prompt match " @NAME".
    std::string text = " " + prompt;
    for (std::string_view name : InputTagOptionOrder(kind)) {
        if (name == "SEP") options.separator = takeValue(text, name);
        else if (name == "ONSHOW") options.onShow = takeValue(text, name);
        else {
            const bool found = takeFlag(text, name);
            if (name == "SINGLE") options.single = found;
            else if (name == "GROUPPRINT") options.groupPrint = found;
            else if (name == "GROUPBOLD") options.groupBold = found;
            else if (name == "GROUP") options.group = found;
            else if (name == "AUTONUMBER") options.autonumber = found;
            else if (name == "WANTRETURNS") options.wantReturns = found;
            else if (name == "LONG") options.longDate = found;
        }
    }
    prompt = std::string(TrimText(text));
    return options;
}

std::vector<PickItem> ReadPickItems(std::string_view tagText, const InputTagOptions& options) {
    std::vector<std::string_view> lines =
        splitLines(tagText.empty() ? tagText : tagText.substr(0, tagText.size() - 1));
    // A tag with no second line still yields one empty item.
    if (lines.size() < 2) lines.push_back({});
    std::vector<PickItem> items;
    int number = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        PickItem item;
        std::string line(lines[i]);
        // A leading '*' marks a header only while a group option is on, and is removed from the
        // text.
        if (options.groupsOn() && !line.empty() && line[0] == '*') {
            item.header = true;
            line.erase(0, 1);
        }
        item.shown = line;
        item.output = line;
        // Found case-blind. "Red{@REM colour red}" shows "colour red" and outputs "Red". Without a
        // matching brace, the line is used as it is.
        if (const auto remark = findCaseBlind(line, 0, "{@REM ")) {
            const qsizetype close = FindMatchingBrace(view(line), static_cast<qsizetype>(*remark));
            if (close >= 0) {
                const size_t textStart = *remark + 6;
                item.shown = line.substr(textStart, static_cast<size_t>(close) - textStart);
                item.output = line.substr(0, *remark) + line.substr(static_cast<size_t>(close) + 1);
            }
        }
        // Numbering counts non-header items only, from 1.
        if (options.autonumber && !item.header) item.shown = std::to_string(++number) + ". " + item.shown;
        items.push_back(std::move(item));
    }
    return items;
}

std::string PickAnswerText(const std::vector<PickItem>& items, const std::vector<int>& chosen,
                           const InputTagOptions& options) {
    // The order and duplicates of chosen do not matter; items come out in list order.
    const std::set<int> picked(chosen.begin(), chosen.end());
    const std::string separator = options.separatorText();
    std::string answer;
    int lastHeader = -1;
    int writtenHeader = -1;
    bool first = true;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].header) {
            lastHeader = i;
            continue;
        }
        if (!picked.count(i)) continue;
        if (!first) answer += separator;
        // With @GROUPPRINT, a group's header output is written once, before its first chosen item.
        // Header H1 with a and b chosen and ", " as separator gives "H1a, b".
        if (options.groupPrint && lastHeader >= 0 && writtenHeader != lastHeader) {
            answer += items[lastHeader].output;
            writtenHeader = lastHeader;
        }
        answer += items[i].output;
        first = false;
        // A single list stops after the first chosen item.
        if (options.single) break;
    }
    return answer;
}

std::string ReplaceInputVariable(std::string_view text, std::string_view token,
                                 std::string_view answer, int& budget) {
    // An empty token leaves the text as it is and spends no budget.
    if (token.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    // Each replacement costs one from the shared budget. Once it is spent, the rest of the text is
    // copied unchanged.
    while (budget > 0) {
        const auto at = findCaseBlind(text, from, token);
        if (!at) break;
        out.append(text.substr(from, *at - from));
        out.append(answer);
        from = *at + token.size();
        --budget;
    }
    out.append(text.substr(from));
    return out;
}

size_t ApplyInputAnswer(std::string& text, const InputTagSpan& span, std::string_view token,
                        std::string_view answer) {
    // The budget is shared: matches before the tag are replaced first, then those after it. The
    // tag itself is always replaced by the answer.
    int budget = kMaxVariableReplacements;
    const std::string before =
        ReplaceInputVariable(std::string_view(text).substr(0, span.start), token, answer, budget);
    const std::string after =
        ReplaceInputVariable(std::string_view(text).substr(span.start + span.length), token, answer, budget);
    text = before;
    text.append(answer);
    text.append(after);
    // Where the answer now starts, after any replacements before the tag changed the length.
    return before.size();
}

std::string InputPlaceholder(int number) {
    return "{@INPUT FIELD #" + std::to_string(number) + "}";
}

std::string PlaceholderTable::hide(std::string_view text, int firstNumber) {
    // The table is cleared first, so only the tags of the latest hide can be restored.
    tags_.clear();
    std::string out;
    size_t from = 0;
    int number = firstNumber;
    // Tags are numbered in text order from firstNumber, and each tag's own text is kept under its
    // number.
    for (const InputTagSpan& tag : FindInputTags(text)) {
        out.append(text.substr(from, tag.start - from));
        tags_[number] = std::string(text.substr(tag.start, tag.length));
        out.append(InputPlaceholder(number++));
        from = tag.start + tag.length;
    }
    out.append(text.substr(from));
    return out;
}

std::string PlaceholderTable::restore(std::string_view text) {
    std::string out(text);
    size_t from = 0;
    // The map runs in number order, and each placeholder is searched for case-blind after the
    // previous replacement. A missing placeholder is skipped without moving the search position.
    for (const auto& [number, tag] : tags_) {
        const std::string placeholder = InputPlaceholder(number);
        const auto at = findCaseBlind(out, from, placeholder);
        if (!at) continue;
        out.replace(*at, placeholder.size(), tag);
        from = *at + tag.size();
    }
    // The table is emptied after one restore.
    tags_.clear();
    return out;
}

std::string PreviewText(std::string_view text, int firstNumber) {
    // The table is dropped on return, so these placeholders cannot be turned back into tags.
    PlaceholderTable table;
    return table.hide(text, firstNumber);
}

} // namespace tv
