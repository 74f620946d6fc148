#pragma once
// The last word of a typed key-code text, for the word history of auto-replace.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

namespace tv {

// The run of word characters after the last non-word character or three-byte code of the text
// (up to its first zero byte), after dropping the codes at its start and, unless keepLast, its
// last code or character (the trigger). When that run starts at the very start of the text, the
// leading character (the first character of the expansion that was not typed) goes in front.
// The leading character is cleared whenever it was set. A text of at most one byte leaves word
// unchanged.
void ExtractLastWord(QByteArrayView keyCodeText, bool keepLast, QByteArray& word,
                     const std::function<bool(char)>& isWordChar, std::optional<char>& leadChar);

} // namespace tv
