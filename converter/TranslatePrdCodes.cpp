#include "converter/TranslatePrdCodes.h"

#include <functional>

#include "converter/EditBuffer.h"
#include "store/core/TDictionaryItem.h"

namespace tv {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kRemarkPieceLength = 240;
constexpr size_t kPromptSource = 200;
constexpr size_t kPromptLength = 40;

// A remark of 240 characters or more is cut into pieces at its line breaks, each a remark of
// its own, so that no tag grows too long. Every search that succeeds counts toward the limit.
void TranslateRemarks(EditBuffer& memo) {
    int finds = 0;
    const auto find = [&](std::string_view searchString, unsigned options) {
        if (finds >= kPrdCodeLimit || !memo.Find(searchString, options)) return false;
        ++finds;
        return true;
    };
    memo.SetSel(0, 0);
    while (find("{:", FindDown)) {
        const size_t start = memo.SelStart();
        // Without a "}" the "{:" stays selected, and the next search starts after it.
        if (!find("}", FindDown)) continue;
        const size_t end = memo.SelStart();
        memo.SetSel(start, 2);
        if (end - start < kRemarkPieceLength) {
            memo.ReplaceSel("{@REM ");
            continue;
        }
        memo.ReplaceSel("{@REM \r\n");
        // end stays where the "}" was found, before this remark grew.
        for (size_t piece = start + kRemarkPieceLength; piece < end;) {
            memo.SetSel(piece, 0);
            if (!find(kCrLf, 0)) break;
            size_t breakAt = memo.SelStart();
            size_t breakLength = kCrLf.size();
            if (breakAt > 0 && memo.Text()[breakAt - 1] == '^') {
                --breakAt;
                ++breakLength;
            }
            memo.SetSel(breakAt, breakLength);
            memo.ReplaceSel("  }{@REM ^\r\n");
            piece = breakAt + kRemarkPieceLength;
        }
    }
}

// The whole tag found, and the text of the buffer in front of it (already translated).
using TagReplacement = std::function<std::string(std::string_view textBefore, std::string_view tag)>;

// One sweep of a code from the start of the buffer, case ignored: at most kPrdCodeLimit
// occurrences, each alone or with the rest of its tag up to the next "}", are replaced. A tag
// with no "}" after it ends the sweep. The result is that of finding and replacing one
// occurrence after the other, built in one pass.
void SweepCode(EditBuffer& memo, std::string_view code, bool toClosingBrace, const TagReplacement& replacement) {
    const std::string& text = memo.Text();
    std::string swept;
    size_t copied = 0;
    bool changed = false;
    for (int count = 0; count < kPrdCodeLimit; ++count) {
        const std::optional<size_t> found = FindTextInBuffer(text, copied, 0, code, FindDown);
        if (!found) break;
        size_t tagEnd = *found + code.size();
        if (toClosingBrace) {
            const size_t brace = text.find('}', tagEnd);
            if (brace == std::string::npos) break;
            tagEnd = brace + 1;
        }
        swept.append(text, copied, *found - copied);
        swept += replacement(swept, std::string_view(text).substr(*found, tagEnd - *found));
        copied = tagEnd;
        changed = true;
    }
    if (!changed) return;
    swept.append(text, copied);
    memo.SetText(std::move(swept));
}

void ReplaceCode(EditBuffer& memo, std::string_view code, std::string_view replacement) {
    SweepCode(memo, code, false, [&](std::string_view, std::string_view) { return std::string(replacement); });
}

void TranslateInputFields(EditBuffer& memo) {
    SweepCode(memo, "{Accept", true, [](std::string_view textBefore, std::string_view) {
        return "{@INPUT ... " + AcceptPrompt(textBefore) + "}";
    });
}

void TranslateKeyCombinations(EditBuffer& memo) {
    for (const std::string_view modifier : {"Ctrl", "Alt", "Shift"}) {
        const std::string code = "{" + std::string(modifier) + " ";
        SweepCode(memo, code, true, [&](std::string_view, std::string_view tag) {
            const std::string_view key = tag.substr(code.size(), tag.size() - code.size() - 1);
            return "{@KEY " + std::string(modifier) + "+" + std::string(key) + "}";
        });
    }
}

void TranslateFunctionAndNumberKeys(EditBuffer& memo) {
    for (int n = 1; n <= 12; ++n) {
        const std::string key = "F" + std::to_string(n);
        ReplaceCode(memo, "{" + key + "}", "{@KEY " + key + "}");
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        ReplaceCode(memo, std::string("{#") + digit + "}", std::string("{@KEY ") + digit + "}");
    }
    ReplaceCode(memo, "{#.}", "{@KEY .}");
}

void TranslateFixedCodes(EditBuffer& memo) {
    static constexpr std::pair<std::string_view, std::string_view> kFixedCodes[] = {
        {"{Date}", "{@LONGDATE}"},     {"{Time}", "{@SHORTTIME}"},  {"{Return}", "{@KEY Enter}"},
        {"{Home}", "{@KEY Home}"},     {"{End}", "{@KEY End}"},     {"{PgUp}", "{@KEY PgUp}"},
        {"{PgDn}", "{@KEY PgDn}"},     {"{Up}", "{@KEY Up}"},       {"{Down}", "{@KEY Down}"},
        {"{Left}", "{@KEY Left}"},     {"{Right}", "{@KEY Right}"}, {"{Esc}", "{@KEY Esc}"},
        {"{Tab}", "{@KEY Tab}"},       {"{Bksp}", "{@KEY BkSp}"},   {"{Del}", "{@KEY Del}"},
        {"{Ins}", "{@KEY Ins}"},       {"{Plus}", "{@Key +}"},      {"{Minus}", "{@Key -}"},
    };
    for (const auto& [code, tag] : kFixedCodes) ReplaceCode(memo, code, tag);
}

void DropCodes(EditBuffer& memo) {
    for (const std::string_view prefix : {"{Beep", "{Caps", "{Delay", "{Nest", "{Num", "{Scroll", "{Waitkey", "{Wait"}) {
        SweepCode(memo, prefix, true, [](std::string_view, std::string_view) { return std::string(); });
    }
}

// "^" becomes CR LF and the line breaks of the buffer single blanks, except right after a "^"
// (or at the start) and at the very end.
std::string OutputText(std::string_view buffer) {
    std::string out;
    out.reserve(buffer.size());
    bool onlyBreaksSinceCaret = true;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const char c = buffer[i];
        if (c == '^') {
            out += kCrLf;
            onlyBreaksSinceCaret = true;
        } else if (c == '\n') {
            if (!onlyBreaksSinceCaret && i + 1 != buffer.size()) out += ' ';
        } else if (c != '\r') {
            out += c;
            onlyBreaksSinceCaret = false;
        }
    }
    return out;
}

} // namespace

std::string RightStr(std::string_view text, size_t n) {
    return std::string(text.size() > n ? text.substr(text.size() - n) : text);
}

std::string AcceptPrompt(std::string_view textBefore) {
    const std::string source = textBefore.size() >= kPromptSource
                                   ? std::string(textBefore.substr(textBefore.size() - kPromptSource))
                                   : " " + std::string(textBefore);
    std::string blanked;
    for (const char c : source) {
        if (static_cast<uint8_t>(c) < ' ' || c == '^') {
            if (!blanked.empty() && blanked.back() != ' ') blanked += ' ';
        } else {
            blanked += c;
        }
    }
    const std::string last = RightStr(blanked, kPromptLength);
    // The walk starts at the first blank, so that a word cut by the 40 is left out.
    size_t walkFrom = 0;
    while (walkFrom < last.size() && static_cast<uint8_t>(last[walkFrom]) > ' ') ++walkFrom;
    if (walkFrom == last.size()) walkFrom = 0;

    // Backwards from the tag: an earlier tag is skipped while nothing but blanks was taken,
    // and ends the prompt after that.
    std::string reversed;
    bool skipping = false;
    for (size_t i = last.size(); i-- > walkFrom;) {
        const char c = last[i];
        if (c == '}') {
            if (reversed.find_first_not_of(' ') != std::string::npos) break;
            skipping = true;
        } else if (c == '{') {
            skipping = false;
        } else if (!skipping) {
            reversed += c;
        }
    }
    return std::string(TDictionaryItem::Trim(std::string(reversed.rbegin(), reversed.rend())));
}

std::string TranslatePrdCodes(const std::vector<std::string>& textLines) {
    std::string buffer;
    for (const std::string& line : textLines) {
        buffer += line;
        buffer += kCrLf;
    }
    EditBuffer memo(std::move(buffer));
    TranslateRemarks(memo);
    TranslateInputFields(memo);
    TranslateKeyCombinations(memo);
    TranslateFunctionAndNumberKeys(memo);
    TranslateFixedCodes(memo);
    DropCodes(memo);
    return OutputText(memo.Text());
}

} // namespace tv
