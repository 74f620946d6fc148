#pragma once
// The sorted slots behind a dictionary list: each slot holds an entry and the sort key computed
// when the entry was added (the list never re-sorts an entry changed in place).
//
// Slots live in blocks of at most kMaxBlock with the position each block starts at, so adding or
// removing an entry moves the slots of one block and adjusts a start per block: merging a large
// unsorted source stays cheap, and positions stay addressable by index.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tv {

class TDictionaryItem;

struct KeywordSlot {
    TDictionaryItem* item;
    const char* key;
    uint32_t keyLength;
    uint32_t keywordOffset;  // where the lower-cased keyword starts in the key
    // The key's first 8 bytes as a big-endian number (zero-padded): most comparisons of a
    // binary search end here, without touching the key itself.
    uint64_t head;

    std::string_view sortKey() const { return {key, keyLength}; }
    std::string_view keyword() const { return {key + keywordOffset, keyLength - keywordOffset}; }
};

// A sort key prepared for comparing against slots.
struct SlotProbe {
    explicit SlotProbe(std::string_view key);
    std::string_view key;
    uint64_t head;
};

// Negative, 0 or positive as compareSortKeys(slot key, probe key).
int compareSlot(const KeywordSlot& slot, const SlotProbe& probe);

class KeywordSlots {
public:
    static constexpr size_t kMaxBlock = 1024;

    KeywordSlots() = default;
    ~KeywordSlots();  // frees the keys; the entries belong to the list
    KeywordSlots(const KeywordSlots&) = delete;
    KeywordSlots& operator=(const KeywordSlots&) = delete;

    int count() const { return count_; }
    // position must be within 0..count()-1.
    const KeywordSlot& at(int position) const;
    // The first position whose key is not below key (count() when none); equal tells whether the
    // key there is the same.
    int lowerBound(std::string_view key, bool& equal) const;
    // Puts a slot at position (which must keep the order), with a copy of the key.
    void insert(int position, TDictionaryItem* item, std::string_view key);
    // Puts item in the slot at position, keeping its key, and hands back the entry it held.
    TDictionaryItem* replace(int position, TDictionaryItem* item);
    // Takes the slot out and hands back its entry.
    TDictionaryItem* erase(int position);
    // The position of the slot holding item, or -1; a linear scan.
    int positionOf(const TDictionaryItem* item) const;
    // Drops every slot (not the entries).
    void clear();

    template <typename Visit>
    void forEachItem(Visit&& visit) const {
        for (const Block& block : blocks_) {
            for (const KeywordSlot& slot : block) visit(slot.item);
        }
    }

private:
    using Block = std::vector<KeywordSlot>;
    struct Place {
        size_t block;
        size_t offset;
    };

    Place locate(int position) const;
    void splitBlock(size_t block);
    void mergeIfSparse(size_t block);
    void shiftStarts(size_t fromBlock, int delta);
    void syncLast(size_t block);

    std::vector<Block> blocks_;        // never an empty block
    std::vector<int> starts_;          // position of each block's first slot
    std::vector<KeywordSlot> lasts_;   // a copy of each block's last slot, for the block search
    int count_ = 0;
};

} // namespace tv
