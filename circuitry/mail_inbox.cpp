// A computer's two incoming queues: signal mail and the inbox of messages.
#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"

// Trims before adding, so the new packet always fits. With a limit of 10, a queue of 12 loses its
// 3 oldest, and the push brings it back to 10.
void Circuitry::queueMail(ComputerData& computer, const std::string& text) {
    auto& q = computer.mail;
    // The newest packets are the ones worth reading; a wire that fires
    // every frame must not grow the queue for ever.
    if (q.size() >= terminal_limits::MAIL_QUEUE) q.erase(q.begin(), q.begin() + (q.size() - terminal_limits::MAIL_QUEUE + 1));
    q.push_back({text, nowMs()});
}

std::string Circuitry::cmdMailWords(ComputerData& computer, const std::vector<std::string>& words,
                                    const std::string& line) {
    // Tested before any address lookup, so "clear" is never taken for a target. It empties the
    // sender's own queue, whatever words follow.
    if (words.size() >= 2 && words[1] == "clear") {
        const size_t n = computer.mail.size();
        computer.mail.clear();
        return "Cleared " + std::to_string(n) + " mail(s).";
    }
    // An address without text also lands here and lists this computer's own mail; nothing is sent.
    if (words.size() < 3) return cmdMail(computer);
    const std::string& ip = words[1];
    // The text as typed after "mail <ip> ", quotes and spaces included.
    const size_t from = words[0].size() + words[1].size() + 2;
    const std::string text = from < line.size() ? line.substr(from) : std::string();
    ComputerData* target = getComputerByIp(ip);
    if (!target) return "ERROR: Computer not found: " + ip;
    queueMail(*target, text);
    return "Mail sent to " + ip;
}

std::string Circuitry::cmdMail(ComputerData& computer) {
    if (computer.mail.empty()) return "Mail queue is empty.";
    std::string out = "=== Mail Queue (" + std::to_string(computer.mail.size()) + ") ===\n";
    for (const MailPacket& m : computer.mail) out += "  [" + std::to_string(m.time) + "] " + m.text + "\n";
    return out;
}

// Unlike queueMail, which drops old packets to make room, a full inbox refuses the new message and
// keeps what it holds. A sender without an address still gets through, signed "unknown".
std::string Circuitry::cmdMsg(glm::ivec3 from, const std::string& targetIp, const std::string& text) {
    ComputerData* target = getComputerByIp(targetIp);
    if (!target) return "ERROR: Computer not found: " + targetIp;
    auto ip = posToIp.find(from);
    const std::string sender = ip == posToIp.end() ? std::string("unknown") : ip->second;
    if (target->inbox.size() >= terminal_limits::INBOX) return "ERROR: Target inbox is full";
    InboxMessage m;
    m.id = std::to_string(nowMs());
    m.from = sender;
    m.subject = "(message)";
    m.body = text;
    m.time = nowMs();
    target->inbox.push_back(std::move(m));
    return "Message sent to " + targetIp;
}

std::string Circuitry::cmdInbox(ComputerData& computer) {
    if (computer.inbox.empty()) return "Inbox is empty.";
    size_t unread = 0;
    // Counted before the loop below marks each message read, so the heading and the "*" marks show
    // the state before this listing.
    for (const InboxMessage& m : computer.inbox) unread += m.read ? 0 : 1;
    std::string out = "=== Inbox (" + std::to_string(computer.inbox.size()) + ") \xE2\x80\x94 " +
                      std::to_string(unread) + " unread ===\n";
    for (InboxMessage& m : computer.inbox) {
        out += std::string(m.read ? "  " : "* ") + "[" + m.id + "] from " + m.from + ": " + m.subject + "\n";
        out += "  " + m.body + "\n";
        m.read = true;
    }
    return out;
}

bool Circuitry::eraseSelectedMessage() {
    auto it = computers.find(terminalPos);
    if (it == computers.end()) return false;
    auto& inbox = it->second.inbox;
    if (terminalSelected < 0 || terminalSelected >= static_cast<int>(inbox.size())) return false;
    inbox.erase(inbox.begin() + terminalSelected);
    // After the erase the same index would point at the following message, so the selection is
    // cleared; a repeated call then returns false and removes nothing.
    terminalSelected = -1;
    return true;
}
