// Portal and warp-portal pairs: who pairs with whom, where a trip ends, the
// rest each traveller takes, and the same through the game's wiring as the
// NPCs and tornados reach it.
#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/portal_hooks.h"
#include "body/camera.h"
#include "input/teleport_scan.h"
#include "support/world_fixture.h"

namespace {
constexpr glm::ivec3 PORTAL_A1{0, 64, 0}, PORTAL_A2{10, 64, 0}, PORTAL_B1{20, 64, 0}, PORTAL_B2{30, 64, 0};

std::string partnerOf(const Circuitry::PortalTable& t, glm::ivec3 p) {
    return t.at(Circuitry::portalKey(p)).partnerKey;
}
}  // namespace

TEST(Portals, KeyIsTheCellsIntegersJoinedByCommas) {
    EXPECT_EQ(Circuitry::portalKey({-1, 0, 255}), "-1,0,255");
    EXPECT_EQ(Circuitry::portalKey({10, 64, -3}), "10,64,-3");
}

// The latest waiting block of the other letter is the partner; plain and warp
// portals share one counter but never pair with each other.
TEST(Portals, PairingTakesTheLatestWaitingBlockOfTheOtherLetter) {
    Circuitry c;
    c.placePortal(PORTAL_A1, B_PORTAL_A);
    c.placePortal(PORTAL_A2, B_PORTAL_A);
    c.placePortal({5, 70, 5}, B_WARP_PORTAL_B);  // waits: no warp A exists
    c.placePortal(PORTAL_B1, B_PORTAL_B);
    EXPECT_EQ(c.portalCounter, 4);
    EXPECT_EQ(c.portalsB.at(Circuitry::portalKey(PORTAL_B1)).placeOrder, 4u);
    EXPECT_EQ(partnerOf(c.portalsB, PORTAL_B1), Circuitry::portalKey(PORTAL_A2));
    EXPECT_EQ(partnerOf(c.portalsA, PORTAL_A2), Circuitry::portalKey(PORTAL_B1));
    EXPECT_EQ(partnerOf(c.warpPortalsB, {5, 70, 5}), "");
    c.placePortal(PORTAL_B2, B_PORTAL_B);
    EXPECT_EQ(partnerOf(c.portalsB, PORTAL_B2), Circuitry::portalKey(PORTAL_A1));

    // Removing A2 leaves B1 waiting; it does not take a block that already
    // waits, only one placed later.
    c.removePortals(PORTAL_B2);
    EXPECT_EQ(partnerOf(c.portalsA, PORTAL_A1), "");
    c.removePortals(PORTAL_A2);
    EXPECT_FALSE(c.portalsA.count(Circuitry::portalKey(PORTAL_A2)));
    EXPECT_EQ(partnerOf(c.portalsB, PORTAL_B1), "");
    const glm::ivec3 A3{40, 64, 0};
    c.placePortal(A3, B_PORTAL_A);
    EXPECT_EQ(partnerOf(c.portalsB, PORTAL_B1), Circuitry::portalKey(A3));
    EXPECT_EQ(partnerOf(c.portalsA, PORTAL_A1), "");
    // A warp portal A pairs with the waiting warp B, not with a plain B.
    c.placePortal({6, 70, 6}, B_WARP_PORTAL_A);
    EXPECT_EQ(partnerOf(c.warpPortalsA, {6, 70, 6}), "5,70,5");
}

// A trip ends 1.5 above the partner's centre; a plain portal stops the
// traveller, a warp portal keeps its velocity; the rest of 2 s covers every
// portal for that name and ends in the tick where it runs out.
TEST(Portals, TripsAndTheTravellersRest) {
    Circuitry c;
    c.placePortal(PORTAL_A1, B_PORTAL_A);
    c.placePortal(PORTAL_B1, B_PORTAL_B);
    c.placePortal(PORTAL_A2, B_WARP_PORTAL_A);
    c.placePortal(PORTAL_B2, B_WARP_PORTAL_B);
    const glm::vec3 v{3.0f, 4.0f, -5.0f};
    glm::vec3 pos{-7.0f}, vel{-7.0f};

    struct Case {
        const char* name;
        glm::ivec3 at;
        bool warp;
        glm::ivec3 partner;
        glm::vec3 vel;
    };
    for (const Case& k : {Case{"plain A", PORTAL_A1, false, PORTAL_B1, glm::vec3(0.0f)}, Case{"plain B", PORTAL_B1, false, PORTAL_A1, glm::vec3(0.0f)},
                          Case{"warp A", PORTAL_A2, true, PORTAL_B2, v}, Case{"warp B", PORTAL_B2, true, PORTAL_A2, v}}) {
        c.teleportCooldowns.clear();
        c.portalHolds.clear();  // each trip from where Ann stands anew
        ASSERT_TRUE(c.checkPortalAt(k.at, "Ann", v, pos, vel, k.warp)) << k.name;
        EXPECT_EQ(pos, glm::vec3(k.partner) + glm::vec3(0.5f, 1.5f, 0.5f)) << k.name;
        EXPECT_EQ(vel, k.vel) << k.name;
        EXPECT_FLOAT_EQ(c.teleportCooldowns.at("Ann"), 2.0f) << k.name;
    }
    // The wrong kind for the block, or a resting traveller: no trip, outputs untouched.
    c.teleportCooldowns.clear();
    pos = vel = glm::vec3(-7.0f);
    EXPECT_FALSE(c.tryWarpPortal(PORTAL_A1, "Ann", v, pos, vel));
    EXPECT_TRUE(c.tryPortal(PORTAL_A1, "Ann", v, pos, vel));
    pos = vel = glm::vec3(-7.0f);
    EXPECT_FALSE(c.tryWarpPortal(PORTAL_A2, "Ann", v, pos, vel));
    EXPECT_EQ(pos, glm::vec3(-7.0f));
    EXPECT_EQ(vel, glm::vec3(-7.0f));
    EXPECT_TRUE(c.tryWarpPortal(PORTAL_A2, "Bob", v, pos, vel));

    // Ann came out at B1: A1, which is not held for her, waits out the rest.
    c.stepTeleportCooldowns(1.5f);
    EXPECT_TRUE(c.teleportCooldowns.count("Ann"));
    EXPECT_FALSE(c.tryPortal(PORTAL_A1, "Ann", v, pos, vel));
    c.stepTeleportCooldowns(0.5f);
    EXPECT_FALSE(c.teleportCooldowns.count("Ann"));
    EXPECT_TRUE(c.tryPortal(PORTAL_A1, "Ann", v, pos, vel));

    // An unpaired block sends nobody.
    c.teleportCooldowns.clear();
    c.removePortals(PORTAL_B1);
    EXPECT_FALSE(c.tryPortal(PORTAL_A1, "Ann", v, pos, vel));
}

// Through the start-up wiring: blocks set down reach the portal tables, an
// NPC and a tornado travel through the two slots, and the tick ends the rest.
TEST(Portals, TheGamesWiringSharesOnePairingAndOneRestTable) {
    installCircuitry();
    Circuitry& c = Circuitry::get();
    c.notifyBlockPlaced(PORTAL_A1, B_PORTAL_A);
    c.notifyBlockPlaced(PORTAL_B1, B_PORTAL_B);
    c.notifyBlockPlaced(PORTAL_A2, B_WARP_PORTAL_A);
    c.notifyBlockPlaced(PORTAL_B2, B_WARP_PORTAL_B);
    const PortalHooks& w = g_portalHooks;
    ASSERT_TRUE(w.portal && w.warpPortal);
    glm::vec3 pos, vel;
    ASSERT_TRUE(w.portal(PORTAL_A1, "npc_7", {1.0f, 0.0f, 0.0f}, pos, vel));
    EXPECT_EQ(pos, glm::vec3(PORTAL_B1) + glm::vec3(0.5f, 1.5f, 0.5f));
    EXPECT_FALSE(w.warpPortal(PORTAL_A2, "npc_7", {}, pos, vel));
    ASSERT_TRUE(w.warpPortal(PORTAL_A2, "tornado_3,64,5", {2.0f, 0.0f, 1.0f}, pos, vel));
    EXPECT_EQ(vel, glm::vec3(2.0f, 0.0f, 1.0f));
    c.update(1.0f);
    c.update(1.0f);  // nothing looked at B1 for npc_7 meanwhile: it walked off
    EXPECT_TRUE(c.teleportCooldowns.empty());
    EXPECT_TRUE(c.portalHolds.empty());
    EXPECT_TRUE(w.portal(PORTAL_B1, "npc_7", {}, pos, vel));
    c.notifyBlockBroken(PORTAL_B1);
    EXPECT_EQ(c.portalsA.at(Circuitry::portalKey(PORTAL_A1)).partnerKey, "");

    c.clearPortalTables();
    c.blockTypes.clear();
    g_circuitryHooks = CircuitryHooks{};
    g_portalHooks = PortalHooks{};
}

// Through the body's teleport scan: a player who stands still on the portal
// they came out of stays there, long after the rest is over; stepping off
// and back on takes them through again. The same for a warp pair.
TEST(Portals, TheArrivalPortalWaitsUntilThePlayerStepsOff) {
    installCircuitry();
    Circuitry& c = Circuitry::get();
    World w{WorldThreads::None};
    w.config.flatWorld = true;
    for (int cx = -1; cx <= 0; ++cx)
        for (int cz = -1; cz <= 0; ++cz) w.ensureChunkGenerated(cx, cz);
    const int ground = w.config.waterLevel + 1;
    Camera cam;
    cam.walking = true;
    // One frame standing at feet: what the scan did, then the circuitry tick.
    auto frame = [&](glm::vec3 feet) {
        cam.position = feet;
        const TeleportTrip t = teleportScan(cam, w, MoveKeys{}, "Ann");
        c.update(1.0f / 60.0f);
        return t;
    };
    auto stays = [&](glm::vec3 feet, float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            if (frame(feet) != TeleportTrip::None || cam.position != feet) return false;
        return true;
    };
    struct Pair {
        BlockType a, b;
    };
    for (const Pair& k : {Pair{B_PORTAL_A, B_PORTAL_B}, Pair{B_WARP_PORTAL_A, B_WARP_PORTAL_B}}) {
        const glm::ivec3 a{2, ground, 3}, b{-9, ground, -6};
        poke(w, a.x, a.y, a.z, k.a);
        poke(w, b.x, b.y, b.z, k.b);
        c.notifyBlockPlaced(a, k.a);
        c.notifyBlockPlaced(b, k.b);
        const glm::vec3 onA = glm::vec3(a) + glm::vec3(0.5f, 1.0f, 0.5f);
        const glm::vec3 onB = glm::vec3(b) + glm::vec3(0.5f, 1.0f, 0.5f);

        ASSERT_EQ(frame(onA), TeleportTrip::Portal) << k.a;
        EXPECT_EQ(cam.position, glm::vec3(b) + glm::vec3(0.5f, 1.5f, 0.5f));
        EXPECT_TRUE(stays(cam.position, 0.5f)) << k.a;  // landing
        EXPECT_TRUE(stays(onB, 5.0f)) << k.a;            // standing, the rest long over
        EXPECT_TRUE(stays(onB + glm::vec3(1.2f, 0.0f, 0.0f), 0.5f)) << k.a;  // off it
        ASSERT_EQ(frame(onB), TeleportTrip::Portal) << k.a;
        EXPECT_EQ(cam.position, glm::vec3(a) + glm::vec3(0.5f, 1.5f, 0.5f));
        EXPECT_TRUE(stays(onA, 3.0f)) << k.a;
        c.notifyBlockBroken(a);
        c.notifyBlockBroken(b);
        poke(w, a.x, a.y, a.z, B_AIR);
        poke(w, b.x, b.y, b.z, B_AIR);
        for (int i = 0; i < 30; ++i) c.update(1.0f / 60.0f);
    }

    c.clearPortalTables();
    c.blockTypes.clear();
    g_circuitryHooks = CircuitryHooks{};
    g_portalHooks = PortalHooks{};
}
