// The tools the player holds in the selected hotbar slot, used with E on
// whatever block the eye looks at.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/sound/sound_manager.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/use/block_use.h"
#include "input/use/use_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "npc/companions/make_companion.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

// The order here is the painting order, and the last entry wraps to the first. Each wool may
// appear only once: paintbrushNext stops at the first match, so the cycle would never get past a
// second copy.
constexpr BlockType WOOL_CYCLE[] = {B_WOOL,       B_WOOL_WHITE,  B_WOOL_RED,    B_WOOL_ORANGE, B_WOOL_YELLOW,
                                    B_WOOL_LIME,  B_WOOL_GREEN,  B_WOOL_CYAN,   B_WOOL_BLUE,   B_WOOL_PURPLE,
                                    B_WOOL_MAGENTA, B_WOOL_BLACK, B_WOOL_GRAY};
const char* const FLUTE_NOTES[6] = {"♩ Do~", "♪ Re~", "♫ Mi~", "♩♪ Fa~", "♫ Sol~", "♪ La~"};
const char* const KAZOO_NOTES[6] = {"♩ Toot!", "♪ Toot toot!", "♫ Tweeeet!", "♩♪ Doot doot doot!", "♫ Bwaaamp!",
                                    "♪ Tooooot~"};

void placeSound() { SoundManager::get()->playBlockPlace(); }

// Decides who counts towards the limit of five in companionDisk. A companion stored on a disk does
// not count, so storing one frees a place.
bool activeCompanion(const NPC& n) { return n.isCompanion && n.owner == 0 && !n.onDisk; }

// Picks the creature nearest along the view, makes it a companion if it is not one yet, and stores
// it on the disk. A miss, a full roster or a failed draw returns early and keeps the disk.
void companionDisk(glm::vec3 front) {
    if (!g_npcs || !g_camera) return;
    const glm::vec3 origin = g_camera->position + glm::vec3(0.0f, 1.62f, 0.0f);
    NPC* target = nullptr;
    float bestT = 12.0f;
    for (NPC& n : g_npcs->npcs) {
        if (n.dead || n.kind == MobKind::Human || n.kind == MobKind::Goblin || n.kind == MobKind::Skeleton) continue;
        if (mobDesc(n.kind).disposition >= Hostile || (n.isCompanion && n.onDisk)) continue;
        const float t = glm::dot(n.pos - origin, front);
        const glm::vec3 off = n.pos - (origin + t * front);
        // `t` is the distance along the view and `off` the sideways gap, compared squared: 1.44 is
        // 1.2 blocks. A creature 5 ahead and 1 aside passes, one 1.3 aside (1.69) does not. bestT
        // starts as the 12-block range and shrinks with each hit.
        if (t >= 0.0f && t <= bestT && glm::dot(off, off) < 1.44f) {
            bestT = t;
            target = &n;
        }
    }
    if (!target) {
        notifyFront("No animal in range — aim at a creature!", 2.0f, 1.0f, 0.7f, 0.3f);
        return;
    }
    const char* kindName = mobDesc(target->kind).name;
    // A creature that is already a companion skips the limit and the draw and goes straight onto
    // the disk.
    if (!target->isCompanion) {
        int active = 0;
        for (const NPC& n : g_npcs->npcs)
            if (activeCompanion(n)) ++active;
        if (active >= 5) {
            notifyFront("Companion disk full! Release an active companion first.", 3.0f, 1.0f, 0.5f, 0.3f);
            return;
        }
        float chance = 0.4f + 0.005f * target->bond;
        // This is the creature's own disposition, which may be Hostile although its kind passed
        // the filter above. With a bond of 40 the chance is 0.6, or 0.3 when hostile.
        if (target->disposition == Hostile) chance *= 0.5f;
        if (static_cast<float>(interactRand()) / 2147483648.0f >= chance) {
            target->hurtTimer = 0.3f;
            notifyFront(std::string("Capture failed! Try feeding the ") + kindName + " first.", 3.0f, 1.0f, 0.4f, 0.4f);
            return;
        }
        makePlayerCompanion(*target);
        if (g_player) g_player->addXP(AGILITY, 40.0f + 8.0f * target->level);
    }
    target->onDisk = true;
    target->state = Idle;
    // Only a nameless creature gets its kind's name, so a name given earlier survives.
    if (target->name.empty()) target->name = kindName;
    if (g_inventory) g_inventory->consumeSelected();
    g_npcs->spawnDmgNumber(target->pos + glm::vec3(0.0f, 1.5f, 0.0f), -999.0f);
    notifyFront(std::string(kindName) + " captured to disk!", 3.0f, 0.3f, 1.0f, 0.5f);
}

// Replaces the scene of a diorama near the target cell with the NPCs now around that diorama.
void memoryCapture(glm::ivec3 cell) {
    if (!g_npcs || !g_world) return;
    glm::ivec3 found{0};
    bool any = false;
    // Searches the 5 x 5 x 5 cells about the target, and `any` ends all three loops. The first
    // diorama in x, then z, then y order is taken, which need not be the nearest.
    for (int dx = -2; dx <= 2 && !any; ++dx)
        for (int dz = -2; dz <= 2 && !any; ++dz)
            for (int dy = -2; dy <= 2 && !any; ++dy) {
                const glm::ivec3 c = cell + glm::ivec3(dx, dy, dz);
                if (g_world->getBlock(c.x, c.y, c.z) == B_EXHIBIT_DIORAMA) {
                    found = c;
                    any = true;
                }
            }
    if (!any) {
        notifyFront("No ExhibitDiorama nearby to capture into!", 2.0f, 1.0f, 0.5f, 0.2f);
        return;
    }
    World::DioramaData d;
    // Owner and caption carry over from the old record. Its ghosts do not, so each capture starts
    // from an empty scene.
    if (const World::DioramaData* old = g_world->getDiorama(found)) {
        d.owner = old->owner;
        d.caption = old->caption;
    } else {
        d.owner = g_localUsername;
    }
    const glm::vec3 centre = glm::vec3(found) + glm::vec3(0.5f);
    for (const NPC& n : g_npcs->npcs) {
        const glm::vec3 off = n.pos - centre;
        // The 12-block radius is measured from the diorama's centre, not from the player; the
        // stored offsets use the same centre.
        if (glm::length(off) >= 12.0f) continue;
        World::DioramaGhost g;
        g.offset = off;
        g.yaw = n.yaw;
        g.kind = static_cast<uint8_t>(n.kind);
        g.emote = static_cast<uint8_t>(n.emote);
        d.ghosts.push_back(g);
    }
    const size_t count = d.ghosts.size();
    g_world->setDiorama(found, d);
    notifyFront("Captured " + std::to_string(count) + " NPC" + (count == 1 ? "" : "s") + " into Diorama!", 3.0f, 0.4f,
                1.0f, 0.6f);
}

// `beat` is the caller's counter, one for each instrument, so a tune goes on where it stopped. The
// modulo needs six entries in each note table: beat 7 plays entry 1.
void playNote(const char* const notes[6], int& beat, float g, float b) {
    notifyFront(notes[beat % 6], 1.2f, 1.0f, g, b);
    ++beat;
    g_interactHooks.soundBlockBreak();
}

void torch(const RaycastHit& hit) {
    const glm::ivec3 c = hit.block + hit.normal;
    // The torch goes into the cell in front of the face that was hit. The height test comes before
    // the block lookup, and an occupied cell ends the press silently with no torch spent.
    if (!inWorldHeight(c.y) || g_world->getBlock(c.x, c.y, c.z) != B_AIR) return;
    // Returns before the torch is consumed, so a protected cell costs nothing.
    if (playerEdit(*g_world, c, B_TORCH) == EditResult::Protected) return notifyProtected(true);
    placeSound();
    if (g_inventory) g_inventory->consumeSelected();
}

void paintbrush(glm::ivec3 c, BlockType b) {
    const BlockType next = paintbrushNext(b);
    // B_AIR is the answer for "cannot be painted" and must be caught here, or the edit below would
    // write air over the block.
    if (next == B_AIR) {
        notifyFront("Paintbrush: works on Wool and Glass blocks.", 2.0f, 1.0f, 0.8f, 0.4f);
        return;
    }
    if (playerEdit(*g_world, c, next) == EditResult::Protected) return notifyProtected(true);
    placeSound();
    // Turning clear glass back into plain glass is the one paint step without confetti.
    if (b != B_GLASS_CLEAR) spawnConfetti(glm::vec3(c.x + 0.5f, c.y + 1.0f, c.z + 0.5f), 8);
}

}  // namespace

BlockType paintbrushNext(BlockType b) {
    constexpr int n = sizeof WOOL_CYCLE / sizeof WOOL_CYCLE[0];
    for (int i = 0; i < n; ++i)
        if (WOOL_CYCLE[i] == b) return WOOL_CYCLE[(i + 1) % n];
    if (b == B_GLASS) return B_GLASS_CLEAR;
    if (b == B_GLASS_CLEAR) return B_GLASS;
    return B_AIR;
}

// True means the held tool has taken the press, even if it found no target or the world is absent.
// The torch and the paintbrush need the g_world test here because they use it unchecked.
bool heldToolUse(const RaycastHit& hit, BlockType block, glm::vec3 front) {
    if (!g_inventory) return false;
    const HotbarSlot& s = g_inventory->slots[g_inventory->selected];
    if (s.empty() || s.item == IT_NONE) return false;
    switch (s.item) {
        case IT_COMPANION_DISK: companionDisk(front); return true;
        case IT_MEMORY_CAPTURE_TOOL: memoryCapture(hit.block); return true;
        case IT_FLUTE: playNote(FLUTE_NOTES, g_fluteBeat, 0.95f, 0.5f); return true;
        case IT_KAZOO: playNote(KAZOO_NOTES, g_kazooBeat, 0.85f, 0.2f); return true;
        case IT_TORCH:
            if (g_world) torch(hit);
            return true;
        case IT_PAINTBRUSH:
            if (g_world) paintbrush(hit.block, block);
            return true;
        default: return false;
    }
}
