#pragma once
// tvprobe: a small command-line probe over the real classes. Each subcommand lives in a file of
// its own and registers itself with TVPROBE_COMMAND.
//   exit 0: success, the result on stdout
//   exit 1: a tv::Exception; its text exactly on stderr
//   exit 2: bad usage (UsageError)
#include <cstdint>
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
// A byte string as one line of text: 0x20-0x7E as they are except \ as \\; CR \r, LF \n,
// TAB \t; every other byte \xNN.
std::string escapedText(std::string_view bytes);

} // namespace tvprobe

#define TVPROBE_CONCAT2(a, b) a##b
#define TVPROBE_CONCAT(a, b) TVPROBE_CONCAT2(a, b)
#define TVPROBE_COMMAND(name, usage, fn) \
    static const ::tvprobe::Registrar TVPROBE_CONCAT(tvprobe_registrar_, __LINE__)(name, usage, fn)
