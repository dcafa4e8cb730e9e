// Networks of touching member blocks, their MAC texts and addresses, and
// the three queries over them.
#include <set>

#include "circuitry_fixture.h"

using CircuitryNetworks = CircuitryTest;

TEST_F(CircuitryNetworks, SingleWireAndTwoComputers) {
    // A rebuild with no blocks at all is allowed and leaves both maps empty. Numbering starts at 1
    // with the first block, which keeps 0 free to mean no network.
    c.rebuildNetworks();
    EXPECT_TRUE(c.networkIds.empty() && c.networkMembers.empty());
    place({0, 10, 0}, B_COPPER_WIRE);
    EXPECT_EQ(c.networkIds.at({0, 10, 0}), 1);
    EXPECT_EQ(c.networkMembers.at(1).size(), 1u);
    EXPECT_EQ(c.networkMacs.at(1), "02:9E:37:79:B1:01");
    // A wire has a network and the network has a MAC, but addresses are given to computers alone.
    EXPECT_TRUE(c.ipToPos.empty());

    Circuitry d;
    d.notifyBlockPlaced({0, 10, 0}, B_COMPUTER_BLOCK);
    d.notifyBlockPlaced({1, 10, 0}, B_COMPUTER_BLOCK);
    ASSERT_EQ(d.ipToPos.size(), 2u);
    const ComputerData& first = d.computers.at(d.ipToPos.at("192.168.1.1"));
    const ComputerData& second = d.computers.at(d.ipToPos.at("192.168.1.2"));
    // The first placement's rebuild gave the lone computer its MAC already:
    // MACs are set once, so place them both before the first rebuild.
    Circuitry e;
    e.blockTypes[{0, 10, 0}] = B_COMPUTER_BLOCK;
    e.blockTypes[{1, 10, 0}] = B_COMPUTER_BLOCK;
    // The position is normally filled in by placement, which is skipped here. It has to be set by
    // hand in the record that receives the address and the MAC.
    e.computers[{0, 10, 0}].pos = {0, 10, 0};
    e.computers[{1, 10, 0}].pos = {1, 10, 0};
    e.rebuildNetworks();
    // The expected MACs are fixed texts, so a change in how they are derived shows up here.
    EXPECT_EQ(e.computers.at(e.ipToPos.at("192.168.1.1")).mac, "02:08:B3:5B:68:EB");
    EXPECT_EQ(e.computers.at(e.ipToPos.at("192.168.1.2")).mac, "02:A6:EA:D5:19:EA");
    EXPECT_EQ(first.networkId, 1);
    EXPECT_EQ(second.networkId, 1);
    EXPECT_EQ(d.posToIp.at(first.pos), "192.168.1.1");
}

// Host numbers go on past 255, because an address serves here as a text key that must be unique.
// If the count wrapped, computers would share keys and the map would hold fewer than 300.
TEST_F(CircuitryNetworks, ThreeHundredComputers) {
    for (int x = 0; x < 300; ++x) {
        c.blockTypes[{x, 10, 0}] = B_COMPUTER_BLOCK;
        c.computers[{x, 10, 0}].pos = {x, 10, 0};
    }
    c.rebuildNetworks();
    ASSERT_EQ(c.ipToPos.size(), 300u);
    EXPECT_TRUE(c.ipToPos.count("192.168.1.300"));
    EXPECT_TRUE(c.ipToPos.count("192.168.1.256"));
}

TEST_F(CircuitryNetworks, WhatJoinsAndWhatSeparates) {
    const struct {
        const char* name;
        // An offset from the base cell, not a position of its own. With {2, 0, 0} a one-block gap
        // is left for the kind under test.
        glm::ivec3 second;
        BlockType between;  // B_AIR: nothing between
        int networks;
    } cases[] = {
        {"face", {1, 0, 0}, B_AIR, 1},
        {"edge", {1, 0, 1}, B_AIR, 2},
        {"corner", {1, 1, 1}, B_AIR, 2},
        {"relay", {2, 0, 0}, B_MECHANICAL_RELAY, 2},
        {"relay on", {2, 0, 0}, B_MECHANICAL_RELAY_ON, 2},
        {"receiver", {2, 0, 0}, B_WIRELESS_RECEIVER, 2},
        {"tube", {2, 0, 0}, B_VACUUM_TUBE, 2},
        {"display case", {2, 0, 0}, B_DISPLAY_CASE, 2},
        {"wire", {2, 0, 0}, B_COPPER_WIRE, 1},
        {"lever", {2, 0, 0}, B_LEVER_BLOCK, 1},
        {"camera", {2, 0, 0}, B_CAMERA, 1},
        {"shop chest", {2, 0, 0}, B_SHOP_CHEST, 1},
        {"television", {2, 0, 0}, B_TELEVISION, 1},
    };
    const glm::ivec3 base{0, 10, 0};
    for (const auto& k : cases) {
        Circuitry d;
        d.notifyBlockPlaced(base, B_COPPER_WIRE);
        d.notifyBlockPlaced(base + k.second, B_COPPER_WIRE);
        // Placed last, so a member kind has to merge two networks that already exist. A wire takes
        // the count from 2 to 1, while a relay leaves it at 2 whether it is on or off.
        if (k.between != B_AIR) d.notifyBlockPlaced(base + glm::ivec3(1, 0, 0), k.between);
        EXPECT_EQ(static_cast<int>(d.networkMembers.size()), k.networks) << k.name;
        // Breaking the block between parts them again, with no further call.
        if (k.between != B_AIR && k.networks == 1) {
            d.notifyBlockBroken(base + glm::ivec3(1, 0, 0));
            EXPECT_EQ(d.networkMembers.size(), 2u) << k.name;
        }
    }
}

// The middle computer joins the wire and the last computer although it has no record. It uses up
// no host number either, so the last one still receives .1.
TEST_F(CircuitryNetworks, ComputerWithoutRecordCarriesTheNetwork) {
    place({0, 10, 0}, B_COPPER_WIRE);
    c.blockTypes[{1, 10, 0}] = B_COMPUTER_BLOCK;  // registered, no record
    place({2, 10, 0}, B_COMPUTER_BLOCK);
    EXPECT_EQ(c.networkMembers.size(), 1u);
    EXPECT_FALSE(c.computers.count({1, 10, 0}));
    EXPECT_EQ(c.computers.at({2, 10, 0}).ip, "192.168.1.1");
}

TEST_F(CircuitryNetworks, BreakingTheJoinKeepsMacs) {
    place({0, 10, 0}, B_COMPUTER_BLOCK);
    place({1, 10, 0}, B_COPPER_WIRE);
    place({2, 10, 0}, B_COMPUTER_BLOCK);
    const std::string macA = c.computers.at({0, 10, 0}).mac, macB = c.computers.at({2, 10, 0}).mac;
    // Checked first because two empty MACs would also be equal, and the comparisons after the
    // break would then prove nothing.
    ASSERT_FALSE(macA.empty());
    ASSERT_EQ(c.networkMembers.size(), 1u);
    c.notifyBlockBroken({1, 10, 0});
    EXPECT_EQ(c.networkMembers.size(), 2u);
    EXPECT_NE(c.computers.at({0, 10, 0}).networkId, c.computers.at({2, 10, 0}).networkId);
    EXPECT_EQ(c.computers.at({0, 10, 0}).mac, macA);
    EXPECT_EQ(c.computers.at({2, 10, 0}).mac, macB);
    // Alone in its network, the computer is numbered from 1 again. Comparing just the last two
    // characters keeps the test free of the rest of the address, and a host such as .11 would
    // still fail.
    EXPECT_EQ(c.computers.at({0, 10, 0}).ip.substr(c.computers.at({0, 10, 0}).ip.size() - 2), ".1");
}

TEST_F(CircuitryNetworks, Queries) {
    place({1, 10, 0}, B_COPPER_WIRE);
    place({2, 10, 0}, B_COPPER_WIRE);
    // The wires form a network without a computer, and the answer is then an empty text.
    EXPECT_EQ(c.resolveNetworkComputerIP({0, 10, 0}), "");
    place({3, 10, 0}, B_COMPUTER_BLOCK);
    // From a cell that is no member, through the wires to the computer.
    EXPECT_EQ(c.resolveNetworkComputerIP({0, 10, 0}), "192.168.1.1");

    const glm::ivec3 pc{20, 10, 20};
    EXPECT_EQ(c.findAttachedZipFolder(pc), nullptr);
    // The records are written without registering the blocks, which is enough for this query. The
    // z- folder goes in first and x+ is still returned, so the order of recording does not decide.
    c.zipFolders[pc + glm::ivec3(0, 0, -1)].name = "z-";
    c.zipFolders[pc + glm::ivec3(1, 0, 0)].name = "x+";
    ASSERT_NE(c.findAttachedZipFolder(pc), nullptr);
    EXPECT_EQ(c.findAttachedZipFolder(pc)->name, "x+");

    EXPECT_FALSE(c.hasSatelliteOnNetwork(0));
    EXPECT_FALSE(c.hasSatelliteOnNetwork(1));
    place({4, 10, 0}, B_SATELLITE_RECEIVER);
    c.satelliteReceivers.insert({4, 10, 0});  // the satellite Part's own record
    // The id is read from a wire of the same network just before the call, since a placement
    // rebuilds the networks and may number them anew.
    EXPECT_TRUE(c.hasSatelliteOnNetwork(c.networkIds.at({1, 10, 0})));
    EXPECT_FALSE(c.hasSatelliteOnNetwork(0));
    // An id that no network has gives false and not an error.
    EXPECT_FALSE(c.hasSatelliteOnNetwork(99));
}
