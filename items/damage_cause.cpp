/*
 * Turns the recorded cause of a death into the line shown to the player, falling back to general
 * wording when no name is known.
 */
#include "items/damage_cause.h"

std::string deathCauseText(const DamageCause& c) {
    switch (c.source) {
        case DamageSource::Creature: return c.who.empty() ? "Slain by a creature" : "Slain by " + c.who;
        case DamageSource::OtherPlayer: return c.who.empty() ? "Slain by another player" : "Slain by " + c.who;
        case DamageSource::Fall: return "Fell to your death";
        case DamageSource::Lava: return "Burned in lava";
        case DamageSource::Fire: return "Burned in fire";
        case DamageSource::Burning: return "Burned to death";
        case DamageSource::Poison: return "Poisoned";
        case DamageSource::Drowning: return "Drowned";
        case DamageSource::Pressure: return "Crushed by the pressure of the deep";
        // The article is added here, so who must come without one; for a creature it must already
        // be part of who.
        case DamageSource::Trap: return c.who.empty() ? "Killed by a trap" : "Killed by a " + c.who;
        case DamageSource::Command: return "Killed by the kill command";
        case DamageSource::Unknown: break;
    }
    // Reached for Unknown and for a value outside the enum.
    return "Died";
}

// Looks only at a capital first letter; a lower-case vowel gets "a ".
std::string withArticle(const std::string& kindName) {
    if (kindName.empty()) return kindName;
    const char c = kindName[0];
    const bool vowel = c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
    return (vowel ? "an " : "a ") + kindName;
}
