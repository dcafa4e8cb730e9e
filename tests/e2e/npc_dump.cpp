// Prints the NPCs of a saved world's ".npcs" file, one line each, for the
// end-to-end cases: id kind persistent hasHome x y z homeX homeY homeZ, then
// the 27 shop rows as block:item:count:price, then the title (the rest of the
// line; it may hold spaces, and is empty for an NPC without one).
// Usage: dm_e2e_npcs <world save path>   (the path without ".npcs")
// With --companions first: the local player's companions instead, live ones
// as "live kind level companionLevel persistent powers name" and stored ones
// as "stored kind level companionLevel 1 powers name" (powers joined by
// commas, "-" for none; the given name, else the display name, to the end).
// Usage: dm_e2e_npcs --companions <world save path>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "npc/npc_manager.h"

namespace {

std::string powersOf(const std::vector<PetPower>& powers) {
    std::string out;
    for (PetPower p : powers) out += (out.empty() ? "" : ",") + std::to_string(static_cast<int>(p));
    return out.empty() ? "-" : out;
}

void printCompanions(const NPCManager& m) {
    for (const NPC& n : m.npcs) {
        if (!n.isCompanion || n.owner != 0) continue;
        const std::string& name = n.customName.empty() ? n.name : n.customName;
        std::printf("live %d %d %d %d %s %s\n", static_cast<int>(n.kind), n.level, n.companionLevel,
                    n.persistent ? 1 : 0, powersOf(n.powers).c_str(), name.c_str());
    }
    for (const NPCManager::StoredCompanion& c : m.storedCompanions)
        std::printf("stored %d %d %d 1 %s %s\n", static_cast<int>(c.kind), c.level, c.companionLevel,
                    powersOf(c.powers).c_str(), c.name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const bool companions = argc == 3 && std::strcmp(argv[1], "--companions") == 0;
    if (argc != 2 && !companions) {
        std::fprintf(stderr, "usage: dm_e2e_npcs [--companions] <world save path>\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    NPCManager m;
    m.clock = [] { return 0.0; };
    if (m.loadNPCFile(path) != NPCManager::NpcFileStatus::Loaded) {
        std::fprintf(stderr, "dm_e2e_npcs: %s.npcs could not be read\n", path);
        return 1;
    }
    if (companions) {
        printCompanions(m);
        return 0;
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
