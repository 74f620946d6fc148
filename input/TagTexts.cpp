/*
 * Builds the text of each input tag from an answer struct by plain concatenation, and scans text
 * the other way for the variables its input tags name. The scan, the name reader and the pick-list
 * splitter work on bytes, so cp1252 text passes through unchanged. The helpers for the masked name
 * box and the Browse result turn dialog contents into the values that go into the answer structs.
 */
#include "input/TagTexts.h"

#include <filesystem>

#include "store/core/Cp1252.h"
#include "store/core/TextSearch.h"
#include "store/core/TextUtils.h"

namespace tv {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kNameWindow = 100;

void appendNameAndWord(std::string& text, const std::string& name, const std::string& word) {
    // An empty name drops the parentheses and an empty word drops the blank. Name "Age" with
    // prompt "Your age" gives "(Age) Your age"; with no name it gives " Your age".
    if (!name.empty()) text += "(" + name + ")";
    if (!word.empty()) text += " " + word;
}

bool startsCaseBlind(std::string_view text, std::string_view prefix) {
    // Only the head of prefix length is upper-cased, so prefix must be written in upper case to
    // match.
    return text.size() >= prefix.size() && cp1252::upperCase(text.substr(0, prefix.size())) == prefix;
}

} // namespace

std::string InputTagText(const InputTagAnswer& answer) {
    std::string text = "{@INPUT";
    appendNameAndWord(text, answer.varName, answer.prompt);
    // With an empty pick list the flags and separator are dropped as well, giving a plain prompt
    // tag.
    if (!answer.pickList.empty()) {
        if (!answer.multiSelect) text += " @SINGLE";
        if (answer.useGroups) text += " @GROUP";
        if (answer.autonumber) text += " @AUTONUMBER";
        // An empty separator omits @SEP. The separator is quoted as it stands, so the default
        // gives @SEP=", ".
        if (!answer.separator.empty()) text += " @SEP=\"" + answer.separator + "\"";
        text += kCrLf;
        // Each line is followed by CR LF. Name "Color", prompt "Pick" and lines Red and Blue with
        // the default options give {@INPUT(Color) Pick @SEP=", "\r\nRed\r\nBlue\r\n}.
        for (const std::string& line : answer.pickList) {
            text += line;
            text += kCrLf;
        }
    }
    return text + "}";
}

std::string InputDateTagText(const InputDateTagAnswer& answer) {
    std::string text = "{@INPUTDATE";
    appendNameAndWord(text, answer.varName, answer.prompt);
    if (answer.longFormat) text += " @LONG";
    return text + "}";
}

std::string InputFileTagText(const InputFileTagAnswer& answer) {
    std::string text = "{@INPUTFILE";
    appendNameAndWord(text, answer.varName, answer.fileName);
    return text + "}";
}

std::string InputMsgTagText(std::string_view message) {
    return "{@INPUTMSG " + std::string(TrimText(message)) + "}";
}

std::string InputTclTagText(std::string_view script, bool lineBreakAfterName) {
    std::string text = "{@INPUTTCL ";
    if (lineBreakAfterName) text += kCrLf;
    text += script;
    return text + "}";
}

std::vector<std::string> InputVariableCaptions(std::string_view text) {
    constexpr std::string_view tag = "{@INPUT";
    std::vector<std::string> captions;
    size_t from = 0;
    // {@INPUTMSG and {@INPUTTCL also match here, but neither is followed by "(" or by DATE(/FILE(,
    // so they add no caption.
    while (const auto match = FindTextInBuffer(text, from, 0, tag, FindDown)) {
        const size_t behind = *match + tag.size();
        const std::string_view window = text.substr(behind, kNameWindow);
        size_t start = std::string_view::npos;
        // start is where the name begins in the window: 1 after "(", 5 after DATE( or FILE(,
        // matched in any case.
        if (!window.empty() && window[0] == '(')
            start = 1;
        else if (startsCaseBlind(window, "DATE(") || startsCaseBlind(window, "FILE("))
            start = 5;
        if (start != std::string_view::npos && window.size() > start) {
            // The name never takes the window's last byte.
            const std::string_view reach = window.substr(start, window.size() - 1 - start);
            // The name ends at the first CR, ')' or '}', or at the end of reach, and is then
            // trimmed. "{@INPUTDATE( Due )}" gives "{Due}"; "{@INPUT()}" adds nothing.
            const std::string_view name = TrimText(reach.substr(0, reach.find_first_of("\r)}")));
            if (!name.empty()) captions.push_back("{" + std::string(name) + "}");
        }
        // The next search starts right after "{@INPUT", so a tag nested inside another tag's text
        // is still found.
        from = behind;
    }
    return captions;
}

std::string VarNameFromMaskText(std::string_view displayText) {
    // Mask blanks become spaces so that trimming removes them. "my_name" followed by nine mask
    // blanks becomes "my name", and the inner blank turns back into '_'.
    std::string text(displayText);
    for (char& c : text) {
        if (c == '_') c = ' ';
    }
    std::string name(TrimText(text));
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}

std::string BrowsedFileText(std::string_view chosen, std::string_view dictionaryFile) {
    const std::string path(TrimText(chosen));
    // A blank choice gives an empty text rather than a path.
    if (path.empty()) return path;
    const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
    const std::filesystem::path dictionary = std::filesystem::path(std::string(dictionaryFile)).lexically_normal();
    // Only the parent folders are compared, after lexical normalization. "/d/words/list.txt"
    // against the dictionary "/d/words/main.dic" gives "list.txt". An empty dictionaryFile always
    // keeps the full path.
    if (!dictionaryFile.empty() && file.parent_path() == dictionary.parent_path()) return file.filename().string();
    return path;
}

std::vector<std::string> PickListLines(std::string_view pickList) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty input gives no lines. "a\r\nb\r\n" gives a and b, because the loop ends when start
    // reaches the size. "a\n\nb" gives a, an empty line and b.
    while (start < pickList.size()) {
        const size_t end = pickList.find('\n', start);
        std::string_view line = pickList.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a CR directly before the LF is dropped; a lone CR does not break a line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string LinesLabelText(std::string_view pickList) {
    const size_t count = PickListLines(pickList).size();
    // Only a count of exactly one is singular, so zero gives "0 items".
    return count == 1 ? "1 item" : std::to_string(count) + " items";
}

} // namespace tv
