#pragma once
#include <cstdint>
#include <string>

// What took the player's health, kept with the player so that the death
// screen can say what killed them.
enum class DamageSource : uint8_t {
    Unknown,
    Creature,     // a blow, a breath or a slam; `who` names it ("a Wolf", "My Wolf", "Kraken")
    OtherPlayer,  // a hit from another player; `who` is the name, or empty
    Fall,
    Lava,
    Fire,
    Burning,
    Poison,
    Drowning,
    Pressure,
    Trap,         // `who` names it ("spike trap")
    Command,      // the console's kill
};

struct DamageCause {
    DamageSource source = DamageSource::Unknown;
    std::string who;
};

// The death screen's line for a cause, e.g. "Slain by a Skeleton", "Drowned".
std::string deathCauseText(const DamageCause& cause);

// "a Wolf", "an Elf": a kind's name as the cause of a blow.
std::string withArticle(const std::string& kindName);
