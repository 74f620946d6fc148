#pragma once
// The keyword order of every dictionary: one ICU collator pinned to en_US (LANG and LC_ALL play
// no part), case ignored, accents and punctuation significant, symbols before digits before
// letters. Ties are broken by the lower-cased bytes, so two keywords count as equal exactly when
// they are the same after lower-casing; the sort, the duplicate rule and every lookup use it.
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class KeywordCollator {
public:
    KeywordCollator();
    ~KeywordCollator();
    KeywordCollator(const KeywordCollator&) = delete;
    KeywordCollator& operator=(const KeywordCollator&) = delete;

    // The process-wide collator.
    static const KeywordCollator& instance();

    // Replaces out with the sort key of a cp1252 keyword: the ICU sort key of its lower-cased
    // form, final zero included, followed by the lower-cased bytes. The ICU part holds no other
    // zero byte, so compareSortKeys of two keys decides the order in one memcmp.
    void sortKey(std::string_view keyword, std::string& out) const;
    std::string sortKey(std::string_view keyword) const;

    // The same order without building keys: negative, 0 or positive.
    int compare(std::string_view a, std::string_view b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// memcmp over the common length; on a common prefix the shorter key sorts first.
int compareSortKeys(std::string_view a, std::string_view b);

// The lower-cased keyword a sort key ends with.
std::string_view keywordOfSortKey(std::string_view key);

} // namespace tv
