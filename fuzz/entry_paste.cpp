// Paste of an entry block (any program can put one on the clipboard) into a small dictionary:
// every record taken is counted, the dictionary stays in keyword order without two entries of
// one keyword, and no shortcut ends up twice or on the hot key.
#include <set>

#include "app/EntryClipboard.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MemoryClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/app/EntryViewFakes.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

constexpr TShortCut kHotKey = 0x79;   // F10

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::EntryScene scene;
    scene.settings.hotKey = kHotKey;
    scene.add("a", "text a", 0x70);
    scene.add("k", "text k");
    scene.add("k (1)", "text k (1)", 0x4041);
    scene.add(std::string(32, 'w'), "32 bytes");
    scene.window.BuildHotKeyTable();
    scene.entries->RefreshGrid(0);
    const int before = scene.list().Count();

    MemoryClipboard memory;
    const std::string bytes(BytesOf(data, size));
    memory.setData(QString::fromLatin1(kEntryClipboardFormat), QByteArray::fromStdString(bytes));
    EntryClipboard clipboard(scene.window, *scene.controller, *scene.entries, *scene.commands, scene.hotKeys, memory);
    const int pasted = clipboard.PasteEntries();

    const int32_t claimed = EntryBlockReader(bytes).Count();
    FUZZ_CHECK(pasted >= 0 && pasted <= std::max(claimed, 0));
    FUZZ_CHECK(scene.list().Count() >= before && scene.list().Count() <= before + pasted);
    std::set<TShortCut> shortcuts;
    for (int i = 0; i < scene.list().Count(); ++i) {
        const TDictionaryItem& entry = *scene.list().GetItem(i);
        FUZZ_CHECK(scene.list().IndexOfKeyword(entry.GetKeyword()) == i);
        FUZZ_CHECK(entry.GetLinkIndex() == 0);
        if (entry.GetShortCut() == 0) continue;
        FUZZ_CHECK(entry.GetShortCut() != kHotKey);
        FUZZ_CHECK(shortcuts.insert(entry.GetShortCut()).second);
    }
    return 0;
}
