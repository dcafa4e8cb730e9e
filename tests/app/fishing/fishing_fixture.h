#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "input/use/fishing_rod.h"
#include "input/use/use_state.h"
#include "input/interact/interact_fixture.h"
#include "items/fish_species.h"
#include "net/fishing_packets.h"
#include "net/leaderboard.h"
#include "net/network.h"

// The click game with the rod in hand, the fishing state at rest and the
// fishing packets recorded. join() makes the game a joined client, so the
// senders have somewhere to send.
struct FishingGame : InteractGame {
    struct Sent {
        std::vector<uint8_t> bytes;
        bool reliable;
    };
    std::vector<Sent> sent;
    std::vector<int> achievementsSent;
    std::vector<int> splashes;
    Network net;
    Network* before = nullptr;

    void SetUp() override {
        InteractGame::SetUp();
        g_interactSteps.waterSplash = [this] { splashes.push_back(1); };
        resetFishingLine();
        g_fishCaught = 0;
        g_leaderboard = Leaderboard{};
        g_tournament = FishingTournament{};
        net.sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool r) { sent.push_back({{d, d + n}, r}); };
        // The network's sender tells the others only while hosted or joined.
        g_sendAchievementUnlock = [this](int i) {
            if (Network::get().inMultiplayer()) achievementsSent.push_back(i);
        };
        before = g_networkInstance;
        holdItem(IT_FISHING_ROD);
    }
    void TearDown() override {
        net.serverPeer = nullptr;
        net.serverHost = nullptr;
        g_networkInstance = before;
        g_sendAchievementUnlock = nullptr;
        g_fishState = 0;
        g_fishBite = false;
        InteractGame::TearDown();
    }

    void join() {
        net.serverPeer = reinterpret_cast<ENetPeer*>(&net);  // only tested for null
        net.localId = 7;
        g_networkInstance = &net;
    }

    // Packets of one type, in the order sent.
    std::vector<Sent> sentOfType(uint8_t type) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (!s.bytes.empty() && s.bytes[0] == type) out.push_back(s);
        return out;
    }
    std::vector<int> fishingEvents() const {
        std::vector<int> out;
        for (const Sent& s : sentOfType(PKT_FISHING_EVENT)) out.push_back(s.bytes[5]);
        return out;
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        for (const QuestNotif& n : g_questNotifs) out.push_back(n.text);
        return out;
    }
    static float f32At(const std::vector<uint8_t>& b, size_t at) {
        float f;
        std::memcpy(&f, b.data() + at, 4);
        return f;
    }
};
