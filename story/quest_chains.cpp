#include "story/quest_chains.h"

#include <cmath>
#include <vector>

#include "core/game_globals.h"
#include "items/skills.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "story/quest_log.h"
#include "story/quest_steps.h"
#include "story/scholar_quest.h"
#include "world/block_type.h"
#include "world/item_type.h"
#include "world/world.h"

int g_questChainIndex = 0;

namespace {

constexpr float DEG = 0.01745328f;

struct Filler {
    const char* title;
    const char* siteLine;
    const char* thanks;
    int coins, xp;
};
const Filler FILLER[12] = {
    {"The Wandering Trader", "A merchant went missing near an old camp. Find their lost cargo.",
     "The trader's guild thanks you.", 80, 120},
    {"Bones of the Old World", "Strange bones have been spotted deep in the valley. Investigate.",
     "The scholars are fascinated.", 60, 100},
    {"The Goblin Toll", "Goblins have set up camp on the road. Clear them out.", "Safe travels again!", 100, 150},
    {"Herb Gathering", "The village healer needs rare herbs from the forest.", "Your potion supply is restocked.", 50,
     80},
    {"The Sunken Chest", "A chest was spotted beneath the waves. Retrieve its contents.", "Saltwater treasure!", 120,
     100},
    {"Signal Fire", "Light the old signal fire on the hilltop to warn distant villages.", "The beacon burns bright.",
     70, 90},
    {"The Missing Scout", "Our scout did not return from the eastern ruins. Find what happened.",
     "At least we know the truth now.", 90, 130},
    {"Fortify the Walls", "Gather stone to help rebuild the village defences.", "The village is safer now.", 60, 110},
    {"Monster Bounty", "A dangerous creature has been terrorising the farms. Hunt it down.", "The farmers sleep easy.",
     150, 180},
    {"The Star Map", "An astronomer needs a clear hilltop reading. Escort them safely.", "The stars align.", 80, 120},
    {"Ore Run", "The smiths need raw materials before the great forge goes cold.", "The forge roars again!", 100, 140},
    {"Caravan Guard", "A caravan needs an escort through bandit territory.", "Safe passage secured.", 110, 130},
};

const int FETCH_POOL[10] = {IT_COAL_LUMP,      IT_IRON_SWORD,      IT_STONE_PICKAXE, IT_IRONCAP_HERB, IT_SNAKEWEED_HERB,
                            IT_RUBY,           IT_EMERALD,         IT_HEALTH_POTION, IT_BOW,          IT_GOLD_AXE};

// A fresh quest with the chain's default rewards, offered.
QuestDef newQuest(const std::string& title) {
    QuestDef q;
    q.title = title;
    q.rewardCoins = 50;
    q.rewardItem = 0;
    q.rewardItemCount = 1;
    q.rewardXp = 100;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    q.currentStep = 0;
    return q;
}

float unitRoll() { return static_cast<float>(npcRand()) / 2147483648.0f; }

MobKind skeletonOrHuman() { return (npcRand() & 1) ? MobKind::Skeleton : MobKind::Human; }

struct Giver {
    glm::vec3 pos;
    std::string name;  // display name
};

QuestDef siteQuest(NPCManager& m, World& w, const Giver& g) {
    const Filler& row = FILLER[npcRand() % 12];
    QuestDef q = newQuest(row.title);
    q.rewardCoins = row.coins + npcRand() % 40;
    q.rewardXp = row.xp + npcRand() % 50;
    const MobKind kind = skeletonOrHuman();
    const glm::vec3 at = placeNearGiver(g.pos, 60.0f, 150.0f);
    const glm::vec3 site =
        spawnStoryNpc(m, w, std::string("[") + row.title + " Site]", row.siteLine, kind, at.x, at.z);
    const float r = 0.2f + 0.6f * unitRoll(), gg = 0.5f + 0.5f * unitRoll(), b = 0.2f + 0.4f * unitRoll();
    q.steps.push_back(makeGoToStep(row.siteLine, site, std::string(row.title) + " Location", r, gg, b));
    const int item = FETCH_POOL[npcRand() % 10];
    const int count = 1 + npcRand() % 4;
    q.steps.push_back(
        makeCollectStep(std::string("Gather the required items and return. ") + row.thanks, item, count, g.pos));
    return q;
}

// A two-step quest: find a story NPC, then come back with something.
struct ErrandRow {
    const char* title;
    const char* npcTitle;
    MobKind npcKind;
    const char* npcLine;
    float min, max;
    const char* siteName;
    const char* siteText;
    glm::vec3 colour;
};

QuestDef errandQuest(NPCManager& m, World& w, const Giver& g, const ErrandRow& e, QuestStep back) {
    QuestDef q = newQuest(e.title);
    const glm::vec3 at = placeNearGiver(g.pos, e.min, e.max);
    const glm::vec3 site = spawnStoryNpc(m, w, e.npcTitle, e.npcLine, e.npcKind, at.x, at.z);
    q.steps.push_back(makeGoToStep(e.siteText, site, e.siteName, e.colour.r, e.colour.g, e.colour.b));
    q.steps.push_back(std::move(back));
    return q;
}

QuestDef ironOath(NPCManager& m, World& w, const Giver& g) {
    const ErrandRow e{"The Iron Oath",
                      "[Forge Master's Anvil]",
                      MobKind::Human,
                      "The Forge Master left a note: equip yourself with at least Iron armour before returning.",
                      80.0f,
                      140.0f,
                      "Forge Site",
                      "Find the Forge Master's Anvil site to the east.",
                      {1.0f, 0.6f, 0.1f}};
    QuestStep back = makeGoToStep("Equip Iron (or better) helmet, chestplate, leggings AND boots, then return.", g.pos,
                                  "Return to " + g.name, 1.0f, 0.6f, 0.1f);
    back.item = IT_IRON_HELMET;
    back.requiredCount = 1;
    return errandQuest(m, w, g, e, std::move(back));
}

QuestDef warriorsProof(NPCManager& m, World& w, const Giver& g) {
    const ErrandRow e{"The Warrior's Proof",
                      "[Warrior's Stone]",
                      MobKind::Skeleton,
                      "This ancient stone demands you carry a Mithril or better weapon to pass.",
                      100.0f,
                      180.0f,
                      "Warrior's Stone",
                      "Seek the Warrior's Stone in the hills.",
                      {0.8f, 0.3f, 1.0f}};
    QuestStep back = makeGoToStep("Bring a Mithril or Adamantite or Runite sword and return.", g.pos, "Return proven",
                                  0.8f, 0.3f, 1.0f);
    back.item = IT_MITHRIL_SWORD;
    back.requiredCount = 1;
    return errandQuest(m, w, g, e, std::move(back));
}

QuestDef eyesInTheSky(NPCManager& m, World& w, const Giver& g) {
    const ErrandRow e{"Eyes in the Sky",
                      "[Satellite Launch Pad]",
                      MobKind::Human,
                      "The launch pad is here. Build a Computer, attach a Satellite Receiver, and use 'sat launch' to "
                      "send a satellite into orbit.",
                      60.0f,
                      100.0f,
                      "Launch Pad Site",
                      "Find the old launch pad site.",
                      {0.3f, 0.8f, 1.0f}};
    // The receiver's recipe is eight copper wire around a diamond ore.
    QuestStep back = makeGoToStep(
        "Place a Satellite Receiver block (crafted from copper wire + diamond ore) near a computer and launch a "
        "satellite via the terminal. Then return.",
        g.pos, "Report back", 0.3f, 0.8f, 1.0f);
    back.block = B_SATELLITE_RECEIVER;
    back.requiredCount = 1;
    return errandQuest(m, w, g, e, std::move(back));
}

struct CastRow {
    const char* title;
    const char* line;
    float min, max;
};
const CastRow CITADEL_CAST[6] = {
    {"[Sage Aldric]",
     "Aldric: 'The Skybound Dragon, Ashvael, is imprisoned by the Citadel Lords. Free it and the skies will be yours.'",
     50, 80},
    {"[Master Blacksmith Torund]",
     "Torund: 'I can forge the Sky Key \xe2\x80\x94 but I need rare materials. Bring me what I ask.'", 80, 130},
    {"[Ranger Syla]", "Syla: 'I have tracked the Citadel. You will need stealth, strength, and allies.'", 60, 100},
    {"[Herbalist Mira]", "Mira: 'The ascent requires endurance tonics. Bring me the ingredients.'", 40, 70},
    {"[Arcanist Zev]", "Zev: 'The gate runes must be decoded. Bring rune-stones from the ancient sites.'", 100, 150},
    {"[Captain Orex]", "Orex: 'My soldiers will hold the perimeter \xe2\x80\x94 but you go in alone. Prove yourself first.'",
     70, 110},
};

int chunkOf(float v) { return static_cast<int>(std::floor(v / 16.0f)); }

void placeWarden(NPCManager& m, glm::vec3 citadel) {
    const NpcId id = m.spawnMob({citadel.x, 240.0f, citadel.z - 18.0f}, MobKind::Human, 1.0f, 1.0f, 1.0f);
    NPC* n = m.find(id);
    if (!n) return;  // the list is full: the quest stands without its warden
    n->name = "Citadel Gate Warden";
    n->tier = 4;
    n->level = 25;
    n->rank = 5;
    const auto [hp, damage] = rankStats(5, 30.0f, 5.0f);
    n->hp = n->maxHp = hp;
    n->damage = damage;
    n->dialogueLines = {"The dragon cage lies within the inner keep. Defeat Champion Varek to unlock it.",
                        "We will not yield. But neither will you. Perhaps that is why the Sage chose you."};
    n->triggerRadius = 14.0f;
    n->triggerArmed = true;
    n->triggerDialogue = "The Citadel Gate Warden bars your path \xe2\x80\x94 a formidable foe in gleaming armour...";
}

QuestDef skyCitadel(NPCManager& m, World& w, const Giver& g) {
    QuestDef q = newQuest("The Sky Citadel");
    q.rewardCoins = 5000;
    q.rewardItem = IT_WINGS;
    q.rewardItemCount = 1;
    q.rewardXp = 10000;

    // Every place first, then their seven chunks together, then the NPCs.
    glm::vec3 spot[6];
    for (int i = 0; i < 6; ++i) spot[i] = placeNearGiver(g.pos, CITADEL_CAST[i].min, CITADEL_CAST[i].max);
    const float ca = static_cast<float>(npcRand() % 360) * DEG;
    const float cd = 220.0f + static_cast<float>(npcRand() % 150);
    const glm::vec3 c{g.pos.x + cd * std::cos(ca), g.pos.y, g.pos.z + cd * std::sin(ca)};
    std::vector<glm::ivec2> chunks;
    const auto want = [&chunks](float x, float z) {
        const glm::ivec2 k{chunkOf(x), chunkOf(z)};
        for (const glm::ivec2& have : chunks)
            if (have == k) return;
        chunks.push_back(k);
    };
    for (const glm::vec3& p : spot) want(p.x, p.z);
    want(c.x, c.z);
    for (const glm::ivec2& k : chunks) w.ensureChunkGenerated(k.x, k.y);

    glm::vec3 at[6];
    for (int i = 0; i < 6; ++i)
        at[i] = spawnStoryNpc(m, w, CITADEL_CAST[i].title, CITADEL_CAST[i].line, MobKind::Human, spot[i].x, spot[i].z);
    placeWarden(m, c);

    const glm::vec3 aldric = at[0], torund = at[1], syla = at[2], mira = at[3], zev = at[4], orex = at[5];
    const auto bring = [](const std::string& d, int item, int n, glm::vec3 p) { return makeCollectStep(d, item, n, p); };
    const char* const DASH = "\xe2\x80\x94";
    q.steps = {
        makeGoToStep(std::string("Find the mysterious Sage Aldric near the settlement ") + DASH +
                         " he knows about the Sky Citadel.",
                     aldric, "Sage Aldric", 1.0f, 0.9f, 0.3f),
        makeSkillStep("Prove your worth: reach Combat Level 5.", COMBAT, 5),
        makeKillStep("Hunt 5 wolves in the forest to thin the pack terrorising local farms.", MobKind::Wolf, 5),
        makeGoToStep(std::string("Visit Herbalist Mira ") + DASH + " she has vital potions for the journey ahead.",
                     mira, "Herbalist Mira", 0.4f, 0.9f, 0.4f),
        bring("Collect 4 Herb Ironcap from the forest and bring them to Mira.", IT_IRONCAP_HERB, 4, mira),
        bring("Also bring Mira 3 Snake Weed herbs for her endurance tonic.", IT_SNAKEWEED_HERB, 3, mira),
        makeDeliverStep("Mira has prepared the tonic. Deliver it to Sage Aldric.", IT_HEALTH_POTION, 2, aldric,
                        "Return to Sage Aldric"),
        makeSkillStep("Mine ore to strengthen your skills: reach Mining Level 5.", MINING, 5),
        makeGoToStep(std::string("Seek out Master Blacksmith Torund ") + DASH + " he can forge what you'll need.",
                     torund, "Blacksmith Torund", 1.0f, 0.5f, 0.1f),
        bring("Mine and bring Torund 8 Iron Ingots (smelt iron ore at a furnace).", IT_IRON_INGOT, 8, torund),
        bring("The forge needs fuel. Bring Torund 6 Coal.", IT_COAL_LUMP, 6, torund),
        makeKillStep("Torund needs bone fragments from skeleton remains. Hunt 8 skeletons.", MobKind::Skeleton, 8),
        bring("Torund needs rare metal. Bring him 3 Gold Ingots.", IT_GOLD_INGOT, 3, torund),
        makeSkillStep("Practice at a forge: reach Forging Level 3.", FORGING, 3),
        bring("The Sky Key requires a Diamond. Find one in deep caves and bring it to Torund.", IT_DIAMOND, 1, torund),
        bring("Torund forged you an Iron Sword. Equip it and bring 1 to him as proof.", IT_IRON_SWORD, 1, torund),
        makeGoToStep(std::string("Find Ranger Syla ") + DASH + " she has scouted a path to the Citadel.", syla,
                     "Ranger Syla", 0.2f, 0.8f, 0.4f),
        makeKillStep("Goblins are blocking the northern pass. Kill 10 goblins to clear the route.", MobKind::Goblin,
                     10),
        bring("Stock up for the journey: bring Syla 20 Arrows.", IT_ARROW, 20, syla),
        makeSkillStep("Syla demands ranged proficiency: reach Ranged Level 3.", RANGED, 3),
        makeGoToStep("Deliver Syla's scouting report to Captain Orex.", orex, "Captain Orex", 0.6f, 0.6f, 1.0f),
        makeKillStep("Orex demands proof of strength: hunt 6 bears in the wilderness.", MobKind::Bear, 6),
        bring("Orex needs funds for his soldiers. Find 2 Emeralds and bring them.", IT_EMERALD, 2, orex),
        makeGoToStep("The Citadel gate is sealed by rune-magic. Seek Arcanist Zev far to the east.", zev,
                     "Arcanist Zev", 0.8f, 0.3f, 1.0f),
        makeSkillStep("Zev insists you understand magic: reach Magic Level 3.", MAGIC, 3),
        bring("Find 3 Ruby Gems in mountain caves " + std::string(DASH) + " they resonate with the rune frequency.",
              IT_RUBY, 3, zev),
        makeKillStep("Ancient rune guardians (skeletons) protect the decoding site. Defeat 5 of them.",
                     MobKind::Skeleton, 5),
        bring("Zev is ailing. Bring him 3 Health Potions.", IT_HEALTH_POTION, 3, zev),
        makeDeliverStep("Zev has decoded the runes. Deliver the cipher scroll (Gem Sapphire as proxy) to Sage Aldric.",
                        IT_SAPPHIRE, 1, aldric, "Return to Sage Aldric"),
        bring("The Sky Key needs Mithril. Bring Torund 4 Mithril Ingots from deep mountain veins.", IT_MITHRIL_INGOT, 4,
              torund),
        makeKillStep("Citadel scouts are watching! Defeat 8 hostile warriors near town.", MobKind::Human, 8),
        makeSkillStep("To assist Torund at the legendary forge: reach Forging Level 6.", FORGING, 6),
        bring("The final alloy: bring Torund 2 Adamantite Ingots.", IT_ADAMANTITE_INGOT, 2, torund),
        makeDeliverStep("Torund has forged the Sky Key (a Runite Ingot " + std::string(DASH) +
                            " legendary alloy). Deliver it to Sage Aldric.",
                        IT_RUNITE_INGOT, 1, aldric, "Deliver the Sky Key to Aldric"),
        bring("Captain Orex's soldiers need rations. Gather 10 Mushrooms for the cook.", IT_MUSHROOM, 10, orex),
        makeSkillStep("Help feed the army: reach Cooking Level 3.", COOKING, 3),
        makeKillStep("A second goblin wave attacks the camp! Drive off 10 more goblins.", MobKind::Goblin, 10),
        bring("Orex needs 5 Gold Ingots to bribe an inside agent at the Citadel.", IT_GOLD_INGOT, 5, orex),
        makeSkillStep("Orex demands warriors of real calibre: reach Combat Level 10.", COMBAT, 10),
        bring("Arm yourself: bring Orex a Mithril Sword as proof you are ready.", IT_MITHRIL_SWORD, 1, orex),
        makeGoToStep("Return to Sage Aldric for his final blessing before the ascent.", aldric,
                     std::string("Final Blessing ") + DASH + " Sage Aldric", 1.0f, 0.9f, 0.3f),
        makeSkillStep("The sky climb requires agility: reach Agility Level 5.", AGILITY, 5),
        makeKillStep("Sky wolves guard the approach! Kill 5 sky wolves.", MobKind::Wolf, 5),
        bring("Collect 3 Sky Shards (Ruby Gems found in high mountain caves) to power the gate.", IT_RUBY, 3, aldric),
        makeGoToStep("Ascend toward the floating Dragon Citadel. The entrance waits at the spire's peak.",
                     {c.x, 210.0f, c.z}, "Sky Citadel Approach", 0.5f, 0.3f, 1.0f),
        makeGoToStep("Enter the Dragon Citadel. Fight through its outer walls.", {c.x, 240.0f, c.z},
                     "Dragon Citadel Gate", 0.6f, 0.2f, 1.0f),
        makeKillStep("Citadel guards swarm the courtyard! Defeat 10 elite guards.", MobKind::Human, 10),
        makeKillStep("Skeleton sentinels haunt the catacombs below. Destroy 8 of them.", MobKind::Skeleton, 8),
        makeSkillStep("Only a true warrior enters the inner keep: reach Combat Level 15.", COMBAT, 15),
        makeGoToStep("Locate the Dragon's Cage in the inner keep. Ashvael awaits.", {c.x + 8.0f, 242.0f, c.z + 8.0f},
                     "Dragon's Cage", 0.9f, 0.4f, 0.1f),
        makeKillStep("BOSS: Champion Varek and his elite guard! Defeat 15 elite warriors.", MobKind::Human, 15),
        bring("The cage is broken. Collect a Dragon Gem (Diamond) as proof that Ashvael is free!", IT_DIAMOND, 1,
              aldric),
        makeGoToStep(std::string("Return to Sage Aldric ") + DASH + " victorious! The Dragon Ashvael is free!", aldric,
                     std::string("Return to Sage Aldric ") + DASH + " VICTORY", 1.0f, 1.0f, 0.3f),
        makeSkillStep("Achieve Legend status: reach Combat Level 20 to unlock the Wings of Ascension.", COMBAT, 20),
        bring("Present the Dragon Gem to Sage Aldric. Your legend is complete.", IT_DIAMOND, 1, aldric),
    };
    return q;
}

QuestDef chainQuest(NPCManager& m, World& w, const Giver& g, int i) {
    if (i == 3) return ironOath(m, w, g);
    if (i == 6) return warriorsProof(m, w, g);
    if (i == 9) return eyesInTheSky(m, w, g);
    if (i >= 12) return skyCitadel(m, w, g);
    return siteQuest(m, w, g);
}

}  // namespace

glm::vec3 placeNearGiver(glm::vec3 giver, float min, float max) {
    const float a = static_cast<float>(npcRand() % 360) * DEG;
    const float d = static_cast<float>(npcRand() % static_cast<int>(max - min)) + min;
    return {giver.x + d * std::cos(a), giver.y, giver.z + d * std::sin(a)};
}

glm::vec3 spawnStoryNpc(NPCManager& npcs, World& world, const std::string& title, const std::string& line,
                        MobKind kind, float x, float z) {
    world.ensureChunkGenerated(chunkOf(x), chunkOf(z));
    int ground = 0;
    if (world.getSurfaceBlock(static_cast<int>(x), static_cast<int>(z), &ground) == B_AIR) ground = 64;
    const glm::vec3 at{x, static_cast<float>(ground + 1), z};
    NPC* n = npcs.find(npcs.spawnMob(at, kind, 1.0f, 1.0f, 1.0f));
    if (!n) return at;
    n->tier = 3;
    n->name = title;
    n->dialogueLines = {line};
    n->triggerRadius = 7.0f;
    n->triggerArmed = true;
    n->triggerDialogue = line;
    n->triggerQuest = "advance";
    return at;
}

void buildNpcQuest(NpcId giverId, OllamaAI* model) {
    NPCManager* m = g_npcs;
    World* w = g_world;
    if (!m || !w) return;
    const NPC* giver = m->find(giverId);
    if (!giver || !giver->quest.title.empty()) return;
    const Giver g{giver->pos, questGiverName(*giver)};
    if (giver->trait == SCHOLARLY_TRAIT) {
        buildScholarQuest(*m, *w, giverId, model);
        return;
    }
    // The builders append NPCs: the giver is looked up again afterwards.
    QuestDef q = chainQuest(*m, *w, g, g_questChainIndex % 15);
    ++g_questChainIndex;
    NPC* again = m->find(giverId);
    if (!again) return;
    again->quest = q;
    g_playerQuestLog[g.name] = std::move(q);
}
