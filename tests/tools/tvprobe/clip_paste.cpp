// clip-paste DICT BLOCK...: each block (hex pairs, or "none" for a clipboard without entries) put
// on the clipboard and pasted; per paste "pasted N", "modified" when it marked the dictionary
// modified and "refresh INDEX" when it rebuilt the grid; then every entry.
#include <ostream>

#include "app/EntryClipboard.h"
#include "platform/MemoryClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

int clipPaste(const Args& args, std::ostream& out) {
    const DictOptions options = parseDictOptions(args);
    if (options.positional.empty()) throw UsageError("at least one BLOCK expected");
    std::vector<std::optional<std::string>> blocks;
    for (const std::string& block : options.positional) {
        blocks.push_back(block == "none" ? std::nullopt : std::optional<std::string>(parseHex(block)));
    }
    std::vector<std::string> refreshes;
    auto scene = makeEntryScene(options, [&refreshes](const std::string& line) {
        if (line.rfind("refresh ", 0) == 0) refreshes.push_back(line.substr(8));
    });
    tv::MemoryClipboard memory;
    tv::EntryClipboard clipboard(scene->window, *scene->controller, *scene->entries, *scene->commands,
                                 scene->hotKeys, memory);
    scene->entries->RefreshGrid(0);
    for (const std::optional<std::string>& block : blocks) {
        memory.clear();
        if (block) memory.setData(QString::fromLatin1(tv::kEntryClipboardFormat), QByteArray::fromStdString(*block));
        scene->controller->SetModified(false);
        refreshes.clear();
        const int pasted = clipboard.Paste1Click();
        printFields(out, "pasted", std::to_string(pasted));
        if (scene->controller->Modified()) out << "modified\n";
        for (const std::string& index : refreshes) printFields(out, "refresh", index);
    }
    printEntries(out, scene->list());
    return 0;
}

TVPROBE_COMMAND("clip-paste", "DICT BLOCK...", clipPaste);

} // namespace
} // namespace tvprobe
