// The Cobaltix shell: word splitting, the command table in its fixed order
// and the commands the shell answers itself.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "circuitry/circuitry.h"
#include "circuitry/line_fields.h"
#include "circuitry/circuitry_rules.h"
#include "circuitry/terminal_limits.h"
#include "input/console/console_commands.h"
#include "circuitry/ascii_lower.h"

namespace {


// The highest block id that give and transfer accept. Ids must also fit the uint16_t of an
// inventory slot, which both commands cast to.
constexpr int32_t MAX_BLOCK_ID = 396;

// The comparison is exact, so the caller lowers the word first, as replaysToPeers does. A new
// command that moves currency belongs in this list, or its line would be replayed on the other
// machines.
bool isCurrencyWord(const std::string& w) {
    static const char* const words[] = {"send",   "wallet", "balance", "stopminer", "startminer",
                                        "minerstatus", "server", "vote", "propose", "lottery"};
    for (const char* c : words)
        if (w == c) return true;
    return false;
}

// Puts the tail of a split line back together with one space between words. Runs of blanks outside
// quotes shrink to one, while blanks inside quotes survive because they are part of a word. A
// start past the end gives an empty string.
std::string joinFrom(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

// Either zero makes a slot free, so a block id left beside a count of 0 does not reserve it.
bool emptySlot(const ComputerData::InventorySlot& s) { return s.block == 0 || s.count == 0; }

}  // namespace

// A quote mark only switches whether a space splits; it is dropped itself and may stand inside a
// word, so a"b c"d becomes the single word ab cd. An unclosed quote runs to the end of the line,
// and an empty pair of quotes yields no word at all. Tabs do not split.
std::vector<std::string> Circuitry::splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ' ' && !quoted) {
            if (!cur.empty()) words.push_back(std::move(cur));
            // A moved-from string has no promised content, so the clear is what makes the next
            // word start empty.
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) words.push_back(std::move(cur));
    return words;
}

const std::string& Circuitry::helpText() {
    // The text is joined once, on the first call, and lives as long as the program, so the
    // returned reference stays valid.
    static const std::string text = [] {
        static const char* const lines[] = {
            "=== Cobaltix Commands ===",
            "  help                Show this help",
            "  ip                  Show this computer's IP",
            "  networks            Show all known networks",
            "  ping <ip>           Ping another computer",
            "  mail                Show incoming mail queue",
            "  mail clear          Clear mail queue",
            "  mail <ip> <cmd>     Send command to computer at <ip>",
            "  msg <ip> <text>     Send inbox message",
            "  inbox               Read inbox messages",
            "  inv                 Show inventory",
            "  give <block> [n]    Add block to inventory",
            "  transfer <f> <t> <block> [n]  Move items",
            "  ls                  List files",
            "  cat <file>          Read file",
            "  write <file> <text> Write file",
            "  rm <file>           Delete file",
            // The password gates the gateway only; changing one that is set
            // takes the current one after the new one.
            "  passwd <new> [old]  Set gateway password",
            "  gateway en|dis|clear  Manage gateway",
            "  auth <pw>           Authenticate",
            "--- ZipFolder ---",
            "  zip list            List files in attached zip block",
            "  zip add <file>      Archive a file into the zip",
            "  zip extract <file>  Extract a file from the zip",
            "  zip rm <file>       Remove a file from the zip",
            "--- Camera ---",
            "  camera list              List security cameras on network",
            "  camera view <CAM-ip>     Switch to camera POV",
            "  camera <CAM-ip> status   Show camera info",
            "  camera <CAM-ip> enable   Enable camera",
            "  camera <CAM-ip> disable  Disable camera",
            "  camera <CAM-ip> fov <n>  Set field of view (10-170 deg)",
            "  camera <CAM-ip> motion   Show motion detection data",
            "--- Handycam ---",
            "  handycam list            List handycams on this network",
            "  handycam <HC-ip> start   Start recording",
            "  handycam <HC-ip> stop    Stop recording",
            "  handycam <HC-ip> status  Show frame count / duration",
            "  handycam <HC-ip> clear   Erase recording",
            "--- Satellite ---",
            "  sat launch          Launch your satellite",
            "  sat list            List all satellites",
            "  sat status <SAT-n>  Show orbit info",
            "  sat send <SAT-n> <netId> message <text>",
            "  sat send <SAT-n> <netId> video <HC-ip>",
            "  sat send <SAT-n> <netId> file <filename>",
            "--- Blockchain ---",
            "  wallet new|show|set|import|export|list",
            "  balance [addr]      Show BTC balance",
            "  send <addr> <amt>   Send BTC",
            "  startminer <addr> [ip...]  Start mining",
            "  stopminer [ip...]   Stop mining",
            "  minerstatus [ip]    Mining stats",
            "  server info|log|proposals",
            "  vote <id> yes|no    Vote on proposal",
            "  propose <cat> <cost> <title>  Submit proposal",
            "  lottery create|list|info|buy  Lottery system",
            "--- Network ---",
            "  probe               Show this network's ID and MAC",
            "  probe <netId>       Show a specific network's info",
            "  probe all           List all known networks with MACs",
            "--- FTP Inbox ---",
            "  ftp                 List inbox messages",
            "  ftp read <n>        Read message by index",
            "  ftp del <n>         Delete message by index",
            "  ftp send <MAC> <subject> <body>  Send message to MAC",
            "--- Cinema Camera ---",
            "  cinema list           List recorded clips for this computer",
            "  cinema open <clip>    Print path of a clip folder",
        };
        std::string t;
        for (const char* l : lines) t += std::string(l) + "\n";
        return t;
    }();
    return text;
}

// terminalSubmit asks this before it sends a typed line to the other players. Currency words and
// "shop buy" answer false and run only where they were typed; a plain "shop" is still replayed.
// The words go through the same splitting and lowering as in runCommand, so "SEND" or a quoted
// "send" cannot be judged differently in the two places.
bool Circuitry::replaysToPeers(const std::string& line) {
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) return true;
    const std::string w = asciiLower(words[0]);
    if (isCurrencyWord(w)) return false;
    return !(w == "shop" && words.size() >= 2 && asciiLower(words[1]) == "buy");
}

std::string Circuitry::executeCommand(const std::string& ip, const std::string& line) {
    ComputerData* computer = getComputerByIp(ip);
    if (!computer && terminalOpen) {
        // An address that matches no computer falls back to the one whose terminal is open. The ip
        // passed on remains the one asked for, not that computer's own.
        auto it = computers.find(terminalPos);
        if (it != computers.end()) computer = &it->second;
    }
    if (!computer) return "ERROR: Computer not found (IP: " + ip + ")";
    return runCommand(*computer, ip, line);
}

// Tries the rows from top to bottom and returns the first answer as text, with lines parted by
// line breaks. Only the first word is lowered; subcommands and names keep their case. For the
// device, blockchain, mod and shop rows an empty reply means "not mine" and the line moves on, so
// a handler that has taken a command must return some text.
std::string Circuitry::runCommand(ComputerData& computer, const std::string& ip, const std::string& line) {
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) return "";
    const std::string cmd = asciiLower(words[0]);
    const CircuitryRules& rules = g_circuitryRules;

    if (cmd == "help") return helpText();
    if (cmd == "ip") {
        if (computer.ip.empty()) return "This computer has no IP (not connected to a network).";
        return "IP: " + computer.ip + "\nNetwork: " + std::to_string(computer.networkId);
    }
    if (cmd == "networks" || cmd == "net") return cmdNetworks();
    if (cmd == "ping") {
        if (words.size() < 2) return "Usage: ping <ip>";
        const ComputerData* other = getComputerByIp(words[1]);
        if (!other) return "ERROR: No response from " + words[1];
        return "PONG from " + words[1] + " (network " + std::to_string(other->networkId) + ")";
    }
    // Mail gets the raw line besides the words, because splitting has already dropped the quotes
    // of a command meant for another computer.
    if (cmd == "mail") return cmdMailWords(computer, words, line);
    if (cmd == "inv" || cmd == "inventory") return cmdInventory(computer);
    if (cmd == "give") return cmdGive(computer, words);
    if (cmd == "transfer") return cmdTransfer(words);
    if (cmd == "inbox") return cmdInbox(computer);
    if (cmd == "msg") {
        if (words.size() < 3) return "Usage: msg <target_ip> <message>";
        return cmdMsg(computer.pos, words[1], joinFrom(words, 2));
    }
    if (cmd == "ls" || cmd == "list" || cmd == "dir") return cmdList(computer);
    if (cmd == "cat" || cmd == "read") {
        if (words.size() < 2) return "Usage: cat <filename>";
        return cmdCat(computer, words[1]);
    }
    if (cmd == "write") {
        if (words.size() < 3) return "Usage: write <filename> <content>";
        return cmdWrite(computer, words[1], joinFrom(words, 2));
    }
    if (cmd == "rm" || cmd == "delete") {
        if (words.size() < 2) return "Usage: rm <filename>";
        return cmdRm(computer, words[1]);
    }
    if (cmd == "zip") return cmdZip(computer, words);
    // A device row with an empty reply passes the line on.
    if (cmd == "camera" || cmd == "cam") {
        if (std::string r = rules.cmdCamera(*this, computer, words); !r.empty()) return r;
    } else if (cmd == "handycam") {
        if (std::string r = cmdHandycam(computer, words); !r.empty()) return r;
    } else if (cmd == "sat" || cmd == "satellite") {
        if (std::string r = cmdSat(computer, words); !r.empty()) return r;
    }
    // This is called for every command not answered above, whatever its word. Its reply must be
    // empty for words it does not know, or passwd, gateway, auth and all rows below would never be
    // reached.
    if (std::string r = rules.cmdBlockchain(*this, computer, cmd, words); !r.empty()) return r;
    if (cmd == "passwd" || cmd == "password") return cmdPasswd(computer, words);
    if (cmd == "gateway") {
        if (words.size() < 2) return "Usage: gateway enable|disable|clear";
        if (words[1] == "enable") {
            // The gateway can be enabled only once a password exists. Disabling it and clearing
            // the sessions need none.
            if (computer.password.empty()) return "ERROR: Set a password first.";
            computer.gatewayEnabled = true;
            return "Gateway mode ENABLED.";
        }
        if (words[1] == "disable") {
            computer.gatewayEnabled = false;
            return "Gateway mode DISABLED.";
        }
        if (words[1] == "clear") {
            // The count is taken first because the reply reports how many sessions the clear
            // removed.
            const size_t n = computer.authSessions.size();
            computer.authSessions.clear();
            return "Cleared " + std::to_string(n) + " session(s).";
        }
        return "Unknown gateway command.";
    }
    if (cmd == "auth" || cmd == "login") {
        if (words.size() < 2) return "Usage: auth <password>";
        if (computer.password.empty()) return "This computer requires no authentication.";
        if (words[1] != computer.password) return "Authentication FAILED.";
        // The session is stored under a fixed name, not under the player who typed the password.
        computer.authSessions.insert("player");
        return "Authentication successful. Welcome.";
    }
    // Mods come after the built-in rows above, so none of those can be
    // replaced; a mod may take the place of the rows below.
    if (std::string r = g_consoleHooks.modCommand(cmd, joinFrom(words, 1)); !r.empty()) return r;
    // The handler gets the words after "shop" itself. If it has no answer, no row below matches
    // and the line ends as an unknown command.
    if (cmd == "shop") {
        if (std::string r = rules.cmdShop(*this, std::vector<std::string>(words.begin() + 1, words.end()));
            !r.empty())
            return r;
    }
    if (cmd == "probe") return cmdProbe(computer, words);
    if (cmd == "ftp") return cmdFtp(computer, words);
    // The clip folder is named after the ip this call was given, so cinema takes that and not the
    // computer.
    if (cmd == "cinema") return cmdCinema(ip, words);
    return "Unknown command: " + words[0] + ". Type 'help' for commands.";
}

std::string Circuitry::cmdNetworks() {
    if (networkMembers.empty()) return "No networks found.";
    std::string out = "=== Networks ===\n";
    for (const auto& [id, members] : networkMembers) {
        size_t comps = 0;
        // Members are the positions of all blocks in the network; count adds 1 where a computer
        // stands and 0 elsewhere.
        for (const glm::ivec3& p : members) comps += computers.count(p);
        out += "  Network " + std::to_string(id) + " \xE2\x80\x94 " + std::to_string(members.size()) + " blocks, " +
               std::to_string(comps) + " computer(s)\n";
    }
    return out;
}

// Walks the slots in order and uses the first that is free or already holds the block. A free slot
// ahead of an existing stack therefore starts a second stack: with a free slot followed by 3 of
// block 5, "give 5 2" leaves 2 and 3. cmdTransfer differs, looking for a stack first.
std::string Circuitry::cmdGive(ComputerData& computer, const std::vector<std::string>& words) {
    if (words.size() < 2) return "Usage: give <block> [count]";
    const std::optional<int32_t> block = readCommandInt(words[1]);
    if (!block) return "ERROR: Invalid block id '" + words[1] + "'";
    if (*block < 1 || *block > MAX_BLOCK_ID) return "ERROR: Invalid block id";
    int32_t count = 1;
    if (words.size() >= 3) {
        const std::optional<int32_t> n = readCommandInt(words[2]);
        if (!n) return "ERROR: Invalid count '" + words[2] + "'";
        if (*n < 0) return "ERROR: Count must not be negative";
        count = *n;
    }
    for (auto& slot : computer.inventory) {
        if (emptySlot(slot)) {
            slot.block = static_cast<uint16_t>(*block);
            slot.count = std::max(count, 1);
        } else if (slot.block == *block) {
            // The room is found by subtraction because the sum itself could overflow. With
            // 2147483640 in the slot and 10 to add, the limit is 2147483637, so the stack is
            // refused. The count is known not to be negative here, which keeps the subtraction in
            // range.
            if (slot.count > INT32_MAX - count) return "ERROR: Stack is full";
            slot.count += count;
        } else {
            // A slot with another block moves on to the next; the two branches above fall through
            // to the reply instead.
            continue;
        }
        return "Added " + std::to_string(count) + "x block " + words[1];
    }
    return "ERROR: Inventory full";
}

// Both ends are named in the words, so the computer running the command plays no part. Everything
// that can be checked up front is checked before a slot changes, and the one later failure, no
// room at the destination, puts the source slot back.
std::string Circuitry::cmdTransfer(const std::vector<std::string>& words) {
    if (words.size() < 4) return "Usage: transfer <from_ip> <to_ip> <block> [count]";
    int32_t count = 1;
    if (words.size() >= 5) {
        const std::optional<int32_t> n = readCommandInt(words[4]);
        if (!n) return "ERROR: Invalid count '" + words[4] + "'";
        if (*n < 0) return "ERROR: Count must not be negative";
        count = *n;
    }
    ComputerData* src = getComputerByIp(words[1]);
    if (!src) return "ERROR: Source computer not found: " + words[1];
    ComputerData* dst = getComputerByIp(words[2]);
    if (!dst) return "ERROR: Dest computer not found: " + words[2];
    if (src->networkId != dst->networkId) return "ERROR: Computers on different networks";
    const std::optional<int32_t> word3 = readCommandInt(words[3]);
    if (!word3) return "ERROR: Invalid block id";
    // An id out of range becomes 0, the mark of a free slot. The search below also wants a count
    // above 0, so such an id normally ends as "Item not found".
    const int32_t block = (*word3 < 1 || *word3 > MAX_BLOCK_ID) ? 0 : *word3;
    ComputerData::InventorySlot* from = nullptr;
    for (auto& s : src->inventory)
        if (s.block == block && s.count > 0) {
            from = &s;
            break;
        }
    if (!from) return "ERROR: Item not found in source inventory";
    // The whole slot is copied, not just the count, because emptying it also wipes the block id
    // that a refused move must bring back.
    const ComputerData::InventorySlot before = *from;
    // Only the first matching stack is drawn from, and no more than it holds: asking for 10 from a
    // stack of 4 moves 4, and the reply names 4.
    const int32_t moved = std::min(count, from->count);
    // Source and destination may be the same computer, so the source is reduced before the
    // destination is searched. Moving 3 out of a stack of 10 leaves 7, the search finds that same
    // slot, and it ends at 10 again.
    from->count -= moved;
    if (from->count == 0) from->block = 0;
    // An existing stack of the block is preferred; a free slot is looked for only if there is
    // none.
    ComputerData::InventorySlot* to = nullptr;
    for (auto& s : dst->inventory)
        if (s.block == block) {
            to = &s;
            break;
        }
    if (!to)
        for (auto& s : dst->inventory)
            if (emptySlot(s)) {
                to = &s;
                break;
            }
    // A stack that would pass the counter's range is as full as no slot.
    if (!to || (to->block == block && to->count > INT32_MAX - moved)) {
        *from = before;
        return "ERROR: Destination inventory full";
    }
    if (to->block == block) {
        to->count += moved;
    } else {
        to->block = static_cast<uint16_t>(block);
        to->count = moved;
    }
    return "Transferred " + std::to_string(moved) + "x block " + words[3] + " from " + words[1] + " to " + words[2];
}

// Without a new password this only reports whether one is set and the gateway's state; the
// password itself is not printed.
std::string Circuitry::cmdPasswd(ComputerData& computer, const std::vector<std::string>& words) {
    if (words.size() < 2) {
        if (!computer.password.empty())
            return std::string("Password is set. Gateway: ") + (computer.gatewayEnabled ? "enabled" : "disabled");
        return "No password set.\nUsage: password <new_password>";
    }
    // The length is counted in bytes: "abc" is refused and "abcd" passes. This comes before the
    // check of the current password, so a short word gets this reply either way.
    if (words[1].size() <= 3) return "ERROR: Password must be >= 4 chars";
    // Whoever reaches the terminal may not simply replace a password that
    // is set: the current one comes after the new one.
    if (!computer.password.empty() && (words.size() < 3 || words[2] != computer.password))
        return "ERROR: Current password required: passwd <new> <current>";
    if (!fitsLineField(words[1])) return "ERROR: A password may not hold \"|\" or a line break";
    // Only the password changes. The gateway setting and the open sessions stay as they are, and
    // "gateway clear" is what ends the sessions.
    computer.password = words[1];
    return "Password set successfully.";
}

// Only reads the disk: it lists the clip folders kept for one ip or prints the path of one, and
// opens nothing. The file system calls that touch the disk take an error code, so an unreadable
// folder shortens the listing instead of throwing out of the shell.
std::string Circuitry::cmdCinema(const std::string& ip, const std::vector<std::string>& words) {
    namespace fs = std::filesystem;
    const char* home = std::getenv("HOME");
    const std::string dir = std::string(home ? home : "/root") + "/.config/Brackenhold/cinema/" + ip;
    std::error_code ec;
    if (words.size() == 1 || words[1] == "list") {
        if (!fs::exists(dir, ec)) return "No cinema clips for " + ip;
        std::vector<std::pair<std::string, size_t>> clips;
        // increment with an error code replaces ++it, which would throw on a failed read. The loop
        // stops at the first error and lists what it has so far.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            // Each entry has its own error code, so one clip folder that cannot be read does not
            // end the outer loop; it is listed with the files counted until then.
            std::error_code e2;
            if (!fs::is_directory(it->path(), e2)) continue;
            size_t mp4 = 0;
            // Counts files directly inside the clip folder, with the extension compared by case,
            // so ".MP4" is left out.
            for (fs::directory_iterator f(it->path(), e2); !e2 && f != end; f.increment(e2))
                if (f->path().extension() == ".mp4") ++mp4;
            clips.emplace_back(it->path().filename().string(), mp4);
        }
        // One order on every listing: the directory's own is arbitrary.
        std::sort(clips.begin(), clips.end());
        std::string out = "=== Cinema clips for " + ip + " ===\n";
        for (const auto& [name, mp4] : clips) {
            out += "  " + name;
            if (mp4 > 0) out += "  [" + std::to_string(mp4) + " mp4]";
            out += "\n";
        }
        // A folder that exists but holds no clips still gets the heading; a missing folder was
        // answered above with its own line.
        if (clips.empty()) out += "  (none)\n";
        return out;
    }
    // "open" without a clip name falls through to the usage line.
    if (words[1] == "open" && words.size() >= 3) {
        const std::string& clip = words[2];
        // Only a clip folder's own name: no way out of the clip folder.
        if (clip.find('/') != std::string::npos || clip.find("..") != std::string::npos)
            return "Clip not found: " + clip;
        const std::string path = dir + "/" + clip;
        if (!fs::exists(path, ec)) return "Clip not found: " + clip;
        return "Clip path: " + path;
    }
    return "Usage: cinema list | cinema open <clip>";
}
