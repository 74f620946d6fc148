#pragma once
// Small builders shared by the dictionary tests.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "store/core/TDictionaryItem.h"
#include "store/core/TDictionaryList.h"

namespace tv::test {

inline std::unique_ptr<TDictionaryItem> makeEntry(std::string_view keyword, std::string_view text = "",
                                                  std::string_view description = "") {
    auto item = std::make_unique<TDictionaryItem>();
    item->SetKeyword(keyword);
    item->SetText(text);
    item->SetDescription(description);
    return item;
}

// Adds each keyword (text "text of <keyword>"); every add must succeed.
inline void addKeywords(TDictionaryList& list, std::initializer_list<std::string_view> keywords) {
    for (std::string_view k : keywords) {
        auto item = makeEntry(k, "text of " + std::string(k));
        if (list.Add(item) < 0) throw std::logic_error("fixture keyword refused: " + std::string(k));
    }
}

// The list's keywords in order, joined by '|'.
inline std::string keywordsOf(const TDictionaryList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) {
        if (i) out += '|';
        out += list.GetKeyword(i);
    }
    return out;
}

} // namespace tv::test
