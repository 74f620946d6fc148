// clip-encode DICT [--row R] [--select TOP BOTTOM]: Copy of the grid's selection; prints the entry
// block on the clipboard as hex bytes, or "none".
#include <ostream>

#include "app/EntryClipboard.h"
#include "platform/MemoryClipboard.h"
#include "store/core/EntryBlock.h"
#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

int clipEncode(const Args& args, std::ostream& out) {
    GridStart start;
    const DictOptions options =
        parseDictOptions(args, [&start](const Args& a, size_t at) { return gridStartOption(start, a, at); });
    if (!options.positional.empty()) throw UsageError("no arguments expected after the options");
    auto scene = makeEntryScene(options);
    tv::MemoryClipboard memory;
    tv::EntryClipboard clipboard(scene->window, *scene->controller, *scene->entries, *scene->commands,
                                 scene->hotKeys, memory);
    applyGridStart(*scene, start);
    clipboard.Copy1Click();
    const std::optional<QByteArray> block = memory.data(QString::fromLatin1(tv::kEntryClipboardFormat));
    out << (block ? hexBytes(block->toStdString()) : std::string("none")) << '\n';
    return 0;
}

TVPROBE_COMMAND("clip-encode", "DICT [--row R] [--select TOP BOTTOM]", clipEncode);

} // namespace
} // namespace tvprobe
