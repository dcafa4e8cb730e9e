// The circuitry state text: what the host writes, what a joined machine (or
// a loaded world) makes of it, and what no text can do to the reader.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string zeros27() {
    std::string s;
    for (int i = 0; i < 27; ++i) s += i ? " 0,0" : "0,0";
    return s;
}

const glm::ivec3 A{0, 10, 0}, B{2, 10, 0};

// A sender with two computers on one network: files (one with line feeds
// and bars), an inbox, a password, an inventory, a shop and a trigger.
struct StateText : ::testing::Test {
    Circuitry host, peer;
    StateText() {
        host.nowMs = peer.nowMs = [] { return int64_t{777}; };
        for (Circuitry* c : {&host, &peer}) {
            c->notifyBlockPlaced(A, B_COMPUTER_BLOCK);
            c->notifyBlockPlaced({1, 10, 0}, B_COPPER_WIRE);
            c->notifyBlockPlaced(B, B_COMPUTER_BLOCK);
        }
        ComputerData& a = host.computers.at(A);
        a.files["notes"] = ComputerFile{"notes", "line one\nx|y|z\n\nend", 5, 6};
        a.files["empty"] = ComputerFile{"empty", "", 5, 6};
        a.password = "hunter22";
        a.gatewayEnabled = true;
        a.inventory[0] = {1, 64};
        a.inventory[26] = {85, 3};
        a.authSessions.insert("player");
        host.queueMail(a, "signal");
        ComputerData& b = host.computers.at(B);
        b.inbox.push_back(InboxMessage{"ftp-1", "10.0.0.1 [MAC:aa]", "hello there", "body\nwith | bars", 99, true});
        b.inbox.push_back(InboxMessage{"2", "x", "empty", "", 100, false});
        host.placeShop({4, 64, 4}, "1Owner");
        host.getShopChest({4, 64, 4})->slots[2] = ChestSlot{B_STONE, 5, static_cast<ItemType>(3)};
        host.triggerCommands[{7, 8, 9}] = "say hi | there";
    }
};

TEST_F(StateText, AnEmptyCircuitryWritesTheFourHeaders) {
    Circuitry empty;
    EXPECT_EQ(text(empty.serialize()), "NETMACS:0\nCOMPUTERS:0\nSHOPS:0\nTRIGGERS:0\n");
}

TEST_F(StateText, AComputerWithoutFilesOrMessagesWritesItsExactLines) {
    Circuitry one;
    ComputerData& pc = one.computers[{1, -2, 3}];
    pc.pos = {1, -2, 3};
    pc.ip = "10.0.0.7";
    pc.networkId = 4;
    pc.password = "pw";
    pc.gatewayEnabled = true;
    pc.mac = "AA:BB";
    EXPECT_EQ(text(one.serialize()), "NETMACS:0\nCOMPUTERS:1\n1,-2,3|10.0.0.7|4|pw|1|AA:BB\nFILES:0\n" + zeros27() +
                                         "\nINBOX:0\nSHOPS:0\nTRIGGERS:0\n");
}

TEST_F(StateText, ARoundTripCarriesEveryFieldByteForByte) {
    peer.computers.at(A).files["mine"] = ComputerFile{"mine", "local", 1, 1};
    peer.computers.at(A).authSessions.insert("player");
    peer.queueMail(peer.computers.at(A), "local mail");
    peer.deserialize(host.serialize());

    const ComputerData& a = peer.computers.at(A);
    ASSERT_EQ(a.files.size(), 2u);
    EXPECT_EQ(a.files.at("notes").content, "line one\nx|y|z\n\nend");
    EXPECT_EQ(a.files.at("notes").name, "notes");
    EXPECT_EQ(a.files.at("notes").created, 0);
    EXPECT_EQ(a.files.at("notes").modified, 0);
    EXPECT_EQ(a.files.at("empty").content, "");
    EXPECT_EQ(a.password, "hunter22");
    EXPECT_TRUE(a.gatewayEnabled);
    EXPECT_EQ(a.inventory[0].block, 1);
    EXPECT_EQ(a.inventory[0].count, 64);
    EXPECT_EQ(a.inventory[26].block, 85);
    EXPECT_EQ(a.inventory[26].count, 3);
    EXPECT_TRUE(a.authSessions.empty());
    EXPECT_TRUE(a.mail.empty());
    EXPECT_EQ(a.mac, host.computers.at(A).mac);

    const ComputerData& b = peer.computers.at(B);
    ASSERT_EQ(b.inbox.size(), 2u);
    EXPECT_EQ(b.inbox[0].id, "ftp-1");
    EXPECT_EQ(b.inbox[0].from, "10.0.0.1 [MAC:aa]");
    EXPECT_EQ(b.inbox[0].subject, "hello there");
    EXPECT_EQ(b.inbox[0].body, "body\nwith | bars");
    EXPECT_EQ(b.inbox[0].time, 99);
    EXPECT_TRUE(b.inbox[0].read);
    EXPECT_EQ(b.inbox[1].body, "");
    EXPECT_FALSE(b.inbox[1].read);

    const ShopChestData* s = peer.getShopChest({4, 64, 4});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->owner, "1Owner");
    EXPECT_EQ(s->name, "Shop-4_4");
    EXPECT_EQ(s->slots[2].block, B_STONE);
    EXPECT_EQ(s->slots[2].count, 5);
    EXPECT_EQ(s->slots[2].item, 3);
    EXPECT_EQ(peer.triggerCommands.at({7, 8, 9}), "say hi | there");
    EXPECT_EQ(peer.networkMacs, host.networkMacs);
}

TEST_F(StateText, AnEmptyBodyIsALengthOfZeroAndAnEmptyLine) {
    Circuitry one;
    ComputerData& pc = one.computers[{0, 0, 0}];
    pc.inbox.push_back(InboxMessage{"7", "me", "s", "", 5, false});
    const std::string t = text(one.serialize());
    EXPECT_NE(t.find("INBOX:1\n7|me|0|5|s\n0\n\nSHOPS:0\n"), std::string::npos) << t;
}

// After a text, every address is the one the receiver's own rebuild gives,
// whatever the text said; MAC texts come over.
TEST_F(StateText, AddressesAreTheReceiversOwn) {
    const std::string ipA = peer.computers.at(A).ip, ipB = peer.computers.at(B).ip;
    ASSERT_FALSE(ipA.empty());
    const std::string t = "NETMACS:0\nCOMPUTERS:3\n0,10,0|99.9.9.9|77|pw|0|MAC-A\nFILES:0\n\nINBOX:0\n"
                          "2,10,0|99.9.9.8|77|pw|0\nFILES:0\n\nINBOX:0\n"
                          "5,5,5|99.9.9.7|77||0|MAC-C\nFILES:0\n\nINBOX:0\nSHOPS:0\nTRIGGERS:0\n";
    peer.deserialize(bytes(t));
    EXPECT_EQ(peer.computers.at(A).ip, ipA);
    EXPECT_EQ(peer.computers.at(B).ip, ipB);
    EXPECT_NE(peer.computers.at(A).networkId, 77);
    EXPECT_EQ(peer.computers.at(A).mac, "MAC-A");
    // Four "|": no MAC in the text, and the rebuild gives one on a network.
    EXPECT_FALSE(peer.computers.at(B).mac.empty());
    EXPECT_EQ(peer.ipToPos.at(ipA), A);
    // Not registered here: no address, network 0.
    EXPECT_EQ(peer.computers.at({5, 5, 5}).ip, "");
    EXPECT_EQ(peer.computers.at({5, 5, 5}).networkId, 0);
    EXPECT_EQ(peer.ipToPos.count("99.9.9.9"), 0u);
}

TEST_F(StateText, MissingHeadersKeepTheirTables) {
    const auto macs = peer.networkMacs;
    ASSERT_FALSE(macs.empty());
    // The first line is no NETMACS header: the MAC texts stay, and the
    // computers are read from that first line.
    peer.deserialize(bytes("COMPUTERS:1\n0,10,0|x|0|new|0|M1\nFILES:0\n\nINBOX:0\nSHOPS:0\nTRIGGERS:0\n"));
    EXPECT_EQ(peer.networkMacs, macs);
    EXPECT_EQ(peer.computers.size(), 1u);
    EXPECT_EQ(peer.computers.at(A).password, "new");

    // No COMPUTERS header: the line after NETMACS is lost, the computers
    // stay, and SHOPS is looked for on the next line.
    peer.triggerCommands[{1, 1, 1}] = "kept";
    peer.deserialize(bytes("NETMACS:1\n1|MACX\nJUNK\nSHOPS:1\n3,3,3|S|o|1\n1,2,0|5 2,5\n"));
    EXPECT_EQ(peer.networkMacs.at(1), "MACX");
    EXPECT_EQ(peer.computers.size(), 1u);
    EXPECT_EQ(peer.computers.at(A).password, "new");
    const ShopChestData* s = peer.getShopChest({3, 3, 3});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->slots[0].block, B_STONE);
    EXPECT_EQ(s->slots[0].count, 2);
    EXPECT_EQ(s->prices[0], 5);
    // "2,5": no item kind and price, so the slot stays empty at price 10.
    EXPECT_EQ(s->slots[1].count, 0);
    EXPECT_EQ(s->prices[1], 10);
    EXPECT_EQ(peer.triggerCommands.at({1, 1, 1}), "kept");  // no TRIGGERS header

    // An empty text changes no table.
    const size_t shops = peer.shops.size();
    peer.deserialize({});
    EXPECT_EQ(peer.shops.size(), shops);
    EXPECT_EQ(peer.computers.size(), 1u);
}

TEST_F(StateText, ApplyingTwiceEqualsApplyingOnce) {
    Circuitry twice;
    twice.notifyBlockPlaced(A, B_COMPUTER_BLOCK);
    twice.notifyBlockPlaced({1, 10, 0}, B_COPPER_WIRE);
    twice.notifyBlockPlaced(B, B_COMPUTER_BLOCK);
    const Bytes t = host.serialize();
    peer.deserialize(t);
    twice.deserialize(t);
    twice.deserialize(t);
    EXPECT_EQ(text(twice.serialize()), text(peer.serialize()));
}

// Texts no game writes: every one ends without a crash, reads nothing past
// its end and keeps the shell's limits.
TEST_F(StateText, HostileTextsAreReadSafely) {
    using namespace terminal_limits;
    std::string manyFiles = "NETMACS:0\nCOMPUTERS:1\n0,10,0|i|0||0|M\nFILES:300\n";
    for (int i = 0; i < 300; ++i) manyFiles += "f" + std::to_string(i) + "\n1\nx\n";
    manyFiles += "\nINBOX:0\n";
    const struct {
        const char* what;
        std::string t;
        size_t computers, files;
    } rows[] = {
        {"length past the end", "NETMACS:0\nCOMPUTERS:1\n0,10,0|i|0||0|M\nFILES:1\nf\n999999\nabc\n", 1, 0},
        {"negative length", "NETMACS:0\nCOMPUTERS:1\n0,10,0|i|0||0|M\nFILES:1\nf\n-5\nabc\n", 1, 0},
        {"length no number", "NETMACS:0\nCOMPUTERS:1\n0,10,0|i|0||0|M\nFILES:1\nf\nabc\nabc\n", 1, 0},
        {"length past the file cap",
         "NETMACS:0\nCOMPUTERS:1\n0,10,0|i|0||0|M\nFILES:1\nf\n65537\n" + std::string(65537, 'a') + "\n", 1, 0},
        {"count past int", "NETMACS:0\nCOMPUTERS:99999999999\n0,10,0|i|0||0|M\n", 0, 0},
        {"count negative", "NETMACS:0\nCOMPUTERS:-3\n0,10,0|i|0||0|M\n", 0, 0},
        {"huge count, short text", "NETMACS:0\nCOMPUTERS:2000000000\n|\n|\n|\n", 1, 0},
        {"position no numbers", "NETMACS:0\nCOMPUTERS:1\nx,,|i\nFILES:1\nf\n2\nab\n", 1, 1},
        {"more files than a computer holds", manyFiles, 1, MAX_FILES},
        {"no line feed at all", "NETMACS:5", 0, 0},
        {"NUL bytes", std::string("NETMACS:1\n\0|\0\nCOMPUTERS:1\n\0|\0\n", 30), 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Circuitry c;
        c.deserialize(bytes(r.t));
        EXPECT_EQ(c.computers.size(), r.computers);
        size_t files = 0;
        for (const auto& [p, pc] : c.computers) {
            files += pc.files.size();
            for (const auto& [k, f] : pc.files) EXPECT_LE(f.content.size(), MAX_FILE_BYTES);
            EXPECT_LE(pc.inbox.size(), INBOX);
        }
        EXPECT_EQ(files, r.files);
    }
    // A MAC text with a bar would shift a file transfer's sender: refused.
    Circuitry c;
    c.deserialize(bytes("NETMACS:1\n3|A|B\nCOMPUTERS:1\n0,0,0|i|0||0|MAC|evil\nFILES:0\n\nINBOX:0\n"));
    EXPECT_EQ(c.networkMacs.count(3), 0u);
    EXPECT_EQ(c.computers.at({0, 0, 0}).mac, "");
}

// Fields that are one line of the text are refused where a player types them.
TEST_F(StateText, NoTypedFieldCanShiftAnother) {
    ComputerData& a = host.computers.at(A);
    EXPECT_EQ(host.cmdWrite(a, "a|b", "x"), "ERROR: A file name may not hold \"|\" or a line break");
    EXPECT_EQ(host.cmdWrite(a, "a\nb", "x"), "ERROR: A file name may not hold \"|\" or a line break");
    EXPECT_EQ(a.files.count("a|b"), 0u);
    EXPECT_EQ(host.cmdWrite(a, "ok", "content | with\nlines"), "Created: ok");
    a.password.clear();
    EXPECT_EQ(host.runCommand(a, a.ip, "passwd \"pa|ss\""), "ERROR: A password may not hold \"|\" or a line break");
    EXPECT_EQ(a.password, "");
    const std::string macB = host.computers.at(B).mac;
    EXPECT_EQ(host.runCommand(a, a.ip, "ftp send " + macB + " \"sub|ject\" body"),
              "ERROR: A sender or subject may not hold \"|\" or a line break.");
    const size_t inbox = host.computers.at(B).inbox.size();
    EXPECT_EQ(host.runCommand(a, a.ip, "ftp send " + macB + " subject body"), "FTP message sent to MAC:" + macB);
    EXPECT_EQ(host.computers.at(B).inbox.size(), inbox + 1);
}

}  // namespace
