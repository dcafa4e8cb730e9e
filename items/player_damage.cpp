// One incoming hit: invulnerability, the shield guard, dodge, block, armour.
#include <algorithm>
#include <cstdlib>

#include "core/game_globals.h"
#include "items/player.h"

namespace {
// A chance roll in [0, 1) in steps of 0.0001.
float roll() { return static_cast<float>(std::rand() % 10000) * 0.0001f; }
}  // namespace

bool Player::immune() { return g_gameMode == "creative"; }

bool Player::loseHealth(float amount, const DamageCause& cause) {
    // Written as !(amount > 0) so that a NaN is refused along with zero and negative amounts.
    if (immune() || !(amount > 0.0f)) return false;
    hp = std::max(hp - amount, 0.0f);
    lastHurtBy = cause;
    return true;
}

void Player::takeDamage(float d, const DamageCause& cause) {
    guarded = 0;
    if (invulnTimer > 0.0f || immune()) return;

    if (shieldRaised && guardPoints > 0.0f) {
        guarded = 1;
        auto breakGuard = [this] {
            guardPoints = 0.0f;
            shieldRaised = 0;
            guardBrokenTimer = 0.5f;
        };
        if (guardCapacity == 60.0f) {
            // This guard takes the whole hit.
            guardPoints -= d;
            if (guardPoints <= 0.0f) breakGuard();
            hurtFlash = 0.1f;
            return;
        }
        // A hit of 10 on 30 guard points leaves 22 and sends 2 on to dodge, block and armour, even
        // when it breaks the guard.
        guardPoints -= 0.8f * d;
        d *= 0.2f;
        if (guardPoints <= 0.0f) breakGuard();
        if (d <= 0.0f) {
            hurtFlash = 0.1f;
            return;
        }
    }

    // A dodged hit returns before hurtFlash and regenTimer are touched.
    if (stats.dodge > 0.0f && roll() < stats.dodge) return;
    if (stats.block > 0.0f && roll() < stats.block) {
        d *= 0.5f;
        guarded = 1;
    }
    // Armour comes off before the timed reduction scales the rest: 10 against 4 armour gives 6,
    // then 2.4. A hit brought to 0 leaves lastHurtBy alone but still restarts hurtFlash and
    // regenTimer.
    d = std::max(d - stats.armor, 0.0f);
    if (damageReductionTimer > 0.0f) d *= 0.4f;
    hp = std::max(hp - d, 0.0f);
    if (d > 0.0f) lastHurtBy = cause;
    hurtFlash = 0.3f;
    regenTimer = 0.0f;
}
