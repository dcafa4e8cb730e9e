// The face and body language: the emote's animation, blinking, the head,
// ear and crouch pose that follows state and mood, idle animations and a
// companion's delayed reactions. The creature models read the results.
#include <algorithm>
#include <cmath>

#include "core/pi.h"
#include "npc/brain/status_effects.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

// The pose an emote holds while it shows; tau is the time it has left.
void animateEmote(NPC& n, float dt) {
    // The negated comparison also returns for a NaN timer.
    if (!(n.emoteTimer > 0.0f)) return;
    n.emoteTimer -= dt;
    if (n.emoteTimer <= 0.0f) {
        n.emote = 0;
        return;
    }
    const float tau = n.emoteTimer;
    switch (n.emote) {
        case 1: n.idleClock = 0.3f * std::sin(2.5f * tau); break;
        case 2:
            n.animPhase += 5.0f * dt;
            n.idleClock = 0.25f * std::fabs(std::sin(6.0f * tau));
            break;
        case 3:
            n.animPhase *= 0.95f;
            n.idleClock = -0.35f;
            break;
        case 4:
            n.animPhase += 9.0f * dt * std::sin(18.0f * tau);
            n.idleClock = 0.12f * std::sin(18.0f * tau);
            break;
        case 5:
            n.animPhase *= 0.9f;
            // Sinks steadily and then holds: with 3 s left the value is 0, with 0.5 s left it is
            // -0.5, which meets the constant without a jump.
            n.idleClock = tau > 0.5f ? (tau - 3.0f) * 0.2f : -0.5f;
            break;
        case 6:
            n.animPhase += 3.0f * dt;
            // Since tau counts down, this grows towards 0.5 as the emote ends: about 0.025 with 1
            // s left.
            n.idleClock = 0.5f * std::exp(-3.0f * tau);
            break;
        case 7: n.idleClock = 0.22f * std::sin(1.8f * tau); break;
        case 8:
            n.animPhase += 0.5f * dt;
            n.idleClock = -0.15f;
            break;
        case 9:
            n.animPhase += 4.5f * dt;
            n.idleClock = 0.18f * std::sin(5.0f * tau);
            break;
        default: break;
    }
}

// The eye shuts within one update and reopens at 12 per second, in roughly 0.08 s. The next blink
// follows after 2.5 to 5.49 s.
void blink(NPC& n, float dt) {
    n.blinkTimer -= dt;
    if (n.blinkTimer <= 0.0f) {
        n.eyeOpen = 0.0f;
        n.blinkTimer = 2.5f + static_cast<float>(npcRand() % 300) * 0.01f;
    } else if (n.eyeOpen < 1.0f) {
        n.eyeOpen = std::min(1.0f, n.eyeOpen + 12.0f * dt);
    }
}

// A fraction of 1 lands exactly on the target and a larger one would overshoot, so callers cap it
// for long ticks.
void approachFraction(float& v, float target, float fraction) { v += (target - v) * fraction; }

// Turns state, mood and emote into pose targets, then eases the pose towards them. Several of the
// flags can hold at once, so the order of each if chain decides which feeling shows, and that
// order differs between head, ears and crouch.
void expression(NPC& n, float dt) {
    const bool aggressive = n.state == Chase || n.state == Fight;
    const bool calm = n.state == Idle || n.state == Wander;
    const bool afraid = n.state == Flee || n.mood == 2;
    const bool startled = n.emote == 6;
    const bool curious = n.emote == 7 || n.emote == 8;
    const bool happy = n.mood == 1 || n.emote == 1 || n.emote == 2 || n.emote == 9;
    const bool angry = aggressive || n.emote == 4 || n.mood == 3;
    const bool sad = n.emote == 3 || n.mood == 4;
    const bool animal = n.kind != MobKind::Human && n.kind != MobKind::Goblin && n.kind != MobKind::Skeleton;
    // Being calm already rules out Chase and Fight, so the angry test matters here for emote 4 and
    // mood 3.
    const bool contented = n.isCompanion && n.owner == 0 && calm && !angry;
    const float clock = n.idleClock;

    if ((contented && !afraid) || curious) n.headTiltTarget = 0.22f + 0.08f * std::sin(0.8f * clock);
    else if (sad) n.headTiltTarget = -0.18f;
    else if (angry) n.headTiltTarget = 0.04f * std::sin(6.0f * clock) - 0.12f;
    else if (startled) n.headTiltTarget = 0.35f;
    else if (happy) n.headTiltTarget = 0.12f * std::sin(3.0f * clock);
    else n.headTiltTarget = 0.0f;

    // Humans, goblins and skeletons keep whatever earLiftTarget they had. For a calm animal the
    // sway is driven by blinkTimer, so it jumps to a new phase at each blink.
    if (animal) {
        if (contented && !afraid) n.earLiftTarget = startled ? -0.55f : 0.2f;
        else if (afraid || startled) n.earLiftTarget = -0.55f;
        else if (angry) n.earLiftTarget = -0.3f;
        else if (happy) n.earLiftTarget = 0.2f;
        else if (curious) n.earLiftTarget = 0.3f + 0.15f * std::sin(1.5f * clock);
        else if (calm) n.earLiftTarget = 0.12f * std::sin(1.1f * n.blinkTimer);
        else n.earLiftTarget = 0.0f;
    }

    // Fear is tested first, so a frightened NPC crouches even when it is also angry. The head
    // chain above has no such branch for fear.
    if (afraid) n.crouchTarget = 0.55f;
    else if (angry) n.crouchTarget = -0.2f;
    else if (sad) n.crouchTarget = 0.35f;
    else if (happy) n.crouchTarget = -0.1f;
    else n.crouchTarget = 0.0f;

    const float alert = afraid || startled || aggressive ? 1.0f : calm && animal ? 0.15f : 0.0f;
    if (calm && animal) n.sniffTimer += dt;
    if (contented && !afraid) n.pantTime += dt;
    else n.pantTime = 0.0f;

    // At a tick of 1/3 s the fraction 3 * dt reaches 1, so longer ticks set the value outright.
    if (dt < 1.0f / 3.0f) approachFraction(n.alertness, alert, 3.0f * dt);
    else n.alertness = alert;
    // A tick of 0.05 s closes a fifth of the gap, and from 0.25 s on the pose reaches its target
    // at once.
    const float f = dt < 0.25f ? 4.0f * dt : 1.0f;
    approachFraction(n.headTilt, n.headTiltTarget, f);
    approachFraction(n.earLift, n.earLiftTarget, f);
    approachFraction(n.crouch, n.crouchTarget, f);
}

// Works in three stages over many updates: count down, start, then play for 1.4 s and draw a new
// countdown. An idleAnim of 0 means there is nothing to play.
void idleAnimation(NPC& n, float dt) {
    if (n.idleAnim == 0) return;
    if (!n.idleAnimPlaying) {
        n.idleAnimCountdown -= dt;
        // The countdown also runs in other states and may pass below zero. The animation then
        // starts on the first update that finds the NPC idle or wandering.
        if (n.idleAnimCountdown > 0.0f || (n.state != Idle && n.state != Wander)) return;
        n.idleAnimPlaying = true;
        n.idleAnimTime = 0.0f;
        // The shake and the flinch startle; the little dance is glad.
        if (n.idleAnim == 2 || n.idleAnim == 6) {
            n.emote = 6;
            n.emoteTimer = n.idleAnim == 2 ? 1.2f : 0.8f;
        } else if (n.idleAnim == 3) {
            n.emote = 9;
            n.emoteTimer = 2.0f;
        }
        // The pose itself begins on the next update, which is also when animateEmote first sees an
        // emote set here.
        return;
    }
    n.idleAnimTime += dt;
    // Progress runs from 0 to about 1. The sin(PI * p) and (1 - p) shapes below use it to return
    // to rest by the end. This runs after animateEmote, so an idleClock written here replaces the
    // emote's.
    const float p = n.idleAnimTime / 1.4f;
    switch (n.idleAnim) {
        case 1: n.idleClock = 0.4f * std::sin(PI * p); break;
        case 2:
            n.animPhase += 8.0f * dt * (1.0f - p);
            n.idleClock = 0.5f * (1.0f - p) * std::sin(22.0f * p);
            break;
        case 3:
            n.animPhase += 4.0f * dt;
            n.idleClock = 0.15f * std::sin(12.0f * p);
            break;
        case 4: n.animPhase += 6.0f * dt * std::sin(12.0f * p); break;
        case 5: n.idleClock = -0.2f * std::sin(PI * p); break;
        case 6: n.idleClock = -0.6f * std::exp(-5.0f * p) * std::sin(10.0f * p); break;
        default: break;
    }
    if (n.idleAnimTime < 1.4f) return;
    n.idleAnimPlaying = false;
    n.idleAnimTime = 0.0f;
    n.idleClock = 0.0f;
    const bool humanoid = n.kind == MobKind::Human || n.kind == MobKind::Goblin || n.kind == MobKind::Skeleton;
    // The next wait is 4 to 11 s for humanoids and 10 to 24 s for animals.
    n.idleAnimCountdown = humanoid ? static_cast<float>(4 + npcRand() % 8) : static_cast<float>(10 + npcRand() % 15);
}

void companionReaction(NPC& n, float dt) {
    if (!n.isCompanion || n.companionReaction == 0) return;
    // A reaction set with no delay left shows at once rather than never.
    if (n.companionReactionTimer > 0.0f) n.companionReactionTimer -= dt;
    if (n.companionReactionTimer > 0.0f) return;
    struct Show {
        int emote;
        float seconds;
    };
    // Indexed by the reaction number. Row 0 is only a filler, because reaction 0 has already
    // returned.
    static constexpr Show SHOWS[7] = {{0, 0}, {1, 2.5f}, {2, 2.0f}, {3, 2.0f}, {2, 3.0f}, {7, 1.5f}, {9, 4.0f}};
    const int r = n.companionReaction;
    if (r >= 1 && r <= 6) {
        n.emote = SHOWS[r].emote;
        n.emoteTimer = SHOWS[r].seconds;
        // Reaction 4 also heals a twentieth of full health, capped at the maximum: with maxHp 20
        // it gives 1.
        if (r == 4) n.hp = std::min(n.maxHp, n.hp + 0.05f * n.maxHp);
    }
    // Cleared for unknown numbers too, so a reaction is handled once and does not linger.
    n.companionReaction = 0;
    n.companionReactionTimer = 0.0f;
}

}  // namespace

// The order matters. expression reads the emote and idleClock that animateEmote has just settled,
// and a mood that advanceStatusEffects has yet to age. Emotes started by the last two steps show
// in the pose from the next update.
void NPCManager::updateStatus(NPC& npc, float dt, World& world) {
    animateEmote(npc, dt);
    blink(npc, dt);
    expression(npc, dt);
    advanceStatusEffects(npc, dt, world);
    idleAnimation(npc, dt);
    companionReaction(npc, dt);
}
