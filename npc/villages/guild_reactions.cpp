/*
 * Turns guild level-ups and war changes into notices and, for guilds with a built village, a
 * diorama in the world. installGuildReactions hooks the two handlers into the registry's slots;
 * both look guilds up by id and hand a spot near the village centre to raiseDiorama, which finds
 * the free cell, places the block as an edit by the guild's leader and then writes the record. The
 * war step stands apart and spawns soldiers as the wars advance.
 */
#include "npc/villages/guild_reactions.h"

#include <cmath>
#include <cstdio>

#include "core/block_cell.h"
#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "npc/spawn/world_reactions.h"
#include "world/block_type.h"
#include "world/world.h"

bool raiseDiorama(World& world, int gx, int gy, int gz, const std::string& owner, const std::string& caption,
                  const std::string& actor, glm::ivec3* at) {
    // Heights above 255 count as air, so a start above the world still sinks to the ground. With
    // ground at 64 and gy 70 the cell becomes 65; if a diorama already fills 65, it becomes 66.
    auto air = [&](int y) { return y > 255 || world.getBlock(gx, y, gz) == B_AIR; };
    while (gy > 1 && air(gy - 1)) --gy;
    // Never over a block: climb to the first free cell (an earlier diorama
    // or any other block stays).
    while (gy <= 255 && (!air(gy) || cellHoldsRecord(world, {gx, gy, gz}))) ++gy;
    if (gy > 255) return false;
    EditRequest req;
    req.actor = actor;
    req.handlesRecords = true;  // the record is written right after
    req.checkBodies = false;
    const glm::ivec3 cell(gx, gy, gz);
    // The record follows only an accepted edit, so a refusal leaves no caption without its block.
    if (applyEdits(world, req, {CellEdit{cell, B_EXHIBIT_DIORAMA}})[0] != EditVerdict::Accepted) return false;
    DioramaData d;
    d.owner = owner;
    d.caption = caption;
    world.setDiorama(cell, d);
    if (at) *at = cell;
    return true;
}

void onGuildLevelUp(const std::string& guildId, int level, glm::vec3 centre) {
    const Guild* g = GuildManager::get().findById(guildId);
    if (!g || !g_world || centre == glm::vec3(0.0f) || !g->villageBuilt) return;
    // A longer text is cut to 127 bytes, in the caption and the notice alike.
    char caption[128];
    std::snprintf(caption, sizeof caption, "%s reached Guild Level %d!", g->name.c_str(), level);
    // The result is not checked: the notice below appears even when no diorama could be placed.
    raiseDiorama(*g_world, blockCell(centre.x) - 3, blockCell(centre.y), blockCell(centre.z) + 3, g->name, caption, g->leader);
    notifyFront(caption, 6.0f, 0.4f, 0.9f, 0.4f);
}

void onGuildWarEvent(const GuildWar& war, const std::string& message) {
    glm::vec3 colour = war.phase == 1 ? glm::vec3(1.0f, 0.55f, 0.1f)
                       : war.phase == 2 ? glm::vec3(0.9f, 0.1f, 0.9f)
                                        : glm::vec3(1.0f, 0.3f, 0.2f);
    if (war.status == WAR_ATTACKER_WON || war.status == WAR_DEFENDER_WON) {
        GuildManager& gm = GuildManager::get();
        const bool attackerWon = war.status == WAR_ATTACKER_WON;
        const Guild* winner = gm.findById(attackerWon ? war.attacker : war.defender);
        const Guild* loser = gm.findById(attackerWon ? war.defender : war.attacker);
        // Gold replaces the phase colour once the war is won, even when the winner has no village
        // for a diorama.
        colour = glm::vec3(0.9f, 0.85f, 0.2f);
        if (winner && g_world && winner->villageBuilt) {
            const std::string caption = winner->name + " triumphed over " + (loser ? loser->name : "their foes") +
                                        " in the Great War!";
            const glm::vec3 c = winner->villageCenter;
            raiseDiorama(*g_world, blockCell(c.x) + 3, blockCell(c.y), blockCell(c.z), winner->name, caption, winner->leader);
        }
    }
    notifyFront(message, 7.0f, colour.r, colour.g, colour.b);
}

void installGuildReactions(GuildManager& guilds) {
    guilds.onWarEvent = onGuildWarEvent;
    guilds.onGuildLevelUp = onGuildLevelUp;
}

void GuildWarStep::frame(GuildManager& guilds, NPCManager& npcs, float dt) {
    NPCManager* m = &npcs;
    guilds.tickWars(dt, [m](const std::string& guildId, glm::vec3 pos, int rank) {
        const Guild* g = GuildManager::get().findById(guildId);
        spawnGuildSoldier(*m, guildId, pos, rank, g ? &g->color : nullptr);
    });
}
