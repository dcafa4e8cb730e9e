/*
 * Advances a player by one frame, then rebuilds the stats and layers the worn items' effects on
 * top. The order matters: the clocks drop ended buffs before the rebuild, and the gem bonus comes
 * after it. Without an equipment manager only the clocks and the rebuild run.
 */
#include "items/upkeep/player_upkeep.h"

#include <algorithm>

#include "items/equipment.h"
#include "items/player.h"

void tickPlayer(Player& p, float dt) {
    bool expired = false;
    for (Buff& b : p.buffs) b.secondsLeft -= dt;
    const auto gone = std::remove_if(p.buffs.begin(), p.buffs.end(), [](const Buff& b) { return b.secondsLeft <= 0.0f; });
    if (gone != p.buffs.end()) {
        p.buffs.erase(gone, p.buffs.end());
        expired = true;
    }
    if (expired) p.recomputeStats();

    if (p.invulnTimer > 0.0f) p.invulnTimer -= dt;
    p.regenTimer += dt;
    for (const Buff& b : p.buffs)
        if (b.type == BUFF_REGEN) p.hp = std::min(p.hp + dt * b.magnitude, p.maxHp);
    if (p.regenTimer >= 4.0f && p.hp < p.maxHp) {
        p.regenTimer = 0.0f;
        p.hp = std::min(p.hp + 1.0f, p.maxHp);
    }
    p.mana = std::min(p.mana + dt * p.stats.manaRegen, p.maxMana);
    // A flash of 1 fades out in a quarter second: 4 * 0.25 = 1.
    p.hurtFlash = std::max(0.0f, p.hurtFlash - 4.0f * dt);
    for (Ability& a : p.abilities)
        if (a.cooldownLeft > 0.0f) a.cooldownLeft = std::max(0.0f, a.cooldownLeft - dt);
}

void rebuildStats(Player& p, const EquipmentManager* eq) {
    p.recomputeStats();
    if (eq) eq->applyToStats(p.stats);
}

WornItems upkeepPlayer(Player& p, EquipmentManager* eq, bool guardHeld, float dt) {
    tickPlayer(p, dt);
    rebuildStats(p, eq);
    if (!eq) return WornItems{};
    const WornItems worn = readWornItems(*eq);
    upkeepGuard(p, *eq, guardHeld, dt);
    // Doubling works on this frame's rebuilt damage; on last frame's result 10 would grow to 20,
    // then 40.
    applyPowerHatGem(worn, p.stats);
    return worn;
}
