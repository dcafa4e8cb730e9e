// The shell's record commands: files, mail and inbox, ftp, zip folders, the
// network probe and the computer inventory, with their limits.
#include "terminal_fixture.h"

namespace {

using Records = TerminalTest;

// The commands run in one sequence on computer A, so each reply depends on the files left by the
// lines before it.
TEST_F(Records, FilesWriteCatListRemove) {
    EXPECT_EQ(run("ls"), "No files. Use 'write <filename> <content>' to create one.");
    EXPECT_EQ(run("write notes"), "Usage: write <filename> <content>");
    EXPECT_EQ(run("cat"), "Usage: cat <filename>");
    EXPECT_EQ(run("rm"), "Usage: rm <filename>");
    c.nowMs = [] { return int64_t{100}; };
    // Unquoted words are joined again with one space: the three typed spaces shrink to one, which
    // makes the 11 bytes (5 + 1 + 5) that the listing below reports.
    EXPECT_EQ(run("write notes hello   world"), "Created: notes");
    EXPECT_EQ(run("cat notes"), "=== notes ===\nhello world\n===================");
    EXPECT_EQ(run("DIR"), "=== Files (1) ===\n  notes  (11 bytes)\n");
    // The clock moves from 100 to 200 between the two writes, so a rewrite that reset the creation
    // time would show up in the checks of created and modified.
    c.nowMs = [] { return int64_t{200}; };
    EXPECT_EQ(run("write notes a"), "Updated: notes");
    // This refers into the file map itself. "rm notes" further down erases the entry, so f must
    // not be read after that.
    const ComputerFile& f = pc(A).files.at("notes");
    EXPECT_EQ(f.content, "a");
    EXPECT_EQ(f.created, 100);
    EXPECT_EQ(f.modified, 200);
    EXPECT_EQ(run("read Notes"), "ERROR: File not found: Notes");  // names are case-sensitive
    // Quotes make one name out of two words; without them "my" would be the name and "file x" the
    // content.
    EXPECT_EQ(run("write \"my file\" x"), "Created: my file");
    // Two files exist here, so the test looks for the one line and does not depend on the order of
    // the listing.
    EXPECT_NE(run("ls").find("  my file  (1 bytes)\n"), std::string::npos);
    EXPECT_EQ(run("rm \"my file\""), "Deleted: my file");
    EXPECT_EQ(run("rm notes"), "Deleted: notes");
    EXPECT_EQ(run("delete notes"), "ERROR: File not found: notes");
    EXPECT_EQ(run("list"), "No files. Use 'write <filename> <content>' to create one.");
    // Put straight into the map, since "write" without content answers with its usage line. An
    // empty file still prints its own blank line between header and footer.
    pc(A).files["empty"] = ComputerFile{"empty", "", 0, 0};
    EXPECT_EQ(run("cat empty"), "=== empty ===\n\n===================");
}

TEST_F(Records, FileAndDiskLimits) {
    // Exactly 65536 bytes still fit and one more is refused, for a new name and for an existing
    // one. The refused overwrite must leave the old content whole, hence the size check after it.
    const std::string big(65536, 'b');
    EXPECT_EQ(run("write big " + big), "Created: big");
    EXPECT_EQ(run("write huge " + big + "b"), "ERROR: File too large");
    EXPECT_EQ(run("write big " + big + "b"), "ERROR: File too large");
    EXPECT_EQ(pc(A).files.at("big").content.size(), 65536u);
    // "big" is already there, so f1 to f255 bring the computer to exactly 256 files and the next
    // new name is the first to be refused.
    for (int i = 1; i < 256; ++i) ASSERT_EQ(run("write f" + std::to_string(i) + " x"), "Created: f" + std::to_string(i));
    EXPECT_EQ(run("write one_more x"), "ERROR: Disk full");
    EXPECT_EQ(run("write f1 changed"), "Updated: f1");  // an existing file may still change
    EXPECT_EQ(pc(A).files.size(), 256u);
}

TEST_F(Records, MailQueue) {
    EXPECT_EQ(run("mail"), "Mail queue is empty.");
    EXPECT_EQ(run("mail clear"), "Cleared 0 mail(s).");
    EXPECT_EQ(run("mail " + ip(B)), "Mail queue is empty.");  // lists, sends nothing
    EXPECT_TRUE(pc(B).mail.empty());
    EXPECT_EQ(run("mail 9.9.9.9 hi"), "ERROR: Computer not found: 9.9.9.9");
    // Mail keeps the rest of the line as typed, quotes and double spaces included, unlike "write"
    // and "msg", which join their words with single spaces.
    EXPECT_EQ(run("mail " + ip(B) + " say \"hi\"  there"), "Mail sent to " + ip(B));
    ASSERT_EQ(pc(B).mail.size(), 1u);
    EXPECT_EQ(pc(B).mail[0].text, "say \"hi\"  there");
    // A signal's text reaches the computer's mail.
    place({0, 11, 0}, B_TRIGGER_BLOCK);
    // The command is tied to the trigger block's cell, so this key must equal the cell used by the
    // interaction on the next line.
    c.triggerCommands[{0, 11, 0}] = "open";
    c.tryInteract({0, 11, 0}, B_TRIGGER_BLOCK);
    EXPECT_EQ(run("mail"), "=== Mail Queue (1) ===\n  [1234] open\n");
    // The queue keeps its newest 1,000 packets.
    for (int i = 0; i < 1005; ++i) c.queueMail(pc(A), "m" + std::to_string(i));
    // 1,005 packets went in on top of what was there. The oldest are dropped first, so m0 to m4
    // are gone and m5 to m1004 remain, which is 1,000.
    ASSERT_EQ(pc(A).mail.size(), 1000u);
    EXPECT_EQ(pc(A).mail.front().text, "m5");
    EXPECT_EQ(pc(A).mail.back().text, "m1004");
    EXPECT_EQ(run("mail clear"), "Cleared 1000 mail(s).");
}

TEST_F(Records, MessagesInboxAndFtp) {
    int64_t now = 5000;
    // Each reading of the clock gives a new number, so messages get different ids. The first one
    // delivered is 5000, which shows that the two refused commands before it took no reading.
    c.nowMs = [&] { return now++; };
    EXPECT_EQ(run("msg " + ip(B)), "Usage: msg <target_ip> <message>");
    EXPECT_EQ(run("msg 9.9.9.9 hi"), "ERROR: Computer not found: 9.9.9.9");
    EXPECT_EQ(run("msg " + ip(B) + " hello   there"), "Message sent to " + ip(B));
    // This refers into the inbox, so its fields are checked before another message is added and
    // may move the entries.
    const InboxMessage& m = pc(B).inbox.at(0);
    EXPECT_EQ(m.id, "5000");
    EXPECT_EQ(m.from, ip(A));
    EXPECT_EQ(m.body, "hello there");
    // Listing the inbox marks its messages as read: this first reply has the star and 1 unread,
    // the same command right after it has neither.
    EXPECT_EQ(run("inbox", B),
              "=== Inbox (1) \xE2\x80\x94 1 unread ===\n* [5000] from " + ip(A) + ": (message)\n  hello there\n");
    EXPECT_EQ(run("inbox", B),
              "=== Inbox (1) \xE2\x80\x94 0 unread ===\n  [5000] from " + ip(A) + ": (message)\n  hello there\n");
    // From a computer without an address.
    c.computers[{50, 50, 50}].pos = {50, 50, 50};
    // Called directly because this computer was only put in the table and has no address to pass.
    // The empty address is what turns the sender into "unknown".
    EXPECT_EQ(c.runCommand(c.computers.at({50, 50, 50}), "", "msg " + ip(B) + " hey"), "Message sent to " + ip(B));
    EXPECT_EQ(pc(B).inbox.back().from, "unknown");

    // The 101st message is refused until one is deleted.
    for (size_t i = pc(B).inbox.size(); i < 100; ++i) ASSERT_EQ(run("msg " + ip(B) + " x"), "Message sent to " + ip(B));
    // "msg" and "ftp send" fill the same inbox of 100, so both are refused here, each with its own
    // wording.
    EXPECT_EQ(run("msg " + ip(B) + " x"), "ERROR: Target inbox is full");
    EXPECT_EQ(run("ftp send " + pc(B).mac + " subj body"), "ERROR: Target FTP inbox full.");
    // Deleting moves the later messages down by one: the "unknown" message, second until now,
    // becomes number 0.
    EXPECT_EQ(run("ftp del 0", B), "Message deleted.");
    EXPECT_EQ(pc(B).inbox.size(), 99u);
    EXPECT_EQ(pc(B).inbox[0].from, "unknown");
    EXPECT_EQ(run("msg " + ip(B) + " x"), "Message sent to " + ip(B));

    // ftp on L: list, read, delete, send by MAC. Every computer has a MAC
    // of its own, though L's network took a number A's had before.
    EXPECT_NE(pc(L).mac, pc(A).mac);
    EXPECT_NE(pc(L).mac, pc(B).mac);
    EXPECT_NE(pc(A).mac, pc(B).mac);
    EXPECT_EQ(run("ftp", L), "FTP inbox is empty. Satellite messages and msgs appear here.");
    std::string lower = pc(L).mac;
    // std::tolower is undefined for negative values, so the character passes through unsigned char
    // first. The lower-case MAC is then not found, since MACs are compared with their case.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(run("ftp send " + lower + " hi there"), "ERROR: No computer found with MAC " + lower);
    EXPECT_EQ(run("ftp send " + pc(L).mac + " hi"), "Usage: ftp | ftp read <n> | ftp del <n> | ftp send <MAC> <subject> <body>");
    // The first word after the MAC is the subject and the remaining words are joined as the body,
    // so "hi there  you" gives "hi" and "there you".
    EXPECT_EQ(run("ftp send " + pc(L).mac + " hi there  you"), "FTP message sent to MAC:" + pc(L).mac);
    // Valid until "ftp del 0" below removes the message; the listings and the read in between
    // leave it in place.
    const InboxMessage& f = pc(L).inbox.at(0);
    EXPECT_EQ(f.from, ip(A) + " [MAC:" + pc(A).mac + "]");
    EXPECT_EQ(f.body, "there you");
    EXPECT_EQ(f.id.rfind("ftp-", 0), 0u);
    EXPECT_EQ(run("ftp", L), "=== FTP Inbox (1 messages) ===\n  [0] * From:" + f.from + " | hi\n");
    // L holds one message, so 0 is the sole good index and 1 is the first past the end. The other
    // words are negative, no number, or too large for an int.
    for (const char* bad : {"ftp read -1", "ftp read 1", "ftp read abc", "ftp read 99999999999", "ftp del -1",
                            "ftp del abc", "ftp del 99999999999"})
        EXPECT_EQ(run(bad, L), "ERROR: Invalid message index.") << bad;
    // Neither the refused reads nor the plain "ftp" listing mark a message as read, unlike
    // "inbox"; the successful read that follows does, and the star disappears.
    EXPECT_FALSE(pc(L).inbox[0].read);
    EXPECT_EQ(run("ftp read 0", L), "From: " + f.from + "\nSubject: hi\n---\nthere you");
    EXPECT_EQ(run("ftp", L), "=== FTP Inbox (1 messages) ===\n  [0]   From:" + f.from + " | hi\n");
    EXPECT_EQ(run("ftp read", L), "Usage: ftp | ftp read <n> | ftp del <n> | ftp send <MAC> <subject> <body>");
    EXPECT_EQ(run("ftp get 0", L), "Usage: ftp | ftp read <n> | ftp del <n> | ftp send <MAC> <subject> <body>");
    EXPECT_EQ(run("ftp del 0", L), "Message deleted.");
    EXPECT_EQ(run("ftp del 0", L), "ERROR: Invalid message index.");
}

TEST_F(Records, ZipFolderBesideAComputer) {
    // The folder is looked for before the subcommand is judged: the same word "frob" gets the
    // usage line further down, once a folder stands beside A.
    EXPECT_EQ(run("zip frob"), "ERROR: No ZipFolder block adjacent to this computer.\nPlace a ZipFolder block next to it.");
    // A folder away from A, to show that the name is built from the cell with its minus sign kept.
    // It does not answer for A, as the last check of this test confirms.
    place({10, 64, -3}, B_ZIP_FOLDER);
    EXPECT_EQ(c.zipFolders.at({10, 64, -3}).name, "zipfolder_10_64_-3");
    place({0, 10, -1}, B_ZIP_FOLDER);  // beside A (and only A)
    const std::string name = "zipfolder_0_10_-1";
    EXPECT_EQ(run("zip"), "ZIP [" + name + "] is empty.\nUse: zip add <filename>  to archive a file from this computer.");
    EXPECT_EQ(run("zip LIST"), run("zip"));
    EXPECT_EQ(run("zip add"), "Usage: zip add <filename>");
    EXPECT_EQ(run("zip add notes"), "ERROR: File not found on this computer: notes");
    run("write notes hello");
    run("write seven 1234567");
    EXPECT_EQ(run("zip add notes"), "Archived 'notes' into " + name);
    EXPECT_EQ(run("zip ADD seven"), "Archived 'seven' into " + name);
    const std::string listing = run("zip list");
    // The header adds up the archived contents: "hello" and "1234567" are 5 + 7 = 12 bytes. Only
    // the start is compared, so the order of the files does not matter.
    EXPECT_EQ(listing.rfind("=== ZIP: " + name + " (2 files, 12 bytes) ===\n", 0), 0u) << listing;
    EXPECT_NE(listing.find("  seven  (7 bytes)\n"), std::string::npos);
    // Extract overwrites the computer's file with the archived copy.
    run("write notes changed");
    EXPECT_EQ(run("zip extract notes"), "Extracted 'notes' to this computer.");
    EXPECT_EQ(pc(A).files.at("notes").content, "hello");
    EXPECT_EQ(run("zip extract nope"), "ERROR: File not in zip: nope");
    EXPECT_EQ(run("zip rm notes"), "Removed 'notes' from zip.");
    EXPECT_EQ(run("zip remove notes"), "ERROR: File not in zip: notes");
    EXPECT_EQ(run("zip frob"), "Usage: zip list | add <file> | extract <file> | rm <file>");
    // Placing again keeps the archive; breaking drops it with its files.
    place({0, 10, -1}, B_ZIP_FOLDER);
    // "notes" was removed above, so "seven" is the one file left, and it must survive the second
    // placing.
    EXPECT_EQ(c.zipFolders.at({0, 10, -1}).files.size(), 1u);
    c.notifyBlockBroken({0, 10, -1});
    EXPECT_EQ(c.zipFolders.count({0, 10, -1}), 0u);
    EXPECT_EQ(run("zip").rfind("ERROR: No ZipFolder", 0), 0u);
}

TEST_F(Records, ZipFolderHoldsAtMost256Files) {
    place({0, 10, -1}, B_ZIP_FOLDER);
    ZipFolderData& zip = c.zipFolders.at({0, 10, -1});
    // Filled directly to reach the limit without 256 commands; the names z0 to z255 matter for the
    // replacement and the extraction below.
    for (int i = 0; i < 256; ++i) zip.files["z" + std::to_string(i)] = ComputerFile{};
    run("write extra x");
    EXPECT_EQ(run("zip add extra"), "ERROR: Disk full");
    EXPECT_EQ(zip.files.size(), 256u);
    run("write z0 x");
    EXPECT_EQ(run("zip add z0"), "Archived 'z0' into zipfolder_0_10_-1");  // a replacement fits
    // A computer that is full takes no new file out of the archive.
    for (int i = 0; i < 256 - 2; ++i) run("write c" + std::to_string(i) + " x");
    // A already holds "extra" and "z0", so 254 more files make 256. "z1" is not among them, so
    // extracting it would need a new place.
    ASSERT_EQ(pc(A).files.size(), 256u);
    EXPECT_EQ(run("zip extract z1"), "ERROR: Disk full");
}

TEST_F(Records, ProbeForms) {
    const int a = pc(A).networkId;
    const std::string na = std::to_string(a);
    const std::string local = run("probe");
    const std::string head = "=== Local Network Probe ===\n  Network ID : NET-" + na + "\n  Network MAC: " +
                             c.networkMacs.at(a) + "\n  This computer:\n    IP : " + ip(A) + "\n    MAC: " +
                             pc(A).mac + "\n  All computers on this network:\n";
    // An assertion, not an expectation: the rest of the reply is cut off at the length of this
    // head, which makes sense only if the head matched.
    ASSERT_EQ(local.rfind(head, 0), 0u) << local;
    const std::string lineA = "    " + ip(A) + "  MAC: " + pc(A).mac + "\n";
    const std::string lineB = "    " + ip(B) + "  MAC: " + pc(B).mac + "\n";
    const std::string rest = local.substr(head.size());
    EXPECT_TRUE(rest == lineA + lineB || rest == lineB + lineA) << rest;  // the asking computer twice

    // A computer on no network.
    c.computers[{50, 50, 50}].pos = {50, 50, 50};
    EXPECT_EQ(c.runCommand(c.computers.at({50, 50, 50}), "", "probe"),
              "=== Local Network Probe ===\n  Network ID : NET-0\n  Network MAC: ??:??:??:??:??:??\n  This computer:\n"
              "    IP : \n    MAC: \n  All computers on this network:\n");

    // The word as typed: "07" and "7x" read network 7.
    for (int i = 0; i < 6; ++i) place({100 + 3 * i, 10, 100}, B_COPPER_WIRE);  // more networks
    // The six wires stand 3 cells apart and do not touch, so each forms a network of its own and
    // the numbering reaches 7.
    ASSERT_TRUE(c.networkMembers.count(7));
    for (const std::string& w : {std::string("07"), std::string("7x")}) {
        const std::string r = run("probe " + w);
        EXPECT_EQ(r.rfind("=== Network " + w + " ===\n  Network ID : NET-" + w + "\n  Network MAC: " + c.networkMacs.at(7) +
                              "\n  Computers  : ", 0), 0u) << r;
    }
    // "ALL" fails because the keyword is matched in lower case only, and "0" fails although a
    // computer on no network shows NET-0.
    for (const char* bad : {"ALL", "abc", "99999999999", "-1", "0"})
        EXPECT_EQ(run(std::string("probe ") + bad), std::string("ERROR: Network ") + bad + " not found.") << bad;

    const int a2 = pc(A).networkId;  // the new wires numbered the networks anew
    const std::string all = run("probe all");
    EXPECT_EQ(all.rfind("=== Reachable Networks ===\n", 0), 0u);
    EXPECT_NE(all.find("  NET-" + std::to_string(a2) + "  MAC: " + c.networkMacs.at(a2) + "  [2 computers, 3 blocks]\n"),
              std::string::npos);
    EXPECT_NE(all.find("  NET-7  MAC: " + c.networkMacs.at(7) + "  [0 computers, 1 blocks]\n"), std::string::npos);
    Circuitry empty;
    // The index alone creates the computer's entry. No block is registered, so there is no network
    // to list.
    empty.computers[{0, 0, 0}];
    EXPECT_EQ(empty.runCommand(empty.computers.at({0, 0, 0}), "", "probe all"), "No networks found.");
}

// Everything a numeric word could change, as text.
std::string snapshot(const Circuitry& c) {
    std::string out;
    for (glm::ivec3 p : {glm::ivec3{0, 10, 0}, glm::ivec3{2, 10, 0}, glm::ivec3{20, 10, 0}}) {
        const ComputerData& pc = c.computers.at(p);
        for (const auto& s : pc.inventory) out += std::to_string(s.block) + "x" + std::to_string(s.count) + ",";
        // The read flag is part of the text, so a refused "ftp read" that still marked a message
        // would change the snapshot.
        for (const InboxMessage& m : pc.inbox) out += m.id + (m.read ? "r" : "u") + ";";
        out += "|";
    }
    return out;
}

TEST_F(Records, EveryNumericWordRefusesWhatHoldsNoNumber) {
    // Gives A items to transfer and messages to read or delete, so a word wrongly taken as a
    // number would have something to change.
    run("give 1 64");
    run("give 3 5");
    run("msg " + ip(A) + " one");
    run("msg " + ip(A) + " two");
    const std::string a = ip(A), b = ip(B);
    // "#" marks the place of the word under test; the other arguments are good, so the refusal
    // comes from that word. "give 1 #" becomes "give 1 abc", for instance.
    const std::vector<std::string> forms = {"give #",           "give 1 #",           "transfer " + a + " " + b + " #",
                                            "transfer " + a + " " + b + " 1 #", "ftp read #", "ftp del #",
                                            "probe #"};
    const std::string before = snapshot(c);
    for (const std::string& form : forms)
        for (const std::string word : {"abc", "99999999999", "-1"}) {
            std::string line = form;
            line.replace(line.find('#'), 1, word);
            const std::string reply = run(line);
            // The error wording differs between commands, so only the prefix is checked, and the
            // line is shown on failure to tell which form and word it was.
            EXPECT_EQ(reply.rfind("ERROR: ", 0), 0u) << line << " -> " << reply;
            EXPECT_EQ(snapshot(c), before) << line;
        }
}

TEST_F(Records, InventoryListing) {
    EXPECT_EQ(run("inv"), "=== Inventory (0/27 slots) ===\n  (empty)\n");
    run("give 1 64");
    run("give 3 5");
    EXPECT_EQ(run("INVENTORY extra words"), "=== Inventory (2/27 slots) ===\n  [0] type=1 x64\n  [1] type=3 x5\n");
    // Set directly to try slot contents one by one. A slot is listed and counted only with a block
    // other than 0 and a count above 0, so of these four just slot 8 joins the two given before,
    // under its own slot number.
    pc(A).inventory[5] = {0, 4};   // no block
    pc(A).inventory[6] = {9, 0};   // no count
    pc(A).inventory[7] = {9, -2};  // negative
    pc(A).inventory[8] = {9, 1};
    EXPECT_EQ(run("inv"), "=== Inventory (3/27 slots) ===\n  [0] type=1 x64\n  [1] type=3 x5\n  [8] type=9 x1\n");
}

}  // namespace
