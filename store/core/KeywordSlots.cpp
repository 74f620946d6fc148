/*
 * Holds the dictionary's slots in sort-key order as a list of blocks, each a vector of at most
 * kMaxBlock slots. starts_ keeps the position of each block's first slot and lasts_ a copy of each
 * block's last slot. A position or key is therefore found by a binary search over blocks and then
 * within one block; count_ is the total. Every slot owns a heap copy of its sort key, freed on
 * erase and clear, while the items are handed back to the caller.
 */
#include "store/core/KeywordSlots.h"

#include <algorithm>
#include <cstring>

#include "store/core/KeywordCollator.h"

namespace tv {
namespace {

template <class Vector>
void reserveOneMore(Vector& v) {
    // Doubles the capacity, with a minimum of 16, only when the vector is full.
    if (v.size() == v.capacity()) v.reserve(std::max<size_t>(16, v.capacity() * 2));
}

// Packs the first eight key bytes big-endian, zero-padded, so comparing heads as integers agrees
// with memcmp on those bytes; "ab" gives 0x6162000000000000.
uint64_t headOf(std::string_view key) {
    uint64_t head = 0;
    const size_t n = std::min<size_t>(key.size(), 8);
    for (size_t i = 0; i < n; ++i) head |= static_cast<uint64_t>(static_cast<uint8_t>(key[i])) << (56 - 8 * i);
    return head;
}

} // namespace

SlotProbe::SlotProbe(std::string_view probeKey) : key(probeKey), head(headOf(probeKey)) {}

int compareSlot(const KeywordSlot& slot, const SlotProbe& probe) {
    // Equal heads with a key shorter than 8 bytes can still differ in length: the full
    // comparison below settles every tie.
    if (slot.head != probe.head) return slot.head < probe.head ? -1 : 1;
    return compareSortKeys(slot.sortKey(), probe.key);
}

KeywordSlots::~KeywordSlots() { clear(); }

void KeywordSlots::clear() {
    for (const Block& block : blocks_) {
        for (const KeywordSlot& slot : block) delete[] slot.key;
    }
    blocks_.clear();
    starts_.clear();
    lasts_.clear();
    count_ = 0;
}

// Needs at least one block. A position at or past count_ means the end of the last block, which is
// an append. Otherwise upper_bound finds the first block that starts after the position: with
// starts_ 0, 40, 90, position 40 gives block 1, offset 0.
KeywordSlots::Place KeywordSlots::locate(int position) const {
    if (position >= count_) return {blocks_.size() - 1, blocks_.back().size()};
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), position);
    const auto block = static_cast<size_t>(next - starts_.begin()) - 1;
    return {block, static_cast<size_t>(position - starts_[block])};
}

const KeywordSlot& KeywordSlots::at(int position) const {
    const Place place = locate(position);
    return blocks_[place.block][place.offset];
}

int KeywordSlots::lowerBound(std::string_view key, bool& equal) const {
    equal = false;
    const SlotProbe probe(key);
    // Keys that come in order (a dictionary being read) go after the last one: no search.
    if (lasts_.empty() || compareSlot(lasts_.back(), probe) < 0) return count_;
    // The first block whose last key is not below the probe holds the answer.
    const auto last = std::partition_point(lasts_.begin(), lasts_.end(),
                                           [&probe](const KeywordSlot& s) { return compareSlot(s, probe) < 0; });
    if (last == lasts_.end()) return count_;
    const auto blockIndex = static_cast<size_t>(last - lasts_.begin());
    const Block& block = blocks_[blockIndex];
    const auto slot = std::partition_point(block.begin(), block.end(),
                                           [&probe](const KeywordSlot& s) { return compareSlot(s, probe) < 0; });
    // That block's last slot is not below the probe, so the search stops inside the block and
    // *slot exists.
    equal = compareSlot(*slot, probe) == 0;
    return starts_[blockIndex] + static_cast<int>(slot - block.begin());
}

void KeywordSlots::insert(int position, TDictionaryItem* item, std::string_view key) {
    // At least one byte is allocated, so an empty key still gets its own array for delete[].
    char* keyCopy = new char[key.size() ? key.size() : 1];
    std::memcpy(keyCopy, key.data(), key.size());
    // The offset where the lowered keyword starts in the key, after the ICU part and its zero.
    const auto keywordOffset = static_cast<uint32_t>(key.size() - keywordOfSortKey(key).size());
    const KeywordSlot slot{item, keyCopy, static_cast<uint32_t>(key.size()), keywordOffset, headOf(key)};
    Place place{};
    // All the steps that can throw are inside the try. On failure the copied key is freed and an
    // empty first block made for this call is dropped, leaving the list as it was.
    try {
        if (blocks_.empty()) {
            blocks_.reserve(1);
            starts_.reserve(1);
            lasts_.reserve(1);
            blocks_.emplace_back();
            starts_.push_back(0);
            lasts_.push_back(slot);
        }
        place = locate(position);
        if (blocks_[place.block].size() >= kMaxBlock) {
            splitBlock(place.block);
            // The split moves the boundary inside this block, so the position is located again.
            place = locate(position);
        }
        Block& block = blocks_[place.block];
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), slot);
    } catch (...) {
        delete[] keyCopy;
        if (!blocks_.empty() && blocks_.back().empty()) {
            blocks_.pop_back();
            starts_.pop_back();
            lasts_.pop_back();
        }
        throw;
    }
    // These updates run only once the slot is in place: the block's last copy, the later blocks'
    // starts and the count. None of them can throw.
    syncLast(place.block);
    shiftStarts(place.block + 1, +1);
    ++count_;
}

TDictionaryItem* KeywordSlots::replace(int position, TDictionaryItem* item) {
    const Place place = locate(position);
    KeywordSlot& slot = blocks_[place.block][place.offset];
    TDictionaryItem* old = slot.item;
    slot.item = item;
    // lasts_ keeps whole slot copies, so when the block's last slot gets a new item, the copy must
    // be updated too.
    syncLast(place.block);
    return old;
}

TDictionaryItem* KeywordSlots::erase(int position) {
    const Place place = locate(position);
    Block& block = blocks_[place.block];
    // Copied so the key can be freed and the item returned after the vector drops the slot.
    const KeywordSlot slot = block[place.offset];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
    delete[] slot.key;
    --count_;
    shiftStarts(place.block + 1, -1);
    // A block left empty is removed along with its start and last entries; otherwise it may be
    // merged with a neighbour.
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(place.block));
        lasts_.erase(lasts_.begin() + static_cast<std::ptrdiff_t>(place.block));
    } else {
        syncLast(place.block);
        mergeIfSparse(place.block);
    }
    return slot.item;
}

// Scans every block linearly by item pointer and returns -1 when the item is not held.
int KeywordSlots::positionOf(const TDictionaryItem* item) const {
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        for (size_t i = 0; i < block.size(); ++i) {
            if (block[i].item == item) return starts_[b] + static_cast<int>(i);
        }
    }
    return -1;
}

void KeywordSlots::splitBlock(size_t index) {
    // Everything that can fail comes before the first change. The tables grow by doubling (a
    // reserve of one more each time would copy them whole at every split).
    reserveOneMore(blocks_);
    reserveOneMore(starts_);
    reserveOneMore(lasts_);
    // For a block of 9 slots starting at 16, the lower part keeps 4 and the new block gets 5 and
    // starts at 20.
    const size_t half = blocks_[index].size() / 2;
    Block upper;
    upper.reserve(kMaxBlock);
    upper.assign(blocks_[index].begin() + static_cast<std::ptrdiff_t>(half), blocks_[index].end());
    blocks_[index].resize(half);
    // The capacity reserved above means these inserts do not reallocate.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                   starts_[index] + static_cast<int>(half));
    lasts_.insert(lasts_.begin() + static_cast<std::ptrdiff_t>(index) + 1, blocks_[index + 1].back());
    syncLast(index);
}

void KeywordSlots::mergeIfSparse(size_t index) {
    // Removals would otherwise leave many nearly empty blocks behind.
    if (blocks_[index].size() >= kMaxBlock / 8) return;
    size_t lower = index;
    if (index + 1 < blocks_.size() && blocks_[index].size() + blocks_[index + 1].size() <= kMaxBlock / 2) {
        lower = index;
    } else if (index > 0 && blocks_[index - 1].size() + blocks_[index].size() <= kMaxBlock / 2) {
        lower = index - 1;
    } else {
        return;
    }
    // The upper block of the pair is appended to the lower one, whose start stays the same, and
    // the upper block's entries in the three tables are removed.
    Block& into = blocks_[lower];
    Block& from = blocks_[lower + 1];
    try {
        into.insert(into.end(), from.begin(), from.end());
    } catch (...) {
        return;  // merging is only tidying
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(lower) + 1);
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(lower) + 1);
    lasts_.erase(lasts_.begin() + static_cast<std::ptrdiff_t>(lower) + 1);
    syncLast(lower);
}

void KeywordSlots::syncLast(size_t block) { lasts_[block] = blocks_[block].back(); }

// Adds delta to the start of every block from fromBlock on, after one slot went in or out before
// them.
void KeywordSlots::shiftStarts(size_t fromBlock, int delta) {
    for (size_t b = fromBlock; b < starts_.size(); ++b) starts_[b] += delta;
}

} // namespace tv
