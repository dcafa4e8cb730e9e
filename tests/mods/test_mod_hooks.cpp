// Every mod hook from its place in the game, through the slots the game's
// own start-up wiring fills, with the recording mod loaded: called at its
// event, with its arguments, once.
#include "app/environment/weather_step.h"
#include "app/mods_wiring.h"
#include "app/player_step.h"
#include "app/survival_wiring.h"
#include "app/tourism/tourism_step.h"
#include "circuitry/circuitry.h"
#include "circuitry/computer_records.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "input/console.h"
#include "input/console/console_commands.h"
#include "edit/interact_hooks.h"
#include "npc/combat/player_death.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/skills.h"
#include "mod_fixture.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"

namespace {

// Checks that game events reach a loaded mod as one log line each, with the right arguments. The
// fixture places the recording mod, runs the start-up wiring and notes how long the log already
// is. Tests then call a step function or a wired slot and compare what fresh() returns with the
// expected lines. Each fresh() call moves the mark, so a test can also prove that nothing was
// logged between two points.
struct Hooks : ModCase {
    void SetUp() override {
        ModCase::SetUp();
        place(DM_RECORDING_MOD, userMods() / "rec.so");
        installMods();  // the game's own start-up wiring
        ASSERT_EQ(modNames(), (std::vector<std::string>{"testmod"}));
        // Loading writes log lines of its own, so the mark starts behind them and the first
        // fresh() holds only what the test caused.
        mark = log().size();
    }
    void TearDown() override {
        resetDeathState();
        // g_npcs may point at a manager local to a test body, which is destroyed by now, so it is
        // cleared before the base teardown runs.
        g_npcs = nullptr;
        ModCase::TearDown();
    }
    size_t mark = 0;
    // The lines the mod wrote since the last call.
    std::vector<std::string> fresh() {
        const std::vector<std::string> all = log();
        // The min keeps the start iterator inside the vector if the log is ever shorter than the
        // mark; the result is then empty.
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
        mark = all.size();
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(Hooks, FrameAndServerTickFromTheFrameStep) {
    tourismAndModFramesStep(0.25f, false);
    EXPECT_EQ(fresh(), (Lines{"onFrame 0.250"}));
    tourismAndModFramesStep(0.5f, true);  // hosting: the server tick right after the frame
    EXPECT_EQ(fresh(), (Lines{"onFrame 0.500", "onServerTick 0.500"}));
}

TEST_F(Hooks, WorldStartChunkEnterAndPlayerTickSlots) {
    modsWorldStart("Wanderer");
    g_playerStepCalls.modsChunkEnter(-1, -3);
    const float feet[3] = {-12.5f, 64.0f, 3.25f};
    g_playerStepCalls.modsPlayerTick(feet);
    EXPECT_EQ(fresh(), (Lines{"onWorldStart Wanderer", "onChunkEnter -1 -3", "onPlayerTick -12.50 64.00 3.25"}));
}

TEST_F(Hooks, DeathThenRespawnFourSecondsLater) {
    Player player;
    Camera cam;
    // With hp at 0, even a step of zero seconds reports the death. Three steps of 1 s then stay
    // silent, and the fourth brings the total to 4 s and the respawn.
    player.hp = 0.0f;
    player.maxHp = 20.0f;
    deathAndRespawn(0.0f, &player, &cam, nullptr);
    EXPECT_EQ(fresh(), (Lines{"onPlayerDeath"}));
    for (int i = 0; i < 3; ++i) deathAndRespawn(1.0f, &player, &cam, nullptr);
    EXPECT_EQ(fresh(), Lines{});
    deathAndRespawn(1.0f, &player, &cam, nullptr);
    EXPECT_EQ(fresh(), (Lines{"onPlayerRespawn"}));
}

// Through the weather step's own calls.
TEST_F(Hooks, WeatherAndSeasonSlots) {
    g_weatherStepCalls.modsWeatherChange(3);
    g_weatherStepCalls.modsSeasonChange(2);
    EXPECT_EQ(fresh(), (Lines{"onWeatherChange 3", "onSeasonChange 2"}));
    // Their script events run only when subscribed.
    EXPECT_FALSE(g_weatherStepCalls.scriptEventWanted("weatherChange"));
    ScriptSubscription s;
    // The script prints the variable the event hands over, so the value 3 passed to scriptEvent
    // below must come back as the terminal's output.
    s.event = "weatherChange";
    s.script = "print ev_weather\n";
    s.terminal = {1, 2, 3};
    ModLoader::get().subscriptions["weatherChange"].push_back(s);
    EXPECT_TRUE(g_weatherStepCalls.scriptEventWanted("weatherChange"));
    g_weatherStepCalls.scriptEvent("weatherChange", {{"ev_weather", "3"}});
    Circuitry::get().tryInteract({1, 2, 3}, B_SCRIPT_TERMINAL);  // the editor opened there
    EXPECT_EQ(Circuitry::get().editorOutput, "3\n");
    // Circuitry is reached through get() and outlives the test, so the open editor and the block
    // at 1 2 3 are undone by hand.
    Circuitry::get().editorOpen = false;
    Circuitry::get().blockTypes.erase(glm::ivec3{1, 2, 3});
}

TEST_F(Hooks, NpcSpawnAndDeathArriveAfterTheCallerWithTheIndex) {
    NPCManager m;
    g_npcs = &m;
    // The sheep goes in first so that the pig's line is the second of two, which also checks the
    // order of delivery.
    m.spawnMob(glm::vec3(0.5f, 64.0f, 0.5f), MobKind::Sheep, 1, 1, 1);
    const NpcId id = m.spawnMob(glm::vec3(-4.5f, 65.0f, 7.25f), MobKind::Pig, 1, 1, 1);
    EXPECT_EQ(fresh(), Lines{}) << "nothing inside the spawn";
    m.deliverNotices();
    // The mod is told a position in the npcs vector, not the NpcId, so the expected index is
    // worked out as a pointer difference.
    const int32_t index = static_cast<int32_t>(m.find(id) - m.npcs.data());
    const Lines spawned = fresh();
    ASSERT_EQ(spawned.size(), 2u);
    char want[160];
    std::snprintf(want, sizeof want, "onNPCSpawned %d -4.50 65.00 7.25 %d 0.00 0.00", index, kindIndex(MobKind::Pig));
    EXPECT_EQ(spawned[1], want);

    m.killNPC(*m.find(id), true);
    EXPECT_EQ(fresh(), Lines{});
    m.deliverNotices();
    const Lines killed = fresh();
    ASSERT_EQ(killed.size(), 1u);
    // rfind with position 0 is a prefix test: the line must begin with index -1, and the rest is
    // left open.
    EXPECT_EQ(killed[0].rfind("onNPCKilled -1 ", 0), 0u) << killed[0];
}

TEST_F(Hooks, LevelUpWithTheSkillAndTheNewLevel) {
    Player p;
    const int before = p.level[MINING];
    p.addXP(MINING, 100000.0f);
    const int now = p.level[MINING];
    ASSERT_GT(now, before);
    const Lines l = fresh();
    ASSERT_FALSE(l.empty());
    // One large award may raise several levels, so only the last line is compared, and it must
    // carry the final level.
    EXPECT_EQ(l.back(), "onLevelUp " + std::to_string(MINING) + " " + std::to_string(now));
}

TEST_F(Hooks, AConsumableEatenIsAnItemUse) {
    installSurvivalRules();  // the game's own wiring of eating and drinking
    Player p;
    Inventory hotbar;
    ItemStack potions;
    potions.item = IT_SPEED_POTION;
    potions.count = 2;
    hotbar.slots[0] = potions;
    // The hook finds the player and hotbar through these globals. Both objects are locals, so the
    // pointers are cleared again before the test returns.
    g_player = &p;
    g_inventory = &hotbar;
    ASSERT_TRUE(g_interactHooks.useConsumable(IT_SPEED_POTION));
    g_player = nullptr;
    g_inventory = nullptr;
    EXPECT_EQ(fresh(), (Lines{"onItemUsed " + std::to_string(IT_SPEED_POTION) + " 0 0 0"}));
}

TEST_F(Hooks, InteractionAndCombatSlotsAreTheFireOperations) {
    InteractHooks& h = g_interactHooks;
    // The arguments within each call differ, so two swapped ones would show in the log.
    h.modBlockPlaced(-3, 64, -20, 5);
    h.modBlockBroken(-3, 64, -20, 7);
    h.modCropHarvest(1, 2, 3, 9);
    h.modItemUsed(88, 4, 5, 6);
    h.modFishCaught(1.0f, 2.0f, 3.0f, 301);
    float hp = 3.0f;
    // The health goes in by pointer, and its value 3 appears as the 3.00 near the end of the
    // onNPCDamage line.
    g_combatHooks.modNpcDamage(-1, &hp);
    EXPECT_EQ(fresh(), (Lines{"onBlockPlaced -3 64 -20 5", "onBlockBroken -3 64 -20 7", "onCropHarvest 1 2 3 9",
                              "onItemUsed 88 4 5 6", "onFishCaught 1.00 2.00 3.00 301",
                              "onNPCDamage -1 0.00 0.00 0.00 0 3.00 0.00"}));
}

TEST_F(Hooks, ConsoleAndTerminalPassTheSameArgumentText) {
    g_consoleHistory.clear();
    consoleExecute("echo a b");
    ASSERT_GE(g_consoleHistory.size(), 1u);
    EXPECT_EQ(g_consoleHistory.back(), "echo:a b");
    consoleExecute("tm_explode 0 0 0 0");  // a null answer
    EXPECT_EQ(g_consoleHistory.back(), "Unknown command 'tm_explode'. Type 'help'.");
    consoleExecute("tm_empty");
    // An empty answer is treated like a null one: the console reports the command as unknown.
    EXPECT_EQ(g_consoleHistory.back(), "Unknown command 'tm_empty'. Type 'help'.");

    ComputerData pc;
    EXPECT_EQ(Circuitry::get().runCommand(pc, "10.0.0.1", "echo a b"), "echo:a b");
    const Lines l = fresh();
    // One line comes from the console and one from the terminal, so a count of 2 proves both
    // passed identical text.
    EXPECT_EQ(std::count(l.begin(), l.end(), "command echo a b = echo:a b"), 2);
}

}  // namespace
