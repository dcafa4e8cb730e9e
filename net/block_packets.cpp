/*
 * Builds the fixed-size packets for placed and broken blocks and passes finished bytes to the
 * network.
 */
#include "net/block_packets.h"

#include "net/network.h"
#include "net/packets.h"
#include "net/wire_fields.h"

std::array<uint8_t, PKT_BLOCK_PLACE_BYTES> encodeBlockPlace(glm::ivec3 cell, uint16_t block) {
    return wire::fixed<PKT_BLOCK_PLACE_BYTES>(encodeBlockPlacePkt({cell.x, cell.y, cell.z, block, std::nullopt}));
}

std::array<uint8_t, PKT_BLOCK_BREAK_BYTES> encodeBlockBreak(glm::ivec3 cell) {
    return wire::fixed<PKT_BLOCK_BREAK_BYTES>(encodeBlockBreakPkt({cell.x, cell.y, cell.z}));
}

bool sendToOtherPlayers(const uint8_t* data, size_t length) {
    Network& net = Network::get();
    // True means only that the bytes were handed over: the outcome of sendToOthers is not looked
    // at.
    if (!net.inMultiplayer()) return false;
    net.sendToOthers(data, length, true);
    return true;
}
