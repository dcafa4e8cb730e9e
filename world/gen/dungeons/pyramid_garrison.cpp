// The pyramid's Goblins and Skeletons: a few in every core hall, one or two
// in every arm room, and the last level's boss. Generation only says where
// they stand; the frame loop spawns them from the reports.
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_utils.h"

std::vector<DungeonSpawnInfo> pyramidLevelMonsters(const PyramidSite& s, int L, int F) {
    const int X = s.X, Z = s.Z;
    const bool last = L == s.N - 1;
    std::vector<DungeonSpawnInfo> out;
    auto at = [&](int x, int z) {
        return glm::vec3(static_cast<float>(x), static_cast<float>(F + 1), static_cast<float>(z));
    };
    for (int i = 0; i <= L + 1; ++i) {
        const uint32_t h = cellHash(static_cast<uint32_t>(X + 7 * L + i), static_cast<uint32_t>(Z + 3 * L),
                                    55555u + static_cast<uint32_t>(i));
        DungeonSpawnInfo m;
        m.pos = at(X + static_cast<int>(h % 14u) - 7, Z + static_cast<int>((h >> 4) % 14u) - 7);
        m.floor = L;
        m.boss = last && i == 0;
        m.creature = static_cast<uint8_t>(1u - ((h >> 8) & 1u));
        out.push_back(m);
    }
    for (int a = ARM_NORTH; a <= ARM_EAST; ++a) {
        const int b = a + 1;
        const int px = armPointX(s, a), pz = armPointZ(s, a);
        for (int j = 0; j <= (last ? 1 : 0); ++j) {
            const uint32_t h = cellHash(static_cast<uint32_t>(px + j + L), static_cast<uint32_t>(pz),
                                        static_cast<uint32_t>(22221 + b + 10 * j));
            DungeonSpawnInfo m;
            m.pos = at(px + static_cast<int>(h % 6u) - 3, pz + static_cast<int>((h >> 4) % 6u) - 3);
            m.floor = L;
            m.creature = static_cast<uint8_t>(b & 1);  // Skeletons north and west, Goblins south and east
            out.push_back(m);
        }
    }
    return out;
}
