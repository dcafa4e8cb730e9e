/*
 * Fills a world with its story NPCs, or mends a loaded one. setUpStory turns the water level into
 * one height y, from which the ring, the stations and the Sage's quest are worked out. guardian
 * and highSage only build an NPC value; it is handed to the world by npcs.admit. A giver's name is
 * its identity: hasNpcNamed decides by it whether a loaded world still has that giver.
 */
#include "story/story_cast.h"

#include <cmath>

#include "core/mob_kind.h"
#include "npc/combat_genome.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/main_quest.h"
#include "story/quest_log.h"
#include "world/block_type.h"

namespace {

// ANGLES, RADII and HUMAN_NAMES are read with the same index, one entry per guardian. Angles are
// in degrees, 36 apart; the radii vary, so the ring is uneven.
constexpr float ANGLES[10] = {0, 36, 72, 108, 144, 180, 216, 252, 288, 324};
constexpr float RADII[10] = {8, 11, 9, 12, 8, 10, 9, 13, 11, 10};
const char* const HUMAN_NAMES[10] = {"ALDRIC", "BRYNNA", "CORVUS", "DELIA", "EIRAN",
                                     "FAYLA",  "GORDAN", "HESSA",  "IVAR",  "JORNA"};
constexpr MobKind COMP_POOL[6] = {MobKind::Wolf, MobKind::Bear, MobKind::Dingo,
                                  MobKind::Cat,  MobKind::Bunny, MobKind::Horse};

const char* const GUARDIAN_LINES[4] = {
    "Welcome, traveller. The Parthenon stands eternal.",
    "Seek the ancient dungeons beneath the sands if you wish glory.",
    "The Dragon Citadel floats somewhere above the clouds — legend only, some say.",
    "Our order has guarded this temple since the first age."};
const char* const SAGE_LINES[6] = {
    "Ancient evils stir beneath the desert sands...",
    "The pyramid tombs hold riches — and dangers — beyond mortal reckoning.",
    "In the frozen north, the catacombs hold restless dead from a forgotten war.",
    "Prove your worth in the dungeons. Then seek the sky.",
    "A Dragon is imprisoned in a citadel among the clouds. Free it, and you earn a true ally.",
    "Start with the dungeon nearest you. Build strength. The Citadel demands it."};

// station is a pointer to member, so the table can be constant while the positions come from the
// StoryStations worked out for the height.
struct Giver {
    const char* title;
    const char* line;
    glm::vec3 StoryStations::*station;
};
const Giver GIVERS[5] = {
    {"Herbalist Mira", "Mira: 'The ascent requires endurance tonics. Bring me Ironcap and Snakeweed herbs.'",
     &StoryStations::mira},
    {"Master Blacksmith Torund", "Torund: 'I can forge the Sky Key — but I need Iron, Coal, Gold, and a Diamond.'",
     &StoryStations::torund},
    {"Ranger Syla", "Syla: 'I have tracked the Citadel. Bring arrows, prove your aim, then find Captain Orex.'",
     &StoryStations::syla},
    {"Captain Orex", "Orex: 'My soldiers need rations and gold. Prove yourself in combat, then I'll march.'",
     &StoryStations::orex},
    {"Arcanist Zev", "Zev: 'The gate runes need Ruby Gems to decode. Also bring health potions — I am unwell.'",
     &StoryStations::zev},
};

constexpr NPCRank STORY_RANK = 6;

// Rank 6 of a 30 hp, 5 damage Human, tier 4.
void makeLegend(NPC& n) {
    const auto [hp, dmg] = rankStats(STORY_RANK, 30.0f, 5.0f);
    n.rank = STORY_RANK;
    n.tier = 4;
    n.hp = n.maxHp = hp;
    n.damage = dmg;
    n.genome = CombatGenome::random();
}

void setTint(NPC& n, float r, float g, float b) {
    n.tint[0] = n.baseTint[0] = r;
    n.tint[1] = n.baseTint[1] = g;
    n.tint[2] = n.baseTint[2] = b;
}

NPC guardian(int i, float y) {
    NPC n;
    n.kind = MobKind::Human;
    // Degrees to radians. Sine goes to x and cosine to z, so angle 0 lies on +z: guardian 1, at 36
    // degrees and radius 11, stands near x 6.5, z 8.9.
    const float a = ANGLES[i] * 0.01745328f;
    n.pos = glm::vec3(std::sin(a) * RADII[i], y, std::cos(a) * RADII[i]);
    // Half a turn from its own bearing, which faces it to the middle.
    n.yaw = a + 3.14159f;
    n.name = std::string("Guardian ") + HUMAN_NAMES[i];
    // The remainders by 3, 4 and 5 repeat together only after 60 steps, so the ten colours all
    // differ.
    setTint(n, 0.75f + 0.1f * (i % 3), 0.55f + 0.1f * (i % 4), 0.8f + 0.05f * (i % 5));
    makeLegend(n);
    n.level = 7;
    n.dialogueLines.assign(std::begin(GUARDIAN_LINES), std::end(GUARDIAN_LINES));
    n.heldBlock = i % 3 == 0 ? B_IRON_BLOCK : i % 3 == 1 ? B_GOLD_BLOCK : B_WOOD;
    n.inventory[0] = {B_IRON_ORE, 0, 4};
    n.inventory[1] = {B_OAK_PLANKS, 0, 8};
    n.inventory[2] = {B_STONE, 0, 6};
    n.battlePetKind = COMP_POOL[i % 6];
    n.battlePet = true;
    n.hasShop = true;
    n.persistent = true;
    n.statue = true;  // the ring holds its posts
    return n;
}

NPC highSage(float y) {
    NPC n;
    n.kind = MobKind::Human;
    n.pos = StoryStations::at(y).sage;
    n.name = "The High Sage";
    makeLegend(n);
    n.level = 10;
    setTint(n, 0.9f, 0.85f, 1.0f);
    n.dialogueLines.assign(std::begin(SAGE_LINES), std::end(SAGE_LINES));
    // Built for the same y as his position, so quest and cast agree on the height.
    n.quest = buildMainQuest(y);
    n.persistent = true;
    n.immortal = true;
    n.deathProtected = true;
    n.statue = true;  // the main quest's steps lead back to where he stands
    return n;
}

// A dead NPC does not count, so a giver still listed as dead is made again.
bool hasNpcNamed(const NPCManager& m, const std::string& name) {
    for (const NPC& n : m.npcs)
        if (!n.dead && n.name == name) return true;
    return false;
}

}  // namespace

int storyCastHeight(int waterLevel) { return waterLevel + 6; }

glm::vec3 spawnStoryQuestGiver(NPCManager& npcs, const std::string& title, const std::string& line, float x, float z,
                               float y) {
    NPC n;
    n.kind = MobKind::Human;
    n.name = title;
    n.dialogueLines = {line};
    n.pos = glm::vec3(x, y, z);
    n.statue = true;  // stays put at its station
    n.triggerRadius = 10.0f;
    n.triggerArmed = true;
    n.triggerDialogue = line;
    // Kept and saved like the guardians: the main quest's find steps need
    // every giver at its station, however far the player roams.
    n.persistent = true;
    npcs.admit(std::move(n));
    // Taken from the arguments, as n has been moved from.
    return glm::vec3(x, y, z);
}

void setUpStory(NPCManager& npcs, int waterLevel, bool npcsLoaded) {
    const float y = static_cast<float>(storyCastHeight(waterLevel));
    const StoryStations st = StoryStations::at(y);
    if (!npcsLoaded)
        for (int i = 0; i < 10; ++i) npcs.admit(guardian(i, y));
    for (const Giver& g : GIVERS) {
        if (npcsLoaded && hasNpcNamed(npcs, g.title)) continue;
        // Picks this giver's station; only x and z are used, the height being passed apart.
        const glm::vec3 at = st.*g.station;
        spawnStoryQuestGiver(npcs, g.title, g.line, at.x, at.z, y);
    }
    // A loaded world ends here: guardians, Sage and log are left untouched.
    if (npcsLoaded) return;
    NPC sage = highSage(y);
    // A log read from the player file keeps its progress.
    g_playerQuestLog.emplace(sage.name, sage.quest);
    // Admitted last: the move may empty the name and quest that the log entry is copied from.
    npcs.admit(std::move(sage));
}
