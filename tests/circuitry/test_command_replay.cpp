// A typed command goes to the other machines as packet 14 and runs there on
// the same computer, found by its position.
#include "circuitry/command_replay.h"
#include "edit/interact_hooks.h"
#include "net/loopback.h"
#include "net/network.h"
#include "net/wire_bytes.h"
#include "terminal_fixture.h"

namespace {

struct Replay : TerminalTest {
    std::vector<Bytes> sent;
    Replay() {
        g_interactHooks.sendToPeers = [this](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
    }
    ~Replay() override { g_interactHooks.sendToPeers = sendToOtherPlayers; }
    static PktCircuitCommand packet(const std::string& text, glm::ivec3 p) {
        return PktCircuitCommand{text, std::array<int32_t, 3>{p.x, p.y, p.z}};
    }
};

TEST_F(Replay, TypedLineGoesOutAsPacket14WithThePosition) {
    c.terminalPos = A;
    const glm::ivec3 pos{-7, 64, 300};
    c.computers[pos].pos = pos;  // the open terminal's computer, without an address
    c.terminalOpen = true;
    c.terminalPos = pos;
    c.terminalIp = "";
    c.terminalInput = "write n hi";
    c.terminalSubmit();
    ASSERT_EQ(sent.size(), 1u);
    Bytes want = {14, '\t', 'w', 'r', 'i', 't', 'e', ' ', 'n', ' ', 'h', 'i', 0};
    for (int32_t v : {-7, 64, 300})
        for (int i = 0; i < 4; ++i) want.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    EXPECT_EQ(sent[0], want);
    EXPECT_EQ(c.computers.at(pos).files.at("n").content, "hi");

    sent.clear();
    submit("ls");
    ASSERT_EQ(sent.size(), 1u);
    PktCircuitCommand p;
    ASSERT_TRUE(decodeCircuitCommand(ByteSpan(sent[0]), p));
    EXPECT_EQ(p, packet(ip(A) + "\tls", A));
    // A line of spaces is sent too; an empty one is not.
    sent.clear();
    submit("  ");
    submit("");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Replay, WalletsAndPurchasesStayOnTheTypingMachine) {
    for (const char* l : {"send 1abc 5", "WALLET import deadbeef", "balance", "startminer x", "stopminer",
                          "minerstatus", "server log", "vote 1 yes", "propose art 1 statue", "lottery buy 1 7",
                          "shop buy 1 2 3 0 1", "Shop BUY 1 2 3 0 1"}) {
        sent.clear();
        submit(l);
        EXPECT_TRUE(sent.empty()) << l;
        // Arriving anyway (an older or altered sender), they run nowhere.
        EXPECT_FALSE(circuitCommandHandler(c, Network::get(), 0, packet(ip(A) + "\t" + l, A))) << l;
    }
    for (const char* l : {"shop list", "shop info 1 2 3", "sender", "write send x"}) {
        sent.clear();
        submit(l);
        EXPECT_EQ(sent.size(), 1u) << l;
    }
}

TEST_F(Replay, ReceiverFindsTheComputerByPositionOnly) {
    // The receiving machine numbered its networks the other way round: the
    // sender's address of A names L there.
    Circuitry d;
    d.nowMs = [] { return int64_t{1}; };
    for (glm::ivec3 p : {L, A, glm::ivec3{1, 10, 0}, B}) d.notifyBlockPlaced(p, kind(p));
    ComputerData& dA = d.computers.at(A);
    ComputerData& dL = d.computers.at(L);
    d.ipToPos.clear();
    d.posToIp.clear();
    for (auto [p, addr] : {std::pair{A, ip(L)}, std::pair{L, ip(A)}, std::pair{B, ip(B)}}) {
        d.computers.at(p).ip = addr;
        d.ipToPos[addr] = p;
        d.posToIp[p] = addr;
    }
    ASSERT_EQ(d.getComputerByIp(ip(A)), &dL);

    const Network& idle = Network::get();
    ASSERT_FALSE(idle.isHosting());
    EXPECT_TRUE(circuitCommandHandler(d, idle, 0, packet(ip(A) + "\twrite notes hello", A)));
    EXPECT_EQ(dA.files.at("notes").content, "hello");
    EXPECT_TRUE(dL.files.empty());

    // No computer at the position: dropped, even with a terminal open there
    // or anywhere else on this machine.
    d.terminalOpen = true;
    d.terminalPos = {30, 30, 30};
    EXPECT_FALSE(circuitCommandHandler(d, idle, 0, packet(ip(A) + "\twrite x y", {30, 30, 30})));
    d.terminalPos = L;
    EXPECT_FALSE(circuitCommandHandler(d, idle, 0, packet(ip(A) + "\twrite x y", {30, 30, 30})));
    // No position at all, or no tab: nothing runs.
    EXPECT_FALSE(circuitCommandHandler(d, idle, 0, PktCircuitCommand{ip(A) + "\twrite x y", std::nullopt}));
    EXPECT_FALSE(circuitCommandHandler(d, idle, 0, packet("write x y", A)));
    // Longer than any terminal line.
    EXPECT_FALSE(circuitCommandHandler(d, idle, 0, packet(ip(A) + "\twrite x " + std::string(1017, 'y'), A)));
    EXPECT_TRUE(circuitCommandHandler(d, idle, 0, packet(ip(A) + "\twrite z " + std::string(1016, 'y'), A)));
    EXPECT_EQ(dA.files.at("z").content.size(), 1016u);
    for (glm::ivec3 p : {A, B, L}) EXPECT_FALSE(d.computers.at(p).files.count("x")) << p.x;
    EXPECT_TRUE(d.terminalLines.empty());  // the reply is shown nowhere here
}

TEST_F(Replay, HostRunsOnlyWhatItsSenderCouldReach) {
    Loopback net;  // a hosting endpoint
    RemotePlayer& ann = net.host.remotePlayers[7];
    ann.id = 7;
    const glm::vec3 at = glm::vec3(A) + glm::vec3(0.5f, 1.62f, 0.5f);
    ann.x = at.x + 100.0f, ann.y = at.y, ann.z = at.z;
    EXPECT_FALSE(circuitCommandHandler(c, net.host, 7, packet(ip(A) + "\twrite far x", A)));
    EXPECT_FALSE(circuitCommandHandler(c, net.host, 8, packet(ip(A) + "\twrite far x", A)));  // nobody we know
    ann.x = at.x + 5.0f, ann.z = at.z + 4.0f;
    EXPECT_TRUE(circuitCommandHandler(c, net.host, 7, packet(ip(A) + "\twrite near x", A)));
    EXPECT_FALSE(pc(A).files.count("far"));
    EXPECT_TRUE(pc(A).files.count("near"));
}

}  // namespace
