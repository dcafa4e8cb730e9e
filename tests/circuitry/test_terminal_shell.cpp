// The shell: splitting, the command order, the commands it answers itself
// and Enter in the open terminal.
#include <filesystem>

#include "circuitry/circuitry_rules.h"
#include "input/console/console_commands.h"
#include "support/temp_home.h"
#include "terminal_fixture.h"

namespace {

using Shell = TerminalTest;

// Splits at newlines. A final newline adds no empty entry, so "a\nb\n" gives two lines, while
// "a\n\nb" gives three with an empty one in the middle. An empty string gives none. The line
// counts in the tests below rest on this.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < s.size()) {
        const size_t nl = s.find('\n', start);
        // Without a further newline nl is npos, so the length is huge and substr stops at the end
        // of the text. The break must come after this push, or the last unterminated line would be
        // lost.
        out.push_back(s.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Blanks separate words only outside quotes. An unbalanced quote runs to the end of the line, and
// x"  "y stays one word that keeps both blanks.
TEST(ShellWords, SplittingTable) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } rows[] = {
        {"", {}},
        {"     ", {}},
        {"ls", {"ls"}},
        {"  write   a    b  ", {"write", "a", "b"}},
        {"ab\"c d\"e", {"abc de"}},              // a quote inside a word only switches quoting
        {"write \"my notes\" hi", {"write", "my notes", "hi"}},
        {"say \"open end", {"say", "open end"}},  // unbalanced
        {"a \"\" b", {"a", "b"}},                 // an empty quoted word is dropped
        {"x\"  \"y", {"x  y"}},
    };
    for (const auto& r : rows) EXPECT_EQ(Circuitry::splitWords(r.line), r.words) << r.line;
}

// The command word is matched without regard to case, and words after it are ignored.
TEST_F(Shell, HelpInEveryCaseIsThe69Lines) {
    const std::string help = Circuitry::helpText();
    // With a newline at the very end, the 69 entries counted below are also 69 newline characters.
    ASSERT_EQ(help.back(), '\n');
    const auto ls = lines(help);
    // Asserted, not merely expected, because ls[68] below would read past the end of a shorter
    // list.
    ASSERT_EQ(ls.size(), 69u);
    EXPECT_EQ(ls[0], "=== Cobaltix Commands ===");
    EXPECT_EQ(ls[12], "  transfer <f> <t> <block> [n]  Move items");
    EXPECT_EQ(ls[17], "  passwd <new> [old]  Set gateway password");
    EXPECT_EQ(ls[68], "  cinema open <clip>    Print path of a clip folder");
    for (const char* l : {"help", "HELP", "Help", "help x y"}) EXPECT_EQ(run(l), help) << l;
    // The reply repeats the word as it was typed, with its capital.
    EXPECT_EQ(run("Foo bar"), "Unknown command: Foo. Type 'help' for commands.");
    EXPECT_EQ(run("   "), "");
}

// The address is looked up first. The open terminal's computer stands in only when no computer has
// that address.
TEST_F(Shell, ComputerFoundByAddressOrOpenTerminal) {
    EXPECT_EQ(c.executeCommand("10.0.0.9", "ip"), "ERROR: Computer not found (IP: 10.0.0.9)");
    c.terminalOpen = true;
    c.terminalPos = B;
    // The address is the same unknown one as before, but now B answers because its terminal is
    // open.
    EXPECT_EQ(c.executeCommand("10.0.0.9", "ip"), "IP: " + ip(B) + "\nNetwork: " + std::to_string(pc(B).networkId));
    // A known address wins: A answers although the open terminal is still B's.
    EXPECT_EQ(c.executeCommand(ip(A), "ip"), "IP: " + ip(A) + "\nNetwork: " + std::to_string(pc(A).networkId));
}

TEST_F(Shell, IpNetworksAndPing) {
    Circuitry d;
    // Inserted straight into the map of a separate world, so that it gets neither an address nor a
    // network as placed blocks would.
    d.computers[{5, 5, 5}].pos = {5, 5, 5};  // a computer no network reached
    ComputerData& lone = d.computers.at({5, 5, 5});
    EXPECT_EQ(d.runCommand(lone, "", "ip"), "This computer has no IP (not connected to a network).");
    EXPECT_EQ(d.runCommand(lone, "", "networks"), "No networks found.");

    // A wire alone is a network of one block and no computer.
    place({40, 10, 40}, B_COPPER_WIRE);
    const std::string nets = run("NET");
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(nets.rfind("=== Networks ===\n", 0), 0u);
    // The ids are read from the world, so the test does not depend on how networks are numbered.
    const int a = pc(A).networkId, l = pc(L).networkId, w = c.networkIds.at({40, 10, 40});
    for (const std::string& want : {"  Network " + std::to_string(a) + " \xE2\x80\x94 3 blocks, 2 computer(s)\n",
                                   "  Network " + std::to_string(l) + " \xE2\x80\x94 1 blocks, 1 computer(s)\n",
                                   "  Network " + std::to_string(w) + " \xE2\x80\x94 1 blocks, 0 computer(s)\n"})
        EXPECT_NE(nets.find(want), std::string::npos) << want;
    // The heading and three networks make four lines, so no further network is listed. The
    // searches above leave the order of the networks open.
    EXPECT_EQ(lines(nets).size(), 4u);

    EXPECT_EQ(run("ping"), "Usage: ping <ip>");
    // Any computer with the address answers, on whatever network.
    EXPECT_EQ(run("ping " + ip(L)), "PONG from " + ip(L) + " (network " + std::to_string(l) + ")");
    EXPECT_EQ(run("ping 1.2.3.4"), "ERROR: No response from 1.2.3.4");
}

// The steps build on each other: slot 0 goes from 1 to 8 blocks of kind 5, and the refused rows
// start from there.
TEST_F(Shell, GiveTable) {
    auto& inv = pc(A).inventory;
    EXPECT_EQ(run("give"), "Usage: give <block> [count]");
    EXPECT_EQ(run("give 5 0"), "Added 0x block 5");
    EXPECT_EQ(inv[0].block, 5);
    EXPECT_EQ(inv[0].count, 1);  // a count of 0 still gives one block
    // The same kind joins its stack: 1 + 7 = 8 in slot 0. Block 6 below then opens slot 1.
    EXPECT_EQ(run("give 5 7"), "Added 7x block 5");
    EXPECT_EQ(inv[0].count, 8);
    EXPECT_EQ(run("give 6"), "Added 1x block 6");
    EXPECT_EQ(inv[1].block, 6);
    // Text that is no number, or a number too large to parse, is quoted in the reply. A number
    // that parses but is out of range, such as 397 or -1, gets the plain message.
    const struct {
        const char* line;
        const char* reply;
    } refused[] = {
        {"give 0", "ERROR: Invalid block id"},
        {"give 397", "ERROR: Invalid block id"},
        {"give -1", "ERROR: Invalid block id"},
        {"give stone", "ERROR: Invalid block id 'stone'"},
        {"give abc", "ERROR: Invalid block id 'abc'"},
        {"give 99999999999", "ERROR: Invalid block id '99999999999'"},
        {"give 5 abc", "ERROR: Invalid count 'abc'"},
        {"give 5 99999999999", "ERROR: Invalid count '99999999999'"},
        {"give 5 -1", "ERROR: Count must not be negative"},
        {"give 5 2147483647", "ERROR: Stack is full"},  // 8 more would pass the counter's range
    };
    // A copy, whereas inv is a reference to the live slots. Comparing the two after each row shows
    // that a refused command changed no count.
    const auto before = inv;
    for (const auto& r : refused) {
        EXPECT_EQ(run(r.line), r.reply) << r.line;
        for (size_t i = 0; i < inv.size(); ++i) EXPECT_EQ(inv[i].count, before[i].count) << r.line;
    }
    // Full: 27 slots of other kinds.
    for (int k = 10; k < 37; ++k) pc(B).inventory[k - 10] = {static_cast<uint16_t>(k), 1};
    // Kinds 10 to 36 fill B's slots, so block 5 finds neither a stack to join nor an empty slot.
    EXPECT_EQ(run("give 5", B), "ERROR: Inventory full");
}

// A and B share a network and L is on another. The counts carry over from one step to the next, so
// the order of the steps matters.
TEST_F(Shell, TransferTable) {
    auto& src = pc(A).inventory;
    auto& dst = pc(B).inventory;
    run("give 3 10");
    const std::string a = ip(A), b = ip(B), l = ip(L);
    EXPECT_EQ(run("transfer " + a + " " + b), "Usage: transfer <from_ip> <to_ip> <block> [count]");
    EXPECT_EQ(run("transfer 9.9.9.9 " + b + " 3"), "ERROR: Source computer not found: 9.9.9.9");
    EXPECT_EQ(run("transfer " + a + " 9.9.9.9 3"), "ERROR: Dest computer not found: 9.9.9.9");
    EXPECT_EQ(run("transfer " + a + " " + l + " 3"), "ERROR: Computers on different networks");
    EXPECT_EQ(run("transfer " + a + " " + b + " rock"), "ERROR: Invalid block id");
    EXPECT_EQ(run("transfer " + a + " " + b + " 4"), "ERROR: Item not found in source inventory");
    // Only the "ERROR: " prefix is checked, since the wording may differ between the three. What
    // matters is that neither inventory moves.
    for (const char* bad : {"abc", "99999999999", "-1"}) {
        const std::string r = run("transfer " + a + " " + b + " 3 " + bad);
        EXPECT_EQ(r.rfind("ERROR: ", 0), 0u) << bad;
        EXPECT_EQ(src[0].count, 10) << bad;
        EXPECT_EQ(dst[0].count, 0) << bad;
    }
    EXPECT_EQ(run("transfer " + a + " " + b + " 3 4"), "Transferred 4x block 3 from " + a + " to " + b);
    // 10 - 4 = 6 stay behind, and these are what the request for 50 finds.
    EXPECT_EQ(src[0].count, 6);
    EXPECT_EQ(dst[0].block, 3);
    EXPECT_EQ(dst[0].count, 4);
    // More than the stack moves the whole stack and empties the slot.
    EXPECT_EQ(run("transfer " + a + " " + b + " 3 50"), "Transferred 6x block 3 from " + a + " to " + b);
    // The emptied slot must go back to block 0 as well as count 0.
    EXPECT_EQ(src[0].block, 0);
    EXPECT_EQ(src[0].count, 0);
    // The 6 join the 4 already there, in the same slot.
    EXPECT_EQ(dst[0].count, 10);
    // A full destination: the source comes back exactly.
    src[4] = {7, 3};
    // Kinds 100 to 126 fill every slot and none is 7, so nothing can be merged.
    for (int i = 0; i < 27; ++i) dst[i] = {static_cast<uint16_t>(100 + i), 2};
    EXPECT_EQ(run("transfer " + a + " " + b + " 7 2"), "ERROR: Destination inventory full");
    // Slot 0 of the source is empty at this point. Putting the 2 blocks back there would leave 1
    // in slot 4, so checking for 3 here shows that they return to their own stack.
    EXPECT_EQ(src[4].block, 7);
    EXPECT_EQ(src[4].count, 3);
}

// One computer goes through its whole life: no password, a refused one, a first one, a
// replacement, then a session. Each reply depends on the state the earlier commands left.
TEST_F(Shell, PasswordGatewayAndAuth) {
    ComputerData& a = pc(A);
    EXPECT_EQ(run("passwd"), "No password set.\nUsage: password <new_password>");
    EXPECT_EQ(run("gateway enable"), "ERROR: Set a password first.");
    EXPECT_EQ(run("auth x"), "This computer requires no authentication.");
    // Three characters are refused and four, as in "abcd" below, are enough. The refusal must
    // leave the password empty.
    EXPECT_EQ(run("passwd abc"), "ERROR: Password must be >= 4 chars");
    EXPECT_TRUE(a.password.empty());
    EXPECT_EQ(run("passwd abcd"), "Password set successfully.");
    EXPECT_EQ(run("gateway enable"), "Gateway mode ENABLED.");
    EXPECT_TRUE(a.gatewayEnabled);
    EXPECT_EQ(run("PASSWORD"), "Password is set. Gateway: enabled");
    // A password that is set is replaced only by whoever knows it.
    EXPECT_EQ(run("passwd wxyz"), "ERROR: Current password required: passwd <new> <current>");
    // A wrong current password gets the same reply as a missing one, and the stored password stays
    // as it was.
    EXPECT_EQ(run("passwd wxyz nope"), "ERROR: Current password required: passwd <new> <current>");
    EXPECT_EQ(a.password, "abcd");
    EXPECT_EQ(run("passwd wxyz abcd"), "Password set successfully.");
    EXPECT_EQ(a.password, "wxyz");
    // The old password stops working as soon as it is replaced.
    EXPECT_EQ(run("auth abcd"), "Authentication FAILED.");
    EXPECT_EQ(run("login wxyz"), "Authentication successful. Welcome.");
    // The session is stored under the name "player". It is the one session that "gateway clear"
    // counts below.
    EXPECT_EQ(a.authSessions.count("player"), 1u);
    EXPECT_EQ(run("gateway"), "Usage: gateway enable|disable|clear");
    EXPECT_EQ(run("gateway clear"), "Cleared 1 session(s).");
    EXPECT_EQ(run("gateway disable"), "Gateway mode DISABLED.");
    EXPECT_EQ(run("gateway open"), "Unknown gateway command.");
}

TEST_F(Shell, LaterRowsAndModCommands) {
    std::vector<std::pair<std::string, std::string>> asked;
    std::string answer;
    // The hook is global and captures locals by reference, so it must be put back before the test
    // ends.
    g_consoleHooks.modCommand = [&](const std::string& w, const std::string& args) {
        asked.emplace_back(w, args);
        return answer;
    };
    // An unknown word reaches the mods with the words after it.
    EXPECT_EQ(run("Dance  \"two step\"  fast"), "Unknown command: Dance. Type 'help' for commands.");
    ASSERT_EQ(asked.size(), 1u);
    // The mod gets the command word in lower case and the other words joined by single blanks,
    // without their quotes. Its empty answer means not handled, so the shell falls through to the
    // unknown command reply.
    EXPECT_EQ(asked[0], std::make_pair(std::string("dance"), std::string("two step fast")));
    answer = "mod says hi";
    EXPECT_EQ(run("dance"), "mod says hi");
    // A built-in word of rows 1 to 22 never does.
    asked.clear();
    for (const char* l : {"help", "ip", "ls", "mail", "give 1", "msg", "passwd", "gateway", "auth x", "zip"})
        run(l);
    EXPECT_TRUE(asked.empty());
    // A mod may take the later rows' words.
    EXPECT_EQ(run("probe"), "mod says hi");
    // Back to the default hook, so that the rows tested next are reached.
    g_consoleHooks.modCommand = ConsoleHooks{}.modCommand;

    // The device and currency rows answer in their row, and the currency row
    // sees every word that reaches it.
    std::vector<std::string> currency;
    // The list starts with the command word itself, so w[1] is the first argument. The shop hook
    // below gets the arguments alone and reads a.at(0).
    g_circuitryRules.cmdCamera = [](Circuitry&, ComputerData&, const std::vector<std::string>& w) {
        return "cam " + w[1];
    };
    g_circuitryRules.cmdBlockchain = [&](Circuitry&, ComputerData&, const std::string& w,
                                         const std::vector<std::string>&) {
        currency.push_back(w);
        // An empty result passes the command on to the rows that follow, which is how "passwd" and
        // "shop" still get their own replies.
        return w == "wallet" ? std::string("wallet!") : std::string();
    };
    g_circuitryRules.cmdShop = [](Circuitry&, const std::vector<std::string>& a) { return "shop " + a.at(0) + "\n"; };
    EXPECT_EQ(run("CAM list"), "cam list");
    EXPECT_EQ(run("Wallet new"), "wallet!");
    EXPECT_EQ(run("passwd"), "No password set.\nUsage: password <new_password>");
    EXPECT_EQ(run("shop list"), "shop list\n");
    // "cam" is absent because the camera row answers before the currency row, while "passwd" and
    // "shop" come after it.
    EXPECT_EQ(currency, (std::vector<std::string>{"wallet", "passwd", "shop"}));
    g_circuitryRules = CircuitryRules{};
}

TEST_F(Shell, SubmitEchoesRunsAndKeepsTheScreen) {
    std::vector<std::string> tv;
    // The hook fills a local list by reference, so the rules are reset at the end of the test.
    g_circuitryRules.tvBroadcast = [&](Circuitry&, glm::ivec3 p, const std::string& text) {
        EXPECT_EQ(p, A);
        tv.push_back(text);
    };
    c.terminalLines = {"banner"};
    g_circuitryScreenState.terminalScroll = 5;
    // Enter on an empty line only echoes the prompt: the scroll position stays at 5 and no last
    // output is stored.
    submit("");
    EXPECT_EQ(c.terminalLines, (std::vector<std::string>{"banner", "> "}));
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 5);
    EXPECT_FALSE(c.terminalLastOutput.count(A));
    submit("   ");
    // Blanks alone count as a submitted line: the echo keeps all three, the input is cleared and
    // the scroll returns to 0.
    EXPECT_EQ(c.terminalLines, (std::vector<std::string>{"banner", "> ", ">    "}));
    EXPECT_EQ(c.terminalInput, "");
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0);
    EXPECT_TRUE(tv.empty());  // no television in the world

    c.terminalLines.clear();
    for (int i = 1; i <= 28; ++i) c.terminalLines.push_back("line " + std::to_string(i));
    // Indexing the map creates the entry, and one television anywhere in the world is enough for
    // the broadcast.
    c.televisions[{9, 9, 9}];
    submit("write n x");  // lines 29 and 30: the echo and "Created: n"
    ASSERT_EQ(c.terminalLines.size(), 30u);
    EXPECT_EQ(c.terminalLines[29], "Created: n");
    std::string want;
    for (int i = 7; i <= 28; ++i) want += "line " + std::to_string(i) + "\n";
    want += "> write n x\nCreated: n\n";
    EXPECT_EQ(c.terminalLastOutput.at(A), want);
    ASSERT_EQ(tv.size(), 1u);
    EXPECT_EQ(tv[0], want);

    // The help text's 69 lines, and the output keeps its newest 1,000.
    for (int i = 0; i < 20; ++i) submit("help");
    // Each help adds 1 echo and 69 lines, so 30 + 20 * 70 = 1430 lines were written and the oldest
    // 430 are gone.
    EXPECT_EQ(c.terminalLines.size(), 1000u);
    EXPECT_EQ(c.terminalLines.back(), "  cinema open <clip>    Print path of a clip folder");
    // The last 69 lines are the help text, so the 70th from the end is its echo.
    EXPECT_EQ(c.terminalLines[c.terminalLines.size() - 70], "> help");
    g_circuitryRules = CircuitryRules{};
}

TEST_F(Shell, CinemaListsClipFolders) {
    TempHome home("dm_cinema_");
    namespace fs = std::filesystem;
    const std::string a = ip(A);
    // The computer has no clip folder yet, which gives a different reply from the folder without
    // clips at the end of this test.
    EXPECT_EQ(run("cinema"), "No cinema clips for " + a);
    const fs::path dir = home.root / ".config/Brackenhold/cinema" / a;
    fs::create_directories(dir / "1700000000");
    fs::create_directories(dir / "1700000500");
    TempHome::touch(dir / "1700000000" / "output.mp4");
    TempHome::touch(dir / "1700000000" / "take2.mp4");
    TempHome::touch(dir / "1700000000" / "manifest.txt");
    TempHome::touch(dir / "1700000500" / "clip.MP4");  // not exactly ".mp4"
    TempHome::touch(dir / "stray.mp4");                // a file, not a clip folder
    // The first clip counts its two .mp4 files and not the manifest. The second has none that
    // count, so its line carries no bracket.
    EXPECT_EQ(run("cinema list"),
              "=== Cinema clips for " + a + " ===\n  1700000000  [2 mp4]\n  1700000500\n");
    EXPECT_EQ(run("cinema open 1700000500"), "Clip path: " + (dir / "1700000500").string());
    EXPECT_EQ(run("cinema open 42"), "Clip not found: 42");
    // Only a clip folder's own name: nothing outside the folder is reached.
    fs::create_directories(dir.parent_path() / "x");
    // The folder x really exists beside this computer's own, so "../x" has to be refused for its
    // form and not because nothing is there.
    for (const char* bad : {"../x", "..", "a/b", "/etc"}) EXPECT_EQ(run(std::string("cinema open ") + bad), std::string("Clip not found: ") + bad);
    EXPECT_EQ(run("cinema open"), "Usage: cinema list | cinema open <clip>");
    fs::remove_all(dir / "1700000000");
    fs::remove_all(dir / "1700000500");
    // The folder remains and still holds stray.mp4, so the heading appears with "(none)" under it.
    EXPECT_EQ(run("cinema"), "=== Cinema clips for " + a + " ===\n  (none)\n");
}

}  // namespace
