// The spell-forge wands 121-124: mana, the shared cooldown, and the gems the
// anvil socketed, cast in turn; a wand without gems fires its own bolt.
#include <algorithm>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/weather/weather_system.h"
#include "environment/combat/spell_effects.h"
#include "input/wands/wand_cast.h"
#include "input/wands/wand_kit.h"
#include "items/inventory.h"
#include "items/player.h"
#include "npc/npc_manager.h"

int g_wandSpellIdx = 0;

namespace {

constexpr float TIER_POWER[4] = {1.0f, 1.8f, 3.0f, 5.0f};

// The first hotbar block, the cargo of the legendary bolt (Stone when none).
uint16_t firstHotbarBlock() {
    if (g_inventory)
        for (const HotbarSlot& s : g_inventory->slots)
            if (s.block != B_AIR && s.count >= 1 && s.item == IT_NONE) return static_cast<uint16_t>(s.block);
    return B_STONE;
}

// The wand's own bolt; returns its cooldown.
float ownBolt(const WandAim& a, int tier) {
    const float q = 1.0f + 0.8f * static_cast<float>(tier);
    switch (tier) {
    case 0:
        fireBolt(a, 1, 20.0f, 8.0f * q, q, false);
        muzzle(a, 18, 1.0f, 0.45f, 0.05f, 0.4f);
        return 1.0f;
    case 1:
        fireBolt(a, 6, 22.0f, 6.0f * q, q, false);
        muzzle(a, 22, 0.2f, 0.55f, 1.0f, 0.4f);
        return 0.9f;
    case 2:
        fireBolt(a, 5, 35.0f, 14.0f * q, q, false);
        muzzle(a, 28, 0.85f, 0.95f, 1.0f, 0.5f);
        return 0.7f;
    default: {
        // A block thrown as it is, turned to face the caster.
        Projectile p;
        p.pos = a.eye + 0.5f * a.front;
        p.vel = 28.0f * a.front;
        p.type = 7;
        p.damage = 20.0f * q;
        p.radius = 0.5f;
        p.life = 5.0f;
        p.param = q;
        p.carriedBlock = firstHotbarBlock();
        p.spareAxis = -a.front;
        addProjectile(p);
        muzzle(a, 20, 0.7f, 0.65f, 0.5f, 0.6f);
        return 1.5f;
    }
    }
}

// The earlier elemental: a companion Shark of the elemental's colour.
bool earlierElemental(const NPC& n) {
    return n.isCompanion && n.kind == MobKind::Shark && n.baseTint[0] < 0.2f && n.baseTint[1] > 0.5f;
}

void summonElemental(const WandAim& a, float p, const char* spellName) {
    if (!g_npcs) return;
    for (NPC& n : g_npcs->npcs)
        if (earlierElemental(n)) n.hp = 0.0f, n.dead = true;
    const glm::vec3 at(a.eye.x + 3.0f * a.front.x, a.eye.y, a.eye.z + 3.0f * a.front.z);
    if (NPC* n = summon(at, MobKind::Shark, 0.1f, 0.6f, 1.0f))
        makeFollower(*n, 40.0f * p, 8.0f * p, 120.0f, (std::string(spellName) + " Elemental").c_str());
}

// A forged gem's spell at power p; returns its cooldown, or a negative value
// for a gem that is no spell (the mana stays spent, no cooldown).
float forgedSpell(const WandAim& a, uint8_t gem, float p, const HotbarSlot& wand) {
    switch (gem) {
    case IT_RUBY:
        fireBolt(a, 1, 18.0f + 4.0f * p, 10.0f * p, p, true);
        muzzle(a, 24, 1.0f, 0.4f, 0.05f, 0.45f);
        return 1.2f;
    case IT_EMERALD:
        fireBolt(a, 4, 16.0f + 3.0f * p, 6.0f * p, p, true);
        if (g_player) g_player->hp = std::min(g_player->maxHp, g_player->hp + 5.0f * p);
        muzzle(a, 20, 0.25f, 1.0f, 0.25f, 0.5f);
        return 1.2f;
    case IT_SAPPHIRE:
        fireBolt(a, 2, 24.0f + 5.0f * p, 7.0f * p, p, true);
        muzzle(a, 22, 0.5f, 0.85f, 1.0f, 0.35f);
        return 1.0f;
    case IT_AMETHYST:
        fireBolt(a, 3, 20.0f + 4.0f * p, 15.0f * p, p, true);
        muzzle(a, 26, 0.9f, 0.2f, 1.0f, 0.55f);
        return 0.8f;
    case IT_DIAMOND: {
        char name[SPELL_NAME_LEN];
        setSpellName(name, wand.spellName);
        summonElemental(a, p, name);
        muzzle(a, 30, 0.2f, 0.6f, 1.0f, 0.8f);
        return 5.0f;
    }
    case IT_COMET_GEM: {
        const glm::vec3 target = aimedBlockCentre(a, 30.0f).value_or(a.eye + 20.0f * a.front);
        if (WeatherSystem* ws = WeatherSystem::get()) ws->spawnComet(target, p);
        g_pendingCometDamage.push_back({target, p, 0.0f});
        spawnWandMuzzle(a.eye + 0.6f * a.front, a.front + glm::vec3(0.0f, 0.4f, 0.0f), 1.0f, 0.9f, 0.3f, 35, 0.9f);
        return 8.0f;
    }
    default: return -1.0f;
    }
}

}  // namespace

bool castForgeWand(ItemType item) {
    if (item < IT_LESSER_WAND || item > IT_LEGENDARY_WAND || !g_inventory) return false;
    // While the wand cools the press is an empty-hand press (the creature
    // under the cross-hair).
    if (g_wandCooldown > 0.0f) return false;
    const int tier = item - IT_LESSER_WAND;
    if (g_player) {
        const float cost = 5.0f * static_cast<float>(tier + 1);
        if (g_player->mana < cost) {
            notifyFront("Not enough mana!", 1.5f, 0.4f, 0.2f, 1.0f);
            return true;
        }
        g_player->mana -= cost;
    }
    const WandAim a = wandAim();
    const HotbarSlot& wand = g_inventory->slots[g_inventory->selected];
    const int count = std::min(wand.gemCount, MAX_GEMS);
    if (count < 1) {
        g_wandCooldown = ownBolt(a, tier);
        return true;
    }
    const int k = ((g_wandSpellIdx % count) + count) % count;
    const uint8_t gem = wand.gems[k];
    g_wandSpellIdx = (k + 1) % count;
    const float cooldown = forgedSpell(a, gem, TIER_POWER[tier], wand);
    if (cooldown > 0.0f) g_wandCooldown = cooldown;
    return true;
}
