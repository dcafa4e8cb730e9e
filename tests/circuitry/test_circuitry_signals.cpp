// The signal walk and what it powers, the switch-off walk, relays and
// wireless links, and walks that must end whatever the circuit.
#include <pthread.h>

#include <functional>

#include "circuitry_fixture.h"

using CircuitrySignals = CircuitryTest;

TEST_F(CircuitrySignals, LeverLightsWiresAndLampAndSwitchesOff) {
    const glm::ivec3 lever{0, 10, 0}, lamp{6, 10, 0};
    place(lever, B_LEVER_BLOCK);
    line({1, 10, 0}, {1, 0, 0}, 5, B_COPPER_WIRE);
    place(lamp, B_COPPER_LAMP);
    c.tryInteract(lever, B_LEVER_BLOCK);
    for (int x = 1; x <= 5; ++x) {
        EXPECT_EQ(kind({x, 10, 0}), B_COPPER_WIRE_LIT) << x;
        EXPECT_FLOAT_EQ(timer({x, 10, 0}), -1.0f);
    }
    EXPECT_EQ(kind(lamp), B_COPPER_LAMP_LIT);
    EXPECT_FLOAT_EQ(timer(lamp), -1.0f);
    EXPECT_FALSE(hasTimer(lever));  // the source is not itself powered
    c.tryInteract(lever, B_LEVER_ACTIVE);
    for (int x = 1; x <= 5; ++x) {
        EXPECT_EQ(kind({x, 10, 0}), B_COPPER_WIRE) << x;
        EXPECT_FALSE(hasTimer({x, 10, 0}));
    }
    EXPECT_EQ(kind(lamp), B_COPPER_LAMP);
    EXPECT_FALSE(hasTimer(lamp));
}

TEST_F(CircuitrySignals, TorchHoldsItsWiresThroughALeverGoingOff) {
    const glm::ivec3 lever{0, 10, 0};
    place(lever, B_LEVER_BLOCK);
    line({1, 10, 0}, {1, 0, 0}, 5, B_COPPER_WIRE);
    place({3, 11, 0}, B_COPPER_TORCH);  // lights all five at once
    for (int x = 1; x <= 5; ++x) EXPECT_EQ(kind({x, 10, 0}), B_COPPER_WIRE_LIT) << x;
    c.tryInteract(lever, B_LEVER_BLOCK);
    c.tryInteract(lever, B_LEVER_ACTIVE);
    EXPECT_EQ(kind({1, 10, 0}), B_COPPER_WIRE);
    EXPECT_EQ(kind({2, 10, 0}), B_COPPER_WIRE);
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(kind({x, 10, 0}), B_COPPER_WIRE_LIT) << x;
    // Breaking the torch takes its light with it.
    c.notifyBlockBroken({3, 11, 0});
    for (int x = 3; x <= 5; ++x) {
        EXPECT_EQ(kind({x, 10, 0}), B_COPPER_WIRE) << x;
        EXPECT_FALSE(hasTimer({x, 10, 0}));
    }
}

TEST_F(CircuitrySignals, ButtonPressesAndMail) {
    const glm::ivec3 button{0, 10, 0}, w{1, 10, 0};
    place(button, B_BUTTON_BLOCK);
    place(w, B_COPPER_WIRE);
    c.tryInteract(button, B_BUTTON_BLOCK);
    EXPECT_FLOAT_EQ(timer(w), 2.0f);
    for (int i = 0; i < 3; ++i) c.update(0.5f);
    EXPECT_FLOAT_EQ(timer(w), 0.5f);
    c.tryInteract(button, B_BUTTON_BLOCK);  // a second press sets it back
    EXPECT_FLOAT_EQ(timer(w), 2.0f);
    for (int i = 0; i < 4; ++i) c.update(0.5f);
    EXPECT_EQ(kind(w), B_COPPER_WIRE);

    // A trigger mails its text through a computer to the one behind it; a
    // lever on the same wire mails nothing.
    const glm::ivec3 trig{0, 20, 0}, pc1{2, 20, 0}, pc2{3, 20, 0}, lever{1, 21, 0};
    place(trig, B_TRIGGER_BLOCK);
    place({1, 20, 0}, B_COPPER_WIRE);
    place(pc1, B_COMPUTER_BLOCK);
    place(pc2, B_COMPUTER_BLOCK);
    c.triggerCommands[trig] = "open sesame";
    c.tryInteract(trig, B_TRIGGER_BLOCK);
    for (glm::ivec3 pc : {pc1, pc2}) {
        ASSERT_EQ(c.computers.at(pc).mail.size(), 1u);
        EXPECT_EQ(c.computers.at(pc).mail[0].text, "open sesame");
        EXPECT_EQ(c.computers.at(pc).mail[0].time, 1234);
    }
    place(lever, B_LEVER_BLOCK);
    c.tryInteract(lever, B_LEVER_BLOCK);
    EXPECT_EQ(c.computers.at(pc1).mail.size(), 1u);
    EXPECT_EQ(c.computers.at(pc2).mail.size(), 1u);
}

TEST_F(CircuitrySignals, RelaysFlipOnEachSignal) {
    const glm::ivec3 button{0, 10, 0}, relay{1, 10, 0}, pc{2, 10, 0};
    place(button, B_BUTTON_BLOCK);
    place(relay, B_MECHANICAL_RELAY);
    place(pc, B_COMPUTER_BLOCK);
    const BlockType expect[] = {B_MECHANICAL_RELAY_ON, B_MECHANICAL_RELAY, B_MECHANICAL_RELAY_ON};
    for (BlockType k : expect) {
        c.tryInteract(button, B_BUTTON_BLOCK);
        EXPECT_EQ(kind(relay), k);
        EXPECT_EQ(c.relayStates.at(relay), k == B_MECHANICAL_RELAY_ON);
    }
    // By hand, a relay without a state turns on and sends "relay_on"; it
    // stays on (the walk starts beside it, not through it).
    const glm::ivec3 r2{0, 30, 0}, pc2{1, 30, 0};
    c.blockTypes[r2] = B_MECHANICAL_RELAY;
    place(pc2, B_COMPUTER_BLOCK);
    c.toggleRelay(r2);
    EXPECT_EQ(kind(r2), B_MECHANICAL_RELAY_ON);
    EXPECT_TRUE(c.relayStates.at(r2));
    ASSERT_EQ(c.computers.at(pc2).mail.size(), 1u);
    EXPECT_EQ(c.computers.at(pc2).mail[0].text, "relay_on");
    c.toggleRelay(r2);
    EXPECT_EQ(kind(r2), B_MECHANICAL_RELAY);
}

TEST_F(CircuitrySignals, WirelessChannelsReachAndFallback) {
    const glm::ivec3 tx{0, 100, 0};
    place(tx, B_WIRELESS_TRANSMITTER);
    for (int i = 0; i < 3; ++i) c.wirelessCycleChannel(tx);
    EXPECT_EQ(c.wirelessGetChannel(tx), 3);
    const struct {
        glm::ivec3 pos;
        int channel;
        bool reached;
    } receivers[] = {{{40, 100, 24}, 3, true}, {{-30, 120, -14}, 3, true}, {{-40, 100, 25}, 3, false},
                     {{5, 100, 0}, 0, false}};
    for (const auto& r : receivers) {
        place(r.pos, B_WIRELESS_RECEIVER);
        for (int i = 0; i < r.channel; ++i) c.wirelessCycleChannel(r.pos);
    }
    c.wirelessBroadcast(tx, "ping");
    for (const auto& r : receivers) EXPECT_EQ(hasTimer(r.pos), r.reached) << r.pos.x;

    // No receiver in reach: the nearest unlit wire, 10 away, lights; a lit
    // wire nearer is no target.
    Circuitry d;
    const glm::ivec3 t2{0, 50, 0};
    d.notifyBlockPlaced(t2, B_WIRELESS_TRANSMITTER);
    d.notifyBlockPlaced({0, 50, 3}, B_COPPER_WIRE_LIT);
    d.notifyBlockPlaced({10, 50, 0}, B_COPPER_WIRE);
    d.notifyBlockPlaced({0, 50, 30}, B_COPPER_WIRE);
    d.wirelessBroadcast(t2, "x");
    EXPECT_EQ(d.blockTypes.at({10, 50, 0}), B_COPPER_WIRE_LIT);
    EXPECT_EQ(d.blockTypes.at({0, 50, 30}), B_COPPER_WIRE);

    // Sixteen cycles come back to the start, 15 wraps to 0.
    for (int i = 0; i < 16; ++i) c.wirelessCycleChannel(tx);
    EXPECT_EQ(c.wirelessGetChannel(tx), 3);
    EXPECT_EQ(c.wirelessGetChannel({7, 7, 7}), 0);
}

namespace {
// Runs f on a thread with a small stack: a walk that recursed with the
// circuit would overflow it.
void onSmallStack(std::function<void()> f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t t;
    auto body = [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&t, &attr, body, &f), 0);
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
}
}  // namespace

TEST_F(CircuitrySignals, EveryWalkEnds) {
    const struct {
        const char* name;
        std::function<void(Circuitry&)> build;
    } circuits[] = {
        {"transmitter beside its receiver",
         [](Circuitry& k) {
             k.notifyBlockPlaced({0, 10, 0}, B_LEVER_BLOCK);
             k.notifyBlockPlaced({1, 10, 0}, B_WIRELESS_TRANSMITTER);
             k.notifyBlockPlaced({2, 10, 0}, B_WIRELESS_RECEIVER);
         }},
        {"relay wired back to its transmitter",
         [](Circuitry& k) {
             k.notifyBlockPlaced({0, 10, 0}, B_LEVER_BLOCK);
             k.notifyBlockPlaced({1, 10, 0}, B_COPPER_WIRE);
             k.notifyBlockPlaced({2, 10, 0}, B_WIRELESS_TRANSMITTER);
             k.notifyBlockPlaced({3, 10, 0}, B_MECHANICAL_RELAY);
             k.notifyBlockPlaced({3, 10, 1}, B_COPPER_WIRE);
             k.notifyBlockPlaced({2, 10, 1}, B_COPPER_WIRE);
         }},
        {"ring through two transmitter-receiver pairs",
         [](Circuitry& k) {
             k.notifyBlockPlaced({0, 10, 0}, B_LEVER_BLOCK);
             for (int x = 1; x <= 5; ++x) k.notifyBlockPlaced({x, 10, 0}, B_COPPER_WIRE);
             k.notifyBlockPlaced({6, 10, 0}, B_WIRELESS_TRANSMITTER);
             k.notifyBlockPlaced({6, 10, 20}, B_WIRELESS_RECEIVER);
             for (int x = 5; x >= 1; --x) k.notifyBlockPlaced({x, 10, 20}, B_COPPER_WIRE);
             k.notifyBlockPlaced({0, 10, 20}, B_WIRELESS_TRANSMITTER);
             k.notifyBlockPlaced({0, 10, 1}, B_WIRELESS_RECEIVER);
         }},
        {"10,000 tubes",
         [](Circuitry& k) {
             k.notifyBlockPlaced({0, 10, 0}, B_LEVER_BLOCK);
             for (int x = 1; x <= 10000; ++x) k.notifyBlockPlaced({x, 10, 0}, B_VACUUM_TUBE);
         }},
    };
    for (const auto& circuit : circuits) {
        Circuitry k;
        circuit.build(k);
        bool done = false;
        onSmallStack([&] {
            k.tryInteract({0, 10, 0}, B_LEVER_BLOCK);
            done = true;
        });
        EXPECT_TRUE(done) << circuit.name;
    }
}

TEST_F(CircuitrySignals, LongChainLitUpToTheBudget) {
    place({0, 10, 0}, B_LEVER_BLOCK);
    // Registered directly: placing them one by one would rebuild the networks 5,000 times.
    for (int x = 1; x <= 5000; ++x) c.blockTypes[{x, 10, 0}] = B_COPPER_WIRE;
    onSmallStack([&] { c.tryInteract({0, 10, 0}, B_LEVER_BLOCK); });
    // Positions taken: the lever's six neighbours, then per wire the next
    // wire and its four empty sides; wire k is taken as position 5k - 3.
    int lit = 0;
    for (int x = 1; x <= 5000; ++x)
        if (kind({x, 10, 0}) == B_COPPER_WIRE_LIT) {
            EXPECT_EQ(lit + 1, x) << "lit wires are a prefix";
            ++lit;
        }
    EXPECT_EQ(lit, (4096 + 3) / 5);
}
