// The settings file: any bytes as Tavelkrn.ini. A value written into a section of its own, and a
// key of the file written again with the value it has, leave every section reading as it read
// before; the written value reads back.
#include <algorithm>
#include <cctype>

#include "fuzz/FuzzSupport.h"
#include "store/core/IniStore.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

constexpr std::string_view kOwnSection = "tv fuzz";

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The names of the lines that look like section headers, the way a person would read them.
std::vector<std::string> sectionNames(std::string_view bytes) {
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(bytes)) {
        const size_t open = line.find('[');
        if (open == std::string::npos) continue;
        const size_t close = line.find(']', open);
        std::string name = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        const size_t first = name.find_first_not_of(" \t");
        const size_t last = name.find_last_not_of(" \t");
        names.push_back(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
    }
    return names;
}

using Sections = std::vector<std::pair<std::string, std::vector<IniStore::Entry>>>;

Sections readSections(IniStore& store, const std::vector<std::string>& names) {
    Sections sections;
    for (const std::string& name : names) sections.emplace_back(name, store.readSection(name));
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = BytesOf(data, size);
    const std::string path = WriteScratchFile("Tavelkrn.ini", bytes);
    std::vector<std::string> names = sectionNames(bytes);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return lowerAscii(n) == kOwnSection; }),
                names.end());
    Sections before;
    {
        IniStore store(path);
        before = readSections(store, names);
        store.writeValue(kOwnSection, "written", "value");
    }
    {
        IniStore store(path);
        FUZZ_CHECK(store.readValue(kOwnSection, "written") == "value");
        FUZZ_CHECK(readSections(store, names) == before);
        // The first key of the first section with one (of duplicate keys the first is the one
        // read and written), written again with its value. A key and its value are written as
        // one line: one that holds a CR, which stood alone in the file's line, is not kept as it is.
        const auto withEntry = std::find_if(before.begin(), before.end(),
                                            [](const auto& section) { return !section.second.empty(); });
        if (withEntry == before.end()) return 0;
        const auto& [key, value] = withEntry->second.front();
        if ((key + value).find('\r') != std::string::npos) return 0;
        store.writeValue(withEntry->first, key, value);
    }
    IniStore store(path);
    FUZZ_CHECK(readSections(store, names) == before);
    return 0;
}
