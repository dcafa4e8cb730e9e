// The ".portals" file: a saved world's portal pairs, gateways, zones and
// holds come back as they were and keep working; a cut or damaged file
// gives what it can and never a one-sided pair; through the game's save and
// load slots.
#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/portal_hooks.h"
#include "world/persistence/temp_dir.h"
#include "world/save_all.h"

namespace {
constexpr glm::ivec3 A1{0, 64, 0}, A2{10, 64, -3}, B1{-20, 64, 7}, WA{5, 0, 5}, WB{6, 255, 6};
const glm::ivec3 GATE{-37, 70, 512};

// A world's worth: a plain pair, a plain A waiting, a warp pair, a gateway
// with two players' zones, and holds on a portal and a gateway.
void populate(Circuitry& c) {
    c.placePortal(A1, B_PORTAL_A);
    c.placePortal(A2, B_PORTAL_A);
    c.placePortal(B1, B_PORTAL_B);  // pairs with A2, the latest waiting
    c.placePortal(WA, B_WARP_PORTAL_A);
    c.placePortal(WB, B_WARP_PORTAL_B);
    GatewayData& g = c.gateways[Circuitry::portalKey(GATE)];
    g.pos = GATE;
    g.theme = 6;
    g.zoneCounter = 2;
    g.frameTested = true;
    const std::pair<const char*, glm::ivec3> players[2] = {{"Ann", {4000, 101, -7}}, {"Zoe Player\t2", {-245, 80, 5665}}};
    for (const auto& [name, gate] : players) {
        PlayerZone& z = g.zones[name];
        z.generated = true;
        z.returnGate = gate;
        z.spawn = glm::vec3(gate) + glm::vec3(0.5f, 2.0f, 0.5f);
        z.returnPos = glm::vec3(-36.7f, 71.5f, 512.123456f);
        c.gatewayStrings[Circuitry::portalKey(gate)] = Circuitry::portalKey(GATE) + "|" + name;
    }
    c.gatewayHolds["Ann"].insert(Circuitry::portalKey(glm::ivec3(4000, 101, -7)));
    c.portalHolds["npc_7"] = Circuitry::PortalHold{Circuitry::portalKey(B1)};
}

// Every pair names its partner both ways.
void expectPairsHold(const Circuitry& c, const std::string& what) {
    const std::pair<const Circuitry::PortalTable*, const Circuitry::PortalTable*> sides[4] = {
        {&c.portalsA, &c.portalsB}, {&c.portalsB, &c.portalsA}, {&c.warpPortalsA, &c.warpPortalsB},
        {&c.warpPortalsB, &c.warpPortalsA}};
    for (const auto& [own, opposite] : sides)
        for (const auto& [key, e] : *own) {
            EXPECT_EQ(key, Circuitry::portalKey(e.pos)) << what;
            EXPECT_LE(static_cast<int64_t>(e.placeOrder), c.portalCounter) << what;
            if (e.partnerKey.empty()) continue;
            auto it = opposite->find(e.partnerKey);
            ASSERT_NE(it, opposite->end()) << what << ": " << key;
            EXPECT_EQ(it->second.partnerKey, key) << what;
        }
}
}  // namespace

TEST(PortalFile, ASavedWorldsPortalsAndGatewaysComeBackAndWork) {
    TempDir dir;
    const std::string path = dir.file("w.vxl.portals");
    Circuitry saved;
    populate(saved);
    ASSERT_TRUE(saved.savePortals(path));

    Circuitry c;
    c.placePortal({99, 9, 99}, B_PORTAL_B);  // the last world's: gone after the load
    c.gatewayTimers["1,2,3"] = 1.0f;
    c.loadPortals(path);
    EXPECT_FALSE(c.portalsB.count("99,9,99"));
    EXPECT_TRUE(c.gatewayTimers.empty());
    EXPECT_EQ(c.portalCounter, 5);
    for (const auto& [own, back] : {std::pair{&saved.portalsA, &c.portalsA}, std::pair{&saved.portalsB, &c.portalsB},
                                    std::pair{&saved.warpPortalsA, &c.warpPortalsA},
                                    std::pair{&saved.warpPortalsB, &c.warpPortalsB}}) {
        ASSERT_EQ(back->size(), own->size());
        for (const auto& [key, e] : *own) {
            const PortalEntry& b = back->at(key);
            EXPECT_EQ(b.pos, e.pos);
            EXPECT_EQ(b.warp, e.warp);
            EXPECT_EQ(b.partnerKey, e.partnerKey);
            EXPECT_EQ(b.placeOrder, e.placeOrder);
        }
    }
    const GatewayData& g = c.gateways.at(Circuitry::portalKey(GATE));
    EXPECT_EQ(g.theme, 6);
    EXPECT_EQ(g.zoneCounter, 2);
    EXPECT_TRUE(g.frameTested);
    ASSERT_EQ(g.zones.size(), 2u);
    const PlayerZone& ann = g.zones.at("Ann");
    EXPECT_EQ(ann.returnGate, glm::ivec3(4000, 101, -7));
    EXPECT_EQ(ann.spawn, saved.gateways.at(Circuitry::portalKey(GATE)).zones.at("Ann").spawn);
    EXPECT_EQ(ann.returnPos, glm::vec3(-36.7f, 71.5f, 512.123456f));  // every bit of the float
    EXPECT_TRUE(g.zones.count("Zoe Player 2"));  // a tab would split the line: a blank
    EXPECT_EQ(c.gatewayStrings.at("4000,101,-7"), "-37,70,512|Ann");
    EXPECT_EQ(c.gatewayStrings.size(), 2u);
    EXPECT_TRUE(c.gatewayHolds.at("Ann").count("4000,101,-7"));
    EXPECT_EQ(c.portalHolds.at("npc_7").key, Circuitry::portalKey(B1));

    // The pair works, and a block placed now pairs as it would have before.
    glm::vec3 pos, vel;
    ASSERT_TRUE(c.tryPortal(A2, "Ann", {}, pos, vel));
    EXPECT_EQ(pos, glm::vec3(B1) + glm::vec3(0.5f, 1.5f, 0.5f));
    ASSERT_TRUE(c.tryWarpPortal(WB, "Bob", {1.0f, 2.0f, 3.0f}, pos, vel));
    EXPECT_EQ(pos, glm::vec3(WA) + glm::vec3(0.5f, 1.5f, 0.5f));
    c.placePortal({3, 3, 3}, B_PORTAL_B);
    EXPECT_EQ(c.portalsB.at("3,3,3").placeOrder, 6u);
    EXPECT_EQ(c.portalsB.at("3,3,3").partnerKey, Circuitry::portalKey(A1));

    // No file: a world without portals.
    c.loadPortals(dir.file("none.portals"));
    EXPECT_TRUE(c.portalsA.empty() && c.gateways.empty() && c.gatewayStrings.empty() && c.portalHolds.empty());
    EXPECT_EQ(c.portalCounter, 0);
}

// Cut anywhere, the file gives the records of its whole lines, and never a
// pair that names its partner one way only.
TEST(PortalFile, ACutFileLoadsWhatItHolds) {
    Circuitry saved;
    populate(saved);
    const std::string text = saved.portalFileText();
    size_t lines = 0;
    for (size_t n = 0; n <= text.size(); ++n) {
        Circuitry c;
        c.readPortalFileText(std::string_view(text).substr(0, n));
        expectPairsHold(c, "cut at " + std::to_string(n));
        const size_t records = c.portalsA.size() + c.portalsB.size() + c.warpPortalsA.size() + c.warpPortalsB.size() +
                               c.gateways.size() + c.gatewayStrings.size() + c.portalHolds.size() +
                               c.gatewayHolds.size();
        if (n > 0 && text[n - 1] == '\n') ++lines;
        EXPECT_LE(records, lines + 1) << n;  // a cut line may still read whole
    }
    Circuitry whole;
    whole.readPortalFileText(text);
    EXPECT_EQ(whole.portalFileText().size(), text.size());
}

// Lines that cannot be right are passed over; the good ones beside them load.
TEST(PortalFile, DamagedLinesArePassedOver) {
    struct Case {
        const char* line;
        const char* what;
    };
    const Case bad[] = {
        {"portal\tC\t1,2,3\t-\t4", "no such table"},
        {"portal\tA\t1,256,3\t-\t4", "a row above the world"},
        {"portal\tA\t1,-1,3\t-\t4", "a row below the world"},
        {"portal\tA\t1,2\t-\t4", "two coordinates"},
        {"portal\tA\t1,2,3,\t-\t4", "a trailing comma"},
        {"portal\tA\t99999999999,2,3\t-\t4", "x beyond an int"},
        {"portal\tA\t1,2,3\t-\t-4", "a negative order"},
        {"portal\tA\t1,2,3\t-\t2147483648", "an order beyond the game's counter"},
        {"portal\tA\t1,2,3\t-", "a field short"},
        {"portal\tA\t1,2,3\t-\t4\textra", "a field over"},
        {"gateway\t1,2,3\t8\t0\t0", "theme 8"},
        {"gateway\t1,2,3\t1\t-1\t0", "a negative zone count"},
        {"gateway\t1,2,3\t1\t0\tyes", "a flag that is not 0 or 1"},
        {"zone\t7,7,7\t1,2,3\tnan 1 2\t1 2 3\tAnn", "a spawn not a number"},
        {"zone\t7,7,7\t1,2,3\t1 2 3\t1e30 2 3\tAnn", "a point far beyond the world"},
        {"zone\t7,7,7\t1,2,3\t1 2 3\t1 2\tAnn", "two numbers"},
        {"zone\t7,7,7\t1,2,3\t1 2 3\t1 2 3\t", "no player"},
        {"zone\t8,8,8\t1,2,3\t1 2 3\t1 2 3\tAnn", "a zone of a gateway that is not there"},
        {"counter\t-5", "a negative counter"},
        {"counter\tlots", "a counter not a number"},
        {"\t\t\t", "tabs only"},
        {"", "an empty line"},
    };
    const std::string good = "portal\tA\t0,64,0\t20,64,0\t1\nportal\tB\t20,64,0\t0,64,0\t2\n"
                             "gateway\t7,7,7\t3\t1\t1\n";
    for (const Case& k : bad) {
        Circuitry c;
        c.readPortalFileText(std::string(k.line) + "\n" + good + k.line);
        EXPECT_EQ(c.portalsA.size(), 1u) << k.what;
        EXPECT_EQ(c.portalsB.size(), 1u) << k.what;
        EXPECT_EQ(c.portalsA.at("0,64,0").partnerKey, "20,64,0") << k.what;
        EXPECT_EQ(c.portalCounter, 2) << k.what;
        ASSERT_EQ(c.gateways.size(), 1u) << k.what;
        EXPECT_EQ(c.gateways.at("7,7,7").theme, 3) << k.what;
        EXPECT_TRUE(c.gateways.at("7,7,7").zones.empty()) << k.what;
        EXPECT_TRUE(c.gatewayStrings.empty()) << k.what;
    }
    // A partner that does not name this block back leaves both waiting.
    Circuitry c;
    c.readPortalFileText("portal\tA\t0,64,0\t20,64,0\t1\nportal\tB\t20,64,0\t5,64,0\t2\nportal\tA\t5,64,0\t-\t3\n");
    EXPECT_EQ(c.portalsA.at("0,64,0").partnerKey, "");
    EXPECT_EQ(c.portalsB.at("20,64,0").partnerKey, "");
    EXPECT_EQ(c.portalCounter, 3);
    // A camp's gate is never an origin gateway.
    c.readPortalFileText("gateway\t7,7,7\t3\t1\t1\ngateway\t1,2,3\t0\t0\t0\nzone\t7,7,7\t1,2,3\t1 2 3\t1 2 3\tAnn\n");
    EXPECT_FALSE(c.gateways.count("1,2,3"));
    EXPECT_EQ(c.gatewayStrings.at("1,2,3"), "7,7,7|Ann");
    // Two zone lines of one gateway and player: the later is kept, and the
    // earlier's camp gate leads nowhere, so the file written next reads back
    // to the same tables.
    c.readPortalFileText("gateway\t7,7,7\t3\t1\t1\nzone\t7,7,7\t1,2,3\t1 2 3\t1 2 3\tAnn\n"
                         "zone\t7,7,7\t4,5,6\t4 5 6\t1 2 3\tAnn\n");
    ASSERT_EQ(c.gateways.at("7,7,7").zones.size(), 1u);
    EXPECT_EQ(c.gateways.at("7,7,7").zones.at("Ann").returnGate, glm::ivec3(4, 5, 6));
    EXPECT_EQ(c.gatewayStrings, (std::unordered_map<std::string, std::string>{{"4,5,6", "7,7,7|Ann"}}));
    Circuitry again;
    again.readPortalFileText(c.portalFileText());
    EXPECT_EQ(again.gatewayStrings, c.gatewayStrings);
    EXPECT_EQ(again.gateways.at("7,7,7").zones.size(), 1u);
    // A zone whose camp gate is another gateway takes that gateway away, and
    // with it that gateway's own zones: none of them leads anywhere.
    c.readPortalFileText("gateway\t7,7,7\t3\t1\t1\ngateway\t1,2,3\t0\t1\t0\n"
                         "zone\t7,7,7\t1,2,3\t1 2 3\t1 2 3\tAnn\nzone\t1,2,3\t9,9,9\t9 9 9\t1 2 3\tBo\n");
    EXPECT_FALSE(c.gateways.count("1,2,3"));
    EXPECT_EQ(c.gatewayStrings, (std::unordered_map<std::string, std::string>{{"1,2,3", "7,7,7|Ann"}}));
    again.readPortalFileText(c.portalFileText());
    EXPECT_EQ(again.gatewayStrings, c.gatewayStrings);
}

// The start-up fills the save slot with the file's writer: what the save
// wrote beside the world, the loader entering play calls reads back.
TEST(PortalFile, TheGamesSaveSlotAndLoaderCarryIt) {
    installCircuitry();
    ASSERT_TRUE(g_saveHooks.savePortals);
    TempDir dir;
    const std::string file = dir.file("w.vxl.portals");
    Circuitry& c = Circuitry::get();
    c.notifyBlockPlaced(A1, B_PORTAL_A);
    c.notifyBlockPlaced(B1, B_PORTAL_B);
    ASSERT_TRUE(g_saveHooks.savePortals(file));
    c.notifyBlockBroken(A1);
    c.notifyBlockBroken(B1);
    EXPECT_TRUE(c.portalsA.empty());
    c.loadPortals(file);
    EXPECT_EQ(c.portalsA.at(Circuitry::portalKey(A1)).partnerKey, Circuitry::portalKey(B1));
    glm::vec3 pos, vel;
    EXPECT_TRUE(g_portalHooks.portal(B1, "Ann", {}, pos, vel));
    EXPECT_EQ(pos, glm::vec3(A1) + glm::vec3(0.5f, 1.5f, 0.5f));

    c.readPortalFileText("");
    c.blockTypes.clear();
    g_circuitryHooks = CircuitryHooks{};
    g_portalHooks = PortalHooks{};
    g_saveHooks = SaveAllHooks{};
}
