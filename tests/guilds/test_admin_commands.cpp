// The admin commands over a fake link that keeps the bytes each player would
// receive: the command table with every edge case, and the rank table of who
// may act on whom.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "guilds/admin_link.h"
#include "guilds/permissions.h"
#include "net/packets.h"
#include "support/server_files_fixture.h"

namespace {

// A hosting endpoint in miniature: which peers are connected, and every
// packet sent (peer 0 for a broadcast), encoded as the network would.
struct FakeLink {
    // The hook reads this through the captured pointer, so a test can flip it after install(). The
    // kick and teleport hooks do not look at it, so the commands have to ask for it themselves.
    bool hosting = true;
    // Kept apart from Permissions::online, so a test can drop a peer here and leave its online
    // entry behind.
    std::set<uint32_t> connected;
    std::vector<std::pair<uint32_t, Bytes>> sent;
    // A kick adds the peer here but leaves it in connected, because the disconnect is a separate,
    // later event.
    std::set<uint32_t> closed;

    // The hooks are global and capture this, so the link must outlive them; TearDown puts the
    // defaults back while the fixture still exists.
    void install() {
        g_adminLinkHooks.hosting = [this] { return hosting; };
        g_adminLinkHooks.kick = [this](uint32_t peer, const std::string& reason) {
            // An unknown peer records nothing and returns false, which the command has to turn
            // into its "not online" answer.
            if (!connected.count(peer)) return false;
            sent.emplace_back(peer, encodeTextPkt(PKT_KICK, reason));
            closed.insert(peer);
            return true;
        };
        g_adminLinkHooks.teleport = [this](uint32_t peer, float x, float y, float z) {
            if (!connected.count(peer)) return false;
            sent.emplace_back(peer, encodeTeleport({x, y, z}));
            return true;
        };
        g_adminLinkHooks.roleChange = [this](uint32_t peer, PlayerRole role) {
            if (!connected.count(peer)) return false;
            sent.emplace_back(peer, encodeRoleChange({static_cast<uint8_t>(role)}));
            return true;
        };
        g_adminLinkHooks.broadcastChat = [this](const std::string& message) {
            sent.emplace_back(0, encodeChat({6, "", "", message}));
        };
    }
};

// Builds the expected packet by hand instead of calling encodeTextPkt, so a change of layout shows
// up: type 5 with "hi" gives the four bytes 5, 'h', 'i', 0.
Bytes textBytes(uint8_t type, const std::string& text) {
    Bytes b{type};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}

// A file that cannot be opened reads as an empty string, so the searches in the tests then fail
// instead of crashing.
std::string readRolesFile() {
    std::ifstream f("saves/roles.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Permissions is a single shared object, so its state would leak from one test into the next; it
// is therefore emptied both before and after each test.
struct Admin : ::testing::Test {
    Permissions& p = Permissions::get();
    FakeLink link;
    std::unique_ptr<HeldServerFolder> held;
    const AdminActor server = AdminActor::server("Host");

    void SetUp() override {
        held = std::make_unique<HeldServerFolder>("dm_admin_");
        // A fatal failure here makes the test body be skipped, so no command writes its roles file
        // without the held folder.
        ASSERT_TRUE(held->held);
        clear();
        link.install();
    }
    void TearDown() override {
        clear();
        g_adminLinkHooks = AdminLinkHooks{};
        held.reset();
    }
    // Empties the Permissions side alone; what the link has recorded stays until a test clears it.
    void clear() {
        p.roles.clear();
        p.online.clear();
        p.identities.clear();
    }
    // A connected player with the given role.
    void online(uint32_t peer, const std::string& name, PlayerRole role = PlayerRole::PLAYER) {
        // A plain PLAYER gets no entry in roles, so a test that needs one, as the rank table does,
        // sets it itself.
        if (role != PlayerRole::PLAYER) p.roles[name] = role;
        p.online.push_back({peer, name, role});
        link.connected.insert(peer);
    }
};

TEST_F(Admin, TheCommandTableAndItsEdgeCases) {
    online(7, "bob");
    online(9, "cid");
    // Names are exact: a case twin is not online, and nothing is sent.
    EXPECT_EQ(p.cmdTp(server, "Bob", 1, 2, 3), "Player 'Bob' not online");
    EXPECT_EQ(p.cmdKick(server, "BOB", ""), "Player 'BOB' not online");
    EXPECT_TRUE(link.sent.empty());

    // 80.25 lies exactly halfway between two one-decimal values and prints as 80.2, the even
    // digit; the packet below still carries the full 80.25.
    EXPECT_EQ(p.cmdTp(server, "bob", 10, 80.25f, -10), "Teleported bob to 10.0,80.2,-10.0");
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].first, 7u);
    EXPECT_EQ(link.sent[0].second, encodeTeleport({10, 80.25f, -10}));
    // 13 bytes is one type byte plus three four-byte floats.
    EXPECT_EQ(link.sent[0].second.size(), 13u);

    // The teleport answer is cut at 63 characters.
    const std::string longName(60, 'n');
    online(11, longName);
    const std::string cut = p.cmdTp(server, longName, 1, 2, 3);
    EXPECT_EQ(cut.size(), 63u);
    // "Teleported " takes 11 characters, so the cut falls inside the name after 52 of its 60
    // letters and the coordinates are lost.
    EXPECT_EQ(cut, ("Teleported " + longName + " to 1.0,2.0,3.0").substr(0, 63));

    link.sent.clear();
    EXPECT_EQ(p.cmdKick(server, "bob", ""), "Kicked bob");
    ASSERT_EQ(link.sent.size(), 1u);
    // An empty reason is replaced by a default text in the packet, while the answer simply leaves
    // it out.
    EXPECT_EQ(link.sent[0], std::make_pair(7u, textBytes(5, "Kicked by admin")));
    EXPECT_TRUE(link.closed.count(7));
    // The entry stays until the disconnect event.
    ASSERT_NE(p.findOnline("bob"), nullptr);

    link.sent.clear();
    EXPECT_EQ(p.cmdKick(server, "cid", "spamming the market"), "Kicked cid: spamming the market");
    // at(0) throws if nothing was sent, which fails the test cleanly, where an index would read
    // outside the vector.
    EXPECT_EQ(link.sent.at(0), std::make_pair(9u, textBytes(5, "spamming the market")));

    // An entry whose peer is gone: the command says so instead of "Kicked".
    link.connected.erase(9);
    link.sent.clear();
    EXPECT_EQ(p.cmdKick(server, "cid", ""), "Player 'cid' not online");
    EXPECT_EQ(p.cmdTp(server, "cid", 0, 0, 0), "Player 'cid' not online");
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(Admin, BansUnbansAndRoles) {
    online(7, "x");
    // A ban is two steps, the role change and then a kick, and the answer joins the results of
    // both with " | ".
    EXPECT_EQ(p.cmdBan(server, "x"), "Banned x | Kicked x: You have been banned");
    EXPECT_EQ(p.getRole("x"), PlayerRole::BANNED);
    // The role is held in the map and in the online entry, and both have to change together.
    EXPECT_EQ(p.findOnline("x")->role, PlayerRole::BANNED);
    EXPECT_NE(readRolesFile().find("\"x\": \"BANNED\""), std::string::npos);
    EXPECT_EQ(link.sent.at(0), std::make_pair(7u, textBytes(5, "You have been banned")));

    link.sent.clear();
    // The ban of an absent player still takes effect; just the kick half reports that nobody was
    // there.
    EXPECT_EQ(p.cmdBan(server, "y"), "Banned y | Player 'y' not online");
    EXPECT_EQ(p.getRole("y"), PlayerRole::BANNED);
    EXPECT_TRUE(link.sent.empty());

    EXPECT_EQ(p.cmdUnban(server, "never"), "'never' not found in roles");
    // Guards against a lookup that inserts a default entry for an unknown name.
    EXPECT_EQ(p.roles.count("never"), 0u);
    p.roles["adm"] = PlayerRole::ADMIN;
    // Unban sets PLAYER whatever the role was, here ADMIN, and the entry is kept in the file
    // instead of being removed.
    EXPECT_EQ(p.cmdUnban(server, "adm"), "Unbanned adm");
    EXPECT_EQ(p.getRole("adm"), PlayerRole::PLAYER);
    EXPECT_NE(readRolesFile().find("\"adm\": \"PLAYER\""), std::string::npos);

    online(4, "bob");
    // Role words ignore case, unlike player names. The escaped bytes are the UTF-8 form of a right
    // arrow.
    EXPECT_EQ(p.cmdPromote(server, "bob", "MoDeRaToR"), "Set bob \xE2\x86\x92 MODERATOR");
    // The second byte is the role's own number, 3 for MODERATOR.
    EXPECT_EQ(link.sent.back(), std::make_pair(4u, Bytes{7, 3}));
    EXPECT_EQ(p.findOnline("bob")->role, PlayerRole::MODERATOR);
    const size_t sentBefore = link.sent.size();
    const auto rolesBefore = p.roles;
    // A shortened word, an empty one and one with a trailing space: the word must match whole and
    // is not trimmed.
    for (const char* bad : {"mod", "", "moderator "})
        EXPECT_EQ(p.cmdPromote(server, "bob", bad),
                  std::string("Unknown role '") + bad + "'. Use: player/member/moderator/admin/owner/banned");
    EXPECT_EQ(p.roles, rolesBefore);
    EXPECT_EQ(link.sent.size(), sentBefore);

    // An absent player's new role is saved; nothing is sent.
    EXPECT_EQ(p.cmdPromote(server, "absent", "member"), "Set absent \xE2\x86\x92 MEMBER");
    EXPECT_EQ(p.getRole("absent"), PlayerRole::MEMBER);
    EXPECT_NE(readRolesFile().find("\"absent\": \"MEMBER\""), std::string::npos);
    EXPECT_EQ(link.sent.size(), sentBefore);

    // A demotion to BANNED is a ban: the player is kicked too.
    EXPECT_EQ(p.cmdPromote(server, "bob", "banned"), "Banned bob | Kicked bob: You have been banned");
    EXPECT_EQ(link.sent.back(), std::make_pair(4u, textBytes(5, "You have been banned")));
    EXPECT_TRUE(link.closed.count(4));
}

TEST_F(Admin, BroadcastGoesToEveryoneOnlyWhenHosting) {
    online(7, "bob");
    EXPECT_EQ(p.cmdBroadcast(server, "hi"), "Broadcast: hi");
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0], std::make_pair(0u, encodeChat({6, "", "", "hi"})));

    // Not hosting: the same answers, local changes only, nothing sent.
    link.hosting = false;
    link.sent.clear();
    EXPECT_EQ(p.cmdBroadcast(server, "hi"), "Broadcast: hi");
    EXPECT_EQ(p.cmdPromote(server, "bob", "member"), "Set bob \xE2\x86\x92 MEMBER");
    // bob is still in both the online list and the link's connected set, so this answer comes from
    // hosting alone.
    EXPECT_EQ(p.cmdKick(server, "bob", ""), "Player 'bob' not online");
    EXPECT_TRUE(link.sent.empty());
    // No link at all is the same as not hosting.
    g_adminLinkHooks = AdminLinkHooks{};
    EXPECT_EQ(p.cmdBroadcast(server, "x"), "Broadcast: x");
    EXPECT_EQ(p.cmdTp(server, "bob", 1, 1, 1), "Player 'bob' not online");
}

// Every actor against every target role, for each command. A refusal leaves
// roles, the file and the online list as they were and sends nothing.
TEST_F(Admin, TheRankTable) {
    using R = PlayerRole;
    // Listed from lowest to highest; the comparisons below rely on the enum values rising in this
    // order.
    const std::vector<R> roles = {R::BANNED, R::PLAYER, R::MEMBER, R::MODERATOR, R::ADMIN, R::OWNER};
    // Six actors, six target roles and ten commands (four plain, six promotions) make 360 cases.
    // BANNED appears as a target and a grant but not as an actor.
    std::vector<AdminActor> actors = {server};
    for (R r : {R::OWNER, R::ADMIN, R::MODERATOR, R::MEMBER, R::PLAYER}) actors.push_back(AdminActor::player("act", r));
    struct Cmd {
        std::string what;
        std::optional<R> grant;  // promote/demote to this role
    };
    std::vector<Cmd> cmds = {{"tp", {}}, {"kick", {}}, {"ban", {}}, {"unban", {}}};
    for (R g : roles) cmds.push_back({"promote", g});

    int refused = 0, allowed = 0;
    bool fileChanged = true;  // only an allowed command rewrites the file
    for (const AdminActor& actor : actors) {
        for (R target : roles) {
            for (const Cmd& cmd : cmds) {
                clear();
                link.sent.clear();
                link.closed.clear();
                if (!actor.isServer) p.roles["act"] = actor.role;
                online(5, "tgt", target);
                p.roles["tgt"] = target;
                // After a refusal the file still matches the previous case. It is read back and
                // saved again only if the new actor or target made the roles differ, which spares
                // needless writes.
                if (!fileChanged) {
                    std::unordered_map<std::string, PlayerRole> inFile;
                    std::string why;
                    fileChanged = !Permissions::readRoles(readRolesFile(), inFile, why) || inFile != p.roles;
                }
                if (fileChanged) ASSERT_TRUE(p.save("saves"));
                fileChanged = false;
                // Taken after the save, over the whole folder, so a stray new file counts as a
                // change too.
                const auto filesBefore = folderBytes("saves");
                const auto rolesBefore = p.roles;
                std::string answer;
                if (cmd.what == "tp") answer = p.cmdTp(actor, "tgt", 1, 2, 3);
                else if (cmd.what == "kick") answer = p.cmdKick(actor, "tgt", "");
                else if (cmd.what == "ban") answer = p.cmdBan(actor, "tgt");
                else if (cmd.what == "unban") answer = p.cmdUnban(actor, "tgt");
                else answer = p.cmdPromote(actor, "tgt", roleName(*cmd.grant));

                const int rank = actor.rank();
                // The rule restated independently of the commands: at least MODERATOR, strictly
                // above the target and strictly above the role granted. ADMIN (4) may make a
                // MEMBER (2) a MODERATOR (3), but not an ADMIN, since 4 > 4 is false.
                const bool mayAct = rank >= static_cast<int>(R::MODERATOR) && rank > static_cast<int>(target) &&
                                    (!cmd.grant || rank > static_cast<int>(*cmd.grant));
                const std::string where = std::string(actor.isServer ? "server" : roleName(actor.role)) + " " +
                                          cmd.what + (cmd.grant ? std::string(" ") + roleName(*cmd.grant) : "") +
                                          " on " + roleName(target);
                if (mayAct) {
                    ++allowed;
                    fileChanged = true;
                    // rfind with position 0 tests the prefix alone. The exact success texts belong
                    // to the other tests.
                    EXPECT_EQ(answer.rfind("Permission denied", 0), std::string::npos) << where << ": " << answer;
                    continue;
                }
                ++refused;
                std::string want;
                // The order of these branches is part of the contract: a MEMBER acting on an OWNER
                // gets the bare refusal, and an ADMIN granting OWNER to another ADMIN is told
                // about the target, not the grant.
                if (rank < static_cast<int>(R::MODERATOR)) want = "Permission denied.";
                else if (rank <= static_cast<int>(target)) want = std::string("Permission denied: tgt is ") + roleName(target);
                else want = std::string("Permission denied: cannot grant ") + roleName(*cmd.grant);
                EXPECT_EQ(answer, want) << where;
                EXPECT_EQ(p.roles, rolesBefore) << where;
                EXPECT_EQ(folderBytes("saves"), filesBefore) << where;
                // Fatal, because the next line indexes the first entry.
                ASSERT_EQ(p.online.size(), 1u) << where;
                EXPECT_EQ(p.online[0].role, target) << where;
                EXPECT_TRUE(link.sent.empty()) << where;
                EXPECT_TRUE(link.closed.empty()) << where;
            }
        }
    }
    // Both counts must be above zero, or a rule that allowed or refused everything would leave one
    // branch untested.
    EXPECT_GT(allowed, 0);
    EXPECT_GT(refused, 0);

    // The named corners of the table.
    clear();
    online(5, "tgt");
    // These actors have no entry in roles, so their rank comes from the actor object itself.
    const AdminActor owner = AdminActor::player("own", R::OWNER), admin = AdminActor::player("adm", R::ADMIN);
    const AdminActor mod = AdminActor::player("mo", R::MODERATOR);
    EXPECT_EQ(p.cmdPromote(owner, "tgt", "owner"), "Permission denied: cannot grant OWNER");
    EXPECT_EQ(p.cmdPromote(admin, "tgt", "admin"), "Permission denied: cannot grant ADMIN");
    // The steps build on each other: tgt becomes ADMIN here and OWNER on the next line, which the
    // unban checks further down depend on.
    EXPECT_EQ(p.cmdPromote(owner, "tgt", "admin"), "Set tgt \xE2\x86\x92 ADMIN");
    EXPECT_EQ(p.cmdPromote(server, "tgt", "owner"), "Set tgt \xE2\x86\x92 OWNER");
    p.roles["peer"] = R::ADMIN;
    EXPECT_EQ(p.cmdPromote(admin, "peer", "player"), "Permission denied: peer is ADMIN");  // demoting an equal
    p.roles["mo"] = R::MODERATOR;
    online(6, "mo", R::MODERATOR);
    // Needs no special case for oneself: the strict comparison 3 > 3 already refuses it.
    EXPECT_EQ(p.cmdBan(mod, "mo"), "Permission denied: mo is MODERATOR");  // banning oneself
    EXPECT_EQ(p.getRole("mo"), R::MODERATOR);
    EXPECT_EQ(p.cmdUnban(admin, "tgt"), "Permission denied: tgt is OWNER");  // tgt is the owner now
    EXPECT_EQ(p.cmdUnban(owner, "tgt"), "Permission denied: tgt is OWNER");
    // The server ranks above OWNER, so it can undo what an owner cannot do to an equal.
    EXPECT_EQ(p.cmdUnban(server, "tgt"), "Unbanned tgt");
    // Broadcasting needs MODERATOR, nothing more.
    link.sent.clear();
    EXPECT_EQ(p.cmdBroadcast(AdminActor::player("m", R::MEMBER), "x"), "Permission denied.");
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(p.cmdBroadcast(mod, "x"), "Broadcast: x");
    // The refused broadcast added nothing, so the one packet is the moderator's.
    EXPECT_EQ(link.sent.size(), 1u);
}

}  // namespace
