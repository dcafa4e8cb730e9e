/*
 * Exercises the endpoint's send calls in three roles: offline, hosting, and joined as a client.
 * Handlers put into the hooks record what each endpoint applies locally, while a raw player keeps
 * the packets that crossed the wire. On the host, a send runs its own handler and also goes out to
 * the players. On a client it goes only to the host, and the client's handler runs when the host's
 * echo returns. Anything that crosses the wire needs pumpUntil before it can be checked.
 */
#include <gtest/gtest.h>

#include "loopback.h"
#include "net/wire_bytes.h"

TEST(NetworkSenders, OfflineAndTheStandByObjectDoNothing) {
    Network offline;
    int calls = 0;
    // Both objects go through the same calls: one freshly built and never connected, and the one
    // Network::get() returns.
    for (Network* n : {&offline, &Network::get()}) {
        n->hooks.npcDamageHandler = [&](uint32_t, float, uint32_t) { ++calls; };
        n->hooks.achievementHandler = [&](uint32_t, uint8_t) { ++calls; };
        n->hooks.gameEventHandler = [&](const std::string&) { ++calls; };
        n->hooks.hologramHandler = [&](const PktHologramSync&) { ++calls; };
        n->hooks.playerActionHandler = [&](const PktPlayerAction&) { ++calls; };
        n->sendNpcDamage(1, 2);
        n->sendPlayerDamage(1, 2);
        n->sendPlayerAction(1, ACTION_TRADE_REQUEST);
        n->sendTradeOffer({});
        n->sendAchievementUnlock(1);
        n->sendProjectileSpawn({});
        n->broadcastGameEvent("x");
        n->sendHologramSync(0, 0, 0, "x");
        n->broadcast(reinterpret_cast<const uint8_t*>("a"), 1, true);
        n->sendToPeer(1, reinterpret_cast<const uint8_t*>("a"), 1, true);
        n->poll();
        // These handlers capture the local counter by reference, and the object from get()
        // outlives this test, so the defaults go back before the counter is gone.
        n->hooks.npcDamageHandler = NetworkHooks{}.npcDamageHandler;
        n->hooks.achievementHandler = NetworkHooks{}.achievementHandler;
        n->hooks.gameEventHandler = NetworkHooks{}.gameEventHandler;
        n->hooks.hologramHandler = NetworkHooks{}.hologramHandler;
        n->hooks.playerActionHandler = NetworkHooks{}.playerActionHandler;
    }
    EXPECT_EQ(calls, 0);
}

TEST(NetworkSenders, TheHostAppliesItsOwnEventsAndTellsThePlayers) {
    Loopback net;
    uint32_t annId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    Network& h = net.host;
    std::vector<std::string> calls;
    h.hooks.npcDamageHandler = [&](uint32_t i, float d, uint32_t a) {
        // The damage goes through int so that 3.0f is recorded as "3", not "3.000000".
        calls.push_back("npc " + std::to_string(i) + " " + std::to_string(int(d)) + " " + std::to_string(a));
    };
    h.hooks.playerDamageHandler = [&](uint32_t, float, uint32_t a) { calls.push_back("pvp " + std::to_string(a)); };
    h.hooks.playerActionHandler = [&](const PktPlayerAction& p) { calls.push_back("action " + std::to_string(p.target)); };
    h.hooks.gameEventHandler = [&](const std::string& t) { calls.push_back("event '" + t + "'"); };
    h.hooks.hologramHandler = [&](const PktHologramSync& p) { calls.push_back("holo " + p.text); };
    h.hooks.achievementHandler = [&](uint32_t id, uint8_t a) { calls.push_back("ach " + std::to_string(id) + " " + std::to_string(a)); };
    h.hooks.tradeOfferHandler = [&](const PktTradeOffer& t) { calls.push_back("trade " + std::to_string(t.state)); };

    h.sendNpcDamage(7, 3);
    h.sendPlayerDamage(annId, 2);
    h.sendPlayerAction(999, ACTION_PICKPOCKET);  // nobody of that id: the host's own handler still runs
    h.broadcastGameEvent("");
    h.sendHologramSync(1, 2, 3, std::string(40, 'w'));
    h.sendAchievementUnlock(4);
    PktTradeOffer offer;
    offer.to = annId;
    offer.state = 1;
    h.sendTradeOffer(offer);
    // The trade offer is sent last, so its arrival is the sign that the earlier packets can be
    // looked up.
    ASSERT_TRUE(net.pumpUntil([&] { return !ann.ofType(PKT_TRADE_OFFER).empty(); }));

    // The local player damage call carries 4294967295, the largest uint32_t, as its third
    // argument, where the creature blow carries 0. The 40-letter hologram text is cut to 31 even
    // for the host's own handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"npc 7 3 0", "pvp 4294967295", "action 999", "event ''",
                                               "holo " + std::string(31, 'w'), "ach 0 4", "trade 1"}));
    const Bytes npc = ann.ofType(PKT_NPC_DAMAGE).at(0);
    // The third field starts at byte 9: one type byte, a four-byte id and a four-byte float.
    EXPECT_EQ(getU32(&npc[9]), 0u);
    EXPECT_EQ(ann.ofType(PKT_PLAYER_ACTION).size(), 0u);
    // An empty event is still sent, as its type byte alone.
    EXPECT_EQ(ann.ofType(PKT_GAME_EVENT).at(0).size(), 1u);
    const Bytes holo = ann.ofType(PKT_HOLOGRAM_SYNC).at(0);
    // The text starts after the type byte and twelve bytes of position, and is read up to its zero
    // byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&holo[13])), std::string(31, 'w'));
    // One type byte, a four-byte id and the one-byte achievement make 6.
    EXPECT_EQ(ann.ofType(PKT_ACHIEVEMENT).at(0).size(), 6u);
}

TEST(NetworkSenders, AClientSendsToTheHostAndHearsItsOwnEventOnlyByTheEcho) {
    Loopback net;
    Network& c = net.join("Ann");
    ASSERT_TRUE(net.pumpUntil([&] { return c.localId != 0; }));
    std::vector<std::pair<uint32_t, uint8_t>> mine, host;
    c.hooks.achievementHandler = [&](uint32_t id, uint8_t a) { mine.push_back({id, a}); };
    net.host.hooks.achievementHandler = [&](uint32_t id, uint8_t a) { host.push_back({id, a}); };
    c.sendAchievementUnlock(9);
    // Nothing has been pumped yet, so a call here could only come from the send itself.
    EXPECT_TRUE(mine.empty());
    ASSERT_TRUE(net.pumpUntil([&] { return !mine.empty(); }));
    EXPECT_EQ(host, (std::vector<std::pair<uint32_t, uint8_t>>{{c.localId, 9}}));
    EXPECT_EQ(mine, host);

    // A client's hologram reaches the host's handler and comes back.
    std::vector<std::string> holo;
    c.hooks.hologramHandler = [&](const PktHologramSync& p) { holo.push_back("ann " + p.text); };
    net.host.hooks.hologramHandler = [&](const PktHologramSync& p) { holo.push_back("host " + p.text); };
    c.sendHologramSync(0, 0, 0, "sign");
    ASSERT_TRUE(net.pumpUntil([&] { return holo.size() == 2; }));
    // Both handlers write to one list, so its order shows that the host applied the hologram
    // before the client did.
    EXPECT_EQ(holo, (std::vector<std::string>{"host sign", "ann sign"}));
}
