// Satellites: launching and naming, the climb to orbit, and relaying to the
// computers of another network, with the turn-based rule and its release.
#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"

namespace {

// Splits at blanks alone and drops empty words, so "sat  list" gives "sat" and "list". A tab would
// stay inside its word.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string w;
    for (char ch : line) {
        if (ch == ' ') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += ch;
        }
    }
    // The last word has no blank after it, so it is pushed here. A line that ends in a blank
    // leaves w empty and adds nothing.
    if (!w.empty()) out.push_back(w);
    return out;
}

// Three networks: 1 and 2 with a receiver each, 3 without one.
struct Satellites : ::testing::Test {
    Circuitry c;
    // Enters one computer in three tables that must agree: computers by position, ipToPos by
    // address, networkMembers by network. Its x is net * 100 + i, so computer(2, 0, ...) stands at
    // x 200. The tests keep the returned pointer while more computers are added, which needs a
    // container whose elements do not move.
    ComputerData* computer(int net, int i, const std::string& ip) {
        const glm::ivec3 p{net * 100 + i, 64, 0};
        ComputerData& d = c.computers[p];
        d.pos = p;
        d.ip = ip;
        d.networkId = net;
        c.ipToPos[ip] = p;
        c.networkMembers[net].insert(p);
        return &d;
    }
    ComputerData *a, *a2, *b, *x;
    Satellites() {
        a = computer(1, 0, "10.0.1.2");
        a2 = computer(1, 1, "10.0.1.3");
        b = computer(2, 0, "10.0.2.2");
        x = computer(3, 0, "10.0.3.2");
        for (int net : {1, 2}) {
            // The receivers stand at x 150 and 250, clear of the computers at offsets 0 and 1.
            // Each is entered as a network member and as a receiver, because the receiver set
            // holds bare positions and does not say which network they belong to.
            const glm::ivec3 r{net * 100 + 50, 64, 0};
            c.networkMembers[net].insert(r);
            c.satelliteReceivers.insert(r);
        }
        // A fixed clock lets the message id and time be compared exactly.
        c.nowMs = [] { return int64_t{1700000000123}; };
    }
    // Passes the whole line, the word "sat" included, straight to cmdSat without going through the
    // shell.
    std::string sat(ComputerData* from, const std::string& line) { return c.cmdSat(*from, words(line)); }
    // The climb is 50 per second, so twenty steps of one second reach height 1000 exactly. Call it
    // after the launches: a satellite launched later still starts at altitude 0.
    void toOrbit() {
        for (int i = 0; i < 20; ++i) c.stepSatellites(1.0f);
    }
};

}  // namespace

TEST_F(Satellites, LaunchNamesAndOwners) {
    const std::string usage = "Usage: sat launch | list | status <SAT-n> | send <SAT-n> <netId> <type> <content>";
    // A bare "sat" and an unknown subcommand get the same usage text, while "LIST" below shows
    // that subcommands ignore case.
    EXPECT_EQ(sat(a, "sat"), usage);
    EXPECT_EQ(sat(a, "sat help"), usage);
    EXPECT_EQ(sat(a, "sat LIST"), "No satellites launched.\nUse: sat launch");
    EXPECT_EQ(sat(a, "sat launch"),
              "Launching SAT-1...\nAscending to orbit height 1000.\nUse 'sat status SAT-1' to track progress.");
    EXPECT_EQ(sat(b, "sat launch").substr(0, 16), "Launching SAT-2.");
    EXPECT_EQ(sat(a, "sat launch"), "You already have satellite SAT-1.\nUse: sat status SAT-1");
    // Neither of these has an address, so both count as the owner "anonymous". The one-satellite
    // limit goes by owner, which is why the second launch is refused although it comes from
    // another computer.
    ComputerData bare1, bare2;
    EXPECT_EQ(sat(&bare1, "sat launch").substr(0, 16), "Launching SAT-3.");
    EXPECT_EQ(sat(&bare2, "sat launch"), "You already have satellite SAT-3.\nUse: sat status SAT-3");
    EXPECT_EQ(c.satellites.back().owner, "anonymous");
    EXPECT_EQ(sat(a, "sat list"),
              "=== Satellites ===\n  SAT-1  owner=10.0.1.2  ASCENDING (0)\n  SAT-2  owner=10.0.2.2  ASCENDING (0)\n"
              "  SAT-3  owner=anonymous  ASCENDING (0)\n");
}

TEST_F(Satellites, ClimbToOrbitAndCircle) {
    sat(a, "sat launch");
    // Ten seconds at 50 per second give 500. The status is asked for as "sat-1" and answers with
    // the stored name SAT-1.
    for (int i = 0; i < 10; ++i) c.stepSatellites(1.0f);
    EXPECT_EQ(sat(a, "sat status sat-1"),
              "=== SAT-1 ===\n  Owner:     10.0.1.2\n  Status:    ASCENDING\n  Altitude:  500 / 1000");
    // The twentieth second reaches 1000 and sets inOrbit. The angle is still 0.00 then, so the
    // step that arrives does not also circle, and the position lies at the full radius on x.
    for (int i = 0; i < 10; ++i) c.stepSatellites(1.0f);
    ASSERT_TRUE(c.satellites[0].inOrbit);
    EXPECT_EQ(sat(a, "sat status SAT-1"),
              "=== SAT-1 ===\n  Owner:   10.0.1.2\n  Status:  IN ORBIT\n  Height:  1000\n  Radius:  3000\n"
              "  Angle:   0.00 rad\n  Pos:     (3000, 1000, 0)\n  Pending: 0 relay(s) awaiting reply");
    // At 0.1 rad per second, 70 seconds make 7.0 rad. Less one full turn of 6.2831855 that leaves
    // about 0.717.
    c.stepSatellites(70.0f);  // one turn and a bit: the angle wraps
    EXPECT_NEAR(c.satellites[0].angle, 7.0f - 6.2831855f, 1e-4f);
    EXPECT_EQ(sat(a, "sat status"), "Usage: sat status <SAT-n>");
    EXPECT_EQ(sat(a, "sat status SAT-7"), "ERROR: Satellite not found: SAT-7");
}

TEST_F(Satellites, SendRefusalsInTheirOrder) {
    struct Case {
        const char* line;
        const char* reply;
    };
    sat(a, "sat launch");
    // The lines pin the order of the checks: word count, network number, satellite name, orbit.
    // "SAT-9 abc" is wrong in two ways and reports the number first. 99999999999 does not fit a
    // 32-bit integer and gets the same answer as letters.
    for (const Case& k : {
             Case{"sat send SAT-1 2", "Usage: sat send <SAT-n> <networkId> message|video|file <content>"},
             Case{"sat send SAT-9 abc message hi", "ERROR: networkId must be a number"},
             Case{"sat send SAT-1 99999999999 message hi", "ERROR: networkId must be a number"},
             Case{"sat send SAT-9 2 message hi", "ERROR: Satellite SAT-9 not found."},
             Case{"sat send sat-1 2 message hi", "ERROR: sat-1 still launching (alt 0/1000). Wait for orbit."},
         })
        EXPECT_EQ(sat(a, k.line), k.reply) << k.line;
    // From here the satellite is in orbit, so the receiver checks are reached. The sender's own
    // network is checked before the target: x is refused although network 2 has a receiver.
    toOrbit();
    EXPECT_EQ(sat(x, "sat send SAT-1 2 message hi"),
              "ERROR: No satellite receiver on this network.\nPlace a SatelliteReceiver block and connect with copper "
              "wire.");
    EXPECT_EQ(sat(a, "sat send SAT-1 3 message hi"), "ERROR: Network 3 has no satellite receiver.");
    // Network 7 has no members at all and gets the same answer as network 3, which has a computer
    // but no receiver.
    EXPECT_EQ(sat(a, "sat send SAT-1 7 message hi"), "ERROR: Network 7 has no satellite receiver.");
    EXPECT_TRUE(b->inbox.empty());
}

TEST_F(Satellites, MessagesReachEveryComputerOfTheTargetNetwork) {
    sat(a, "sat launch");
    toOrbit();
    // "2x" reads as network 2; the words after the type are the content.
    EXPECT_EQ(sat(a, "sat send sat-1 2x MESSAGE hello there"),
              "Sent via sat-1 -> Network 2\nType: MESSAGE | Delivered to 1 computer(s)");
    ASSERT_EQ(b->inbox.size(), 1u);
    const InboxMessage& m = b->inbox[0];
    EXPECT_EQ(m.from, "10.0.1.2");
    EXPECT_EQ(m.subject, "hello there");
    EXPECT_EQ(m.body, "hello there");
    // The id is the clock's milliseconds written as decimal text.
    EXPECT_EQ(m.id, "1700000000123");
    EXPECT_EQ(m.time, 1700000000123);
    EXPECT_FALSE(m.read);

    // Subjects: 60 bytes stay whole, 61 become 57 and "...".
    const std::string sixty(60, 'x'), sixtyOne(61, 'y');
    for (const std::string& body : {sixty, sixtyOne}) {
        b->inbox.clear();
        // Without this the second round would still be waiting for network 2 to reply to the
        // first, and the send would be refused.
        c.satellites[0].pendingRelays.clear();
        sat(a, "sat send SAT-1 2 message " + body);
        ASSERT_EQ(b->inbox.size(), 1u);
        EXPECT_EQ(b->inbox[0].subject, body.size() == 60 ? sixty : std::string(57, 'y') + "...");
    }

    // Video and file messages; sending to its own network reaches the sender.
    a->files["notes.txt"].content = "the plan";
    EXPECT_EQ(sat(a, "sat send SAT-1 1 file notes.txt"),
              "Sent via SAT-1 -> Network 1\nType: file | Delivered to 2 computer(s)");
    ASSERT_EQ(a->inbox.size(), 1u);
    EXPECT_EQ(a->inbox[0].subject, "File from 10.0.1.2: notes.txt");
    EXPECT_EQ(a->inbox[0].body, "the plan");
    EXPECT_EQ(a2->inbox.size(), 1u);
    // The address belongs to no computer of the fixture. The message goes out all the same, with
    // the address as plain text.
    sat(b, "sat send SAT-1 1 video 10.0.9.9");
    EXPECT_EQ(a->inbox[1].subject, "Video from 10.0.2.2: 10.0.9.9");
    EXPECT_EQ(a->inbox[1].body, "Handycam recording shared via satellite.\nHandycam IP: 10.0.9.9\nUse: handycam "
                                "10.0.9.9 status");
    // A missing file does not stop the relay: the message arrives with a notice as its body.
    // Network 2 is b's own, so b can read it here.
    sat(b, "sat send SAT-1 2 file missing.txt");
    EXPECT_EQ(b->inbox.back().body, "(File 'missing.txt' not found on sender)");
}

TEST_F(Satellites, FullInboxesAreSkipped) {
    sat(a, "sat launch");
    toOrbit();
    // An inbox holds at most 100 messages. The only computer on network 2 is full, so nobody can
    // be reached and the send fails.
    b->inbox.resize(100);
    EXPECT_EQ(sat(a, "sat send SAT-1 2 message hi"), "ERROR: No reachable computers on network 2");
    // A send that reached nobody must leave no pending relay, or the retry below would be refused
    // for want of a reply.
    EXPECT_TRUE(c.satellites[0].pendingRelays.empty());
    b->inbox.resize(99);
    EXPECT_EQ(sat(a, "sat send SAT-1 2 message hi").substr(0, 27), "Sent via SAT-1 -> Network 2");
    EXPECT_EQ(b->inbox.size(), 100u);
}

// After a relay to network 2, the sender waits for network 2 to answer
// through the same satellite; other satellites and networks stay open.
TEST_F(Satellites, TheTurnBasedRuleWaitsForTheReplyAndTheReplyReleasesIt) {
    sat(a, "sat launch");
    sat(b, "sat launch");
    toOrbit();
    const std::string refusal = "ERROR: Turn-based rule: waiting for network 2 to reply first.";
    ASSERT_EQ(sat(a, "sat send SAT-1 2 message one").substr(0, 8), "Sent via");
    EXPECT_EQ(sat(a, "sat send SAT-1 2 message two"), refusal);
    // SAT-2 belongs to b, yet a may send through it. The wait is kept per satellite, so the one on
    // SAT-1 does not count here.
    EXPECT_EQ(sat(a, "sat send SAT-2 2 message two").substr(0, 8), "Sent via");
    EXPECT_EQ(sat(a, "sat send SAT-1 1 message self").substr(0, 8), "Sent via");
    // The wait is also per sender: a2 shares network 1 with a and may still send to network 2.
    EXPECT_EQ(sat(a2, "sat send SAT-1 2 message other").substr(0, 8), "Sent via");
    // The three are a to network 2, a to its own network 1, and a2 to network 2. The refused send
    // and the one through SAT-2 are not counted.
    EXPECT_NE(sat(a, "sat status SAT-1").find("Pending: 3 relay(s)"), std::string::npos);
    // A reply through another satellite releases nothing on SAT-1.
    ASSERT_EQ(sat(b, "sat send SAT-2 1 message reply").substr(0, 8), "Sent via");
    EXPECT_EQ(sat(a, "sat send SAT-1 2 message two"), refusal);
    // Network 2 answers network 1 through SAT-1: both its senders may go again.
    ASSERT_EQ(sat(b, "sat send SAT-1 1 message reply").substr(0, 8), "Sent via");
    EXPECT_EQ(sat(a, "sat send SAT-1 2 message two").substr(0, 8), "Sent via");
    EXPECT_EQ(sat(a2, "sat send SAT-1 2 message again").substr(0, 8), "Sent via");
}

// Through the start-up wiring: the shell's sat row, the receiver's
// placement rule and the tick's orbit step.
TEST(SatelliteWiring, ShellRowReceiversAndOrbitReachTheCircuitry) {
    installCircuitry();
    Circuitry& c = Circuitry::get();
    c.notifyBlockPlaced({1, 64, 1}, B_SATELLITE_RECEIVER);
    EXPECT_TRUE(c.satelliteReceivers.count({1, 64, 1}));
    ComputerData pc;
    EXPECT_EQ(c.runCommand(pc, "", "sat launch").substr(0, 16), "Launching SAT-1.");
    // A single tick of 20 seconds covers the whole climb, 20 * 50 = 1000.
    c.update(20.0f);
    EXPECT_TRUE(c.satellites.at(0).inOrbit);
    c.notifyBlockBroken({1, 64, 1});
    EXPECT_TRUE(c.satelliteReceivers.empty());

    // The instance from Circuitry::get() outlives this test. Satellites, the id counter and the
    // hooks are put back so that a later test in the same process starts at SAT-1 again.
    c.satellites.clear();
    c.satelliteLinks.clear();
    c.nextSatelliteId = 1;
    c.blockTypes.clear();
    g_circuitryHooks = CircuitryHooks{};
}
