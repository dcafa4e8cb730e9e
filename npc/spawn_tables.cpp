/*
 * Holds the constant data that spawning and revival read: speech lines by kind, bonuses by
 * distance zone, random picks for humanoids and activities by hour. The tables are plain arrays
 * indexed by number, so the order of entries carries the meaning and a row moved out of place
 * changes behaviour without an error. defaultDialogue returns one kind's row of the speech table,
 * where null marks a missing line. spawnMob turns such a null into "...", while reviveDowned skips
 * it.
 */
#include "npc/spawn_tables.h"

#include <cassert>

// clang-format off
const char* const DEFAULT_DIALOGUE[MOB_KIND_COUNT][4] = {
    {"Greetings, traveller.", "Have you seen the old ruins to the north?", "These lands have grown strange of late.", "Stay safe out there."},  // Human
    {"...baaah.", "*chews grass*", "*stares blankly*", "Baa."},  // Sheep
    {"*growls softly*", "*sniffs the air*", "*tilts head*", "*bares teeth*"},  // Wolf
    {"*twitches nose*", "*hops in place*", "*ears perk up*", "*nibbles something*"},  // Bunny
    {"*looks down at you*", "*chews slowly*", "*blinks*", "*sways neck*"},  // Giraffe
    {"*clacks claws*", "*sidles sideways*", "*buries in sand*", "*waves pincer*"},  // Crab
    {"*raises tail*", "*scuttles forward*", "*clicks*", "*watches you carefully*"},  // Scorpion
    {"*whinnies*", "*stomps hoof*", "*shakes mane*", "*nuzzles*"},  // Horse
    {"Shiny things! Give shiny!", "Me hungry. You have food?", "Boss say stay here. Me stay.", "Goblins are misunderstood, yes?"},  // Goblin
    {"...*rattles*...", "THE LIVING... ENVY THEM.", "I remember... something.", "*jaw clicks wordlessly*"},  // Skeleton
    {"*antennae twitch*", "*follows pheromone trail*", "*mandibles click*", "*carries crumb*"},  // Ant
    {"*huffs*", "*stands on hind legs*", "*sniffs deeply*", "*rumbles*"},  // Bear
    {"*squeaks*", "*rolls over*", "*pawing at nothing*", "*yawns*"},  // BearCub
    {"Dam needs work.", "*gnaws log*", "Water level's off.", "*slaps tail*"},  // Beaver
    {"*buzzes*", "*circles flower*", "*waggles dance*", "*lands briefly*"},  // Bee
    {"*chirps*", "*tilts head*", "*ruffles feathers*", "*pecks at ground*"},  // Bird
    {"*slow blinks*", "*ignores you pointedly*", "*knocks something off ledge*", "*purrs*"},  // Cat
    {"*cheeks bulging*", "*darts away nervously*", "*rapid chitter*", "*stands alert*"},  // Chipmunk
    {"*bobs in current*", "*swims in circle*", "*darts to anemone*", "*eyes you sideways*"},  // Clownfish
    {"Caaaw.", "*cocks head*", "*steals shiny object*", "Caaw-caaw."},  // Crow
    {"*barks sharply*", "*circles you*", "*hackles raised*", "*paws ground*"},  // Dingo
    {"YOU DARE APPROACH?", "I have slept a thousand years.", "Your bones will fuel my fire.", "LEAVE. NOW."},  // Dragon
    {"*bubbles*", "*drifts past*", "*flicks fin*", "*eyes you with one eye*"},  // Fish
    {"*BUZZ BUZZ*", "*wings thrumming*", "*mandibles wide*", "*dive approaches*"},  // GiantBee
    {"*bleats*", "*headbutts rock*", "*chews tin can*", "*stares sideways*"},  // Goat
    {"*O-mouth*", "*forgets you immediately*", "*swims left*", "*swims right*"},  // Goldfish
    {"*sniffs*", "*joey peeks out*", "*stands tall*", "*scratches ear*"},  // Kangaroo
    {"*oinks*", "*rootles in mud*", "*curly tail wag*", "*happy snort*"},  // Pig
    {"*washes hands*", "*rummages in your pack*", "*mask glints*", "*chatters*"},  // Raccoon
    {"*circles slowly*", "*bump-test*", "*wide-eyed glide*", "*teeth flash*"},  // Shark
    {"It's too warm here.", "I cannot melt. I will not melt.", "Have you seen my nose?", "WINTER COMES."},  // Snowman
    {"*stuffs acorn in cheek*", "*dashes up tree*", "*chatters furiously*", "*freezes then bolts*"},  // Squirrel
    {"*snaps jaw*", "*darts sideways*", "*clicks rapidly*", "*crouches and springs*"},  // Velociraptor
    {"*glides overhead*", "*banks gracefully*", "*spirals upward*", "*passes in silence*"},  // MantaRay
    {"*settles on sand*", "*ripples edges*", "*half-buried*", "*flicks tail*"},  // Stingray
    {"*retracts into shell*", "*oozes slowly*", "*leaves a slime trail*", "*peers from shell*"},  // Snail
    {"*clings to rock*", "*slowly extends arm*", "*barely moves*", "*five-armed stillness*"},  // Starfish
    {"*basks near surface*", "*tilts sideways*", "*drifts languidly*", "*enormous eye blinks*"},  // Sunfish
    {"*waddles past*", "*slides on belly*", "*flaps little wings*", "*honks*"},  // Penguin
    {"*barks*", "*flops forward*", "*whiskers twitch*", "*claps flippers*"},  // Seal
    {"*gurgles*", "*ripples menacingly*", "*oozes forward*", "*sloshes*"},  // WaterBlob
    {"*crackles*", "*spits embers*", "*glows brighter*", "*sizzles*"},  // LavaBlob
    {"*ROOOAAR*", "*ground shakes with each step*", "*tiny arms flail uselessly*", "*fixes you with one enormous eye*"},  // TRex
    {"*deep grinding rumble*", "*stone fists slam floor*", "*glowing eyes narrow*", "*rubble crumbles from its shoulders*"},  // StoneGolem
    {"Ye best be movin' along.", "Hand over yer gold and no one gets hurt.", "I've sailed every sea on this map.", "These waters belong to us."},  // Pirate
    {"*high-pitched screech*", "*echolocation clicks*", "*wings flap in darkness*", "*swoops low*"},  // CaveBat
    {"*molten roar*", "*lava drips from fists*", "*heat shimmer distorts the air*", "*magma core pulses*"},  // FireGolem
    {"*ground-shaking boom*", "*sand pours from its joints*", "*ancient eyes open slowly*", "*the earth trembles at each step*"},  // SandColossus
    {"*deep creaking groan*", "*roots tear from the ground*", "*leaves rustle with ancient fury*", "*bark cracks and splinters*"},  // AncientTreant
    {"*deafening underwater boom*", "*tentacles thrash the surface*", "*one enormous eye breaks the water*", "*ink clouds the sea*"},  // Kraken
    {"*ice-shattering screech*", "*frost breath freezes everything nearby*", "*scales gleam like glaciers*", "*massive wings blot out the sun*"},  // FrostWyrm
    {},  // SeaSerpent: no lines
    {},  // MadWizard: no lines
    {},  // Ranger: no lines
    {},  // Elf: no lines
};
// clang-format on

const char* const TRAIT_NAMES[7] = {"neutral",         "jovial and friendly",      "grumpy and irritable",
                                    "timid and nervous", "brave and bold", "suspicious and distrustful",
                                    "scholarly and verbose"};

// applyDistanceLadder multiplies the animation rate by 1 plus this value, so zone 5 doubles it and
// zone 0 leaves it alone. All four zone tables share one index, capped at 5, and need six entries
// each.
const float ZONE_SPEED_BONUS[6] = {0.0f, 0.15f, 0.3f, 0.5f, 0.7f, 1.0f};
// Stored in sightBonus as it stands, not multiplied by a base value.
const float ZONE_SIGHT_BONUS[6] = {0.0f, 5.0f, 10.0f, 16.0f, 22.0f, 30.0f};
// Stored unscaled in cooldownReduction; it rises with the zone but stays well below 1.
const float ZONE_CD_REDUCTION[6] = {0.0f, 0.07f, 0.14f, 0.2f, 0.26f, 0.32f};
// Multiplied by an amount that itself grows with level. At 1600 blocks, zone 3, the level is 19
// and the amount 2 * 19 + 5 = 43, so the bonus is 1.2 * 43 = 51.6.
const float ZONE_XP_BONUS_MULT[6] = {0.0f, 0.3f, 0.7f, 1.2f, 2.0f, 3.5f};

// Each value from 1 to 6 appears once, so the roll in dressHumanoid is even. That roll is taken
// modulo 6, so a longer table would need a change there too.
const int32_t HUMAN_ANIMS[6] = {1, 4, 5, 3, 6, 2};
const uint8_t HUMAN_TRAITS[8] = {0, 1, 2, 3, 4, 5, 6, 6};

// Hours:                                0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23
const uint8_t VILLAGER_SCHEDULE[24]   = {4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4};
// Activity 4 falls at hours 8, 9, 20 and 21, and activity 2 fills the other twenty. dressHumanoid
// copies each schedule whole into the NPC, so a table must not outgrow the NPC's own array.
const uint8_t GUARD_SCHEDULE[24]      = {2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 2, 2};
// Activity 1 runs from hour 8 to 19, broken by activity 3 at hour 12; the remaining hours are
// activity 4.
const uint8_t SHOPKEEPER_SCHEDULE[24] = {4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 4, 4, 4, 4};

// Returns a pointer into the static table, so there is nothing to free. A row written as {} still
// has four entries, all null, so callers test each line before using it.
const char* const* defaultDialogue(MobKind kind) {
    // The check vanishes when NDEBUG is defined, and an invalid kind would then index outside the
    // table. Callers validate first, as spawnMob does.
    assert(validMobKind(kindIndex(kind)));
    return DEFAULT_DIALOGUE[kindIndex(kind)];
}
