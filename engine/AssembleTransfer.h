#pragma once
// The key-code text of one transfer, assembled from the Text to Type box and the prefix and
// suffix the auto-replace engine left: the macro tags converted, the clipboard route chosen, the
// last typed text kept and the expanded word remembered. The typing driver calls it and does the
// rest (scripts, beeps, focus, the injection thread). Texts are cp1252 bytes.
#include <optional>
#include <string>

#include <QByteArray>

#include "store/core/Stream.h"

namespace tv {

class AutoReplaceEngine;
class MacroTagConverter;

struct TransferRequest {
    std::string memoText;             // the Text to Type box
    std::optional<char> leadChar;     // the main window's leading character
    bool useClipboard = true;
    QByteArray pasteKeyCode;          // three-byte code of the paste key
    bool rememberLastExpandedWord = true;
};

struct AssembledTransfer {
    std::string keyCodeText;                  // what goes to DisplayText, ended by its zero byte
    bool typesNothing = false;                // it holds nothing but that zero byte
    std::optional<std::string> clipboardText; // the converted text with its zero, when it is pasted
    int clipboardBytes = 0;                   // bytes that route carries
    std::optional<std::string> lastTypedText; // leading character, box text, zero; none for an empty box
    std::string rememberedWord;               // given to the word history; empty when none
};

// The prefix and suffix streams are emptied as they are used (the suffix also when the text
// holds {@NOSPACE}).
AssembledTransfer AssembleTransfer(const TransferRequest& request, MemoryStream& prefix, MemoryStream& suffix,
                                   MacroTagConverter& converter, AutoReplaceEngine& engine);

// A non-empty word goes to the engine's word history.
void RememberExpandedWord(AutoReplaceEngine& engine, const std::string& word);

} // namespace tv
