#pragma once
// Macro tags ({@KEY Enter}, {@PAUSE 1.5}, {@LONGDATE}, {@DELETELINE}, ...) converted into
// key-code text (engine/KeyCodeText.h). Typing mode converts every tag; review mode, for showing
// and printing a text, leaves the key, pause, brace and NOSPACE tags as they stand.
//
// Texts are cp1252 bytes ended by a zero byte. Anything that is not a tag, including a tag whose
// key name gives no key and a "{" without its closing brace, stays as ordinary text.
#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>

#include "store/core/KeyboardLayout.h"
#include "store/core/Stream.h"

namespace tv {

class Clock;

enum class MacroTagMode { Typing = 0, Review = 1 };

// What a conversion met; the typing driver reads these after it.
struct MacroTagFlags {
    bool deleteLine = false;   // {@DELETELINE}
    bool keyTag = false;       // a KEY, KEYDOWN or KEYUP tag converted
    bool pauseTag = false;     // a PAUSE tag converted
    bool noSpace = false;      // {@NOSPACE}: no suffix after the text
    bool operator==(const MacroTagFlags&) const = default;
};

struct MacroTagContext {
    Clock& clock;                             // dates and times
    QLocale locale;                           // date, time and number formats
    const KeyboardLayout* layout = nullptr;   // key names; null: the current layout
};

struct MacroTagConversion {
    QByteArray text;   // key-code text, ended by its zero byte
    MacroTagFlags flags;
};

// Converts the text up to its first zero byte (all of it when it has none); the lines that held a
// DELETELINE tag are already dropped from the result.
MacroTagConversion ConvertMacroTags(QByteArrayView text, MacroTagMode mode, const MacroTagContext& context);

// Drops every line (ended by CR LF or by the last byte) that holds "{@DELETELINE}", with its CR LF;
// a dropped last line leaves a single zero byte. A source of 13 bytes or less comes back as it is.
QByteArray RemoveDeleteLines(QByteArrayView source);
// The same from stream to stream: the target is emptied and gets the result, position at its end.
void RemoveDeleteLines(const MemoryStream& source, MemoryStream& target);

// The stream form. Keeps the flags of its last conversion.
class MacroTagConverter {
public:
    explicit MacroTagConverter(MacroTagContext context) : context_(std::move(context)) {}

    // Converts the stream's zero-ended text in place, position 0 afterwards. A stream of one byte
    // or less is left as it is. The flags are cleared on every call.
    void ConvertMacroTags(MemoryStream& stream, MacroTagMode mode);

    // The stream holds more than one byte and the last conversion converted a key or pause tag.
    bool HasKeyOrPauseTags(const MemoryStream& stream) const;
    bool HasNoSpaceTag() const { return flags_.noSpace; }
    const MacroTagFlags& flags() const { return flags_; }

private:
    MacroTagContext context_;
    MacroTagFlags flags_;
};

} // namespace tv
