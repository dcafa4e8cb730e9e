// The Guild Builder (role 9): builds its blueprint from a supply chest and
// keeps it repaired with a scan every 15 s.
#include <cmath>

#include "guilds/guild_registry.h"
#include "input/edit/world_edit.h"
#include "npc/body/body_plan.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace {

constexpr float RESCAN_SECONDS = 15.0f;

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

void workStep(NPC& npc, World& world, float dt) {
    NPC::GuildBlueprintTask& t = npc.blueprintTask;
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
    const glm::vec3 stand(p.x + 1.6f, npc.pos.y, p.z + 0.5f);
    const float hx = stand.x - npc.pos.x, hz = stand.z - npc.pos.z;
    if (hx * hx + hz * hz > 1.5f * 1.5f) {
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
        const bool placed =
            applyEdits(world, req, {CellEdit{{p.x, p.y, p.z}, block}})[0] == EditVerdict::Accepted;
        // The chest pays only for a block that was really placed.
        if (placed && hasSupplyChest(t)) {
            if (ChestSlot* s = supplySlot(world, t, block); s && --s->count <= 0) *s = ChestSlot{};
        }
    }
    t.work.pop_back();
    t.actionTimer = 0.28f;
    npc.animPhase += 2.8f;
    npc.yaw = std::atan2(p.x + 0.5f - npc.pos.x, p.z + 0.5f - npc.pos.z);
    npc.emote = 2;
    npc.emoteTimer = 0.8f;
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
        if (g_npcHooks.roleDialogue) npc.dialogueLines = g_npcHooks.roleDialogue(npc.role);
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
