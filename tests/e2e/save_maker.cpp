// Writes a small saved game for the end-to-end cases with the game's own
// writers: a flat world and a new player's file, with items in the bag; or
// reads a player file back with the game's own reader and lists what the
// bag and the equipment hold ("bag <slot> <item> <count>", "worn <slot>
// <item> <count>") and each skill's experience ("xp <skill> <xp>").
// With --goblin the player stands on the ground facing a Goblin three blocks
// ahead in a walled and roofed lane that keeps it in front of the player
// and out of the daylight, seen and struck through a window in the lane's
// front wall (its NPC file beside the world); with --villagers two level-25
// villagers without a coin stand on the ground beside the spawn; with --pen
// a Sheep stands in a one-cell pen of Stone Bricks (walls four high) three
// blocks ahead, seen through a window in the front wall at the height of its
// back, and the player holds ten Gold Blocks in the first hotbar slot; with
// --circuit a Lever at eye height two blocks ahead (under the cross-hair)
// leads through four Copper Wires to a Copper Lamp, in a row along the view,
// none of them ever reported to the circuitry; with --computer a Computer
// Block stands there instead, with a Lever touching it on its +x side; with
// --arcade an Arcade Cabinet stands there, a Game Cartridge on its +x side,
// and the player file keeps one gold coin in the bank vault; with --camera-tv
// the Computer Block stands there with a Copper Wire from it to a Camera
// three blocks to the right and three further ahead, a Television on the wire,
// and the Camera, looking along +z as a new one does, faces a Copper Lamp
// Lit two cells in front of it (none of them touching the lamp).
// --companion is --villager with a wild Sheep in the closed lane instead of
// the villager, seen through a window in the lane's front wall, and beside the player (outside the lane) the player's
// companion Wolf "My Wolf" (owner 0, kept, with TACKLE).
// --quest-villager is --villager whose villager, Mira, offers the quest "Lost
// Arrows" (one step: kill three Wolves), kept in its NPC record.
// --bard-villager is --villager whose villager, Mira, is a bard with one
// line to sing, so she speaks as soon as the player is near.
// The villager scenes (not --companion) have tall grass on either side of
// the player.
// --guild-village puts three human NPCs, Alder, Birch and Cedar, on the open
// land a few blocks from the player (the case writes the guild of the three).
// --show also lists the vault's coins ("vault <coins>") and
// the NPC file's creatures ("npc <kind> <hp> <level> <coins> <x> <z>
// <companion xp> <companion level>") and what each creature carries in its
// companion storage ("storage <npc> <slot> <block> <item> <count>", npc
// counting the listed creatures from 0).
// --lore prints the saved world's seed ("seed <n>") and the book the game
// generates for the bookshelf at (x, y, z) in it ("title", "author", "skill
// <id>", "value", "rare 0|1", "pages <n>").
// With --pet a Wolf of the player's own ("Rex") stands in the lane two blocks
// ahead of the spawn (the items go into the bag as usual).
// --far-villager is the --villager scene moved to the open grass 40 blocks
// along +x and +z from the origin column (the player at (40.5, 40.5), Mira
// in her lane at (40.5, 37.5)), where villagers may be told to farm or build.
// Usage: dm_e2e_save [--goblin | --villager | --far-villager | --quest-villager | --bard-villager | --companion | --villagers | --pen | --circuit | --computer | --arcade | --pet |
//        --camera-tv | --guild-village]
//        <world path> [item value ...]
//        dm_e2e_save --show <world path>
//        dm_e2e_save --lore <x> <y> <z> <world path>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/player_start.h"
#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_counters.h"
#include "items/player_file.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "story/lore_book.h"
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
        CarriedCounters counters;
        PlayerFileTargets t;
        t.player = &player;
        t.bag = &bag;
        t.equipment = &equipment;
        t.carried = &counters;
        if (!loadPlayerFile(argv[2], t)) {
            std::fprintf(stderr, "could not read %s.player\n", argv[2]);
            return 1;
        }
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i)
            if (!bag.bag[i].empty()) std::printf("bag %d %d %d\n", i, int(bag.bag[i].item), bag.bag[i].count);
        for (int i = 0; i < SKILL_COUNT; ++i) std::printf("xp %d %.2f\n", i, double(player.xp[i]));
        auto vault = counters.find("vaultCoins");
        std::printf("vault %lld\n", vault == counters.end() || vault->second.empty()
                                         ? 0LL : static_cast<long long>(vault->second[0]));
        for (int i = 0; i < EQUIP_SLOT_COUNT; ++i)
            if (equipment.slots[i].filled())
                std::printf("worn %d %d %d\n", i, int(equipment.slots[i].item), equipment.slots[i].count);
        NPCManager npcs;
        if (npcs.loadNPCFile(argv[2]) == NPCManager::NpcFileStatus::Loaded) {
            for (const NPC& n : npcs.npcs)
                std::printf("npc %d %.1f %d %d %.2f %.2f %d %d\n", kindIndex(n.kind), n.hp, n.level, n.coins,
                            n.pos.x, n.pos.z, n.companionXp, n.companionLevel);
            for (size_t i = 0; i < npcs.npcs.size(); ++i)
                for (int k = 0; k < 10; ++k) {
                    const ShopSlot& c = npcs.npcs[i].storage[k];
                    if (c.count > 0 && !c.empty())
                        std::printf("storage %zu %d %d %d %d\n", i, k, int(c.block), int(c.item), c.count);
                }
        }
        return 0;
    }
    if (std::string(argv[1]) == "--lore") {
        if (argc != 6) return 2;
        World world(WorldThreads::None);
        if (!world.load(argv[5])) {
            std::fprintf(stderr, "could not read %s\n", argv[5]);
            return 1;
        }
        const glm::ivec3 shelf{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
        const LoreBook b = generateLoreBook(shelf, static_cast<uint32_t>(world.config.seed));
        std::printf("seed %d\ntitle %s\nauthor %s\nskill %d\nvalue %d\nrare %d\npages %zu\n", world.config.seed,
                    b.title.c_str(), b.author.c_str(), int(b.skill), b.value, b.rare ? 1 : 0, b.pages.size());
        return 0;
    }
    const bool questGiver = std::string(argv[1]) == "--quest-villager";
    const bool withCompanion = std::string(argv[1]) == "--companion";
    const bool bard = std::string(argv[1]) == "--bard-villager";
    const bool villager = std::string(argv[1]) == "--villager" || questGiver || withCompanion || bard;
    const bool pet = std::string(argv[1]) == "--pet";
    const bool plainGoblin = std::string(argv[1]) == "--goblin";
    const bool goblin = plainGoblin || villager || pet;
    const bool villagers = std::string(argv[1]) == "--villagers";
    const bool pen = std::string(argv[1]) == "--pen";
    const bool circuit = std::string(argv[1]) == "--circuit";
    const bool computer = std::string(argv[1]) == "--computer";
    const bool arcade = std::string(argv[1]) == "--arcade";
    const bool cameraTv = std::string(argv[1]) == "--camera-tv";
    const bool guildVillage = std::string(argv[1]) == "--guild-village";
    const bool farVillager = std::string(argv[1]) == "--far-villager";
    constexpr int FAR = 40;  // the far villager's scene: the origin's lane moved by (FAR, FAR)
    if (goblin || villagers || pen || circuit || computer || arcade || cameraTv || guildVillage || farVillager) {
        ++argv;
        if (--argc < 2) return 2;
    }
    const std::string path = argv[1];
    World world(WorldThreads::None);
    world.config.flatWorld = true;
    // The flat world's grass top is two above the sea level: the feet go there.
    const float ground = static_cast<float>(world.config.waterLevel + 2);
    if (goblin) {
        // A lane of Stone Bricks, which no creature breaks, from the Goblin to
        // the player: a living Goblin can only come closer along the view.
        Chunk* lane[2] = {nullptr, nullptr};
        for (int cx : {-1, 0}) {
            Chunk* c = lane[cx + 1] = new Chunk({cx, -1});
            world.generateChunk(*c);
            c->generated.store(true);
            c->genDone.store(true);
            world.chunks[{cx, -1}] = c;
        }
        const int g = static_cast<int>(ground);
        auto wall = [&](int x, int z) {
            for (int y = g; y < g + 4; ++y) {
                int cx, cz, lx, lz;
                worldToChunk(x, z, cx, cz, lx, lz);
                lane[cx + 1]->set(cellIndex(lx, y, lz), B_STONE_BRICKS);
            }
        };
        for (int z = -4; z <= -1; ++z) {
            wall(-1, z);
            wall(1, z);
        }
        wall(0, -4);
        if (villager || plainGoblin) wall(0, -1);
        if (withCompanion || plainGoblin) {
            // A window at the height of the Sheep's back: it stays in view
            // (its idle moves keep the frames changing) and in the lane. The
            // Goblin, too tall to pass it, once left an open lane, and the
            // player struck at the empty lane while it stood beside them.
            int cx, cz, lx, lz;
            worldToChunk(0, -1, cx, cz, lx, lz);
            lane[cx + 1]->set(cellIndex(lx, g + 1, lz), B_AIR);
        }
        if (villager && !withCompanion) {
            // Tall grass on either side of the player, swaying in the wind:
            // the villager stands behind the lane's front wall, nothing else
            // in view would ever move, and the cases wait on changing frames.
            Chunk* beside[2] = {nullptr, nullptr};
            for (int cx : {-1, 0}) {
                Chunk* c = beside[cx + 1] = new Chunk({cx, 0});
                world.generateChunk(*c);
                c->generated.store(true);
                c->genDone.store(true);
                world.chunks[{cx, 0}] = c;
            }
            for (int x : {-1, 1}) {
                int cx, cz, lx, lz;
                worldToChunk(x, 0, cx, cz, lx, lz);
                beside[cx + 1]->set(cellIndex(lx, g, lz), B_TALL_GRASS);
            }
        }
        // A roof over the lane: the save starts at noon, when a Goblin in the
        // open burns to death within seconds and leaves no coins, and the case
        // is about the player's blows.
        for (int x = -1; x <= 1; ++x)
            for (int z = -4; z <= -1; ++z) {
                int cx, cz, lx, lz;
                worldToChunk(x, z, cx, cz, lx, lz);
                lane[cx + 1]->set(cellIndex(lx, g + 4, lz), B_STONE_BRICKS);
            }
    }
    if (pen) {
        // The pen's cell is (0, ground, -3); its window (0, ground + 1, -2).
        const int g = static_cast<int>(ground);
        Chunk* made[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [cx + 1][cz + 1]
        for (auto [cx, cz] : {std::pair{-1, -1}, std::pair{0, -1}}) {
            Chunk* c = made[cx + 1][cz + 1] = new Chunk({cx, cz});
            world.generateChunk(*c);
            c->generated.store(true);
            c->genDone.store(true);
            world.chunks[{cx, cz}] = c;
        }
        auto put = [&](int x, int y, int z, BlockType b) {
            int cx, cz, lx, lz;
            worldToChunk(x, z, cx, cz, lx, lz);
            made[cx + 1][cz + 1]->set(cellIndex(lx, y, lz), b);
        };
        for (int y = g; y < g + 4; ++y)
            for (int z = -4; z <= -2; ++z) {
                put(-1, y, z, B_STONE_BRICKS);
                put(1, y, z, B_STONE_BRICKS);
            }
        for (int y = g; y < g + 4; ++y) {
            put(0, y, -4, B_STONE_BRICKS);
            if (y != g + 1) put(0, y, -2, B_STONE_BRICKS);
        }
    }
    if (circuit || computer || arcade || cameraTv) {
        // The row (0, ground + 1, -2 ... -7), all in chunk (0, -1).
        Chunk* c = new Chunk({0, -1});
        world.generateChunk(*c);
        c->generated.store(true);
        c->genDone.store(true);
        world.chunks[{0, -1}] = c;
        const int y = static_cast<int>(ground) + 1;
        auto put = [&](int z, BlockType b) {
            int cx, cz, lx, lz;
            worldToChunk(0, z, cx, cz, lx, lz);
            c->set(cellIndex(lx, y, lz), b);
        };
        auto putAt = [&](int x, int yy, int z, BlockType b) {
            int cx, cz, lx, lz;
            worldToChunk(x, z, cx, cz, lx, lz);
            c->set(cellIndex(lx, yy, lz), b);
        };
        if (cameraTv) {
            put(-2, B_COMPUTER_BLOCK);
            for (int z = -3; z >= -5; --z) put(z, B_COPPER_WIRE);
            putAt(1, y, -5, B_COPPER_WIRE);
            putAt(2, y, -5, B_COPPER_WIRE);
            putAt(1, y + 1, -5, B_TELEVISION);
            putAt(3, y, -5, B_CAMERA);
            putAt(3, y, -2, B_COPPER_LAMP_LIT);
        } else if (arcade) {
            put(-2, B_ARCADE_CABINET);
            int cx, cz, lx, lz;
            worldToChunk(1, -2, cx, cz, lx, lz);
            c->set(cellIndex(lx, y, lz), B_GAME_CARTRIDGE);
        } else if (computer) {
            put(-2, B_COMPUTER_BLOCK);
            int cx, cz, lx, lz;
            worldToChunk(1, -2, cx, cz, lx, lz);
            c->set(cellIndex(lx, y, lz), B_LEVER_BLOCK);
        } else {
            put(-2, B_LEVER_BLOCK);
            for (int z = -3; z >= -6; --z) put(z, B_COPPER_WIRE);
            put(-7, B_COPPER_LAMP);
        }
    }
    if (farVillager) {
        // The lane of --villager, its front wall, roof and the tall grass
        // beside the player, all in chunk (2, 2).
        Chunk* c = new Chunk({FAR / 16, FAR / 16});
        world.generateChunk(*c);
        c->generated.store(true);
        c->genDone.store(true);
        world.chunks[{FAR / 16, FAR / 16}] = c;
        const int g = static_cast<int>(ground);
        auto put = [&](int x, int y, int z, BlockType b) {
            int cx, cz, lx, lz;
            worldToChunk(FAR + x, FAR + z, cx, cz, lx, lz);
            c->set(cellIndex(lx, y, lz), b);
        };
        for (int y = g; y < g + 4; ++y) {
            for (int z = -4; z <= -1; ++z) {
                put(-1, y, z, B_STONE_BRICKS);
                put(1, y, z, B_STONE_BRICKS);
            }
            put(0, y, -4, B_STONE_BRICKS);
            put(0, y, -1, B_STONE_BRICKS);
        }
        for (int x = -1; x <= 1; ++x)
            for (int z = -4; z <= -1; ++z) put(x, g + 4, z, B_STONE_BRICKS);
        put(-1, g, 0, B_TALL_GRASS);
        put(1, g, 0, B_TALL_GRASS);
    }
    const float feetY = goblin || pen || circuit || computer || arcade || cameraTv || guildVillage || farVillager
                            ? ground : 200.0f;
    const float feetXZ = farVillager ? FAR + 0.5f : 0.5f;
    if (!world.save(path, feetXZ, feetY, feetXZ)) {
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
    Inventory hotbar;
    if (pen) {
        hotbar.slots[0].block = B_GOLD_BLOCK;
        hotbar.slots[0].count = 10;
    }
    CarriedCounters counters;
    if (arcade) counters["vaultCoins"] = {1};
    PlayerFileTargets t;
    t.player = &player;
    t.bag = &bag;
    t.carried = &counters;
    if (pen) t.hotbar = &hotbar;
    if (!savePlayerFile(path + ".player", t)) {
        std::fprintf(stderr, "could not write %s.player\n", path.c_str());
        return 1;
    }
    if (goblin) {
        // The view starts along -z, a little downwards.
        NPCManager npcs;
        NPC n;
        n.kind = withCompanion ? MobKind::Sheep : villager ? MobKind::Human : MobKind::Goblin;
        n.pos = glm::vec3(0.5f, ground, -2.5f);
        n.hp = n.maxHp = villager ? 20.0f : 12.0f;
        // The Sheep stands where it was made (a neutral one keeps its place), not
        // wandering off as a timid one does now that the file keeps its temper.
        n.disposition = withCompanion ? Neutral : villager ? Neutral : Hostile;
        if (pet) {
            n.kind = MobKind::Wolf;
            n.pos = glm::vec3(0.5f, ground, -2.0f);
            n.disposition = Passive;
            n.isCompanion = true;
            n.owner = 0;
            n.name = "Rex";
        }
        if (villager && !withCompanion) {
            n.name = "Mira";
            n.yaw = 0.0f;  // toward +z, the player
        }
        if (bard) {
            n.role = 28;  // a bard sings to anyone within 18 blocks
            n.dialogueLines = {"Hey nonny, the turnips are in!"};
        }
        if (questGiver) {
            n.quest.title = "Lost Arrows";
            n.quest.status = static_cast<uint8_t>(QuestStatus::Offered);
            QuestStep s;
            s.kind = static_cast<uint8_t>(QuestStepKind::Kill);
            s.description = "Hunt three wolves near the mill.";
            s.mob = static_cast<uint8_t>(MobKind::Wolf);
            s.killCount = 3;
            n.quest.steps.push_back(s);
        }
        n.persistent = true;
        bool admitted = npcs.admit(n) != NO_NPC;
        if (withCompanion) {
            NPC wolf;
            wolf.kind = MobKind::Wolf;
            wolf.pos = glm::vec3(2.5f, ground, 0.5f);
            wolf.name = "My Wolf";
            wolf.isCompanion = true;
            wolf.owner = 0;
            wolf.persistent = true;
            wolf.state = Follow;
            wolf.disposition = Passive;
            wolf.powers = {1};  // TACKLE
            wolf.hp = wolf.maxHp = 20.0f;
            admitted = admitted && npcs.admit(wolf) != NO_NPC;
        }
        if (!admitted || !npcs.saveNPCs(path + ".npcs")) {
            std::fprintf(stderr, "could not write %s.npcs\n", path.c_str());
            return 1;
        }
    }
    if (farVillager) {
        NPCManager npcs;
        NPC n;
        n.kind = MobKind::Human;
        n.name = "Mira";
        n.pos = glm::vec3(FAR + 0.5f, ground, FAR - 2.5f);
        n.yaw = 0.0f;  // toward +z, the player
        n.hp = n.maxHp = 20.0f;
        n.disposition = Neutral;
        n.persistent = true;
        if (npcs.admit(n) == NO_NPC || !npcs.saveNPCs(path + ".npcs")) {
            std::fprintf(stderr, "could not write %s.npcs\n", path.c_str());
            return 1;
        }
    }
    if (pen) {
        NPCManager npcs;
        NPC n;
        n.kind = MobKind::Sheep;
        n.pos = glm::vec3(0.5f, ground, -2.5f);
        n.persistent = true;
        if (npcs.admit(n) == NO_NPC || !npcs.saveNPCs(path + ".npcs")) {
            std::fprintf(stderr, "could not write %s.npcs\n", path.c_str());
            return 1;
        }
    }
    if (guildVillage) {
        NPCManager npcs;
        bool admitted = true;
        const char* names[3] = {"Alder", "Birch", "Cedar"};
        for (int i = 0; i < 3; ++i) {
            NPC n;
            n.kind = MobKind::Human;
            n.name = names[i];
            n.pos = glm::vec3(8.5f + 2.0f * static_cast<float>(i), ground, 8.5f);
            n.persistent = true;
            admitted = admitted && npcs.admit(n) != NO_NPC;
        }
        if (!admitted || !npcs.saveNPCs(path + ".npcs")) {
            std::fprintf(stderr, "could not write %s.npcs\n", path.c_str());
            return 1;
        }
    }
    if (villagers) {
        NPCManager npcs;
        bool admitted = true;
        for (float x : {4.5f, 6.5f}) {
            NPC n;
            n.kind = MobKind::Human;
            n.pos = glm::vec3(x, ground, 4.5f);
            n.level = 25;
            n.coins = 0;
            n.persistent = true;
            admitted = admitted && npcs.admit(n) != NO_NPC;
        }
        if (!admitted || !npcs.saveNPCs(path + ".npcs")) {
            std::fprintf(stderr, "could not write %s.npcs\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
