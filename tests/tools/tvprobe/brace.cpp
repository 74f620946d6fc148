// brace TEXT: the brace check of the entry editor's OK: "ok", or "error START LENGTH" with the
// byte offset of the first "{" that is never closed.
#include <ostream>

#include "engine/TagSearch.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

int brace(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 1) throw tvprobe::UsageError("one text expected");
    const std::string text = tvprobe::parseText(args[0]);
    const qsizetype open = tv::FindUnmatchedBrace(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (open < 0)
        out << "ok\n";
    else
        out << "error " << open << " 1\n";
    return 0;
}

} // namespace

TVPROBE_COMMAND("brace", "TEXT   (escapes as for text arguments)", brace);
