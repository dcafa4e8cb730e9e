// Any text as a ".guildblocks" file: parsing never crashes, and what it reads
// is written back and read again unchanged (names flattened to one line).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/block_entities.h"

namespace {
std::string flat(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<GuildBlockEntry> first = parseGuildBlocks(text);
    const std::vector<GuildBlockEntry> again = parseGuildBlocks(formatGuildBlocks(first));
    if (again.size() != first.size()) std::abort();
    for (size_t i = 0; i < first.size(); ++i) {
        const GuildBlockEntry &a = first[i], &b = again[i];
        if (a.pos != b.pos || flat(a.data.owner) != b.data.owner || flat(a.data.guildId) != b.data.guildId ||
            flat(a.data.guildName) != b.data.guildName)
            std::abort();
    }
    return 0;
}
