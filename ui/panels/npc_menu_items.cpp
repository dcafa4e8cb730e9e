/*
 * Builds the rows of the context menu from the NPC's kind and state, with separate lists for
 * dragons, animals and villagers. The texts double as commands, which runNpcMenuAction compares
 * letter for letter.
 */
#include "ui/panels/npc_menu_items.h"

#include "npc/npc.h"

std::vector<const char*> npcMenuItems(const NPC& n) {
    std::vector<const char*> items;
    if (n.kind == MobKind::Dragon) {
        items.push_back("TALK");
        // A caged dragon: its cage still stands (freeing clears `captive`).
        if (n.captive) items.push_back("FREE DRAGON");
        return items;
    }
    const bool villagerKind = n.kind == MobKind::Human || n.kind == MobKind::Goblin || n.kind == MobKind::Skeleton;
    // This is the disposition of the kind, not of this NPC, so an animal that has been provoked
    // keeps its animal menu.
    const int disposition = mobDesc(n.kind).disposition;
    if (!villagerKind && (disposition == 0 || disposition == 1)) {
        items = {"TALK", "FEED", "ATTACK"};
        if (n.isCompanion) {
            items.push_back("STORAGE");
            items.push_back(n.onDisk ? "RELEASE FROM DISK" : "CAPTURE TO DISK");
        } else {
            items.push_back("CAPTURE TO DISK");
        }
        items.push_back("BATTLE");
        if (n.isCompanion || n.bond > 20.0f) {
            for (const char* r : {"PRAISE", "PLAY", "SCOLD", "DANCE"}) items.push_back(r);
        }
        return items;
    }
    items.push_back("TALK");
    if (n.hasShop) items.push_back("TRADE");
    items.push_back("QUEST");
    items.push_back("GIFT");
    // npcPropose tests the same conditions again, so both places have to agree.
    if (!n.married && n.affinity > 79) items.push_back("PROPOSE");
    for (const char* r : {"BUILD COLONY", "ATTACK", "INSPECT", "BATTLE"}) items.push_back(r);
    return items;
}
