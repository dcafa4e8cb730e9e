/*
 * Decides which stacks may share a slot, converts between stacks and single-item instances, and
 * moves counts between the cursor and a slot. Placing from the cursor relies on stacksWith and the
 * cap, while splitting copies the whole record first and then divides the count. A stack that runs
 * out is cleared completely, so no kind or extras linger in it.
 */
#include "items/item_stack.h"

#include <cstring>

int stackCap(BlockType block, ItemType item) {
    if (block == B_AIR && item == IT_COIN) return COIN_STACK_CAP;
    return block != B_AIR ? BLOCK_STACK_CAP : ITEM_STACK_CAP;
}

bool ItemStack::hasExtras() const {
    // The badge is not looked at here or in stacksWith: stacks differing only in badge merge, and
    // the receiving slot keeps its own.
    if (data != 0 || upgradeLevel != 0 || imbueBits != 0 || gemCount != 0 || spellName[0] != '\0') return true;
    for (const Enchant& e : enchants)
        if (e.type != 0 || e.level != 0) return true;
    for (uint8_t g : gems)
        if (g != 0) return true;
    return false;
}

bool ItemStack::stacksWith(const ItemStack& o) const {
    if (block != o.block || item != o.item) return false;
    if (data != o.data || upgradeLevel != o.upgradeLevel || imbueBits != o.imbueBits || gemCount != o.gemCount)
        return false;
    for (int i = 0; i < MAX_ENCHANTS; ++i)
        if (!(enchants[i] == o.enchants[i])) return false;
    if (std::memcmp(gems, o.gems, sizeof gems) != 0) return false;
    // The comparison stops at the NUL, so bytes after it do not matter, and the length bounds it
    // if there is none.
    return std::strncmp(spellName, o.spellName, SPELL_NAME_LEN) == 0;
}

ItemInstance instanceOf(const ItemStack& s) {
    ItemInstance r;
    r.item = s.block == B_AIR ? s.item : IT_NONE;
    // A block has no instance form: item and count stay empty, so filled() is false.
    r.count = r.item != IT_NONE ? s.count : 0;
    r.upgradeLevel = s.upgradeLevel;
    r.imbueBits = s.imbueBits;
    for (int i = 0; i < MAX_ENCHANTS; ++i) r.enchants[i] = s.enchants[i];
    std::memcpy(r.gems, s.gems, sizeof r.gems);
    r.gemCount = s.gemCount;
    setSpellName(r.spellName, s.spellName);
    r.badge = s.badge;
    return r;
}

ItemStack stackOf(const ItemInstance& inst) {
    ItemStack s;
    s.item = inst.item;
    s.count = inst.count;
    s.upgradeLevel = inst.upgradeLevel;
    s.imbueBits = inst.imbueBits;
    for (int i = 0; i < MAX_ENCHANTS; ++i) s.enchants[i] = inst.enchants[i];
    std::memcpy(s.gems, inst.gems, sizeof s.gems);
    s.gemCount = inst.gemCount;
    setSpellName(s.spellName, inst.spellName);
    s.badge = inst.badge;
    return s;
}

void setSpellName(char (&dst)[SPELL_NAME_LEN], const char* src) {
    // At most 47 bytes are copied over these zeros, which leaves the terminator in place. The
    // source must not lie inside dst, as it would be wiped first.
    std::memset(dst, 0, SPELL_NAME_LEN);
    if (!src) return;
    // The source may itself be an unterminated 48-byte field.
    size_t n = strnlen(src, SPELL_NAME_LEN - 1);
    std::memcpy(dst, src, n);
}

void placeOneFromCursor(ItemStack& cursor, ItemStack& slot) {
    if (slot.empty()) {
        slot = cursor;
        slot.count = 1;
    } else if (slot.stacksWith(cursor) && slot.count < slot.cap()) {
        ++slot.count;
    } else {
        return;
    }
    if (--cursor.count < 1) cursor.clear();
}

void splitToCursor(ItemStack& cursor, ItemStack& slot) {
    const int n = slot.count;
    // The odd one goes to the cursor: 5 splits into 3 and 2, and 1 moves over whole, emptying the
    // slot. The cursor is overwritten, so it must be empty beforehand.
    const int half = n - n / 2;
    cursor = slot;
    cursor.count = half;
    slot.count = n - half;
    if (slot.count < 1) slot.clear();
}
