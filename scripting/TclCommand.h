#pragma once
// The frame of the program's own Tcl commands: each is a plain function of its arguments (the
// command's name first, UTF-8 as Tcl holds them) that returns its completion code and result.
// The thunk that Tcl calls copies the arguments, turns every exception into TCL_ERROR with its
// message and sets the result as a copied string, so nothing unwinds through Tcl's C frames.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class TTclInterface;

inline constexpr int kTclOk = 0;
inline constexpr int kTclError = 1;

struct Reply {
    int code = kTclOk;
    std::string text;
    bool keepResult = false;   // the interpreter's result stays as Tcl left it
};
inline Reply Ok(std::string text = {}) { return {kTclOk, std::move(text)}; }
inline Reply Fail(std::string text) { return {kTclError, std::move(text)}; }

using TclArgs = std::vector<std::string>;
using TclCommandFn = std::function<Reply(const TclArgs& args)>;

// Integer arguments: decimal with an optional sign, nothing else (no blanks, no hex); none when
// the text is not one or does not fit.
std::optional<int32_t> ParseTclInt32(std::string_view text);
std::optional<int64_t> ParseTclInt64(std::string_view text);

// "wrong # of args: should be \"" + usage + "\"".
Reply WrongArgs(const std::string& usage);
// "\"" + command + "\" does not expect any arguments." (period as given).
Reply NoArguments(const std::string& command, bool period = true);

// The program's commands, in the order they are registered.
Reply RunCmd(const TclArgs& args, TTclInterface& tcl);
Reply TclInitCmd(const TclArgs& args, TTclInterface& tcl);
Reply ListCmd(const TclArgs& args, TTclInterface& tcl);
Reply WindowCmd(const TclArgs& args, TTclInterface& tcl);
Reply FileCmd(const TclArgs& args, TTclInterface& tcl);
Reply SetCmd(const TclArgs& args, TTclInterface& tcl);
// Tcl's own exit would end the program at once, without the save question: ours closes it as
// tv_window exit does.
Reply ExitCmd(const TclArgs& args, TTclInterface& tcl);
Reply InputCmd(const TclArgs& args, TTclInterface& tcl);
Reply ScreenCmd(const TclArgs& args, TTclInterface& tcl);
Reply DebugCmd(const TclArgs& args, TTclInterface& tcl);

struct ProgramCommand {
    const char* name;
    Reply (*fn)(const TclArgs&, TTclInterface&);
};
const std::vector<ProgramCommand>& ProgramCommands();

} // namespace tv
