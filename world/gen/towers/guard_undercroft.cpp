/*
 * Lays out and carves underground room levels, shared by the guard tower's undercroft and the Rook
 * Keep's dungeon. A square is split at random into leaves, leaves that are large enough get a
 * room, and corridors are cut after that. Stream A drives the split alone, while stream B is
 * passed by reference through furnishing and then corridors, so an extra draw in a furnish
 * callback changes the corridors too. The undercroft holds its chests back until the carving is
 * done.
 */
#include <algorithm>

#include "world/gen/dungeons/catacomb.h"
#include "world/gen/gen_utils.h"
#include "world/gen/towers/guard_tower.h"

std::vector<int> undercroftFloors(uint32_t h, int H) {
    std::vector<int> floors;
    // H = 50 gives floor 30 and, with bit 7 set, floor 8; H = 49 would put the second at 7, so it
    // has one. At H = 27 the list is empty.
    if (H - 20 > 7) floors.push_back(H - 20);
    if (!floors.empty() && ((h >> 7) & 1u) && H - 42 > 7) floors.push_back(H - 42);
    return floors;
}

namespace {

// Corner and extents, relative to the level's centre.
struct Rect {
    int x, z, w, d;
};

// The square of half-width `half` round the centre cut into leaves, in the
// order they are taken.
std::vector<Rect> partition(uint32_t& A, int half) {
    std::vector<Rect> stack{{-half, -half, 2 * half, 2 * half}}, leaves;
    while (!stack.empty()) {
        const Rect r = stack.back();
        stack.pop_back();
        // The size tests come first, so a leaf too narrow to cut uses up no random number;
        // reordering them would change the layouts that follow.
        if (r.w <= 18 || r.d <= 18 || xorshiftStep(A) % 3u == 0) {
            leaves.push_back(r);
            continue;
        }
        const bool acrossZ = r.d > r.w && (xorshiftStep(A) & 1u);
        const int n = acrossZ ? r.d : r.w;
        int c = static_cast<int>(xorshiftStep(A) % static_cast<uint32_t>(n / 3)) + n / 3;
        // Both parts keep at least 9 cells: n = 19 draws c from 6 to 11, held to 9 or 10. Parts
        // therefore always shrink and the loop ends.
        c = std::max(std::min(c, n - 9), 9);
        if (acrossZ) {
            stack.push_back({r.x, r.z, r.w, c});
            // The part pushed last is taken first, so this far side comes earlier in the leaves,
            // and that order decides which rooms count as consecutive.
            stack.push_back({r.x, r.z + c, r.w, r.d - c});
        } else {
            stack.push_back({r.x, r.z, c, r.d});
            stack.push_back({r.x + c, r.z, r.w - c, r.d});
        }
    }
    return leaves;
}

}  // namespace

std::vector<UndercroftRoom> carveRoomLevel(StructCanvas& cv, const RoomLevelShape& s, uint32_t& A, uint32_t& B,
                                           const std::function<void(const UndercroftRoom&)>& furnish) {
    auto profile = [&](int x, int z) {
        cv.set(x, s.L, z, B_DUNGEON_BRICK);
        for (int y = s.L + 1; y <= s.L + s.air; ++y) cv.set(x, y, z, B_AIR);
        cv.set(x, s.L + s.air + 1, z, B_DUNGEON_BRICK);
    };
    std::vector<UndercroftRoom> rooms;
    for (const Rect& r : partition(A, s.half)) {
        const int a = r.w / 2 - 3, b = r.d / 2 - 3;
        // A room needs half-widths of 3, so a leaf side of 11 is dropped and one of 12 is kept. A
        // level can end up with no rooms at all.
        if (a <= 2 || b <= 2) continue;
        const UndercroftRoom room{s.X0 + r.x + r.w / 2, s.Z0 + r.z + r.d / 2, std::min(a, s.cap), std::min(b, s.cap)};
        rooms.push_back(room);
        for (int x = room.x - room.rx; x <= room.x + room.rx; ++x)
            for (int z = room.z - room.rz; z <= room.z + room.rz; ++z) profile(x, z);
        furnish(room);
    }
    // Writing i + 1 keeps the unsigned comparison right for an empty list, where size() - 1 would
    // wrap.
    for (size_t i = 0; i + 1 < rooms.size(); ++i) {
        const UndercroftRoom &p = rooms[i], &q = rooms[i + 1];
        if ((xorshiftStep(B) & 1u) == 0) {
            for (int x = std::min(p.x, q.x); x <= std::max(p.x, q.x); ++x) profile(x, p.z);
            for (int z = std::min(p.z, q.z); z <= std::max(p.z, q.z); ++z) profile(q.x, z);
        } else {
            profile(p.x, p.z);
            for (int z = std::min(p.z, q.z); z <= std::max(p.z, q.z); ++z) profile(p.x, z);
        }
    }
    return rooms;
}

void descendingSteps(StructCanvas& cv, int x, int L, int z) {
    for (int j = 1; j <= 20; ++j) {
        const int y = L + 1 - j;
        // Rows outside 1 to 255 are skipped: from L = 10 the steps stop after the tenth, at row 1.
        if (y >= 1 && y <= 255) cv.set(x - j, y, z, B_DUNGEON_BRICK);
    }
}

std::vector<UndercroftRoom> buildUndercroftLevel(StructCanvas& cv, int X0, int Z0, int L, int k, bool deeper) {
    // k enters both seeds, so levels under the same tower differ; the two salts keep layout and
    // loot apart.
    uint32_t A = cellHash(static_cast<uint32_t>(X0), static_cast<uint32_t>(Z0 + 997 * k), 44444u);
    uint32_t B = cellHash(static_cast<uint32_t>(X0 + 13 * k), static_cast<uint32_t>(Z0), 55555u);
    std::vector<PendingChest> stocked;
    const auto rooms = carveRoomLevel(cv, {X0, Z0, L, 14, 6, 4}, A, B, [&](const UndercroftRoom& room) {
        cv.set(room.x + room.rx - 1, L + 2, room.z + room.rz - 1, B_TORCH);
        // Draws of 0, 1 and 2 pass, so about three rooms in ten are stocked, with 4 to 9 iron ore
        // and 15 to 34 coins.
        if (xorshiftStep(B) % 10u > 2) return;
        ChestContents slots{};
        slots[0] = blockSlot(B_IRON_ORE, static_cast<int>(xorshiftStep(B) % 6u) + 4);
        slots[1] = itemSlot(IT_COIN, static_cast<int>(xorshiftStep(B) % 20u) + 15);
        if (k == 1) slots[2] = blockSlot(B_GOLD_ORE, 2);
        stocked.push_back({{room.x, L + 1, room.z}, slots});
    });
    if (deeper) descendingSteps(cv, X0 + 4, L, Z0 + 3);
    // Loot you can find: each stocked room's contents stand in a Chest, set
    // last so the corridors through the room centres do not cut it away; the
    // chest rule registers those inside the chunk.
    for (const PendingChest& c : stocked) {
        cv.set(c.pos.x, c.pos.y, c.pos.z, B_CHEST);
        cv.addChest(c.pos, c.slots);
    }
    return rooms;
}
