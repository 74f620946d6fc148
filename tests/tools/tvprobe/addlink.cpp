// addlink PATH [LINK...]: the link list after the Preferences dialog adds PATH to it.
#include <ostream>

#include "dialogs/FileShortcutRows.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int addlink(const tvprobe::Args& args, std::ostream& out) {
    if (args.empty()) throw tvprobe::UsageError("a path expected");
    std::vector<std::string> links(args.begin() + 1, args.end());
    const tv::AddLinkResult result = tv::AddLink(links, args[0]);
    if (result.error) {
        out << "error " << tvprobe::quotedText(tv::RowErrorText(*result.error)) << "\n";
        return 0;
    }
    out << links.size();
    for (const std::string& link : links) out << " " << tvprobe::quotedText(link);
    out << "\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("addlink", "PATH [LINK...]", addlink);
