// A companion moves between the world and the off-world store whole: what
// the stored record holds comes back exactly, everything else starts afresh.
#include <algorithm>

#include "npc/npc_manager.h"

void NPCManager::storeCompanion(int index) {
    if (index < 0 || static_cast<size_t>(index) >= npcs.size()) return;
    const NPC& n = npcs[static_cast<size_t>(index)];
    // A downed companion stays where it lies: storing and recalling it would
    // bring it back on its feet.
    if (!n.isCompanion || n.owner != 0 || n.dead) return;
    StoredCompanion c;
    c.kind = n.kind;
    c.name = n.customName;
    c.r = n.tint[0];
    c.g = n.tint[1];
    c.b = n.tint[2];
    c.hp = n.hp;
    c.maxHp = n.maxHp;
    c.damage = n.damage;
    c.level = n.level;
    c.rank = n.rank;
    c.bond = n.bond;
    c.companionXp = n.companionXp;
    c.companionLevel = n.companionLevel;
    c.powers = n.powers;
    c.gem = n.gem;
    c.evolutionStage = n.evolutionStage;
    std::copy(std::begin(n.gemColor), std::end(n.gemColor), c.gemColor);
    std::copy(std::begin(n.storage), std::end(n.storage), c.storage);
    c.saddled = n.saddled;
    const NpcId id = n.id;
    storedCompanions.push_back(std::move(c));
    remove(id);
}

void NPCManager::recallCompanion(int index, glm::vec3 pos) {
    if (index < 0 || static_cast<size_t>(index) >= storedCompanions.size()) return;
    if (!hasRoom()) return;  // the record waits for room
    const StoredCompanion& c = storedCompanions[static_cast<size_t>(index)];
    NPC n;
    n.kind = c.kind;
    n.customName = c.name;
    n.tint[0] = c.r;
    n.tint[1] = c.g;
    n.tint[2] = c.b;
    n.hp = c.hp;
    n.maxHp = c.maxHp;
    n.damage = c.damage;
    n.level = c.level;
    n.rank = c.rank;
    n.bond = c.bond;
    n.companionXp = c.companionXp;
    n.companionLevel = c.companionLevel;
    n.powers = c.powers;
    n.gem = c.gem;
    n.evolutionStage = c.evolutionStage;
    std::copy(std::begin(c.gemColor), std::end(c.gemColor), n.gemColor);
    std::copy(std::begin(c.storage), std::end(c.storage), n.storage);
    n.saddled = c.saddled;
    n.pos = pos;
    n.state = Follow;
    n.disposition = Neutral;
    n.isCompanion = true;
    n.onDisk = false;
    n.owner = 0;
    n.persistent = true;
    if (admit(std::move(n)) == NO_NPC) return;
    storedCompanions.erase(storedCompanions.begin() + index);
}
