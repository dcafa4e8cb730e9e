/*
 * Places the story cast at one height, checking each title against the NPC list first, so a member
 * already there is not doubled. setUpStory runs the guardians, then the givers, then the Sage; in
 * a loaded world the givers alone are checked. The placing functions fill in an NPC and move it
 * into NPCManager::admit, so whatever is still needed from it must be read before that call.
 */
#include "story/story_setup.h"

#include <cmath>

#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/main_quest.h"
#include "story/quest_log.h"
#include "world/block_type.h"

namespace {

// The three tables share the index i, one entry per guardian; angles are in degrees.
const float ANGLES[10] = {0, 36, 72, 108, 144, 180, 216, 252, 288, 324};
const float RADII[10] = {8, 11, 9, 12, 8, 10, 9, 13, 11, 10};
const char* const HUMAN_NAMES[10] = {"ALDRIC", "BRYNNA", "CORVUS", "DELIA", "EIRAN",
                                     "FAYLA",  "GORDAN", "HESSA",  "IVAR",  "JORNA"};
const MobKind COMP_POOL[6] = {MobKind::Wolf, MobKind::Bear, MobKind::Dingo,
                              MobKind::Cat,  MobKind::Bunny, MobKind::Horse};

// A row has no title of its own: it belongs to the entry of STORY_GIVER_TITLES with the same
// index, so both tables must keep one order.
struct GiverRow {
    float x, z;
    const char* line;
};
// Four stand 28 blocks out on the axes; Zev, at 20, 20, is about 28.3 out on the diagonal.
const GiverRow GIVERS[5] = {
    {28, 0, "Mira: 'The ascent requires endurance tonics. Bring me Ironcap and Snakeweed herbs.'"},
    {-28, 0, "Torund: 'I can forge the Sky Key \xe2\x80\x94 but I need Iron, Coal, Gold, and a Diamond.'"},
    {0, 28, "Syla: 'I have tracked the Citadel. Bring arrows, prove your aim, then find Captain Orex.'"},
    {0, -28, "Orex: 'My soldiers need rations and gold. Prove yourself in combat, then I'll march.'"},
    {20, 20, "Zev: 'The gate runes need Ruby Gems to decode. Also bring health potions \xe2\x80\x94 I am unwell.'"},
};

const char* const SAGE_TITLE = "The High Sage";

// Compares name, not customName, and does not look at dead, so a dead NPC still in the list counts
// as present.
bool hasTitle(const NPCManager& m, const std::string& title) {
    for (const NPC& n : m.npcs)
        if (n.name == title) return true;
    return false;
}

// The guardians' and the Sage's strength: rank 6 of a 30 hp, 5 damage base.
void rankSix(NPC& n) {
    n.rank = 6;
    const auto [hp, damage] = rankStats(6, 30.0f, 5.0f);
    n.hp = n.maxHp = hp;
    n.damage = damage;
    n.tier = 4;
    n.genome = CombatGenome::random();
}

void placeGuardian(NPCManager& m, int i, int y) {
    const std::string title = std::string("Guardian ") + HUMAN_NAMES[i];
    if (hasTitle(m, title)) return;
    NPC n;
    n.kind = MobKind::Human;
    // Degrees to radians, with angle 0 on +z. Guardian 2, at 72 degrees and radius 9, stands near
    // x 8.6, z 2.8.
    const float a = ANGLES[i] * 0.01745328f;
    n.pos = {std::sin(a) * RADII[i], static_cast<float>(y), std::cos(a) * RADII[i]};
    n.yaw = a + 3.14159f;  // facing the origin
    n.target = n.pos;      // a first wander starts from its own place
    n.customName = HUMAN_NAMES[i];
    n.name = title;
    // For i = 7 the remainders are 1, 3 and 2, giving 0.85, 0.85 and 0.9. No two guardians share
    // all three remainders.
    n.tint[0] = 0.75f + 0.1f * static_cast<float>(i % 3);
    n.tint[1] = 0.55f + 0.1f * static_cast<float>(i % 4);
    n.tint[2] = 0.8f + 0.05f * static_cast<float>(i % 5);
    rankSix(n);
    n.level = 7;
    n.dialogueLines = {"Welcome, traveller. The Parthenon stands eternal.",
                       "Seek the ancient dungeons beneath the sands if you wish glory.",
                       "The Dragon Citadel floats somewhere above the clouds \xe2\x80\x94 legend only, some say.",
                       "Our order has guarded this temple since the first age."};
    n.heldBlock = i % 3 == 0 ? B_IRON_BLOCK : i % 3 == 1 ? B_GOLD_BLOCK : B_WOOD;
    n.inventory[0] = {B_IRON_ORE, 0, 4};
    n.inventory[1] = {B_OAK_PLANKS, 0, 8};
    n.inventory[2] = {B_STONE, 0, 6};
    // Six kinds for ten guardians: 6 to 9 get the pets of 0 to 3 again.
    n.battlePetKind = COMP_POOL[i % 6];
    n.battlePet = true;
    n.hasShop = true;
    n.persistent = true;
    m.admit(std::move(n));
}

void placeSage(NPCManager& m, const StoryStations& at) {
    if (hasTitle(m, SAGE_TITLE)) return;
    NPC n;
    n.kind = MobKind::Human;
    n.pos = at.sage;
    n.target = n.pos;
    n.customName = "THE HIGH SAGE";
    n.name = SAGE_TITLE;
    rankSix(n);
    n.level = 10;
    // He walks about the temple: a new player starts where he stands.
    n.statue = false;
    n.hasShop = false;
    n.tint[0] = 0.9f;
    n.tint[1] = 0.85f;
    n.tint[2] = 1.0f;
    n.dialogueLines = {"Ancient evils stir beneath the desert sands...",
                       "The pyramid tombs hold riches \xe2\x80\x94 and dangers \xe2\x80\x94 beyond mortal reckoning.",
                       "In the frozen north, the catacombs hold restless dead from a forgotten war.",
                       "Prove your worth in the dungeons. Then seek the sky.",
                       "A Dragon is imprisoned in a citadel among the clouds. Free it, and you earn a true ally.",
                       "Start with the dungeon nearest you. Build strength. The Citadel demands it."};
    n.quest = highSageQuest(at);
    n.persistent = true;
    n.immortal = true;  // a killing blow leaves him at 1 hp
    // The player's progress may have come with the player file already.
    g_playerQuestLog.emplace(SAGE_TITLE, n.quest);
    // Must follow the log entry, which copies n.quest before the move.
    m.admit(std::move(n));
}

void placeMissingGivers(NPCManager& m, int y) {
    for (int i = 0; i < 5; ++i)
        if (!hasTitle(m, STORY_GIVER_TITLES[i]))
            spawnStoryQuestGiver(m, STORY_GIVER_TITLES[i], GIVERS[i].line, GIVERS[i].x, GIVERS[i].z, y);
}

}  // namespace

// These strings are the NPCs' names as well as what placeMissingGivers searches for; change one
// and a saved world with the old name gets a second giver.
const char* const STORY_GIVER_TITLES[5] = {"Herbalist Mira", "Master Blacksmith Torund", "Ranger Syla",
                                           "Captain Orex", "Arcanist Zev"};

int storyHeight(int waterLevel) { return waterLevel + 6; }

glm::vec3 spawnStoryQuestGiver(NPCManager& npcs, const std::string& title, const std::string& line, float x, float z,
                               int y) {
    NPC n;
    n.kind = MobKind::Human;
    n.name = title;
    n.dialogueLines = {line};
    n.pos = {x, static_cast<float>(y), z};
    n.target = n.pos;
    n.statue = true;  // stays where it stands
    n.triggerRadius = 10.0f;
    n.triggerArmed = true;
    n.triggerDialogue = line;
    n.persistent = true;
    // Saved before the move, since n should not be read afterwards.
    const glm::vec3 at = n.pos;
    npcs.admit(std::move(n));
    return at;
}

void setUpStory(NPCManager& npcs, int waterLevel, bool npcsLoaded) {
    const int y = storyHeight(waterLevel);
    // A loaded world gets no guardian or Sage, even when one is gone from the list.
    if (!npcsLoaded)
        for (int i = 0; i < 10; ++i) placeGuardian(npcs, i, y);
    placeMissingGivers(npcs, y);
    if (!npcsLoaded) placeSage(npcs, StoryStations::at(static_cast<float>(y)));
}
