#include "net/leaderboard_board.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "items/fish_species.h"
#include "net/leaderboard_steps.h"
#include "net/network.h"

namespace {

// The fishing code's catch when no species fits the water.
constexpr float RAW_FISH_SIZE = 20.0f;

void putF32(std::vector<uint8_t>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putName(std::vector<uint8_t>& out, const std::string& s) {
    for (char ch : s) {
        if (ch == '\0') break;
        out.push_back(static_cast<uint8_t>(ch));
    }
    out.push_back(0);
}

std::string format(const char* fmt, const std::string& a, float v, const std::string& b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a.c_str(), static_cast<double>(v), b.c_str());
    return buf;
}

// Reads the body from the front, never past its end.
struct BodyReader {
    const uint8_t* p;
    size_t n, at = 0;
    bool left() const { return at < n; }
    float f32() {
        if (n - at < 4) return 0.0f;  // a value cut short is 0; nothing skipped
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[at + i]) << (8 * i);
        at += 4;
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    // Up to the next zero byte or the end; only the first
    // LEADERBOARD_TEXT_MAX bytes are kept.
    std::string name() {
        const void* z = std::memchr(p + at, 0, n - at);
        const size_t end = z ? static_cast<size_t>(static_cast<const uint8_t*>(z) - p) : n;
        std::string s(reinterpret_cast<const char*>(p + at), std::min(end - at, LEADERBOARD_TEXT_MAX));
        at = z ? end + 1 : end;  // past the zero byte
        return s;
    }
};

// The host's desk for the session: when each player's last submission of
// each kind was taken, and its board as packet 37, made once per change.
struct Desk {
    SubmitGate gate;
    std::vector<uint8_t> packet;
};
Desk s_desk;

void packetOf(std::vector<uint8_t>& pkt) { pkt = encodeLeaderboardData({encodeLeaderboardBody(g_leaderboard)}); }

}  // namespace

float maxFishSize() {
    float m = RAW_FISH_SIZE;
    for (const FishSpecies& s : FISH_SPECIES) m = std::max(m, s.maxSize);
    return m;
}

bool validFishSize(float size) { return std::isfinite(size) && size >= 0.0f && size <= maxFishSize(); }

bool validExplorerDistance(float distance) {
    return std::isfinite(distance) && distance >= 0.0f && distance <= MAX_EXPLORER_DISTANCE;
}

bool possibleCatch(const std::string& species, float size) {
    if (!std::isfinite(size)) return false;
    if (species == "Raw Fish") return size == RAW_FISH_SIZE;
    for (const FishSpecies& s : FISH_SPECIES)
        if (species == s.name) return size >= s.minSize && size <= s.maxSize;
    return false;
}

bool SubmitGate::allow(uint32_t player, uint8_t category, double now) {
    const uint64_t key = (static_cast<uint64_t>(player) << 8) | category;
    const auto it = last_.find(key);
    if (it != last_.end() && now - it->second < LEADERBOARD_SUBMIT_GAP) return false;
    if (last_.size() >= 64) std::erase_if(last_, [&](const auto& e) { return now - e.second >= LEADERBOARD_SUBMIT_GAP; });
    last_[key] = now;
    return true;
}

std::string submitFish(Leaderboard& board, const std::string& player, float size, const std::string& species) {
    board.fish.push_back({player, species, size});
    std::sort(board.fish.begin(), board.fish.end(), [](const FishCatch& a, const FishCatch& b) { return a.size > b.size; });
    if (board.fish.size() > LEADERBOARD_KEEP) board.fish.resize(LEADERBOARD_KEEP);
    const FishCatch& top = board.fish.front();
    if (top.player == player && top.size == size)
        return format("NEW RECORD: %s caught a %.1f cm %s!", player, size, species);
    return {};
}

std::string submitExplorer(Leaderboard& board, const std::string& player, float distance) {
    std::erase_if(board.explorers, [&](const ExplorerRecord& r) { return r.player == player; });
    board.explorers.push_back({player, distance});
    std::sort(board.explorers.begin(), board.explorers.end(),
              [](const ExplorerRecord& a, const ExplorerRecord& b) { return a.distance > b.distance; });
    if (board.explorers.size() > LEADERBOARD_KEEP) board.explorers.resize(LEADERBOARD_KEEP);
    if (board.explorers.front().player == player)
        return format("EXPLORATION RECORD: %s ventured %.0f blocks from spawn!", player, distance, "");
    return {};
}

std::vector<uint8_t> encodeLeaderboardBody(const Leaderboard& board) {
    std::vector<uint8_t> out;
    const size_t fish = std::min<size_t>(board.fish.size(), 255);
    out.push_back(static_cast<uint8_t>(fish));
    for (size_t i = 0; i < fish; ++i) {
        putF32(out, board.fish[i].size);
        putName(out, board.fish[i].player);
        putName(out, board.fish[i].species);
    }
    const size_t explorers = std::min<size_t>(board.explorers.size(), 255);
    out.push_back(static_cast<uint8_t>(explorers));
    for (size_t i = 0; i < explorers; ++i) {
        putF32(out, board.explorers[i].distance);
        putName(out, board.explorers[i].player);
    }
    return out;
}

void readLeaderboardBody(Leaderboard& board, const uint8_t* data, size_t length) {
    board.fish.clear();
    board.explorers.clear();
    if (!data || length == 0) return;
    BodyReader r{data, length, 1};
    const unsigned fishCount = data[0];
    for (unsigned i = 0; i < fishCount; ++i) {
        if (!r.left()) return;
        FishCatch c;
        c.size = r.f32();
        c.player = r.name();
        c.species = r.name();
        board.fish.push_back(std::move(c));
    }
    if (!r.left()) return;
    const unsigned explorerCount = data[r.at++];
    while (r.left() && board.explorers.size() < explorerCount) {
        ExplorerRecord e;
        e.distance = r.f32();
        e.player = r.name();
        board.explorers.push_back(std::move(e));
    }
}

void openLeaderboardDesk() { s_desk = Desk{}; }

void readArrivedLeaderboard(const std::vector<uint8_t>& body) {
    readLeaderboardBody(g_leaderboard, body.data(), body.size());
}

// The receive path passes a client's submission under the name that player
// joined with; the host's own comes with its own name.
void takeLeaderboardSubmission(Network& net, uint32_t sender, uint8_t category, float value,
                               const std::string& player, const std::string& detail) {
    if (!net.isHosting() || player.empty()) return;
    if (category == 0 ? !validFishSize(value) || !possibleCatch(detail, value) : !validExplorerDistance(value))
        return;
    // A flood of honest-looking submissions costs one comparison each.
    if (sender != 0 && !s_desk.gate.allow(sender, category == 0 ? 0 : 1, g_leaderboardSteps.clock())) return;
    const std::string announcement =
        category == 0 ? submitFish(g_leaderboard, player, value, detail) : submitExplorer(g_leaderboard, player, value);
    if (!announcement.empty()) net.broadcastGameEvent(announcement);
    // The board as it now stands is what everyone gets; the host's own
    // lists already are that board, nothing to read back.
    packetOf(s_desk.packet);
    net.broadcast(s_desk.packet.data(), s_desk.packet.size(), true);
}

void sendLeaderboardToNewcomer(Network& net, uint32_t id) {
    if (!net.isHosting() || !net.isRegistered(id)) return;
    // The data step may have replaced the lists since the last change.
    packetOf(s_desk.packet);
    net.sendToPeer(id, s_desk.packet.data(), s_desk.packet.size(), true);
}
