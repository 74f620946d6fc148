#include "engine/MacroTagConverter.h"
#include "store/core/TextUtils.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/KeyCodeText.h"
#include "engine/TagSearch.h"
#include "platform/Clock.h"
#include "platform/ClockTime.h"
#include "store/core/Cp1252.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/KeyNames.h"

namespace tv {
namespace {

constexpr QByteArrayView kDeleteLineMarker = "{@DELETELINE}";
constexpr int kMinKeyCount = 1;
constexpr int kMaxKeyCount = 100;
constexpr double kDefaultPauseSeconds = 1.0;
// One tag never waits longer than a day: a typing slip must not block the keyboard for weeks
// or build megabytes of pause codes.
constexpr double kMaxPauseSeconds = 86400.0;

enum class Keyword {
    Rem, Key, KeyDown, KeyUp, Pause, Cr, LongDate, ShortDate, LongTime, ShortTime,
    LeftBrace, RightBrace, NoSpace, DeleteLine,
};

struct KeywordEntry {
    std::string_view name;
    Keyword keyword;
    bool inReview;   // also converted in review mode
};

// Tried in this order; the first keyword the tag matches decides.
constexpr KeywordEntry kKeywords[] = {
    {"REM", Keyword::Rem, true},
    {"KEY", Keyword::Key, false},
    {"KEYDOWN", Keyword::KeyDown, false},
    {"KEYUP", Keyword::KeyUp, false},
    {"PAUSE", Keyword::Pause, false},
    {"CR", Keyword::Cr, true},
    {"LONGDATE", Keyword::LongDate, true},
    {"SHORTDATE", Keyword::ShortDate, true},
    {"LONGTIME", Keyword::LongTime, true},
    {"SHORTTIME", Keyword::ShortTime, true},
    {"LEFTBRACE", Keyword::LeftBrace, false},
    {"RIGHTBRACE", Keyword::RightBrace, false},
    {"NOSPACE", Keyword::NoSpace, false},
    {"DELETELINE", Keyword::DeleteLine, true},
};

bool isKeywordSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr size_t longestKeyword() {
    size_t longest = 0;
    for (const KeywordEntry& entry : kKeywords) longest = std::max(longest, entry.name.size());
    return longest;
}
constexpr size_t kLongestKeyword = longestKeyword();
// The longest key name is far shorter ("Shift+Ctrl+Alt+NumLock"); a longer word after KEY is
// no key name, and the search for its end stops here.
constexpr size_t kMaxKeyNameLength = 255;

// The tag is the keyword, or starts with it followed by a blank, TAB, CR or LF. head: the tag's
// first bytes upper-cased, at least one more than the keyword where the tag has them.
bool matchesKeyword(std::string_view head, size_t tagLength, std::string_view keyword) {
    if (!head.starts_with(keyword)) return false;
    return tagLength == keyword.size() || isKeywordSeparator(head[keyword.size()]);
}

// A decimal 32-bit number with an optional sign, or none.
std::optional<int32_t> parseDecimal(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal number in the locale's own format, group separators refused, failing that in the C
// locale, so "1.5" reads everywhere and "1,500" never as 1500.
std::optional<double> parseSeconds(std::string_view text, const QLocale& locale) {
    const QString number = fromCp1252(text);
    for (QLocale reader : {locale, QLocale::c()}) {
        reader.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = reader.toDouble(number, &ok);
        if (ok) return value;
    }
    return std::nullopt;
}

QByteArray pauseCode(char kind, int amount) {
    QByteArray code(keycode::kCodeLength, keycode::kCodeStart);
    code[1] = kind;
    code[2] = static_cast<char>(amount + 1);
    return code;
}

// Whole seconds first (at least one code, several when they pass the one-byte limit), then the
// milliseconds in codes of at most 200.
QByteArray pauseCodes(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = kDefaultPauseSeconds;
    seconds = std::min(seconds, kMaxPauseSeconds);
    const double wholeSeconds = std::floor(seconds);
    auto secondsLeft = static_cast<int>(wholeSeconds);
    // Rounded half to even under the default rounding mode.
    auto millisecondsLeft = static_cast<int>(std::nearbyint((seconds - wholeSeconds) * 1000.0));

    QByteArray codes;
    while (secondsLeft > keycode::kMaxPauseSeconds) {
        codes += pauseCode(keycode::kPauseSeconds, keycode::kMaxPauseSeconds);
        secondsLeft -= keycode::kMaxPauseSeconds;
    }
    codes += pauseCode(keycode::kPauseSeconds, secondsLeft);
    while (millisecondsLeft > 0) {
        const int part = std::min(millisecondsLeft, keycode::kMaxPauseMilliseconds);
        codes += pauseCode(keycode::kPauseMilliseconds, part);
        millisecondsLeft -= part;
    }
    return codes;
}

// Converts the tags of one text; collects the flags as it goes.
class TagConverter {
public:
    TagConverter(QByteArrayView text, const MacroTagContext& context, MacroTagMode mode, MacroTagFlags& flags)
        : text_(text),
          context_(context),
          currentLayout_(context.layout ? nullptr : currentKeyboardLayout()),
          layout_(context.layout ? *context.layout : *currentLayout_),
          mode_(mode),
          flags_(flags) {}

    // At the "{" at position: writes the tag's output and moves past its closing brace, or, when
    // it starts no tag, writes the "{" alone and moves one byte on.
    void ParseMacroTag(qsizetype& position, QByteArray& out) {
        const qsizetype open = position++;
        if (position < text_.size() && text_[position] == '@') {
            if (!braces_) braces_.emplace(text_);
            const qsizetype close = braces_->ClosingBrace(open);
            if (close >= 0) {
                const QByteArrayView body = text_.sliced(open + 2, close - open - 2);
                if (std::optional<QByteArray> converted = convertTag(std::string_view(body.data(), body.size()))) {
                    out += *converted;
                    position = close + 1;
                    return;
                }
            }
        }
        out += '{';
    }

private:
    // The output of a tag (as written, between "{@" and its "}"); none when it is no tag. Only
    // the parts a tag's meaning depends on are upper-cased, so that a text of many nested tags
    // that are none is not copied again for each of them.
    std::optional<QByteArray> convertTag(std::string_view tag) {
        const std::string head = cp1252::upperCase(tag.substr(0, kLongestKeyword + 1));
        for (const KeywordEntry& entry : kKeywords) {
            if (mode_ == MacroTagMode::Review && !entry.inReview) continue;
            if (matchesKeyword(head, tag.size(), entry.name)) return convertKeyword(entry, tag);
        }
        return std::nullopt;
    }

    std::optional<QByteArray> convertKeyword(const KeywordEntry& entry, std::string_view tag) {
        const std::string_view argument = tag.substr(entry.name.size());
        switch (entry.keyword) {
        case Keyword::Rem: return QByteArray();
        case Keyword::Key: return keyPresses(argument);
        case Keyword::KeyDown: return keyDownOrUp(argument, keycode::kDownOffset);
        case Keyword::KeyUp: return keyDownOrUp(argument, keycode::kUpOffset);
        case Keyword::Pause: return pause(argument);
        case Keyword::Cr: return QByteArray("\r\n");
        case Keyword::LongDate: return date(QLocale::LongFormat);
        case Keyword::ShortDate: return date(QLocale::ShortFormat);
        case Keyword::LongTime: return time(QLocale::LongFormat);
        case Keyword::ShortTime: return time(QLocale::ShortFormat);
        case Keyword::LeftBrace: return QByteArray("{");
        case Keyword::RightBrace: return QByteArray("}");
        case Keyword::NoSpace:
            flags_.noSpace = true;
            return QByteArray();
        case Keyword::DeleteLine:
            flags_.deleteLine = true;
            return kDeleteLineMarker.toByteArray();
        }
        return std::nullopt;
    }

    // The press code of a key name, read in upper case; empty when the name gives no key or the
    // key has no code. A name longer than any key's is none.
    QByteArray pressCode(std::string_view name) const {
        if (name.size() > kMaxKeyNameLength) return QByteArray();
        const TShortCut shortcut = KeyNameToShortcut(cp1252::upperCase(name), layout_);
        return shortcut == 0 ? QByteArray() : ShortcutToKeyCode(shortcut);
    }

    // "KEY name [count]".
    std::optional<QByteArray> keyPresses(std::string_view argument) {
        if (argument.empty()) {
            flags_.keyTag = true;
            return QByteArray();
        }
        const std::string_view nameAndCount = TrimText(argument.substr(1));
        // The name ends at the first blank; one longer than any key's is none, so the search for
        // its end stops there.
        const size_t blank = nameAndCount.substr(0, kMaxKeyNameLength + 1).find(' ');
        int count = kMinKeyCount;
        if (blank != std::string_view::npos) {
            count = parseDecimal(TrimText(nameAndCount.substr(blank + 1))).value_or(kMinKeyCount);
        }
        const QByteArray code = pressCode(nameAndCount.substr(0, std::min(blank, kMaxKeyNameLength + 1)));
        if (code.isEmpty()) return std::nullopt;
        flags_.keyTag = true;
        return code.repeated(std::clamp(count, kMinKeyCount, kMaxKeyCount));
    }

    // "KEYDOWN name", "KEYUP name": the press code with its second byte raised.
    std::optional<QByteArray> keyDownOrUp(std::string_view argument, int offset) {
        if (argument.empty()) {
            flags_.keyTag = true;
            return QByteArray();
        }
        QByteArray code = pressCode(TrimText(argument.substr(1)));
        if (code.isEmpty()) return std::nullopt;
        code[1] = static_cast<char>(code[1] + offset);
        flags_.keyTag = true;
        return code;
    }

    // "PAUSE [seconds]": the number stands from the tag's seventh character on.
    QByteArray pause(std::string_view argument) {
        flags_.pauseTag = true;
        if (argument.empty()) return pauseCodes(kDefaultPauseSeconds);
        const std::string seconds = cp1252::upperCase(TrimText(argument.substr(1)));
        return pauseCodes(parseSeconds(seconds, context_.locale).value_or(kDefaultPauseSeconds));
    }

    QDateTime now() const { return ClockDateTime(context_.clock); }

    QByteArray date(QLocale::FormatType format) const {
        return toCp1252Bytes(context_.locale.toString(now().date(), format));
    }

    QByteArray time(QLocale::FormatType format) const {
        return toCp1252Bytes(context_.locale.toString(now().time(), format));
    }

    QByteArrayView text_;
    std::optional<BraceMatches> braces_;   // found once the first tag starts
    const MacroTagContext& context_;
    std::shared_ptr<const KeyboardLayout> currentLayout_;   // kept alive for the whole text
    const KeyboardLayout& layout_;
    MacroTagMode mode_;
    MacroTagFlags& flags_;
};

} // namespace

MacroTagConversion ConvertMacroTags(QByteArrayView text, MacroTagMode mode, const MacroTagContext& context) {
    if (const qsizetype end = text.indexOf('\0'); end >= 0) text = text.first(end);
    MacroTagConversion result;
    TagConverter tags(text, context, mode, result.flags);
    result.text.reserve(text.size() + 1);
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype brace = text.indexOf('{', position);
        const qsizetype plainEnd = brace < 0 ? text.size() : brace;
        result.text += text.sliced(position, plainEnd - position);
        position = plainEnd;
        if (position < text.size()) tags.ParseMacroTag(position, result.text);
    }
    result.text += '\0';
    if (result.flags.deleteLine) result.text = RemoveDeleteLines(result.text);
    return result;
}

QByteArray RemoveDeleteLines(QByteArrayView source) {
    if (source.size() <= kDeleteLineMarker.size()) return source.toByteArray();
    QByteArray target;
    target.reserve(source.size());
    qsizetype lineStart = 0;
    while (lineStart < source.size()) {
        const qsizetype crlf = source.indexOf(QByteArrayView("\r\n"), lineStart);
        const qsizetype lineEnd = crlf < 0 ? source.size() : crlf + 2;
        const QByteArrayView line = source.sliced(lineStart, lineEnd - lineStart);
        if (!line.contains(kDeleteLineMarker)) {
            target += line;
        } else if (lineEnd == source.size()) {
            target += '\0';
        }
        lineStart = lineEnd;
    }
    return target;
}

void RemoveDeleteLines(const MemoryStream& source, MemoryStream& target) {
    const std::string& bytes = source.data();
    const QByteArray result = RemoveDeleteLines(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    target.clear();
    target.writeBytes(std::string_view(result.constData(), static_cast<size_t>(result.size())));
}

void MacroTagConverter::ConvertMacroTags(MemoryStream& stream, MacroTagMode mode) {
    flags_ = {};
    if (stream.size() <= 1) return;
    const std::string& bytes = stream.data();
    MacroTagConversion result =
        tv::ConvertMacroTags(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), mode, context_);
    stream.clear();
    stream.writeBytes(std::string_view(result.text.constData(), static_cast<size_t>(result.text.size())));
    stream.seek(0);
    flags_ = result.flags;
}

bool MacroTagConverter::HasKeyOrPauseTags(const MemoryStream& stream) const {
    return stream.size() > 1 && (flags_.keyTag || flags_.pauseTag);
}

} // namespace tv
