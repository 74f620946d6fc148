/*
 * Reads a key from one command-line argument. The UTF-8 text becomes CP1252 bytes. A single byte
 * is looked up as a typed character on the US layout, and anything longer as a key name. Failure
 * throws tv::Exception.
 */
#include "tests/tools/tvprobe/KeyArgument.h"

#include "store/core/Cp1252.h"
#include "store/core/Exceptions.h"
#include "store/core/KeyboardLayout.h"

namespace tvprobe {

tv::TShortCut parseKeyArgument(const std::string& key) {
    const std::string bytes = tv::cp1252::fromUtf8(key);
    // A single byte with no shortcut is not tried as a key name, so it throws.
    if (bytes.size() == 1) {
        if (const auto shortcut = tv::CharacterToShortcut(static_cast<uint8_t>(bytes[0]), tv::usKeyboardLayout())) {
            return *shortcut;
        }
    } else if (const tv::TShortCut shortcut = tv::KeyNameToShortcut(bytes, tv::usKeyboardLayout()); shortcut != 0) {
        return shortcut;
    }
    throw tv::Exception("Unknown key: " + key);
}

} // namespace tvprobe
