/*
 * Connects the combat code to the interaction, condition, projectile and combat hooks, and steps
 * projectiles, confetti and the tornado's pull in one call.
 */
#include "app/combat_wiring.h"

#include "app/frame_clock.h"
#include "core/projectile_hooks.h"
#include "npc/combat/ability_timers.h"
#include "npc/combat/bow_parry.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/melee.h"
#include "input/combat/press_roads.h"
#include "environment/combat/projectile_hits.h"
#include "environment/combat/projectile_blocks.h"
#include "npc/combat/siege.h"
#include "environment/combat/spell_effects.h"
#include "environment/storm/tornado_pull.h"
#include "edit/interact_hooks.h"
#include "items/upkeep/conditions.h"
#include "input/wands/wand_cast.h"
#include "npc/projectiles/projectile.h"

void projectilesStep(float dt) {
    updateProjectiles(dt);
    updateConfetti(dt);
    applyTornadoPull(dt);
}

void installCombat() {
    g_interactHooks.leftAttack = leftAttackRoad;
    g_interactHooks.creatureUnderCrosshair = rightPressCreature;
    g_interactHooks.fireSiege = fireSiege;
    // Casting a spell and using the held item share castWand, so a change there affects both
    // slots.
    g_interactHooks.castSpell = castWand;
    g_interactHooks.useHeldItem = castWand;
    g_conditionHooks.bowAndParry = bowAndParryStep;
    g_projectileHooks.hitCreature = projectileHitCreature;
    g_projectileHooks.blockEffect = projectileBlockEffect;
    // A new call replaces a slow motion still running, with nothing added up: 2 s requested while
    // 5 s remain leaves 2 s, at the new factor.
    g_combatHooks.slowMotion = [](float factor, float seconds) {
        g_slowMoFactor = factor;
        g_slowMoTimer = seconds;
    };
}
