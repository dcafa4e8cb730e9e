#pragma once
// What the village tests share: sites built on demand, a record of the
// residents reported, builders' surroundings on flat ground.
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "struct_harness.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/villages/village.h"

// A site built on demand, not from the hashes of a real cell.
inline VillageSpot villageSiteAt(int cx, int cz, int vy, uint32_t vh = 1115273948u) {
    VillageSpot s;
    s.cx = cx;
    s.cz = cz;
    s.vy = vy;
    s.vh = vh;
    return s;
}

struct Residents {
    std::mutex m;
    std::vector<std::pair<glm::ivec3, glm::vec3>> got;
    // Reports by origin.
    std::map<std::tuple<int, int, int>, int> perOrigin() {
        std::lock_guard<std::mutex> lk(m);
        std::map<std::tuple<int, int, int>, int> per;
        for (auto& [o, p] : got) per[{o.x, o.y, o.z}]++;
        return per;
    }
};

inline VillageEnv envOnGround(int ground, Residents* res = nullptr, int wl = 96) {
    VillageEnv e;
    e.wl = wl;
    e.groundAt = [ground](int, int) { return ground; };
    if (res)
        e.resident = [res](glm::ivec3 o, glm::vec3 p) {
            std::lock_guard<std::mutex> lk(res->m);
            res->got.push_back({o, p});
        };
    return e;
}

// Seed 4 builds the village of cell (0, -1) at (514, -508); seed 1 that of
// cell (-1, -1) at (-522, -517), which holds every kind of building. The
// generation tool's `seeds village` / `structures` commands found them.
constexpr int SEED_CELL_0_M1 = 4;
constexpr int SEED_CELL_M1_M1 = 1;

// Plot centres, in plot order.
constexpr int VILLAGE_PLOTS[8][2] = {{0, -24}, {0, -46}, {0, 24}, {0, 46}, {-24, 0}, {-46, 0}, {24, 0}, {46, 0}};

// What plot k of a village holds: 0, 1, 2, 4 a house type, 3 a barn, 5 the fishing hall.
inline int plotBuilding(uint32_t vh, int k) { return static_cast<int>(villagePlotBuilding(vh, k)); }

// Where a house type keeps its chest, from its origin.
inline glm::ivec3 houseChestOffset(int type) {
    switch (type) {
    case 0: return {3, 1, -1};
    case 1: return {3, 1, 3};
    case 2: return {3, 1, 4};
    default: return {-1, 19, -1};
    }
}
