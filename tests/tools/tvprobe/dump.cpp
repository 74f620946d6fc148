// dump FILE: the header and every entry of a dictionary file, in list order.
#include <cstdio>
#include <ostream>

#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

// Loads the whole file into a tv::TDictionaryList, then prints seven header lines in fixed order
// followed by one "entry" line per item. The version comes from the LoadResult that LoadFromStream
// returns, not from the list.
int dumpCommand(const Args& args, std::ostream& out) {
    if (args.size() != 1) throw UsageError("one argument expected");
    tv::FileStream file(args[0], tv::FileStream::Mode::Read);
    tv::TDictionaryList list;
    const tv::LoadResult result = list.LoadFromStream(file);
    // info1 to info3 print elements 0, 1 and 2 of the list's info lines, each through escapedText.
    const auto lines = list.GetInfoLines();
    out << "version: " << result.headerVersion << "\n"
        << "flags: " << hexWord(list.Header().flags()) << "\n"
        << "info1: " << escapedText(lines[0]) << "\n"
        << "info2: " << escapedText(lines[1]) << "\n"
        << "info3: " << escapedText(lines[2]) << "\n"
        << "filename: " << escapedText(list.GetFileName()) << "\n"
        << "count: " << list.Count() << "\n";
    // Entries go out in index order from 0 to Count()-1, with tab-separated fields: keyword,
    // description and text through escapedText, then shortcut and flags as hexWord values.
    for (int i = 0; i < list.Count(); ++i) {
        const tv::TDictionaryItem& entry = *list.GetItem(i);
        out << "entry\t" << escapedText(entry.GetKeyword()) << "\t" << escapedText(entry.GetDescription()) << "\t"
            << escapedText(entry.GetText()) << "\t" << hexWord(entry.GetShortCut()) << "\t"
            << hexWord(entry.GetFlags()) << "\n";
    }
    return 0;
}

TVPROBE_COMMAND("dump", "FILE", dumpCommand);

} // namespace
} // namespace tvprobe
