/*
 * Builds the quests that NPCs hand out and stores each one both on its giver and in the player's
 * quest log. buildNpcQuest is the entry point: a shared counter picks a site quest, a hand-written
 * pair or the long citadel chain, while a giver with trait 6 gets a research quest instead. The
 * builders spawn the story figures first, because the places where these stand become the targets
 * of the quest's steps. A research quest is handed out complete from a built-in table, and
 * applyScholarReply may later replace it with one read from the language model's JSON. Spawning
 * can move the NPC list, so givers are carried by id and looked up again before anything is
 * written to them.
 */
#include "story/quest_chains.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "core/game_globals.h"
#include "guilds/market.h"
#include "input/panel_state.h"
#include "items/skills.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/ollama_ai.h"
#include "story/quest_log.h"
#include "story/quest_steps.h"
#include "world/block_type.h"
#include "world/item_type.h"
#include "world/world.h"

// Starting from 0 puts three site quests (slots 0 to 2) ahead of the first hand-written one at
// slot 3.
int g_questChainIndex = 0;

namespace {

// One generator for the whole file, seeded on first use. Draws from it are not synchronised, so
// the quest builders must not run on two threads at once.
std::mt19937& rng() {
    static std::mt19937 r{std::random_device{}()};
    return r;
}
// Gives 0 to n - 1, so roll(10) can index a table of ten. n must be at least 1: zero would divide
// by zero.
int roll(int n) { return static_cast<int>(rng()() % static_cast<unsigned>(n)); }
// A fraction from 0 up to 1, used to vary marker colours.
float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng()); }

// siteQuest picks from here with roll(10), so a change of size has to be made in both places.
constexpr int FETCH_POOL[10] = {IT_COAL_LUMP, IT_IRON_SWORD, IT_STONE_PICKAXE, IT_IRONCAP_HERB, IT_SNAKEWEED_HERB,
                                IT_RUBY,      IT_EMERALD,    IT_HEALTH_POTION, IT_BOW,          IT_GOLD_AXE};

// A row of a site quest. The coins and xp are base amounts that siteQuest raises by a random
// extra; `site` serves both as the figure's spoken line and as the first step's text, and `thanks`
// is appended to the second step's text.
struct Filler {
    const char* title;
    const char* site;
    const char* thanks;
    int coins, xp;
};
// The bound must match roll(12) in siteQuest. Raising it without adding rows would leave null
// titles at the end, which cannot be turned into strings.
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

// A row of a research quest. It holds no coins, since these are worked out from the market price
// of the fetched items; a killCount below 1 would leave the kill step out.
struct Research {
    const char* title;
    const char* site;
    int fetchItem, fetchCount;
    MobKind kill;
    int killCount;
    int xp;
    int rewardItem;
};
// Indexed with roll(3) in scholarQuest. Each row must make a full quest by itself, because it is
// what the player keeps when no model answers.
const Research SCHOLARLY_FALLBACKS[3] = {
    {"The Lost Codex", "An ancient codex was lost in a skeleton-infested ruin. Recover it.", IT_SAPPHIRE, 1,
     MobKind::Skeleton, 5, 200, IT_ENCHANT_SCROLL},
    {"Reagents of the Deep", "Rare mineral reagents are needed to complete a vital experiment.", IT_RUBY, 2,
     MobKind::Goblin, 3, 160, IT_HEALTH_POTION},
    {"Field Survey", "I need a living specimen catalogue from the forest. Survey 4 bears.", IT_COAL_LUMP, 3,
     MobKind::Bear, 4, 140, 0},
};

// Begins with a full stop because it is appended straight after the player's name. The keys and
// the permitted names have to agree with what applyScholarReply, replyItem and replyKill read: a
// new item name added only here would come back as coal.
const char* const SCHOLAR_REQUEST =
    ". The quest should involve research, ancient artefacts, rare ingredients, or dangerous knowledge. Respond ONLY "
    "with a JSON object in this exact format:\n"
    "{\n"
    "  \"title\": \"Quest Title\",\n"
    "  \"description\": \"Brief quest description (1-2 sentences)\",\n"
    "  \"fetch_item\": \"HEALTH_POTION\",\n"
    "  \"fetch_count\": 2,\n"
    "  \"kill_kind\": \"Skeleton\",\n"
    "  \"kill_count\": 4,\n"
    "  \"coin_reward\": 150,\n"
    "  \"xp_reward\": 200,\n"
    "  \"dialogue\": \"What the NPC says when offering the quest.\"\n"
    "}\n"
    "fetch_item must be one of: HEALTH_POTION, COAL_LUMP, IRON_SWORD, GEM_RUBY, GEM_EMERALD, GEM_SAPPHIRE, ARROW, "
    "BOW, MUSHROOM, GOLD_INGOT\n"
    "kill_kind must be one of: Skeleton, Goblin, Bear, Wolf, Human\n"
    "Respond only with JSON, no markdown, no explanation.";

// Common start of the quests built here: titled and in the Offered state. The title must not be
// empty, since buildNpcQuest takes an empty title to mean that the NPC holds no quest.
QuestDef freshQuest(const std::string& title) {
    QuestDef q;
    q.title = title;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    return q;
}

// The coins of `count` of an item at today's market price, within 50..500.
int priceReward(int item, int count, int least) {
    // Half as much again as the items cost, cut to whole coins. Two items at a price of 40 give
    // 120; one at 10 gives 15, which `least` lifts to 50. The cap of 500 is applied last, so it
    // wins over a larger `least`.
    const float price = MarketManager::get().priceOf(item);
    return std::min(std::max(static_cast<int>(count * 1.5f * price), least), 500);
}

// `at` is where the items are handed over, which need not be the quest's own giver: the citadel
// chain passes the places of Mira, Torund, Syla and others.
QuestStep returnStep(const std::string& description, int item, int count, glm::vec3 at) {
    return makeCollectStep(description, item, count, at, "Return to Quest Giver", 1.0f, 0.7f, 0.1f);
}

// Builds the quest of one chain slot; the giver's place and name are copies,
// for the list may grow (and move) while story figures are placed.
struct ChainBuilder {
    // References, so a builder must not outlive the call that made it. The callback in
    // scholarQuest therefore captures the manager's address, the id and the name rather than the
    // builder.
    NPCManager& npcs;
    World& world;
    glm::vec3 giverPos;
    std::string giverName;

    // Only x and z of the ring point are used, as its height is the giver's. The returned place
    // has the ground height at the figure's own column, and that is the one to use as a step's
    // target.
    glm::vec3 storyNpc(const std::string& title, const std::string& line, MobKind kind, float min, float max) {
        const glm::vec3 at = placeNearGiver(giverPos, min, max);
        return spawnStoryNpc(npcs, world, title, line, kind, at.x, at.z);
    }

    QuestDef siteQuest() {
        const Filler& f = FILLER[roll(12)];
        QuestDef q = freshQuest(f.title);
        // The extra is 0 to 39 coins and 0 to 49 xp, so The Goblin Toll pays 100 to 139 coins and
        // 150 to 199 xp.
        q.rewardCoins = f.coins + roll(40);
        q.rewardXp = f.xp + roll(50);
        // The lowest bit of a draw is a coin toss between the two kinds of figure.
        const MobKind kind = (rng()() & 1) ? MobKind::Skeleton : MobKind::Human;
        const glm::vec3 site = storyNpc(std::string("[") + f.title + " Site]", f.site, kind, 60, 150);
        // Each channel has its own range: red 0.2 to 0.8, green 0.5 to 1.0 and blue 0.2 to 0.6, so
        // the marker is never dark.
        const float r = 0.2f + 0.6f * unit(), g = 0.5f + 0.5f * unit(), b = 0.2f + 0.4f * unit();
        q.steps.push_back(makeGoToStep(f.site, site, std::string(f.title) + " Location", r, g, b));
        // Asks for 1 to 4 of one random item, brought to where the giver stood when the quest was
        // built.
        q.steps.push_back(returnStep(std::string("Gather the required items and return. ") + f.thanks,
                                     FETCH_POOL[roll(10)], 1 + roll(4), giverPos));
        return q;
    }

    // A hand-written pair: find the site, then come back holding something.
    QuestDef siteAndReturn(const char* title, const char* npcTitle, const char* npcLine, MobKind kind, float min,
                           float max, const char* siteName, glm::vec3 colour, const char* findText,
                           const std::string& backName, const char* backText, int item, int block) {
        // Spawns one figure at the site and makes two steps that share a colour. The caller passes
        // the ring distances for the site; the way back always ends at the giver's copied
        // position.
        QuestDef q = freshQuest(title);
        const glm::vec3 site = storyNpc(npcTitle, npcLine, kind, min, max);
        q.steps.push_back(makeGoToStep(findText, site, siteName, colour.r, colour.g, colour.b));
        QuestStep back = makeGoToStep(backText, giverPos, backName, colour.r, colour.g, colour.b);
        // The second step is a go-to step with a requirement added by hand. Callers name either an
        // item or a block and pass 0 for the other, and the casts mean that item ids must fit in 8
        // bits and block ids in 16.
        back.item = static_cast<uint8_t>(item);
        back.block = static_cast<uint16_t>(block);
        back.requiredCount = 1;
        q.steps.push_back(back);
        return q;
    }

    QuestDef ironOath() {
        return siteAndReturn(
            "The Iron Oath", "[Forge Master's Anvil]",
            "The Forge Master left a note: equip yourself with at least Iron armour before returning.", MobKind::Human,
            80, 140, "Forge Site", {1.0f, 0.6f, 0.1f}, "Find the Forge Master's Anvil site to the east.",
            "Return to " + giverName,
            "Equip Iron (or better) helmet, chestplate, leggings AND boots, then return.", IT_IRON_HELMET, 0);
    }

    QuestDef warriorsProof() {
        return siteAndReturn("The Warrior's Proof", "[Warrior's Stone]",
                             "This ancient stone demands you carry a Mithril or better weapon to pass.",
                             MobKind::Skeleton, 100, 180, "Warrior's Stone", {0.8f, 0.3f, 1.0f},
                             "Seek the Warrior's Stone in the hills.", "Return proven",
                             "Bring a Mithril or Adamantite or Runite sword and return.", IT_MITHRIL_SWORD, 0);
    }

    // The one hand-written quest that requires a block: it passes item 0 and the receiver's block
    // id, where the other two pass an item and block 0.
    QuestDef eyesInTheSky() {
        // The receiver's recipe is eight copper wire around a diamond ore.
        return siteAndReturn(
            "Eyes in the Sky", "[Satellite Launch Pad]",
            "The launch pad is here. Build a Computer, attach a Satellite Receiver, and use 'sat launch' to send a "
            "satellite into orbit.",
            MobKind::Human, 60, 100, "Launch Pad Site", {0.3f, 0.8f, 1.0f}, "Find the old launch pad site.",
            "Report back",
            "Place a Satellite Receiver block (crafted from copper wire + diamond ore) near a computer and launch a "
            "satellite via the terminal. Then return.",
            0, B_SATELLITE_RECEIVER);
    }

    // Defined further down, after the CITADEL_FIGURES table it reads.
    QuestDef skyCitadel();
};

// min and max are the ring around the giver, in blocks, on which placeNearGiver puts the figure.
struct CitadelFigure {
    const char* title;
    const char* line;
    float min, max;
};
// The order matters: skyCitadel unpacks the spawned places by index, 0 for Aldric through 5 for
// Orex. Swapping two rows would send the player to the wrong person.
const CitadelFigure CITADEL_FIGURES[6] = {
    {"[Sage Aldric]",
     "Aldric: 'The Skybound Dragon, Ashvael, is imprisoned by the Citadel Lords. Free it and the skies will be "
     "yours.'",
     50, 80},
    {"[Master Blacksmith Torund]",
     "Torund: 'I can forge the Sky Key — but I need rare materials. Bring me what I ask.'", 80, 130},
    {"[Ranger Syla]", "Syla: 'I have tracked the Citadel. You will need stealth, strength, and allies.'", 60, 100},
    {"[Herbalist Mira]", "Mira: 'The ascent requires endurance tonics. Bring me the ingredients.'", 40, 70},
    {"[Arcanist Zev]", "Zev: 'The gate runes must be decoded. Bring rune-stones from the ancient sites.'", 100, 150},
    {"[Captain Orex]", "Orex: 'My soldiers will hold the perimeter — but you go in alone. Prove yourself first.'", 70,
     110},
};

// Chunks are 16 blocks wide. Rounding down rather than towards zero matters west and north of the
// origin: -1 / 16 is -0.06, which must give chunk -1, while a plain cast would give 0.
int chunkOf(float v) { return static_cast<int>(std::floor(v / 16.0f)); }

// Builds the longest chain: six figures around the giver, a warden at the citadel, then the steps
// in story order. The figures have to exist before the steps, whose targets are the places where
// they stand.
QuestDef ChainBuilder::skyCitadel() {
    QuestDef q = freshQuest("The Sky Citadel");
    q.rewardCoins = 5000;
    q.rewardItem = IT_WINGS;
    q.rewardItemCount = 1;
    q.rewardXp = 10000;

    // Every place first, then their chunks in one go, then the figures.
    glm::vec3 at[6];
    for (int i = 0; i < 6; ++i) at[i] = placeNearGiver(giverPos, CITADEL_FIGURES[i].min, CITADEL_FIGURES[i].max);
    // A whole-degree angle turned into radians, with a distance of 220 to 369 blocks. The figures'
    // rings all end below 150, so the citadel lies farther out than any of them.
    const float a = static_cast<float>(roll(360)) * 0.01745328f;
    const float d = 220.0f + static_cast<float>(roll(150));
    // The height of 0 is only a filler. Whatever uses this centre supplies its own height, from
    // 210 to 242.
    const glm::vec3 c(giverPos.x + d * std::cos(a), 0.0f, giverPos.z + d * std::sin(a));
    for (const glm::vec3& p : at) world.ensureChunkGenerated(chunkOf(p.x), chunkOf(p.z));
    // The figures' chunks are ensured again by spawnStoryNpc, but the warden is spawned directly,
    // so this call is the one that prepares the ground column under the citadel's centre.
    world.ensureChunkGenerated(chunkOf(c.x), chunkOf(c.z));
    glm::vec3 place[6];
    for (int i = 0; i < 6; ++i)
        place[i] = spawnStoryNpc(npcs, world, CITADEL_FIGURES[i].title, CITADEL_FIGURES[i].line, MobKind::Human,
                                 at[i].x, at[i].z);

    // Placed at the gate's height of 240 and 18 blocks to the side of the centre, without the
    // surface lookup that spawnStoryNpc does, because he belongs in the air and not on the
    // terrain.
    const NpcId warden = npcs.spawnMob(glm::vec3(c.x, 240.0f, c.z - 18.0f), MobKind::Human, 1.0f, 1.0f, 1.0f);
    // With a full NPC list there is no warden to dress, and the quest is still built. The pointer
    // is used only inside this block, where nothing else is spawned that could move the list.
    if (NPC* w = npcs.find(warden)) {
        const auto [hp, dmg] = rankStats(5, 30.0f, 5.0f);
        w->name = "Citadel Gate Warden";
        w->tier = 4;
        w->level = 25;
        w->rank = 5;
        // Current and maximum health are set together, so the raised maximum does not leave him
        // wounded from the start.
        w->hp = w->maxHp = hp;
        w->damage = dmg;
        w->dialogueLines = {"The dragon cage lies within the inner keep. Defeat Champion Varek to unlock it.",
                            "We will not yield. But neither will you. Perhaps that is why the Sage chose you."};
        // Wider than the 7 blocks of the story figures. No triggerQuest is set here, unlike in
        // spawnStoryNpc, where the greeting also carries "advance".
        w->triggerRadius = 14.0f;
        w->triggerArmed = true;
        w->triggerFired = false;
        w->triggerDialogue = "The Citadel Gate Warden bars your path — a formidable foe in gleaming armour...";
    }

    // Taken from `place`, not `at`: both have the same x and z, but `place` holds the ground
    // height while `at` still has the giver's.
    const glm::vec3 aldric = place[0], torund = place[1], syla = place[2], mira = place[3], zev = place[4],
                    orex = place[5];
    // Kill steps take a mob kind as a plain index, so the kinds are converted once here.
    const int wolf = kindIndex(MobKind::Wolf), skel = kindIndex(MobKind::Skeleton),
              goblin = kindIndex(MobKind::Goblin), bear = kindIndex(MobKind::Bear), human = kindIndex(MobKind::Human);
    auto& s = q.steps;
    s.push_back(makeGoToStep("Find the mysterious Sage Aldric near the settlement — he knows about the Sky Citadel.",
                             aldric, "Sage Aldric", 1.0f, 0.9f, 0.3f));
    // The Combat gates rise along the chain, 5, 10, 15 and then 20, and the Forging ones from 3 to
    // 6. A later gate no higher than an earlier one would ask for a level already reached.
    s.push_back(makeSkillStep("Prove your worth: reach Combat Level 5.", COMBAT, 5));
    s.push_back(makeKillStep("Hunt 5 wolves in the forest to thin the pack terrorising local farms.", wolf, 5));
    s.push_back(makeGoToStep("Visit Herbalist Mira — she has vital potions for the journey ahead.", mira,
                             "Herbalist Mira", 0.4f, 0.9f, 0.4f));
    s.push_back(returnStep("Collect 4 Herb Ironcap from the forest and bring them to Mira.", IT_IRONCAP_HERB, 4, mira));
    s.push_back(returnStep("Also bring Mira 3 Snake Weed herbs for her endurance tonic.", IT_SNAKEWEED_HERB, 3, mira));
    // Deliver steps are used where one figure's goods go to another: here from Mira to Aldric,
    // later from Zev and from Torund to him. They carry their own label for the destination.
    s.push_back(makeDeliverStep("Mira has prepared the tonic. Deliver it to Sage Aldric.", IT_HEALTH_POTION, 2, aldric,
                                "Return to Sage Aldric"));
    s.push_back(makeSkillStep("Mine ore to strengthen your skills: reach Mining Level 5.", MINING, 5));
    s.push_back(makeGoToStep("Seek out Master Blacksmith Torund — he can forge what you'll need.", torund,
                             "Blacksmith Torund", 1.0f, 0.5f, 0.1f));
    s.push_back(returnStep("Mine and bring Torund 8 Iron Ingots (smelt iron ore at a furnace).", IT_IRON_INGOT, 8,
                           torund));
    s.push_back(returnStep("The forge needs fuel. Bring Torund 6 Coal.", IT_COAL_LUMP, 6, torund));
    s.push_back(makeKillStep("Torund needs bone fragments from skeleton remains. Hunt 8 skeletons.", skel, 8));
    s.push_back(returnStep("Torund needs rare metal. Bring him 3 Gold Ingots.", IT_GOLD_INGOT, 3, torund));
    s.push_back(makeSkillStep("Practice at a forge: reach Forging Level 3.", FORGING, 3));
    s.push_back(returnStep("The Sky Key requires a Diamond. Find one in deep caves and bring it to Torund.",
                           IT_DIAMOND, 1, torund));
    s.push_back(returnStep("Torund forged you an Iron Sword. Equip it and bring 1 to him as proof.", IT_IRON_SWORD, 1,
                           torund));
    s.push_back(makeGoToStep("Find Ranger Syla — she has scouted a path to the Citadel.", syla, "Ranger Syla", 0.2f,
                             0.8f, 0.4f));
    s.push_back(makeKillStep("Goblins are blocking the northern pass. Kill 10 goblins to clear the route.", goblin,
                             10));
    s.push_back(returnStep("Stock up for the journey: bring Syla 20 Arrows.", IT_ARROW, 20, syla));
    s.push_back(makeSkillStep("Syla demands ranged proficiency: reach Ranged Level 3.", RANGED, 3));
    s.push_back(makeGoToStep("Deliver Syla's scouting report to Captain Orex.", orex, "Captain Orex", 0.6f, 0.6f,
                             1.0f));
    s.push_back(makeKillStep("Orex demands proof of strength: hunt 6 bears in the wilderness.", bear, 6));
    s.push_back(returnStep("Orex needs funds for his soldiers. Find 2 Emeralds and bring them.", IT_EMERALD, 2, orex));
    s.push_back(makeGoToStep("The Citadel gate is sealed by rune-magic. Seek Arcanist Zev far to the east.", zev,
                             "Arcanist Zev", 0.8f, 0.3f, 1.0f));
    s.push_back(makeSkillStep("Zev insists you understand magic: reach Magic Level 3.", MAGIC, 3));
    s.push_back(returnStep("Find 3 Ruby Gems in mountain caves — they resonate with the rune frequency.", IT_RUBY, 3,
                           zev));
    s.push_back(makeKillStep("Ancient rune guardians (skeletons) protect the decoding site. Defeat 5 of them.", skel,
                             5));
    s.push_back(returnStep("Zev is ailing. Bring him 3 Health Potions.", IT_HEALTH_POTION, 3, zev));
    s.push_back(makeDeliverStep(
        "Zev has decoded the runes. Deliver the cipher scroll (Gem Sapphire as proxy) to Sage Aldric.", IT_SAPPHIRE, 1,
        aldric, "Return to Sage Aldric"));
    s.push_back(returnStep("The Sky Key needs Mithril. Bring Torund 4 Mithril Ingots from deep mountain veins.",
                           IT_MITHRIL_INGOT, 4, torund));
    s.push_back(makeKillStep("Citadel scouts are watching! Defeat 8 hostile warriors near town.", human, 8));
    s.push_back(makeSkillStep("To assist Torund at the legendary forge: reach Forging Level 6.", FORGING, 6));
    s.push_back(returnStep("The final alloy: bring Torund 2 Adamantite Ingots.", IT_ADAMANTITE_INGOT, 2, torund));
    s.push_back(makeDeliverStep(
        "Torund has forged the Sky Key (a Runite Ingot — legendary alloy). Deliver it to Sage Aldric.",
        IT_RUNITE_INGOT, 1, aldric, "Deliver the Sky Key to Aldric"));
    s.push_back(returnStep("Captain Orex's soldiers need rations. Gather 10 Mushrooms for the cook.", IT_MUSHROOM, 10,
                           orex));
    s.push_back(makeSkillStep("Help feed the army: reach Cooking Level 3.", COOKING, 3));
    s.push_back(makeKillStep("A second goblin wave attacks the camp! Drive off 10 more goblins.", goblin, 10));
    s.push_back(returnStep("Orex needs 5 Gold Ingots to bribe an inside agent at the Citadel.", IT_GOLD_INGOT, 5, orex));
    s.push_back(makeSkillStep("Orex demands warriors of real calibre: reach Combat Level 10.", COMBAT, 10));
    s.push_back(returnStep("Arm yourself: bring Orex a Mithril Sword as proof you are ready.", IT_MITHRIL_SWORD, 1,
                           orex));
    s.push_back(makeGoToStep("Return to Sage Aldric for his final blessing before the ascent.", aldric,
                             "Final Blessing — Sage Aldric", 1.0f, 0.9f, 0.3f));
    s.push_back(makeSkillStep("The sky climb requires agility: reach Agility Level 5.", AGILITY, 5));
    // A kill step holds just a kind and a number, so sky wolves are asked for as Wolf, and the
    // elite guards further down as Human.
    s.push_back(makeKillStep("Sky wolves guard the approach! Kill 5 sky wolves.", wolf, 5));
    s.push_back(returnStep("Collect 3 Sky Shards (Ruby Gems found in high mountain caves) to power the gate.", IT_RUBY,
                           3, aldric));
    // The climb is given by heights over the same centre: 210 for the approach, then 240 for the
    // gate. These targets are fixed numbers and do not depend on the terrain below.
    s.push_back(makeGoToStep("Ascend toward the floating Dragon Citadel. The entrance waits at the spire's peak.",
                             glm::vec3(c.x, 210.0f, c.z), "Sky Citadel Approach", 0.5f, 0.3f, 1.0f));
    s.push_back(makeGoToStep("Enter the Dragon Citadel. Fight through its outer walls.", glm::vec3(c.x, 240.0f, c.z),
                             "Dragon Citadel Gate", 0.6f, 0.2f, 1.0f));
    s.push_back(makeKillStep("Citadel guards swarm the courtyard! Defeat 10 elite guards.", human, 10));
    s.push_back(makeKillStep("Skeleton sentinels haunt the catacombs below. Destroy 8 of them.", skel, 8));
    s.push_back(makeSkillStep("Only a true warrior enters the inner keep: reach Combat Level 15.", COMBAT, 15));
    // Set 8 blocks off on both axes and 2 higher than the gate, so that reaching the gate's exact
    // spot is not the same as reaching the cage.
    s.push_back(makeGoToStep("Locate the Dragon's Cage in the inner keep. Ashvael awaits.",
                             glm::vec3(c.x + 8.0f, 242.0f, c.z + 8.0f), "Dragon's Cage", 0.9f, 0.4f, 0.1f));
    s.push_back(makeKillStep("BOSS: Champion Varek and his elite guard! Defeat 15 elite warriors.", human, 15));
    s.push_back(returnStep("The cage is broken. Collect a Dragon Gem (Diamond) as proof that Ashvael is free!",
                           IT_DIAMOND, 1, aldric));
    s.push_back(makeGoToStep("Return to Sage Aldric — victorious! The Dragon Ashvael is free!", aldric,
                             "Return to Sage Aldric — VICTORY", 1.0f, 1.0f, 0.3f));
    s.push_back(makeSkillStep("Achieve Legend status: reach Combat Level 20 to unlock the Wings of Ascension.", COMBAT,
                              20));
    s.push_back(returnStep("Present the Dragon Gem to Sage Aldric. Your legend is complete.", IT_DIAMOND, 1, aldric));
    return q;
}

// Writes the quest to the giver (found again by id: the list may have moved)
// and offers the player a fresh copy under the giver's display name.
void handOut(NPCManager& npcs, NpcId id, const QuestDef& q) {
    NPC* giver = npcs.find(id);
    if (!giver) return;
    // The giver and the log each get their own copy, so the giver's can change without touching
    // the player's. The log is keyed by display name, and an entry already under that name is
    // overwritten.
    giver->quest = q;
    g_playerQuestLog[questGiverName(*giver)] = q;
}

// Hands out a table quest at once, then asks the model for a better one. The player can start
// without waiting, and with a null `ai` the table quest simply stays.
void scholarQuest(ChainBuilder& b, NpcId id, OllamaAI* ai) {
    const Research& r = SCHOLARLY_FALLBACKS[roll(3)];
    QuestDef q = freshQuest(r.title);
    // The row has no coin amount, so 50 is the lower bound and the market price decides the rest.
    q.rewardCoins = priceReward(r.fetchItem, r.fetchCount, 50);
    q.rewardItem = static_cast<uint8_t>(r.rewardItem);
    q.rewardItemCount = 1;
    q.rewardXp = r.xp;
    const MobKind kind = (rng()() & 1) ? MobKind::Skeleton : MobKind::Human;
    const glm::vec3 site = b.storyNpc(std::string("[") + r.title + " Site]", r.site, kind, 50, 120);
    q.steps.push_back(makeGoToStep(r.site, site, std::string(r.title) + " Site", 0.5f, 0.8f, 1.0f));
    if (r.killCount >= 1)
        q.steps.push_back(makeKillStep("Defeat the threats at the site.", kindIndex(r.kill), r.killCount));
    q.steps.push_back(returnStep("Bring the required items back to " + b.giverName + ".", r.fetchItem, r.fetchCount,
                                 b.giverPos));
    handOut(b.npcs, id, q);
    // Looked up by id once more, because handOut does nothing when the giver is gone and storyNpc
    // may have moved the list.
    if (NPC* giver = b.npcs.find(id)) giver->addMemory("Gave " + g_localUsername + " the quest: " + q.title);

    // Raised before the request goes out, since applyScholarReply lowers it once it has stored a
    // usable quest. In the reverse order a quick reply could be followed by this line and leave
    // the flag up.
    g_questAIGenerating = ai && ai->available.load();
    if (!ai) return;
    const std::string name = b.giverName;
    // The callback can run after this function has returned, so it holds copies of the id and
    // name. The manager is held by address and must outlive the request.
    NPCManager* npcs = &b.npcs;
    ai->requestAsync("You are " + name + ", a scholarly NPC in a voxel RPG. Generate a quest JSON object for the player " +
                         g_localUsername + SCHOLAR_REQUEST,
                     [npcs, id, name](const std::string& reply) { applyScholarReply(*npcs, id, name, reply); });
}

// The first JSON object in the text, or null when there is none.
nlohmann::json firstObject(const std::string& text) {
    // Tries each opening brace against each later closing brace, shortest span first, so chatter
    // around the object does no harm. In `Sure: {"a":{"b":1}} ok` the span to the first closing
    // brace fails to parse, and the one to the second yields the whole outer object.
    for (size_t start = text.find('{'); start != std::string::npos; start = text.find('{', start + 1)) {
        for (size_t end = text.find('}', start); end != std::string::npos; end = text.find('}', end + 1)) {
            // The last argument turns exceptions off: a failed parse comes back as a discarded
            // value, which the next line tests. Most spans tried may well be invalid, so this is
            // the normal path.
            nlohmann::json j = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(start),
                                                     text.begin() + static_cast<std::ptrdiff_t>(end) + 1, nullptr,
                                                     false);
            if (!j.is_discarded() && j.is_object()) return j;
        }
    }
    // Becomes a JSON null, which fails the caller's is_object test.
    return nullptr;
}

// A missing key and a value that is not a string both give an empty string. Testing the type first
// matters, since get would throw on a mismatch.
std::string textOf(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number of another type (a quoted one too) reads 0, as does one far out
// of range; the caller clamps.
int numberOf(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // Casting a double that does not fit in an int is undefined, so the bound of a billion is
    // checked before the cast. Fractions are cut off: 2.9 becomes 2.
    if (!std::isfinite(v) || v > 1e9 || v < -1e9) return 0;
    return static_cast<int>(v);
}

// Names must match exactly, capitals included. COAL_LUMP needs no row, because it is also the
// answer for unknown or missing names, so a reply always ends up with an item that exists.
int replyItem(const std::string& s) {
    static const std::pair<const char*, int> items[] = {
        {"HEALTH_POTION", IT_HEALTH_POTION}, {"IRON_SWORD", IT_IRON_SWORD}, {"GEM_RUBY", IT_RUBY},
        {"GEM_EMERALD", IT_EMERALD},         {"GEM_SAPPHIRE", IT_SAPPHIRE}, {"ARROW", IT_ARROW},
        {"BOW", IT_BOW},                     {"MUSHROOM", IT_MUSHROOM},     {"GOLD_INGOT", IT_GOLD_INGOT}};
    for (const auto& [name, item] : items)
        if (s == name) return item;
    return IT_COAL_LUMP;
}

// Skeleton is both a permitted name and the fallback for anything not recognised.
MobKind replyKill(const std::string& s) {
    if (s == "Goblin") return MobKind::Goblin;
    if (s == "Bear") return MobKind::Bear;
    if (s == "Wolf") return MobKind::Wolf;
    if (s == "Human") return MobKind::Human;
    return MobKind::Skeleton;
}

}  // namespace

glm::vec3 placeNearGiver(glm::vec3 centre, float min, float max) {
    const float a = static_cast<float>(roll(360)) * 0.01745328f;
    // A range of 60 to 150 gives distances of 60 to 149. When max is not above min, the span is
    // held at 1 and the distance is exactly min, which keeps roll from dividing by zero.
    const int span = std::max(1, static_cast<int>(max - min));
    const float d = static_cast<float>(roll(span)) + min;
    return glm::vec3(centre.x + d * std::cos(a), centre.y, centre.z + d * std::sin(a));
}

glm::vec3 spawnStoryNpc(NPCManager& npcs, World& world, const std::string& title, const std::string& line,
                        MobKind kind, float x, float z) {
    world.ensureChunkGenerated(chunkOf(x), chunkOf(z));
    int top = 0;
    const BlockType surface = world.getSurfaceBlock(static_cast<int>(x), static_cast<int>(z), &top);
    // With no surface block in the column the figure is placed as if the ground were at 64, so it
    // stands at 65. Otherwise it stands one above the top block: 71 for a top of 70.
    const int height = surface == B_AIR ? 64 : top;
    const glm::vec3 pos(x, static_cast<float>(height + 1), z);
    const NpcId id = npcs.spawnMob(pos, kind, 1.0f, 1.0f, 1.0f);
    // The id may lead to no NPC when the list is full, so the dressing is skipped but the position
    // is still returned.
    if (NPC* n = npcs.find(id)) {
        n->name = title;
        n->tier = 3;
        // The same line is used for talking to the figure and for the greeting that fires on
        // approach.
        n->dialogueLines = {line};
        n->triggerRadius = 7.0f;
        n->triggerArmed = true;
        n->triggerFired = false;
        n->triggerDialogue = line;
        n->triggerQuest = "advance";
    }
    return pos;
}

void buildNpcQuest(NPCManager& npcs, World& world, NpcId id, OllamaAI* ai) {
    const NPC* giver = npcs.find(id);
    // An NPC that already holds a quest keeps it, so calling this twice neither replaces the quest
    // nor spawns a second set of figures.
    if (!giver || !giver->quest.title.empty()) return;
    // Position and name are copied before anything spawns. `giver` is last read in the trait test
    // below; after that a spawn may have moved the list, so only the id is passed on.
    ChainBuilder b{npcs, world, giver->pos, questGiverName(*giver)};
    // Scholars return before the counter moves, so their quests do not use up a slot of the cycle.
    if (giver->trait == 6) {  // scholarly and verbose
        scholarQuest(b, id, ai);
        return;
    }
    // Slots 3, 6 and 9 are the hand-written quests, 12 to 14 the citadel chain, and the other nine
    // are site quests. A counter of 18 gives slot 3, the Iron Oath again. Only the chosen builder
    // runs, which matters because each one spawns figures.
    const int i = g_questChainIndex % 15;
    QuestDef q = i == 3   ? b.ironOath()
                 : i == 6 ? b.warriorsProof()
                 : i == 9 ? b.eyesInTheSky()
                 : i >= 12 ? b.skyCitadel()
                           : b.siteQuest();
    ++g_questChainIndex;
    handOut(npcs, id, q);
}

void applyScholarReply(NPCManager& npcs, NpcId id, const std::string& name, const std::string& reply) {
    if (reply.empty()) return;
    // Time has passed since the request, so the giver is looked up afresh. All the checks come
    // before the first change, which leaves the table quest whole if the reply is rejected.
    NPC* giver = npcs.find(id);
    if (!giver) return;
    const nlohmann::json j = firstObject(reply);
    if (!j.is_object()) return;
    const std::string title = textOf(j, "title"), description = textOf(j, "description");
    // Without a title the giver would count as having no quest, and the description is the whole
    // text of the first step.
    if (title.empty() || description.empty()) return;
    const int item = replyItem(textOf(j, "fetch_item"));
    const MobKind kill = replyKill(textOf(j, "kill_kind"));
    // A missing or unreadable number arrives as 0 and is lifted to the lower bound: one item, 50
    // coins, 50 xp.
    const int count = std::clamp(numberOf(j, "fetch_count"), 1, 10);
    const int coins = std::clamp(numberOf(j, "coin_reward"), 50, 500);
    const int xp = std::clamp(numberOf(j, "xp_reward"), 50, 400);
    // Not clamped from below like the others, because zero or less means that the quest has no
    // kill step.
    const int kills = numberOf(j, "kill_count");

    QuestDef q = freshQuest(title);
    // The model's coins act as a floor under the market price. If it offers 150 for two items
    // priced at 20, the market value is 60 and the reward stays 150; at a price of 100 it becomes
    // 300.
    q.rewardCoins = priceReward(item, count, coins);
    q.rewardXp = xp;
    // Reuses the target of the quest being replaced, where the site's figure was already placed,
    // so no second figure is spawned. It has to be read before giver->quest is overwritten below.
    const glm::vec3 site = giver->quest.steps.empty() ? glm::vec3(0.0f) : giver->quest.steps[0].target;
    q.steps.push_back(makeGoToStep(description, site, title + " Site", 0.5f, 0.8f, 1.0f));
    if (kills > 0) {
        // At most 15 kills, however many the model asks for. The step is made without a place, so
        // the site is filled in afterwards.
        QuestStep k = makeKillStep("Clear the threats at the site.", kindIndex(kill), std::min(kills, 15));
        k.target = site;
        q.steps.push_back(k);
    }
    // Calls makeCollectStep directly because returnStep has a fixed label, and this one names the
    // giver. The position is the giver's present one, not the one from when the request was sent.
    q.steps.push_back(makeCollectStep("Return the items to " + name + ".", item, count, giver->pos,
                                      "Return to " + name, 1.0f, 0.7f, 0.1f));
    const std::string dialogue = textOf(j, "dialogue");
    if (!dialogue.empty()) pushSpeechLine(*giver, dialogue);
    giver->addMemory("Gave " + g_localUsername + " AI quest: " + title);
    // Replaces both copies that handOut wrote. The new quest is in the Offered state again,
    // whatever state the table quest had reached by then.
    giver->quest = q;
    g_playerQuestLog[questGiverName(*giver)] = q;
    g_questAIGenerating = false;
}
