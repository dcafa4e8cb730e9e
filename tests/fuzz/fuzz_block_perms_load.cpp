// Any bytes as the block claims file: reading never crashes, keeps only
// claims whose owner and listed names a player can have, and what it keeps is
// written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/player_name.h"
#include "guilds/block_perms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BlockPermManager first;
    first.read(text);
    for (const PlacedClaim& c : first.all()) {
        if (!isValidPlayerName(c.acl.owner) || c.pos.y < 0 || c.pos.y > 255) std::abort();
        for (const auto* list : {&c.acl.whitelist, &c.acl.blacklist})
            for (const std::string& name : *list)
                if (!isValidPlayerName(name)) std::abort();
        if (c.world.find_first_of("|\n\r") != std::string::npos) std::abort();
    }
    const std::string written = first.text();
    BlockPermManager again;
    if (again.read(written) != 0 || again.text() != written || again.all().size() != first.all().size())
        std::abort();

    // The protection test walks what was read without trouble.
    first.playedWorld = first.all().empty() ? std::string() : first.all().back().world;
    for (const PlacedClaim& c : first.all()) (void)first.refuses(c.pos, c.acl.owner);
    return 0;
}
