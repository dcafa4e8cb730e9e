/*
 * Lets a mod read and change the player: position, health, mana, skills, items and one-shot
 * sounds. ModLoader::hostTable puts these functions in the table handed to a mod before its
 * mod_init, so they are called through plain pointers with whatever values the mod passes. They
 * work directly on the game's globals, which may be null: a getter then answers zero and a setter
 * does nothing.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_globals.h"
#include "environment/sound/sound_manager.h"
#include "body/camera.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "mods/known_block_value.h"
#include "mods/mod_loader.h"

namespace {

bool validSkill(int32_t skill) { return skill >= 0 && skill < SKILL_COUNT; }

// Takes up to `count` of block from the slots in order; returns what is left to take.
template <class Slot>
int32_t takeFromSlots(Slot* slots, int n, uint16_t block, int32_t count) {
    // Stops as soon as the count is met. Taking 5 from stacks of 3 and 4 empties the first, leaves
    // 2 in the second and returns 0.
    for (int i = 0; i < n && count > 0; ++i) {
        Slot& s = slots[i];
        if (s.block != block || s.count <= 0) continue;
        const int32_t t = std::min(count, s.count);
        s.count -= t;
        count -= t;
        // An emptied slot is reset whole, so it does not go on naming a block it no longer holds.
        if (s.count <= 0) s = Slot{};
    }
    return count;
}

}  // namespace

void ModLoader::s_getPlayerPos(float* x, float* y, float* z) {
    // The feet, as onPlayerTick reports them; no player: the origin.
    const glm::vec3 p = g_camera ? g_camera->feet() : glm::vec3(0.0f);
    // Each output pointer may be null, so a mod can ask for one coordinate alone.
    if (x) *x = p.x;
    if (y) *y = p.y;
    if (z) *z = p.z;
}

void ModLoader::s_setPlayerPos(float x, float y, float z) {
    if (!g_camera || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    Camera& c = *g_camera;
    const glm::vec3 feet(x, y, z);
    // The position is the feet while walking, but a point bodyHeight - 0.2 above them otherwise.
    // With a bodyHeight of 1.8, feet at y 64 are stored as 65.6.
    c.position = c.walking ? feet : feet + glm::vec3(0.0f, c.bodyHeight - 0.2f, 0.0f);
    // A moved body starts at rest: the fall it was in does not carry over.
    c.verticalVelocity = 0.0f;
    c.momentumX = c.momentumZ = 0.0f;
}

float ModLoader::s_getPlayerHP() { return g_player ? g_player->hp : 0.0f; }

void ModLoader::s_setPlayerHP(float hp) {
    // The finite test has to come first, because std::clamp hands a NaN straight through. With a
    // maxHp of 100, 250 becomes 100 and -5 becomes 0.
    if (g_player && std::isfinite(hp)) g_player->hp = std::clamp(hp, 0.0f, g_player->maxHp);
}

float ModLoader::s_getPlayerMana() { return g_player ? g_player->mana : 0.0f; }

void ModLoader::s_setPlayerMana(float mana) {
    if (g_player && std::isfinite(mana)) g_player->mana = std::clamp(mana, 0.0f, g_player->maxMana);
}

int32_t ModLoader::s_getSkillLevel(int32_t skill) {
    // The range check guards the array index; an unknown skill reads as level 0.
    return g_player && validSkill(skill) ? g_player->level[skill] : 0;
}

void ModLoader::s_addXP(int32_t skill, float amount) {
    if (g_player && validSkill(skill) && std::isfinite(amount)) g_player->addXP(static_cast<SkillID>(skill), amount);
}

int32_t ModLoader::s_getTotalLevel() { return g_player ? g_player->totalLevel : 0; }

void ModLoader::s_giveItem(uint16_t block, int32_t count) {
    if (!g_inventory || !knownBlockValue(block) || count <= 0) return;
    g_inventory->addBlock(static_cast<BlockType>(block), count);  // what does not fit is dropped
}

void ModLoader::s_removeItem(uint16_t block, int32_t count) {
    if (!knownBlockValue(block) || block == B_AIR || count <= 0) return;
    if (g_inventory) count = takeFromSlots(g_inventory->slots, Inventory::SLOTS, block, count);
    // Only what the first slots could not supply is taken from the bag. A remainder after that is
    // dropped without notice, so asking for more than the player holds takes everything.
    if (count > 0 && g_playerInv) takeFromSlots(g_playerInv->bag, PlayerInventory::BAG_SLOTS, block, count);
}

int32_t ModLoader::s_getItemCount(uint16_t block) {
    // Summed in 64 bits so that many large stacks cannot overflow before the result is clamped to
    // the return type.
    int64_t total = 0;
    if (g_inventory)
        for (const HotbarSlot& s : g_inventory->slots)
            if (s.block == block) total += s.count;
    if (g_playerInv)
        for (const BagSlot& s : g_playerInv->bag)
            if (s.block == block) total += s.count;
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void ModLoader::s_playSound(const char* name, float, float, float) {
    if (!name) return;
    // The game's one-shot sounds are not placed in space; the position is the mod's wish only.
    SoundManager* s = SoundManager::get();
    if (!s) return;
    // Names must match exactly, case included; any other name plays nothing.
    if (std::strcmp(name, "break") == 0) s->playBlockBreak();
    else if (std::strcmp(name, "place") == 0) s->playBlockPlace();
    else if (std::strcmp(name, "splash") == 0) s->playWaterSplash();
    else if (std::strcmp(name, "eat") == 0) s->playEat();
    else if (std::strcmp(name, "jump") == 0) s->playJumpCue();
    else if (std::strcmp(name, "lava") == 0) s->playLavaCue();
}
