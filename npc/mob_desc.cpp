/*
 * Holds the fixed traits of every mob kind and sorts kinds into humanoids and world bosses. A row
 * carries no kind of its own: mobDesc finds it by position, so the rows must stand in the order of
 * MobKind. A row moved or inserted without the same change to the enum gives the kinds after it
 * another animal's body. Too many rows fail to compile, but too few pass and leave the last ones
 * with default values. Elsewhere powerAt reads the disposition and followPath the walking speed,
 * width and height, so a changed number alters behaviour as well as looks.
 */
#include <cassert>

#include "npc/npc_manager.h"

// clang-format off
const MobDesc NPCManager::DESC[MOB_KIND_COUNT] = {
    // name            disp walk run  sight scale height width anim  r     g     b     cap
    {"Human",          0, 3.5f, 6.5f, 12, 1.0f,  1.8f, 0.6f,  8, 0.4f,  0.6f,  1.0f,  6},
    {"Sheep",          1, 2.0f, 5.0f,  8, 0.85f, 1.3f, 0.6f,  7, 0.9f,  0.9f,  0.9f, 15},
    {"Wolf",           2, 4.5f, 7.0f, 14, 0.9f,  1.1f, 0.55f,10, 0.6f,  0.5f,  0.4f, 10},
    {"Bunny",          1, 2.5f, 7.0f,  6, 0.45f, 0.7f, 0.35f,12, 0.9f,  0.8f,  0.8f, 20},
    {"Giraffe",        0, 2.8f, 4.5f, 10, 1.4f,  3.2f, 0.8f,  5, 0.85f, 0.7f,  0.35f, 8},
    {"Crab",           2, 2.0f, 3.5f,  7, 0.65f, 0.6f, 0.8f,  9, 0.85f, 0.3f,  0.2f, 10},
    {"Scorpion",       2, 3.0f, 5.0f,  9, 0.8f,  0.8f, 0.7f,  8, 0.2f,  0.2f,  0.15f,10},
    {"Horse",          1, 3.5f, 8.5f, 10, 1.1f,  1.8f, 0.75f, 8, 0.55f, 0.4f,  0.3f, 10},
    {"Goblin",         2, 4.2f, 7.0f, 13, 0.75f, 1.4f, 0.55f,10, 0.25f, 0.5f,  0.18f,10},
    {"Skeleton",       2, 3.0f, 5.5f, 15, 1.0f,  1.8f, 0.55f, 7, 0.85f, 0.85f, 0.85f,10},
    {"Ant",            2, 3.5f, 5.0f,  8, 0.3f,  0.4f, 0.45f,14, 0.15f, 0.12f, 0.08f,15},
    {"Bear",           2, 3.0f, 5.0f, 12, 1.2f,  1.6f, 0.9f,  7, 0.35f, 0.25f, 0.15f, 8},
    {"BearCub",        1, 2.0f, 5.5f,  6, 0.6f,  0.8f, 0.55f, 9, 0.4f,  0.3f,  0.2f, 10},
    {"Beaver",         0, 1.8f, 4.0f,  7, 0.65f, 0.7f, 0.5f,  8, 0.45f, 0.3f,  0.18f,10},
    {"Bee",            0, 3.0f, 5.0f,  6, 0.35f, 0.5f, 0.3f, 16, 0.9f,  0.8f,  0.1f, 15},
    {"Bird",           1, 4.0f, 7.0f,  8, 0.35f, 0.45f,0.25f,18, 0.6f,  0.6f,  0.9f, 15},
    {"Cat",            1, 3.0f, 6.0f,  7, 0.5f,  0.75f,0.35f,11, 0.8f,  0.7f,  0.55f,12},
    {"Chipmunk",       1, 3.5f, 7.5f,  5, 0.3f,  0.45f,0.28f,14, 0.75f, 0.5f,  0.25f,15},
    {"Clownfish",      0, 2.0f, 4.0f,  5, 0.35f, 0.3f, 0.2f, 12, 0.95f, 0.45f, 0.05f,15},
    {"Crow",           1, 4.5f, 7.0f,  9, 0.4f,  0.5f, 0.3f, 18, 0.12f, 0.12f, 0.15f,12},
    {"Dingo",          2, 4.0f, 6.5f, 12, 0.8f,  1.1f, 0.55f,10, 0.75f, 0.6f,  0.35f,10},
    {"Dragon",         2, 5.0f, 8.0f, 20, 1.6f,  2.0f, 1.0f,  6, 0.15f, 0.5f,  0.2f,  5},
    {"Fish",           0, 2.5f, 5.0f,  5, 0.45f, 0.3f, 0.18f,12, 0.3f,  0.7f,  0.9f, 15},
    {"GiantBee",       2, 4.0f, 6.0f, 10, 0.65f, 0.8f, 0.55f,14, 0.9f,  0.75f, 0.05f,10},
    {"Goat",           0, 2.5f, 5.5f,  8, 0.8f,  1.2f, 0.55f, 8, 0.85f, 0.82f, 0.75f,12},
    {"Goldfish",       0, 1.8f, 4.0f,  4, 0.3f,  0.25f,0.15f,12, 0.95f, 0.55f, 0.1f, 15},
    {"Kangaroo",       1, 4.5f, 8.0f, 10, 1.0f,  1.7f, 0.6f, 10, 0.75f, 0.55f, 0.35f,10},
    {"Pig",            0, 2.0f, 4.5f,  7, 0.8f,  1.1f, 0.65f, 8, 0.9f,  0.65f, 0.65f,15},
    {"Raccoon",        1, 2.8f, 5.5f,  7, 0.55f, 0.8f, 0.42f,10, 0.45f, 0.42f, 0.4f, 12},
    {"Shark",          2, 5.0f, 7.0f, 14, 1.3f,  0.8f, 0.9f,  8, 0.35f, 0.35f, 0.4f,  8},
    {"Snowman",        2, 2.0f, 4.0f, 10, 1.0f,  1.7f, 0.7f,  5, 0.9f,  0.92f, 0.95f, 8},
    {"Squirrel",       1, 4.0f, 8.0f,  6, 0.3f,  0.5f, 0.28f,14, 0.55f, 0.38f, 0.2f, 15},
    {"Velociraptor",   2, 6.5f, 9.0f, 14, 0.85f, 1.5f, 0.55f,12, 0.28f, 0.55f, 0.2f,  8},
    {"MantaRay",       0, 3.0f, 5.5f, 12, 1.5f,  0.6f, 1.8f,  4, 0.15f, 0.18f, 0.22f, 8},
    {"Stingray",       0, 1.8f, 4.0f,  8, 0.9f,  0.2f, 1.1f,  5, 0.22f, 0.2f,  0.18f,10},
    {"Snail",          1, 0.4f, 1.2f,  3, 0.22f, 0.2f, 0.22f, 2, 0.3f,  0.45f, 0.2f,  4},
    {"Starfish",       0, 0.2f, 0.5f,  2, 0.35f, 0.1f, 0.4f,  1, 0.95f, 0.4f,  0.2f,  6},
    {"Sunfish",        0, 0.3f, 0.6f,  3, 0.8f,  0.15f,1.2f,  2, 0.9f,  0.6f,  0.2f,  4},
    {"Penguin",        0, 1.2f, 2.5f,  6, 0.4f,  0.65f,0.6f, 12, 0.1f,  0.1f,  0.12f,10},
    {"Seal",           0, 1.0f, 3.0f,  8, 0.65f, 0.45f,0.85f, 6, 0.45f, 0.42f, 0.4f,  8},
    {"WaterBlob",      2, 2.5f, 4.0f,  8, 1.0f,  1.0f, 3.0f,  6, 0.2f,  0.55f, 0.95f, 4},
    {"LavaBlob",       2, 2.5f, 4.0f,  8, 1.0f,  1.0f, 3.0f,  6, 0.95f, 0.3f,  0.05f, 4},
    {"T-Rex",          2, 4.0f, 6.0f, 22, 2.2f,  3.5f, 1.4f,  5, 0.32f, 0.28f, 0.18f, 3},
    {"Stone Golem",    2, 1.8f, 3.0f, 10, 1.3f,  2.0f, 0.9f,  4, 0.45f, 0.42f, 0.4f,  2},
    {"Pirate",         2, 4.0f, 6.0f, 14, 1.0f,  1.8f, 0.6f,  8, 0.15f, 0.12f, 0.08f, 6},
    {"Cave Bat",       2, 7.0f, 9.0f, 16, 0.45f, 0.4f, 0.6f, 20, 0.15f, 0.12f, 0.2f,  8},
    {"Fire Golem",     2, 1.5f, 2.5f, 12, 1.2f,  1.8f, 0.85f, 3, 0.95f, 0.35f, 0.05f, 3},
    {"Sand Colossus",  2, 2.5f, 0.0f, 40, 4.0f,  5.0f, 2.5f,  2, 0.8f,  0.65f, 0.3f,  1},
    {"Ancient Treant", 2, 1.5f, 0.0f, 35, 3.5f,  4.5f, 2.2f,  2, 0.25f, 0.45f, 0.15f, 1},
    {"Kraken",         2, 3.0f, 0.0f, 30, 3.0f,  2.5f, 4.0f,  3, 0.05f, 0.2f,  0.35f, 1},
    {"Frost Wyrm",     2, 4.0f, 0.0f, 45, 3.0f,  3.5f, 1.8f,  3, 0.65f, 0.8f,  0.95f, 1},
    {"Sea Serpent",    2, 4.5f, 0.0f, 38, 3.5f,  2.0f, 3.5f,  3, 0.05f, 0.4f,  0.55f, 1},
    {"Mad Wizard",     2, 3.2f, 7.0f, 18, 1.0f,  1.8f, 0.55f, 7, 0.45f, 0.1f,  0.75f, 6},
    {"Ranger",         2, 5.0f, 8.0f, 20, 0.95f, 1.8f, 0.55f, 9, 0.2f,  0.45f, 0.18f, 8},
    {"Elf",            2, 5.5f, 7.5f, 16, 0.92f, 1.85f,0.52f,11, 0.55f, 0.82f, 0.6f,  8},
};
// clang-format on

const MobDesc& mobDesc(MobKind kind) {
    // Guards the table lookup, but only in builds where assert is active. With NDEBUG defined
    // nothing checks the kind, so callers must pass a valid one, for example when it was made from
    // a stored number.
    assert(validMobKind(kindIndex(kind)));
    // A reference into the constant table, so no copy is made and callers may keep it.
    return NPCManager::DESC[kindIndex(kind)];
}

// Lists kinds by name and does not consult the table, so a new humanoid has to be added here by
// hand; the Pirate, for one, answers false. The set is wider than the one isPrey spares: that
// leaves out Human, Goblin and Skeleton only, so a Ranger, Elf or MadWizard is humanoid here and
// can still be hunted by a villager.
bool isHumanoid(MobKind k) {
    return k == MobKind::Human || k == MobKind::Goblin || k == MobKind::Skeleton || k == MobKind::MadWizard ||
           k == MobKind::Ranger || k == MobKind::Elf;
}

// These are the same kinds whose rows have a running speed of 0 and 1 in the last column, but
// nothing ties the two together. A new boss needs both its row and its name here, or it is treated
// as an ordinary mob by callers of this test.
bool isWorldBoss(MobKind k) {
    return k == MobKind::SandColossus || k == MobKind::AncientTreant || k == MobKind::Kraken ||
           k == MobKind::FrostWyrm || k == MobKind::SeaSerpent;
}
