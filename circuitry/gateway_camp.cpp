// A player's zone behind a gateway: a site 1000 to 10000 blocks away drawn
// from the gateway, its count of zones and the player's name, levelled
// ground and a camp in the gateway's theme with a way back at its centre.
// The draws are spelled out bit for bit so one gateway gives one camp on
// every machine.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unordered_map>

#include "circuitry/camp_plan.h"
#include "circuitry/circuitry.h"
#include "world/world.h"

namespace {

struct Theme {
    BlockType top, fill, structure, accent;
    float weight;
    std::vector<BlockType> decorations;
    // Laid instead of a loose block (one that slides down into open space)
    // wherever the camp would leave one hanging: the desert's Sandstone over
    // the hut's room, above its doorways and under the pillars' caps, or a
    // sandy top over water. The same stone in another colour, which stays.
    BlockType steady;
};

const Theme& themeOf(BiomeTheme t) {
    static const Theme themes[8] = {
        {B_GRASS, B_STONE, B_STONE_BRICKS, B_GOLD_BLOCK, 0.12f,
         {B_WOOD, B_LEAVES, B_BUSH, B_MUSHROOM_BROWN, B_MUSHROOM_RED}, B_STONE_BRICKS},
        {B_SAND, B_SANDSTONE, B_SANDSTONE, B_GOLD_BLOCK, 0.04f, {B_CACTUS, B_SANDSTONE, B_DEAD_BUSH}, B_RED_SANDSTONE},
        {B_SNOW, B_STONE, B_SNOW, B_ICE, 0.06f, {B_SNOW, B_ICE, B_SPRUCE_LOG}, B_SNOW},
        {B_JUNGLE_GRASS, B_STONE, B_MOSSY_COBBLESTONE, B_GOLD_BLOCK, 0.20f,
         {B_BAMBOO, B_ROSE_BUSH, B_PALM_LOG, B_JUNGLE_LEAVES}, B_MOSSY_COBBLESTONE},
        {B_VOLCANIC_ROCK, B_LAVA_ROCK, B_OBSIDIAN, B_LAVA, 0.06f, {B_LAVA_ROCK, B_VOLCANIC_ROCK, B_OBSIDIAN},
         B_OBSIDIAN},
        {B_TROPICAL_SAND, B_STONE, B_STONE_BRICKS, B_GOLD_BLOCK, 0.06f, {B_LILYPAD, B_CORAL_BLUE, B_CORAL_ORANGE},
         B_STONE_BRICKS},
        {B_CRYSTAL_BLUE, B_CRYSTAL_PURPLE, B_CRYSTAL_BLUE, B_GOLD_BLOCK, 0.08f,
         {B_CRYSTAL_BLUE, B_CRYSTAL_GREEN, B_CRYSTAL_RED, B_CRYSTAL_PURPLE, B_CRYSTAL_GOLD}, B_CRYSTAL_BLUE},
        {B_MOSS_PATCH, B_STONE, B_DIRT, B_GOLD_BLOCK, 0.18f, {B_MUSHROOM_BROWN, B_MUSHROOM_RED, B_MOSS_PATCH, B_VINE},
         B_DIRT},
    };
    return themes[t & 7];
}

// One draw in [0, 1): the output rounded to single precision, scaled by 2^-32.
float unitDraw(std::mt19937& g) {
    const float u = static_cast<float>(static_cast<uint32_t>(g())) * 0x1p-32f;
    return u >= 1.0f ? 0.99999994f : u;
}

// An index below n without bias (multiply, and reject the short end).
uint32_t indexDraw(std::mt19937& g, uint32_t n) {
    uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(g())) * n;
    if (static_cast<uint32_t>(m) < n) {
        const uint32_t t = static_cast<uint32_t>(-n) % n;
        while (static_cast<uint32_t>(m) < t) m = static_cast<uint64_t>(static_cast<uint32_t>(g())) * n;
    }
    return static_cast<uint32_t>(m >> 32);
}

// The 64-bit multiply-shift hash of a byte string (little-endian words).
uint64_t murmur64a(const std::string& s, uint64_t seed) {
    constexpr uint64_t m = 0xc6a4a7935bd1e995ULL;
    constexpr int r = 47;
    const size_t len = s.size();
    const auto* data = reinterpret_cast<const unsigned char*>(s.data());
    uint64_t h = seed ^ (static_cast<uint64_t>(len) * m);
    const size_t whole = len / 8 * 8;
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t k = 0;
        for (int b = 7; b >= 0; --b) k = (k << 8) | data[i + b];
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    if (len & 7) {
        uint64_t k = 0;
        for (size_t b = len; b > whole; --b) k = (k << 8) | data[b - 1];
        h ^= k;
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

bool isOpen(BlockType b) { return b == B_AIR || b == B_WATER || b == B_SWAMP_WATER; }

bool isFluid(BlockType b) { return b == B_LAVA || b == B_WATER || b == B_SWAMP_WATER; }

// Every loose block the camp would leave over open space (what the camp
// writes below it, or else what the world holds there) becomes `steady`.
// The stand-in is solid, so nothing above it is left hanging in turn.
void steadyLooseBlocks(World& w, std::vector<World::CellWrite>& cells, BlockType steady) {
    std::unordered_map<glm::ivec3, size_t, IVec3Hash> last;
    last.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) last[cells[i].cell] = i;
    for (const auto& [cell, i] : last) {
        if (!isFallingType(cells[i].block) || cell.y < 1) continue;
        const glm::ivec3 below = cell - glm::ivec3(0, 1, 0);
        auto under = last.find(below);
        const BlockType b = under != last.end() ? cells[under->second].block : w.getBlock(below.x, below.y, below.z);
        if (isOpen(b)) cells[i].block = steady;
    }
}

// The first solid block from y = 200 down to 1, or -1.
int firstSolid(World& w, int x, int z) {
    for (int y = 200; y >= 1; --y)
        if (!isOpen(w.getBlock(x, y, z))) return y;
    return -1;
}

constexpr float ZONE_GATE_REST = 2.5f;

}  // namespace

void Circuitry::generatePlayerZone(GatewayData& gateway, const std::string& player, glm::vec3 p, glm::vec3& out) {
    if (!world) {
        std::cerr << "Gateway: no world pointer" << std::endl;
        out = p;
        return;
    }
    const std::string gateKey = portalKey(gateway.pos);
    PlayerZone& zone = gateway.zones[player];
    if (!zone.generated) {
        const uint32_t h = static_cast<uint32_t>(murmur64a(player, 0xc70f6907ULL));
        const uint32_t seed = (static_cast<uint32_t>(gateway.pos.x) * 73856093u) ^
                              (static_cast<uint32_t>(gateway.pos.z) * 19349663u) ^
                              (static_cast<uint32_t>(gateway.zoneCounter) * 1234567u) ^ (h * 2654435761u);
        gateway.zoneCounter += 1;
        std::mt19937 gen(seed);
        const float u1 = unitDraw(gen);
        const float u2 = unitDraw(gen);
        const float angle = u1 * 6.2831855f;
        const float d = std::fmaf(u2, 9000.0f, 1000.0f);
        int cx = gateway.pos.x + static_cast<int>(std::trunc(d * std::cos(angle)));
        int cz = gateway.pos.z + static_cast<int>(std::trunc(d * std::sin(angle)));

        for (int i = (cx >> 4) - 3; i <= (cx >> 4) + 3; ++i)
            for (int j = (cz >> 4) - 3; j <= (cz >> 4) + 3; ++j) world->ensureChunkGenerated(i, j);

        const int W = world->config.waterLevel;
        int sy = W + 1;
        const int y0 = firstSolid(*world, cx, cz);
        if (y0 >= 0) sy = y0;
        if (y0 >= 0 && y0 <= W) {
            // Under water: the first ring cell with dry ground, or with
            // nothing solid at all; else the camp stands just above the water.
            bool found = false;
            sy = W + 1;
            for (int r = 2; r <= 20 && !found; r += 2) {
                for (int dx = -r; dx <= r && !found; ++dx) {
                    for (int dz = -r; dz <= r && !found; ++dz) {
                        if (std::abs(dx) != r && std::abs(dz) != r) continue;
                        const int y = firstSolid(*world, cx + dx, cz + dz);
                        if (y >= 0 && y <= W) continue;
                        cx += dx;
                        cz += dz;
                        sy = y >= 0 ? y : W + 1;
                        found = true;
                    }
                }
            }
        }

        buildCamp(world, cx, sy, cz, gateway.theme, gen);
        zone.returnGate = glm::ivec3(cx, sy + 4, cz);
        zone.spawn = glm::vec3(static_cast<float>(cx) + 0.5f, static_cast<float>(sy + 6), static_cast<float>(cz) + 0.5f);
        gateways.erase(portalKey(zone.returnGate));
        gatewayStrings[portalKey(zone.returnGate)] = gateKey + "|" + player;
        zone.generated = true;
        std::cout << "Gateway remote zone for " << player << " at (" << cx << "," << sy << "," << cz
                  << ") theme=" << static_cast<int>(gateway.theme) << std::endl;
    }
    zone.returnPos = glm::vec3(p.x, p.y + 1.5f, p.z);
    // The player lands on the camp's gate and stood on the origin one: neither
    // acts for them until they have stepped off it.
    const std::string returnKey = portalKey(zone.returnGate);
    gatewayTimers[returnKey] = ZONE_GATE_REST;
    gatewayHolds[player].insert(gateKey);
    gatewayHolds[player].insert(returnKey);
    out = zone.spawn;
}

void Circuitry::buildCamp(World* w, int cx, int sy, int cz, BiomeTheme theme, std::mt19937& gen) {
    if (!w) return;
    // One batch: every touched chunk is meshed once, not once per block.
    w->setBlocks(planCamp(*w, cx, sy, cz, theme, gen));
}

std::vector<World::CellWrite> planCamp(World& world, int cx, int sy, int cz, BiomeTheme theme, std::mt19937& gen) {
    World* w = &world;
    const Theme& t = themeOf(theme);
    std::vector<World::CellWrite> cells;
    cells.reserve(1 << 16);
    auto put = [&](int x, int y, int z, BlockType b) { cells.push_back({glm::ivec3(x, y, z), b, 255}); };
    auto box = [&](int x0, int x1, int y0, int y1, int z0, int z1, BlockType b) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int z = z0; z <= z1; ++z) put(x, y, z, b);
    };

    // 1. Ground: fill up to the level or clear down to it, topped everywhere.
    // Each column is read before any write, and only its own writes touch it.
    for (int x = cx - 20; x <= cx + 20; ++x) {
        for (int z = cz - 20; z <= cz + 20; ++z) {
            int y0 = -1;
            bool found = false;
            for (int y = sy + 20; y >= sy - 20; --y) {
                if (y < 0 || y > 255) continue;
                if (!isOpen(w->getBlock(x, y, z))) {
                    y0 = y;
                    found = true;
                    break;
                }
            }
            if (found && y0 < sy)
                for (int y = y0 + 1; y <= sy; ++y) put(x, y, z, t.fill);
            if (found && y0 > sy)
                for (int y = sy + 1; y <= y0; ++y) put(x, y, z, B_AIR);
            put(x, sy, z, t.top);
        }
    }
    // 2. Platform in three steps.
    static constexpr int STEP_HX[3] = {9, 8, 7}, STEP_HZ[3] = {6, 5, 4};
    for (int k = 1; k <= 3; ++k)
        box(cx - STEP_HX[k - 1], cx + STEP_HX[k - 1], sy + k, sy + k, cz - STEP_HZ[k - 1], cz + STEP_HZ[k - 1],
            t.structure);
    // 3. Pillars with plus-shaped caps.
    auto pillar = [&](int x, int z) {
        for (int y = sy + 3; y <= sy + 9; ++y) put(x, y, z, t.structure);
        put(x, sy + 10, z, t.structure);
        put(x - 1, sy + 10, z, t.structure);
        put(x + 1, sy + 10, z, t.structure);
        put(x, sy + 10, z - 1, t.structure);
        put(x, sy + 10, z + 1, t.structure);
    };
    for (int x : {cx - 6, cx - 3, cx, cx + 3, cx + 6}) {
        pillar(x, cz - 4);
        pillar(x, cz + 4);
    }
    for (int z : {cz - 3, cz, cz + 3}) {
        pillar(cx - 7, z);
        pillar(cx + 7, z);
    }
    pillar(cx - 7, cz - 4);
    pillar(cx - 7, cz + 4);
    pillar(cx + 7, cz - 4);
    pillar(cx + 7, cz + 4);
    // 4. Beam ring.
    for (int z : {cz - 4, cz + 4}) box(cx - 7, cx + 7, sy + 11, sy + 11, z, z, t.structure);
    for (int x : {cx - 7, cx + 7}) box(x, x, sy + 11, sy + 11, cz - 4, cz + 4, t.structure);
    // 5. Gables, crowned with the accent.
    for (int z : {cz - 4, cz + 4}) {
        box(cx - 5, cx + 5, sy + 12, sy + 12, z, z, t.structure);
        box(cx - 3, cx + 3, sy + 13, sy + 13, z, z, t.structure);
        box(cx - 1, cx + 1, sy + 14, sy + 14, z, z, t.structure);
    }
    for (int z : {cz - 4, cz + 4}) {
        put(cx, sy + 15, z, t.accent);
        // Lava crowning a gable would run down over the roof and in at the
        // doors: it sits in a cup of the structure on its four sides.
        if (isFluid(t.accent))
            for (glm::ivec3 d : {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1)})
                put(cx + d.x, sy + 15, z + d.z, t.structure);
    }
    // 6. Hut walls, 7. doorways, 8. interior, 9. roof.
    for (int z : {cz - 2, cz + 2}) box(cx - 5, cx + 5, sy + 3, sy + 9, z, z, t.structure);
    for (int x : {cx - 5, cx + 5}) box(x, x, sy + 3, sy + 9, cz - 1, cz + 1, t.structure);
    for (int z : {cz - 2, cz + 2}) box(cx - 1, cx, sy + 3, sy + 6, z, z, B_AIR);
    box(cx - 4, cx + 4, sy + 3, sy + 10, cz - 1, cz + 1, B_AIR);
    box(cx - 5, cx + 5, sy + 10, sy + 10, cz - 2, cz + 2, t.structure);
    // 10. Torches at the foot of the four corner-row pillars.
    put(cx - 6, sy + 3, cz - 4, B_COPPER_TORCH);
    put(cx + 6, sy + 3, cz - 4, B_COPPER_TORCH);
    put(cx - 6, sy + 3, cz + 4, B_COPPER_TORCH);
    put(cx + 6, sy + 3, cz + 4, B_COPPER_TORCH);
    // 11. The way back: a Gateway Block on gold, gold on its four sides, air above.
    const glm::ivec3 gate(cx, sy + 4, cz);
    for (glm::ivec3 d : {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, -1, 0),
                         glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1)})
        put(gate.x + d.x, gate.y + d.y, gate.z + d.z, B_GOLD_BLOCK);
    put(gate.x, gate.y, gate.z, B_GATEWAY_BLOCK);
    for (int y = 1; y <= 3; ++y) put(gate.x, gate.y + y, gate.z, B_AIR);
    // 12. Decorations off the platform's footprint.
    const float q = 0.5f * t.weight;
    for (int x = cx - 19; x <= cx + 19; ++x) {
        for (int z = cz - 19; z <= cz + 19; ++z) {
            if (std::abs(x - cx) <= 9 && std::abs(z - cz) <= 6) continue;
            const float u = unitDraw(gen);
            if (q > u) {
                const uint32_t i = indexDraw(gen, static_cast<uint32_t>(t.decorations.size()));
                put(x, sy + 1, z, t.decorations[i]);
            }
        }
    }
    steadyLooseBlocks(*w, cells, t.steady);
    return cells;
}
