// The host's authority over who plays, on loopback ENet in one process: the
// join table (names, proofs, the online list, bans), each player's role, and
// the protection copy that lets a client refuse what the host would refuse.
#include <gtest/gtest.h>

#include "guilds/block_perms.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

#include "app/host_commands.h"
#include "app/network_wiring.h"
#include "app/player_authority.h"
#include "app/remote_world_wiring.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/notices.h"
#include "guilds/group_perms.h"
#include "guilds/permissions.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "input/console.h"
#include "input/console/console_commands.h"
#include "input/privileges.h"
#include "net/loopback.h"
#include "support/server_files_fixture.h"
#include "world/world.h"

namespace {

std::string kickReason(const RawPlayer& r) {
    const auto kicks = r.ofType(PKT_KICK);
    PktText t;
    if (kicks.empty() || !decodeTextPkt(PKT_KICK, ByteSpan(kicks.front()), t)) return {};
    return t.text;
}

// Every name the packets of type 8 that r received announce.
std::vector<std::string> announced(const RawPlayer& r) {
    std::vector<std::string> out;
    for (const Bytes& b : r.ofType(PKT_PLAYER_JOIN)) {
        PktPlayerJoin j;
        if (decodePlayerJoin(ByteSpan(b), j)) out.push_back(j.name);
    }
    return out;
}

LoopbackProof otherKey(uint8_t n) {
    LoopbackProof p{};
    p.fill(n);
    return p;
}

// A host that holds the server files of a fresh folder, with the game's own
// handlers through its start-up wiring.
struct Authority : ::testing::Test {
    std::unique_ptr<HeldServerFolder> held;
    Loopback net;
    Network* saved = nullptr;
    Permissions& perms = Permissions::get();

    void SetUp() override {
        held = std::make_unique<HeldServerFolder>("dm_authority_");
        ASSERT_TRUE(held->held);
        perms.roles.clear();
        perms.identities.clear();
        // A name binds at its first join here: the stay before a claim and
        // the claims an address may make have tests of their own.
        perms.pendingClaims.clear();
        perms.claimTimes.clear();
        perms.claimStaySeconds = 0.0;
        perms.claimsPerAddressHour = 1000;
        saved = g_networkInstance;
        g_networkInstance = &net.host;
        installNetworkWiring();
        installNetworkHandlers(Network::get());
        GroupPerms::get().groups.clear();
        GroupPerms::get().regions.clear();
        GroupPerms::get().playedWorld.clear();
    }
    void TearDown() override {
        g_networkInstance = saved;
        perms.roles.clear();
        perms.identities.clear();
        perms.online.clear();
        perms.pendingClaims.clear();
        perms.claimTimes.clear();
        perms.claimStaySeconds = Permissions::CLAIM_STAY_SECONDS;
        perms.claimsPerAddressHour = Permissions::CLAIMS_PER_ADDRESS_HOUR;
        GroupPerms::get().groups.clear();
        GroupPerms::get().regions.clear();
    }
    // A raw player that tries to join; true once it was admitted or refused.
    RawPlayer& tryJoin(const std::string& name, std::optional<LoopbackProof> proof = std::nullopt) {
        RawPlayer& r = net.raw(&name, proof);
        net.pumpUntil([&] { return !r.ofType(PKT_WORLD_SYNC).empty() || r.disconnected; });
        return r;
    }
    bool admitted(const RawPlayer& r) const { return !r.ofType(PKT_WORLD_SYNC).empty() && r.ofType(PKT_KICK).empty(); }
    void playJoinTable();
    std::vector<std::string> onlineNames() const {
        std::vector<std::string> out;
        for (const auto& p : perms.online) out.push_back(p.name);
        return out;
    }
};

}  // namespace

TEST_F(Authority, TheJoinTable) {
    // The host's lines are read afterwards; a failed check inside still lets
    // the captured output go, so its message shows.
    testing::internal::CaptureStdout();
    playJoinTable();
    const std::string out = testing::internal::GetCapturedStdout();
    // A failure's message went into the captured output.
    ASSERT_FALSE(HasFailure()) << out;
    for (const char* line : {"Permissions: ann connected as PLAYER\n", "Permissions: cat connected as PLAYER\n",
                             "Permissions: bad connected as BANNED\n", "Permissions: bad disconnected\n",
                             "Permissions: ann disconnected\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // The refused before registration never made an entry.
    EXPECT_EQ(out.find("Permissions: newname"), std::string::npos);
    EXPECT_EQ(out.find("Permissions: Host"), std::string::npos);
}

void Authority::playJoinTable() {
    RawPlayer& ann = tryJoin("ann");
    ASSERT_TRUE(admitted(ann));
    EXPECT_EQ(perms.identities.at("ann"), proofDigestHex(loopbackProof("ann")));
    // The newcomer learns its role right after joining.
    ASSERT_EQ(ann.ofType(PKT_ROLE_CHANGE).size(), 1u);
    EXPECT_EQ(ann.ofType(PKT_ROLE_CHANGE)[0], (Bytes{PKT_ROLE_CHANGE, 1}));

    RawPlayer& watcher = tryJoin("cat");
    ASSERT_TRUE(admitted(watcher));
    watcher.received.clear();

    struct Row {
        std::string name;
        std::optional<LoopbackProof> proof;
        const char* reason;
    };
    perms.roles["bad"] = PlayerRole::BANNED;
    const Row rows[] = {
        {"ann", otherKey(7), NAME_IN_USE_REASON},  // online already
        {"Host", std::nullopt, NAME_IN_USE_REASON},
        {"", std::nullopt, INVALID_NAME_REASON},
        {"a b", std::nullopt, INVALID_NAME_REASON},
        {"x\"y", std::nullopt, INVALID_NAME_REASON},
        {"a,b", std::nullopt, INVALID_NAME_REASON},
        {std::string(25, 'n'), std::nullopt, INVALID_NAME_REASON},
        {"bad", otherKey(3), BANNED_REASON},
        {"newname", otherKey(3), BANNED_REASON},  // the banned key under a new name
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RawPlayer& r = tryJoin(row.name, row.proof);
        ASSERT_TRUE(net.pumpUntil([&] { return r.disconnected; }));
        EXPECT_EQ(kickReason(r), row.reason);
        EXPECT_TRUE(r.ofType(PKT_WORLD_SYNC).empty());
        EXPECT_TRUE(r.ofType(PKT_PLAYER_JOIN).empty());  // told no other name
    }
    EXPECT_EQ(onlineNames(), (std::vector<std::string>{"ann", "cat"}));
    EXPECT_EQ(perms.identities.count("newname"), 0u);

    // The same name with another key, once its holder is gone.
    ann.send(encodeHello({"zed", loopbackProof("zed")}));  // a second hello changes nothing
    net.pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(onlineNames(), (std::vector<std::string>{"ann", "cat"}));
    EXPECT_EQ(perms.identities.count("zed"), 0u);
    enet_peer_disconnect_now(ann.peer, 0);
    ASSERT_TRUE(net.pumpUntil([&] { return onlineNames() == std::vector<std::string>{"cat"}; }));
    RawPlayer& thief = tryJoin("ann", otherKey(9));
    ASSERT_TRUE(net.pumpUntil([&] { return thief.disconnected; }));
    EXPECT_EQ(kickReason(thief), NAME_TAKEN_BY_KEY);
    // The true holder comes back.
    RawPlayer& back = tryJoin("ann");
    EXPECT_TRUE(admitted(back));
    net.pumpUntil([&] { return !watcher.ofType(PKT_PLAYER_JOIN).empty(); });
    EXPECT_EQ(announced(watcher), (std::vector<std::string>{"ann"}));  // nobody heard of the refused ones
}

// The hostile side of the handshake: hellos that are cut, overlong or carry
// a proof of the wrong size reach no entry and bind no name.
TEST_F(Authority, MalformedHellosBindNothing) {
    const Bytes odd[] = {
        {PKT_PLAYER_JOIN},
        {PKT_PLAYER_JOIN, 'e', 'v', 'e'},                        // no terminator: the name runs to the end
        {PKT_PLAYER_JOIN, 'e', 'v', 'e', 0, 1, 2, 3},            // a cut proof is no proof
        Bytes{PKT_PLAYER_JOIN, 0xFF, 0xFE, 0},
    };
    for (const Bytes& b : odd) {
        RawPlayer& r = net.raw(nullptr);
        r.send(b);
        net.pumpUntil([&] { return r.disconnected || !r.received.empty(); }, 0.5);
        EXPECT_TRUE(r.ofType(PKT_WORLD_SYNC).empty());
    }
    EXPECT_TRUE(perms.online.empty());
    EXPECT_TRUE(perms.identities.empty());
}

TEST_F(Authority, TheConsoleListsTheOnlineListAndAnswersRoles) {
    g_consoleHistory.clear();
    consoleExecute("list");
    EXPECT_EQ(g_consoleHistory.back(), "  No players connected");
    perms.roles["bob"] = PlayerRole::MODERATOR;
    tryJoin("ann");
    tryJoin("bob");
    g_consoleHistory.clear();
    consoleExecute("list");
    EXPECT_EQ(g_consoleHistory, (std::vector<std::string>{"> list", "  ann [PLAYER]", "  bob [MODERATOR]"}));
    consoleExecute("role bob");
    EXPECT_EQ(g_consoleHistory.back(), "bob is: MODERATOR");
    consoleExecute("role nobody");
    EXPECT_EQ(g_consoleHistory.back(), "nobody is: PLAYER");
}

// A client keeps the role its host gives it, for its own name only.
TEST_F(Authority, AClientActsOnItsRoleFromTheHost) {
    perms.roles["Mo"] = PlayerRole::MODERATOR;
    Network& mo = net.join("Mo");
    installPlayerAuthority(mo);
    ASSERT_TRUE(net.pumpUntil([&] { return mo.localId != 0; }));
    perms.roles.clear();  // a client's game holds no roles of its own
    g_networkInstance = &mo;
    const std::string savedName = g_localUsername;
    g_localUsername = "Mo";
    ASSERT_TRUE(net.pumpUntil([&] { return localRole() == ROLE_MODERATOR; }));
    EXPECT_TRUE(privileged());
    EXPECT_EQ(g_inputHooks.roleOf("Other"), ROLE_PLAYER);
    // A role outside the six is no role.
    mo.hooks.roleChangeHandler(9);
    EXPECT_EQ(localRole(), ROLE_MODERATOR);
    mo.hooks.roleChangeHandler(2);
    EXPECT_FALSE(privileged());
    g_localUsername = savedName;
}

// The copy of groups and regions: at join, after every change, and read on
// the client side into the record its own edits are checked against.
TEST_F(Authority, TheProtectionCopyFollowsEveryChange) {
    World world{WorldThreads::None};
    Camera cam;
    const glm::vec3 eye{0.5f, 100.0f, 0.5f};
    cam.position = eye;
    installRemoteWorldHandlers(net.host, world, cam);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) world.ensureChunkGenerated(cx, cz);
    GroupPerms& gp = GroupPerms::get();
    gp.playedWorld = "here.dmw";
    gp.createGroup("g");
    gp.addPlayerToGroup("ann", "g");
    gp.addRegion("g", {0, 90, 0}, {6, 110, 6}, "keep");
    CuboidRegion elsewhere{"g", {50, 0, 50}, {60, 200, 60}, "other", "other.dmw"};
    gp.regions.push_back(elsewhere);
    const auto filesBefore = folderBytes("saves");

    uint32_t bobId = 0;
    RawPlayer& bob = net.rawJoined("bob", &bobId);
    ASSERT_TRUE(net.pumpUntil([&] { return !bob.ofType(PKT_PROTECTION_COPY).empty(); }));
    PktProtectionCopy copy;
    ASSERT_TRUE(decodeProtectionCopy(ByteSpan(bob.ofType(PKT_PROTECTION_COPY).back()), copy));
    GroupPerms bobSide;
    adoptProtectionCopy(bobSide, copy);
    const glm::ivec3 inside{3, 99, 3};
    EXPECT_FALSE(bobSide.canBuildAt(inside, "bob"));
    EXPECT_TRUE(bobSide.canBuildAt(inside, "ann"));
    EXPECT_TRUE(bobSide.canBuildAt({55, 50, 55}, "bob"));  // only the regions of the world being played
    ASSERT_EQ(bobSide.regions.size(), 1u);

    // The host refuses bob's placement too, and answers with the true block.
    bob.send(encodePlayerState({0, eye.x, eye.y, eye.z, 0, 0}));
    ASSERT_TRUE(net.pumpUntil([&] { return net.host.remotePlayers[bobId].y == eye.y; }));
    const uint16_t before = world.getBlock(inside.x, inside.y, inside.z);
    bob.received.clear();
    bob.send(encodeBlockPlacePkt({inside.x, inside.y, inside.z, B_STONE, std::nullopt}));
    ASSERT_TRUE(net.pumpUntil([&] { return !bob.received.empty(); }));
    EXPECT_EQ(world.getBlock(inside.x, inside.y, inside.z), before);

    // The host lets bob in: every player gets the new copy at once.
    bob.received.clear();
    consoleExecute("/perm bob group add g");
    ASSERT_TRUE(net.pumpUntil([&] { return !bob.ofType(PKT_PROTECTION_COPY).empty(); }));
    ASSERT_TRUE(decodeProtectionCopy(ByteSpan(bob.ofType(PKT_PROTECTION_COPY).back()), copy));
    adoptProtectionCopy(bobSide, copy);
    EXPECT_TRUE(bobSide.canBuildAt(inside, "bob"));
    bob.send(encodeBlockPlacePkt({inside.x, inside.y, inside.z, B_STONE, std::nullopt}));
    ASSERT_TRUE(net.pumpUntil([&] { return world.getBlock(inside.x, inside.y, inside.z) == B_STONE; }));
    EXPECT_NE(folderBytes("saves"), filesBefore);  // the host's own files changed
}

// The client's handler replaces the game's own record and writes nothing: a
// client never holds the server files.
TEST(AuthorityClient, AClientAdoptsTheCopyAndNeverWritesIt) {
    TempHome home("dm_authority_client_");
    releaseServerFiles();
    Network client;
    installPlayerAuthority(client);
    GroupPerms& gp = GroupPerms::get();
    gp.groups.clear();
    gp.regions.clear();
    gp.playedWorld = "mine.dmw";
    gp.createGroup("own");
    GroupPerms host;
    host.createGroup("g");
    host.addPlayerToGroup("ann", "g");
    host.addRegion("g", {0, 0, 0}, {4, 4, 4}, "keep");
    client.hooks.protectionCopyHandler(makeProtectionCopy(host));
    EXPECT_EQ(gp.groups.count("own"), 0u);
    EXPECT_EQ(gp.groupMembers("g"), (std::vector<std::string>{"ann"}));
    const std::string savedName = g_localUsername;
    g_localUsername = "bob";
    EXPECT_FALSE(localPlayerMayBuild({2, 2, 2}));  // what the placement asks before it sends anything
    EXPECT_TRUE(localPlayerMayBuild({9, 2, 2}));
    g_localUsername = savedName;
    EXPECT_FALSE(gp.saveIfLoaded());
    EXPECT_FALSE(std::filesystem::exists("saves/groups.dat"));
    EXPECT_FALSE(std::filesystem::exists("saves/regions.dat"));
    // A hostile host's copy: what does not read is dropped, the rest counts.
    const PktProtectionCopy odd[] = {
        {"G\nM g\nG g h\n\x01\xff", "R g 1 2\nR g a b c d e f\nW\nR g 0 0 0 2147483647 -5 9 x\n", "claims"},
        {std::string(3, '\0'), "R\n\n\n", ""},
    };
    for (const PktProtectionCopy& c : odd) client.hooks.protectionCopyHandler(c);
    EXPECT_TRUE(gp.groups.empty());
    EXPECT_TRUE(gp.regions.empty());
    client.hooks.protectionCopyHandler(odd[0]);
    ASSERT_EQ(gp.regions.size(), 1u);
    EXPECT_EQ(gp.regions[0].max, glm::ivec3(2147483647, -5, 9));
    gp.groups.clear();
    gp.regions.clear();
    gp.playedWorld.clear();

    // The claims of the world being played travel too, without their world;
    // on the client they replace what it held.
    BlockPermManager& bp = BlockPermManager::get();
    bp.clear();
    bp.playedWorld = "here.vxl";
    bp.read("1,2,3|ann|1|2|wl:|bl:|w:here.vxl\n4,5,6|cy|1|2|wl:|bl:|w:other.vxl\n7,8,9|di|1|2|wl:bob|bl:\n");
    const PktProtectionCopy withClaims = makeProtectionCopy(host);
    EXPECT_EQ(withClaims.claims, "1,2,3|ann|1|2|wl:|bl:\n7,8,9|di|1|2|wl:bob|bl:\n");
    client.hooks.protectionCopyHandler(withClaims);
    EXPECT_EQ(bp.all().size(), 2u);
    EXPECT_EQ(bp.playedWorld, "here.vxl");
    EXPECT_TRUE(bp.refuses({1, 2, 3}, "bob"));
    EXPECT_FALSE(bp.refuses({7, 8, 9}, "bob"));
    EXPECT_FALSE(bp.refuses({4, 5, 6}, "bob"));
    bp.clear();
}

// ---- The admin commands on loopback: kicks and bans that disconnect,
// teleports that arrive, and host-owned lines typed on a client.

namespace {
Bytes textPacket(uint8_t type, const std::string& text) {
    Bytes b{type};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}

std::vector<std::string> replies(const RawPlayer& r) {
    std::vector<std::string> out;
    for (const Bytes& b : r.ofType(PKT_HOST_REPLY)) {
        PktText t;
        if (decodeTextPkt(PKT_HOST_REPLY, ByteSpan(b), t)) out.push_back(t.text);
    }
    return out;
}

bool heardLeaveOf(const RawPlayer& r, uint32_t id) {
    for (const Bytes& b : r.ofType(PKT_PLAYER_LEAVE)) {
        PktPlayerLeave l;
        if (decodePlayerLeave(ByteSpan(b), l) && l.id == id) return true;
    }
    return false;
}

const AdminActor SERVER = AdminActor::server("Host");
}  // namespace

TEST_F(Authority, KickBanAndTeleportReachTheirPlayer) {
    uint32_t bobId = 0;
    RawPlayer& bob = net.rawJoined("bob", &bobId);
    RawPlayer& cid = net.rawJoined("cid");
    ASSERT_NE(bobId, 0u);
    EXPECT_EQ(perms.cmdTp(SERVER, "Bob", 1, 2, 3), "Player 'Bob' not online");
    EXPECT_EQ(perms.cmdTp(SERVER, "bob", 10, 80, 10), "Teleported bob to 10.0,80.0,10.0");
    ASSERT_TRUE(net.pumpUntil([&] { return !bob.ofType(PKT_TELEPORT).empty(); }));
    EXPECT_EQ(bob.ofType(PKT_TELEPORT)[0], encodeTeleport({10, 80, 10}));

    EXPECT_EQ(perms.cmdKick(SERVER, "bob", ""), "Kicked bob");
    // The entry stays until the disconnect event, then the leave step removes it.
    EXPECT_EQ(onlineNames(), (std::vector<std::string>{"bob", "cid"}));
    ASSERT_TRUE(net.pumpUntil([&] { return bob.disconnected; }, Network::CLOSE_GRACE_SECONDS));
    ASSERT_TRUE(net.pumpUntil([&] { return onlineNames() == std::vector<std::string>{"cid"}; }));
    EXPECT_EQ(bob.ofType(PKT_KICK).at(0), textPacket(PKT_KICK, "Kicked by admin"));
    ASSERT_TRUE(net.pumpUntil([&] { return heardLeaveOf(cid, bobId); }));
    EXPECT_EQ(perms.cmdKick(SERVER, "bob", ""), "Player 'bob' not online");

    // A ban of a connected player saves the role and closes the connection;
    // the name is turned away when it comes back, until it is unbanned.
    RawPlayer& ann = net.rawJoined("ann");
    EXPECT_EQ(perms.cmdBan(SERVER, "ann"), "Banned ann | Kicked ann: You have been banned");
    ASSERT_TRUE(net.pumpUntil([&] { return ann.disconnected; }, Network::CLOSE_GRACE_SECONDS));
    EXPECT_EQ(kickReason(ann), "You have been banned");
    EXPECT_NE(folderBytes("saves").at("saves/roles.json").find("\"ann\": \"BANNED\""), std::string::npos);
    RawPlayer& again = tryJoin("ann");
    ASSERT_TRUE(net.pumpUntil([&] { return again.disconnected; }));
    EXPECT_EQ(kickReason(again), BANNED_REASON);
    EXPECT_EQ(perms.cmdUnban(SERVER, "ann"), "Unbanned ann");
    EXPECT_TRUE(admitted(tryJoin("ann")));
}

// A kicked player that ignores the request to disconnect is reset after the
// grace; until then nothing it sends reaches the game or the others.
TEST_F(Authority, AKickedPlayerThatHoldsOnIsResetAndHeardNoMore) {
    uint32_t bobId = 0;
    net.rawJoined("bob", &bobId);
    RawPlayer& cid = net.rawJoined("cid");
    // Bob stops answering: nobody services his endpoint any more.
    std::unique_ptr<RawPlayer> bob = std::move(net.raws.front());
    net.raws.erase(net.raws.begin());
    int edits = 0;
    net.host.hooks.blockPlaceHandler = [&](const PktBlockPlace&) { ++edits; };
    net.host.hooks.chatHandler = [&](const PktChat&) { ++edits; };
    cid.received.clear();

    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStdout();
    EXPECT_EQ(perms.cmdKick(SERVER, "bob", "go"), "Kicked bob: go");
    bob->send(encodeChat({0, "bob", "", "still here"}));
    bob->send(encodeBlockPlacePkt({0, 64, 0, 1, std::nullopt}));
    // Still listed while the connection lasts.
    net.pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(onlineNames(), (std::vector<std::string>{"bob", "cid"}));
    const bool gone = net.pumpUntil([&] { return onlineNames() == std::vector<std::string>{"cid"}; },
                                    Network::CLOSE_GRACE_SECONDS + 2.0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(gone) << out;
    EXPECT_GE(seconds, Network::CLOSE_GRACE_SECONDS - 0.1);
    EXPECT_NE(out.find("Permissions: bob disconnected"), std::string::npos) << out;
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(cid.ofType(PKT_CHAT).empty());
    EXPECT_TRUE(cid.ofType(PKT_BLOCK_PLACE).empty());
    ASSERT_TRUE(net.pumpUntil([&] { return heardLeaveOf(cid, bobId); }));
}

TEST_F(Authority, APromotionToBannedDisconnects) {
    RawPlayer& bob = net.rawJoined("bob");
    EXPECT_EQ(perms.cmdPromote(SERVER, "bob", "Banned"), "Banned bob | Kicked bob: You have been banned");
    ASSERT_TRUE(net.pumpUntil([&] { return bob.disconnected; }, Network::CLOSE_GRACE_SECONDS));
    EXPECT_EQ(perms.getRole("bob"), PlayerRole::BANNED);
    ASSERT_TRUE(net.pumpUntil([&] { return perms.online.empty(); }));
}

// A line typed on a client runs on the host for the sender's name and role;
// the answers come back to the sender's console.
TEST_F(Authority, HostOwnedLinesTypedOnAClientRunOnTheHost) {
    perms.roles["mo"] = PlayerRole::MODERATOR;
    Network& mo = net.join("mo");
    installHostCommands(mo);  // its console's answers from the host
    installHostCommands(net.host);
    ASSERT_TRUE(net.pumpUntil([&] { return mo.localId != 0; }));
    RawPlayer& bob = net.rawJoined("bob");
    RawPlayer& ann = net.rawJoined("ann");
    RawPlayer& pl = net.rawJoined("pl");

    // Typed on the moderator's own console.
    const std::string savedName = g_localUsername;
    auto savedRoleOf = g_inputHooks.roleOf;
    g_localUsername = "mo";
    g_inputHooks.roleOf = [](const std::string&) { return ROLE_MODERATOR; };
    g_networkInstance = &mo;
    g_consoleHistory.clear();
    consoleExecute("kick bob");
    g_networkInstance = &net.host;
    ASSERT_TRUE(net.pumpUntil([&] { return g_consoleHistory.size() == 2; }));
    EXPECT_EQ(g_consoleHistory, (std::vector<std::string>{"> kick bob", "Kicked bob"}));
    ASSERT_TRUE(net.pumpUntil([&] { return bob.disconnected; }, Network::CLOSE_GRACE_SECONDS));
    g_localUsername = savedName;
    g_inputHooks.roleOf = savedRoleOf;

    // Raw lines: a PLAYER is refused with the console's own text.
    const auto rolesBefore = perms.roles;
    const auto filesBefore = folderBytes("saves");
    pl.send(encodeTextPkt(PKT_HOST_COMMAND, "ban ann"));
    ASSERT_TRUE(net.pumpUntil([&] { return replies(pl).size() == 1; }));
    EXPECT_EQ(replies(pl)[0], "Permission denied.");
    pl.send(encodeTextPkt(PKT_HOST_COMMAND, "perm create g"));
    ASSERT_TRUE(net.pumpUntil([&] { return replies(pl).size() == 2; }));
    EXPECT_EQ(replies(pl)[1], "Permission denied. (Requires Moderator+)");
    EXPECT_EQ(perms.roles, rolesBefore);
    EXPECT_EQ(folderBytes("saves"), filesBefore);
    EXPECT_FALSE(ann.disconnected);
    EXPECT_EQ(GroupPerms::get().groups.count("g"), 0u);

    // The moderator: no admin made, a group created and written by the host.
    g_consoleHistory.clear();
    mo.sendPacket(mo.serverPeer, encodeTextPkt(PKT_HOST_COMMAND, "promote ann admin").data(),
                  encodeTextPkt(PKT_HOST_COMMAND, "promote ann admin").size(), true);
    ASSERT_TRUE(net.pumpUntil([&] { return g_consoleHistory.size() == 1; }));
    EXPECT_EQ(g_consoleHistory[0], "Permission denied: cannot grant ADMIN");
    EXPECT_EQ(perms.getRole("ann"), PlayerRole::PLAYER);
    const Bytes create = encodeTextPkt(PKT_HOST_COMMAND, "/perm create g");
    mo.sendPacket(mo.serverPeer, create.data(), create.size(), true);
    ASSERT_TRUE(net.pumpUntil([&] { return g_consoleHistory.size() == 2; }));
    EXPECT_EQ(g_consoleHistory[1], "Created group 'g'");
    EXPECT_EQ(GroupPerms::get().groups.count("g"), 1u);
    EXPECT_NE(folderBytes("saves").at("saves/groups.dat"), filesBefore.count("saves/groups.dat")
                                                                ? filesBefore.at("saves/groups.dat")
                                                                : std::string());

    // A moderator who has reported no place (or only one that is no place):
    // nobody is brought to the origin instead.
    perms.roles["rm"] = PlayerRole::MODERATOR;
    RawPlayer& rm = net.rawJoined("rm");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Bytes badState = encodePlayerState({0, 1, 70, 0, 0, 0});
    std::memcpy(badState.data() + 5, &nan, sizeof nan);
    rm.send(badState);
    rm.send(encodeTextPkt(PKT_HOST_COMMAND, "tphere ann"));
    ASSERT_TRUE(net.pumpUntil([&] { return replies(rm).size() == 1; }));
    EXPECT_EQ(replies(rm)[0], "Your position is not known to the host.");
    rm.send(encodePlayerState({0, 5, 70, 6, 0, 0}));
    rm.send(encodeTextPkt(PKT_HOST_COMMAND, "tphere ann"));
    ASSERT_TRUE(net.pumpUntil([&] { return replies(rm).size() == 2; }));
    EXPECT_EQ(replies(rm)[1], "Teleported ann to 5.0,70.0,6.0");
    ASSERT_TRUE(net.pumpUntil([&] { return ann.ofType(PKT_TELEPORT).size() == 1; }));
    EXPECT_EQ(ann.ofType(PKT_TELEPORT)[0], encodeTeleport({5, 70, 6}));
}

// A 10,000-byte line and a flood of 1,000 lines are dropped without harm; the
// sender hears once for each kind of refusal.
TEST_F(Authority, OverlongLinesAndFloodsAreDroppedWithOneAnswer) {
    installHostCommands(net.host);
    RawPlayer& longer = net.rawJoined("longer");
    RawPlayer& flood = net.rawJoined("flood");
    for (int i = 0; i < 3; ++i) longer.send(encodeTextPkt(PKT_HOST_COMMAND, std::string(10000, 'k')));
    ASSERT_TRUE(net.pumpUntil([&] { return !replies(longer).empty(); }));
    net.pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(replies(longer), (std::vector<std::string>{HOST_LINE_TOO_LONG}));

    // The whole flood leaves in one go.
    const Bytes line = encodeTextPkt(PKT_HOST_COMMAND, "list");
    for (int i = 0; i < 1000; ++i)
        enet_peer_send(flood.peer, 0, enet_packet_create(line.data(), line.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(flood.host);
    ASSERT_TRUE(net.pumpUntil([&] { return replies(flood).size() >= HOST_LINES_PER_SECOND + 1; }));
    net.pumpUntil([] { return false; }, 0.3);
    const auto got = replies(flood);
    EXPECT_EQ(std::count(got.begin(), got.end(), std::string(HOST_LINES_TOO_MANY)), 1) << got.size();
    EXPECT_EQ(std::count(got.begin(), got.end(), std::string("Permission denied.")), HOST_LINES_PER_SECOND);
    EXPECT_EQ(got.size(), HOST_LINES_PER_SECOND + 1u);

    // The host goes on: both still listed, and once the second has passed the
    // flooder's next line runs again (one line a quarter second, no flood).
    EXPECT_EQ(onlineNames(), (std::vector<std::string>{"longer", "flood"}));
    flood.received.clear();
    bool ran = false;
    for (int tries = 0; tries < 12 && !ran; ++tries) {
        flood.send(line);
        net.pumpUntil([&] { return !replies(flood).empty(); }, 0.25);
        const auto r = replies(flood);
        ran = std::find(r.begin(), r.end(), std::string("Permission denied.")) != r.end();
    }
    EXPECT_TRUE(ran);
}

// What a whole client does with the packets: the teleport moves its camera,
// the kick shows its reason and the connection ends as any lost one does.
TEST_F(Authority, AClientIsMovedAndToldWhyItWasKicked) {
    Camera cam;
    cam.position = {0, 120, 0};
    Camera* savedCamera = g_camera;
    g_camera = &cam;
    Network& bob = net.join("bob");
    installPlayerAuthority(bob);  // before its hello is read: it empties the online list
    ASSERT_TRUE(net.pumpUntil([&] { return bob.localId != 0; }));
    EXPECT_EQ(perms.cmdTp(SERVER, "bob", 10, 80, 10), "Teleported bob to 10.0,80.0,10.0");
    ASSERT_TRUE(net.pumpUntil([&] { return cam.position == glm::vec3(10, 80, 10); }));
    g_questNotifs.clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(perms.cmdKick(SERVER, "bob", "Time for bed"), "Kicked bob: Time for bed");
    const bool lost = net.pumpUntil([&] { return !bob.isJoined(); }, Network::CLOSE_GRACE_SECONDS);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(lost);
    EXPECT_NE(out.find("Network: kicked \xE2\x80\x94 Time for bed\n"), std::string::npos) << out;
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Time for bed");
    g_camera = savedCamera;
}
