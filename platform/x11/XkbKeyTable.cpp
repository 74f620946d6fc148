/*
 * Builds a snapshot of the XKB keyboard map in read and answers every later question from that
 * snapshot without talking to the server. read copies, for each keycode, the current group's
 * keysyms, key-type rules, modifier-map bits and four-letter key name, then runs three passes:
 * assignVirtualKeys gives keycodes virtual keys, indexVirtualKeys builds the reverse map from
 * them, and indexCharacters records the preferred place of each character. Each pass reads what
 * the one before produced, so the order must stay; a changed keymap needs a new read.
 */
#include "platform/x11/XkbKeyTable.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/VirtualKeys.h"
#include "platform/x11/Keysyms.h"

namespace tv {
namespace {

struct NamedKey {
    uint32_t keysym;
    uint8_t virtualKey;
};

// Several keysyms may share one virtual key, e.g. both Shift keys map to 16 and Print and Sys_Req
// to 44.
constexpr NamedKey kNamedKeys[] = {
    {XK_BackSpace, 8},   {XK_Tab, 9},          {XK_ISO_Left_Tab, 9}, {XK_Clear, 12},      {XK_Return, 13},
    {XK_KP_Enter, 13},   {XK_Pause, 19},       {XK_Caps_Lock, 20},   {XK_Escape, 27},     {XK_space, 32},
    {XK_Prior, 33},      {XK_Next, 34},        {XK_End, 35},         {XK_Home, 36},       {XK_Left, 37},
    {XK_Up, 38},         {XK_Right, 39},       {XK_Down, 40},        {XK_Select, 41},     {XK_Execute, 43},
    {XK_Print, 44},      {XK_Sys_Req, 44},     {XK_Insert, 45},      {XK_Delete, 46},     {XK_Help, 47},
    {XK_Super_L, 91},    {XK_Super_R, 92},     {XK_Menu, 93},        {XK_KP_Multiply, 106},
    {XK_KP_Add, 107},    {XK_KP_Separator, 108}, {XK_KP_Subtract, 109}, {XK_KP_Decimal, 110},
    {XK_KP_Divide, 111}, {XK_Num_Lock, 144},   {XK_Scroll_Lock, 145}, {XK_Shift_L, 16},   {XK_Shift_R, 16},
    {XK_Control_L, 17},  {XK_Control_R, 17},   {XK_Alt_L, 18},       {XK_Alt_R, 18},      {XK_Meta_L, 18},
    {XK_Meta_R, 18},     {XK_ISO_Level3_Shift, 18}, {XK_Mode_switch, 18},
};

// The US virtual keys of the printing key positions other than the letters.
struct Position {
    const char* name;
    uint8_t virtualKey;
};

// Matched by XKB key name, and used only for keys whose level-1 keysym gave no virtual key.
constexpr Position kNumberRow[] = {
    {"AE01", '1'}, {"AE02", '2'}, {"AE03", '3'}, {"AE04", '4'}, {"AE05", '5'},
    {"AE06", '6'}, {"AE07", '7'}, {"AE08", '8'}, {"AE09", '9'}, {"AE10", '0'},
};

// BKSL and AC12 share one virtual key, so whichever keys exist take it, possibly both.
constexpr Position kOemPositions[] = {
    {"TLDE", 192}, {"AE11", 189}, {"AE12", 187}, {"AD11", 219}, {"AD12", 221}, {"BKSL", 220},
    {"AC12", 220}, {"AC10", 186}, {"AC11", 222}, {"AB08", 188}, {"AB09", 190}, {"AB10", 191},
    {"LSGT", 226},
};

// Consulted only in the last pass, for printing keys still without a virtual key, and then only
// while that letter's virtual key is unused.
constexpr Position kLetterPositions[] = {
    {"AD01", 'Q'}, {"AD02", 'W'}, {"AD03", 'E'}, {"AD04", 'R'}, {"AD05", 'T'}, {"AD06", 'Y'}, {"AD07", 'U'},
    {"AD08", 'I'}, {"AD09", 'O'}, {"AD10", 'P'}, {"AC01", 'A'}, {"AC02", 'S'}, {"AC03", 'D'}, {"AC04", 'F'},
    {"AC05", 'G'}, {"AC06", 'H'}, {"AC07", 'J'}, {"AC08", 'K'}, {"AC09", 'L'}, {"AB01", 'Z'}, {"AB02", 'X'},
    {"AB03", 'C'}, {"AB04", 'V'}, {"AB05", 'B'}, {"AB06", 'N'}, {"AB07", 'M'},
};

// Virtual keys left for printing keys whose place and character give none of their own.
constexpr uint8_t kSpareOemKeys[] = {223, 225, 227, 228, 230, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245};

// Compares only the first four bytes, the length of an XKB key name; an empty name matches no
// entry.
uint8_t byPosition(const char* name, const Position* table, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (std::strncmp(name, table[i].name, 4) == 0) return table[i].virtualKey;
    }
    return 0;
}

template <size_t N>
uint8_t byPosition(const char* name, const Position (&table)[N]) {
    return byPosition(name, table, N);
}

uint8_t namedKey(uint32_t keysym) {
    for (const NamedKey& key : kNamedKeys) {
        if (key.keysym == keysym) return key.virtualKey;
    }
    // Function keysyms are consecutive, so F1 gives 112 and F5 gives 116, up to F24 at 135.
    if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<uint8_t>(112 + (keysym - XK_F1));
    return 0;
}

uint8_t letterKey(uint32_t keysym) {
    // Lower-case keysyms map to their upper-case letter, e.g. XK_q gives 'Q'; upper-case keysyms
    // equal their ASCII codes and pass through.
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<uint8_t>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<uint8_t>(keysym);
    return 0;
}

// The keypad's digit keys carry their digit at some level (the cursor keysym at level 1).
uint8_t keypadKey(const std::array<uint32_t, 4>& keysyms, uint8_t width) {
    // Every level is searched, not only level 1; e.g. a key with KP_Home at level 1 and KP_7 at
    // level 2 gives 96 + 7 = 103.
    for (uint8_t level = 0; level < width; ++level) {
        const uint32_t keysym = keysyms[level];
        if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<uint8_t>(96 + (keysym - XK_KP_0));
        if (keysym == XK_KP_Decimal) return 110;
    }
    return 0;
}

// Keysyms in this range give no character in characterAt, so these keys never become the place a
// character is typed.
bool isKeypadKeysym(uint32_t keysym) { return keysym >= 0xFF80 && keysym <= 0xFFBD; }

} // namespace

XkbKeyTable XkbKeyTable::read(Display* display, const std::vector<uint8_t>& ignored) {
    XkbKeyTable table;
    // A failed map read returns the default table: every key width 0, no virtual keys, no spare
    // keycodes.
    XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
    if (!xkb) return table;
    // When names do not arrive, keys keep empty names and no position table matches them.
    XkbGetNames(display, XkbKeyNamesMask, xkb);
    XkbStateRec state{};
    // Without a state reply, group 0 is used.
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) table.group_ = state.group;
    table.minKeycode_ = xkb->min_key_code;
    table.maxKeycode_ = xkb->max_key_code;

    for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
        Key& key = table.keys_[keycode];
        if (xkb->names && xkb->names->keys) std::memcpy(key.name, xkb->names->keys[keycode].name, 4);
        key.modifierMask = xkb->map->modmap ? xkb->map->modmap[keycode] : 0;
        const bool isIgnored = std::find(ignored.begin(), ignored.end(), keycode) != ignored.end();
        const int groups = XkbKeyNumGroups(xkb, keycode);
        const KeySym* keysyms = XkbKeySymsPtr(xkb, keycode);
        const bool bound = std::any_of(keysyms, keysyms + XkbKeyNumSyms(xkb, keycode), [](KeySym k) { return k != NoSymbol; });
        // A keycode with no group, only NoSymbol entries, or listed in ignored goes to spare_ and
        // keeps width 0, which every later pass treats as absent.
        if (groups == 0 || !bound || isIgnored) {
            table.spare_.push_back(static_cast<uint8_t>(keycode));
            continue;
        }
        // Keys with fewer groups wrap, e.g. current group 2 on a key with two groups reads group
        // 0.
        const int group = table.group_ % groups;
        // At most four levels are kept, the size of keysyms; higher levels cannot be reached
        // through this table.
        key.width = static_cast<uint8_t>(std::min(4, static_cast<int>(XkbKeyGroupWidth(xkb, keycode, group))));
        for (uint8_t level = 0; level < key.width; ++level) {
            key.keysyms[level] = static_cast<uint32_t>(XkbKeySymEntry(xkb, keycode, level, group));
        }
        const XkbKeyTypePtr type = XkbKeyKeyType(xkb, keycode, group);
        key.typeMask = type->mods.mask;
        // Only active map entries become rules; each pairs an exact modifier combination within
        // the type's mask with the level it selects.
        for (int i = 0; i < type->map_count; ++i) {
            if (type->map[i].active) key.rules.push_back({type->map[i].mods.mask, static_cast<uint8_t>(type->map[i].level)});
        }
        // The first keycode whose level 1 is ISO_Level3_Shift supplies both the key to press and
        // the modifier bits that stand for level 3.
        if (key.keysyms[0] == XK_ISO_Level3_Shift && !table.level3Keycode_) {
            table.level3Keycode_ = static_cast<uint8_t>(keycode);
            table.level3Mask_ = key.modifierMask;
        }
        // If several keys carry Num_Lock, the last one read sets the mask.
        if (key.keysyms[0] == XK_Num_Lock) table.numLockMask_ = key.modifierMask;
    }
    // Everything needed has been copied, so the XKB structures are freed before the passes run.
    XkbFreeNames(xkb, XkbKeyNamesMask, True);
    XkbFreeKeyboard(xkb, 0, True);
    table.assignVirtualKeys();
    table.indexVirtualKeys();
    table.indexCharacters();
    return table;
}

void XkbKeyTable::assignVirtualKeys() {
    std::array<bool, 256> used{};
    // Marks the virtual key used, which only the last pass consults; earlier passes may give one
    // virtual key to several keycodes.
    auto assign = [&](int keycode, uint8_t virtualKey) {
        keys_[keycode].virtualKey = virtualKey;
        used[virtualKey] = true;
    };
    // By keysym first, then by place, so a place never takes a key that a keysym names.
    for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        const Key& key = keys_[keycode];
        if (key.width == 0) continue;
        // Within one key, a letter beats a keypad digit, which beats a named key.
        if (uint8_t vk = letterKey(key.keysyms[0])) assign(keycode, vk);
        else if (uint8_t vk = keypadKey(key.keysyms, key.width)) assign(keycode, vk);
        else if (uint8_t vk = namedKey(key.keysyms[0])) assign(keycode, vk);
    }
    for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        const Key& key = keys_[keycode];
        // Keys a keysym already named are skipped, so position only fills gaps.
        if (key.width == 0 || key.virtualKey != 0) continue;
        if (uint8_t vk = byPosition(key.name, kNumberRow)) assign(keycode, vk);
        else if (uint8_t vk = byPosition(key.name, kOemPositions)) assign(keycode, vk);
    }
    size_t nextSpare = 0;
    for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        const Key& key = keys_[keycode];
        // Only keys still without a virtual key that type a printing character at level 1 reach
        // the fallback; other unassigned keys keep 0.
        if (key.width == 0 || key.virtualKey != 0 || printingCharacterOf(static_cast<uint8_t>(keycode)) == 0) continue;
        // Example: a key at AD01 whose level-1 keysym is no Latin letter takes 'Q', unless another
        // keycode already holds Q.
        const uint8_t place = byPosition(key.name, kLetterPositions);
        if (place && !used[place]) {
            assign(keycode, place);
            continue;
        }
        while (nextSpare < std::size(kSpareOemKeys) && used[kSpareOemKeys[nextSpare]]) ++nextSpare;
        if (nextSpare < std::size(kSpareOemKeys)) assign(keycode, kSpareOemKeys[nextSpare]);
    }
}

void XkbKeyTable::indexVirtualKeys() {
    keycodeOfKey_.fill(0);
    // Walking downward lets the lowest keycode write last, so it wins for each virtual key.
    for (int keycode = maxKeycode_; keycode >= minKeycode_; --keycode) {
        const uint8_t vk = keys_[keycode].virtualKey;
        if (vk != 0) keycodeOfKey_[vk] = static_cast<uint8_t>(keycode);
    }
    // The left modifier keys, whatever their keycodes.
    const std::pair<uint8_t, uint32_t> leftKeys[] = {{vk::Shift, XK_Shift_L}, {vk::Control, XK_Control_L}, {vk::Menu, XK_Alt_L}};
    // The left Shift, Control and Alt keysyms then override that choice with the lowest keycode
    // carrying them at level 1; without one, the earlier choice stays.
    for (const auto& [vk, keysym] : leftKeys) {
        for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
            if (keys_[keycode].width > 0 && keys_[keycode].keysyms[0] == keysym) {
                keycodeOfKey_[vk] = static_cast<uint8_t>(keycode);
                break;
            }
        }
    }
}

std::vector<uint8_t> XkbKeyTable::keycodesOf(uint8_t virtualKey) const {
    std::vector<uint8_t> keycodes;
    // 0 marks unassigned keys, so asking for it would list them all; it returns an empty list
    // instead.
    if (virtualKey == 0) return keycodes;
    for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        if (keys_[keycode].virtualKey == virtualKey) keycodes.push_back(static_cast<uint8_t>(keycode));
    }
    return keycodes;
}

uint32_t XkbKeyTable::keysymAt(uint8_t keycode, uint8_t level) const {
    const Key& key = keys_[keycode];
    // Levels past the key's width, and every level of a spare key, give 0.
    return level < key.width ? key.keysyms[level] : 0;
}

char32_t XkbKeyTable::characterAt(uint8_t keycode, uint8_t level) const {
    const uint32_t keysym = keysymAt(keycode, level);
    return keysym == 0 || isKeypadKeysym(keysym) ? 0 : keysyms::codePointOf(keysym);
}

char32_t XkbKeyTable::printingCharacterOf(uint8_t keycode) const {
    const char32_t c = characterAt(keycode, 0);
    // Control characters below space count as non-printing.
    return c >= 0x20 ? c : 0;
}

std::optional<KeyPlace> XkbKeyTable::placeOf(char32_t codePoint) const {
    const auto it = places_.find(codePoint);
    if (it == places_.end()) return std::nullopt;
    return it->second;
}

// Every character's best place, found once per keymap rather than once per character typed.
void XkbKeyTable::indexCharacters() {
    // Smaller ranks win: a place at index 0-1 beats any at index 2-3, then the lower keycode, then
    // the lower level. Example: a character at keycode 20 index 2 and keycode 30 index 1 ranks
    // (true,20,2) against (false,30,1), so keycode 30 wins.
    auto rank = [](const KeyPlace& p) { return std::make_tuple(p.level >= 2, p.keycode, p.level); };
    for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
        const Key& key = keys_[keycode];
        for (uint8_t level = 0; level < key.width; ++level) {
            // Without a level-3 modifier, levels 3-4 could not be typed, so they are never
            // indexed.
            if (level >= 2 && level3Mask_ == 0) break;
            const char32_t c = characterAt(static_cast<uint8_t>(keycode), level);
            if (c == 0) continue;
            const KeyPlace place{static_cast<uint8_t>(keycode), level};
            // The first place found is stored; a later one replaces it only when it ranks lower.
            auto [it, added] = places_.emplace(c, place);
            if (!added && rank(place) < rank(it->second)) it->second = place;
        }
    }
}

uint8_t XkbKeyTable::levelFor(const Key& key, unsigned modifiers) const {
    // Bits outside the type's mask, such as a lock the type ignores, do not change the level.
    const unsigned relevant = modifiers & key.typeMask;
    for (const LevelRule& rule : key.rules) {
        // Matching is exact: the combination must equal a rule's mask; no match gives level 0.
        if (rule.mask == relevant) return rule.level;
    }
    return 0;
}

std::optional<unsigned> XkbKeyTable::modifiersFor(uint8_t keycode, uint8_t level, unsigned lockedModifiers) const {
    const Key& key = keys_[keycode];
    if (level >= key.width) return std::nullopt;
    // Tried from fewest modifiers up, so the cheapest combination wins; with no level-3 modifier
    // the last two repeat the first two.
    const unsigned candidates[] = {0, ShiftMask, level3Mask_, ShiftMask | level3Mask_};
    for (unsigned pressed : candidates) {
        // Locked modifiers join every candidate; with a type whose rule maps Lock to level 2, a
        // locked Lock makes the empty candidate answer level 2.
        if (levelFor(key, pressed | lockedModifiers) == level) return pressed;
    }
    return std::nullopt;
}

uint16_t XkbKeyTable::shortcutBitsOf(unsigned state) const {
    uint16_t bits = 0;
    if (state & ShiftMask) bits |= vk::ShiftBit;
    if (state & ControlMask) bits |= vk::CtrlBit;
    if (state & Mod1Mask) bits |= vk::AltBit;
    // Any bit of the level-3 mask in the state adds both Ctrl and Alt.
    if (level3Mask_ && (state & level3Mask_)) bits |= vk::CtrlBit | vk::AltBit;
    return bits;
}

} // namespace tv
