#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

// The block edits a player makes by hand, as they travel to the other
// players: placed (type 1, with the block) and broken (type 2), little-endian.
constexpr uint8_t PKT_BLOCK_PLACE = 1;
constexpr uint8_t PKT_BLOCK_BREAK = 2;
constexpr size_t PKT_BLOCK_PLACE_BYTES = 15;
constexpr size_t PKT_BLOCK_BREAK_BYTES = 13;

std::array<uint8_t, PKT_BLOCK_PLACE_BYTES> encodeBlockPlace(glm::ivec3 cell, uint16_t block);
std::array<uint8_t, PKT_BLOCK_BREAK_BYTES> encodeBlockBreak(glm::ivec3 cell);

// Reliable on channel 0, then flushed: to the host when joined, to every
// peer when hosting, nowhere in a single-player game. False when nothing
// was sent.
bool sendToOtherPlayers(const uint8_t* data, size_t length);
