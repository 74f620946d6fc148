/*
 * Keeps the former dictionary paths in a vector, with the newest at index 0. Removal compares file
 * identities rather than texts. Both the menu captions and At count positions from 1.
 */
#include "app/DictionaryHistory.h"

#include <algorithm>

#include "app/LineLists.h"
#include "store/core/PathUtils.h"

namespace tv {

void DictionaryHistory::PushFront(const std::string& path) { paths_.insert(paths_.begin(), path); }

void DictionaryHistory::RemoveFirst(std::string_view path) {
    // The identity of the wanted path is computed once, so different spellings of the same file
    // still match. Only the first match is erased.
    const FileIdentity wanted = IdentifyFile(std::string(path));
    const auto found = std::find_if(paths_.begin(), paths_.end(),
                                    [&](const std::string& p) { return IdentifyFile(p) == wanted; });
    if (found != paths_.end()) paths_.erase(found);
}

void DictionaryHistory::Clean(const std::string& programDir) { paths_ = CleanHistory(paths_, programDir); }

std::vector<std::string> DictionaryHistory::MenuCaptions() const {
    std::vector<std::string> captions;
    // A history of {"C:\a.tpf"} gives the single caption "&1 C:\a.tpf".
    for (size_t i = 0; i < paths_.size(); ++i) captions.push_back("&" + std::to_string(i + 1) + " " + paths_[i]);
    return captions;
}

std::optional<std::string> DictionaryHistory::At(int position) const {
    if (position < 1 || position > static_cast<int>(paths_.size())) return std::nullopt;
    return paths_[static_cast<size_t>(position - 1)];
}

} // namespace tv
