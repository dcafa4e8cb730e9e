// Step 22: the worker replies first, then gossip, caravans, colonies, the
// sound inputs, the pet battle and the companion picker, each once.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/creatures/caravan_step.h"
#include "app/frame_steps.h"
#include "core/pending_callbacks.h"
#include "env_step_fixture.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "core/hud_pass_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/pet_battle_wiring.h"

namespace {

struct Society : EnvStep {
    std::vector<std::string> calls;
    size_t caravans = 0;
    void SetUp() override {
        EnvStep::SetUp();
        reopenPendingCallbacks();
        SocietySteps& h = g_societySteps;
        h.gossip = [this](float) { calls.push_back("gossip"); };
        h.caravans = [this](float) {
            calls.push_back("caravans");
            return caravans;
        };
        h.colonySpawns = [this](float) { calls.push_back("colonies"); };
        h.petBattle = [this](float) { calls.push_back("battle"); };
        h.companionPicker = [this](float) { calls.push_back("picker"); };
    }
    void TearDown() override {
        g_petBattleOpen = g_companionPickerOpen = false;
        EnvStep::TearDown();
    }
    // One frame's replies and clocks, `dt` seconds long.
    void frame(float dt = 0.05f) {
        FrameContext f;
        f.dt = dt;
        stepRepliesAndClocks(f);
    }
};

TEST_F(Society, EachTickRunsOnceAFrameAfterTheRepliesInItsOrder) {
    g_petBattleOpen = g_companionPickerOpen = true;
    queuePendingCallback("hello", [this](const std::string& r) { calls.push_back("reply " + r); });
    const float clock = g_gameTime;
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"reply hello", "gossip", "caravans", "colonies", "battle", "picker"}));
    EXPECT_FLOAT_EQ(g_gameTime, clock + 0.05f);
    calls.clear();
    g_petBattleOpen = g_companionPickerOpen = false;
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"gossip", "caravans", "colonies"}));
}

TEST_F(Society, WithoutAWorldNoCaravanOrColonyMoves) {
    g_world = nullptr;
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"gossip"});
}

TEST_F(Society, ANewCaravanIsAnnouncedAtTheEnd) {
    notifyFront("older", 3.0f, 1, 1, 1);
    caravans = 1;
    frame();
    ASSERT_EQ(noticeTexts(), (std::vector<std::string>{"older", "A merchant caravan has arrived nearby!"}));
    expectNotice(g_questNotifs.back(), "A merchant caravan has arrived nearby!", 5.0f, 1.0f, 0.85f, 0.3f);
    frame();  // the same caravan
    caravans = 0;
    frame();  // it left
    caravans = 1;
    frame();  // another came
    EXPECT_EQ(g_questNotifs.size(), 3u);
}

// The game's own caravan step, stepped with the frame's time.
struct CaravanSlot : Society {
    NPCManager npcs;
    void SetUp() override {
        Society::SetUp();
        npcs.clock = [] { return 0.0; };
        g_npcs = &npcs;
        readCaravanClockScale();
        g_societySteps.caravans = SocietySteps{}.caravans;
    }
    void TearDown() override {
        g_npcs = nullptr;
        Society::TearDown();
    }
    size_t arrivals() const {
        return static_cast<size_t>(std::count_if(g_questNotifs.begin(), g_questNotifs.end(), [](const QuestNotif& n) {
            return n.text == "A merchant caravan has arrived nearby!";
        }));
    }
};

TEST_F(CaravanSlot, TheFirstCaravanIsAnnouncedOnceWhenItArrives) {
    for (int i = 0; i < 29; ++i) frame(1.0f);
    EXPECT_EQ(arrivals(), 0u);
    EXPECT_TRUE(npcs.npcs.empty());
    frame(1.0f);
    ASSERT_EQ(npcs.caravans.size(), 1u);
    EXPECT_EQ(arrivals(), 1u);
    expectNotice(g_questNotifs.back(), "A merchant caravan has arrived nearby!", 5.0f, 1.0f, 0.85f, 0.3f);
    // Around the camera's feet: the merchant stands 100 to 160 blocks out.
    const NPC* merchant = npcs.find(npcs.caravans[0].merchant);
    ASSERT_NE(merchant, nullptr);
    const float d = std::hypot(merchant->pos.x - camera.position.x, merchant->pos.z - camera.position.z);
    EXPECT_GE(d, 99.9f);
    EXPECT_LT(d, 160.0f);
    for (int i = 0; i < 50; ++i) frame(1.0f);
    EXPECT_EQ(npcs.caravans.size(), 1u);
    EXPECT_EQ(arrivals(), 1u);
}

TEST_F(CaravanSlot, TheEndToEndClockScaleSpeedsTheCaravans) {
    ::setenv("DM_CARAVAN_CLOCK_SCALE", "5", 1);
    readCaravanClockScale();
    ::unsetenv("DM_CARAVAN_CLOCK_SCALE");
    for (int i = 0; i < 5; ++i) frame(1.0f);
    EXPECT_TRUE(npcs.caravans.empty());
    frame(1.0f);  // 30 s of caravan time
    EXPECT_EQ(npcs.caravans.size(), 1u);
    EXPECT_FLOAT_EQ(npcs.caravanTime, 30.0f);
}

TEST_F(CaravanSlot, AGameJoinedToAHostRunsNoCaravans) {
    Joined joined;
    for (int i = 0; i < 70; ++i) frame(1.0f);
    EXPECT_TRUE(npcs.caravans.empty());
    EXPECT_TRUE(npcs.npcs.empty());
    EXPECT_TRUE(npcs.holograms.empty());
    EXPECT_EQ(arrivals(), 0u);
}

// The game's own colony step: colonists settle around the camera's feet at
// the world's colony rate, and not at all in a game joined to a host.
struct ColonySlot : Society {
    NPCManager npcs;
    void SetUp() override {
        Society::SetUp();
        npcs.clock = [] { return 0.0; };
        world.config.villageFrequency = 0.5f;  // a try at 3 s, then every 8 s
        poke(world, 0, 64, 12, B_STONE_BRICKS);  // a settlement floor 12 blocks out
        g_npcs = &npcs;
        g_societySteps.colonySpawns = SocietySteps{}.colonySpawns;
    }
    void TearDown() override {
        g_npcs = nullptr;
        Society::TearDown();
    }
    size_t colonists() const {
        return static_cast<size_t>(
            std::count_if(npcs.npcs.begin(), npcs.npcs.end(), [](const NPC& n) { return n.colonist; }));
    }
};

TEST_F(ColonySlot, AColonistSettlesOnTheFloorNearTheCamera) {
    frame(1.0f);
    frame(1.0f);
    EXPECT_EQ(colonists(), 0u);
    frame(1.0f);
    ASSERT_EQ(colonists(), 1u);
    const auto it = std::find_if(npcs.npcs.begin(), npcs.npcs.end(), [](const NPC& n) { return n.colonist; });
    EXPECT_EQ(it->pos, glm::vec3(0.5f, 65.0f, 12.5f));
    EXPECT_TRUE(it->persistent);
}

TEST_F(ColonySlot, AGameJoinedToAHostGrowsNoColony) {
    {
        Joined joined;
        for (int i = 0; i < 30; ++i) frame(1.0f);
        EXPECT_TRUE(npcs.npcs.empty());
    }
    frame(3.0f);
    EXPECT_EQ(colonists(), 1u);
}

// The game's own picker step: the previews turn only while the picker is
// open.
struct PickerSlot : Society {
    void SetUp() override {
        Society::SetUp();
        installPetBattleScreens();
        g_societySteps.companionPicker = SocietySteps{}.companionPicker;
        g_companionPickOrbit = 0.0f;
    }
    void TearDown() override {
        g_hudPassHooks = HudPassHooks{};
        g_interactHooks = InteractHooks{};
        g_companionPickOrbit = 0.0f;
        Society::TearDown();
    }
};

TEST_F(PickerSlot, TheOrbitGrowsBySevenTenthsOfTheFrameTimeWhileOpen) {
    g_companionPickerOpen = true;
    frame();
    frame();
    EXPECT_NEAR(g_companionPickOrbit, 0.7f * 0.1f, 1e-6f);
    g_companionPickerOpen = false;
    frame();
    EXPECT_NEAR(g_companionPickOrbit, 0.7f * 0.1f, 1e-6f);
}

TEST_F(Society, ARoofOfAnySolidKindKeepsTheRainOff) {
    // The player stands at y 65: the eye at 66.6, the head's top at 66.8.
    struct Case {
        int y;
        BlockType block;
        bool roof;
    };
    const Case cases[] = {
        {67, B_STONE, true},          // directly above the head
        {68, B_OAK_PLANKS, true},     // two blocks above the eye
        {255, B_GLASS, true},         // at the top of the world
        {67, B_WATER, false},         // fluids let it through
        {70, B_SWAMP_WATER, false},
        {70, B_LAVA, false},
        {66, B_STONE, false},         // the eye's own cell is not above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        poke(world, 0, c.y, 0, c.block);
        EXPECT_EQ(roofAbove(world, camera.eye()), c.roof);
        poke(world, 0, c.y, 0, B_AIR);
    }
    EXPECT_FALSE(roofAbove(world, {0.5f, 255.5f, 0.5f}));  // nothing above the top
}

TEST_F(Society, FootstepFamiliesByTheBlockUnderfoot) {
    const std::pair<BlockType, int> table[] = {
        {B_STONE, 1},       {B_TUNDRA_ROCK, 1},  {B_STONE_BRICKS, 1}, {B_ALABASTER_SLAB, 1}, {B_OAK_PLANKS, 2},
        {B_LADDER, 2},      {B_POWERED_RAIL, 2}, {B_WOOD_TOP, 2},     {B_SAND, 3},           {B_TROPICAL_SAND, 3},
        {B_WATER, 4},       {B_SWAMP_WATER, 4},  {B_LAVA, 5},         {B_SNOW, 6},           {B_ICE_SHEET_ICE, 6},
        {B_DIRT, 7},        {B_GRAVEL, 7},       {B_GRASS, 0},        {B_AIR, 0}};
    for (const auto& [b, family] : table) EXPECT_EQ(surfaceFamilyOf(b), family) << b;
}

}  // namespace
