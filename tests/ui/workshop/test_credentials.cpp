/*
 * Checks how a login is remembered: a login that is accepted writes one account file under the
 * home folder, and a later arena reads it to pre-fill its login page. The fixture gives each test
 * a temporary home, typed() puts a name and password straight into the fields for tryLogin, and
 * started() stands for the next start of the program, which shares nothing with the first arena
 * but the file. readFile and stampOf then tell whether the bytes changed and whether the file was
 * written at all. Refused logins must leave both as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <GLFW/glfw3.h>

#include "core/sha256.h"
#include "support/temp_home.h"
#include "ui/workshop/social_arena.h"

namespace fs = std::filesystem;

namespace {
// A missing file also reads as an empty string, so an existence check has to go through
// fs::exists. Binary mode keeps the bytes exactly as they are on disk.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary, so it is flushed and closed at the end of that statement and the next
// reader sees the whole text. The folders come first because an ofstream does not create them.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Tells a rewritten file from an untouched one even when the bytes are equal. A new file renamed
// over the old one has another inode, since both existed at once; a write in place moves the time.
struct Stamp {
    ino_t ino;
    long long mtime;
    bool operator==(const Stamp& o) const { return ino == o.ino && mtime == o.mtime; }
};
Stamp stampOf(const fs::path& p) {
    struct stat st {};
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // failure the zeroed st yields the stamp 0, 0.
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2000000005. The cast
    // makes the product a long long.
    return Stamp{st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// An arena that has read the file, as the shell starts it.
SocialArena started() {
    SocialArena a;
    a.loadCredentials();
    return a;
}

void type(SocialArena& a, const std::string& text) {
    // Without the cast a byte above 127 could arrive negative where char is signed.
    for (char c : text) a.handleChar(static_cast<unsigned char>(c));
}

// The name and password typed into an empty login page.
SocialArena typed(const std::string& name, const std::string& password) {
    SocialArena a = started();
    a.page = 1;
    a.username = name;
    a.password = password;
    // Loading a stored account sets this flag. The fields are assigned here without handleChar,
    // which would have cleared it, so it is cleared by hand.
    a.usingSavedPassword = false;
    return a;
}

class Credentials : public ::testing::Test {
protected:
    TempHome home{"dm_workshop_"};
    // Spelled out apart from credPath(), so that the tests do not compare that function with
    // itself.
    fs::path file() const { return home.root / ".config" / "Brackenhold" / "player.json"; }
};
}  // namespace

TEST_F(Credentials, FileIsTheFourLinesAndReadsBack) {
    EXPECT_EQ(credPath(), (home.root / ".config/Brackenhold/player.json").string());
    const std::string hash = sha256Hex("pw");
    EXPECT_EQ(credentialsFileText("alice", hash),
              "{\n  \"username\": \"alice\",\n  \"password_hash\": \"" + hash + "\"\n}\n");

    SocialArena a = typed("alice", "pw");
    ASSERT_TRUE(a.tryLogin());
    EXPECT_EQ(a.loggedInName, "alice");
    EXPECT_EQ(readFile(file()), credentialsFileText("alice", hash));
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    // The mask drops the file type: a regular file's 0100600 becomes 0600, read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the hash is readable by others";
    EXPECT_FALSE(fs::exists(file().string() + ".tmp"));

    SocialArena b = started();
    EXPECT_TRUE(b.hasSavedAccount);
    EXPECT_EQ(b.savedUsername, "alice");
    EXPECT_EQ(b.savedHash, hash);
    EXPECT_EQ(b.username, "alice");
    // The file holds only a hash, so the field gets the sentinel and the flag says that it stands
    // for savedHash.
    EXPECT_EQ(b.password, SA_KNOWN_PASSWORD);
    EXPECT_TRUE(b.usingSavedPassword);
}

TEST_F(Credentials, FilesThatHoldNoAccount) {
    const std::string hash = sha256Hex("pw");
    // Each text fails on one point, among them a missing key, a wrong type, an empty value, 63
    // digits and 64 characters that are not hexadecimal. The last one would be a valid account but
    // for the 5000 spaces before it, so the size alone refuses it.
    const std::string cases[] = {
        "{\n  \"username\": \"alice\"\n}\n",
        "{\n  \"password_hash\": \"" + hash + "\"\n}\n",
        "not json at all",
        "{\n  \"username\": \"alice\",\n  \"password_hash\": \"" + hash + "\"\n",  // cut short
        "[\"alice\", \"" + hash + "\"]",
        "{\"username\": \"\", \"password_hash\": \"" + hash + "\"}",
        "{\"username\": \"alice\", \"password_hash\": \"\"}",
        "{\"username\": 7, \"password_hash\": \"" + hash + "\"}",
        "{\"username\": \"alice\", \"password_hash\": \"" + hash.substr(1) + "\"}",   // 63 digits
        "{\"username\": \"alice\", \"password_hash\": \"" + std::string(64, 'G') + "\"}",
        "",
        std::string(5000, ' ') + credentialsFileText("alice", hash),  // far larger than any account
    };
    for (const std::string& text : cases) {
        writeFile(file(), text);
        SocialArena a = started();
        EXPECT_FALSE(a.hasSavedAccount) << text.substr(0, 80);
        EXPECT_TRUE(a.username.empty()) << text.substr(0, 80);
        EXPECT_TRUE(a.password.empty()) << text.substr(0, 80);
        EXPECT_FALSE(a.usingSavedPassword) << text.substr(0, 80);
    }
    // Keys in another order and other white space are still an account.
    writeFile(file(), "{\"password_hash\":\"" + hash + "\",\"username\":\"alice\"}");
    EXPECT_TRUE(started().hasSavedAccount);
}

TEST_F(Credentials, PrefilledPageLogsInOnEnterAndRewritesTheSameBytes) {
    ASSERT_TRUE(typed("alice", "pw").tryLogin());
    const std::string before = readFile(file());
    // The rewrite is expected to give the same bytes, so only the stamp can show that it took
    // place.
    const Stamp old = stampOf(file());

    SocialArena a = started();
    a.page = 1;
    a.handleKey(GLFW_KEY_ENTER, GLFW_PRESS);
    EXPECT_EQ(a.page, 2);
    EXPECT_EQ(a.loggedInName, "alice");
    EXPECT_TRUE(a.status.empty());
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(stampOf(file()) == old) << "the file was not written again";
}

TEST_F(Credentials, LoginTable) {
    // Each row starts from a stored account alice / pw.
    struct Row {
        const char* what;
        std::string name;           // typed over the pre-filled name (as is when null-like "=")
        std::string password;       // "=" keeps the sentinel
        bool ok;
        std::string status;         // the status line after a refusal
        std::string stored;         // the name in the file afterwards
    };
    const Row rows[] = {
        {"changed name, sentinel left", "bob", "=", false, "Enter your password.", "alice"},
        {"stored name, wrong password", "alice", "nope", false, "Incorrect password.", "alice"},
        {"stored name, right password typed", "alice", "pw", true, "", "alice"},
        {"a new name with a password", "carol", "x", true, "", "carol"},
        {"spaces around the name", " bob ", "pw2", true, "", "bob"},
        {"only spaces", "   ", "pw", false, "Username cannot be empty.", "alice"},
        {"empty password", "alice", "", false, "Password cannot be empty.", "alice"},
        {"the sentinel typed by hand", "dave", SA_KNOWN_PASSWORD, false, "Enter your password.", "alice"},
        {"a space inside the name", "Ann Lee", "pw", false, "No spaces in a name.", "alice"},
        {"a quote in the name", "a\"b", "pw", false, "A name cannot hold \" \\ | , : { } [ ]", "alice"},
        {"a backslash in the name", "a\\b", "pw", false, "A name cannot hold \" \\ | , : { } [ ]", "alice"},
        {"a colon in the name", "a:b", "pw", false, "A name cannot hold \" \\ | , : { } [ ]", "alice"},
    };
    for (const Row& r : rows) {
        // An accepted row leaves its own account behind, carol for example, so the folder is
        // removed and alice is stored anew before each row.
        fs::remove_all(home.root / ".config");
        ASSERT_TRUE(typed("alice", "pw").tryLogin());
        const std::string before = readFile(file());
        const Stamp old = stampOf(file());

        SocialArena a = started();
        a.page = 1;
        a.username = r.name;
        // With "=" both the sentinel and its flag stay as loading set them. The row that types the
        // sentinel by hand has the same text but a cleared flag.
        if (r.password != "=") {
            a.password = r.password;
            a.usingSavedPassword = false;
        }
        EXPECT_EQ(a.tryLogin(), r.ok) << r.what;
        EXPECT_EQ(a.status, r.status) << r.what;
        EXPECT_EQ(a.username, r.name) << r.what << ": the field keeps what was typed";
        // A refusal must leave alice's hash in place, while an accepted row stores the hash of its
        // own password: carol with "x" gives sha256Hex("x").
        const std::string hash = r.ok ? sha256Hex(r.password) : sha256Hex("pw");
        EXPECT_EQ(readFile(file()), credentialsFileText(r.stored, hash)) << r.what;
        if (r.ok) {
            EXPECT_EQ(a.loggedInName, r.stored) << r.what;
            EXPECT_EQ(a.savedUsername, r.stored) << r.what;
        } else {
            EXPECT_TRUE(a.loggedInName.empty()) << r.what << ": an unchecked name never names the player";
            EXPECT_TRUE(stampOf(file()) == old) << r.what << ": the file was touched";
            EXPECT_EQ(readFile(file()), before) << r.what;
        }
    }
}

TEST_F(Credentials, TheSentinelTypedWithoutAnAccountIsRefused) {
    // No account is stored here, so there is no hash for the sentinel to stand for.
    SocialArena a = typed("erin", SA_KNOWN_PASSWORD);
    EXPECT_FALSE(a.tryLogin());
    EXPECT_EQ(a.status, "Enter your password.");
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(Credentials, ChangedNameThenAPasswordMakesTheNewAccount) {
    ASSERT_TRUE(typed("alice", "pw").tryLogin());
    SocialArena a = started();
    a.page = 1;
    // Only the name changes; the password field still holds the sentinel that belongs to alice,
    // which does not vouch for bob.
    a.username = "bob";
    EXPECT_FALSE(a.tryLogin());
    EXPECT_EQ(a.status, "Enter your password.");
    a.focus = 1;
    type(a, "hunter2");  // the first character replaces the sentinel
    EXPECT_EQ(a.password, "hunter2");
    EXPECT_TRUE(a.tryLogin());
    EXPECT_EQ(readFile(file()), credentialsFileText("bob", sha256Hex("hunter2")));
}

TEST_F(Credentials, WithoutHomeTheFileIsInTheWorkingFolder) {
    // This acts on the whole process, so later tests rely on their own fixture to set HOME again.
    // The path is now relative, and it leads into home.root because that is the working folder.
    unsetenv("HOME");
    EXPECT_EQ(credPath(), "./player.json");
    SocialArena a = typed("alice", "pw");
    ASSERT_TRUE(a.tryLogin());
    EXPECT_EQ(readFile(home.root / "player.json"), credentialsFileText("alice", sha256Hex("pw")));
    EXPECT_TRUE(started().hasSavedAccount);
}

TEST_F(Credentials, AFailedWriteKeepsTheOldFileAndStillLogsIn) {
    ASSERT_TRUE(typed("alice", "pw").tryLogin());
    const std::string before = readFile(file());
    // A folder where the temporary file would go: it cannot be written.
    fs::create_directories(file().string() + ".tmp");
    // typed() has read alice's account first, so bob's login succeeds for this session while
    // savedUsername goes on matching the file.
    SocialArena a = typed("bob", "pw2");
    EXPECT_TRUE(a.tryLogin());
    EXPECT_EQ(a.loggedInName, "bob");
    EXPECT_EQ(a.savedUsername, "alice") << "the remembered account changed without its file";
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(Credentials, NoFolderIsMadeUntilALogin) {
    started();
    EXPECT_FALSE(fs::exists(home.root / ".config"));
}
