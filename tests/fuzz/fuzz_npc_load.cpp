// Any bytes handed to the NPC-file reader: no crash, hang or outsized
// allocation; whatever it keeps is in range and writes back into a file that
// reads whole with the same NPCs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "npc/npc_manager.h"

namespace {
// Emptied between inputs rather than made anew: a manager reserves room for
// every NPC it may hold, which would dominate each run.
void reset(NPCManager& m) {
    m.removeIf([](const NPC&) { return true; });
    m.storedCompanions.clear();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NPCManager m, back;
    reset(m);
    reset(back);
    m.clock = back.clock = [] { return 0.0; };
    m.loadNPCBytes(data, size);
    for (const NPC& n : m.npcs) {
        if (!validMobKind(kindIndex(n.kind)) || !n.persistent || n.powers.size() > 6 || n.memories.size() > 20 ||
            !(n.maxHp >= 1.0f) || n.role > NPC_ROLE_MAX || n.trait > NPC_TRAIT_MAX || n.tier < 1 || n.tier > 4)
            std::abort();
    }
    for (const NPCManager::StoredCompanion& c : m.storedCompanions)
        if (!validMobKind(kindIndex(c.kind)) || c.powers.size() > 6) std::abort();

    const std::string again = m.npcFileBytes();
    if (back.loadNPCBytes(reinterpret_cast<const uint8_t*>(again.data()), again.size()) !=
            NPCManager::NpcFileStatus::Loaded ||
        back.npcs.size() != m.npcs.size() || back.storedCompanions.size() != m.storedCompanions.size())
        std::abort();
    for (size_t i = 0; i < m.npcs.size(); ++i)
        if (back.npcs[i].name != m.npcs[i].name || back.npcs[i].kind != m.npcs[i].kind) std::abort();
    return 0;
}
