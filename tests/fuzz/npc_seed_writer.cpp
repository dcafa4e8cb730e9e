// Writes the seed corpus of fuzz_npc_load with the game's own NPC-file
// writer, so the seeds always follow the current layout:
//   npc_seed_writer <directory>
#include <cstdio>
#include <string>

#include "npc/npc_manager.h"

namespace {

// Fields not set here keep the defaults of NPC, so each caller adds just what its seed is meant to
// carry.
NPC npcOf(MobKind kind, const char* name) {
    NPC n;
    n.kind = kind;
    n.name = name;
    n.persistent = true;
    return n;
}

// hp and maxHp get the same value, so the companion is stored at full health, with one storage
// slot filled.
NPCManager::StoredCompanion stored(MobKind kind, const char* name) {
    NPCManager::StoredCompanion c;
    c.kind = kind;
    c.name = name;
    c.hp = c.maxHp = 20.0f;
    c.powers = {1, 5, 6};
    c.storage[0] = {3, 0, 12};
    c.saddled = true;
    return c;
}

bool write(const std::string& dir, const char* name, const NPCManager& m) {
    return m.saveNPCs(dir + "/" + name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // Results are joined with &=, which does not short-circuit: a failed write still lets the
    // later seeds be written, and the exit code is 1 at the end.
    bool ok = true;

    NPCManager empty;
    ok &= write(dir, "empty.npcs", empty);

    NPCManager trader;
    NPC t = npcOf(MobKind::Human, "Bram");
    t.customName = "Bram";
    t.hasShop = true;
    t.shop[0] = {5, 0, 999};
    t.shopPrices[0] = 12;
    t.dialogueLines = {"Fine wares!", ""};
    t.quest.title = "Wolves";
    // Step 0 stays at its defaults, so the seed holds an untouched step beside a filled one.
    t.quest.steps.resize(2);
    t.quest.steps[1].description = "Kill three";
    t.quest.steps[1].kind = 2;
    t.memories = {"met the player", "sold a sword"};
    t.groupTag = "caravan";
    t.factionTag = "River Guild";
    // The id is kept because the wolf below names this trader as its owner.
    const NpcId id = trader.admit(t);
    ok &= write(dir, "trader.npcs", trader);

    NPC wolf = npcOf(MobKind::Wolf, "Fang");
    wolf.isCompanion = true;
    wolf.owner = ownerFromNpc(id);
    wolf.powers = {1, 2};
    wolf.downed = true;
    wolf.gem = 99;
    wolf.evolutionStage = 2;
    // The wolf joins the manager that already holds Bram, so companions.npcs carries both the
    // owner and the owned.
    trader.admit(wolf);
    trader.storedCompanions = {stored(MobKind::Horse, "Clover"), stored(MobKind::Goat, "Nib")};
    ok &= write(dir, "companions.npcs", trader);

    NPCManager herd;
    for (MobKind k : {MobKind::Sheep, MobKind::Pig, MobKind::Elf, MobKind::Dragon}) herd.admit(npcOf(k, "x"));
    ok &= write(dir, "herd.npcs", herd);
    return ok ? 0 : 1;
}
