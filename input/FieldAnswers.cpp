/*
 * Encodes and decodes the byte layouts in which a step keeps a field's answer, and runs the asker
 * of each field kind. A window asker turns the prompt into a request through fillRequest and seeds
 * it from the previous answer (TextBeforeZero, FirstPickSelection, FirstDateOf). It passes the
 * request to context.ui and encodes the reply back into the same answer string. The file and Tcl
 * askers read a file or evaluate a script instead and show a message only when that fails. Because
 * each answer is both read and rewritten, the decoders here have to read exactly what the encoders
 * here write.
 */
#include "input/FieldAnswers.h"

#include <QDate>
#include <QFile>
#include <cstring>
#include <set>

#include "input/DateFormats.h"
#include "input/SessionContext.h"
#include "input/SessionUi.h"
#include "scripting/TclEvaluator.h"
#include "store/core/Cp1252.h"
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"

namespace tv {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Low byte first, so 0x0102 appends 0x02 and then 0x01.
void appendWord(std::string& bytes, uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// The options are taken out of the prompt before it is stored, so request.prompt no longer holds
// them; the prompt comes by value because TakeInputTagOptions edits it.
void fillRequest(FieldRequest& request, const std::string& caption, std::string prompt,
                 InputTagKind kind, int fieldNo) {
    request.options = TakeInputTagOptions(prompt, kind);
    request.caption = caption;
    request.prompt = std::move(prompt);
    request.onShow = request.options.onShow.value_or("");
    request.fieldNo = fieldNo;
}

} // namespace

std::string FreeFormAnswer(const std::string& text) {
    return text + '\0';
}

std::string PickListAnswer(const std::string& output, const std::vector<PickItem>& items,
                           const std::vector<int>& chosen) {
    std::string answer = output + '\0';
    // The std::set drops repeats and sorts, so chosen {3,1,3} writes 1 and then 3. Indices out of
    // range or above 0xFFFF are skipped, and header items are never written.
    for (int index : std::set<int>(chosen.begin(), chosen.end())) {
        if (index < 0 || index >= static_cast<int>(items.size()) || index > 0xFFFF) continue;
        if (!items[index].header) appendWord(answer, static_cast<uint16_t>(index));
    }
    return answer;
}

std::string DateAnswer(const std::string& text, bool longStyle, int64_t dayNumber) {
    // After the text's zero byte come one style byte and the day number as a double, low byte
    // first; with IEEE 754 doubles, day 1 (1.0, bits 0x3FF0000000000000) is written as 00 00 00 00
    // 00 00 F0 3F.
    std::string answer = text + '\0';
    answer += longStyle ? 'L' : 'S';
    const double value = static_cast<double>(dayNumber);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) answer += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return answer;
}

std::vector<int> FirstPickSelection(const std::string& answer, const std::vector<PickItem>& items, bool single) {
    std::vector<int> selection;
    const int count = static_cast<int>(items.size());
    // An answer of one byte or less holds no indices. Reading starts after the first zero byte, or
    // finds nothing when there is none. Pairs are read as little-endian 16-bit values, a trailing
    // odd byte is ignored, and indices at or past the item count are skipped.
    if (answer.size() > 1) {
        const size_t zero = answer.find('\0');
        for (size_t at = zero == std::string::npos ? answer.size() : zero + 1; at + 2 <= answer.size(); at += 2) {
            const int index = static_cast<uint8_t>(answer[at]) | (static_cast<uint8_t>(answer[at + 1]) << 8);
            if (index >= count) continue;
            // With single, the first index in range wins even if it is a header; a multiple choice
            // drops headers.
            if (single) {
                selection = {index};
                break;
            }
            if (!items[index].header) selection.push_back(index);
        }
    }
    // With single, an empty selection or one on item 0 moves to the first item that is no header:
    // with items [header, "a", "b"] and no answer, the selection is {1}. If item 0 is no header,
    // it stays selected.
    if (single && count > 0 && (selection.empty() || selection.front() == 0)) {
        for (int i = 0; i < count; ++i) {
            if (!items[i].header) {
                selection = {i};
                break;
            }
        }
    }
    return selection;
}

FirstDate FirstDateOf(const std::string& answer, QDate today, bool longOption) {
    FirstDate first{DayNumberOf(today), longOption};
    // Answers of more than 9 bytes are read from their end: the style byte sits 9 bytes from the
    // end and the double fills the last 8. Shorter answers keep today and the tag's long-date
    // option.
    if (answer.size() > 9) {
        first.longStyle = answer[answer.size() - 9] == 'L';
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(static_cast<uint8_t>(answer[answer.size() - 8 + i])) << (8 * i);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // A value that is no valid stored day leaves today's day, but the style read above still
        // applies.
        if (const auto date = StoredDate(value)) first.day = DayNumberOf(*date);
    }
    return first;
}

std::string TclFailureText(TclEvaluator& tcl) {
    std::string text = tcl.GetResult();
    text += kCrLf;
    text += "STACK TRACE:";
    text += kCrLf;
    text += tcl.GetErrorInfo();
    return text;
}

void RunOnShowScript(TclEvaluator& tcl, SessionUi& ui, const std::string& script) {
    // A script that is empty or only whitespace is not evaluated; a failed evaluation shows the
    // result and the stack trace, and the field still goes on.
    const std::string trimmed(TrimText(script));
    if (trimmed.empty()) return;
    if (!tcl.Eval(trimmed)) ui.showTclError(TclFailureText(tcl));
}

TInputSessionCommand AskInputFreeForm(SessionContext& context, const std::string& caption,
                                      std::string prompt, std::string& answer, int fieldNo) {
    FreeFormRequest request;
    fillRequest(request, caption, std::move(prompt), InputTagKind::FreeForm, fieldNo);
    // An answer of fewer than two bytes offers no previous text.
    if (answer.size() >= 2) request.previous = TextBeforeZero(answer);
    const FreeFormReply reply = context.ui.askFreeForm(request);
    answer = FreeFormAnswer(reply.text);
    return reply.command;
}

TInputSessionCommand AskInputPickList(SessionContext& context, const std::string& caption,
                                      std::string prompt, const std::string& tagText, int fieldNo,
                                      std::string& answer) {
    PickListRequest request;
    fillRequest(request, caption, std::move(prompt), InputTagKind::PickList, fieldNo);
    request.items = ReadPickItems(tagText, request.options);
    request.selection = FirstPickSelection(answer, request.items, request.options.single);
    const PickListReply reply = context.ui.askPickList(request);
    std::vector<int> chosen = reply.chosen;
    // A single-choice list keeps only the first index the reply gives, so the text and the stored
    // indices agree.
    if (request.options.single && chosen.size() > 1) chosen.resize(1);
    // The output text is built from the trimmed choice first, and PickListAnswer then appends the
    // indices of that same choice.
    answer = PickListAnswer(PickAnswerText(request.items, chosen, request.options), request.items, chosen);
    return reply.command;
}

TInputSessionCommand AskInputDate(SessionContext& context, const std::string& caption,
                                  std::string prompt, std::string& answer, int fieldNo) {
    DateRequest request;
    fillRequest(request, caption, std::move(prompt), InputTagKind::Date, fieldNo);
    // The window opens on the last answer's day and style, or on today in the tag's long-date
    // style.
    const FirstDate first = FirstDateOf(answer, context.dates.today(), request.options.longDate);
    request.day = first.day;
    request.longStyle = first.longStyle;
    const DateReply reply = context.ui.askDate(request);
    // The reply's day is both turned into a date for the text and stored raw in the answer, so
    // that FirstDateOf can reopen on it later.
    const QDate date = DateOfDayNumber(reply.day);
    const std::string text = reply.longStyle ? context.dates.longText(date) : context.dates.shortText(date);
    answer = DateAnswer(text, reply.longStyle, reply.day);
    return reply.command;
}

std::string InputFilePath(const std::string& fileName, const std::string& currentFile) {
    // The slash test is made on the cp1252 name before conversion; a name with no '/' is joined to
    // the folder of the current file.
    std::string name(TrimText(fileName));
    StripQuotes(name);
    std::string path = cp1252::toUtf8(name);
    if (name.find('/') == std::string::npos) path = ExtractFolder(currentFile) + path;
    return path;
}

std::optional<std::string> ReadInputFileText(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A line break never gets shorter, so more raw bytes than the limit are too many.
    std::string raw;
    // The file is read in 64 KiB chunks. Only bytes before the first zero byte are kept, and
    // reading stops at that chunk.
    char buffer[65536];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        // A read error gives none, just as a file that cannot be opened does.
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        const std::string_view chunk(buffer, static_cast<size_t>(got));
        const size_t zero = chunk.find('\0');
        raw.append(chunk.substr(0, zero));
        if (raw.size() > kSessionTextLimit) return std::nullopt;
        if (zero != std::string_view::npos) break;
    }
    std::string text;
    text.reserve(raw.size());
    // Each CR LF, lone CR or lone LF becomes one CR LF, so "a\rb\nc" becomes "a\r\nb\r\nc"; lone
    // breaks grow by one byte each.
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' || raw[i] == '\n') {
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
            text += kCrLf;
        } else {
            text += raw[i];
        }
    }
    // The length is checked again because the lone breaks may have pushed the text past the limit.
    if (text.size() > kSessionTextLimit) return std::nullopt;
    return text;
}

TInputSessionCommand AskInputFile(SessionContext& context, const std::string& caption,
                                  const std::string& prompt, std::string& answer, int fieldNo) {
    // The options are taken out of a copy, while the error message below quotes the full prompt,
    // options included.
    std::string fileName = prompt;
    const InputTagOptions options = TakeInputTagOptions(fileName, InputTagKind::File);
    // The @ONSHOW script runs before the file is read, even when the read then fails.
    RunOnShowScript(context.tcl, context.ui, options.onShow.value_or(""));
    const std::string path = InputFilePath(fileName, context.currentFile);
    TInputSessionCommand command = icNext;
    std::optional<std::string> text = ReadInputFileText(path);
    if (!text) {
        std::string message = "An error occurred while executing the tag";
        message += kCrLf;
        message += "{@INPUTFILE " + prompt + "}";
        message += kCrLf;
        message += kCrLf;
        message += "Unable to open the input file";
        message += kCrLf;
        message += cp1252::fromUtf8(path);
        // On a failed read, the message window's command becomes the asker's, and the answer is
        // still written, empty.
        command = ShowInputMessage(context, caption, "ERROR!", fieldNo, message);
    }
    answer = FreeFormAnswer(text.value_or(""));
    return command;
}

TInputSessionCommand AskInputTcl(SessionContext& context, const std::string& caption,
                                 const std::string& script, int fieldNo, std::string& answer) {
    std::string result;
    TInputSessionCommand command = icNext;
    const std::string trimmed(TrimText(script));
    // An empty script gives icNext and an empty answer without evaluating anything.
    if (!trimmed.empty()) {
        const bool ok = context.tcl.Eval(trimmed);
        if (ok) {
            const std::string value = context.tcl.GetResult();
            // The results TV_CANCEL, TV_BACK and TV_RESTART are commands, not answers; TV_CANCEL
            // cancels only if the user confirms it, otherwise the session goes on. Any other
            // result becomes the answer.
            if (value == "TV_CANCEL") command = context.ui.confirmAbort() ? icCancel : icNext;
            else if (value == "TV_BACK") command = icBack;
            else if (value == "TV_RESTART") command = icRestart;
            else result = value;
        } else {
            // On failure the answer stays empty, and the command is whatever the message window
            // returns.
            command = ShowInputMessage(context, caption, "@INPUTTCL ERROR!", fieldNo, TclFailureText(context.tcl));
        }
    }
    answer = FreeFormAnswer(result);
    return command;
}

TInputSessionCommand ShowInputMessage(SessionContext& context, const std::string& caption,
                                      const std::string& title, int fieldNo, const std::string& text) {
    return context.ui.showMessage(caption, title, fieldNo, text);
}

} // namespace tv
