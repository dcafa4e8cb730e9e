// Roles and the roles file, name bindings and the identities file, the
// host's online list, and the holding rule for both files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/sha256.h"
#include "guilds/permissions.h"
#include "support/server_files_fixture.h"

namespace {
// Checks the Permissions singleton: the role of each name, the key each name is bound to, the two
// files that keep them, and the list of connected players. A joining player's proof is admitted as
// a pending claim, which becomes a binding once the player has stayed long enough and is dropped
// if they leave sooner; checkProof binds at once instead. Files are written only while the game
// holds the server folder, so tests that expect a write take it through HeldServerFolder first.
// Everything lives in one shared object, so the fixture empties it before and after each test.
struct Perms : ::testing::Test {
    Permissions& p = Permissions::get();
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    void clear() {
        p.roles.clear();
        p.identities.clear();
        p.online.clear();
        p.pendingClaims.clear();
        p.claimTimes.clear();
        // Back to the default, since a test may shorten the stay to make claims bind at once.
        p.claimStaySeconds = Permissions::CLAIM_STAY_SECONDS;
        p.claimsPerAddressHour = Permissions::CLAIMS_PER_ADDRESS_HOUR;
    }
};

// Binary mode writes the bytes exactly as given. The temporary stream closes at the end of the
// statement, so the file is complete before anyone reads it.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The same seed gives the same proof, and the seeds used here give different ones. The cast wraps
// each sum into a byte.
IdentityProof proofOf(uint8_t seed) {
    IdentityProof pr{};
    for (size_t i = 0; i < pr.size(); ++i) pr[i] = static_cast<uint8_t>(seed * 31 + i);
    return pr;
}

// Loads `text` as saves/roles.json; returns the standard output and error.
std::pair<std::string, std::string> loadText(Permissions& p, const std::string& text) {
    std::filesystem::create_directories("saves");
    writeText("saves/roles.json", text);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.load("saves");
    std::string err = testing::internal::GetCapturedStderr();
    return {testing::internal::GetCapturedStdout(), err};
}
}  // namespace

TEST_F(Perms, RoleNamesAndTheDefault) {
    const char* names[] = {"BANNED", "PLAYER", "MEMBER", "MODERATOR", "ADMIN", "OWNER"};
    for (int r = 0; r < 6; ++r) EXPECT_STREQ(roleName(static_cast<PlayerRole>(r)), names[r]);
    // Numbers outside the six roles read as PLAYER, on either side of the range.
    EXPECT_STREQ(roleName(6), "PLAYER");
    EXPECT_STREQ(roleName(-1), "PLAYER");
    p.roles["bob"] = PlayerRole::MODERATOR;
    EXPECT_EQ(p.getRole("bob"), PlayerRole::MODERATOR);
    EXPECT_EQ(p.getRole("Bob"), PlayerRole::PLAYER);  // names differing in case are different players
    EXPECT_EQ(p.getRole("nobody"), PlayerRole::PLAYER);
}

TEST_F(Perms, TheWriterLayout) {
    EXPECT_EQ(p.rolesText(), "{\n\n}\n");
    p.roles["bob"] = PlayerRole::MODERATOR;
    p.roles["alice"] = PlayerRole::BANNED;
    const std::string a = "  \"bob\": \"MODERATOR\"", b = "  \"alice\": \"BANNED\"";
    const std::string t = p.rolesText();
    // The roles sit in an unordered map, so either order of the two lines is right.
    EXPECT_TRUE(t == "{\n" + a + ",\n" + b + "\n}\n" || t == "{\n" + b + ",\n" + a + "\n}\n") << t;
}

TEST_F(Perms, TheFileRoundTripsAndReadsRolesCaseInsensitively) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    // A quote and a backslash in a name must be escaped on writing and restored on reading.
    const std::string odd = "qu\"o\\te";
    p.roles = {{odd, PlayerRole::ADMIN}, {"bob", PlayerRole::MODERATOR}, {"x", PlayerRole::BANNED}};
    const auto before = p.roles;
    ASSERT_TRUE(p.save("saves"));
    p.roles.clear();
    testing::internal::CaptureStdout();
    p.load("saves");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Permissions: loaded 3 roles from saves/roles.json\n");
    EXPECT_EQ(p.roles, before);

    struct Row {
        const char* text;
        std::unordered_map<std::string, PlayerRole> roles;
    };
    // Case is ignored but spaces are not: "Admin " is no known role and becomes PLAYER, as do a
    // number, null and a list. An entry with an empty name is dropped.
    const Row rows[] = {
        {"{\n  \"m\": \"moderator\",\n  \"a\": \"Admin \",\n  \"n\": 5\n}\n",
         {{"m", PlayerRole::MODERATOR}, {"a", PlayerRole::PLAYER}, {"n", PlayerRole::PLAYER}}},
        {"{\"a\": \"owner\", \"b\": \"MEMBER\",\"c\":\"banned\"}", {{"a", PlayerRole::OWNER}, {"b", PlayerRole::MEMBER}, {"c", PlayerRole::BANNED}}},
        {"{\"a\": \"ADMIN\", \"a\": \"MEMBER\"}", {{"a", PlayerRole::MEMBER}}},  // the later role wins
        {"{\"\": \"ADMIN\", \"b\": null, \"c\": [\"ADMIN\"]}", {{"b", PlayerRole::PLAYER}, {"c", PlayerRole::PLAYER}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const auto [out, err] = loadText(p, r.text);
        EXPECT_EQ(p.roles, r.roles);
        // The count is of names kept, not entries read: the row with "a" twice reports 1.
        EXPECT_EQ(out, "Permissions: loaded " + std::to_string(r.roles.size()) + " roles from saves/roles.json\n");
        EXPECT_EQ(err, "");
    }
}

TEST_F(Perms, AnythingButAJsonObjectLoadsNoRolesAndSaysWhy) {
    TempHome home("dm_roles_bad_");
    // A fixed seed, so the noise is the same on every run.
    std::mt19937 rng(7);
    std::string noise(200, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    // Broken text comes with valid JSON that is not an object, such as a list or a bare string;
    // both must be refused.
    const std::string bad[] = {" \n\t ", "{\"a\" \"ADMIN\"}", "{x}", "{{", noise, "[\"a\"]", "\"ADMIN\"", "{\"a\":"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Set again for each text, to show that a bad file empties the map instead of leaving the
        // old roles.
        p.roles = {{"keep", PlayerRole::ADMIN}};
        const auto [out, err] = loadText(p, text);
        EXPECT_TRUE(p.roles.empty());
        EXPECT_EQ(out, "Permissions: loaded 0 roles from saves/roles.json\n");
        EXPECT_NE(err.find("saves/roles.json"), std::string::npos) << err;
    }
    // An empty object is a file without roles, nothing wrong with it.
    const auto [out, err] = loadText(p, "{}");
    EXPECT_EQ(out, "Permissions: loaded 0 roles from saves/roles.json\n");
    EXPECT_EQ(err, "");
}

TEST_F(Perms, LoadingReplacesTheMapAndAMissingFileChangesNothing) {
    TempHome home("dm_roles_replace_");
    p.roles = {{"a", PlayerRole::ADMIN}, {"b", PlayerRole::ADMIN}, {"c", PlayerRole::ADMIN},
               {"d", PlayerRole::ADMIN}, {"e", PlayerRole::ADMIN}};
    loadText(p, "{\"x\": \"MEMBER\", \"a\": \"OWNER\"}");
    // "a" took its new role, "x" was added, and b to e are gone because the file did not name
    // them.
    EXPECT_EQ(p.roles, (std::unordered_map<std::string, PlayerRole>{{"x", PlayerRole::MEMBER}, {"a", PlayerRole::OWNER}}));
    std::filesystem::remove("saves/roles.json");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.load("saves");
    // A missing file is an ordinary case: no error, no count, and the two roles stay.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(p.roles.size(), 2u);
}

TEST_F(Perms, AFirstJoinBindsTheNameToItsKey) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    EXPECT_EQ(p.checkProof("ann", proofOf(1)), "");
    // What is stored is the digest of the proof, not the proof itself.
    EXPECT_EQ(p.identities.at("ann"), proofDigestHex(proofOf(1)));
    // Bound at once, in the file.
    EXPECT_EQ(readFile("saves/identities.dat"), "ann " + proofDigestHex(proofOf(1)) + "\n");
    EXPECT_EQ(p.checkProof("ann", proofOf(1)), "");
    // Once bound, the name refuses another key, and also a join without any proof.
    EXPECT_EQ(p.checkProof("ann", proofOf(2)), NAME_TAKEN_BY_KEY);
    EXPECT_EQ(p.checkProof("ann", std::nullopt), NO_PROOF_REASON);
    // One key may hold several names.
    EXPECT_EQ(p.checkProof("bob", proofOf(1)), "");
    // A banned name's key is banned under every name, new ones included.
    p.roles["bob"] = PlayerRole::BANNED;
    // ann, bob and carl all show key 1, so the ban on bob reaches carl, who is refused before his
    // name is bound.
    EXPECT_EQ(p.checkProof("carl", proofOf(1)), BANNED_REASON);
    EXPECT_EQ(p.identities.count("carl"), 0u);
    EXPECT_EQ(p.checkProof("dora", proofOf(3)), "");

    // The file reads back, and its unreadable lines are dropped.
    const auto bound = p.identities;
    p.identities.clear();
    p.loadIdentities("saves");
    EXPECT_EQ(p.identities, bound);
    p.identities.clear();
    const std::string hex = proofDigestHex(proofOf(4));
    // Four lines are dropped: a name with a space, a digest that is too short, one of the right
    // length ending in a letter that is no hex digit, and a name with a quote. The blank line is
    // not counted, and the last line needs no newline.
    EXPECT_EQ(p.readIdentities("eve " + hex + "\nbad name " + hex + "\nx 12\n\nfay " + hex.substr(1) +
                               "Z\nq\"t " + hex + "\ngus " + hex),
              4u);
    EXPECT_EQ(p.identities, (std::unordered_map<std::string, std::string>{{"eve", hex}, {"gus", hex}}));
}

TEST_F(Perms, TheOnlineListJoinsRefreshesAndLeaves) {
    testing::internal::CaptureStdout();
    p.roles["bob"] = PlayerRole::BANNED;
    p.join(4, "ann");
    // A banned name still gets a place in the list; isBannedPeer is what tells it apart, by
    // connection number.
    p.join(7, "bob");
    p.join(4, "ann");  // a second hello on the same connection: no second line
    p.join(9, "cat");
    EXPECT_TRUE(p.isBannedPeer(7));
    EXPECT_FALSE(p.isBannedPeer(4));
    EXPECT_FALSE(p.isBannedPeer(99));
    EXPECT_EQ(p.onlineListText(), "  ann [PLAYER]\n  bob [BANNED]\n  cat [PLAYER]");
    p.leave(7);
    // Leaving twice, or from an unknown connection, does nothing and prints nothing, as the
    // captured output at the end shows.
    p.leave(7);
    p.leave(12);
    EXPECT_EQ(p.onlineListText(), "  ann [PLAYER]\n  cat [PLAYER]");
    p.leave(4);
    p.leave(9);
    EXPECT_EQ(p.onlineListText(), "  No players connected");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Permissions: ann connected as PLAYER\nPermissions: bob connected as BANNED\n"
              "Permissions: cat connected as PLAYER\nPermissions: bob disconnected\n"
              "Permissions: ann disconnected\nPermissions: cat disconnected\n");
}

// A game that does not hold the server files (a single-player run, or one
// beside the host) changes roles and binds names in memory only.
TEST_F(Perms, OnlyTheHolderWritesTheRolesAndIdentities) {
    TempHome home("dm_roles_holding_");
    std::filesystem::create_directories("saves");
    writeText("saves/roles.json", "{\n  \"bob\": \"MODERATOR\"\n}\n");
    writeText("saves/identities.dat", "bob " + proofDigestHex(proofOf(9)) + "\n");
    // Both files' bytes before any change, to compare with at the end.
    const auto before = folderBytes("saves");
    p.roles["bob"] = PlayerRole::OWNER;
    p.roles["new"] = PlayerRole::ADMIN;
    EXPECT_FALSE(p.save("saves"));
    // The name is accepted and bound in memory even though it cannot be written.
    EXPECT_EQ(p.checkProof("zed", proofOf(5)), "");
    EXPECT_FALSE(p.saveIdentities("saves"));
    EXPECT_EQ(folderBytes("saves"), before);
}

TEST_F(Perms, TheServerFilesLoadRolesAndIdentities) {
    TempHome home("dm_roles_server_files_");
    std::filesystem::create_directories("saves");
    writeText("saves/roles.json", "{\"bob\": \"MODERATOR\"}");
    writeText("saves/identities.dat", "bob " + proofDigestHex(proofOf(9)) + "\n");
    testing::internal::CaptureStdout();
    // Takes hold of the folder as well as loading it, hence the release below. The loaded roles
    // and names stay in memory after that.
    ASSERT_TRUE(loadServerFiles("saves"));
    const std::string out = testing::internal::GetCapturedStdout();
    releaseServerFiles();
    EXPECT_EQ(p.getRole("bob"), PlayerRole::MODERATOR);
    // Shows the binding came from the file: had it not been loaded, key 8 would have been accepted
    // as a first join.
    EXPECT_EQ(p.checkProof("bob", proofOf(8)), NAME_TAKEN_BY_KEY);
    // Roles first, then identities.
    const size_t roles = out.find("loaded 1 roles"), names = out.find("loaded 1 names");
    // Both texts must be found before their order says anything: a missing second one gives npos,
    // which would pass the comparison below.
    EXPECT_NE(roles, std::string::npos) << out;
    EXPECT_NE(names, std::string::npos) << out;
    EXPECT_LT(roles, names);
}

TEST_F(Perms, ANewNameIsClaimedOnlyAfterItsPlayerStayed) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    const uint32_t home = 0x0100007F;
    // Ann joins at 100 s: her name holds against another key while she plays,
    // but nothing is written yet.
    EXPECT_EQ(p.admitProof("ann", proofOf(1), 1, home, 100.0), "");
    EXPECT_EQ(p.identities.count("ann"), 0u);
    // A pending claim already guards the name, although identities does not list it yet.
    EXPECT_EQ(p.admitProof("ann", proofOf(2), 2, home, 101.0), NAME_TAKEN_BY_KEY);
    EXPECT_FALSE(std::filesystem::exists("saves/identities.dat"));
    p.confirmClaims(100.0 + Permissions::CLAIM_STAY_SECONDS - 0.5);
    EXPECT_EQ(p.identities.count("ann"), 0u);
    // The stay is reached at exactly its length, not only past it; half a second earlier nothing
    // was bound.
    p.confirmClaims(100.0 + Permissions::CLAIM_STAY_SECONDS);
    EXPECT_EQ(p.identities.at("ann"), proofDigestHex(proofOf(1)));
    EXPECT_EQ(readFile("saves/identities.dat"), "ann " + proofDigestHex(proofOf(1)) + "\n");
    // Claims are dropped by connection number. This one has already become a binding, so there is
    // nothing left to undo.
    p.dropClaim(1);  // her leave keeps what is bound
    EXPECT_EQ(p.admitProof("ann", proofOf(2), 3, home, 200.0), NAME_TAKEN_BY_KEY);

    // Bob leaves after ten seconds: his name is free again for anyone.
    EXPECT_EQ(p.admitProof("bob", proofOf(3), 4, home, 300.0), "");
    // Ten seconds are too short a stay, so this binds nothing and the claim is still pending when
    // he leaves.
    p.confirmClaims(310.0);
    p.dropClaim(4);
    EXPECT_TRUE(p.pendingClaims.empty());
    // A different key now gets the name that key 3 gave up.
    EXPECT_EQ(p.admitProof("bob", proofOf(4), 5, home, 311.0), "");
    p.dropClaim(5);
    EXPECT_EQ(p.identities.count("bob"), 0u);
}

TEST_F(Perms, OneAddressMakesAFewNewClaimsAnHour) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    p.claimStaySeconds = 0.0;  // every claim binds at its join
    const uint32_t eve = 0x0200000A, ann = 0x0300000A;
    // Three names more than the cap, ten seconds apart and each on its own connection. All are
    // admitted; the cap limits binding, not playing.
    for (size_t i = 0; i < Permissions::CLAIMS_PER_ADDRESS_HOUR + 3; ++i)
        EXPECT_EQ(p.admitProof("eve" + std::to_string(i), proofOf(7), static_cast<uint32_t>(10 + i), eve, 10.0 * i), "");
    // The names past the cap played, but nobody holds them.
    EXPECT_EQ(p.identities.size(), Permissions::CLAIMS_PER_ADDRESS_HOUR);
    // Numbering starts at 0, so the name numbered with the cap is the first one over it.
    EXPECT_EQ(p.identities.count("eve" + std::to_string(Permissions::CLAIMS_PER_ADDRESS_HOUR)), 0u);
    // Another address claims as before; the first one again an hour after its first claim.
    EXPECT_EQ(p.admitProof("ann", proofOf(1), 40, ann, 100.0), "");
    EXPECT_EQ(p.identities.count("ann"), 1u);
    // The first claim was made at 0 s. At 3599 s it still counts, so this player joins without the
    // name being bound; at 3600 s it no longer does, and the next name is bound.
    EXPECT_EQ(p.admitProof("late", proofOf(7), 41, eve, 3599.0), "");
    EXPECT_EQ(p.identities.count("late"), 0u);
    EXPECT_EQ(p.admitProof("later", proofOf(7), 42, eve, 3600.0), "");
    EXPECT_EQ(p.identities.count("later"), 1u);
    const std::string file = readFile("saves/identities.dat");
    // The capped names plus "ann" and "later", one line each; the unbound names never reached the
    // file.
    EXPECT_EQ(static_cast<size_t>(std::count(file.begin(), file.end(), '\n')), Permissions::CLAIMS_PER_ADDRESS_HOUR + 2);
}
