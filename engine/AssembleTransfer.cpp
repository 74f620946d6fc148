#include "engine/AssembleTransfer.h"

#include "engine/AutoReplaceEngine.h"
#include "engine/KeyCodeText.h"
#include "engine/LastWord.h"
#include "engine/MacroTagConverter.h"

namespace tv {
namespace {

// The next part replaces the zero bytes that end what is assembled so far.
void appendPart(std::string& out, std::string_view part) {
    while (!out.empty() && out.back() == '\0') out.pop_back();
    out += part;
}

std::string withoutZero(const MemoryStream& stream) {
    std::string text = stream.data();
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// The frame text converted, without its zero byte; the stream is then emptied.
std::string takeConvertedFrame(MemoryStream& frame, MacroTagConverter& converter) {
    converter.ConvertMacroTags(frame, MacroTagMode::Typing);
    std::string converted = withoutZero(frame);
    frame.clear();
    return converted;
}

} // namespace

AssembledTransfer AssembleTransfer(const TransferRequest& request, MemoryStream& prefix, MemoryStream& suffix,
                                   MacroTagConverter& converter, AutoReplaceEngine& engine) {
    AssembledTransfer result;
    if (!request.memoText.empty()) {
        std::string last;
        if (request.leadChar) last += *request.leadChar;
        last += request.memoText;
        last += '\0';
        result.lastTypedText = std::move(last);
    }

    MemoryStream text(request.memoText + '\0');
    converter.ConvertMacroTags(text, MacroTagMode::Typing);
    const bool clip = request.useClipboard && !converter.HasKeyOrPauseTags(text);
    const bool noSpace = converter.HasNoSpaceTag();
    const std::string& converted = text.data();
    // Only a text that is pasted goes onto the clipboard: an empty one would wipe what the user
    // had there for nothing.
    if (clip && converted.size() > 1) result.clipboardText = converted;
    if (noSpace) suffix.clear();

    std::string out;
    const qsizetype pauses = converted.size() >= 2 ? LeadingPauseLength(QByteArrayView(converted.data(), converted.size())) : 0;
    appendPart(out, std::string_view(converted).substr(0, pauses));
    if (prefix.size() > 1) appendPart(out, takeConvertedFrame(prefix, converter));
    if (converted.size() > 1) {
        if (clip) {
            appendPart(out, std::string_view(request.pasteKeyCode.constData(), request.pasteKeyCode.size()));
            result.clipboardBytes = static_cast<int>(converted.size());
        } else {
            appendPart(out, std::string_view(converted).substr(pauses));
        }
    }
    const bool suffixAdded = suffix.size() > 1;
    if (suffixAdded) appendPart(out, takeConvertedFrame(suffix, converter));
    appendPart(out, std::string_view("\0", 1));
    result.keyCodeText = std::move(out);
    result.typesNothing = result.keyCodeText.size() == 1;
    if (result.typesNothing) return result;

    if (request.rememberLastExpandedWord) {
        // From the text alone on the clipboard route, where a trigger typed after it is in the
        // suffix; from everything typed otherwise, without its last key.
        const std::string& source = clip ? converted : result.keyCodeText;
        QByteArray word;
        std::optional<char> leadChar = request.leadChar;
        ExtractLastWord(QByteArrayView(source.data(), static_cast<qsizetype>(source.size())), clip && suffixAdded, word,
                        [&engine](char c) { return engine.IsWordChar(c); }, leadChar);
        result.rememberedWord = word.toStdString();
        RememberExpandedWord(engine, result.rememberedWord);
    }
    return result;
}

void RememberExpandedWord(AutoReplaceEngine& engine, const std::string& word) {
    if (!word.empty()) engine.RememberWord(word);
}

} // namespace tv
