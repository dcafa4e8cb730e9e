// The Guild Builder (role 9): builds its blueprint from a supply chest and
// keeps it repaired with a scan every 15 s.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "guilds/guild_registry.h"
#include "edit/world_edit.h"
#include "npc/body/body_plan.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "world/world.h"

namespace {

constexpr float RESCAN_SECONDS = 15.0f;
// A walk that comes no nearer for this long works the cell from where it is
// when it is in reach; one that still comes no nearer after GIVE_UP gives the
// placement up (the repair scan brings it back when its cell is still open),
// so that a stand point walled off by its own work never holds the job.
constexpr float STALL_SECONDS = 2.0f;
constexpr float GIVE_UP_SECONDS = 20.0f;
constexpr float REACH = 5.5f;  // blocks from the body's middle to a cell's centre

// Each working builder's walk to its current placement: the nearest it came
// and for how long it has come no nearer. Main thread only; an entry starts
// over whenever the placement it was kept for is no longer the one worked.
struct Walk {
    glm::ivec3 cell{0};
    float closest = 1e9f;
    float stalled = 0.0f;
};
std::unordered_map<NpcId, Walk> s_walks;

Walk& walkTo(const NPC& npc, glm::ivec3 cell) {
    Walk& w = s_walks[npc.id];
    if (w.cell != cell) w = Walk{cell};
    return w;
}

void say(NPC& npc, const char* line) { npc.dialogueLines.insert(npc.dialogueLines.begin(), line); }

// The slot of the supply chest holding the block, or null. A position with no
// chest recorded is an empty supply (and gains no chest record).
ChestSlot* supplySlot(World& world, const NPC::GuildBlueprintTask& task, BlockType block) {
    const glm::ivec3 at(task.supplyChest[0], task.supplyChest[1], task.supplyChest[2]);
    ChestContents* chest = world.findChest(at);
    if (!chest) return nullptr;
    for (ChestSlot& s : *chest)
        if (s.block == block && s.count >= 1) return &s;
    return nullptr;
}

bool hasSupplyChest(const NPC::GuildBlueprintTask& t) {
    return t.supplyChest[0] != 0 || t.supplyChest[1] != 0 || t.supplyChest[2] != 0;
}

void scanForRepairs(NPC& npc, World& world, float dt) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
    if (!t.complete || t.blueprint.empty()) return;
    t.rescanTimer -= dt;
    if (t.rescanTimer > 0.0f) return;
    t.rescanTimer = RESCAN_SECONDS;
    if (t.work.empty())
        for (const auto& p : t.blueprint)
            if (world.getBlock(p.x, p.y, p.z) == B_AIR) t.work.push_back(p);
    if (!t.work.empty()) {
        t.repairing = true;
        say(npc, "[Repairing structure...]");
    }
}

// While it works the builder walks on its own: the brain's walk would
// otherwise carry it off after a stale wander target every tick.
void holdForWork(NPC& npc) {
    npc.state = Idle;
    npc.target = npc.pos;
    npc.stateTimer = std::max(npc.stateTimer, 1.0f);
}

// The end of the work list: the job is complete (or repaired).
void finishIfDone(NPC& npc);

void workStep(NPC& npc, World& world, float dt) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
    holdForWork(npc);
    const NPC::GuildBlueprintTask::PlaceOp p = t.work.back();
    const BlockType block = static_cast<BlockType>(p.block);
    const float walk = mobDesc(npc.kind).walkSpeed;
    if (hasSupplyChest(t) && !supplySlot(world, t, block)) {
        // Wait at the chest until the block is put in, complaining every 5 s.
        const glm::vec3 chest(t.supplyChest[0] + 0.5f, npc.pos.y, t.supplyChest[2] + 0.5f);
        glm::vec3 d = chest - npc.pos;
        d.y = 0.0f;
        const float dist = glm::length(d);
        if (dist > 2.0f) {
            stepToward(npc, d / dist, 0.7f * walk, dt, world);
            npc.animPhase += 4.0f * dt;
        } else if (t.actionTimer <= 0.0f) {
            npc.emote = 7;
            npc.emoteTimer = 2.0f;
            t.actionTimer = 5.0f;
        }
        return;
    }
    // The stand point lies 1.1 blocks off the cell in x, on the builder's own
    // side: a builder inside the walls it raises stays inside for the east
    // wall too, instead of walking round to a far side it has walled off.
    const float side = npc.pos.x >= p.x + 0.5f ? p.x + 1.6f : p.x - 0.6f;
    const glm::vec3 stand(side, npc.pos.y, p.z + 0.5f);
    const float hx = stand.x - npc.pos.x, hz = stand.z - npc.pos.z;
    const float dist = std::sqrt(hx * hx + hz * hz);
    // Never into its own body: coming from the far side, the builder is
    // within reach of the stand point while it still stands in the cell.
    const MobDesc& desc = mobDesc(npc.kind);
    const float half = desc.width * 0.5f;
    const bool inCell = npc.pos.x + half > p.x && npc.pos.x - half < p.x + 1 && npc.pos.z + half > p.z &&
                        npc.pos.z - half < p.z + 1 && npc.pos.y < p.y + 1 && npc.pos.y + desc.height > p.y;
    const glm::vec3 centre(p.x + 0.5f, p.y + 0.5f, p.z + 0.5f);
    const bool inReach = glm::length(centre - (npc.pos + glm::vec3(0.0f, 0.5f * desc.height, 0.0f))) <= REACH;
    Walk& w = walkTo(npc, {p.x, p.y, p.z});
    // A stand point its own walls have cut off: the builder works the cell
    // from where it stands once the walk stalls, when the cell is in reach.
    const bool reachOver = w.stalled >= STALL_SECONDS && inReach && !inCell;
    if ((dist > 1.5f || inCell) && !reachOver) {
        if (dist < w.closest - 0.05f) {
            w.closest = dist;
            w.stalled = 0.0f;
        } else {
            w.stalled += dt;
        }
        if (w.stalled >= GIVE_UP_SECONDS) {
            s_walks.erase(npc.id);
            t.work.pop_back();
            finishIfDone(npc);
            return;
        }
        const glm::vec3 d = glm::vec3(stand.x, static_cast<float>(p.y), stand.z) - npc.pos;
        stepToward(npc, d / glm::length(d), 0.85f * walk, dt, world);
        npc.animPhase += 6.0f * dt;
        return;
    }
    if (t.actionTimer > 0.0f) return;
    if (world.getBlock(p.x, p.y, p.z) == B_AIR) {
        // In the name of the builder's guild's leader; with no guild, no actor.
        EditRequest req;
        if (const Guild* g = GuildManager::get().findByMember(npc.customName); g && !npc.customName.empty())
            req.actor = g->leader;
        // A chest, furnace or cauldron stands with an empty record of its
        // own, made here once the block is in; the cell held Air, so no old
        // record is left to drop.
        const bool keepsRecord = block == B_CHEST || block == B_FURNACE || block == B_CAULDRON;
        req.handlesRecords = keepsRecord;
        const glm::ivec3 cell(p.x, p.y, p.z);
        const bool placed = applyEdits(world, req, {CellEdit{cell, block}})[0] == EditVerdict::Accepted;
        if (placed && keepsRecord) {
            if (block == B_CHEST) world.getChest(cell);
            else if (block == B_FURNACE) world.getFurnace(cell);
            else world.getCauldron(cell);
        }
        // The chest pays only for a block that was really placed.
        if (placed && hasSupplyChest(t)) {
            if (ChestSlot* s = supplySlot(world, t, block); s && --s->count <= 0) *s = ChestSlot{};
        }
    }
    t.work.pop_back();
    s_walks.erase(npc.id);
    t.actionTimer = 0.28f;
    npc.animPhase += 2.8f;
    npc.yaw = std::atan2(p.x + 0.5f - npc.pos.x, p.z + 0.5f - npc.pos.z);
    npc.emote = 2;
    npc.emoteTimer = 0.8f;
    finishIfDone(npc);
}

void finishIfDone(NPC& npc) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
    if (!t.work.empty()) return;
    t.repairing = false;
    if (t.complete) {
        say(npc, "[Repairs done!]");
    } else {
        t.complete = true;
        t.rescanTimer = RESCAN_SECONDS;
        say(npc, "[Blueprint complete! I'll keep it repaired.]");
    }
    npc.emote = 6;
    npc.emoteTimer = 3.0f;
}

void idle(NPC& npc) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
    if (npc.pendingRoleSet && npc.pendingRole != 0) {
        npc.role = npc.pendingRole;
        npc.pendingRole = 0;
        t.complete = true;
        npc.dialogueLines = roleDialogue(npc.role);
    }
    if (glm::length(npc.pos - t.post) <= 6.0f) return;
    const float a = 6.2832f * frand01(), r = 1.5f + 2.5f * frand01();
    npc.target = t.post + r * glm::vec3(std::sin(a), 0.0f, std::cos(a));
    npc.state = Wander;
    npc.stateTimer = 4.0f + 3.0f * frand01();
}

}  // namespace

void runGuildBuilder(NPC& npc, float dt, World& world) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
    t.actionTimer -= dt;
    scanForRepairs(npc, world, dt);
    if (t.repairing && !t.work.empty()) workStep(npc, world, dt);
    else idle(npc);
}

void stepToward(NPC& npc, glm::vec3 dir, float speed, float dt, World& world) {
    const float sx = dir.x * speed * dt, sz = dir.z * speed * dt;
    const int y = cellOf(npc.pos.y), fx = cellOf(npc.pos.x), fz = cellOf(npc.pos.z);
    const int ax = cellOf(npc.pos.x + sx), az = cellOf(npc.pos.z + sz);
    const bool blockX = world.isSolid(ax, y, fz) || world.isSolid(ax, y + 1, fz);
    const bool blockZ = world.isSolid(fx, y, az) || world.isSolid(fx, y + 1, az);
    if (!blockX) npc.pos.x += sx;
    if (!blockZ) npc.pos.z += sz;
    if ((blockX || blockZ) && npc.onGround) npc.velY = 8.5f;
    npc.yaw = std::atan2(dir.x, dir.z);
}
