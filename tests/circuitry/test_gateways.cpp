// Gateways and player zones: the gold frame test, where a zone lies and
// how its camp stands, what a second use changes, and through the body's
// teleport scan, that a trip neither bounces back nor out again.
#include <gtest/gtest.h>

#include <cmath>

#include "circuitry/camp_plan.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/portal_hooks.h"
#include "core/graphics_settings.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/teleport_scan.h"
#include "support/world_fixture.h"

namespace {

// A flat world: stone up to the water level, grass one above it.
struct FlatWorld {
    World w{WorldThreads::None};
    FlatWorld() { w.config.flatWorld = true; }
};

struct Gateways : ::testing::Test, FlatWorld {
    Circuitry c;
    const glm::ivec3 gate{0, 98, 0};
    Gateways() { c.world = c.readWorld = &w; }
    GatewayData& put(glm::ivec3 at, BiomeTheme theme = 0) {
        GatewayData& g = c.gateways[Circuitry::portalKey(at)];
        g.pos = at;
        g.theme = theme;
        return g;
    }
    glm::vec3 visit(GatewayData& g, const std::string& player, glm::vec3 p = {0.5f, 99.0f, 0.5f}) {
        glm::vec3 out{0.0f};
        c.generatePlayerZone(g, player, p, out);
        return out;
    }
};

// The drawn site of a zone (the camp's column when the ground there is dry).
glm::ivec3 drawnGate(glm::ivec3 gate, const std::string& player) {
    FlatWorld f;
    Circuitry c;
    c.world = &f.w;
    GatewayData g;
    g.pos = gate;
    glm::vec3 out;
    c.generatePlayerZone(g, player, glm::vec3(gate), out);
    return g.zones.at(player).returnGate;
}

}  // namespace

TEST_F(Gateways, AGoldBlockBesideAGatewayRerunsItsFrameTest) {
    c.world = c.readWorld = nullptr;
    c.placeGoldOrGateway(gate, B_GATEWAY_BLOCK);  // without a world the test waits
    GatewayData& g = c.gateways.at(Circuitry::portalKey(gate));
    EXPECT_LE(g.theme, 7);
    EXPECT_FALSE(g.frameTested);
    c.world = &w;
    c.placeGoldOrGateway(gate + glm::ivec3(2, 0, 0), B_GOLD_BLOCK);
    c.placeGoldOrGateway(gate + glm::ivec3(1, 1, 0), B_GOLD_BLOCK);
    EXPECT_FALSE(g.frameTested);
    c.placeGoldOrGateway(gate + glm::ivec3(0, 0, -1), B_GOLD_BLOCK);
    EXPECT_TRUE(g.frameTested);
    // Placing the gateway again keeps its record and theme.
    const BiomeTheme theme = g.theme;
    c.placeGoldOrGateway(gate, B_GATEWAY_BLOCK);
    EXPECT_EQ(c.gateways.at(Circuitry::portalKey(gate)).theme, theme);
}

// The first use builds the camp: its gate on gold with gold on four sides
// and air above, the spawn two above it, the way back filed under its key.
TEST_F(Gateways, AFirstUseBuildsTheCampAndASecondOnlyMovesTheReturnPoint) {
    GatewayData& g = put(gate, 0);
    const glm::vec3 spawn = visit(g, "Ann");
    const PlayerZone& z = g.zones.at("Ann");
    ASSERT_TRUE(z.generated);
    const glm::ivec3 r = z.returnGate;
    const float d = std::hypot(float(r.x - gate.x), float(r.z - gate.z));
    EXPECT_GE(d, 999.0f);
    EXPECT_LE(d, 10001.0f);
    EXPECT_EQ(r.y, w.config.waterLevel + 1 + 4);  // flat grass is the ground level
    EXPECT_EQ(spawn, glm::vec3(r) + glm::vec3(0.5f, 2.0f, 0.5f));
    EXPECT_EQ(w.getBlock(r.x, r.y, r.z), B_GATEWAY_BLOCK);
    for (glm::ivec3 d6 : {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1),
                          glm::ivec3(0, -1, 0)})
        EXPECT_EQ(w.getBlock(r.x + d6.x, r.y + d6.y, r.z + d6.z), B_GOLD_BLOCK);
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(w.getBlock(r.x, r.y + y, r.z), B_AIR);
    EXPECT_EQ(c.gatewayStrings.at(Circuitry::portalKey(r)), "0,98,0|Ann");
    EXPECT_EQ(g.zoneCounter, 1);
    EXPECT_EQ(z.returnPos, glm::vec3(0.5f, 100.5f, 0.5f));

    // Again: the same spawn, nothing written, the counter kept.
    poke(w, r.x, r.y, r.z, B_STONE);
    EXPECT_EQ(visit(g, "Ann", {1.0f, 99.0f, 0.0f}), spawn);
    EXPECT_EQ(w.getBlock(r.x, r.y, r.z), B_STONE);
    EXPECT_EQ(g.zoneCounter, 1);
    EXPECT_EQ(g.zones.at("Ann").returnPos, glm::vec3(1.0f, 100.5f, 0.0f));
}

TEST_F(Gateways, EachPlayerAndEachGatewayHasItsOwnZone) {
    GatewayData& g = put(gate);
    visit(g, "Ann");
    visit(g, "Bob");
    EXPECT_EQ(g.zoneCounter, 2);
    EXPECT_NE(g.zones.at("Ann").returnGate, g.zones.at("Bob").returnGate);
    GatewayData& h = put({50, 98, 0});
    visit(h, "Ann");
    EXPECT_NE(h.zones.at("Ann").returnGate, g.zones.at("Ann").returnGate);
    EXPECT_EQ(c.gatewayStrings.size(), 3u);
    // Bob's zone was drawn with the counter at 1: a fresh gateway at the
    // same place whose counter starts at 1 gives Bob that same site.
    GatewayData& again = c.gateways["again"];
    again.pos = gate;
    again.zoneCounter = 1;
    visit(again, "Bob");
    EXPECT_EQ(again.zones.at("Bob").returnGate.x, g.zones.at("Bob").returnGate.x);

    // Removing a gateway drops its ways back and its rest; camps stay.
    c.gatewayTimers["0,98,0"] = 2.0f;
    const std::string bobGate = Circuitry::portalKey(g.zones.at("Bob").returnGate);
    c.removeGateway(gate);
    EXPECT_FALSE(c.gatewayStrings.count(bobGate));
    EXPECT_FALSE(c.gatewayTimers.count("0,98,0"));
    EXPECT_FALSE(c.gateways.count("0,98,0"));
    EXPECT_EQ(c.gatewayStrings.size(), 2u);  // Ann's at the second gateway, Bob's at "again"
}

// A site under water moves to the first ring cell with dry ground; with
// none, the camp stands just above the water on the first column.
TEST(GatewaySites, UnderWaterTheSiteMovesOrTheCampStandsOnTheWater) {
    const glm::ivec3 gate{0, 98, 0};
    const glm::ivec3 site = drawnGate(gate, "Ann");
    for (bool dryCell : {true, false}) {
        World w{WorldThreads::None};
        Circuitry c;
        c.world = &w;
        const int W = w.config.waterLevel;
        Scene s{w, glm::ivec3(site.x, 0, site.z)};
        s.load(-40, -40, 40, 40);  // loaded and generated: nothing is made there
        // Sea over the whole neighbourhood; the floor lies 16 below the
        // water in the inner square and 30 below beyond it.
        for (int x = -20; x <= 20; ++x)
            for (int z = -20; z <= 20; ++z) {
                const int floorY = std::max(std::abs(x), std::abs(z)) <= 10 ? W - 16 : W - 30;
                s.set(x, floorY, z, B_SAND);
                s.fill(x, floorY + 1, z, x, W, z, B_WATER);
            }
        if (dryCell) s.fill(-2, W - 16, 1, -2, W + 4, 1, B_STONE);  // ring 2, met after (-2,-2..0)
        GatewayData& g = c.gateways["0,98,0"];
        g.pos = gate;
        g.theme = 1;
        glm::vec3 out;
        c.generatePlayerZone(g, "Ann", glm::vec3(0.5f), out);
        const glm::ivec3 r = g.zones.at("Ann").returnGate;
        if (dryCell) {
            EXPECT_EQ(r, glm::ivec3(site.x - 2, W + 4 + 4, site.z + 1));
            continue;
        }
        EXPECT_EQ(r, glm::ivec3(site.x, W + 1 + 4, site.z));
        // Filled with sandstone from the floor up, topped with sand; beyond
        // 20 blocks of reach only the top layer lies on the water, and as
        // sand would sink there, it is the desert's steady stone.
        for (int y = W - 15; y <= W; ++y) EXPECT_EQ(s.get(5, y, -5), B_SANDSTONE) << y;
        EXPECT_EQ(s.get(5, W + 1, -5), B_SAND);
        EXPECT_EQ(s.get(20, W + 1, 20), B_RED_SANDSTONE);
        EXPECT_EQ(s.get(20, W, 20), B_WATER);
    }
}

// Every theme's camp stands: built over ground it fills up to, a hill it
// cuts down, an overhang and deep water, each cell it wrote is still there
// after a while of the world's own ticks (sliding sand, falling blocks, lava
// and water), and nothing else in its neighbourhood moved either.
TEST(GatewayCamps, EveryThemesCampStands) {
    const int savedDist = g_renderDist;
    g_renderDist = 4;
    for (BiomeTheme theme = 0; theme < 8; ++theme) {
        World w{WorldThreads::None};
        const int sy = 70;
        Scene s{w, glm::ivec3(-3000, 0, 517)};
        s.load(-40, -40, 40, 40);
        s.fill(-30, 1, -30, 31, 40, 31, B_STONE);
        s.fill(-30, 41, -30, -1, 60, 31, B_STONE);   // low ground: filled up to the camp
        s.fill(0, 41, -30, 31, 78, 7, B_STONE);      // a hill: cut down to it
        s.fill(-1, 41, 8, 31, 69, 31, B_STONE);      // deep water in a basin: only a top
        s.fill(0, 41, 8, 30, 69, 30, B_WATER);       // layer lies on it
        s.fill(-30, 75, 10, -12, 78, 31, B_STONE);   // an overhang over a hollow
        s.fill(-30, 41, 10, -12, 74, 31, B_AIR);

        const glm::ivec3 c = s.at(0, sy, 0);
        std::mt19937 planned(1234u + theme), built(1234u + theme);
        const std::vector<World::CellWrite> plan = planCamp(w, c.x, sy, c.z, theme, planned);
        Circuitry().buildCamp(&w, c.x, sy, c.z, theme, built);
        std::unordered_map<glm::ivec3, BlockType, IVec3Hash> want;
        for (const World::CellWrite& cw : plan) want[cw.cell] = cw.block;

        const glm::ivec3 lo = c - glm::ivec3(22, 22, 22), hi = c + glm::ivec3(22, 22, 22);
        auto snapshot = [&] {
            std::vector<BlockType> cells;
            for (int x = lo.x; x <= hi.x; ++x)
                for (int y = lo.y; y <= hi.y; ++y)
                    for (int z = lo.z; z <= hi.z; ++z) cells.push_back(w.getBlock(x, y, z));
            return cells;
        };
        const std::vector<BlockType> before = snapshot();
        const glm::vec3 centre = glm::vec3(c) + glm::vec3(0.5f, 6.0f, 0.5f);
        for (int step = 0; step < 150; ++step) {
            w.update(centre, 0.1f);
            w.updateLava();
            w.updateWater();
            w.tickFallingBlocks(0.1f);
        }
        int moved = 0;
        for (const auto& [cell, block] : want) {
            const BlockType now = w.getBlock(cell.x, cell.y, cell.z);
            if (now != block && ++moved <= 5)
                ADD_FAILURE() << "theme " << int(theme) << ": block " << now << " where the camp put " << block
                              << " at " << cell.x - c.x << "," << cell.y - sy << "," << cell.z - c.z;
        }
        EXPECT_EQ(moved, 0) << "theme " << int(theme);
        EXPECT_TRUE(snapshot() == before) << "theme " << int(theme) << ": the camp's neighbourhood changed";
        EXPECT_TRUE(w.fallingBlocks.empty()) << "theme " << int(theme);
        // The way back stands where it was written: on gold, air above.
        EXPECT_EQ(w.getBlock(c.x, sy + 4, c.z), B_GATEWAY_BLOCK);
        EXPECT_EQ(w.getBlock(c.x, sy + 3, c.z), B_GOLD_BLOCK);
        for (int y = sy + 5; y <= sy + 9; ++y) EXPECT_EQ(w.getBlock(c.x, y, c.z), B_AIR) << int(theme) << " " << y;
    }
    g_renderDist = savedDist;
}

// The camp keeps the theme's look: the desert's Sandstone stands wherever
// it rests on something and only what would hang is laid in Red Sandstone;
// the volcanic lava crowns its gables in a cup of obsidian.
TEST(GatewayCamps, OnlyWhatWouldHangIsLaidInTheSteadyStone) {
    World w{WorldThreads::None};
    Scene s{w, glm::ivec3(0, 0, 0)};
    s.load(-30, -30, 30, 30);
    s.fill(-25, 1, -25, 25, 60, 25, B_STONE);
    const int sy = 60;
    struct Case {
        BiomeTheme theme;
        int x, dy, z;
        BlockType block;
    };
    const Case cases[] = {
        {1, 0, 10, 0, B_RED_SANDSTONE},    // the roof over the room
        {1, -5, 10, 0, B_SANDSTONE},       // the roof's edge, on the wall
        {1, -1, 7, -2, B_RED_SANDSTONE},   // over a doorway
        {1, -1, 8, -2, B_SANDSTONE},       // and on that
        {1, -5, 9, -2, B_SANDSTONE},       // a wall
        {1, -3, 9, -4, B_SANDSTONE},       // a pillar
        {1, -2, 10, -4, B_RED_SANDSTONE},  // its cap, over nothing
        {1, -3, 11, -4, B_SANDSTONE},      // the beam on the caps
        {1, 0, 14, -4, B_SANDSTONE},       // the gable's top
        {1, 0, 15, 4, B_GOLD_BLOCK},
        {1, 12, 0, 12, B_SAND},            // the ground
        {1, 0, 1, 6, B_SANDSTONE},         // the platform
        {0, 0, 10, 0, B_STONE_BRICKS},     // a theme without loose blocks keeps its own
        {0, 1, 15, -4, B_AIR},
        {4, 0, 15, -4, B_LAVA},
        {4, 1, 15, -4, B_OBSIDIAN},
        {4, -1, 15, 4, B_OBSIDIAN},
        {4, 0, 15, 3, B_OBSIDIAN},
        {4, 0, 15, 5, B_OBSIDIAN},
    };
    for (const Case& k : cases) {
        std::mt19937 gen(7u);
        std::unordered_map<glm::ivec3, BlockType, IVec3Hash> last;
        for (const World::CellWrite& cw : planCamp(w, 0, sy, 0, k.theme, gen)) last[cw.cell] = cw.block;
        auto it = last.find(glm::ivec3(k.x, sy + k.dy, k.z));
        const BlockType got = it == last.end() ? B_AIR : it->second;
        EXPECT_EQ(got, k.block) << "theme " << int(k.theme) << " at " << k.x << "," << k.dy << "," << k.z;
    }
}

TEST_F(Gateways, AGatewayRecordAtTheCampsGateIsErased) {
    const glm::ivec3 r = drawnGate(gate, "Ann");
    put(r);
    visit(put(gate), "Ann");
    EXPECT_FALSE(c.gateways.count(Circuitry::portalKey(r)));
    EXPECT_TRUE(c.gateways.count(Circuitry::portalKey(gate)));
}

TEST_F(Gateways, WithoutAWorldTheErrorLineIsWrittenAndNothingChanges) {
    c.world = nullptr;
    GatewayData& g = put(gate);
    testing::internal::CaptureStderr();
    const glm::vec3 p{3.0f, 99.0f, 4.0f};
    EXPECT_EQ(visit(g, "Ann", p), p);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Gateway: no world pointer\n");
    EXPECT_TRUE(g.zones.empty());
    EXPECT_EQ(g.zoneCounter, 0);
}

// One gateway position, counter and player name give one site, ground
// level and set of decorations on every run and every machine.
TEST_F(Gateways, ZonesAreReproducible) {
    using Cell = std::array<int, 4>;  // x, y, z, block
    struct Golden {
        glm::ivec3 gate;
        const char* player;
        BiomeTheme theme;
        std::array<int, 3> returnGate;
        std::vector<Cell> firstDecorations;
    };
    const Golden goldens[] = {
        {{0, 98, 0}, "Ann", 0, {5021, 101, -7178},
         {{5002, 98, -7194, B_MUSHROOM_RED}, {5003, 98, -7197, B_MUSHROOM_RED}, {5003, 98, -7188, B_MUSHROOM_BROWN},
          {5003, 98, -7183, B_LEAVES}}},
        {{-37, 70, 512}, "Zoe Player 123", 3, {-245, 101, 5665},
         {{-264, 98, 5648, B_PALM_LOG}, {-264, 98, 5665, B_PALM_LOG}, {-264, 98, 5666, B_BAMBOO},
          {-263, 98, 5648, B_PALM_LOG}}},
    };
    for (const Golden& k : goldens) {
        GatewayData& g = put(k.gate, k.theme);
        visit(g, k.player);
        const glm::ivec3 r = g.zones.at(k.player).returnGate;
        EXPECT_EQ((std::array<int, 3>{r.x, r.y, r.z}), k.returnGate) << k.player;
        const int sy = r.y - 4;
        std::vector<Cell> found;
        for (int x = r.x - 19; x <= r.x + 19 && found.size() < 4; ++x)
            for (int z = r.z - 19; z <= r.z + 19 && found.size() < 4; ++z) {
                if (std::abs(x - r.x) <= 9 && std::abs(z - r.z) <= 6) continue;
                const BlockType b = w.getBlock(x, sy + 1, z);
                if (b != B_AIR) found.push_back({x, sy + 1, z, static_cast<int>(b)});
            }
        EXPECT_EQ(found, k.firstDecorations) << k.player;
    }
}

namespace {
// The circuitry's slots as the start-up fills them, and the body of this
// machine's player, both given back afterwards.
struct ScanWired : ::testing::Test, FlatWorld {
    Circuitry& c = Circuitry::get();
    Camera cam;
    const glm::ivec3 gate{0, 98, 0};
    ScanWired() {
        installCircuitry();
        c.world = c.readWorld = &w;
        for (int cx = -1; cx <= 0; ++cx)
            for (int cz = -1; cz <= 0; ++cz) w.ensureChunkGenerated(cx, cz);
        g_camera = &cam;
        g_localUsername = "Ann";
        cam.walking = true;
    }
    ~ScanWired() override {
        c.gateways.clear();
        c.gatewayStrings.clear();
        c.gatewayTimers.clear();
        c.gatewayHolds.clear();
        c.blockTypes.clear();
        c.world = c.readWorld = nullptr;
        g_camera = nullptr;
        g_localUsername = "Player";
        g_circuitryHooks = CircuitryHooks{};
        g_portalHooks = PortalHooks{};
    }
    TeleportTrip frame(glm::vec3 feet) {
        cam.position = feet;
        const TeleportTrip t = teleportScan(cam, w, MoveKeys{}, "Ann");
        c.update(1.0f / 60.0f);
        return t;
    }
    // Standing still at feet for `seconds`: true when nothing moved the body.
    bool stays(glm::vec3 feet, float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            if (frame(feet) != TeleportTrip::None || cam.position != feet) return false;
        return true;
    }
};
}  // namespace

// A trip to the camp lets the player stay; walking off its gate and back
// takes them home, where the origin gateway waits until they step off too.
TEST_F(ScanWired, AGatewayTripNeitherBouncesBackNorOutAgain) {
    poke(w, gate.x, gate.y, gate.z, B_GATEWAY_BLOCK);
    c.notifyBlockPlaced(gate, B_GATEWAY_BLOCK);
    const glm::vec3 home{0.7f, 99.0f, 0.4f};
    ASSERT_EQ(frame(home), TeleportTrip::Gateway);
    const PlayerZone& z = c.gateways.at("0,98,0").zones.at("Ann");
    EXPECT_EQ(cam.position, z.spawn);
    const glm::vec3 onGate = glm::vec3(z.returnGate) + glm::vec3(0.5f, 1.0f, 0.5f);
    EXPECT_TRUE(stays(z.spawn, 0.3f));
    EXPECT_TRUE(stays(onGate, 5.0f));

    // Off the gate (and round the gold beside it), then back on: home.
    EXPECT_TRUE(stays(onGate + glm::vec3(2.0f, 0.0f, 0.0f), 0.1f));
    ASSERT_EQ(frame(onGate), TeleportTrip::Gateway);
    EXPECT_EQ(cam.position, home + glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_TRUE(stays(home, 5.0f));
    EXPECT_TRUE(stays(home + glm::vec3(0.0f, 0.0f, 1.6f), 0.1f));
    ASSERT_EQ(frame(home), TeleportTrip::Gateway);
    EXPECT_EQ(cam.position, z.spawn);
    EXPECT_EQ(c.gateways.at("0,98,0").zoneCounter, 1);
}
