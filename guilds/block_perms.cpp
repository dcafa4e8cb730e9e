#include "guilds/block_perms.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/player_name.h"
#include "core/text_lines.h"
#include "guilds/server_files.h"
#include "world/chunk.h"
#include "world/whole_file.h"

namespace {
// Far above any real table (a claim line is some 40 bytes); a larger file is
// not read at all.
constexpr size_t BLOCK_PERMS_MAX_BYTES = 16u << 20;
constexpr const char* FILE_NAME = "/block_perms.dat";

bool isPermsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A world name the line can carry: no field or line separator, no control character.
bool worldNameFits(std::string_view w) {
    return std::none_of(w.begin(), w.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c < 32 || c == 127 || c == '|';
    });
}

// A decimal integer at the front of `s` (leading white space and a sign
// allowed), which must fit 32 bits; `s` moves past its digits. False when
// there are no digits or the number is out of range.
bool takeInt(std::string_view& s, int& out) {
    while (!s.empty() && isPermsSpace(s.front())) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end == s.data() || (!s.empty() && s.front() == '-')) return false;
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    out = static_cast<int>(v);
    return true;
}

// "x,y,z": three integers, each pair apart by any one character.
bool readBlockPosition(std::string_view s, glm::ivec3& out) {
    if (!takeInt(s, out.x) || s.empty()) return false;
    s.remove_prefix(1);
    if (!takeInt(s, out.y) || s.empty()) return false;
    s.remove_prefix(1);
    return takeInt(s, out.z);
}

// A mode byte: the number's low eight bits (258 is 2); what follows its digits
// is ignored.
bool readMode(std::string_view s, uint8_t& out) {
    int v = 0;
    if (!takeInt(s, v)) return false;
    out = static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFFu);
    return true;
}

// The names after `tag` when the field starts with it; only names a player
// can have are kept, so an empty piece or a stray character never becomes a
// name that the next write could not give back.
std::vector<std::string> readList(std::string_view field, std::string_view tag) {
    std::vector<std::string> names;
    if (field.substr(0, tag.size()) != tag) return names;
    field.remove_prefix(tag.size());
    while (!field.empty()) {
        const size_t comma = field.find(',');
        const std::string_view name = field.substr(0, comma);
        if (isValidPlayerName(name)) names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        field.remove_prefix(comma + 1);
    }
    return names;
}

void appendList(std::string& out, const char* tag, const std::vector<std::string>& names) {
    out += tag;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ',';
        out += names[i];
    }
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

BlockPermManager& BlockPermManager::get() {
    static BlockPermManager* instance = new BlockPermManager();
    return *instance;
}

void BlockPermManager::clear() {
    claims_.clear();
    index_.clear();
    playedWorld.clear();
}

void BlockPermManager::continueWorldAs(const std::string& newWorld) {
    if (newWorld == playedWorld) return;
    if (!playedWorld.empty()) {
        std::vector<PlacedClaim> copies;
        for (const PlacedClaim& c : claims_)
            if (c.world == playedWorld) copies.push_back(PlacedClaim{c.pos, newWorld, c.acl});
        for (PlacedClaim& c : copies) put(std::move(c));
    }
    playedWorld = newWorld;
}

void BlockPermManager::reindex() {
    index_.clear();
    for (size_t i = 0; i < claims_.size(); ++i) index_[Key{claims_[i].pos, claims_[i].world}] = i;
}

void BlockPermManager::put(PlacedClaim c) {
    const Key key{c.pos, c.world};
    const auto it = index_.find(key);
    if (it != index_.end()) {
        claims_[it->second] = std::move(c);
        return;
    }
    index_.emplace(key, claims_.size());
    claims_.push_back(std::move(c));
}

const BlockACL* BlockPermManager::find(glm::ivec3 pos) const {
    // This world's own claim first, then one that counts everywhere.
    for (const std::string* w : {&playedWorld, static_cast<const std::string*>(nullptr)}) {
        const auto it = index_.find(Key{pos, w ? *w : std::string()});
        if (it != index_.end()) return &claims_[it->second].acl;
    }
    return nullptr;
}

bool BlockPermManager::refuses(glm::ivec3 pos, const std::string& actor) const {
    // Every block edit asks: a world without claims answers at once.
    if (claims_.empty()) return false;
    // Both a claim of this world and one of every world may stand on a block;
    // either one refusing is enough.
    for (const std::string& w : {playedWorld, std::string()}) {
        const auto it = index_.find(Key{pos, w});
        if (it == index_.end()) continue;
        const BlockACL& acl = claims_[it->second].acl;
        if (actor.empty() || listed(acl.blacklist, actor)) return true;
        if (acl.owner != actor && !listed(acl.whitelist, actor)) return true;
    }
    return false;
}

std::string BlockPermManager::claim(glm::ivec3 pos, const std::string& owner) {
    if (!isValidPlayerName(owner)) return PLAYER_NAME_RULE;
    if (!worldNameFits(playedWorld)) return "This world's name cannot be stored with a claim.";
    PlacedClaim* mine = nullptr;
    for (const std::string& w : {playedWorld, std::string()}) {
        const auto it = index_.find(Key{pos, w});
        if (it == index_.end()) continue;
        PlacedClaim& c = claims_[it->second];
        if (c.acl.owner != owner) return "This block belongs to " + c.acl.owner + ".";
        if (!mine) mine = &c;
    }
    if (mine) {
        mine->acl = BlockACL{owner, 1, 2, {}, {}};
        return {};
    }
    put(PlacedClaim{pos, playedWorld, BlockACL{owner, 1, 2, {}, {}}});
    return {};
}

bool BlockPermManager::removeACL(glm::ivec3 pos) {
    const size_t before = claims_.size();
    std::erase_if(claims_, [&](const PlacedClaim& c) { return c.pos == pos && counts(c); });
    if (claims_.size() == before) return false;
    reindex();
    return true;
}

namespace {
void appendClaim(std::string& out, const PlacedClaim& c, bool withWorld) {
    out += std::to_string(c.pos.x) + ',' + std::to_string(c.pos.y) + ',' + std::to_string(c.pos.z);
    out += '|' + c.acl.owner + '|' + std::to_string(c.acl.mode1) + '|' + std::to_string(c.acl.mode2) + '|';
    appendList(out, "wl:", c.acl.whitelist);
    out += '|';
    appendList(out, "bl:", c.acl.blacklist);
    if (withWorld && !c.world.empty()) out += "|w:" + c.world;
    out += '\n';
}
}  // namespace

std::string BlockPermManager::text() const {
    std::string out;
    for (const PlacedClaim& c : claims_) appendClaim(out, c, true);
    return out;
}

std::string BlockPermManager::textHere() const {
    std::string out;
    for (const PlacedClaim& c : claims_)
        if (counts(c)) appendClaim(out, c, false);
    return out;
}

size_t BlockPermManager::read(std::string_view text) {
    size_t skipped = 0;
    std::string_view line;
    while (nextLine(text, line)) {
        if (line.empty()) continue;

        // Fields apart by '|'; a '|' at the very end adds none.
        std::vector<std::string_view> fields;
        while (true) {
            const size_t bar = line.find('|');
            fields.push_back(line.substr(0, bar));
            if (bar == std::string_view::npos) break;
            line.remove_prefix(bar + 1);
            if (line.empty()) break;
        }
        PlacedClaim c;
        if (fields.size() < 4 || !readBlockPosition(fields[0], c.pos) || !inWorldHeight(c.pos.y) ||
            !isValidPlayerName(fields[1]) || !readMode(fields[2], c.acl.mode1) || !readMode(fields[3], c.acl.mode2)) {
            ++skipped;
            continue;
        }
        c.acl.owner = std::string(fields[1]);
        if (fields.size() > 4) c.acl.whitelist = readList(fields[4], "wl:");
        if (fields.size() > 5) c.acl.blacklist = readList(fields[5], "bl:");
        if (fields.size() > 6 && fields[6].substr(0, 2) == "w:") {
            const std::string_view w = fields[6].substr(2);
            if (!worldNameFits(w)) {
                ++skipped;
                continue;
            }
            c.world = std::string(w);
        }
        put(std::move(c));
    }
    return skipped;
}

bool BlockPermManager::save(const std::string& folder) const {
    return writeServerFile(folder + FILE_NAME, text());
}

void BlockPermManager::load(const std::string& folder) {
    const std::string path = folder + FILE_NAME;
    std::string bytes;
    bool tooLarge = false;
    if (!readWholeFile(path, BLOCK_PERMS_MAX_BYTES, bytes, &tooLarge)) {
        if (tooLarge) std::fprintf(stderr, "Block claims: %s is larger than %zu bytes; not read\n", path.c_str(),
                                   BLOCK_PERMS_MAX_BYTES);
        return;
    }
    if (const size_t skipped = read(bytes))
        std::fprintf(stderr, "Block claims: %zu unreadable line(s) of %s skipped\n", skipped, path.c_str());
}
