// Prints the NPCs of a saved world's ".npcs" file, one line each, for the
// end-to-end cases: id kind persistent hasHome x y z homeX homeY homeZ, then
// the 27 shop rows as block:item:count:price, then the title (the rest of the
// line; it may hold spaces, and is empty for an NPC without one).
// Usage: dm_e2e_npcs <world save path>   (the path without ".npcs")
#include <cstdio>

#include "npc/npc_manager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dm_e2e_npcs <world save path>\n");
        return 2;
    }
    NPCManager m;
    m.clock = [] { return 0.0; };
    if (m.loadNPCFile(argv[1]) != NPCManager::NpcFileStatus::Loaded) {
        std::fprintf(stderr, "dm_e2e_npcs: %s.npcs could not be read\n", argv[1]);
        return 1;
    }
    for (const NPC& n : m.npcs) {
        std::printf("%u %d %d %d %.3f %.3f %.3f %.3f %.3f %.3f", n.id, static_cast<int>(n.kind), n.persistent ? 1 : 0,
                    n.hasHome ? 1 : 0, n.pos.x, n.pos.y, n.pos.z, n.home.x, n.home.y, n.home.z);
        for (int i = 0; i < 27; ++i)
            std::printf(" %u:%u:%d:%d", static_cast<unsigned>(n.shop[i].block), static_cast<unsigned>(n.shop[i].item),
                        n.shop[i].count, n.shopPrices[i]);
        // Titles are the game's own text; a line break in one would split the record.
        std::string title = n.name;
        for (char& c : title)
            if (c == '\n' || c == '\r') c = ' ';
        std::printf(" %s\n", title.c_str());
    }
    return 0;
}
