/*
 * Casts wands by right click and checks the notices, the creatures, blocks and projectiles they
 * leave, and the packets sent. A press reaches castWand through the interaction hooks; when the
 * wand does not take it, it goes on to the hook for the creature under the cross-hair, which here
 * only counts. Cooldown, spell turn, effect lists, weather and claims are shared state, so SetUp
 * or TearDown resets them. Between casts, stepSpellEffects is what lets a cooldown run out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat_fixture.h"
#include "environment/weather/weather_system.h"
#include "guilds/group_perms.h"
#include "environment/combat/spell_effects.h"
#include "input/wands/wand_cast.h"
#include "net/player_packets.h"

namespace {

constexpr int WANDS_Y = InteractGame::FLOOR_Y;

struct Wands : CombatGame {
    std::vector<std::string> itemsUsed;
    // Counts the presses that no wand took and that ended at the creature hook.
    int crosshairPicks = 0;
    void SetUp() override {
        CombatGame::SetUp();
        g_interactHooks.castSpell = castWand;
        g_interactHooks.useHeldItem = castWand;
        // The comma counts the call and then answers true, as if a creature had been there. Like
        // the next hook it captures this, so neither may be called once the fixture is gone.
        g_interactHooks.creatureUnderCrosshair = [this](glm::vec3, glm::vec3) { return ++crosshairPicks, true; };
        g_interactHooks.modItemUsed = [this](uint16_t item, int x, int y, int z) {
            itemsUsed.push_back(std::to_string(item) + " " + std::to_string(x) + "," + std::to_string(y) + "," +
                                std::to_string(z));
        };
        g_wandCooldown = 0.0f;
        // The turn among a forged wand's gems starts at the first one, which the gem tests expect.
        g_wandSpellIdx = 0;
        g_voidHoles.clear();
        g_slowFields.clear();
        g_pendingCometDamage.clear();
        WeatherSystem::get()->tornados.clear();
        WeatherSystem::get()->comets.clear();
        player.mana = player.maxMana = 100.0f;
    }
    void TearDown() override {
        g_voidHoles.clear();
        g_slowFields.clear();
        g_pendingCometDamage.clear();
        WeatherSystem::get()->tornados.clear();
        WeatherSystem::get()->comets.clear();
        // The weather and tornado wands change the shared weather, so it is put back to clear.
        WeatherSystem::get()->forceWeather(WT_CLEAR);
        // Drops the claim made by claimForAnn, which would otherwise keep later tests from taking
        // blocks there.
        GroupPerms::get() = GroupPerms{};
        CombatGame::TearDown();
    }
    // Tests that fit gems into the held slot call holdItem once and then only rightClick, so the
    // fitted wand stays in hand.
    void cast(ItemType wand) {
        holdItem(wand);
        rightClick();
    }
    // The floor under the golem and boulder searches holds no rock.
    void dirtFloor() {
        // Overwrites the whole layer from -16 to 31 both ways, so it must run before a test places
        // its rocks.
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(world, x, WANDS_Y, z, B_DIRT);
    }
    void claimForAnn(glm::ivec3 lo, glm::ivec3 hi) {
        GroupPerms& gp = GroupPerms::get();
        // The group is made first, as the player and the region are added to it by name.
        gp.createGroup("home_Ann");
        gp.addPlayerToGroup("Ann", "home_Ann");
        gp.addRegion("home_Ann", lo, hi, "Ann's Home");
    }
    // Flying at a fixed eye, looking along dir.
    void flyAt(glm::vec3 eye, glm::vec3 dir) {
        camera.walking = false;
        camera.position = eye;
        // dir may have any length but zero, which cannot be normalised.
        camera.front = glm::normalize(dir);
    }
    int alive(const std::string& name) const {
        int n = 0;
        // The dead can still be in the list, so they are left out here.
        for (const NPC& c : npcs.npcs) n += !c.dead && c.name == name;
        return n;
    }
};

TEST_F(Wands, WeatherWandStepsThroughEveryWeatherAndBackToClear) {
    WeatherSystem& ws = *WeatherSystem::get();
    ws.forceWeather(WT_CLEAR);
    const char* names[] = {"Cloudy", "Rainy", "Stormy", "Snowy", "Blizzard", "Sandstorm", "Clear"};
    for (int i = 0; i < 7; ++i) {
        ws.weatherTimer = 50.0f;
        cast(IT_WEATHER_WAND);
        // The first cast gives type 1, and the seventh gives (6 + 1) % 7 = 0, clear again.
        EXPECT_EQ(ws.currentType, (i + 1) % 7);
        EXPECT_EQ(ws.weatherTimer, 0.0f);
        EXPECT_EQ(firstNotice(), std::string("Weather: ") + names[i]);
    }
    EXPECT_EQ(itemsUsed.front(), "106 0,0,0");
}

// In the open sky no block stops the view, so the strike falls at the full 30. The notice comes
// even when nobody is close enough, as the case at 5.0 shows.
TEST_F(Wands, LightningStrikes30AheadInTheSkyWithinFiveAndChainsToTwoMore) {
    const glm::vec3 eye(0.5f, 70.0f, 0.5f);
    const glm::vec3 point = eye + glm::vec3(0.0f, 30.0f, 0.0f);
    struct Case {
        float dx;
        float hp;
    } cases[] = {{4.9f, 75.0f}, {5.0f, 100.0f}};
    for (const Case& c : cases) {
        npcs.removeIf([](const NPC&) { return true; });
        const NpcId id = add(MobKind::Goblin, point + glm::vec3(c.dx, 0.0f, 0.0f), 100.0f).id;
        flyAt(eye, {0.0f, 1.0f, 0.0f});
        cast(IT_LIGHTNING_WAND);
        EXPECT_FLOAT_EQ(byId(id).hp, c.hp) << c.dx;
        EXPECT_EQ(firstNotice(), "Lightning Strike!");
    }
    // The chain: two more within 8 of the first, in list order; a companion is spared.
    npcs.removeIf([](const NPC&) { return true; });
    const NpcId first = add(MobKind::Goblin, point, 100.0f).id;
    NPC& pet = add(MobKind::Wolf, point + glm::vec3(1.0f, 0.0f, 0.0f), 100.0f);
    pet.isCompanion = true;
    const NpcId petId = pet.id;
    const NpcId a = add(MobKind::Goblin, point + glm::vec3(7.0f, 0.0f, 0.0f), 100.0f).id;
    const NpcId far = add(MobKind::Goblin, point + glm::vec3(8.0f, 0.0f, 0.0f), 100.0f).id;
    const NpcId b = add(MobKind::Goblin, point + glm::vec3(0.0f, 0.0f, 2.0f), 100.0f).id;
    const NpcId c = add(MobKind::Goblin, point + glm::vec3(0.0f, 0.0f, 3.0f), 100.0f).id;
    // The view is still the one set in the loop. The first goblin loses 25, then a at 7 blocks and
    // b at 2 lose 12 each. The goblin c is nearer than a, but it comes later in the list, when
    // both places in the chain are taken; the one at exactly 8 is out of range.
    cast(IT_LIGHTNING_WAND);
    EXPECT_FLOAT_EQ(byId(first).hp, 75.0f);
    EXPECT_FLOAT_EQ(byId(first).stateTimer, 1.0f);
    EXPECT_FLOAT_EQ(byId(petId).hp, 100.0f);
    EXPECT_FLOAT_EQ(byId(a).hp, 88.0f);
    EXPECT_FLOAT_EQ(byId(far).hp, 100.0f);
    EXPECT_FLOAT_EQ(byId(b).hp, 88.0f);
    EXPECT_FLOAT_EQ(byId(c).hp, 100.0f);
}

TEST_F(Wands, TornadoAimedStraightUpFormsOnTheCastersColumn) {
    // An exactly vertical view has no level direction. This tiny lean gives it one, and over 30
    // blocks it shifts the tornado by only 0.0003.
    lookAt(camera.eye() + glm::vec3(0.00001f, 1.0f, 0.0f));
    cast(IT_TORNADO_WAND);
    const WeatherSystem& ws = *WeatherSystem::get();
    ASSERT_EQ(ws.tornados.size(), 1u);
    EXPECT_NEAR(ws.tornados[0].pos.x, 0.5f, 0.01f);
    EXPECT_NEAR(ws.tornados[0].pos.z, 0.5f, 0.01f);
    EXPECT_EQ(ws.tornados[0].pos.y, WANDS_Y + 1.0f);  // on the floor
    EXPECT_EQ(ws.currentType, WT_STORMY);
    EXPECT_EQ(firstNotice(), "Tornado conjured!");
    // Looking level: 30 blocks ahead, on the ground there.
    WeatherSystem::get()->tornados.clear();
    lookAt(camera.eye() + glm::vec3(0.0f, 0.0f, 1.0f));
    cast(IT_TORNADO_WAND);
    ASSERT_EQ(ws.tornados.size(), 1u);
    EXPECT_NEAR(ws.tornados[0].pos.z, 30.5f, 0.01f);
    EXPECT_EQ(ws.tornados[0].pos.y, WANDS_Y + 1.0f);
}

TEST_F(Wands, GolemNeedsThreeStonesItMayTakeAndReplacesTheEarlierGolem) {
    dirtFloor();
    claimForAnn({5, 0, -3}, {9, 100, 3});
    poke(world, -2, WANDS_Y, 0, B_STONE);
    poke(world, 2, WANDS_Y, 0, B_STONE);
    poke(world, 6, WANDS_Y, 0, B_STONE);  // in Ann's claim
    NPC& old = add(MobKind::StoneGolem, glm::vec3(0.5f, WANDS_Y + 1.0f, 5.5f));
    old.isCompanion = true;
    const NpcId oldId = old.id;
    // Only two of the three stones may be taken, so the cast must fail before it changes anything:
    // the stones stay, no packet goes out and the earlier golem lives.
    cast(IT_GOLEM_WAND);
    EXPECT_EQ(firstNotice(), "Need 3 nearby stone blocks!");
    EXPECT_EQ(at(-2, WANDS_Y, 0), B_STONE);
    EXPECT_EQ(at(2, WANDS_Y, 0), B_STONE);
    EXPECT_EQ(at(6, WANDS_Y, 0), B_STONE);
    EXPECT_TRUE(packets.empty());
    EXPECT_FALSE(byId(oldId).dead);

    poke(world, 0, WANDS_Y, 4, B_STONE);
    cast(IT_GOLEM_WAND);
    EXPECT_EQ(firstNotice(), "Golem assembled!");
    EXPECT_EQ(at(-2, WANDS_Y, 0), B_AIR);
    EXPECT_EQ(at(2, WANDS_Y, 0), B_AIR);
    EXPECT_EQ(at(0, WANDS_Y, 4), B_AIR);
    EXPECT_EQ(at(6, WANDS_Y, 0), B_STONE);
    EXPECT_EQ(packets.size(), 3u);
    EXPECT_TRUE(byId(oldId).dead);
    const NPC& golem = npcs.npcs.back();
    EXPECT_EQ(golem.kind, MobKind::StoneGolem);
    EXPECT_EQ(golem.name, "Golem Companion");
    EXPECT_TRUE(golem.isCompanion);
    EXPECT_FLOAT_EQ(golem.maxHp, 120.0f);
    EXPECT_EQ(golem.state, Follow);
    // The golem appears at the mean of the three block centres, (-1.5 + 2.5 + 0.5) / 3 = 0.5 in x,
    // and one block above their height.
    EXPECT_NEAR(golem.pos.x, (-1.5f + 2.5f + 0.5f) / 3.0f, 1e-4f);
    EXPECT_NEAR(golem.pos.y, WANDS_Y + 1.5f, 1e-4f);
}

TEST_F(Wands, TectonicThrowsTheFirstRockItMayTake) {
    dirtFloor();
    claimForAnn({-10, 0, -10}, {-1, 100, 10});
    poke(world, -3, WANDS_Y + 1, 0, B_STONE_BRICKS);  // first in the search order, but Ann's
    poke(world, 3, WANDS_Y + 1, 0, B_COBBLESTONE);
    poke(world, 9, WANDS_Y + 1, 0, B_STONE);  // 9 or more away
    cast(IT_TECTONIC_WAND);
    EXPECT_EQ(firstNotice(), "Tectonic boulder!");
    EXPECT_EQ(at(-3, WANDS_Y + 1, 0), B_STONE_BRICKS);
    EXPECT_EQ(at(3, WANDS_Y + 1, 0), B_AIR);
    ASSERT_EQ(g_projectiles.size(), 1u);
    EXPECT_EQ(g_projectiles[0].type, 9);
    // The cobblestone is used up now, so the rock that is left is either Ann's or too far away.
    cast(IT_TECTONIC_WAND);
    EXPECT_EQ(firstNotice(), "No stone nearby!");
    EXPECT_EQ(at(9, WANDS_Y + 1, 0), B_STONE);
}

TEST_F(Wands, SwarmReplacesTheEarlierBatsAndChasesTheNearestHostile) {
    NPC& oldBat = add(MobKind::CaveBat, glm::vec3(3.0f, WANDS_Y + 2.0f, 3.0f));
    oldBat.isCompanion = true;
    // Name and companion flag make it look like a bat from an earlier cast. If it were kept, six
    // would be alive below, not five.
    oldBat.name = "Swarm Bat";
    const NpcId goblin = add(MobKind::Goblin, glm::vec3(10.5f, WANDS_Y + 1.0f, 0.5f)).id;
    cast(IT_SWARM_WAND);
    EXPECT_EQ(alive("Swarm Bat"), 5);
    for (const NPC& n : npcs.npcs) {
        if (n.dead || n.name != "Swarm Bat") continue;
        EXPECT_EQ(n.kind, MobKind::CaveBat);
        EXPECT_TRUE(n.isCompanion);
        EXPECT_EQ(n.state, Chase);
        EXPECT_EQ(n.chaseTarget, goblin);
        EXPECT_EQ(n.target, byId(goblin).pos);
    }
    EXPECT_EQ(firstNotice(), "Bat Swarm summoned!");
}

// What the simpler wands leave behind.
TEST_F(Wands, EachWandMakesItsEffect) {
    // check runs right after the cast. In the list the goblin is at 0, the companion at 1, and a
    // creature the wand summons comes last. A failed ASSERT in a check leaves only that lambda, so
    // the remaining cases still run.
    struct Case {
        ItemType wand;
        const char* notice;
        std::function<void(Wands&)> check;
    } cases[] = {
        {IT_INFERNO_WAND, "Inferno!",
         [](Wands&) {
             ASSERT_EQ(g_projectiles.size(), 1u);
             EXPECT_EQ(g_projectiles[0].type, 1);
             EXPECT_FLOAT_EQ(glm::length(g_projectiles[0].vel), 16.0f);
             EXPECT_FLOAT_EQ(g_projectiles[0].param, 2.5f);
         }},
        {IT_FUNNEL_WAND, "Funnel launched!",
         [](Wands&) {
             ASSERT_EQ(g_projectiles.size(), 1u);
             EXPECT_EQ(g_projectiles[0].type, 10);
         }},
        {IT_VOID_WAND, "Void Hole opened!",
         [](Wands&) {
             ASSERT_EQ(g_voidHoles.size(), 1u);
             EXPECT_EQ(g_voidHoles[0].centre, glm::vec3(0.5f, WANDS_Y + 0.5f, 3.5f));  // the block looked at
             EXPECT_EQ(g_voidHoles[0].secondsLeft, 3.0f);
         }},
        {IT_TIME_WAND, "Time Slow Field!",
         [](Wands& t) {
             ASSERT_EQ(g_slowFields.size(), 1u);
             EXPECT_EQ(g_slowFields[0].radius, 8.0f);
             EXPECT_EQ(g_slowFields[0].secondsLeft, 6.0f);
             // No step has run yet, so the cast itself must already slow the goblin.
             EXPECT_FLOAT_EQ(t.npcs.npcs[0].speedScale, 0.3f);
             EXPECT_FLOAT_EQ(t.npcs.npcs[1].speedScale, 1.0f);  // the companion
         }},
        {IT_RAINBOW_VOLLEY, "Rainbow Volley!", [](Wands&) { EXPECT_TRUE(g_rainbowVolleyActive); }},
        {IT_SPECTER_WAND, "Specter summoned!",
         [](Wands& t) {
             EXPECT_EQ(t.alive("Specter"), 1);
             EXPECT_TRUE(t.npcs.npcs[1].dead);  // the earlier specter
             EXPECT_EQ(t.npcs.npcs.back().kind, MobKind::Wolf);
             EXPECT_FLOAT_EQ(t.npcs.npcs.back().maxHp, 60.0f);
         }},
        {IT_ILLUSION_WAND, "Illusion created!",
         [](Wands& t) {
             EXPECT_EQ(t.alive("Illusion Decoy"), 1);
             EXPECT_EQ(t.npcs.npcs.back().pos, glm::vec3(0.5f, WANDS_Y + 1.5f, 3.5f));  // on the block looked at
             EXPECT_FALSE(t.npcs.npcs.back().isCompanion);
         }},
        {IT_GEYSER_WAND, "Geyser erupts!",
         [](Wands& t) {
             EXPECT_FLOAT_EQ(t.npcs.npcs[0].hp, 10.0f);
             // The goblin stands 2 blocks east of the spot aimed at, so it is thrown further along
             // +x.
             EXPECT_NEAR(t.npcs.npcs[0].pos.x, 0.5f + 2.0f + 8.0f, 1e-4f);  // thrown 8 away
             EXPECT_FLOAT_EQ(t.npcs.npcs[1].hp, 20.0f);
             ASSERT_EQ(g_projectiles.size(), 1u);
             EXPECT_EQ(g_projectiles[0].type, 11);
         }},
        {IT_GRAVITY_WAND, "No target in range.", [](Wands&) {}},
    };
    for (const Case& c : cases) {
        npcs.removeIf([](const NPC&) { return true; });
        g_projectiles.clear();
        g_voidHoles.clear();
        g_slowFields.clear();
        g_rainbowVolleyActive = false;
        // Just under the top face of the floor block at z 3, so that block is the one looked at.
        // The goblin stands off to the side, which is why the gravity wand finds no target.
        lookAt(glm::vec3(0.5f, WANDS_Y + 0.999f, 3.5f));
        add(MobKind::Goblin, glm::vec3(2.5f, WANDS_Y + 1.0f, 3.5f));
        NPC& pet = add(MobKind::Wolf, glm::vec3(1.5f, WANDS_Y + 1.0f, 3.0f));
        pet.isCompanion = true;
        // The name makes it an earlier summons for the specter wand to dismiss; for the time and
        // geyser wands it is a companion to spare.
        pet.name = "Specter";
        // No time passes between the cases and the cooldown is not reset, so these wands must cast
        // back to back.
        cast(c.wand);
        EXPECT_EQ(firstNotice(), c.notice) << c.wand;
        c.check(*this);
    }
}

TEST_F(Wands, GravityLevitatesTheCreatureLookedAt) {
    const NpcId id = ahead(MobKind::Goblin).id;
    lookAt(byId(id).pos + glm::vec3(0.0f, 1.0f, 0.0f));
    cast(IT_GRAVITY_WAND);
    EXPECT_EQ(firstNotice(), "Levitated!");
    EXPECT_FLOAT_EQ(byId(id).velY, 12.0f);
    EXPECT_FLOAT_EQ(byId(id).noGravityTimer, 5.0f);
}

TEST_F(Wands, WandsThatNeedCreaturesGoToTheEmptyHandWithoutThem) {
    // Without a creature list to act on, the six wands must decline silently: one pick per press
    // and no notice. The sword afterwards takes the same road and makes the seventh pick.
    g_npcs = nullptr;
    for (ItemType w : {IT_SPECTER_WAND, IT_GOLEM_WAND, IT_SWARM_WAND, IT_ILLUSION_WAND, IT_GRAVITY_WAND, IT_TIME_WAND})
        cast(w);
    EXPECT_EQ(crosshairPicks, 6);
    EXPECT_TRUE(g_questNotifs.empty());
    holdItem(IT_IRON_SWORD);
    rightClick();
    EXPECT_EQ(crosshairPicks, 7);
}

TEST_F(Wands, SpellForgeWandsChargeManaByTier) {
    for (int t = 0; t < 4; ++t) {
        player.mana = 100.0f;
        g_wandCooldown = 0.0f;
        // Relies on the four tiers having consecutive item numbers. They charge 5, 10, 15 and 20;
        // mana and cooldown are reset before each cast so that none is refused.
        cast(static_cast<ItemType>(IT_LESSER_WAND + t));
        EXPECT_FLOAT_EQ(player.mana, 100.0f - 5.0f * (t + 1)) << t;
    }
    // Short of mana: a notice, no bolt, no cooldown.
    g_projectiles.clear();
    g_wandCooldown = 0.0f;
    // One short of the 20 this wand costs.
    player.mana = 19.0f;
    cast(IT_LEGENDARY_WAND);
    EXPECT_EQ(firstNotice(), "Not enough mana!");
    EXPECT_FLOAT_EQ(player.mana, 19.0f);
    EXPECT_TRUE(g_projectiles.empty());
    EXPECT_EQ(g_wandCooldown, 0.0f);
}

TEST_F(Wands, ACoolingWandActsOnTheCreatureUnderTheCrosshair) {
    cast(IT_WAND);
    EXPECT_FLOAT_EQ(g_wandCooldown, 0.9f);
    EXPECT_EQ(g_projectiles.size(), 1u);
    EXPECT_EQ(g_projectiles[0].type, 6);
    // Still cooling, so the press goes to the creature hook and costs nothing: the mana of 100 -
    // 10 = 90 is from the first cast alone.
    cast(IT_WAND);
    EXPECT_EQ(crosshairPicks, 1);
    EXPECT_EQ(g_projectiles.size(), 1u);
    EXPECT_FLOAT_EQ(player.mana, 90.0f);
    // Longer than the 0.9 s cooldown, which stepSpellEffects counts down along with the effects.
    stepSpellEffects(1.0f);
    cast(IT_WAND);
    EXPECT_EQ(g_projectiles.size(), 2u);
}

TEST_F(Wands, ForgedGemsCastInTurnWithTheirOwnCooldowns) {
    holdItem(IT_GREATER_WAND);
    HotbarSlot& w = hotbar.slots[hotbar.selected];
    w.gems[0] = IT_RUBY;
    w.gems[1] = IT_SAPPHIRE;
    w.gemCount = 2;
    // The third row repeats the first, because after two gems the turn comes back to the ruby.
    const struct {
        ProjType type;
        float speed, damage, cooldown;
    } expected[] = {{1, 30.0f, 30.0f, 1.2f}, {2, 39.0f, 21.0f, 1.0f}, {1, 30.0f, 30.0f, 1.2f}};
    for (const auto& e : expected) {
        g_projectiles.clear();
        rightClick();
        ASSERT_EQ(g_projectiles.size(), 1u);
        EXPECT_EQ(g_projectiles[0].type, e.type);
        EXPECT_FLOAT_EQ(glm::length(g_projectiles[0].vel), e.speed);
        EXPECT_FLOAT_EQ(g_projectiles[0].damage, e.damage);
        EXPECT_FLOAT_EQ(g_wandCooldown, e.cooldown);
        // Longer than the longest cooldown here, 1.2 s, so the next press casts again.
        stepSpellEffects(1.3f);
    }
}

TEST_F(Wands, ForgedDiamondAndCometGems) {
    holdItem(IT_LEGENDARY_WAND);
    HotbarSlot& w = hotbar.slots[hotbar.selected];
    w.gems[0] = IT_DIAMOND;
    w.gems[1] = IT_COMET_GEM;
    w.gemCount = 2;
    setSpellName(w.spellName, "Diamond-Comet Legendary Wand");
    rightClick();
    rightClick();  // cooling: the creature under the cross-hair
    EXPECT_EQ(crosshairPicks, 1);
    const NPC& elemental = npcs.npcs.back();
    EXPECT_EQ(elemental.name, "Diamond-Comet Legendary Wand Elemental");
    EXPECT_FLOAT_EQ(elemental.maxHp, 200.0f);
    EXPECT_FLOAT_EQ(g_wandCooldown, 5.0f);
    // Past the 5 s cooldown, so this press casts the comet gem. The press made while cooling did
    // not use up a turn.
    stepSpellEffects(5.1f);
    rightClick();
    // The comet goes into two lists: the pending damage and the weather system's own comets.
    ASSERT_EQ(g_pendingCometDamage.size(), 1u);
    EXPECT_EQ(g_pendingCometDamage[0].impact, glm::vec3(0.5f, WANDS_Y + 0.5f, 3.5f));
    EXPECT_FLOAT_EQ(g_pendingCometDamage[0].size, 5.0f);
    EXPECT_EQ(WeatherSystem::get()->comets.size(), 1u);
    EXPECT_FLOAT_EQ(g_wandCooldown, 8.0f);
    // The next diamond cast dismisses the first elemental.
    stepSpellEffects(8.1f);
    rightClick();
    // The first elemental is marked dead but keeps its place in the list; the new one is last.
    EXPECT_TRUE(npcs.npcs[0].dead);
    EXPECT_FALSE(npcs.npcs.back().dead);
}

TEST_F(Wands, LegendaryWandWithoutGemsThrowsTheFirstHotbarBlockOrStone) {
    cast(IT_LEGENDARY_WAND);
    ASSERT_EQ(g_projectiles.size(), 1u);
    const Projectile& p = g_projectiles[0];
    EXPECT_EQ(p.type, 7);
    // Stone is thrown while the hotbar holds no block.
    EXPECT_EQ(p.carriedBlock, B_STONE);
    EXPECT_EQ(p.spareAxis, -camera.front);
    EXPECT_FLOAT_EQ(p.damage, 20.0f * 3.4f);
    EXPECT_FLOAT_EQ(g_wandCooldown, 1.5f);
    g_wandCooldown = 0.0f;
    // The remainder keeps the index within nine slots, and three further on is never the wand's
    // own slot.
    hotbar.slots[(hotbar.selected + 3) % 9].block = B_DIRT;
    hotbar.slots[(hotbar.selected + 3) % 9].count = 2;
    rightClick();
    EXPECT_EQ(g_projectiles.back().carriedBlock, B_DIRT);
    // Throwing does not use the block up, so both are still in the slot.
    EXPECT_EQ(countInHotbar(B_DIRT), 2);
}

TEST_F(Wands, AHostsForgedShotTellsThePeersItsShooterEyeVelocityAndType) {
    cast(IT_INFERNO_WAND);  // a fixed wand's bolt is never sent
    holdItem(IT_WAND);
    HotbarSlot& w = hotbar.slots[hotbar.selected];
    w.gems[0] = IT_AMETHYST;
    w.gemCount = 1;
    rightClick();  // alone: nothing sent
    EXPECT_TRUE(packets.empty());
    hosting();
    // A number other than 0 shows that the packet carries the local id. It is put back at the end,
    // as the network object is shared.
    Network::get().localId = 7;
    // The cast made alone left the wand cooling, and without this the press would not fire.
    g_wandCooldown = 0.0f;
    rightClick();
    ASSERT_EQ(packets.size(), 1u);
    PktProjectileSpawn s;
    ASSERT_TRUE(readProjectileSpawn(packets[0].data(), packets[0].size(), s));
    EXPECT_EQ(packets[0].size(), PKT_PROJECTILE_SPAWN_BYTES);
    EXPECT_EQ(s.shooter, 7u);
    EXPECT_EQ(glm::vec3(s.x, s.y, s.z), camera.eye());
    // The speed is 20 + 4 x 1.8 = 27.2, and the same 1.8 is sent as param.
    EXPECT_EQ(glm::vec3(s.vx, s.vy, s.vz), camera.front * (20.0f + 4.0f * 1.8f));
    EXPECT_EQ(s.type, 3);
    EXPECT_FLOAT_EQ(s.damage, 27.0f);
    EXPECT_FLOAT_EQ(s.param, 1.8f);
    Network::get().localId = 0;
}

TEST_F(Wands, MagicWandTextAppearsOnlyInAMultiplayerGame) {
    g_magicWandText = "A text far longer than thirty-one bytes of hologram";
    cast(IT_MAGIC_WAND);
    EXPECT_TRUE(npcs.holograms.empty());
    EXPECT_TRUE(packets.empty());
    EXPECT_FALSE(g_confetti.empty());  // the muzzle
    ASSERT_EQ(itemsUsed.size(), 1u);
    // The report is the item number and then the block looked at. The floor height is written out
    // as 60 here, so this text has to follow any change of FLOOR_Y.
    EXPECT_EQ(itemsUsed[0], "27 0,60,3");
    hosting();
    rightClick();
    ASSERT_EQ(npcs.holograms.size(), 1u);
    EXPECT_EQ(npcs.holograms[0].text, g_magicWandText.substr(0, 31));
    // Over the middle of the block looked at, 0.2 above its top face.
    EXPECT_EQ(npcs.holograms[0].pos, glm::vec3(0.5f, WANDS_Y + 1.2f, 3.5f));
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].size(), PKT_HOLOGRAM_SYNC_BYTES);
    EXPECT_EQ(packets[0][0], PKT_HOLOGRAM_SYNC);
    EXPECT_EQ(packets[0][44], 0);
    // The text is a global, so the long one is not left behind for other tests.
    g_magicWandText = "HOLOGRAM!";
}

}  // namespace
