/*
 * Runs the guilds' villages, economy, wars and the guide as separate steps over the game's global
 * objects. The steps that need NPCs, a world or a camera check for them and do nothing when one is
 * absent. State that must last between frames sits in one shared struct, and the guide step also
 * waits until installGuildVillages has supplied a guide.
 */
#include "app/guild_villages/guild_villages_wiring.h"

#include "npc/villages/guild_economy_step.h"
#include "npc/villages/guild_reactions.h"
#include "npc/guide/navi_and_coin.h"
#include "core/game_globals.h"
#include "guilds/guild_registry.h"
#include "body/camera.h"
#include "npc/npc_manager.h"
#include "npc/villages/village_founding.h"
#include "npc/villages/village_jobs.h"
#include "world/world.h"

namespace {

// Seconds between two looks for idle builders to take queued village sites.
constexpr float DEAL_SECONDS = 1.0f;

struct GuildVillageSystems {
    VillageFounder founder;
    GuildEconomyStep economy;
    GuildWarStep wars;
    NaviCoinStep guide;
    Navi* navi = nullptr;  // the guide installGuildVillages was given
    float dealTimer = 0.0f;
};

// Built on the first call and kept until the program ends, so timers and progress carry over from
// frame to frame.
GuildVillageSystems& systems() {
    static GuildVillageSystems s;
    return s;
}

}  // namespace

void guildEconomyStep(float dt) { systems().economy.frame(GuildManager::get(), g_playerInv, dt); }

void guildExpansionStep() {
    if (g_npcs && g_world) systems().economy.expand(GuildManager::get(), *g_npcs, *g_world);
}

void guildVillagesStep() {
    if (g_npcs && g_world) systems().founder.checkGuilds(GuildManager::get(), *g_npcs, *g_world);
}

void assignBuildersStep() {
    if (g_npcs && g_world) assignFounderJobs(*g_npcs, *g_world);
}

void villageWorkStep(float dt) {
    if (!g_npcs || !g_world) return;
    GuildVillageSystems& s = systems();
    s.founder.work(*g_npcs, *g_world);
    // The timer stands still while there is no world or NPC manager, as the step has returned by
    // then.
    s.dealTimer += dt;
    if (s.dealTimer >= DEAL_SECONDS) {
        // Restarts from zero, dropping the overshoot: with dt = 0.3 it fires on the fourth frame
        // at 1.2, and the extra 0.2 is not carried over.
        s.dealTimer = 0.0f;
        dealAllVillageSites(GuildManager::get(), *g_npcs, *g_world);
    }
}

void guildWarsStep(float dt) {
    // The camera is only a condition here; the wars are not given it.
    if (!g_npcs || !g_camera) return;
    systems().wars.frame(GuildManager::get(), *g_npcs, dt);
}

void naviAndCoinStep(float dt) {
    GuildVillageSystems& s = systems();
    if (!s.navi) return;
    if (g_camera) {
        // Local copies, because the step takes addresses; these are valid only until the call
        // returns.
        const glm::vec3 eye = g_camera->eye(), look = g_camera->front;
        s.guide.frame(dt, *s.navi, &eye, &look, g_player, g_npcs);
    } else {
        s.guide.frame(dt, *s.navi, nullptr, nullptr, g_player, g_npcs);
    }
}

void installGuildVillages(Navi& navi) {
    // Only the address is kept, so the guide must outlive every later naviAndCoinStep.
    systems().navi = &navi;
    installGuildReactions(GuildManager::get());
}
