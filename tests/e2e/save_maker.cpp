// Writes a small saved game for the end-to-end cases with the game's own
// writers: a flat world and a new player's file, with items in the bag; or
// reads a player file back with the game's own reader and lists what the
// bag and the equipment hold ("bag <slot> <item> <count>", "worn <slot>
// <item> <count>").
// Usage: dm_e2e_save <world path> [item value ...]
//        dm_e2e_save --show <world path>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/player_start.h"
#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/player.h"
#include "items/player_file.h"
#include "items/player_inventory.h"
#include "world/world.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <world path> [item value ...]\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--show") {
        if (argc != 3) return 2;
        Player player;
        PlayerInventory bag;
        EquipmentManager equipment;
        PlayerFileTargets t;
        t.player = &player;
        t.bag = &bag;
        t.equipment = &equipment;
        if (!loadPlayerFile(argv[2], t)) {
            std::fprintf(stderr, "could not read %s.player\n", argv[2]);
            return 1;
        }
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i)
            if (!bag.bag[i].empty()) std::printf("bag %d %d %d\n", i, int(bag.bag[i].item), bag.bag[i].count);
        for (int i = 0; i < EQUIP_SLOT_COUNT; ++i)
            if (equipment.slots[i].filled())
                std::printf("worn %d %d %d\n", i, int(equipment.slots[i].item), equipment.slots[i].count);
        return 0;
    }
    const std::string path = argv[1];
    World world(WorldThreads::None);
    world.config.flatWorld = true;
    if (!world.save(path, 0.5f, 200.0f, 0.5f)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    Player player;
    setStartingPlayer(player);
    PlayerInventory bag;
    for (int i = 2; i < argc; ++i) {
        const int item = std::atoi(argv[i]);
        if (item <= 0 || item >= ITEM_TYPE_COUNT || !bag.addItem(static_cast<ItemType>(item), 1)) {
            std::fprintf(stderr, "cannot put item %s in the bag\n", argv[i]);
            return 1;
        }
    }
    PlayerFileTargets t;
    t.player = &player;
    t.bag = &bag;
    if (!savePlayerFile(path + ".player", t)) {
        std::fprintf(stderr, "could not write %s.player\n", path.c_str());
        return 1;
    }
    return 0;
}
