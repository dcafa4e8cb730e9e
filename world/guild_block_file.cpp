#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "world/whole_file.h"
#include "world/world.h"

// A ".guildblocks" line: "x y z", a tab, owner, a tab, guild id, a tab, guild
// name, a newline.

namespace {
// A name holding a tab or a line break would split or forge records.
std::string flatten(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

// Reads one decimal int at p (leading blanks allowed); false when there is none
// or it does not fit.
bool readInt(const char*& p, const char* end, int& out) {
    while (p < end && (*p == ' ' || *p == '\v' || *p == '\f')) ++p;
    const char* q = p;
    bool neg = false;
    if (q < end && (*q == '-' || *q == '+')) neg = (*q++ == '-');
    long long v = 0;
    const char* digits = q;
    while (q < end && *q >= '0' && *q <= '9') {
        v = v * 10 + (*q - '0');
        if (v > 2147483648LL) return false;
        ++q;
    }
    if (q == digits) return false;
    v = neg ? -v : v;
    if (v > 2147483647LL) return false;
    out = static_cast<int>(v);
    p = q;
    return true;
}

// The text up to the next tab (or the end); the cursor moves past the tab.
std::string field(const char*& p, const char* end) {
    const char* t = static_cast<const char*>(std::memchr(p, '\t', static_cast<size_t>(end - p)));
    const char* stop = t ? t : end;
    std::string s(p, stop);
    p = t ? t + 1 : end;
    return s;
}
}  // namespace

std::string formatGuildBlocks(const std::vector<GuildBlockEntry>& entries) {
    std::string out;
    for (const auto& e : entries) {
        char head[48];
        std::snprintf(head, sizeof head, "%d %d %d\t", e.pos.x, e.pos.y, e.pos.z);
        out += head;
        out += flatten(e.data.owner);
        out += '\t';
        out += flatten(e.data.guildId);
        out += '\t';
        out += flatten(e.data.guildName);
        out += '\n';
    }
    return out;
}

std::vector<GuildBlockEntry> parseGuildBlocks(const std::string& text) {
    std::vector<GuildBlockEntry> out;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;  // a file edited elsewhere
        const char* q = p;
        p = nl ? nl + 1 : end;
        GuildBlockEntry e;
        if (!readInt(q, lineEnd, e.pos.x) || !readInt(q, lineEnd, e.pos.y) || !readInt(q, lineEnd, e.pos.z)) continue;
        const char* tab = static_cast<const char*>(std::memchr(q, '\t', static_cast<size_t>(lineEnd - q)));
        if (!tab) continue;  // no fields at all: not a guild block line
        q = tab + 1;
        e.data.owner = field(q, lineEnd);
        e.data.guildId = field(q, lineEnd);
        e.data.guildName = std::string(q, lineEnd);  // the rest of the line
        out.push_back(std::move(e));
    }
    return out;
}

bool World::saveGuildBlocks(const std::string& worldPath) {
    std::vector<GuildBlockEntry> entries;
    entries.reserve(guildBlocks.size());
    for (const auto& [pos, g] : guildBlocks) entries.push_back({pos, g});
    const std::string path = worldPath + ".guildblocks";
    const WholeFileResult r = writeWholeFile(path, {formatGuildBlocks(entries)});
    if (!r.ok()) return reportWholeFileFailure("[World::saveGuildBlocks]", path, r);
    return true;
}

bool World::loadGuildBlocks(const std::string& worldPath) {
    // Far more than any world holds; a larger file is not ours.
    constexpr size_t MAX_BYTES = 64u << 20;
    guildBlocks.clear();
    const std::string path = worldPath + ".guildblocks";
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_BYTES, text, &tooLarge)) {
        if (tooLarge) std::fprintf(stderr, "[World::loadGuildBlocks] %s is too large; no guild blocks loaded\n", path.c_str());
        return !tooLarge;  // a missing file is a world without guild blocks
    }
    for (auto& e : parseGuildBlocks(text)) guildBlocks[e.pos] = std::move(e.data);
    return true;
}
