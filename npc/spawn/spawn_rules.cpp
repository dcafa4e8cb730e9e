// The natural spawning table: which creatures belong on which surface block.
#include "npc/spawn/mob_spawner.h"

// Rows are walked in this order; keep it.
const MobSpawner::Rule MobSpawner::RULES[MobSpawner::RULE_COUNT] = {
    {3, MobKind::Sheep, 40, 0.85f, 1.0f, 0.85f, 1.0f, 0.85f, 1.0f},  // Grass
    {3, MobKind::Bunny, 30, 0.8f, 1.0f, 0.7f, 0.95f, 0.65f, 0.9f},  // Grass
    {3, MobKind::Horse, 20, 0.45f, 0.95f, 0.35f, 0.8f, 0.25f, 0.65f},  // Grass
    {3, MobKind::Wolf, 10, 0.5f, 0.75f, 0.45f, 0.65f, 0.4f, 0.6f},  // Grass
    {3, MobKind::Human, 5, 0.3f, 0.7f, 0.4f, 0.8f, 0.6f, 1.0f},  // Grass
    {3, MobKind::Pig, 25, 0.85f, 1.0f, 0.6f, 0.75f, 0.6f, 0.75f},  // Grass
    {3, MobKind::Cat, 15, 0.65f, 0.9f, 0.55f, 0.8f, 0.4f, 0.65f},  // Grass
    {3, MobKind::Squirrel, 18, 0.5f, 0.7f, 0.35f, 0.55f, 0.18f, 0.32f},  // Grass
    {3, MobKind::Raccoon, 12, 0.4f, 0.55f, 0.38f, 0.52f, 0.35f, 0.5f},  // Grass
    {3, MobKind::Bird, 20, 0.5f, 0.8f, 0.55f, 0.85f, 0.75f, 1.0f},  // Grass
    {3, MobKind::Bee, 15, 0.9f, 1.0f, 0.8f, 0.92f, 0.08f, 0.18f},  // Grass
    {88, MobKind::Human, 50, 0.8f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},  // Planks
    {87, MobKind::Human, 50, 0.8f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},  // Oak Planks
    {89, MobKind::Human, 50, 0.8f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},  // Birch Planks
    {95, MobKind::Human, 50, 0.8f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},  // Magic Planks
    {15, MobKind::Bunny, 40, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f},  // Tundra Grass
    {15, MobKind::Wolf, 25, 0.8f, 1.0f, 0.8f, 1.0f, 0.82f, 1.0f},  // Tundra Grass
    {15, MobKind::Sheep, 20, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f},  // Tundra Grass
    {15, MobKind::Bear, 15, 0.75f, 0.95f, 0.65f, 0.85f, 0.55f, 0.75f},  // Tundra Grass
    {15, MobKind::BearCub, 10, 0.78f, 0.95f, 0.68f, 0.88f, 0.58f, 0.78f},  // Tundra Grass
    {15, MobKind::Snowman, 10, 0.88f, 1.0f, 0.9f, 1.0f, 0.92f, 1.0f},  // Tundra Grass
    {14, MobKind::Bunny, 50, 0.92f, 1.0f, 0.92f, 1.0f, 0.92f, 1.0f},  // Snow
    {14, MobKind::Wolf, 20, 0.85f, 1.0f, 0.85f, 1.0f, 0.88f, 1.0f},  // Snow
    {14, MobKind::Bear, 12, 0.8f, 0.98f, 0.7f, 0.9f, 0.6f, 0.8f},  // Snow
    {14, MobKind::Snowman, 15, 0.9f, 1.0f, 0.92f, 1.0f, 0.94f, 1.0f},  // Snow
    {14, MobKind::Penguin, 30, 0.95f, 1.0f, 0.95f, 1.0f, 0.98f, 1.0f},  // Snow
    {20, MobKind::Goat, 35, 0.8f, 0.96f, 0.78f, 0.94f, 0.7f, 0.88f},  // Tundra Rock
    {20, MobKind::Bear, 20, 0.45f, 0.65f, 0.38f, 0.55f, 0.28f, 0.45f},  // Tundra Rock
    {76, MobKind::Penguin, 40, 0.95f, 1.0f, 0.95f, 1.0f, 0.98f, 1.0f},  // Ice
    {76, MobKind::Seal, 25, 0.8f, 0.95f, 0.8f, 0.95f, 0.85f, 1.0f},  // Ice
    {5, MobKind::Scorpion, 40, 0.9f, 1.1f, 0.85f, 1.0f, 0.7f, 0.9f},  // Sand
    {5, MobKind::Crab, 20, 0.9f, 1.1f, 0.8f, 1.0f, 0.6f, 0.8f},  // Sand
    {5, MobKind::Ant, 25, 0.85f, 1.05f, 0.75f, 0.95f, 0.55f, 0.75f},  // Sand
    {5, MobKind::Dingo, 18, 0.8f, 1.0f, 0.65f, 0.85f, 0.35f, 0.55f},  // Sand
    {5, MobKind::Starfish, 15, 0.9f, 1.0f, 0.4f, 0.6f, 0.2f, 0.4f},  // Sand
    {11, MobKind::Scorpion, 50, 0.8f, 1.0f, 0.6f, 0.8f, 0.4f, 0.6f},  // Red Sand
    {11, MobKind::Crab, 25, 1.0f, 1.2f, 0.6f, 0.8f, 0.4f, 0.6f},  // Red Sand
    {11, MobKind::Ant, 30, 0.75f, 0.95f, 0.5f, 0.7f, 0.3f, 0.5f},  // Red Sand
    {11, MobKind::Dingo, 15, 0.7f, 0.9f, 0.5f, 0.7f, 0.25f, 0.45f},  // Red Sand
    {23, MobKind::Scorpion, 45, 0.75f, 0.95f, 0.45f, 0.65f, 0.3f, 0.5f},  // Marble Red
    {23, MobKind::Horse, 20, 0.65f, 0.85f, 0.5f, 0.7f, 0.3f, 0.5f},  // Marble Red
    {23, MobKind::Goat, 20, 0.75f, 0.9f, 0.55f, 0.72f, 0.35f, 0.55f},  // Marble Red
    {22, MobKind::Scorpion, 45, 0.78f, 0.98f, 0.42f, 0.62f, 0.28f, 0.48f},  // Red Sandstone
    {22, MobKind::Horse, 20, 0.6f, 0.85f, 0.48f, 0.7f, 0.28f, 0.48f},  // Red Sandstone
    {22, MobKind::Goat, 25, 0.72f, 0.9f, 0.52f, 0.7f, 0.32f, 0.52f},  // Red Sandstone
    {22, MobKind::Dingo, 15, 0.68f, 0.88f, 0.48f, 0.68f, 0.22f, 0.42f},  // Red Sandstone
    {22, MobKind::Ant, 25, 0.72f, 0.92f, 0.48f, 0.68f, 0.28f, 0.48f},  // Red Sandstone
    {25, MobKind::Goat, 30, 0.78f, 0.95f, 0.55f, 0.75f, 0.35f, 0.55f},  // Alabaster
    {25, MobKind::Horse, 18, 0.62f, 0.88f, 0.5f, 0.72f, 0.3f, 0.52f},  // Alabaster
    {25, MobKind::Scorpion, 35, 0.72f, 0.92f, 0.42f, 0.62f, 0.28f, 0.48f},  // Alabaster
    {21, MobKind::Crab, 50, 0.8f, 1.1f, 0.55f, 0.8f, 0.4f, 0.65f},  // Tropical Sand
    {21, MobKind::Giraffe, 15, 0.9f, 1.1f, 0.8f, 1.0f, 0.6f, 0.8f},  // Tropical Sand
    {21, MobKind::Bird, 20, 0.8f, 1.0f, 0.6f, 0.8f, 0.2f, 0.45f},  // Tropical Sand
    {21, MobKind::Beaver, 15, 0.5f, 0.65f, 0.35f, 0.5f, 0.2f, 0.32f},  // Tropical Sand
    {21, MobKind::Starfish, 25, 0.95f, 1.0f, 0.35f, 0.55f, 0.15f, 0.35f},  // Tropical Sand
    {83, MobKind::Velociraptor, 12, 0.22f, 0.45f, 0.48f, 0.72f, 0.15f, 0.3f},  // Jungle Grass
    {83, MobKind::Giraffe, 30, 0.9f, 1.1f, 0.8f, 1.0f, 0.55f, 0.75f},  // Jungle Grass
    {83, MobKind::Wolf, 20, 0.35f, 0.55f, 0.28f, 0.45f, 0.2f, 0.38f},  // Jungle Grass
    {83, MobKind::Bunny, 25, 0.55f, 0.75f, 0.7f, 0.9f, 0.4f, 0.6f},  // Jungle Grass
    {83, MobKind::Chipmunk, 20, 0.6f, 0.8f, 0.42f, 0.62f, 0.2f, 0.35f},  // Jungle Grass
    {83, MobKind::Bird, 25, 0.7f, 1.0f, 0.3f, 0.7f, 0.1f, 0.5f},  // Jungle Grass
    {83, MobKind::Crow, 15, 0.1f, 0.18f, 0.1f, 0.18f, 0.12f, 0.22f},  // Jungle Grass
    {83, MobKind::Cat, 18, 0.55f, 0.8f, 0.6f, 0.85f, 0.25f, 0.5f},  // Jungle Grass
    {83, MobKind::Bee, 20, 0.88f, 1.0f, 0.78f, 0.92f, 0.06f, 0.16f},  // Jungle Grass
    {83, MobKind::GiantBee, 8, 0.85f, 1.0f, 0.75f, 0.9f, 0.04f, 0.14f},  // Jungle Grass
    {83, MobKind::Dragon, 3, 0.1f, 0.25f, 0.45f, 0.65f, 0.12f, 0.28f},  // Jungle Grass
    {84, MobKind::Giraffe, 35, 0.9f, 1.1f, 0.82f, 1.02f, 0.6f, 0.8f},  // Tropical Grass
    {84, MobKind::Horse, 20, 0.55f, 0.85f, 0.45f, 0.75f, 0.3f, 0.6f},  // Tropical Grass
    {84, MobKind::Pig, 22, 0.85f, 1.0f, 0.62f, 0.78f, 0.62f, 0.78f},  // Tropical Grass
    {84, MobKind::Crow, 18, 0.1f, 0.2f, 0.1f, 0.2f, 0.12f, 0.24f},  // Tropical Grass
    {84, MobKind::Bird, 22, 0.8f, 1.0f, 0.45f, 0.75f, 0.1f, 0.45f},  // Tropical Grass
    {84, MobKind::Kangaroo, 20, 0.7f, 0.9f, 0.52f, 0.7f, 0.3f, 0.5f},  // Tropical Grass
    {84, MobKind::Chipmunk, 15, 0.58f, 0.78f, 0.4f, 0.6f, 0.18f, 0.32f},  // Tropical Grass
    {84, MobKind::Velociraptor, 8, 0.25f, 0.48f, 0.52f, 0.75f, 0.18f, 0.35f},  // Tropical Grass
    {26, MobKind::Crab, 55, 0.7f, 1.0f, 0.6f, 0.9f, 0.5f, 0.8f},  // Ocean Mud
    {26, MobKind::Fish, 40, 0.25f, 0.55f, 0.6f, 0.9f, 0.8f, 1.0f},  // Ocean Mud
    {26, MobKind::Clownfish, 25, 0.9f, 1.0f, 0.4f, 0.52f, 0.02f, 0.08f},  // Ocean Mud
    {26, MobKind::Goldfish, 20, 0.9f, 1.0f, 0.5f, 0.65f, 0.06f, 0.16f},  // Ocean Mud
    {26, MobKind::Shark, 10, 0.3f, 0.45f, 0.3f, 0.45f, 0.35f, 0.5f},  // Ocean Mud
    {26, MobKind::Beaver, 15, 0.42f, 0.58f, 0.28f, 0.42f, 0.16f, 0.28f},  // Ocean Mud
    {26, MobKind::MantaRay, 12, 0.12f, 0.22f, 0.16f, 0.24f, 0.2f, 0.28f},  // Ocean Mud
    {26, MobKind::Stingray, 18, 0.18f, 0.3f, 0.18f, 0.28f, 0.14f, 0.24f},  // Ocean Mud
    {26, MobKind::Sunfish, 8, 0.75f, 0.85f, 0.75f, 0.85f, 0.8f, 0.95f},  // Ocean Mud
    {29, MobKind::Clownfish, 50, 0.9f, 1.0f, 0.42f, 0.55f, 0.02f, 0.1f},  // Coral Pink
    {29, MobKind::Fish, 35, 0.4f, 0.8f, 0.55f, 0.85f, 0.55f, 0.9f},  // Coral Pink
    {29, MobKind::Stingray, 15, 0.2f, 0.32f, 0.18f, 0.28f, 0.14f, 0.24f},  // Coral Pink
    {27, MobKind::Fish, 45, 0.2f, 0.5f, 0.55f, 0.85f, 0.8f, 1.0f},  // Coral Blue
    {27, MobKind::Goldfish, 25, 0.95f, 1.0f, 0.52f, 0.68f, 0.08f, 0.2f},  // Coral Blue
    {27, MobKind::Shark, 8, 0.32f, 0.48f, 0.32f, 0.48f, 0.38f, 0.55f},  // Coral Blue
    {27, MobKind::MantaRay, 10, 0.12f, 0.22f, 0.16f, 0.24f, 0.2f, 0.28f},  // Coral Blue
    {87, MobKind::Human, 60, 0.4f, 0.8f, 0.5f, 0.9f, 0.55f, 1.0f},  // Oak Planks
    {87, MobKind::Cat, 30, 0.55f, 0.85f, 0.5f, 0.8f, 0.4f, 0.7f},  // Oak Planks
    {87, MobKind::Bunny, 20, 0.85f, 1.0f, 0.78f, 0.95f, 0.7f, 0.9f},  // Oak Planks
    {87, MobKind::Goblin, 15, 0.22f, 0.35f, 0.45f, 0.65f, 0.15f, 0.25f},  // Oak Planks
    {283, MobKind::Human, 50, 0.4f, 0.8f, 0.5f, 0.9f, 0.55f, 1.0f},  // Wood Top
    {283, MobKind::Cat, 25, 0.55f, 0.85f, 0.5f, 0.8f, 0.4f, 0.7f},  // Wood Top
    {283, MobKind::Bird, 20, 0.5f, 0.8f, 0.55f, 0.85f, 0.75f, 1.0f},  // Wood Top
    {66, MobKind::Human, 40, 0.4f, 0.8f, 0.5f, 0.9f, 0.55f, 1.0f},  // Stone Bricks
    {66, MobKind::Cat, 20, 0.55f, 0.85f, 0.5f, 0.8f, 0.4f, 0.7f},  // Stone Bricks
    {66, MobKind::Bunny, 15, 0.85f, 1.0f, 0.78f, 0.95f, 0.7f, 0.9f},  // Stone Bricks
    {1, MobKind::Ant, 30, 0.12f, 0.2f, 0.1f, 0.18f, 0.06f, 0.14f},  // Stone
    {1, MobKind::Scorpion, 20, 0.18f, 0.28f, 0.18f, 0.28f, 0.13f, 0.22f},  // Stone
    {64, MobKind::Ant, 25, 0.12f, 0.2f, 0.1f, 0.18f, 0.06f, 0.14f},  // Cobblestone
    {120, MobKind::Squirrel, 35, 0.45f, 0.65f, 0.32f, 0.52f, 0.15f, 0.28f},  // Mossy Log
    {120, MobKind::Bird, 28, 0.4f, 0.7f, 0.55f, 0.85f, 0.25f, 0.55f},  // Mossy Log
    {120, MobKind::Chipmunk, 25, 0.55f, 0.75f, 0.38f, 0.58f, 0.18f, 0.32f},  // Mossy Log
    {120, MobKind::Raccoon, 20, 0.38f, 0.52f, 0.35f, 0.5f, 0.32f, 0.48f},  // Mossy Log
    {120, MobKind::Beaver, 15, 0.42f, 0.58f, 0.28f, 0.42f, 0.16f, 0.28f},  // Mossy Log
    {120, MobKind::Ant, 40, 0.18f, 0.3f, 0.22f, 0.35f, 0.06f, 0.14f},  // Mossy Log
    {65, MobKind::Ant, 45, 0.16f, 0.28f, 0.2f, 0.32f, 0.06f, 0.12f},  // Mossy Cobblestone
    {121, MobKind::Ant, 40, 0.18f, 0.3f, 0.22f, 0.35f, 0.06f, 0.14f},  // Mossy Wood
    {122, MobKind::Ant, 38, 0.14f, 0.24f, 0.18f, 0.28f, 0.05f, 0.12f},  // Mossy Dark Wood
    {123, MobKind::Ant, 42, 0.16f, 0.26f, 0.2f, 0.3f, 0.05f, 0.12f},  // Mossy Dead Wood
    {124, MobKind::Ant, 35, 0.2f, 0.32f, 0.28f, 0.42f, 0.08f, 0.18f},  // Mossy Magic Wood
    {127, MobKind::Ant, 38, 0.16f, 0.26f, 0.22f, 0.34f, 0.06f, 0.14f},  // Mossy Spruce Log
    {125, MobKind::Ant, 35, 0.18f, 0.28f, 0.24f, 0.36f, 0.07f, 0.15f},  // Mossy Palm Wood
    {126, MobKind::Ant, 38, 0.2f, 0.32f, 0.2f, 0.32f, 0.06f, 0.14f},  // Mossy Redwood
    {128, MobKind::Ant, 36, 0.18f, 0.28f, 0.26f, 0.38f, 0.08f, 0.16f},  // Mossy Willow
    {104, MobKind::Ant, 30, 0.18f, 0.28f, 0.25f, 0.38f, 0.08f, 0.16f},  // Mossy Oak Leaves
    {76, MobKind::Bunny, 50, 0.92f, 1.0f, 0.92f, 1.0f, 0.94f, 1.0f},  // Ice
    {76, MobKind::Wolf, 25, 0.85f, 1.0f, 0.85f, 1.0f, 0.88f, 1.0f},  // Ice
    {76, MobKind::Bear, 15, 0.88f, 1.0f, 0.88f, 1.0f, 0.9f, 1.0f},  // Ice
    {76, MobKind::BearCub, 10, 0.9f, 1.0f, 0.9f, 1.0f, 0.92f, 1.0f},  // Ice
    {76, MobKind::Snowman, 20, 0.88f, 1.0f, 0.9f, 1.0f, 0.92f, 1.0f},  // Ice
    {76, MobKind::Sheep, 15, 0.9f, 1.0f, 0.9f, 1.0f, 0.92f, 1.0f},  // Ice
    {73, MobKind::Scorpion, 40, 0.55f, 0.75f, 0.12f, 0.25f, 0.05f, 0.12f},  // Volcanic Rock
    {73, MobKind::Goblin, 25, 0.55f, 0.75f, 0.15f, 0.28f, 0.05f, 0.15f},  // Volcanic Rock
    {73, MobKind::Dingo, 15, 0.3f, 0.5f, 0.12f, 0.22f, 0.05f, 0.12f},  // Volcanic Rock
    {73, MobKind::Dragon, 5, 0.6f, 0.85f, 0.1f, 0.25f, 0.02f, 0.1f},  // Volcanic Rock
    {74, MobKind::Scorpion, 35, 0.6f, 0.8f, 0.1f, 0.22f, 0.04f, 0.1f},  // Lava Rock
    {74, MobKind::Goblin, 20, 0.58f, 0.78f, 0.12f, 0.25f, 0.04f, 0.12f},  // Lava Rock
    {74, MobKind::Dragon, 4, 0.65f, 0.9f, 0.08f, 0.22f, 0.02f, 0.08f},  // Lava Rock
    {3, MobKind::Goblin, 20, 0.22f, 0.35f, 0.45f, 0.65f, 0.15f, 0.25f},  // Grass
    {3, MobKind::Skeleton, 15, 0.8f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},  // Grass
    {15, MobKind::Skeleton, 25, 0.85f, 1.0f, 0.85f, 1.0f, 0.88f, 1.0f},  // Tundra Grass
    {83, MobKind::Goblin, 30, 0.2f, 0.32f, 0.4f, 0.6f, 0.12f, 0.22f},  // Jungle Grass
    {11, MobKind::Goblin, 20, 0.3f, 0.45f, 0.22f, 0.38f, 0.1f, 0.2f},  // Red Sand
    {84, MobKind::Goblin, 15, 0.22f, 0.35f, 0.42f, 0.62f, 0.14f, 0.24f},  // Tropical Grass
    {84, MobKind::Skeleton, 10, 0.8f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f},  // Tropical Grass
    {83, MobKind::Dragon, 5, 0.1f, 0.25f, 0.4f, 0.65f, 0.1f, 0.25f},  // Jungle Grass
    {84, MobKind::Dragon, 4, 0.12f, 0.28f, 0.38f, 0.62f, 0.08f, 0.22f},  // Tropical Grass
    {82, MobKind::Bird, 40, 0.7f, 1.0f, 0.7f, 1.0f, 0.85f, 1.0f},  // Skyland Grass
    {82, MobKind::Dragon, 10, 0.2f, 0.5f, 0.3f, 0.7f, 0.6f, 1.0f},  // Skyland Grass
    {82, MobKind::Bee, 25, 0.9f, 1.0f, 0.85f, 1.0f, 0.1f, 0.2f},  // Skyland Grass
    {82, MobKind::GiantBee, 15, 0.85f, 1.0f, 0.75f, 0.95f, 0.05f, 0.15f},  // Skyland Grass
    {82, MobKind::Bunny, 20, 0.95f, 1.0f, 0.95f, 1.0f, 0.95f, 1.0f},  // Skyland Grass
    {72, MobKind::Goat, 45, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f},  // Mountain Snow
    {72, MobKind::Wolf, 20, 0.85f, 1.0f, 0.85f, 1.0f, 0.9f, 1.0f},  // Mountain Snow
    {72, MobKind::Snowman, 15, 0.9f, 1.0f, 0.9f, 1.0f, 0.95f, 1.0f},  // Mountain Snow
    {72, MobKind::Bear, 10, 0.8f, 1.0f, 0.8f, 1.0f, 0.85f, 1.0f},  // Mountain Snow
    {71, MobKind::Goat, 40, 0.8f, 0.95f, 0.8f, 0.95f, 0.8f, 0.95f},  // Mountain Rock
    {71, MobKind::Bear, 20, 0.4f, 0.6f, 0.35f, 0.55f, 0.3f, 0.5f},  // Mountain Rock
    {79, MobKind::Beaver, 40, 0.4f, 0.6f, 0.3f, 0.5f, 0.2f, 0.4f},  // Swamp Mud
    {79, MobKind::Crab, 30, 0.5f, 0.8f, 0.4f, 0.7f, 0.3f, 0.6f},  // Swamp Mud
    {79, MobKind::Raccoon, 25, 0.4f, 0.55f, 0.38f, 0.52f, 0.35f, 0.5f},  // Swamp Mud
    {79, MobKind::Cat, 15, 0.4f, 0.6f, 0.35f, 0.55f, 0.3f, 0.5f},  // Swamp Mud
    {79, MobKind::Scorpion, 20, 0.3f, 0.5f, 0.25f, 0.45f, 0.2f, 0.4f},  // Swamp Mud
    {79, MobKind::Snail, 35, 0.25f, 0.45f, 0.35f, 0.55f, 0.15f, 0.3f},  // Swamp Mud
    {70, MobKind::Scorpion, 40, 0.8f, 1.0f, 0.6f, 0.8f, 0.4f, 0.6f},  // Canyon Rock
    {70, MobKind::Goat, 25, 0.7f, 0.85f, 0.6f, 0.75f, 0.5f, 0.65f},  // Canyon Rock
    {70, MobKind::Dingo, 20, 0.75f, 0.95f, 0.6f, 0.8f, 0.4f, 0.6f},  // Canyon Rock
    {24, MobKind::Goat, 30, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f},  // Marble White
    {25, MobKind::Sheep, 25, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // Alabaster
    {4, MobKind::WaterBlob, 60, 0.15f, 0.3f, 0.45f, 0.65f, 0.8f, 1.0f},  // Water
    {80, MobKind::WaterBlob, 40, 0.1f, 0.25f, 0.4f, 0.6f, 0.55f, 0.8f},  // Swamp Water
    {75, MobKind::LavaBlob, 60, 0.85f, 1.0f, 0.22f, 0.38f, 0.02f, 0.1f},  // Lava
    {74, MobKind::LavaBlob, 30, 0.8f, 0.98f, 0.18f, 0.32f, 0.02f, 0.08f},  // Lava Rock
    {313, MobKind::Skeleton, 45, 0.78f, 1.0f, 0.78f, 1.0f, 0.78f, 1.0f},  // Dungeon Brick
    {313, MobKind::Goblin, 30, 0.22f, 0.38f, 0.42f, 0.62f, 0.12f, 0.24f},  // Dungeon Brick
    {313, MobKind::Human, 20, 0.35f, 0.55f, 0.28f, 0.45f, 0.22f, 0.38f},  // Dungeon Brick
    {91, MobKind::Pirate, 70, 0.15f, 0.12f, 0.08f, 0.08f, 0.05f, 0.05f},  // Dark Oak Planks
    {64, MobKind::Pirate, 25, 0.14f, 0.14f, 0.1f, 0.1f, 0.06f, 0.06f},  // Cobblestone
};
