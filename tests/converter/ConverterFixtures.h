#pragma once
// Sources, destinations and runs for the converter's tests.
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "converter/ConverterRun.h"
#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/converter/ScriptedConverterUi.h"

namespace tv::test {

// The run with its fields open to the test.
class TestRun : public ConverterRun {
public:
    explicit TestRun(ConverterUi& ui) : ConverterRun(ui) {}
    using ConverterRun::FAppendOnly;
    using ConverterRun::FAppendedCount;
    using ConverterRun::FDestFile;
    using ConverterRun::FDestList;
    using ConverterRun::FFileType;
    using ConverterRun::FMergeMode;
    using ConverterRun::FNotTransferredCount;
    using ConverterRun::FSelectedFileType;
    using ConverterRun::FSourceFile;
    using ConverterRun::FUnattended;
    using ConverterRun::FUpdatedCount;
    using ConverterRun::FlushMerges;

    std::vector<int> counts() const { return {FAppendedCount, FUpdatedCount, FNotTransferredCount}; }
};

// One string of a 1.x-4.x dictionary: the short length form below 0xFF, else FF and a word.
inline std::string oldString(const std::string& value, bool longForm = false) {
    if (!longForm && value.size() < 0xFF) return std::string(1, static_cast<char>(value.size())) + value;
    return std::string("\xFF") + static_cast<char>(value.size() & 0xFF) + static_cast<char>(value.size() >> 8) + value;
}

inline std::string oldDictionaryHead(unsigned count) {
    return oldString("QUORVANTE 1.00\n") + static_cast<char>(count & 0xFF) + static_cast<char>(count >> 8);
}

// A whole 1.x-4.x dictionary of keyword and text pairs.
inline std::string oldDictionary(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string bytes = oldDictionaryHead(static_cast<unsigned>(entries.size()));
    for (const auto& [keyword, text] : entries) bytes += oldString(keyword) + oldString(text);
    return bytes;
}

struct Entry {
    std::string keyword, description, text;
    uint16_t shortCut = 0;
    uint16_t flags = 0;
    bool operator==(const Entry&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.keyword << " | " << e.description << " | " << e.text << " | " << e.shortCut << " | "
              << e.flags << "}";
}

struct Dictionary {
    int version = 0;
    bool locked = false;
    std::array<std::string, 3> infoLines;
    std::string fileName;
    std::vector<Entry> entries;
    int64_t totalChars = 0;
};

inline Dictionary loadDictionary(const std::string& path) {
    FileStream file(path, FileStream::Mode::Read);
    TDictionaryList list;
    Dictionary d;
    d.version = list.LoadFromStream(file).headerVersion;
    d.locked = list.Locked();
    d.infoLines = list.GetInfoLines();
    d.fileName = list.GetFileName();
    d.totalChars = list.TotalChars();
    for (int i = 0; i < list.Count(); ++i) {
        const TDictionaryItem& item = *list.GetItem(i);
        d.entries.push_back({item.GetKeyword(), item.GetDescription(), item.GetText(), item.GetShortCut(), item.GetFlags()});
    }
    return d;
}

// A version-7 dictionary file with these entries (flags as given; the header unlocked).
inline void writeDictionary(const std::string& path, const std::vector<Entry>& entries,
                            const std::string& infoLine1 = "Mine") {
    TDictionaryList list;
    list.SetInfoLines(infoLine1, "", "");
    for (const Entry& e : entries) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(e.keyword);
        item->SetDescription(e.description);
        item->SetText(e.text);
        item->SetShortCut(e.shortCut);
        item->SetFlags(e.flags);
        list.Add(item);
    }
    FileStream file(path, FileStream::Mode::Create);
    list.SaveToStream(file);
}

// An unattended run from these parameters, started as the posted click would start it.
// prepare runs after the command line was read, before the run starts.
struct UnattendedRun {
    ScriptedConverterUi ui;
    TestRun run{ui};

    explicit UnattendedRun(std::vector<std::string> params, const std::function<void(TestRun&)>& prepare = {}) {
        ui.arguments = std::move(params);
        run.FormShow();
        if (prepare) prepare(run);
        if (ui.startClicks == 1) run.StartBtnClick();
    }
};

} // namespace tv::test
