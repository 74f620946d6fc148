// tv_set: settings of the running program, the Text to Type box, the clipboard and the two
// transfer scripts.
#include <exception>

#include "platform/Clipboard.h"
#include "scripting/TTclInterface.h"
#include "store/core/Cp1252.h"

namespace tv {

namespace {

constexpr uint16_t kAutoReplaceBit = 1;
constexpr uint16_t kAlwaysShowBit = 16;
constexpr uint16_t kDictionaryLinksBit = 512;

const char* flag(bool on) { return on ? "1" : "0"; }

// autoreplace, links and suggestion_window: an integer, 0 off and any other on; the result is
// the state after the change.
template <typename Apply, typename State>
Reply switchOption(const TclArgs& args, const std::string& usage, Apply apply, State state) {
    // Reached with "tv_set name" and an optional value, so more than three words is a usage error.
    if (args.size() > 3) return WrongArgs(usage);
    if (args.size() == 3) {
        const std::optional<int32_t> value = ParseTclInt32(args[2]);
        if (!value) return Fail("bad integer value \"" + args[2] + "\"");
        try {
            // "5" counts as on just as "1" does; an exception from apply becomes the
            // enable/disable refusal.
            apply(*value != 0);
        } catch (const std::exception&) {
            return Fail("bad value \"" + args[2] + "\": must be either \"1\" (enable) or \"0\" (disable)");
        }
    }
    return Ok(flag(state()));
}

// onTransfer and onTransferDone.
Reply scriptOption(const TclArgs& args, const std::string& usage, std::string& script) {
    if (args.size() > 3) return WrongArgs(usage);
    // With no value the stored script is returned; with one it is replaced, and the reply is
    // empty.
    if (args.size() == 2) return Ok(script);
    script = args[2];
    return Ok();
}

} // namespace

Reply SetCmd(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() < 2) return WrongArgs(args[0] + " option arg ?arg ...?");
    TclWindowHost& window = tcl.Window();
    const std::string& option = args[1];
    if (option == "autoreplace") {
        const auto on = [&] { return (window.ReplaceOptions() & kAutoReplaceBit) != 0; };
        return switchOption(
            args, "tv_set autoreplace ?1|0?",
            [&](bool wanted) {
                // ClickAutoReplace runs only when the state differs from the one wanted.
                if (wanted != on()) window.ClickAutoReplace(wanted);
            },
            on);
    }
    if (option == "links") {
        const auto on = [&] { return (window.Options() & kDictionaryLinksBit) != 0; };
        return switchOption(
            args, "tv_set links ?1|0?",
            [&](bool wanted) {
                // ClickDictLinks toggles, so it runs only when the state has to change.
                if (!wanted && on()) window.ClickDictLinks();
                // Links are switched on only when a linked dictionary exists; otherwise nothing
                // changes and the reply stays "0".
                if (wanted && !on() && window.LinkedDictionaryCount() > 0) window.ClickDictLinks();
            },
            on);
    }
    if (option == "suggestion_window") {
        const auto on = [&] { return (window.ReplaceOptions() & kAlwaysShowBit) != 0; };
        return switchOption(
            args, "tv_set suggestion_window ?1|0?",
            [&](bool wanted) {
                const uint16_t options = window.ReplaceOptions();
                // This option writes the bit directly instead of going through a click.
                window.SetReplaceOptions(wanted ? options | kAlwaysShowBit : options & ~kAlwaysShowBit);
            },
            on);
    }
    if (option == "targetprocess") {
        // The availability check comes first, so even a bare read is refused when no target
        // process was given.
        if (!window.TargetProcessGiven()) {
            return Fail("Setting the process ID is not available since the \"/TARGETPROCESS\" command line "
                        "parameter was not specified");
        }
        if (args.size() > 3) return WrongArgs("tv_set targetprocess ?processID?");
        if (args.size() == 3) {
            const std::optional<int64_t> value = ParseTclInt64(args[2]);
            if (!value) return Fail("bad process ID \"" + args[2] + "\": must be an integer");
            // Only the low 32 bits are kept: "-1" becomes 4294967295.
            window.SetTargetProcessId(static_cast<uint32_t>(static_cast<uint64_t>(*value)));
        }
        return Ok(std::to_string(window.TargetProcessId()));
    }
    if (option == "clipboard") {
        if (args.size() > 3) return WrongArgs("tv_set clipboard ?string?");
        Clipboard& clipboard = currentClipboard();
        if (args.size() == 3) clipboard.setText(QString::fromStdString(args[2]));
        // A clipboard with no text gives an empty reply.
        return Ok(clipboard.text().value_or(QString()).toStdString());
    }
    if (option == "targetWindowHandle") {
        if (args.size() > 2) return Fail("this command does not take any arguments");
        // The handle is cut to 32 bits and shown signed: 4294967295 prints as -1.
        return Ok(std::to_string(static_cast<int32_t>(static_cast<uint32_t>(window.TargetWindow()))));
    }
    if (option == "keyword_typed") {
        if (args.size() > 2) return WrongArgs("tv_set keyword_typed");
        return Ok(cp1252::toUtf8(window.KeywordTyped()));
    }
    if (option == "onTransferDone") return scriptOption(args, "tv_set onTransferDone $script", tcl.FOnTransferDoneScript);
    if (option == "textToType") {
        if (args.size() > 3) return WrongArgs("tv_set textToType ?string?");
        if (args.size() == 2) return Ok(cp1252::toUtf8(window.TextToType()));
        window.SetTextToType(cp1252::fromUtf8(args[2]));
        return Ok();
    }
    if (option == "lastTextToType") {
        if (args.size() > 2) return NoArguments("tv_set lastTextToType", false);
        const std::string text = window.LastTypedText();
        // Only the text before the first NUL is returned; with no NUL, find gives npos and the
        // whole string is kept.
        return Ok(cp1252::toUtf8(std::string_view(text).substr(0, text.find('\0'))));
    }
    if (option == "onTransfer") return scriptOption(args, "tv_set onTransfer $script", tcl.FOnTransferScript);
    return Fail("bad option \"" + option +
                "\": must be autoreplace, clipboard, keyword_typed, lastTextToType, links, onTransfer, "
                "onTransferDone, suggestion_window, targetprocess, targetWindowHandle or textToType");
}

} // namespace tv
