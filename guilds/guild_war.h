#pragma once
#include <cstdint>
#include <string>

// One war between two guilds, named by their ids. The score runs from -10 to
// 10 and moves by one for each guard of the other side the local player kills
// while fighting for a side; positive favours the attacker.
struct GuildWar {
    std::string attacker;  // the declaring guild
    std::string defender;  // the guild declared upon
    int32_t score = 0;
    uint8_t status = 0;  // WAR_ACTIVE, WAR_ATTACKER_WON or WAR_DEFENDER_WON
    uint8_t phase = 0;   // 0 skirmish, 1 pitched battle, 2 siege (the war's end)
    float waveTimer = 0.0f;      // seconds since the last guard wave
    float pressureTimer = 0.0f;  // seconds since the last pressure step
    // Seconds since the war ended. A finished war stays in the list this long,
    // so "war list" shows the outcome, and then leaves.
    float endedTimer = 0.0f;
};

inline constexpr uint8_t WAR_ACTIVE = 0;
inline constexpr uint8_t WAR_ATTACKER_WON = 2;
inline constexpr uint8_t WAR_DEFENDER_WON = 3;

// The score at which a war ends, and the one from which it is a pitched battle.
inline constexpr int32_t WAR_WIN_SCORE = 10;
inline constexpr int32_t WAR_BATTLE_SCORE = 5;
// Seconds between two pressure steps on the guild that is behind.
inline constexpr float WAR_PRESSURE_SECONDS = 30.0f;
// Seconds between guard waves in a skirmish and in a pitched battle.
inline constexpr float WAR_SKIRMISH_WAVE_SECONDS = 90.0f;
inline constexpr float WAR_BATTLE_WAVE_SECONDS = 45.0f;
// Seconds a finished war stays listed.
inline constexpr float WAR_ENDED_LINGER_SECONDS = 5.0f;

// The label "war list" shows for a war's status.
const char* warStatusLabel(uint8_t status);
