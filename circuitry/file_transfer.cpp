// The ftp command: the inbox by index, and messages sent to a MAC address.
#include "circuitry/circuitry.h"
#include "circuitry/line_fields.h"
#include "circuitry/terminal_limits.h"

namespace {
const char* const FTP_USAGE = "Usage: ftp | ftp read <n> | ftp del <n> | ftp send <MAC> <subject> <body>";

// The index word as a valid position in the inbox, if it is one.
std::optional<size_t> messageIndex(const std::string& word, size_t count) {
    // The sign is tested before the cast, so a negative number never turns into a huge unsigned
    // one. With three messages 0 to 2 pass while 3 and -1 are refused; an empty inbox refuses
    // every index.
    const std::optional<int32_t> n = readCommandInt(word);
    if (!n || *n < 0 || static_cast<size_t>(*n) >= count) return std::nullopt;
    return static_cast<size_t>(*n);
}
}  // namespace

// Each branch tests the word count before it reads its arguments, and words past the index of read
// or del are ignored.
std::string Circuitry::cmdFtp(ComputerData& computer, const std::vector<std::string>& words) {
    auto& inbox = computer.inbox;
    if (words.size() == 1) {
        if (inbox.empty()) return "FTP inbox is empty. Satellite messages and msgs appear here.";
        std::string out = "=== FTP Inbox (" + std::to_string(inbox.size()) + " messages) ===\n";
        // The number shown is the position in the inbox, the same one read and del take.
        for (size_t i = 0; i < inbox.size(); ++i)
            out += "  [" + std::to_string(i) + "] " + (inbox[i].read ? "  " : "* ") + "From:" + inbox[i].from +
                   " | " + inbox[i].subject + "\n";
        return out;
    }
    const std::string& sub = words[1];
    if (words.size() >= 3 && sub == "read") {
        const std::optional<size_t> i = messageIndex(words[2], inbox.size());
        if (!i) return "ERROR: Invalid message index.";
        // A reference, so the read mark stays in the inbox and the list drops its star.
        InboxMessage& m = inbox[*i];
        m.read = true;
        return "From: " + m.from + "\nSubject: " + m.subject + "\n---\n" + m.body;
    }
    if (words.size() >= 3 && sub == "del") {
        const std::optional<size_t> i = messageIndex(words[2], inbox.size());
        if (!i) return "ERROR: Invalid message index.";
        // Later messages move down one place: after deleting 1, the former 2 answers to 1.
        inbox.erase(inbox.begin() + static_cast<std::ptrdiff_t>(*i));
        return "Message deleted.";
    }
    if (words.size() >= 5 && sub == "send") {
        const std::string& mac = words[2];
        ComputerData* target = nullptr;
        // The sender's own computer is not skipped, so a message to its own MAC lands in its own
        // inbox.
        for (auto& [p, c] : computers)
            if (c.mac == mac) {
                target = &c;
                break;
            }
        if (!target) return "ERROR: No computer found with MAC " + mac;
        // A full inbox refuses the new message; no older one is dropped for it.
        if (target->inbox.size() >= terminal_limits::INBOX) return "ERROR: Target FTP inbox full.";
        const std::string from = computer.ip + " [MAC:" + computer.mac + "]";
        if (!fitsLineField(from) || !fitsLineField(words[3]))
            return "ERROR: A sender or subject may not hold \"|\" or a line break.";
        InboxMessage m;
        m.id = "ftp-" + std::to_string(nowMs());
        m.from = from;
        m.subject = words[3];
        // Words from the fifth on are joined by single spaces: "ftp send M hi see you" has subject
        // "hi" and body "see you".
        for (size_t i = 4; i < words.size(); ++i) m.body += (i > 4 ? " " : "") + words[i];
        m.time = nowMs();
        target->inbox.push_back(std::move(m));
        return "FTP message sent to MAC:" + mac;
    }
    // Reached by an unknown subcommand or one with too few words, such as "ftp read" with no
    // index.
    return FTP_USAGE;
}
