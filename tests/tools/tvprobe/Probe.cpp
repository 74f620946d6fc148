/*
 * Registers subcommands and dispatches to them, and holds the argument parsers and output
 * formatters the subcommands share. Each TVPROBE_COMMAND builds a static Registrar during static
 * initialisation, and that Registrar adds a name, a usage line and a handler to one table. main
 * looks up argv[1] in the table and calls the handler with the remaining arguments and stdout. It
 * turns a UsageError into exit 2 and a tv::Exception into exit 1. The parsers turn argument text
 * into bytes or numbers and throw UsageError on anything malformed, while hexBytes, escapedText,
 * quotedText and hexWord turn bytes back into one printable line.
 */
#include "tests/tools/tvprobe/Probe.h"

#include <climits>
#include <iostream>
#include <map>

#include "store/core/Cp1252.h"
#include "store/core/Exceptions.h"

namespace tvprobe {
namespace {

struct Command {
    std::string usage;
    CommandFn fn;
};

// A function-local static is built on first use, so a Registrar in any other file finds the table
// ready however static constructors are ordered. Being a std::map, it also keeps the names sorted
// for printUsage.
std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> table;
    return table;
}

// Accepts either letter case and returns 0 to 15; the -1 for any other character is how every
// caller detects a non-hex character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Runs only when the subcommand is missing or not registered, and lists every registered name with
// its usage.
void printUsage(std::ostream& err) {
    err << "usage: tvprobe SUBCOMMAND ARGS...\n";
    for (const auto& [name, cmd] : commands()) err << "  " << name << " " << cmd.usage << "\n";
}

} // namespace

// Because operator[] assigns, a second registration under the same name replaces the first one.
Registrar::Registrar(const char* name, const char* usage, CommandFn fn) {
    commands()[name] = Command{usage, fn};
}

// Each byte becomes its high nibble (b >> 4) and its low nibble (b & 15), so the bytes 0x0A and
// 0xFF give "0A FF". Three characters are reserved per byte to cover two digits and a blank, and
// the blank is written only between pairs.
std::string hexBytes(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// pending holds the first digit of an unfinished pair, or -1 when no pair is open. A blank inside
// a pair is rejected, so "4 8" fails while "48 69" and "4869" give the same two bytes. Text that
// is empty or only blanks gives an empty string.
std::string parseHex(std::string_view text) {
    std::string out;
    int pending = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (pending >= 0) throw UsageError("odd number of hex digits");
            continue;
        }
        const int v = hexValue(c);
        if (v < 0) throw UsageError("not a hex digit: " + std::string(1, c));
        if (pending < 0) {
            pending = v;
        } else {
            out += static_cast<char>(pending * 16 + v);
            pending = -1;
        }
    }
    if (pending >= 0) throw UsageError("odd number of hex digits");
    return out;
}

// Plain characters collect in a run, and that run is flushed before each escape and at the end, so
// the output keeps its order: "a\nb" gives the converted "a", then byte 0x0A, then the converted
// "b". Escaped bytes never go through the codec, and a multi-byte UTF-8 character reaches the
// codec in one piece.
std::string parseText(std::string_view text) {
    std::string out;
    std::string plain;  // UTF-8 run waiting for the codec
    auto flush = [&] {
        out += tv::cp1252::fromUtf8(plain);
        plain.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        flush();
        if (i + 1 >= text.size()) throw UsageError("text ends with a lone backslash");
        const char e = text[++i];
        switch (e) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            // The index checks come before each read, so "\x4" at the end of the text throws
            // instead of reading past it. After the bytes are written, i += 2 together with the
            // loop's ++i steps past both digits.
            const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) throw UsageError("bad \\x escape");
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            throw UsageError(std::string("unknown escape \\") + e);
        }
    }
    flush();
    return out;
}

// Allowing at most 18 digits keeps v * 10 + digit below the int64_t limit, so the loop cannot
// overflow. The sign is applied before the range check, so "-5" with a minimum of 0 is out of
// range. A lone "-" has no digits, and "+5" fails on the '+'.
int64_t parseDecimal(std::string_view text, int64_t minimum, int64_t maximum) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 18) throw UsageError("bad number: " + std::string(text));
    int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') throw UsageError("bad number: " + std::string(text));
        v = v * 10 + (c - '0');
    }
    if (negative) v = -v;
    if (v < minimum || v > maximum) throw UsageError("number out of range: " + std::string(text));
    return v;
}

// The length limit bounds the value: with maxDigits 4 the largest result is 0xFFFF, so the
// uint16_t casts in parseDictOptions lose nothing.
unsigned parseHexNumber(std::string_view text, int maxDigits) {
    if (text.empty() || static_cast<int>(text.size()) > maxDigits) throw UsageError("bad hex number: " + std::string(text));
    unsigned v = 0;
    for (char c : text) {
        const int d = hexValue(c);
        if (d < 0) throw UsageError("bad hex number: " + std::string(text));
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

// Starting with one empty field means an empty text gives one empty field, not none.
std::vector<std::string> splitFields(std::string_view text, char separator) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Only the size is reserved, since escapes make the output longer. A double quote is printable and
// passes through unchanged; quotedText escapes it.
std::string escapedText(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        switch (b) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b >= 0x20 && b <= 0x7E) {
                out += static_cast<char>(b);
            } else {
                out += "\\x";
                out += digits[b >> 4];
                out += digits[b & 15];
            }
        }
    }
    return out;
}

// The digits fill from the right while value shifts, and only the low 16 bits are kept: 0x12345
// gives "2345".
std::string hexWord(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4) out[i] = digits[value & 15];
    return out;
}

// With the bounds set to INT_MIN and INT_MAX, the narrowing cast is always exact.
int parseInteger(const std::string& text) { return static_cast<int>(parseDecimal(text, INT_MIN, INT_MAX)); }

// The option at index at needs the indices at+1 through at+count to exist. For example, at 0 with
// count 5 needs at least 6 arguments.
void needArguments(const Args& args, size_t at, size_t count) {
    if (at + count >= args.size()) throw UsageError(args[at] + " needs " + std::to_string(count) + " arguments");
}

// rfind("--", 0) is a prefix test, so the first argument without "--" ends the options, and
// everything after it is positional, even arguments that start with "--". Options this function
// does not know go to other, which returns how many arguments it consumed.
DictOptions parseDictOptions(const Args& args, const OtherOption& other) {
    DictOptions options;
    size_t i = 0;
    while (i < args.size() && args[i].rfind("--", 0) == 0) {
        const std::string& name = args[i];
        if (name == "--hotkey") {
            needArguments(args, i, 1);
            options.hotKey = static_cast<uint16_t>(parseHexNumber(args[i + 1], 4));
            i += 2;
        } else if (name == "--entry" || name == "--linked") {
            needArguments(args, i, 5);
            DictEntryOption entry;
            entry.keyword = parseText(args[i + 1]);
            entry.description = parseText(args[i + 2]);
            entry.text = parseText(args[i + 3]);
            entry.shortcut = static_cast<uint16_t>(parseHexNumber(args[i + 4], 4));
            entry.flags = static_cast<uint16_t>(parseHexNumber(args[i + 5], 4));
            // Both option forms parse the same five fields; only this flag tells them apart.
            entry.linked = name == "--linked";
            options.entries.push_back(entry);
            i += 6;
        } else if (name == "--readonly") {
            options.readOnly = true;
            ++i;
        } else {
            // other may be an empty std::function, and checking it first avoids calling an empty
            // target.
            const size_t taken = other ? other(args, i) : 0;
            if (taken == 0) throw UsageError("unknown option " + name);
            i += taken;
        }
    }
    options.positional.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

// Backslashes are already doubled by escapedText, so an added \" cannot be confused with an
// escaped backslash.
std::string quotedText(std::string_view bytes) {
    std::string out = "\"";
    for (char c : escapedText(bytes)) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace tvprobe

// An unknown or missing subcommand exits 2 with the full list. Any exception other than UsageError
// or tv::Exception is not caught here.
int main(int argc, char** argv) {
    using namespace tvprobe;
    if (argc < 2 || commands().count(argv[1]) == 0) {
        printUsage(std::cerr);
        return 2;
    }
    // operator[] cannot insert here, because count confirmed that the name exists.
    const Command& cmd = commands()[argv[1]];
    Args args(argv + 2, argv + argc);
    try {
        return cmd.fn(args, std::cout);
    } catch (const UsageError& e) {
        std::cerr << "usage: tvprobe " << argv[1] << " " << cmd.usage << "\n" << e.what() << "\n";
        return 2;
    } catch (const tv::Exception& e) {
        // Output the handler had already written to stdout is flushed before the error text goes
        // to stderr.
        std::cout.flush();
        std::cerr << e.what() << "\n";
        return 1;
    }
}
