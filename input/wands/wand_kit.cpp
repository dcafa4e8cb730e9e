/*
 * Shared helpers for the wand casts: aim, particle bursts, bolts and summoned creatures. A cast
 * takes one WandAim from the camera and passes it on, so its ray, bolt and burst start from the
 * same eye and direction. Helpers that need the world or the NPC manager test the global first and
 * do nothing, or return an empty result, without it.
 */
#include "input/wands/wand_kit.h"

#include "core/game_globals.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "net/network.h"
#include "net/player_packets.h"
#include "npc/npc_manager.h"
#include "world/world.h"

WandAim wandAim() {
    WandAim a;
    // Without a camera the defaults stand: eye at the origin, looking along +z.
    if (!g_camera) return a;
    a.eye = g_camera->eye();
    a.front = g_camera->front;
    return a;
}

void muzzle(const WandAim& a, int count, float r, float g, float b, float spread) {
    spawnWandMuzzle(a.eye + 0.6f * a.front, a.front, r, g, b, count, spread);
}

void burstUp(glm::vec3 at, int count, float r, float g, float b, float spread) {
    spawnWandMuzzle(at, glm::vec3(0.0f, 1.0f, 0.0f), r, g, b, count, spread);
}

std::optional<glm::vec3> aimedBlockCentre(const WandAim& a, float reach) {
    if (!g_world) return std::nullopt;
    const RaycastHit hit = g_world->raycast(a.eye, a.front, reach);
    if (!hit.hit) return std::nullopt;
    // A block's coordinates name its lowest corner, so block (3, 10, -2) gives (3.5, 10.5, -1.5).
    return glm::vec3(hit.block) + glm::vec3(0.5f);
}

void fireBolt(const WandAim& a, ProjType type, float speed, float damage, float param, bool sent) {
    spawnProjectile(a.eye, a.front, type, speed, damage, param);
    // The local bolt has already been spawned; only the message depends on `sent` and a
    // multiplayer game.
    if (!sent || !Network::get().inMultiplayer()) return;
    PktProjectileSpawn s;
    s.shooter = Network::get().localId;
    s.x = a.eye.x, s.y = a.eye.y, s.z = a.eye.z;
    const glm::vec3 v = a.front * speed;
    s.vx = v.x, s.vy = v.y, s.vz = v.z;
    s.type = static_cast<uint8_t>(type);
    s.damage = damage;
    s.param = param;
    Network::get().sendProjectileSpawn(s);
}

bool spellTarget(const NPC& n) { return !n.dead && !n.isCompanion; }

void dismissSummons(const std::function<bool(const NPC&)>& picked) {
    if (!g_npcs) return;
    // Only flags are set and nothing is erased, so the loop's references stay valid.
    for (NPC& n : g_npcs->npcs)
        if (picked(n)) n.dead = true;
}

NPC* summon(glm::vec3 pos, MobKind kind, float r, float g, float b) {
    if (!g_npcs) return nullptr;
    return g_npcs->find(g_npcs->spawnMob(pos, kind, r, g, b));
}

void makeFollower(NPC& n, float hp, float damage, float seconds, const char* title) {
    n.isCompanion = true;
    n.owner = 0;  // the local player
    n.hp = n.maxHp = hp;
    n.state = Follow;
    n.stateTimer = seconds;
    n.damage = damage;
    n.name = title;
}

void tellModsItemUsed(ItemType item, int x, int y, int z) {
    g_interactHooks.modItemUsed(static_cast<uint16_t>(item), x, y, z);
}
