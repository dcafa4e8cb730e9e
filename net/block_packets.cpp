#include "net/block_packets.h"

#include "net/network.h"
#include "net/wire_bytes.h"

std::array<uint8_t, PKT_BLOCK_PLACE_BYTES> encodeBlockPlace(glm::ivec3 cell, uint16_t block) {
    std::array<uint8_t, PKT_BLOCK_PLACE_BYTES> p{};
    p[0] = PKT_BLOCK_PLACE;
    putI32(&p[1], cell.x);
    putI32(&p[5], cell.y);
    putI32(&p[9], cell.z);
    p[13] = static_cast<uint8_t>(block & 0xFF);
    p[14] = static_cast<uint8_t>(block >> 8);
    return p;
}

std::array<uint8_t, PKT_BLOCK_BREAK_BYTES> encodeBlockBreak(glm::ivec3 cell) {
    std::array<uint8_t, PKT_BLOCK_BREAK_BYTES> p{};
    p[0] = PKT_BLOCK_BREAK;
    putI32(&p[1], cell.x);
    putI32(&p[5], cell.y);
    putI32(&p[9], cell.z);
    return p;
}

bool sendToOtherPlayers(const uint8_t* data, size_t length) {
    Network& net = Network::get();
    if (!net.inMultiplayer()) return false;
    net.sendToOthers(data, length, true);
    return true;
}
