/*
 * Parses the integer arguments of commands, builds the shared wrong-argument replies, and holds
 * the fixed, ordered table of the program's commands that the interpreter's constructor registers.
 */
#include "scripting/TclCommand.h"

#include <charconv>
#include <limits>

namespace tv {

namespace {

// Only an optional sign followed by decimal digits is accepted, and from_chars must consume the
// whole text. So "+", " 5" and "5x" all give none.
template <typename T>
std::optional<T> parseSigned(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Parsed as the magnitude with the sign put back, so that the smallest value fits too.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The negative limit is one larger. For int32_t, "-2147483648" gives a magnitude of
    // 2147483648, which equals the limit 2147483647 + 1 and is accepted.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    if (!negative) return static_cast<T>(magnitude);
    // One is subtracted before negating, so a magnitude of 2^63 for int64_t never overflows
    // int64_t; the result is -(2^63 - 1) - 1.
    return static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
}

} // namespace

std::optional<int32_t> ParseTclInt32(std::string_view text) { return parseSigned<int32_t>(text); }
std::optional<int64_t> ParseTclInt64(std::string_view text) { return parseSigned<int64_t>(text); }

Reply WrongArgs(const std::string& usage) { return Fail("wrong # of args: should be \"" + usage + "\""); }

Reply NoArguments(const std::string& command, bool period) {
    return Fail("\"" + command + "\" does not expect any arguments" + (period ? "." : ""));
}

// Built once, on the first call.
const std::vector<ProgramCommand>& ProgramCommands() {
    static const std::vector<ProgramCommand> commands = {
        {"run", RunCmd},       {"Tcl_Init", TclInitCmd}, {"tv_list", ListCmd}, {"tv_window", WindowCmd},
        {"tv_file", FileCmd},  {"tv_set", SetCmd},       {"exit", ExitCmd},       {"tv_input", InputCmd},
        {"tv_screen", ScreenCmd}, {"tv_debug", DebugCmd},
    };
    return commands;
}

} // namespace tv
