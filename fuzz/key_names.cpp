// Key names as settings, tags and the shortcut boxes give them: any text parsed into a shortcut;
// a shortcut's own name parses back into the same shortcut.
#include "fuzz/FuzzSupport.h"
#include "store/core/KeyNames.h"
#include "store/core/KeyboardLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    const KeyboardLayout& layout = usKeyboardLayout();
    const std::string_view text = fuzz::BytesOf(data, size);
    for (const TShortCut shortcut : {KeyNameToShortcut(text, layout), MenuTextToShortcut(text, layout)}) {
        const std::string name = ShortcutToKeyName(shortcut, layout);
        if (!name.empty()) FUZZ_CHECK(KeyNameToShortcut(name, layout) == shortcut);
        const std::string menuName = MenuShortcutToText(shortcut, layout);
        if (!menuName.empty()) FUZZ_CHECK(MenuTextToShortcut(menuName, layout) == shortcut);
    }
    return 0;
}
