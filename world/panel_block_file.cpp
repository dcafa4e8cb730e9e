/*
 * Saves and restores the world's billboards, action blocks and dioramas as a text file beside the
 * world, one JSON object per line. Saving copies the world's maps into flat records, formats them
 * and writes the file whole; loading runs the other way and refills the maps. Fields read back are
 * checked for type and range, and a line that fails is dropped by itself while the others still
 * load. The keys written by formatPanelBlocks and those read by readLine must stay in step.
 */
#include "world/panel_block_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "world/chunk.h"
#include "world/whole_file.h"
#include "world/world.h"

namespace {

using nlohmann::json;

// Longest a diorama's replay clock runs before it starts again, and the
// longest cooldown a record may ask for (an hour).
constexpr float REPLAY_MAX = 8.0f;
constexpr float COOLDOWN_MAX = 3600.0f;

json cellJson(glm::ivec3 p) { return json::array({p.x, p.y, p.z}); }

// An indent of -1 keeps the record on one line, and JSON escapes line breaks inside strings, so
// parsePanelBlocks can split on newlines.
std::string dumpLine(const json& j) {
    // Names and replies may hold bytes that are not UTF-8; they must not stop the write.
    return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Returns the cell under "at", or nothing when it is absent, not exactly three integers, or out of
// range. Only y has a world bound, 0 to CHUNK_H - 1; x and z need just fit an int.
std::optional<glm::ivec3> readCell(const json& o) {
    const auto it = o.find("at");
    if (it == o.end() || !it->is_array() || it->size() != 3) return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const json& n = (*it)[static_cast<size_t>(i)];
        if (!n.is_number_integer()) return std::nullopt;
        const long long x = n.get<long long>();
        if (x < -2147483647LL || x > 2147483647LL) return std::nullopt;
        v[i] = static_cast<int>(x);
    }
    if (v[1] < 0 || v[1] >= CHUNK_H) return std::nullopt;
    return glm::ivec3(v[0], v[1], v[2]);
}

// A string field within the bound; absent reads as empty.
bool readText(const json& o, const char* key, std::string& out) {
    const auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string()) return false;
    const std::string& s = it->get_ref<const std::string&>();
    // Too long a text fails the record instead of being cut; the size counts bytes, not
    // characters.
    if (s.size() > PANEL_BLOCK_STRING_MAX) return false;
    out = s;
    return true;
}

// A finite number kept within [lo, hi]; absent keeps the default.
bool readNumber(const json& o, const char* key, float lo, float hi, float& out) {
    const auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    // Out-of-range numbers are pulled in, not refused: with a range of 0 to 3600, 5000 becomes
    // 3600 and -2 becomes 0.
    out = static_cast<float>(std::fmin(std::fmax(v, static_cast<double>(lo)), static_cast<double>(hi)));
    return true;
}

// Reads one snapshot from the six-element array formatPanelBlocks writes: offset x, y, z, then
// yaw, kind, emote. The result is touched only after all six elements have passed.
bool readGhost(const json& g, DioramaGhost& out) {
    if (!g.is_array() || g.size() != 6) return false;
    float f[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!g[i].is_number()) return false;
        const double v = g[i].get<double>();
        // A snapshot stands around its block; anything far off is not one of ours.
        if (!std::isfinite(v) || std::fabs(v) > 1.0e4) return false;
        f[i] = static_cast<float>(v);
    }
    // Both must be written as whole non-negative numbers that fit a byte, so 3.0, -1 and 256 all
    // fail; the casts below then lose nothing.
    for (size_t i = 4; i < 6; ++i)
        if (!g[i].is_number_unsigned() || g[i].get<unsigned long long>() > 255) return false;
    out.offset = glm::vec3(f[0], f[1], f[2]);
    out.yaw = f[3];
    out.kind = static_cast<uint8_t>(g[4].get<unsigned long long>());
    out.emote = static_cast<uint8_t>(g[5].get<unsigned long long>());
    return true;
}

// Builds a record in a local and appends it only once its fields have passed, so a bad field
// leaves no half-read entry in the result. An unknown kind adds nothing.
void readLine(const json& o, PanelBlockRecords& out) {
    if (!o.is_object()) return;
    const auto kind = o.find("kind");
    if (kind == o.end() || !kind->is_string()) return;
    const std::optional<glm::ivec3> at = readCell(o);
    if (!at) return;
    const std::string& k = kind->get_ref<const std::string&>();
    if (k == "billboard") {
        BillboardData d;
        if (!readText(o, "owner", d.owner) || !readText(o, "text", d.text)) return;
        out.billboards.emplace_back(*at, std::move(d));
    } else if (k == "action") {
        ActionBlockData d;
        if (!readText(o, "owner", d.owner) || !readText(o, "template", d.promptTemplate) ||
            !readText(o, "model", d.lastResponse) || !readNumber(o, "cooldown", 0.0f, COOLDOWN_MAX, d.cooldown) ||
            !readNumber(o, "cooldownLeft", 0.0f, COOLDOWN_MAX, d.cooldownLeft))
            return;
        // Runs after both numbers are read, since the remaining time may not exceed the full
        // cooldown: 25 left of 10 becomes 10.
        d.cooldownLeft = std::fmin(d.cooldownLeft, d.cooldown);
        const auto en = o.find("enabled");
        if (en != o.end()) {
            if (!en->is_boolean()) return;
            d.enabled = en->get<bool>();
        }
        out.actionBlocks.emplace_back(*at, std::move(d));
    } else if (k == "diorama") {
        DioramaData d;
        if (!readText(o, "owner", d.owner) || !readText(o, "caption", d.caption) ||
            !readNumber(o, "replay", 0.0f, REPLAY_MAX, d.replayTime))
            return;
        const auto ghosts = o.find("ghosts");
        if (ghosts != o.end()) {
            // The count is checked before the reserve below, so an oversized list costs no
            // allocation there.
            if (!ghosts->is_array() || ghosts->size() > PANEL_BLOCK_GHOSTS_MAX) return;
            d.ghosts.reserve(ghosts->size());
            for (const json& g : *ghosts) {
                DioramaGhost ghost;
                // One bad snapshot drops the whole diorama, not just that snapshot.
                if (!readGhost(g, ghost)) return;
                d.ghosts.push_back(ghost);
            }
        }
        out.dioramas.emplace_back(*at, std::move(d));
    }
}

}  // namespace

std::string formatPanelBlocks(const PanelBlockRecords& r) {
    std::string out;
    for (const auto& [p, d] : r.billboards)
        out += dumpLine({{"kind", "billboard"}, {"at", cellJson(p)}, {"owner", d.owner}, {"text", d.text}});
    for (const auto& [p, d] : r.actionBlocks)
        out += dumpLine({{"kind", "action"},
                         {"at", cellJson(p)},
                         {"owner", d.owner},
                         {"template", d.promptTemplate},
                         {"model", d.lastResponse},
                         {"cooldown", d.cooldown},
                         {"cooldownLeft", d.cooldownLeft},
                         {"enabled", d.enabled}});
    for (const auto& [p, d] : r.dioramas) {
        json ghosts = json::array();
        for (const DioramaGhost& g : d.ghosts)
            ghosts.push_back(json::array({g.offset.x, g.offset.y, g.offset.z, g.yaw, g.kind, g.emote}));
        out += dumpLine({{"kind", "diorama"},
                         {"at", cellJson(p)},
                         {"owner", d.owner},
                         {"caption", d.caption},
                         {"replay", d.replayTime},
                         {"ghosts", std::move(ghosts)}});
    }
    return out;
}

PanelBlockRecords parsePanelBlocks(const std::string& text) {
    PanelBlockRecords out;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        const size_t len = static_cast<size_t>(lineEnd - p);
        // Blank and over-long lines are passed over without parsing.
        if (len > 0 && len <= PANEL_BLOCK_LINE_MAX) {
            // With exceptions turned off, malformed JSON comes back as a discarded value, so one
            // broken line doesn't stop the rest.
            const json o = json::parse(p, lineEnd, nullptr, false);
            if (!o.is_discarded()) readLine(o, out);
        }
        // The last line may lack its newline; p then moves to end and the loop stops.
        p = nl ? nl + 1 : end;
    }
    return out;
}

bool World::savePanelBlocks(const std::string& worldPath) {
    if (worldPath.empty()) return false;  // a joined game keeps no files
    PanelBlockRecords r;
    for (const auto& kv : billboards) r.billboards.emplace_back(kv.first, kv.second);
    for (const auto& kv : actionBlocks) r.actionBlocks.emplace_back(kv.first, kv.second);
    for (const auto& kv : dioramas) r.dioramas.emplace_back(kv.first, kv.second);
    const std::string path = worldPath + ".panelblocks";
    const WholeFileResult res = writeWholeFile(path, {formatPanelBlocks(r)});
    if (!res.ok()) return reportWholeFileFailure("[World::savePanelBlocks]", path, res);
    return true;
}

// Empties the maps before reading, so blocks from an earlier load don't linger, even when the file
// is missing or too large.
bool World::loadPanelBlocks(const std::string& worldPath) {
    billboards.clear();
    actionBlocks.clear();
    dioramas.clear();
    const std::string path = worldPath + ".panelblocks";
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, PANEL_BLOCK_FILE_MAX, text, &tooLarge)) {
        if (tooLarge) std::fprintf(stderr, "[World::loadPanelBlocks] %s is too large; no block panels loaded\n", path.c_str());
        return !tooLarge;  // a missing file is a world without such blocks
    }
    PanelBlockRecords r = parsePanelBlocks(text);
    // Assigning by cell means that if two lines of one kind name the same cell, the later one
    // wins.
    for (auto& [p, d] : r.billboards) billboards[p] = std::move(d);
    for (auto& [p, d] : r.actionBlocks) actionBlocks[p] = std::move(d);
    for (auto& [p, d] : r.dioramas) dioramas[p] = std::move(d);
    return true;
}
