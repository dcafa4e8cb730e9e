#include "app/exploration/fishing_clocks.h"

#include <cmath>
#include <cstdio>

#include "core/clock_scale.h"
#include "app/creatures/creatures_pass_views.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/interact_steps.h"
#include "npc/villages/territory.h"
#include "input/use/use_state.h"
#include "net/fishing_packets.h"
#include "net/leaderboard.h"
#include "net/network.h"

namespace {
float g_farthestDistCheck = 0.0f;  // seconds to the next exploration check

// End-to-end runs speed the line's clock (the wait for a bite and the time
// the fish stays on) with DM_FISHING_CLOCK_SCALE, a factor from 1 to 1000
// read at the first tick; unset or anything else, it stays 1.
float fishingClockScale() {
    static const float scale = clockScaleFromEnv("DM_FISHING_CLOCK_SCALE");
    return scale;
}
}  // namespace

void resetExplorationClock() { g_farthestDistCheck = 0.0f; }

void checkExplorationRecord(float dt) {
    g_farthestDistCheck -= dt;
    if (g_farthestDistCheck > 0.0f) return;
    g_farthestDistCheck = 5.0f;
    if (!g_camera) return;
    const float x = g_camera->position.x, z = g_camera->position.z;
    const float d2 = x * x + z * z;
    if (d2 <= 2500.0f) return;
    const float d = std::sqrt(d2);
    for (const ExplorerRecord& r : g_leaderboard.explorers)
        if (r.player == g_localUsername && r.distance >= d) return;
    // The board changes only when the host answers, so this repeats every
    // check until it lists the new distance.
    Network::get().sendLeaderboardSubmit(1, d, g_localUsername, "");
}

void updateTournament(float dt) {
    FishingTournament& t = g_tournament;
    if (!t.active) return;
    t.secondsLeft -= dt;
    if (t.secondsLeft > 0.0f) return;
    t.active = false;
    // Name order; only a strictly larger catch takes the lead, so a tie goes
    // to the name that sorts first.
    for (const auto& [name, c] : t.catches) {
        if (c.size > t.winnerSize) {
            t.winnerSize = c.size;
            t.winnerName = name;
            t.winnerSpecies = c.species;
        }
    }
    if (!t.winnerName.empty()) {
        char text[120];
        std::snprintf(text, sizeof text, "Tournament over! Winner: %s caught %.1f cm %s!", t.winnerName.c_str(),
                      t.winnerSize, t.winnerSpecies.c_str());
        notifyFront(text, 8.0f, 1.0f, 0.85f, 0.1f);
    } else {
        notifyFront("Tournament ended — no catches!", 5.0f, 0.8f, 0.5f, 0.2f);
    }
}

void updateFishContest(float dt) {
    FishContest& c = g_fishContest;
    if (!c.active) return;
    const float before = c.secondsLeft;
    c.secondsLeft -= dt;
    if (before > 10.0f && c.secondsLeft <= 10.0f) notifyFront("10 seconds left in contest!", 3.0f, 0.9f, 0.3f, 0.1f);
    if (c.secondsLeft > 0.0f) return;
    c.active = false;
    c.secondsLeft = 0.0f;
    if (c.caught > c.best) c.best = c.caught;
    char text[120];
    std::snprintf(text, sizeof text, "Contest over! You caught %d fish! (Best: %d)", c.caught, c.best);
    notifyFront(text, 6.0f, 0.2f, 0.9f, 0.3f);
}

void updateFishBite(float dt) {
    if (g_fishState != 2) return;
    g_fishTimer += dt;
    Network& net = Network::get();
    if (!g_fishBite && g_fishTimer >= g_fishWaitTime) {
        g_fishBite = true;
        net.sendFishingEvent(FISH_BITE, g_bobberPos.x, g_bobberPos.y, g_bobberPos.z);
        g_interactSteps.waterSplash();
        notifyFront("Fish on the line! Right-click to reel in!", 5.0f, 0.2f, 0.6f, 1.0f);
    }
    if (g_fishTimer > g_fishWaitTime + 8.0f) {
        net.sendFishingEvent(FISH_ESCAPED, g_bobberPos.x, g_bobberPos.y, g_bobberPos.z);
        notifyFront("The fish got away...", 2.0f, 0.8f, 0.4f, 0.2f);
        g_fishBite = false;
        g_fishState = 0;
        g_fishTimer = 0.0f;
    }
}

void stepExplorationAndTerritoryRules(float dt) {
    checkExplorationRecord(dt);
    updateTournament(dt);

    updatePvpTerritory();
    updateObeliskCapture(dt);
    checkGuildGate(dt);

    updateFishContest(dt);
    updateFishBite(dt * fishingClockScale());
}

bool fishingLineView(FishingLineView& f) {
    if (g_fishState != 1 && g_fishState != 2) return false;
    f.bobber = g_bobberPos;
    f.bite = g_fishBite;
    return true;
}
