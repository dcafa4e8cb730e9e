// The pyramid's loot: iron on the top level, gold and mithril on level 1,
// the adamantite set and the legendary wand on the last level. Every set
// lies in a Chest that stands when the level is finished: a room's own
// Chest where the set falls on one, otherwise a Chest on open floor of the
// room or hall the set belongs to, written as the level's last block.
// Level 1's north room floods and pays its own reward: it holds no set.
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/item_type.h"

std::vector<PyramidLootSet> pyramidLevelLoot(const PyramidSite& s, int L, int F) {
    const int X = s.X, Z = s.Z, H = s.H;
    std::vector<PyramidLootSet> out;
    auto keep = [&](glm::ivec3 c, const ChestContents& slots) { out.push_back({c, slots, false}); };
    auto place = [&](glm::ivec3 c, const ChestContents& slots) { out.push_back({c, slots, true}); };
    if (L == 0) {
        for (int a = ARM_NORTH; a <= ARM_EAST; ++a) {
            const int px = armPointX(s, a), pz = armPointZ(s, a);
            const ChestContents near = chestOf({blockSlot(B_IRON_ORE, 8), itemSlot(IT_IRON_SWORD, 1), itemSlot(IT_COIN, 20)});
            const ChestContents far =
                chestOf({blockSlot(B_IRON_ORE, 8), itemSlot(IT_IRON_HELMET, 1), itemSlot(IT_HEALTH_POTION, 2)});
            if (a != ARM_EAST) {
                keep({px, F + 1, pz - 3}, near);  // the supply room's own chests
                keep({px, F + 1, pz + 3}, far);
            } else {
                // The plate chamber takes the east room's middle: its outer rows stay.
                place({px, F + 1, pz - 5}, near);
                place({px, F + 1, pz + 5}, far);
            }
        }
        // The two sets of the pyramid's top lie on the great hall's floor,
        // clear of the core hall, the corridors and the rooms below.
        place({X - 16, H - 7, Z + 16},
              chestOf({blockSlot(B_DIAMOND_ORE, 2), itemSlot(IT_RUBY, 1), itemSlot(IT_COIN, 50)}));
        place({X + 16, H - 7, Z + 16},
              chestOf({blockSlot(B_GOLD_ORE, 6), blockSlot(B_IRON_ORE, 12), itemSlot(IT_HEALTH_POTION, 3)}));
    } else if (L == 1) {
        for (int a = ARM_SOUTH; a <= ARM_EAST; ++a) {
            const int px = armPointX(s, a), pz = armPointZ(s, a);
            const ChestContents sets[3] = {
                chestOf({itemSlot(IT_EMERALD, 1), itemSlot(IT_MITHRIL_SWORD, 1), itemSlot(IT_HEALTH_POTION, 3)}),
                chestOf({blockSlot(B_GOLD_ORE, 6), blockSlot(B_MITHRIL_ORE, 4), itemSlot(IT_GOLD_SWORD, 1),
                         itemSlot(IT_COIN, 80), itemSlot(IT_COMPANION_DISK, (a & 1) + 1)}),
                chestOf({blockSlot(B_MITHRIL_ORE, 6), itemSlot(IT_MITHRIL_HELMET, 1), itemSlot(IT_COIN, 60)}),
            };
            for (int k = 0; k < 3; ++k) {
                const int dx = 3 * (k - 1);
                if (a != ARM_EAST)
                    keep({px + dx, F + 2, pz}, sets[k]);  // the vault's own chests
                else
                    place({px + dx, F + 1, pz + 5}, sets[k]);  // the vault's south row, past the chamber
            }
        }
        // The centre column's chest is cut away by the corridors.
        place({X + 3, F + 1, Z - 3},
              chestOf({itemSlot(IT_SAPPHIRE, 1), itemSlot(IT_ADAMANTITE_SWD, 1), itemSlot(IT_COIN, 120)}));
    } else if (L == s.N - 1) {
        // The altar's chests are cut away by the corridors: each set moves
        // one step aside of its corridor, onto the core hall's floor.
        place({X - 5, F + 1, Z - 3},
              chestOf({itemSlot(IT_ADAMANTITE_HELM, 1), itemSlot(IT_ADAMANTITE_CHEST, 1), itemSlot(IT_COIN, 150)}));
        place({X + 5, F + 1, Z + 3},
              chestOf({itemSlot(IT_ADAMANTITE_LEGS, 1), itemSlot(IT_ADAMANTITE_BOOTS, 1), itemSlot(IT_DIAMOND, 1)}));
        place({X + 3, F + 1, Z - 5},
              chestOf({itemSlot(IT_ADAMANTITE_SWD, 1), itemSlot(IT_AMETHYST, 2), blockSlot(B_ADAMANTITE_ORE, 4)}));
        place({X - 3, F + 1, Z + 5},
              chestOf({itemSlot(IT_LEGENDARY_WAND, 1), itemSlot(IT_RUNITE_INGOT, 2), itemSlot(IT_COIN, 250)}));
    }
    return out;
}
