// The body's teleport scan: which block near the body moves it, what it
// carries through, and where the gateways take it, against recording
// circuitry tables.
#include <cmath>
#include <map>
#include <set>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/teleport_wiring.h"
#include "circuitry/circuitry.h"
#include "core/portal_hooks.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "input/teleport_scan.h"
#include "support/world_fixture.h"
#include "world/portal_key.h"
#include "world/world.h"

namespace {

constexpr int FLOOR = 60;

// The circuitry's portal and gateway tables, as far as the scan reaches them.
struct FakeCircuitry {
    // Portals: the cells that refuse (cooldown, no partner); every call in order.
    std::set<std::string> refusing;
    std::vector<std::string> portalCalls;
    std::vector<glm::vec3> velocitiesIn;
    glm::vec3 partner{100.5f, 71.5f, 100.5f};
    // Gateways.
    std::map<std::string, GatewayView> gateways;
    std::map<std::string, float> rests;
    std::map<std::string, std::string> returnLinks;
    std::vector<glm::ivec3> goldChecks;
    std::vector<std::pair<std::string, glm::vec3>> zonesMade;
    glm::vec3 zoneSpawn{5000.5f, 90.0f, 20.5f};

    void install() {
        PortalHooks& h = g_portalHooks;
        auto portal = [this](bool warp) {
            return [this, warp](glm::ivec3 cell, const std::string& who, glm::vec3 v, glm::vec3& pos,
                                glm::vec3& vel) {
                const std::string key = portalKey(cell);
                portalCalls.push_back((warp ? "warp " : "portal ") + key + " " + who);
                velocitiesIn.push_back(v);
                if (refusing.count(key)) return false;
                pos = partner;
                vel = warp ? v : glm::vec3(0.0f);
                return true;
            };
        };
        h.portal = portal(false);
        h.warpPortal = portal(true);
        h.gatewayResting = [this](const std::string& k, const std::string&) { return rests.count(k) > 0; };
        h.restGateway = [this](const std::string& k, float s) { rests[k] = s; };
        h.gatewayReturnLink = [this](const std::string& k, std::string& link) {
            auto it = returnLinks.find(k);
            if (it == returnLinks.end()) return false;
            link = it->second;
            return true;
        };
        h.gatewayAt = [this](const std::string& k, const std::string&, GatewayView& out) {
            auto it = gateways.find(k);
            if (it == gateways.end()) return false;
            out = it->second;
            return true;
        };
        h.checkGatewayGoldFrame = [this](glm::ivec3 c) { goldChecks.push_back(c); };
        h.generatePlayerZone = [this](const std::string& k, const std::string&, glm::vec3 at, glm::vec3& spawn) {
            if (!gateways.count(k)) return false;
            zonesMade.emplace_back(k, at);
            spawn = zoneSpawn;
            return true;
        };
    }
};

struct TeleportScan : ::testing::Test {
    World world{WorldThreads::None};
    World zoneWorld{WorldThreads::None};  // any other world that was current
    Camera cam;
    FakeCircuitry circ;
    MoveKeys keys;

    void SetUp() override {
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(world, cx, cz);
        cam.walking = true;
        cam.position = {0.5f, FLOOR + 1.0f, 0.5f};
        cam.front = {0.0f, 0.0f, -1.0f};
        g_portalHooks = PortalHooks{};
        circ.install();
        g_mainWorld = &world;
        g_world = &world;
        g_localUsername = "Ann";
    }
    void TearDown() override {
        g_portalHooks = PortalHooks{};
        g_mainWorld = nullptr;
        g_world = nullptr;
        g_camera = nullptr;
        resetInputSeam();
    }
    // A teleport block in the floor row, one below the feet.
    glm::ivec3 put(int x, int z, BlockType b) {
        poke(world, x, FLOOR, z, b);
        return {x, FLOOR, z};
    }
    TeleportTrip scan() { return teleportScan(cam, world, keys, g_localUsername); }
    void gateway(glm::ivec3 cell, bool frameChecked = true) {
        GatewayView g;
        g.cell = cell;
        g.frameChecked = frameChecked;
        circ.gateways[portalKey(cell)] = g;
    }
};

TEST(PortalKey, JoinsTheThreeIntegersWithCommas) {
    EXPECT_EQ(portalKey({12, 64, -3}), "12,64,-3");
    EXPECT_EQ(portalKey({-2147483647 - 1, 0, 255}), "-2147483648,0,255");
}

// A gateway reaches 1.5 blocks from its centre, a portal 0.8.
TEST_F(TeleportScan, AGatewayReachesFartherThanAPortal) {
    const struct {
        const char* name;
        BlockType block;
        float away;  // from the block's centre, along x
        TeleportTrip trip;
    } rows[] = {
        {"gateway at 1.2", B_GATEWAY_BLOCK, 1.2f, TeleportTrip::Gateway},
        {"gateway at 1.6", B_GATEWAY_BLOCK, 1.6f, TeleportTrip::None},
        {"portal at 1.2", B_PORTAL_A, 1.2f, TeleportTrip::None},
        {"portal at 0.7", B_PORTAL_B, 0.7f, TeleportTrip::Portal},
        {"warp portal at 1.2", B_WARP_PORTAL_A, 1.2f, TeleportTrip::None},
        {"warp portal at 0.7", B_WARP_PORTAL_B, 0.7f, TeleportTrip::Portal},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const glm::ivec3 cell = put(0, 0, r.block);
        gateway(cell);
        circ.rests.clear();
        cam.position = {0.5f + r.away, FLOOR + 1.0f, 0.5f};
        EXPECT_EQ(scan(), r.trip);
        if (r.trip == TeleportTrip::None) EXPECT_EQ(cam.position, glm::vec3(0.5f + r.away, FLOOR + 1.0f, 0.5f));
        else EXPECT_NE(cam.position, glm::vec3(0.5f + r.away, FLOOR + 1.0f, 0.5f));
    }
}

// Lowest x first, then the lowest row, then the lowest z; a portal that
// refuses (cooling down, unpaired) lets the scan go on.
TEST_F(TeleportScan, TheFirstBlockInScanOrderThatMovesTheBodyWins) {
    cam.position = {0.5f, FLOOR + 0.5f, 0.5f};  // all cells within reach share the centre column
    // Everything is in the body's own column (dx = 0, dz = 0) or a neighbour
    // within 0.8: put them on three rows and two columns.
    poke(world, 0, FLOOR - 1, 0, B_PORTAL_A);       // row by-1
    poke(world, 0, FLOOR, 0, B_WARP_PORTAL_A);      // row by
    poke(world, 0, FLOOR + 1, 0, B_PORTAL_B);       // row by+1
    circ.refusing = {portalKey({0, FLOOR - 1, 0})};  // on cooldown
    EXPECT_EQ(scan(), TeleportTrip::Portal);
    EXPECT_EQ(circ.portalCalls,
              (std::vector<std::string>{"portal 0," + std::to_string(FLOOR - 1) + ",0 Ann",
                                        "warp 0," + std::to_string(FLOOR) + ",0 Ann"}));
    EXPECT_EQ(cam.position, circ.partner);

    // A gateway one column lower in x comes before all of them.
    circ.portalCalls.clear();
    cam.position = {0.5f, FLOOR + 0.5f, 0.5f};
    const glm::ivec3 gate = put(-1, 1, B_GATEWAY_BLOCK);
    gateway(gate);
    EXPECT_EQ(scan(), TeleportTrip::Gateway);
    EXPECT_TRUE(circ.portalCalls.empty());
    EXPECT_EQ(cam.position, circ.zoneSpawn);

    // While that gateway rests, the scan goes on to the portals.
    cam.position = {0.5f, FLOOR + 0.5f, 0.5f};
    EXPECT_EQ(scan(), TeleportTrip::Portal);
    EXPECT_EQ(circ.portalCalls.size(), 2u);
}

// What a portal carries: the body's momentum, one-off pushes of the held
// walking keys along the level view, and Space launching along the view by
// how near the centre it is pressed. A plain portal stops the body.
TEST_F(TeleportScan, APortalCarriesTheFramesMomentumAndTheSpaceLaunch) {
    const glm::vec3 front = glm::normalize(glm::vec3(0.0f, 0.6f, -0.8f));
    const struct {
        const char* name;
        BlockType block;
        float away;
        MoveKeys keys;
        glm::vec3 in;   // what reaches the portal
        glm::vec3 out;  // the body's velocity afterwards
    } rows[] = {
        {"warp, Space at the centre", B_WARP_PORTAL_A, 0.0f, {false, false, false, false, true, false},
         22.0f * front + glm::vec3(2.0f, -3.0f, 0.0f), 22.0f * front + glm::vec3(2.0f, -3.0f, 0.0f)},
        {"warp, Space 0.3 out", B_WARP_PORTAL_B, 0.3f, {false, false, false, false, true, false},
         (1.0f - 0.6f) * 22.0f * front + glm::vec3(2.0f, -3.0f, 0.0f),
         (1.0f - 0.6f) * 22.0f * front + glm::vec3(2.0f, -3.0f, 0.0f)},
        {"warp, Space 0.6 out", B_WARP_PORTAL_A, 0.6f, {false, false, false, false, true, false},
         glm::vec3(2.0f, -3.0f, 0.0f), glm::vec3(2.0f, -3.0f, 0.0f)},
        {"warp, W and A", B_WARP_PORTAL_A, 0.0f, {true, false, true, false, false, false},
         glm::vec3(2.0f - 5.0f, -3.0f, -5.0f), glm::vec3(2.0f - 5.0f, -3.0f, -5.0f)},
        {"warp, S and D", B_WARP_PORTAL_A, 0.0f, {false, true, false, true, false, false},
         glm::vec3(2.0f + 5.0f, -3.0f, 5.0f), glm::vec3(2.0f + 5.0f, -3.0f, 5.0f)},
        {"plain, Space at the centre", B_PORTAL_A, 0.0f, {false, false, false, false, true, false},
         22.0f * front + glm::vec3(2.0f, -3.0f, 0.0f), glm::vec3(0.0f)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        put(0, 0, r.block);
        cam.position = {0.5f + r.away, FLOOR + 1.0f, 0.5f};
        cam.front = front;
        cam.momentumX = 2.0f;
        cam.momentumZ = 0.0f;
        cam.verticalVelocity = -3.0f;
        keys = r.keys;
        circ.velocitiesIn.clear();
        ASSERT_EQ(scan(), TeleportTrip::Portal);
        ASSERT_EQ(circ.velocitiesIn.size(), 1u);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(circ.velocitiesIn[0][i], r.in[i], 1e-4f) << i;
        EXPECT_EQ(cam.position, circ.partner);
        EXPECT_NEAR(cam.momentumX, r.out.x, 1e-4f);
        EXPECT_NEAR(cam.verticalVelocity, r.out.y, 1e-4f);
        EXPECT_NEAR(cam.momentumZ, r.out.z, 1e-4f);
    }
}

// Into the zone: the frame checked first when it never was, the gateway
// rests 2.5 s, the zone is asked with where the player stands, the body
// stops at the spawn and the main world is current again.
TEST_F(TeleportScan, AGatewayTakesThePlayerToTheZoneAndLeavesTheMainWorldCurrent) {
    const glm::ivec3 gate = put(1, 0, B_GATEWAY_BLOCK);
    gateway(gate, false);
    cam.momentumX = 3.0f;
    cam.verticalVelocity = -4.0f;
    g_world = &zoneWorld;
    const glm::vec3 standing = cam.position;
    ASSERT_EQ(scan(), TeleportTrip::Gateway);
    EXPECT_EQ(circ.goldChecks, std::vector<glm::ivec3>{gate});
    EXPECT_EQ(circ.rests, (std::map<std::string, float>{{portalKey(gate), 2.5f}}));
    ASSERT_EQ(circ.zonesMade.size(), 1u);
    EXPECT_EQ(circ.zonesMade[0].first, portalKey(gate));
    EXPECT_EQ(circ.zonesMade[0].second, standing);
    EXPECT_EQ(cam.position, circ.zoneSpawn);
    EXPECT_EQ(cam.momentumX, 0.0f);
    EXPECT_EQ(cam.momentumZ, 0.0f);
    EXPECT_EQ(cam.verticalVelocity, 0.0f);
    EXPECT_EQ(g_world, &world);

    // A gateway whose frame was checked is not checked again; a block where
    // no gateway is filed moves nobody.
    circ.goldChecks.clear();
    circ.rests.clear();
    gateway(gate, true);
    cam.position = {0.5f, FLOOR + 1.0f, 0.5f};
    EXPECT_EQ(scan(), TeleportTrip::Gateway);
    EXPECT_TRUE(circ.goldChecks.empty());
    circ.gateways.clear();
    circ.rests.clear();
    cam.position = {0.5f, FLOOR + 1.0f, 0.5f};
    EXPECT_EQ(scan(), TeleportTrip::None);
    EXPECT_EQ(cam.position, glm::vec3(0.5f, FLOOR + 1.0f, 0.5f));
}

// The way back from a zone takes only its owner home: to where the owner
// stood on entering (raised 1.5), or above the gateway without such a record.
TEST_F(TeleportScan, AZonesWayBackTakesOnlyItsOwnerHome) {
    const glm::ivec3 home{40, 70, 40};
    const glm::ivec3 back = put(0, 1, B_GATEWAY_BLOCK);  // the zone's own gateway
    const struct {
        const char* name;
        std::string link;
        bool homeFiled, hasReturnPoint;
        bool moves;
        glm::vec3 dest;
    } rows[] = {
        {"owner with a return point", portalKey(home) + "|Ann", true, true, true, {33.5f, 72.5f, 41.5f}},
        {"owner without one", portalKey(home) + "|Ann", true, false, true, {40.5f, 72.0f, 40.5f}},
        {"another player's zone", portalKey(home) + "|Bob", true, true, false, {}},
        {"a link split at its last bar", portalKey(home) + "|x|Ann", true, true, false, {}},
        {"the home gateway is gone", portalKey(home) + "|Ann", false, true, false, {}},
        {"a link without an owner", portalKey(home), true, true, false, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        circ.gateways.clear();
        circ.rests.clear();
        circ.zonesMade.clear();
        circ.returnLinks = {{portalKey(back), r.link}};
        if (r.homeFiled) {
            GatewayView g;
            g.cell = home;
            g.frameChecked = true;
            g.hasReturnPoint = r.hasReturnPoint;
            g.returnPoint = {33.5f, 72.5f, 41.5f};
            circ.gateways[portalKey(home)] = g;
        }
        g_world = &zoneWorld;
        const glm::vec3 start{0.5f, FLOOR + 1.0f, 0.5f};
        cam.position = start;
        const TeleportTrip trip = scan();
        EXPECT_TRUE(circ.zonesMade.empty());
        if (r.moves) {
            EXPECT_EQ(trip, TeleportTrip::Gateway);
            EXPECT_EQ(cam.position, r.dest);
            EXPECT_EQ(circ.rests, (std::map<std::string, float>{{portalKey(back), 2.5f}}));
            EXPECT_EQ(g_world, &world);
        } else {
            EXPECT_EQ(trip, TeleportTrip::None);
            EXPECT_EQ(cam.position, start);
            EXPECT_TRUE(circ.rests.empty());
        }
    }
}

// Until the circuitry files its tables, nothing moves anybody.
TEST_F(TeleportScan, EmptyCircuitrySlotsMoveNobody) {
    g_portalHooks = PortalHooks{};
    for (BlockType b : {B_GATEWAY_BLOCK, B_PORTAL_A, B_WARP_PORTAL_B}) {
        put(0, 0, b);
        cam.position = {0.5f, FLOOR + 1.0f, 0.5f};
        EXPECT_EQ(scan(), TeleportTrip::None);
        EXPECT_EQ(cam.position, glm::vec3(0.5f, FLOOR + 1.0f, 0.5f));
    }
}

// Rows above the world's top are not read; the scan near the top still works.
TEST_F(TeleportScan, RowsOutsideTheWorldAreSkipped) {
    poke(world, 0, CHUNK_H - 1, 0, B_PORTAL_A);
    cam.position = {0.5f, static_cast<float>(CHUNK_H) - 0.5f, 0.5f};
    EXPECT_EQ(scan(), TeleportTrip::Portal);
    cam.position = {0.5f, 0.2f, 0.5f};
    poke(world, 0, 0, 0, B_AIR);
    EXPECT_EQ(scan(), TeleportTrip::None);
}

// The game's own wiring: the frame's portal step reads the held keys, moves
// the camera and points the circuitry at the main world after a gateway.
TEST_F(TeleportScan, TheFramesPortalStepRunsTheScanThroughTheGameWiring) {
    std::set<int> held{GLFW_KEY_SPACE};
    inputSeam().keyDown = [&](GLFWwindow*, int key) { return held.count(key) > 0; };
    g_camera = &cam;

    put(0, 0, B_WARP_PORTAL_A);
    cam.front = {0.0f, 1.0f, 0.0f};
    cam.momentumX = cam.momentumZ = cam.verticalVelocity = 0.0f;
    portalStep(0.016f);
    EXPECT_EQ(cam.position, circ.partner);
    EXPECT_NEAR(cam.verticalVelocity, 22.0f, 1e-4f);

    // Typing in a text line: Space is a letter there and launches nothing.
    cam.position = {0.5f, FLOOR + 1.0f, 0.5f};
    cam.verticalVelocity = 0.0f;
    cam.keysTyping = true;
    portalStep(0.016f);
    EXPECT_EQ(cam.position, circ.partner);
    EXPECT_NEAR(cam.verticalVelocity, 0.0f, 1e-4f);
    cam.keysTyping = false;

    Circuitry& c = Circuitry::get();
    World* const savedWorld = c.world;
    c.world = &zoneWorld;
    g_world = &zoneWorld;
    poke(zoneWorld, 0, FLOOR, 0, B_GATEWAY_BLOCK);
    addChunk(zoneWorld, 0, 0);
    gateway({0, FLOOR, 0});
    cam.position = {0.5f, FLOOR + 1.0f, 0.5f};
    portalStep(0.016f);
    EXPECT_EQ(cam.position, circ.zoneSpawn);
    EXPECT_EQ(g_world, &world);
    EXPECT_EQ(c.world, &world);
    c.world = savedWorld;
}

}  // namespace
