#pragma once
// tvprobe: a small command-line probe over the real classes. Each subcommand lives in a file of
// its own and registers itself with TVPROBE_COMMAND.
//   exit 0: success, the result on stdout
//   exit 1: a tv::Exception; its text exactly on stderr
//   exit 2: bad usage (UsageError)
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvprobe {

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args, std::ostream& out);

struct UsageError : std::runtime_error {
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

struct Registrar {
    Registrar(const char* name, const char* usage, CommandFn fn);
};

// Upper-case hex pairs joined by single blanks ("48 69 00").
std::string hexBytes(std::string_view bytes);
// Hex pairs, blanks allowed between them; UsageError otherwise.
std::string parseHex(std::string_view text);
// A text argument: \r \n \t \\ and \xNN escapes; other characters are UTF-8 and go through the
// cp1252 codec.
std::string parseText(std::string_view text);
// A decimal number, with an optional '-', from minimum to maximum; UsageError otherwise.
int64_t parseDecimal(std::string_view text, int64_t minimum, int64_t maximum);
// An unsigned hex number of at most maxDigits digits; UsageError otherwise.
unsigned parseHexNumber(std::string_view text, int maxDigits);
// The fields of text between separators, empty ones included ("a,,b," gives four).
std::vector<std::string> splitFields(std::string_view text, char separator);
// A byte string as one line of text: 0x20-0x7E as they are except \ as \\; CR \r, LF \n,
// TAB \t; every other byte \xNN.
std::string escapedText(std::string_view bytes);
// A decimal integer, a sign allowed; UsageError otherwise.
int parseInteger(const std::string& text);
// A 16-bit word as 4 upper-case hex digits.
std::string hexWord(unsigned value);

// The options that describe a dictionary for the entry subcommands:
//   --hotkey HEX                                   the hot key (default 79, F10)
//   --entry KEYWORD DESC TEXT SHORTCUT FLAGS       an own entry, in the forms of `record`
//   --linked KEYWORD DESC TEXT SHORTCUT FLAGS      an entry of linked dictionary 1
//   --readonly                                     the current file is read-only on disk
struct DictEntryOption {
    std::string keyword, description, text;
    uint16_t shortcut = 0;
    uint16_t flags = 0;
    bool linked = false;
};
struct DictOptions {
    uint16_t hotKey = 0x79;
    std::vector<DictEntryOption> entries;
    bool readOnly = false;
    std::vector<std::string> positional;   // what follows the options
};
// A subcommand's own option at args[at]: the number of arguments it took, 0 when it is none of
// its options.
using OtherOption = std::function<size_t(const Args& args, size_t at)>;
// Options in any order, then the positional arguments; an unknown option is a UsageError.
DictOptions parseDictOptions(const Args& args, const OtherOption& other = {});
// args[at + 1 .. at + count] must exist.
void needArguments(const Args& args, size_t at, size_t count);
// escapedText in double quotes, a double quote inside as \".
std::string quotedText(std::string_view bytes);

} // namespace tvprobe

#define TVPROBE_CONCAT2(a, b) a##b
#define TVPROBE_CONCAT(a, b) TVPROBE_CONCAT2(a, b)
#define TVPROBE_COMMAND(name, usage, fn) \
    static const ::tvprobe::Registrar TVPROBE_CONCAT(tvprobe_registrar_, __LINE__)(name, usage, fn)
