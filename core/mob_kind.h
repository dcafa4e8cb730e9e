#pragma once
#include <cstdint>

// Every creature kind. Values index the kind tables (descriptors, gene
// pools, speech, bestiary); no NPC ever holds a value of MOB_KIND_COUNT or more.
enum class MobKind : uint8_t {
    Human, Sheep, Wolf, Bunny, Giraffe, Crab, Scorpion, Horse, Goblin, Skeleton,
    Ant, Bear, BearCub, Beaver, Bee, Bird, Cat, Chipmunk, Clownfish, Crow,
    Dingo, Dragon, Fish, GiantBee, Goat, Goldfish, Kangaroo, Pig, Raccoon, Shark,
    Snowman, Squirrel, Velociraptor, MantaRay, Stingray, Snail, Starfish, Sunfish, Penguin, Seal,
    WaterBlob, LavaBlob, TRex, StoneGolem, Pirate, CaveBat, FireGolem, SandColossus, AncientTreant, Kraken,
    FrostWyrm, SeaSerpent, MadWizard, Ranger, Elf,
};
constexpr int MOB_KIND_COUNT = 55;

constexpr bool validMobKind(int kind) { return kind >= 0 && kind < MOB_KIND_COUNT; }
constexpr int kindIndex(MobKind k) { return static_cast<int>(k); }

enum Disposition : int32_t { Neutral = 0, Passive = 1, Hostile = 2 };
