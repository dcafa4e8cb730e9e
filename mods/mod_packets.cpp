/*
 * Carries the mods' binary messages over text game events. A payload is written as "MOD:", the
 * channel, a colon and two hex digits per byte, then broadcast. On arrival handleGameEvent turns
 * such a text back into bytes and offers it to the mods that have a packet callback. A text
 * without that shape is shown as a notice instead.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/notices.h"
#include "mods/mod_loader.h"
#include "net/network.h"
#include "net/text_limits.h"

// The host passes on a mod message only as long as a mod may make one.
static_assert(ModLoader::MAX_PACKET_BYTES == MOD_PAYLOAD_MAX_BYTES);

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ModLoader::modPacketText(const char* channel, const void* data, int32_t length) {
    if (!channel || !data || length <= 0) return {};
    static const char* const HEX = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    // A longer payload is cut here, not refused. The check above keeps a negative length from
    // turning into a huge size_t.
    const size_t n = std::min(static_cast<size_t>(length), MAX_PACKET_BYTES);
    std::string text = "MOD:";
    text += channel;
    text += ':';
    text.reserve(text.size() + 2 * n);
    for (size_t i = 0; i < n; ++i) {
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 15];
    }
    return text;
}

void ModLoader::s_sendModPacket(const char* channel, const void* data, int32_t length) {
    const std::string text = modPacketText(channel, data, length);
    if (!text.empty()) Network::get().broadcastGameEvent(text);
}

void ModLoader::handleGameEvent(const std::string& text) {
    // "MOD:ab:01ff" gives channel "ab" and the bytes 1 and 255; without a second colon the text
    // counts as an ordinary notice.
    const size_t colon = text.size() > 4 && text.compare(0, 4, "MOD:") == 0 ? text.find(':', 4) : std::string::npos;
    if (colon == std::string::npos) {
        notifyFront(text, 5.0f, 0.9f, 0.9f, 0.5f);
        return;
    }
    const std::string channel = text.substr(4, colon - 4);
    const size_t digits = text.size() - colon - 1;
    std::vector<unsigned char> bytes;
    bytes.reserve(digits / 2);
    for (size_t i = colon + 1; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return;  // not a packet any mod sent: dropped
        bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    // With no digits after the colon, the callbacks get a null pointer and length 0.
    const unsigned char* p = bytes.empty() ? nullptr : bytes.data();
    const int32_t n = static_cast<int32_t>(bytes.size());
    forEachMod([&](const ModAPI& api) {
        if (api.onModPacket) api.onModPacket(channel.c_str(), p, n);
    });
}
