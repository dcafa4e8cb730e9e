#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A fishing player's line (type 24) and a leaderboard submission (type 36),
// little-endian.
constexpr uint8_t PKT_FISHING_EVENT = 24;
constexpr uint8_t PKT_LEADERBOARD_SUBMIT = 36;
constexpr size_t PKT_FISHING_EVENT_BYTES = 18;

// Fishing events: the line cast, a bite, a catch, the fish got away.
enum FishingEvent : uint8_t { FISH_CAST = 0, FISH_BITE = 1, FISH_CAUGHT = 2, FISH_ESCAPED = 3 };

// Type, player id, event, bobber x, y, z.
std::array<uint8_t, PKT_FISHING_EVENT_BYTES> encodeFishingEvent(uint32_t playerId, uint8_t event, float x, float y,
                                                                float z);
// Type, category, value, the player's name, 0, the detail, 0.
std::vector<uint8_t> encodeLeaderboardSubmit(uint8_t category, float value, const std::string& player,
                                             const std::string& detail);
