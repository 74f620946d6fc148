// listing DICT --path PATH --date TEXT OUT: the Print to File listing of the dictionary with
// PATH as the current file's path and TEXT as the date; OUT "-" prints it escaped on one line,
// otherwise the file OUT is written.
#include <ostream>

#include "app/PrintListing.h"
#include "store/core/Exceptions.h"
#include "store/core/Stream.h"
#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

int listingCommand(const Args& args, std::ostream& out) {
    std::optional<std::string> path;
    std::optional<std::string> date;
    const DictOptions options = parseDictOptions(args, [&](const Args& a, size_t at) -> size_t {
        if (a[at] != "--path" && a[at] != "--date") return 0;
        needArguments(a, at, 1);
        (a[at] == "--path" ? path : date) = parseText(a[at + 1]);
        return 2;
    });
    if (!path || !date || options.positional.size() != 1) throw UsageError("--path PATH --date TEXT OUT expected");
    auto scene = makeEntryScene(options);
    const std::string& target = options.positional.front();
    if (target == "-") {
        out << escapedText(tv::ListingBytes(*path, *date, scene->list())) << '\n';
        return 0;
    }
    tv::FileStream file(target, tv::FileStream::Mode::Create);
    tv::WriteListing(file, *path, *date, scene->list());
    if (!file.close()) throw tv::EWriteError("Stream write error");
    return 0;
}

TVPROBE_COMMAND("listing", "DICT --path PATH --date TEXT OUT", listingCommand);

} // namespace
} // namespace tvprobe
