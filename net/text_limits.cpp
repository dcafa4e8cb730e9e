#include "net/text_limits.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isModHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "MOD:" channel ":" hex digits, each part within its limit (the receiver
// reads the digits in pairs and ignores an odd last one, as it always has).
bool wellFormedModEvent(const std::string& text) {
    if (text.size() > MOD_EVENT_MAX) return false;
    const size_t colon = text.find(':', 4);
    if (colon == std::string::npos || colon - 4 > MOD_CHANNEL_MAX) return false;
    const size_t digits = text.size() - colon - 1;
    if (digits > 2 * MOD_PAYLOAD_MAX_BYTES + 1) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(colon + 1), text.end(), isModHexDigit);
}

}  // namespace

std::string cutText(const std::string& s, size_t maxBytes) {
    std::string out;
    out.reserve(std::min(s.size(), maxBytes));
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The length of the character that starts here; a stray continuation
        // byte or a broken sequence is dropped as one byte.
        size_t len = 1;
        if (c >= 0xF0 && c <= 0xF4) len = 4;
        else if (c >= 0xE0) len = c <= 0xEF ? 3 : 1;
        else if (c >= 0xC2) len = 2;
        bool whole = i + len <= s.size();
        for (size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        const bool keep = len > 1 ? whole : (c >= 32 && c != 127 && c < 0x80);
        if (!whole) len = 1;
        if (keep) {
            if (out.size() + len > maxBytes) break;
            out.append(s, i, len);
        }
        i += len;
    }
    return out;
}

bool limitGameEvent(std::string& text) {
    if (text.starts_with("MOD:")) return wellFormedModEvent(text);
    // Only the head of an over-long line is looked at: what would be cut
    // away costs nothing.
    if (text.size() > 4 * GAME_EVENT_NOTICE_MAX) text.resize(4 * GAME_EVENT_NOTICE_MAX);
    text = cutText(text, GAME_EVENT_NOTICE_MAX);
    return !text.empty();
}

bool limitQuestSync(PktQuestSync& p) {
    if (p.giver.size() > 4 * QUEST_GIVER_MAX) p.giver.resize(4 * QUEST_GIVER_MAX);
    p.giver = cutText(p.giver, QUEST_GIVER_MAX);
    if (p.progress.size() > QUEST_PROGRESS_MAX) p.progress.resize(QUEST_PROGRESS_MAX);
    return !p.giver.empty();
}

bool limitLeaderboardSubmit(PktLeaderboardSubmit& p) {
    if (p.player.size() > PLAYER_NAME_MAX) p.player.resize(PLAYER_NAME_MAX);
    // A species is matched whole against the table: a longer one names none.
    return p.detail.size() <= FISH_SPECIES_NAME_MAX;
}

bool limitChat(PktChat& p) {
    // Only the head of an over-long field is looked at.
    auto cut = [](std::string& s, size_t max) {
        if (s.size() > 4 * max) s.resize(4 * max);
        s = cutText(s, max);
    };
    cut(p.sender, PLAYER_NAME_MAX);
    cut(p.target, CHAT_TARGET_MAX);
    cut(p.text, CHAT_TEXT_MAX);
    return !p.text.empty();
}

bool limitBlockPlace(const PktBlockPlace& p) { return !p.wallet || p.wallet->size() <= WALLET_TEXT_MAX; }

bool limitNameList(PktNameList& p) {
    if (p.names.size() > MOD_LIST_MAX_NAMES) p.names.resize(MOD_LIST_MAX_NAMES);
    for (std::string& n : p.names)
        if (n.size() > MOD_NAME_MAX) n.resize(MOD_NAME_MAX);
    return true;
}

size_t playerPacketReadMax(uint8_t type) {
    switch (type) {
        case PKT_BLOCK_PLACE: return PKT_BLOCK_PLACE_BYTES + WALLET_TEXT_MAX + 1;
        case PKT_CHAT: return 1 + CHAT_LINE_READ_MAX + 1;
        case PKT_PLAYER_JOIN: return 1 + PLAYER_NAME_MAX + 1 + PKT_HELLO_PROOF_BYTES + PKT_PROTOCOL_BYTES;
        case PKT_CIRCUIT_COMMAND: return 1 + CIRCUIT_COMMAND_MAX + 1 + 12;
        case PKT_INVENTORY: return PKT_RELAY_MAX_BYTES;
        // A notice is cut to a quarter of this; a mod message longer is none.
        case PKT_GAME_EVENT: return 1 + MOD_EVENT_MAX + 1;
        case PKT_CLIENT_MOD_LIST: return NAME_LIST_MAX_BYTES;
        case PKT_QUEST_SYNC: return 8 + 4 * QUEST_GIVER_MAX + 1 + 2 * QUEST_PROGRESS_MAX;
        case PKT_LEADERBOARD_SUBMIT: return 6 + 4 * (PLAYER_NAME_MAX + 1 + FISH_SPECIES_NAME_MAX + 1);
        // One byte past the longest line: the handler answers why it is dropped.
        case PKT_HOST_COMMAND: return 1 + PKT_HOST_COMMAND_MAX + 2;
        default: return SIZE_MAX;
    }
}

bool refusedPastReadMax(uint8_t type) {
    return type == PKT_BLOCK_PLACE || type == PKT_CIRCUIT_COMMAND || type == PKT_INVENTORY;
}
