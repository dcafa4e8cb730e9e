/*
 * Gives idle NPCs construction jobs, taken either from a guild's queue of village sites or from a
 * log standing near a colony founder. Each job is filled in as a local BuildTask and then moved
 * onto the NPC whole. A buildTask.phase of 0 marks an NPC as free, and both kinds of job start at
 * a non-zero phase, so a busy NPC is passed over. Sites leave the queue from the front as they are
 * dealt; founder jobs do not touch it.
 */
#include "npc/villages/village_jobs.h"

#include <algorithm>
#include <cmath>

#include "npc/npc_manager.h"
#include "npc/villages/village_blueprints.h"
#include "world/block_type.h"
#include "world/world.h"

namespace {

constexpr NPCRole ROLE_COLONY_FOUNDER = 5;
constexpr int SITE_CLEARING_BUDGET = 60;
constexpr int FOUNDER_CLEARING_BUDGET = 8;

bool founderLog(BlockType b) {
    switch (b) {
        case B_SPRUCE_LOG: case B_BIRCH_LOG: case B_CHERRY_LOG: case B_DARK_OAK_LOG: case B_MAPLE_LOG:
        case B_PALM_LOG:
            return true;
        default: return false;
    }
}

}  // namespace

bool idleVillageBuilder(const NPC& npc, const Guild& guild) {
    return !npc.dead && npc.kind == MobKind::Human && npc.buildTask.phase == 0 && guild.hasMember(npc.name);
}

void giveSiteJob(NPC& builder, const VillageSite& site, const std::string& leader, World& world) {
    NPC::BuildTask job;
    job.woodNeeded = SITE_CLEARING_BUDGET;
    job.site = glm::vec3(static_cast<float>(site.x), static_cast<float>(site.y), static_cast<float>(site.z));
    job.placements = villageBlueprint(site.type, site.x, site.y, site.z);
    std::reverse(job.placements.begin(), job.placements.end());  // the builder takes from the back
    // layStreets queues its sites at plateau + 1, so for those site.y - 1 is the plateau itself.
    job.trees = villageTrees(world, site.x, site.z, site.y - 1);
    job.phase = job.trees.empty() ? 3 : 1;
    // Straight to the site: the walk goes there, not to the origin.
    if (job.phase == 3) job.walkTarget = job.site;
    job.lastPos = builder.pos;
    job.giver = leader;
    builder.buildTask = std::move(job);
    builder.state = Idle;
}

int dealVillageSites(Guild& guild, NPCManager& npcs, World& world) {
    int dealt = 0;
    for (NPC& n : npcs.npcs) {
        if (guild.villageSites.empty()) break;
        if (!idleVillageBuilder(n, guild)) continue;
        giveSiteJob(n, guild.villageSites.front(), guild.leader, world);
        // Erased only after the job is built, since giveSiteJob reads the site through a reference
        // to this element.
        guild.villageSites.erase(guild.villageSites.begin());
        ++dealt;
    }
    return dealt;
}

int dealAllVillageSites(GuildManager& guilds, NPCManager& npcs, World& world) {
    int dealt = 0;
    for (Guild& g : guilds.guilds)
        if (!g.villageSites.empty()) dealt += dealVillageSites(g, npcs, world);
    return dealt;
}

int assignFounderJobs(NPCManager& npcs, World& world) {
    GuildManager& gm = GuildManager::get();
    int given = 0;
    for (NPC& n : npcs.npcs) {
        if (n.dead || n.role != ROLE_COLONY_FOUNDER || n.buildTask.phase != 0) continue;
        const Guild* g = gm.findByMember(n.name);
        // With a cap of 10, a guild of 9 is passed over and one of 10 goes on.
        if (!g || g->population < g->populationCap) continue;
        // floor and not a plain cast: x = -0.5 lies in column -1, while a cast would give 0.
        const int px = static_cast<int>(std::floor(n.pos.x)), py = static_cast<int>(std::floor(n.pos.y)),
                  pz = static_cast<int>(std::floor(n.pos.z));
        bool found = false;
        int bx = 0, bh = 0, bz = 0;
        // Columns are scanned from the lowest x, then the lowest z, each from the bottom up, and
        // the first log ends all three loops. The tree is therefore the first in that order, not
        // the nearest. With py at 1 the heights are clamped to 0 through 9.
        for (int dx = -12; dx <= 12 && !found; ++dx)
            for (int dz = -12; dz <= 12 && !found; ++dz)
                for (int h = std::max(py - 2, 0); h <= std::min(py + 8, 255) && !found; ++h)
                    if (founderLog(world.getBlock(px + dx, h, pz + dz))) {
                        found = true;
                        bx = px + dx, bh = h, bz = pz + dz;
                    }
        if (!found) continue;
        // The founder fells the tree it found (the job's one tree), then
        // comes back to where it stood.
        NPC::BuildTask job;
        job.phase = 1;
        job.site = n.pos;
        job.walkTarget = glm::vec3(bx + 0.5f, static_cast<float>(bh), bz + 0.5f);
        job.treePos[0] = bx, job.treePos[1] = bh, job.treePos[2] = bz;
        job.woodNeeded = FOUNDER_CLEARING_BUDGET;
        job.trees.push_back({bx, bz});
        job.giver = g->leader;
        n.buildTask = std::move(job);
        ++given;
    }
    return given;
}
