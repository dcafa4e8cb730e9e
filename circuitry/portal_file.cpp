// The ".portals" file beside a world: its portal pairs, gateways with their
// players' zones, and who stands held on a portal or gateway, so that a
// loaded world's teleport blocks work as they did when it was saved.
//
// One record a line, fields split by tabs, a position as "x,y,z":
//   counter  <portal counter>
//   portal   <A|B|WA|WB>  <pos>  <partner pos or ->  <place order>
//   gateway  <pos>  <theme 0-7>  <zone counter>  <frame tested 0|1>
//   zone     <gateway pos>  <return gate pos>  <spawn x y z>  <return x y z>  <player>
//   gatehold <gateway pos>  <player>
//   porthold <portal pos>  <traveller>
// The reader takes every line it can make sense of and passes over the rest;
// pairs that do not name each other both ways are left waiting.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstdio>

#include "circuitry/circuitry.h"
#include "world/whole_file.h"

namespace {

// Far more than a world holds; a larger file is not ours.
constexpr size_t MAX_PORTAL_FILE_BYTES = 32u << 20;
constexpr size_t MAX_NAME_BYTES = 256;
// Coordinates a world can hold, and a little more for points above them.
constexpr float MAX_COORD = 3.0e7f;

// A name holding a tab or a line break would split or forge records.
std::string flatName(const std::string& s) {
    std::string out = s.substr(0, MAX_NAME_BYTES);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string fmtPoint(glm::vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            out.push_back(line.substr(start));
            return out;
        }
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

template <typename T>
bool readNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "x,y,z" with y a row of the world.
bool readCell(std::string_view s, glm::ivec3& out) {
    const size_t a = s.find(','), b = a == std::string_view::npos ? a : s.find(',', a + 1);
    if (b == std::string_view::npos) return false;
    if (!readNumber(s.substr(0, a), out.x) || !readNumber(s.substr(a + 1, b - a - 1), out.y) ||
        !readNumber(s.substr(b + 1), out.z))
        return false;
    return out.y >= 0 && out.y <= 255;
}

// "x y z", three finite numbers within reach of the world.
bool readPoint(std::string_view s, glm::vec3& out) {
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const size_t sp = i < 2 ? s.find(' ') : s.size();
        if (sp == std::string_view::npos) return false;
        const std::string part(s.substr(0, sp));
        char* end = nullptr;
        v[i] = std::strtof(part.c_str(), &end);
        if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(v[i]) || std::fabs(v[i]) > MAX_COORD)
            return false;
        s = i < 2 ? s.substr(sp + 1) : std::string_view();
    }
    out = glm::vec3(v[0], v[1], v[2]);
    return true;
}

bool readName(std::string_view s, std::string& out) {
    if (s.empty() || s.size() > MAX_NAME_BYTES) return false;
    out.assign(s);
    return true;
}

}  // namespace

std::string Circuitry::portalFileText() const {
    std::string out = "counter\t" + std::to_string(portalCounter) + "\n";
    const std::pair<const char*, const PortalTable*> tables[4] = {
        {"A", &portalsA}, {"B", &portalsB}, {"WA", &warpPortalsA}, {"WB", &warpPortalsB}};
    for (const auto& [name, table] : tables)
        for (const auto& [key, e] : *table)
            out += std::string("portal\t") + name + "\t" + portalKey(e.pos) + "\t" +
                   (e.partnerKey.empty() ? "-" : e.partnerKey) + "\t" + std::to_string(e.placeOrder) + "\n";
    for (const auto& [key, g] : gateways) {
        out += "gateway\t" + portalKey(g.pos) + "\t" + std::to_string(g.theme) + "\t" + std::to_string(g.zoneCounter) +
               "\t" + (g.frameTested ? "1" : "0") + "\n";
        for (const auto& [player, z] : g.zones) {
            if (!z.generated) continue;
            out += "zone\t" + portalKey(g.pos) + "\t" + portalKey(z.returnGate) + "\t" + fmtPoint(z.spawn) + "\t" +
                   fmtPoint(z.returnPos) + "\t" + flatName(player) + "\n";
        }
    }
    for (const auto& [player, keys] : gatewayHolds)
        for (const std::string& key : keys) out += "gatehold\t" + key + "\t" + flatName(player) + "\n";
    for (const auto& [traveller, hold] : portalHolds)
        out += "porthold\t" + hold.key + "\t" + flatName(traveller) + "\n";
    return out;
}

void Circuitry::clearPortalTables() {
    portalsA.clear();
    portalsB.clear();
    warpPortalsA.clear();
    warpPortalsB.clear();
    teleportCooldowns.clear();
    portalHolds.clear();
    portalCounter = 0;
    gateways.clear();
    gatewayStrings.clear();
    gatewayTimers.clear();
    gatewayHolds.clear();
}

void Circuitry::readPortalFileText(std::string_view text) {
    clearPortalTables();

    struct ZoneLine {
        std::string gateKey, player;
        PlayerZone zone;
    };
    std::vector<ZoneLine> zones;
    std::vector<std::pair<std::string, std::string>> gateHolds;
    int64_t counter = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a file edited elsewhere
        const std::vector<std::string_view> f = splitTabs(line);
        glm::ivec3 pos, other;
        if (f[0] == "counter" && f.size() == 2) {
            int32_t n = 0;
            if (readNumber(f[1], n) && n >= 0) counter = n;
        } else if (f[0] == "portal" && f.size() == 5) {
            PortalTable* table = f[1] == "A"    ? &portalsA
                                 : f[1] == "B"  ? &portalsB
                                 : f[1] == "WA" ? &warpPortalsA
                                 : f[1] == "WB" ? &warpPortalsB
                                                : nullptr;
            uint32_t order = 0;
            // The game counts placements in an int32: a larger order is damage,
            // and would stand above every counter the file can give.
            if (!table || !readCell(f[2], pos) || !readNumber(f[4], order) || order > INT32_MAX) continue;
            PortalEntry e{pos, table == &warpPortalsA || table == &warpPortalsB, "", order};
            if (f[3] != "-" && readCell(f[3], other)) e.partnerKey = portalKey(other);
            (*table)[portalKey(pos)] = std::move(e);
        } else if (f[0] == "gateway" && f.size() == 5) {
            int theme = 0;
            int32_t zoneCounter = 0;
            if (!readCell(f[1], pos) || !readNumber(f[2], theme) || theme < 0 || theme > 7 ||
                !readNumber(f[3], zoneCounter) || zoneCounter < 0 || (f[4] != "0" && f[4] != "1"))
                continue;
            GatewayData g;
            g.pos = pos;
            g.theme = static_cast<BiomeTheme>(theme);
            g.zoneCounter = zoneCounter;
            g.frameTested = f[4] == "1";
            gateways[portalKey(pos)] = std::move(g);
        } else if (f[0] == "zone" && f.size() == 6) {
            ZoneLine z;
            if (!readCell(f[1], pos) || !readCell(f[2], z.zone.returnGate) || !readPoint(f[3], z.zone.spawn) ||
                !readPoint(f[4], z.zone.returnPos) || !readName(f[5], z.player))
                continue;
            z.zone.generated = true;
            z.gateKey = portalKey(pos);
            zones.push_back(std::move(z));
        } else if (f[0] == "gatehold" && f.size() == 3) {
            std::string player;
            if (readCell(f[1], pos) && readName(f[2], player)) gateHolds.emplace_back(portalKey(pos), player);
        } else if (f[0] == "porthold" && f.size() == 3) {
            std::string traveller;
            if (readCell(f[1], pos) && readName(f[2], traveller)) portalHolds[traveller] = PortalHold{portalKey(pos)};
        }
    }

    // A pair holds only when both sides name each other; a side left alone
    // waits for a new partner, as after its partner was broken.
    auto settlePairs = [](PortalTable& own, const PortalTable& opposite) {
        for (auto& [key, e] : own) {
            if (e.partnerKey.empty()) continue;
            auto it = opposite.find(e.partnerKey);
            if (it == opposite.end() || it->second.partnerKey != key) e.partnerKey.clear();
        }
    };
    settlePairs(portalsA, portalsB);
    settlePairs(portalsB, portalsA);
    settlePairs(warpPortalsA, warpPortalsB);
    settlePairs(warpPortalsB, warpPortalsA);
    // New blocks must count on from every block that stands.
    for (const PortalTable* t : {&portalsA, &portalsB, &warpPortalsA, &warpPortalsB})
        for (const auto& [key, e] : *t) counter = std::max<int64_t>(counter, e.placeOrder);
    portalCounter = static_cast<int32_t>(std::min<int64_t>(counter, INT32_MAX));

    // A zone belongs to a gateway that stands. The game writes one line for
    // a gateway and player; of several in an edited file the last is kept.
    for (ZoneLine& z : zones) {
        auto g = gateways.find(z.gateKey);
        if (g != gateways.end()) g->second.zones[z.player] = std::move(z.zone);
    }
    // A camp's gate is never an origin gateway itself.
    std::vector<std::string> camps;
    for (const auto& [key, g] : gateways)
        for (const auto& [player, zone] : g.zones) camps.push_back(portalKey(zone.returnGate));
    for (const std::string& back : camps) gateways.erase(back);
    // Each camp's gate leads back, for the zones kept only: a replaced line's
    // gate, or a zone of a gateway erased above, leads nowhere (the file
    // written next holds neither).
    for (const auto& [key, g] : gateways)
        for (const auto& [player, zone] : g.zones) gatewayStrings[portalKey(zone.returnGate)] = key + "|" + player;
    for (auto& [key, player] : gateHolds) gatewayHolds[player].insert(key);
}

bool Circuitry::savePortals(const std::string& path) {
    const WholeFileResult r = writeWholeFile(path, {portalFileText()});
    if (!r.ok()) return reportWholeFileFailure("[Circuitry::savePortals]", path, r);
    return true;
}

void Circuitry::loadPortals(const std::string& path) {
    // What the last world held belongs to it; a world without the file has
    // no portals or gateways that work.
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_PORTAL_FILE_BYTES, text, &tooLarge)) {
        if (tooLarge) std::fprintf(stderr, "[Circuitry::loadPortals] %s is too large; no portals loaded\n", path.c_str());
        text.clear();
    }
    readPortalFileText(text);
}
