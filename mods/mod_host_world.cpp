/*
 * Lets mods read and change blocks, set off explosions and handle NPCs. Mods name an NPC by its
 * position in the manager's list, and npcAt turns that index into a pointer afresh on each call.
 * Block changes go through the shared edit path, while NPC fields are written directly.
 */
#include <cmath>

#include "core/game_globals.h"
#include "edit/world_edit.h"
#include "mods/known_block_value.h"
#include "mods/mod_loader.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

bool finiteXyz(float x, float y, float z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

NPC* npcAt(int32_t index) {
    // The -1 that s_spawnNPC returns on failure gives null here, so passing it on to the other NPC
    // calls changes nothing.
    if (!g_npcs || index < 0 || static_cast<size_t>(index) >= g_npcs->npcs.size()) return nullptr;
    return &g_npcs->npcs[static_cast<size_t>(index)];
}

}  // namespace

uint16_t ModLoader::s_getBlock(int32_t x, int32_t y, int32_t z) {
    // Heights outside 0 to 255 read as air, as does every cell while there is no world.
    if (!g_world || y < 0 || y > 255) return B_AIR;
    return g_world->getBlock(x, y, z);
}

void ModLoader::s_setBlock(int32_t x, int32_t y, int32_t z, uint16_t type) {
    if (!g_world || !knownBlockValue(type)) return;
    // The world's own change: no actor and no protection (the host chose to
    // install the mod), but records, bodies and fluid sources are respected,
    // and the change is saved and sent like every other edit.
    EditRequest req;
    req.checkProtection = false;
    req.checkBodies = true;
    req.refuseFluidSource = true;
    applyEdits(*g_world, req, {CellEdit{glm::ivec3(x, y, z), static_cast<BlockType>(type)}});
}

void ModLoader::s_spawnHologram(float x, float y, float z, const char* text) {
    if (!text || !g_npcs || !finiteXyz(x, y, z)) return;
    g_npcs->spawnHologram(glm::vec3(x, y, z), text, 0.2f, 1.0f, 0.8f);
}

void ModLoader::s_explodeAt(float x, float y, float z, float radius, bool) {
    if (!finiteXyz(x, y, z) || !std::isfinite(radius)) return;
    if (g_npcs && radius > 0.0f) {
        const glm::vec3 at(x, y, z);
        for (NPC& n : g_npcs->npcs) {
            const float d = glm::length(n.pos - at);
            // Written as !(d < radius) so that a NaN distance is skipped too. It also keeps d /
            // radius below 1, so the damage is always above zero.
            if (n.dead || !(d < radius)) continue;
            // Damage falls off linearly from 30 at the centre: with radius 10, an NPC 5 away loses
            // 15.
            n.hp -= 30.0f * (1.0f - d / radius);
            if (n.hp <= 0.0f) n.dead = true;
        }
    }
    // Sent even when there are no NPCs or the radius is not positive. The record lives on this
    // stack frame, so a hook must not keep its address. The mod that called is told as well.
    const ModExplosionEvent e{x, y, z, radius};
    get().forEachMod([&](const ModAPI& api) {
        if (api.onExplosion) api.onExplosion(&e);
    });
}

int32_t ModLoader::s_spawnNPC(int32_t kind, float x, float y, float z) {
    if (!g_npcs || !validMobKind(kind) || !finiteXyz(x, y, z)) return -1;
    const NpcId id = g_npcs->spawnMob(glm::vec3(x, y, z), static_cast<MobKind>(kind), 1.0f, 1.0f, 1.0f);
    // spawnMob answers with an id, but mods work with list indices, so the new NPC is looked up to
    // find its place.
    const NPC* n = id == NO_NPC ? nullptr : g_npcs->find(id);
    if (!n) return -1;
    // The distance from the start of the list is the index: the fifth entry gives 4.
    return static_cast<int32_t>(n - g_npcs->npcs.data());
}

void ModLoader::s_killNPC(int32_t index) {
    NPC* n = npcAt(index);
    if (!n || n->dead) return;
    n->hp = 0.0f;
    n->dead = true;
}

// Counts list entries, including dead ones still in the list, so it is the upper bound for valid
// indices.
int32_t ModLoader::s_getNPCCount() { return g_npcs ? static_cast<int32_t>(g_npcs->npcs.size()) : 0; }

void ModLoader::s_getNPCPos(int32_t index, float* x, float* y, float* z) {
    const NPC* n = npcAt(index);
    // Without such an NPC the outputs stay untouched, unlike s_getPlayerPos, which writes the
    // origin.
    if (!n) return;
    if (x) *x = n->pos.x;
    if (y) *y = n->pos.y;
    if (z) *z = n->pos.z;
}

void ModLoader::s_setNPCPos(int32_t index, float x, float y, float z) {
    NPC* n = npcAt(index);
    if (n && finiteXyz(x, y, z)) n->pos = glm::vec3(x, y, z);
}

float ModLoader::s_getNPCHP(int32_t index) {
    const NPC* n = npcAt(index);
    return n ? n->hp : 0.0f;
}

void ModLoader::s_setNPCHP(int32_t index, float hp) {
    NPC* n = npcAt(index);
    if (n && std::isfinite(hp)) n->hp = hp;
}

void ModLoader::s_setNPCCompanion(int32_t index, bool companion) {
    if (NPC* n = npcAt(index)) n->isCompanion = companion;
}
