#pragma once
// The dictionaries that were current before, newest first (FHistory). The current dictionary is
// not in it while it is current; the File menu shows the first eight as "&1" .. "&8".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class DictionaryHistory {
public:
    const std::vector<std::string>& Paths() const { return paths_; }
    // The lines as read from HISTORY.CFG, not cleaned yet.
    void Assign(std::vector<std::string> lines) { paths_ = std::move(lines); }

    void PushFront(const std::string& path);
    // Takes out the first path that names the same file as path (IsSameFile).
    void RemoveFirst(std::string_view path);
    // Lines trimmed, names without a folder in programDir, empty lines and repeats (the same
    // file) dropped, the first eight kept.
    void Clean(const std::string& programDir);

    // "&" + i + " " + path for each path, in order.
    std::vector<std::string> MenuCaptions() const;
    // The path of menu item position (1 for the first); none when there is no such item.
    std::optional<std::string> At(int position) const;

private:
    std::vector<std::string> paths_;
};

} // namespace tv
