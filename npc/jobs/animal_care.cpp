// A villager's companion animal: grief at its death, feeding and its storage.
#include <algorithm>

#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/item_type.h"

namespace {

// A slot whose count has run out is no food, whatever item it still names.
bool isFood(const ShopSlot& s) {
    return s.count > 0 && (s.item == IT_CARROT || s.item == IT_MUSHROOM || s.item == IT_COOKED_MEAT);
}
bool isFree(const ShopSlot& s) { return s.count <= 0 || s.empty(); }

// One call uses up at most one food item and heals a quarter of maxHp, capped at maxHp. With maxHp
// 20, an animal at 15 is below the limit of 16 and ends at 20; at 16 it gets nothing.
void feed(NPC& npc, NPC& animal) {
    if (!(animal.hp < 0.8f * animal.maxHp)) return;
    for (ShopSlot& s : npc.inventory) {
        if (!isFood(s)) continue;
        animal.hp = std::min(animal.maxHp, animal.hp + 0.25f * animal.maxHp);
        // Reset the slot with its last item, so that it counts as empty and not as a stack of
        // zero.
        if (--s.count == 0) s = {};
        return;
    }
}

// Everything else the villager carries goes into the animal's storage while room lasts.
void stow(NPC& npc, NPC& animal) {
    for (ShopSlot& s : npc.inventory) {
        if (s.count <= 0 || s.empty() || isFood(s)) continue;
        auto free = std::find_if(std::begin(animal.storage), std::end(animal.storage), isFree);
        // Storage is full: this stack and the ones after it stay with the villager.
        if (free == std::end(animal.storage)) return;
        *free = s;
        // The stack was copied, so the source must be cleared or it would exist twice.
        s = {};
    }
}

}  // namespace

void careForAnimal(NPCManager& m, NPC& npc, float dt, World&, const glm::vec3&) {
    if (npc.animalIndex == NO_NPC) return;
    NPC* animal = m.find(npc.animalIndex);
    if (!animal) return;
    // Clearing animalIndex makes the grief happen once: the next call returns at the first check.
    if (animal->dead) {
        npc.addMemory("My companion animal was killed");
        npc.grieving = true;
        npc.animalIndex = NO_NPC;
        npc.mood = 4;
        npc.moodTimer = 90.0f;
        npc.emote = 3;
        npc.emoteTimer = 4.0f;
        return;
    }
    npc.petCareTimer -= dt;
    if (npc.petCareTimer > 0.0f) return;
    npc.petCareTimer = 10.0f * (1.0f + frand01());
    // Feeding comes first, though stow passes over food in any case, so the villager keeps it for
    // later visits.
    feed(npc, *animal);
    stow(npc, *animal);
}
