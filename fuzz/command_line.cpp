// The tv10 command line: the input's lines are the parameters. A folder exists when its name
// ends in "dir", a file when it ends in ".tcl". The parse gives options or an error text, and
// the options it gives keep their rules.
#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

namespace {

class NamedFileSystem : public tv::FileSystemView {
public:
    bool directoryExists(const std::string& path) const override {
        return path.ends_with("dir") || path.ends_with("dir/") || path == "/";
    }
    bool fileExists(const std::string& path) const override { return path.ends_with(".tcl"); }
    std::string currentDirectory() const override { return "/home/user/work"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    const NamedFileSystem fs;
    const ParsedCommandLine parsed = parseCommandLine(fuzz::SplitLines(fuzz::BytesOf(data, size)), fs, "/config/");
    FUZZ_CHECK(parsed.options.has_value() == parsed.error.empty());
    if (!parsed.options) return 0;
    const StartOptions& options = *parsed.options;
    FUZZ_CHECK(!options.configDir.empty() && options.configDir.back() == '/');
    if (options.port) FUZZ_CHECK(*options.port >= 1);
    if (options.scriptFile) FUZZ_CHECK(options.scriptFile->starts_with('/'));
    return 0;
}
