/*
 * Tests parseCommandLine against a fake file system. Each table row gives arguments and either the
 * exact error text or the full StartOptions expected. A failing row must leave options empty, and
 * a passing row must leave the error empty. Relative folders and scripts resolve against the fake
 * current directory, and the default folder stands when no /CFG is given.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

class FakeFileSystem : public FileSystemView {
public:
    // Folders are stored without a trailing slash, files by full path only.
    std::set<std::string> folders{"/data/Tv", "/home/u/work", "/home/u/work/conf"};
    std::set<std::string> files{"/home/u/work/start.tcl", "/data/Tv/my script.tcl"};

    // Trailing slashes are dropped but a lone "/" stays, so "/data/Tv/" and "/data/Tv" both exist.
    bool directoryExists(const std::string& path) const override {
        std::string p = path;
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return folders.count(p) > 0;
    }
    bool fileExists(const std::string& path) const override { return files.count(path) > 0; }
    std::string currentDirectory() const override { return "/home/u/work"; }
};

// Ends in a slash, like every accepted folder in the tables below.
const std::string kDefaultDir = "/opt/tv/";

std::string badValue(const std::string& param, const std::string& reason) {
    // The parameter is quoted as given and the reason as computed; lines are joined with \r\n.
    return "Error in command line parameter:\r\n" + param + "\r\n\r\n" + reason;
}

std::string unrecognised(const std::string& param) {
    return "Unrecognized command line parameter:\r\n\"" + param + "\"\r\n";
}

struct ErrorCase {
    const char* what;
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLine, RefusesBadParametersWithTheirExactText) {
    // A missing folder is reported trimmed and without the user's quotes, while the parameter
    // keeps them. A script name is not trimmed, and a second /PORT is unrecognised. Parsing stops
    // at the first bad parameter, of whichever kind.
    const ErrorCase cases[] = {
        {"prefix alone", {"/CFG="}, unrecognised("/CFG=")},
        {"port prefix alone", {"/PORT="}, unrecognised("/PORT=")},
        {"unknown switch", {"/VERBOSE"}, unrecognised("/VERBOSE")},
        {"plain word", {"dictionary.tpf"}, unrecognised("dictionary.tpf")},
        {"quoted missing folder", {"/CFG=\"/data/missing\""},
         badValue("/CFG=\"/data/missing\"", "Path \"/data/missing\"\r\ndoes not exist!")},
        {"missing folder shown trimmed", {"/CFG=  /data/gone  "},
         badValue("/CFG=  /data/gone  ", "Path \"/data/gone\"\r\ndoes not exist!")},
        {"empty after quotes", {"/CFG=\" \""}, badValue("/CFG=\" \"", "Path \"\"\r\ndoes not exist!")},
        {"a lone quote", {"/CFG=\""}, badValue("/CFG=\"", "Path \"\"\r\ndoes not exist!")},
        {"a file is no folder", {"/CFG=/home/u/work/start.tcl"},
         badValue("/CFG=/home/u/work/start.tcl", "Path \"/home/u/work/start.tcl\"\r\ndoes not exist!")},
        {"letters as process id", {"/TARGETPROCESS=abc"}, badValue("/TARGETPROCESS=abc", "Invalid process id")},
        {"negative process id", {"/targetprocess=-1"}, badValue("/targetprocess=-1", "Invalid process id")},
        {"process id beyond 32 bits", {"/TARGETPROCESS=4294967296"},
         badValue("/TARGETPROCESS=4294967296", "Invalid process id")},
        {"process id with trailing text", {"/TARGETPROCESS=12x"}, badValue("/TARGETPROCESS=12x", "Invalid process id")},
        {"missing script", {"/SCRIPT=missing.tcl"}, badValue("/SCRIPT=missing.tcl", "File \"missing.tcl\" not found.")},
        {"script name is not trimmed", {"/SCRIPT= start.tcl"},
         badValue("/SCRIPT= start.tcl", "File \" start.tcl\" not found.")},
        {"a folder is no script", {"/SCRIPT=conf"}, badValue("/SCRIPT=conf", "File \"conf\" not found.")},
        {"port 0", {"/PORT=0"}, badValue("/PORT=0", "Invalid port number")},
        {"port 65536", {"/PORT=65536"}, badValue("/PORT=65536", "Invalid port number")},
        {"port not a number", {"/Port=http"}, badValue("/Port=http", "Invalid port number")},
        {"second port", {"/PORT=8080", "/PORT=9090"}, unrecognised("/PORT=9090")},
        {"stops at the first error", {"/PORT=0", "/BOGUS"}, badValue("/PORT=0", "Invalid port number")},
        {"unknown before a bad value", {"/BOGUS", "/PORT=0"}, unrecognised("/BOGUS")},
        {"good values before the error", {"/CFG=/data/Tv", "/TARGETPROCESS=x"},
         badValue("/TARGETPROCESS=x", "Invalid process id")},
    };
    FakeFileSystem fs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same fake serves every row; no row changes it.
        const ParsedCommandLine parsed = parseCommandLine(c.args, fs, kDefaultDir);
        EXPECT_FALSE(parsed.options.has_value());
        // Compared as exact strings, \r\n included.
        EXPECT_EQ(parsed.error, c.error);
    }
}

struct OptionsCase {
    const char* what;
    std::vector<std::string> args;
    // Fields in order: folder, process id, script, port; {} means the switch was not given.
    StartOptions options;
};

TEST(CommandLine, AcceptsGoodParameters) {
    // The rows check the bounds: process ids 0 and 4294967295 and port 65535 pass, while
    // 4294967296 and 65536 are refused above. Switch names match in any case, and with two /CFG
    // the last wins.
    const OptionsCase cases[] = {
        {"nothing given", {}, {kDefaultDir, {}, {}, {}}},
        {"lower-case prefix, existing folder", {"/cfg=/data/Tv"}, {"/data/Tv/", {}, {}, {}}},
        {"quoted folder with blanks inside the quotes", {"/CFG=\" /data/Tv/ \""}, {"/data/Tv/", {}, {}, {}}},
        {"relative folder becomes absolute", {"/CFG=conf"}, {"/home/u/work/conf/", {}, {}, {}}},
        {"dot-dot is resolved", {"/CFG=conf/../conf/"}, {"/home/u/work/conf/", {}, {}, {}}},
        {"the last folder wins", {"/CFG=/data/Tv", "/CFG=conf"}, {"/home/u/work/conf/", {}, {}, {}}},
        {"process id range", {"/TARGETPROCESS=4294967295"}, {kDefaultDir, 4294967295u, {}, {}}},
        {"process id 0", {"/TargetProcess=0"}, {kDefaultDir, 0u, {}, {}}},
        {"relative script is stored absolute", {"/SCRIPT=start.tcl"},
         {kDefaultDir, {}, "/home/u/work/start.tcl", {}}},
        {"absolute script with a blank", {"/script=/data/Tv/my script.tcl"},
         {kDefaultDir, {}, "/data/Tv/my script.tcl", {}}},
        {"port bounds", {"/PORT=65535"}, {kDefaultDir, {}, {}, 65535}},
        {"all four", {"/PORT=1", "/SCRIPT=start.tcl", "/TARGETPROCESS=42", "/CFG=/data/Tv"},
         {"/data/Tv/", 42u, "/home/u/work/start.tcl", 1}},
    };
    FakeFileSystem fs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedCommandLine parsed = parseCommandLine(c.args, fs, kDefaultDir);
        EXPECT_EQ(parsed.error, "");
        // ASSERT ends this test at the first row without options, before the dereference below.
        ASSERT_TRUE(parsed.options.has_value());
        EXPECT_EQ(*parsed.options, c.options);
    }
}

} // namespace
} // namespace tv
