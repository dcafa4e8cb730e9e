// Prints the NPCs of a saved world's ".npcs" file, one line each, for the
// end-to-end cases: id kind persistent hasHome x y z homeX homeY homeZ, then
// the 27 shop rows as block:item:count:price, then the title (the rest of the
// line; it may hold spaces, and is empty for an NPC without one).
// With --hold the NPC of the given title is put at (x, y, z) and made to stay
// there (its stay-put flag), and the file is written back with the game's own
// writer: a case that must face a wanderer (the High Sage walks about the
// temple) sets it where the player will look.
// Usage: dm_e2e_npcs <world save path>   (the path without ".npcs")
//        dm_e2e_npcs --hold <world save path> <title> <x> <y> <z>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "npc/npc_manager.h"

namespace {

int hold(const char* save, const std::string& title, glm::vec3 at) {
    NPCManager m;
    m.clock = [] { return 0.0; };
    if (m.loadNPCFile(save) != NPCManager::NpcFileStatus::Loaded) {
        std::fprintf(stderr, "dm_e2e_npcs: %s.npcs could not be read\n", save);
        return 1;
    }
    int held = 0;
    for (NPC& n : m.npcs) {
        if (n.name != title) continue;
        n.pos = at;
        n.target = at;
        n.statue = true;
        ++held;
    }
    if (held != 1) {
        std::fprintf(stderr, "dm_e2e_npcs: %d NPCs titled %s\n", held, title.c_str());
        return 1;
    }
    if (!m.saveNPCs(std::string(save) + ".npcs")) {
        std::fprintf(stderr, "dm_e2e_npcs: %s.npcs could not be written\n", save);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::string(argv[1]) == "--hold") {
        const glm::vec3 at(std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr), std::strtof(argv[6], nullptr));
        return hold(argv[2], argv[3], at);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: dm_e2e_npcs <world save path>\n"
                             "       dm_e2e_npcs --hold <world save path> <title> <x> <y> <z>\n");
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
