// The circuitry state text: computers, network MAC texts, shops and trigger
// commands, as the host sends them every few seconds and as they are kept
// beside a save. Lines framed by line feeds and "|"; file contents and
// message bodies go by length, so they may hold any byte.
#include <cstdio>
#include <string>

#include "circuitry/circuitry.h"
#include "circuitry/line_fields.h"
#include "circuitry/state_reader.h"
#include "circuitry/terminal_limits.h"
#include "world/whole_file.h"

namespace {
// Room for every computer's files at their caps and more; a file past this
// came from no game.
constexpr size_t MAX_CIRCUITS_FILE_BYTES = 256u << 20;

std::string commaPos(glm::ivec3 p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

void writeComputer(const ComputerData& pc, glm::ivec3 p, std::vector<uint8_t>& out) {
    using state_text::put;
    put(out, commaPos(p) + "|" + pc.ip + "|" + std::to_string(pc.networkId) + "|" + pc.password + "|" +
                 (pc.gatewayEnabled ? "1" : "0") + "|" + pc.mac + "\n");
    put(out, "FILES:" + std::to_string(pc.files.size()) + "\n");
    for (const auto& [key, f] : pc.files) {
        put(out, key + "\n" + std::to_string(f.content.size()) + "\n");
        put(out, f.content);
        out.push_back('\n');
    }
    std::string inv;
    for (size_t i = 0; i < pc.inventory.size(); ++i) {
        if (i) inv += ' ';
        inv += std::to_string(pc.inventory[i].block) + "," + std::to_string(pc.inventory[i].count);
    }
    put(out, inv + "\nINBOX:" + std::to_string(pc.inbox.size()) + "\n");
    for (const InboxMessage& m : pc.inbox) {
        put(out, m.id + "|" + m.from + "|" + (m.read ? "1" : "0") + "|" + std::to_string(m.time) + "|" + m.subject +
                     "\n" + std::to_string(m.body.size()) + "\n");
        put(out, m.body);
        out.push_back('\n');
    }
}

// A length line: a number of bytes no larger than `cap`; nothing otherwise.
std::optional<size_t> readLength(StateReader& r, size_t cap) {
    const auto l = r.line();
    if (!l) return std::nullopt;
    const auto n = state_text::readInt64(*l);
    if (!n || *n < 0 || static_cast<uint64_t>(*n) > cap) return std::nullopt;
    return static_cast<size_t>(*n);
}

// A MAC text with "|" would shift the fields of the lines it is copied into
// (a file transfer's sender); the rebuild gives the computer a sound one.
std::string macField(std::string_view s) { return fitsLineField(s) ? std::string(s) : std::string(); }

// One computer after its computer line; false when the text ran out (the
// record then holds what was read).
bool readComputerBody(StateReader& r, ComputerData& pc) {
    using namespace terminal_limits;
    auto l = r.line();
    if (!l) return false;
    size_t files = 0;
    if (state_text::header(*l, "FILES:", r, MAX_FILES, files)) {
        for (size_t k = 0; k < files; ++k) {
            const auto key = r.line();
            if (!key) return false;
            const auto len = readLength(r, terminal_limits::MAX_FILE_BYTES);
            if (!len) return false;  // the bytes that follow cannot be framed
            const auto content = r.bytes(*len);
            if (!content) return false;
            const std::string name(*key);
            pc.files[name] = ComputerFile{name, std::string(*content), 0, 0};
        }
    }
    l = r.line();  // the inventory line, whatever came before it
    if (!l) return false;
    std::string_view rest = *l;
    std::string_view tok;
    for (auto& slot : pc.inventory) {
        if (!state_text::nextWord(rest, tok)) break;
        const size_t comma = tok.find(',');
        if (comma == std::string_view::npos) continue;
        const auto block = state_text::readInt(tok.substr(0, comma));
        const auto count = state_text::readInt(tok.substr(comma + 1));
        // A slot holds at least one of a kind, or nothing.
        if (!block || !count || *count <= 0 || static_cast<uint16_t>(*block) == 0) continue;
        slot.block = static_cast<uint16_t>(*block);
        slot.count = *count;
    }
    l = r.line();
    if (!l) return false;
    size_t messages = 0;
    if (!state_text::header(*l, "INBOX:", r, INBOX, messages)) return true;
    for (size_t k = 0; k < messages; ++k) {
        const auto ml = r.line();
        if (!ml) return false;
        std::string_view f[5];
        if (state_text::splitBars(*ml, 4, f) < 5) {
            if (ml->find('|') == std::string_view::npos) continue;  // passed over, still counted
        }
        InboxMessage m;
        m.id = std::string(f[0]);
        m.from = std::string(f[1]);
        m.read = state_text::readInt(f[2]).value_or(0) != 0;
        m.time = state_text::readInt64(f[3]).value_or(0);
        m.subject = std::string(f[4]);
        const auto len = readLength(r, terminal_limits::MAX_FILE_BYTES);
        if (!len) return false;
        const auto body = r.bytes(*len);
        if (!body) return false;
        m.body = std::string(*body);
        pc.inbox.push_back(std::move(m));
    }
    return true;
}

// The COMPUTERS section after its header; false when the text ran out.
bool readComputers(StateReader& r, size_t count, Circuitry& c) {
    for (size_t k = 0; k < count; ++k) {
        const auto l = r.line();
        if (!l) return false;
        std::string_view f[6];
        const size_t n = state_text::splitBars(*l, 5, f);
        if (n == 1) continue;  // no "|": passed over, still counted
        ComputerData pc;
        pc.pos = state_text::readPos(f[0]);
        pc.ip = std::string(f[1]);
        if (n >= 3) pc.networkId = state_text::readInt(f[2]).value_or(0);
        if (n >= 4) pc.password = std::string(f[3]);
        if (n >= 5) pc.gatewayEnabled = state_text::readInt(f[4]).value_or(0) != 0;
        if (n >= 6) pc.mac = macField(f[5]);
        const bool whole = readComputerBody(r, pc);
        const glm::ivec3 pos = pc.pos;
        const std::string ip = pc.ip;
        c.computers[pos] = std::move(pc);
        c.ipToPos[ip] = pos;
        c.posToIp[pos] = ip;
        if (!whole) return false;
    }
    return true;
}
}  // namespace

std::vector<uint8_t> Circuitry::serialize() const {
    // One buffer sized up front: the text is mostly file contents, and a
    // buffer grown by doubling, or a second one it is copied into, costs
    // several times the text in moves and fresh pages.
    size_t size = 64 + networkMacs.size() * 32 + triggerCommands.size() * 64 + shops.size() * 700;
    for (const auto& [p, pc] : computers) {
        size += 512 + pc.password.size() + pc.mac.size() + pc.ip.size();
        for (const auto& [key, f] : pc.files) size += key.size() + f.content.size() + 16;
        for (const InboxMessage& m : pc.inbox)
            size += m.id.size() + m.from.size() + m.subject.size() + m.body.size() + 48;
    }
    // Written straight into the one buffer that is handed out.
    using state_text::put;
    std::vector<uint8_t> out;
    out.reserve(size);
    put(out, "NETMACS:" + std::to_string(networkMacs.size()) + "\n");
    for (const auto& [id, mac] : networkMacs) put(out, std::to_string(id) + "|" + mac + "\n");
    put(out, "COMPUTERS:" + std::to_string(computers.size()) + "\n");
    for (const auto& [p, pc] : computers) writeComputer(pc, p, out);
    state_text::writeShops(shops, out);
    put(out, "TRIGGERS:" + std::to_string(triggerCommands.size()) + "\n");
    for (const auto& [p, cmd] : triggerCommands) put(out, commaPos(p) + "|" + cmd + "\n");
    return out;
}

void Circuitry::deserialize(const std::vector<uint8_t>& bytes) {
    StateReader r(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    readStateText(r);
    rebuildNetworks();
}

void Circuitry::readStateText(StateReader& r) {
    using namespace state_text;
    size_t count = 0;
    auto l = r.line();
    if (l && header(*l, "NETMACS:", r, MAX_ENTRIES, count)) {
        networkMacs.clear();
        for (size_t k = 0; k < count; ++k) {
            const auto e = r.line();
            if (!e) break;
            const size_t bar = e->find('|');
            if (bar == std::string_view::npos) continue;
            const auto id = readInt(e->substr(0, bar));
            const std::string mac = macField(e->substr(bar + 1));
            if (id && !mac.empty()) networkMacs[*id] = mac;
        }
        l = r.line();
    }
    if (l && header(*l, "COMPUTERS:", r, MAX_COMPUTERS, count)) {
        computers.clear();
        ipToPos.clear();
        posToIp.clear();
        readComputers(r, count, *this);
    }
    l = r.line();
    if (l && header(*l, "SHOPS:", r, MAX_SHOPS, count)) {
        shops.clear();
        readShops(r, count, shops);
    }
    l = r.line();
    if (l && header(*l, "TRIGGERS:", r, MAX_ENTRIES, count)) {
        triggerCommands.clear();
        for (size_t k = 0; k < count; ++k) {
            const auto e = r.line();
            if (!e) break;
            const size_t bar = e->find('|');
            if (bar == std::string_view::npos) continue;
            triggerCommands[readPos(e->substr(0, bar))] = std::string(e->substr(bar + 1));
        }
    }
}

bool Circuitry::saveCircuits(const std::string& path) {
    const std::vector<uint8_t> text = serialize();
    const std::string cameras = cameraRecordsText();
    const WholeFileResult r =
        writeWholeFile(path, {std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), cameras});
    if (!r.ok()) return reportWholeFileFailure("[Circuitry::saveCircuits]", path, r);
    return true;
}

void Circuitry::loadCircuits(const std::string& path) {
    // What the last world held belongs to it; a world without the file has
    // no computers yet.
    networkMacs.clear();
    computers.clear();
    ipToPos.clear();
    posToIp.clear();
    triggerCommands.clear();
    std::string text;
    if (!readWholeFile(path, MAX_CIRCUITS_FILE_BYTES, text)) {
        StateReader none{std::string_view()};
        readCameraRecords(none);
        return;
    }
    StateReader r(text);
    readStateText(r);
    readCameraRecords(r);
    rebuildNetworks();
}
