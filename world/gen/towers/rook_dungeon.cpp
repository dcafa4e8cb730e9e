/*
 * Builds one level of the Rook Keep's dungeon on the shared room carver, adding torches, loot,
 * traps and, on the last level, a vault. Chests and traps are collected while rooms are carved and
 * their blocks placed at the end. Traps are handed back in the result for the caller to filter and
 * register.
 */
#include <algorithm>

#include "world/gen/dungeons/catacomb.h"
#include "world/gen/dungeons/trap_record.h"
#include "world/gen/gen_utils.h"
#include "world/gen/towers/rook_keep.h"

RookLevel buildRookKeepLevel(StructCanvas& cv, int X, int Z, int L, int k, bool deeper, bool last) {
    uint32_t A = cellHash(static_cast<uint32_t>(X), static_cast<uint32_t>(Z + 997 * k), 77777u);
    uint32_t B = cellHash(static_cast<uint32_t>(X + 17 * k), static_cast<uint32_t>(Z), 88888u);
    RookLevel lv;
    std::vector<PendingChest> chests;
    lv.rooms = carveRoomLevel(cv, {X, Z, L, 20, 7, 5}, A, B, [&](const UndercroftRoom& room) {
        cv.set(room.x + room.rx - 1, L + 2, room.z - room.rz + 1, B_TORCH);
        cv.set(room.x - room.rx + 1, L + 2, room.z + room.rz - 1, B_TORCH);
        const glm::ivec3 centre{room.x, L + 1, room.z};
        // Draws 0 to 3 pass, so about four rooms in ten get a chest: 6 to 13 iron ore, 1 to 4 gold
        // ore and 20 to 59 coins. Deeper levels add to that.
        if (xorshiftStep(B) % 10u <= 3) {
            ChestContents slots{};
            slots[0] = blockSlot(B_IRON_ORE, static_cast<int>(xorshiftStep(B) & 7u) + 6);
            slots[1] = blockSlot(B_GOLD_ORE, static_cast<int>(xorshiftStep(B) & 3u) + 1);
            slots[2] = itemSlot(IT_COIN, static_cast<int>(xorshiftStep(B) % 40u) + 20);
            if (k >= 1) slots[3] = itemSlot(IT_HEALTH_POTION, 2);
            if (k == 2) slots[4] = blockSlot(B_DIAMOND_ORE, 1);
            chests.push_back({centre, slots});
        }
        // The k test comes first, so the top level has no traps and spends no draw on them.
        // Elsewhere about two rooms in ten get one.
        if (k >= 1 && xorshiftStep(B) % 10u <= 1) {
            const int kind = static_cast<int>(xorshiftStep(B) & 3u);
            // A blade needs an axis to swing on.
            const glm::ivec3 axis = kind == TRAP_BLADE ? glm::ivec3(1, 0, 0) : glm::ivec3(0);
            lv.traps.push_back(dungeonTrap(kind, centre, axis, 0));
        }
    });
    if (deeper) descendingSteps(cv, X + 5, L, Z + 4);
    if (last && !lv.rooms.empty()) {
        // Takes the middle room in layout order: index 2 of five, or 0 when there is just one. The
        // check for an empty list above protects this access.
        const UndercroftRoom& v = lv.rooms[lv.rooms.size() / 2];
        // The vault is 19 cells square and six high, larger than a room, whose half-widths stop at
        // 7 and height at 5.
        for (int x = v.x - 9; x <= v.x + 9; ++x)
            for (int z = v.z - 9; z <= v.z + 9; ++z) {
                cv.set(x, L, z, B_DUNGEON_BRICK);
                for (int y = L + 1; y <= L + 6; ++y) cv.set(x, y, z, B_AIR);
                cv.set(x, L + 7, z, B_DUNGEON_BRICK);
            }
        chests.push_back({{v.x, L + 1, v.z}, rookKeepVaultChest()});
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) cv.set(v.x + dx, L + 2, v.z + dz, B_COPPER_LAMP);
        lv.vault = true;
    }
    // Set last, so corridors, steps and the vault's hollow cut none of them
    // away: the loot stands in Chests (a chest on a lava drain's cell moves
    // one cell east), and each lava drain trap stands in its block.
    for (const TrapCell& t : lv.traps)
        if (t.kind == TRAP_LAVA_DRAIN) cv.set(t.pos.x, t.pos.y, t.pos.z, B_LAVA_DRAIN);
    for (PendingChest c : chests) {
        // A chest and a trap from the same room share its centre. The moved position serves both
        // the block and the registration, so they stay together.
        for (const TrapCell& t : lv.traps)
            if (t.kind == TRAP_LAVA_DRAIN && t.pos == c.pos) c.pos.x += 1;
        cv.set(c.pos.x, c.pos.y, c.pos.z, B_CHEST);
        cv.addChest(c.pos, c.slots);
    }
    return lv;
}
