/*
 * Runs the rod as a small state machine in g_fishState: 0 is idle, 2 is a bobber in the water, and
 * 3 holds while a catch is paid out. A press in state 0 marches along the view for water and
 * casts. A press in state 2 reels in, which lands a fish if g_fishBite is set and otherwise just
 * retracts the bobber. The cast clears the bite and the timer and draws the wait, so these must
 * not be reset between the two presses.
 */
#include "input/use/fishing_rod.h"

#include <cmath>
#include <cstdio>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/interact_steps.h"
#include "input/use/use_state.h"
#include "items/achievements.h"
#include "items/fish_species.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "net/fishing_packets.h"
#include "net/leaderboard.h"
#include "net/network.h"
#include "world/world.h"

namespace {

constexpr int ACH_THE_FISHER = 4;
constexpr int ACH_MASTER_ANGLER = 5;

bool castable(BlockType b) { return b == B_WATER || b == B_SWAMP_WATER; }

// A uniform draw in [0, 1) from the interaction's random source.
float unitDraw() { return static_cast<float>(static_cast<double>(interactRand()) / 2147483648.0); }

glm::ivec3 rayCell(glm::vec3 p) {
    return glm::ivec3(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                      static_cast<int>(std::floor(p.z)));
}

void cast() {
    glm::ivec3 c;
    // The null tests must stay in front, since the search dereferences the camera. The cell `c`
    // has a value only once findCastWater has returned true.
    if (!g_camera || !g_world || !findCastWater(g_camera->eye(), g_camera->front, c)) {
        notifyFront("No water in range — aim at water to cast.", 2.0f, 0.8f, 0.5f, 0.2f);
        return;
    }
    g_fishState = 2;
    // The bobber sits just above the bottom of its water cell, so flooring it finds that cell
    // again: y 62 becomes 62.08 and floors to 62.
    g_bobberPos = glm::vec3(c.x + 0.5f, c.y + 0.08f, c.z + 0.5f);
    g_fishTimer = 0.0f;
    g_fishBite = false;
    // The wait runs from 3 up to 8; a draw of 0.4 gives 5.0.
    g_fishWaitTime = 3.0f + 5.0f * unitDraw();
    Network::get().sendFishingEvent(FISH_CAST, g_bobberPos.x, g_bobberPos.y, g_bobberPos.z);
    notifyFront("Bobber cast! Waiting for a bite...", 2.5f, 0.2f, 0.6f, 1.0f);
}

void land() {
    g_fishState = 3;
    const char* kind = bobberWaterKind(g_bobberPos);
    const int idx = pickFishSpecies(kind, interactRand());
    // The size is drawn only for a real species; with a negative index landedFish ignores the
    // second argument.
    const LandedFish fish = landedFish(idx, idx >= 0 ? unitDraw() : 0.0f);
    const std::string& name = fish.name;
    const ItemType item = fish.item;
    const int xp = fish.xp;
    const float size = fish.size;

    if (g_playerInv) g_playerInv->addItem(item, 1);
    if (g_player) g_player->addXP(FISHING, static_cast<float>(xp));
    // Counted before the achievement checks below, so the first catch already reads 1 there.
    ++g_fishCaught;

    char text[128];
    if (g_fishContest.active) {
        ++g_fishContest.caught;
        std::snprintf(text, sizeof text, "Contest: %d fish! (%.0fs left)", g_fishContest.caught,
                      g_fishContest.secondsLeft);
        notifyFront(text, 2.0f, 0.2f, 0.9f, 0.3f);
    }

    const FishCatch caught{g_localUsername, name, size};
    Network& net = Network::get();
    net.sendLeaderboardSubmit(0, size, g_localUsername, name);
    if (g_tournament.active) g_tournament.submit(g_localUsername, caught);

    net.sendFishingEvent(FISH_CAUGHT, g_bobberPos.x, g_bobberPos.y, g_bobberPos.z);
    g_interactHooks.modFishCaught(g_bobberPos.x, g_bobberPos.y, g_bobberPos.z, static_cast<uint16_t>(item));

    // Silent marks; unlockAchievement tells the other players once, on the
    // change, not again on every later catch.
    if (g_fishCaught == 1) unlockAchievement(ACH_THE_FISHER);
    if (g_fishCaught >= 100) unlockAchievement(ACH_MASTER_ANGLER);

    std::snprintf(text, sizeof text, "You caught a %s! (%.1f cm)", name.c_str(), size);
    notifyFront(text, 2.5f, 0.2f, 0.6f, 1.0f);
    g_interactSteps.waterSplash();
    g_fishBite = false;
    g_fishState = 0;
    g_fishTimer = 0.0f;
}

void reel() {
    if (!g_fishBite) {
        g_fishState = 0;
        g_fishTimer = 0.0f;
        notifyFront("Bobber retracted.", 1.5f, 0.7f, 0.7f, 0.7f);
        return;
    }
    land();
}

}  // namespace

LandedFish landedFish(int species, float u) {
    LandedFish f;
    f.name = "Raw Fish";
    // The range test guards the table lookup; out of range, the struct's defaults stand.
    if (species < 0 || species >= FISH_SPECIES_COUNT) return f;
    const FishSpecies& s = FISH_SPECIES[species];
    f.name = s.name;
    f.item = s.item;
    f.xp = s.xp;
    // Places the size linearly between the species' limits: for 20 to 60 and u = 0.25 it is 30.
    f.size = s.minSize + u * (s.maxSize - s.minSize);
    return f;
}

bool findCastWater(glm::vec3 eye, glm::vec3 dir, glm::ivec3& cell) {
    if (!g_world) return false;
    // Samples 0.5, 0.75, ... 10.0 along the ray, counted so no step drifts.
    for (int i = 0; i <= 38; ++i) {
        const float t = 0.5f + 0.25f * static_cast<float>(i);
        const glm::ivec3 c = rayCell(eye + t * dir);
        const BlockType b = g_world->getBlock(c.x, c.y, c.z);
        // Water is tested before solidity, so a water cell counts whatever isSolid says of it.
        // `cell` stays untouched when the search fails.
        if (castable(b)) {
            cell = c;
            return true;
        }
        if (g_world->isSolid(c.x, c.y, c.z)) return false;
    }
    return false;
}

const char* bobberWaterKind(glm::vec3 bobber) {
    if (!g_world) return "fresh";
    // Floor, not truncation: a bobber at x = -0.5 lies in cell -1.
    const glm::ivec3 c = rayCell(bobber);
    if (g_world->getBlock(c.x, c.y, c.z) != B_WATER) return "fresh";
    int y = c.y;
    while (y >= 0 && g_world->getBlock(c.x, y, c.z) == B_WATER) --y;
    // `y` has stopped on the first cell that is not Water, or at -1, so the difference counts the
    // bobber's cell and the Water below it. From 62 down to a bed at 47 is 15, "ocean"; a bed at
    // 46 makes 16, "deep".
    return c.y - y <= 15 ? "ocean" : "deep";
}

void fishingRodPress() {
    if (g_fishState == 0)
        cast();
    else if (g_fishState == 2)
        reel();
}
