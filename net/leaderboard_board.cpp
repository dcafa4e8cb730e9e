#include "net/leaderboard_board.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "items/fish_species.h"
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
    std::string name() {
        std::string s;
        while (at < n && p[at] != 0) s.push_back(static_cast<char>(p[at++]));
        if (at < n) ++at;  // the zero byte
        return s;
    }
};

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

void installLeaderboardHandlers(Network& net, Leaderboard& board) {
    Network* n = &net;
    Leaderboard* lb = &board;
    net.leaderboardDataHandler = [lb](const std::vector<uint8_t>& body) {
        readLeaderboardBody(*lb, body.data(), body.size());
    };
    // The receive path passes a client's submission under the name that
    // player joined with; the host's own comes with its own name.
    net.leaderboardSubmitHandler = [n, lb](uint32_t, uint8_t category, float value, const std::string& player,
                                           const std::string& detail) {
        if (!n->isHosting() || player.empty()) return;
        std::string announcement;
        if (category == 0) {
            if (!validFishSize(value)) return;
            announcement = submitFish(*lb, player, value, detail);
        } else {
            if (!validExplorerDistance(value)) return;
            announcement = submitExplorer(*lb, player, value);
        }
        if (!announcement.empty()) n->broadcastGameEvent(announcement);
        std::vector<uint8_t> pkt{PKT_LEADERBOARD_DATA};
        const std::vector<uint8_t> body = encodeLeaderboardBody(*lb);
        pkt.insert(pkt.end(), body.begin(), body.end());
        n->broadcast(pkt.data(), pkt.size(), true);
        // The host's own board goes through the same rebuild as everyone's.
        if (n->leaderboardDataHandler) n->leaderboardDataHandler(body);
    };
    auto joined = net.playerJoinHandler;
    net.playerJoinHandler = [n, lb, joined](uint32_t id, const std::string& name) {
        if (joined) joined(id, name);
        if (!n->isHosting() || !n->isRegistered(id)) return;
        std::vector<uint8_t> pkt{PKT_LEADERBOARD_DATA};
        const std::vector<uint8_t> body = encodeLeaderboardBody(*lb);
        pkt.insert(pkt.end(), body.begin(), body.end());
        n->sendToPeer(id, pkt.data(), pkt.size(), true);
    };
}
