#include "story/main_quest.h"

#include "items/skills.h"
#include "story/quest_steps.h"
#include "world/item_type.h"

StoryStations StoryStations::at(float y) {
    return {{0.0f, y, 0.0f}, {28.0f, y, 0.0f}, {-28.0f, y, 0.0f},
            {0.0f, y, 28.0f}, {0.0f, y, -28.0f}, {20.0f, y, 20.0f}};
}

QuestDef highSageQuest(const StoryStations& at) {
    const glm::vec3 sage = at.sage, mira = at.mira, torund = at.torund, syla = at.syla, orex = at.orex, zev = at.zev;
    // The marker colours of the stations.
    const float SAGE[3] = {1.0f, 0.9f, 0.3f}, MIRA[3] = {0.4f, 0.9f, 0.4f}, TORUND[3] = {1.0f, 0.5f, 0.1f},
                OREX[3] = {0.6f, 0.6f, 1.0f}, ZEV[3] = {0.8f, 0.3f, 1.0f}, VICTORY[3] = {1.0f, 1.0f, 0.3f};
    const auto go = [](const char* d, glm::vec3 p, const char* name, const float* c) {
        return makeGoToStep(d, p, name, c[0], c[1], c[2]);
    };
    const auto bring = [](const char* d, int item, int n, glm::vec3 p, const char* name, const float* c) {
        return makeCollectStep(d, item, n, p, name, c[0], c[1], c[2]);
    };

    QuestDef q;
    q.title = "The Sky Citadel";
    q.rewardCoins = 5000;
    q.rewardItem = IT_WINGS;
    q.rewardItemCount = 1;
    q.rewardXp = 10000;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    q.currentStep = 0;
    q.steps = {
        go("Speak with the High Sage at the Parthenon \xe2\x80\x94 a great quest begins.", sage, "The High Sage", SAGE),
        makeSkillStep("Prove your worth: reach Combat Level 5.", COMBAT, 5),
        makeKillStep("Hunt 5 Wolves terrorising local farms.", MobKind::Wolf, 5),
        go("Visit Herbalist Mira \xe2\x80\x94 she has vital potions.", mira, "Herbalist Mira", MIRA),
        makeTimedCollectStep("TIMED: Gather 4 Herb Ironcap for Mira within 90 seconds.", IT_IRONCAP_HERB, 4, 90.0f),
        bring("Bring Mira 3 Snake Weed herbs for her endurance tonic.", IT_SNAKEWEED_HERB, 3, mira,
              "Return to Herbalist Mira", MIRA),
        bring("Deliver the tonic (2x Health Potion) to the High Sage.", IT_HEALTH_POTION, 2, sage,
              "Return to The High Sage", SAGE),
        makeSkillStep("Mine ore to strengthen your skills: reach Mining Level 5.", MINING, 5),
        makeFindStep("Seek out Master Blacksmith Torund at the Parthenon.", "Master Blacksmith Torund", torund,
                     "Blacksmith Torund"),
        makeTimedCollectStep("TIMED: Mine and bring Torund 8 Iron Ingots within 120 seconds.", IT_IRON_INGOT, 8,
                             120.0f),
        bring("The forge needs fuel. Bring Torund 6 Coal.", IT_COAL_LUMP, 6, torund, "Return to Blacksmith Torund",
              TORUND),
        makeKillStep("Hunt 8 Skeletons for bone fragments (forge ingredient).", MobKind::Skeleton, 8),
        bring("Torund needs rare metal. Bring him 3 Gold Ingots.", IT_GOLD_INGOT, 3, torund,
              "Return to Blacksmith Torund", TORUND),
        makeSkillStep("Practice at a forge: reach Forging Level 3.", FORGING, 3),
        bring("The Sky Key requires a Diamond. Find one in deep caves.", IT_DIAMOND, 1, torund,
              "Return to Blacksmith Torund", TORUND),
        makeFindStep("Find Ranger Syla \xe2\x80\x94 she has scouted a path to the Citadel.", "Ranger Syla", syla,
                     "Ranger Syla"),
        makeKillStep("Clear the northern pass: Kill 10 Goblins blocking the route.", MobKind::Goblin, 10),
        makeTimedCollectStep("TIMED: Stock up for the journey \xe2\x80\x94 bring Syla 20 Arrows within 60 seconds.",
                             IT_ARROW, 20, 60.0f),
        makeSkillStep("Syla demands ranged proficiency: reach Ranged Level 3.", RANGED, 3),
        makeFindStep("Deliver Syla's scouting report to Captain Orex.", "Captain Orex", orex, "Captain Orex"),
        makeKillStep("Orex demands proof of strength: hunt 6 Bears.", MobKind::Bear, 6),
        bring("Orex needs funds for his soldiers. Bring 2 Emeralds.", IT_EMERALD, 2, orex, "Return to Captain Orex",
              OREX),
        makeFindStep("The Citadel gate is sealed by rune-magic. Seek Arcanist Zev.", "Arcanist Zev", zev,
                     "Arcanist Zev"),
        makeSkillStep("Zev insists you understand magic: reach Magic Level 3.", MAGIC, 3),
        makeTimedCollectStep("TIMED: Find 3 Ruby Gems in mountain caves within 180 seconds.", IT_RUBY, 3, 180.0f),
        makeKillStep("Defeat 5 Skeleton rune guardians protecting the decoding site.", MobKind::Skeleton, 5),
        bring("Zev is ailing. Bring him 3 Health Potions.", IT_HEALTH_POTION, 3, zev, "Return to Arcanist Zev", ZEV),
        bring("Deliver the decoded cipher (Sapphire Gem) to the High Sage.", IT_SAPPHIRE, 1, sage,
              "Return to The High Sage", SAGE),
        makeTimedCollectStep("TIMED: Bring Torund 4 Mithril Ingots from deep veins within 150 seconds.",
                             IT_MITHRIL_INGOT, 4, 150.0f),
        makeKillStep("Defeat 8 Citadel Scouts watching the forge area.", MobKind::Human, 8),
        makeSkillStep("Assist at the legendary forge: reach Forging Level 6.", FORGING, 6),
        bring("Final alloy: bring Torund 2 Adamantite Ingots.", IT_ADAMANTITE_INGOT, 2, torund,
              "Return to Blacksmith Torund", TORUND),
        bring("Deliver the Sky Key (Runite Ingot) to the High Sage.", IT_RUNITE_INGOT, 1, sage,
              "Deliver the Sky Key to The High Sage", SAGE),
        makeTimedCollectStep("TIMED: Gather 10 Mushrooms for Captain Orex's cook within 90 seconds.", IT_MUSHROOM, 10,
                             90.0f),
        makeSkillStep("Help feed the army: reach Cooking Level 3.", COOKING, 3),
        makeKillStep("Second goblin wave attacks! Drive off 10 more Goblins.", MobKind::Goblin, 10),
        bring("Orex needs 5 Gold Ingots to bribe a Citadel agent.", IT_GOLD_INGOT, 5, orex, "Return to Captain Orex",
              OREX),
        makeSkillStep("Orex demands warriors of real calibre: reach Combat Level 10.", COMBAT, 10),
        bring("Arm yourself: bring Orex a Mithril Sword as proof.", IT_MITHRIL_SWORD, 1, orex,
              "Return to Captain Orex", OREX),
        go("Return to the High Sage for his final blessing.", sage, "Final Blessing", SAGE),
        makeSkillStep("The sky climb requires agility: reach Agility Level 5.", AGILITY, 5),
        makeKillStep("Sky Wolves guard the approach! Kill 5 of them.", MobKind::Wolf, 5),
        makeTimedCollectStep("TIMED: Collect 3 Sky Shards (Ruby Gems, found high up) within 120 seconds.", IT_RUBY, 3,
                             120.0f),
        makeGoToStep("Ascend toward the floating Dragon Citadel.", CITADEL_APPROACH, "Sky Citadel Approach", 0.5f, 0.3f,
                     1.0f),
        makeGoToStep("Enter the Dragon Citadel. Fight through its outer walls.", CITADEL_GATE, "Dragon Citadel Gate",
                     0.6f, 0.2f, 1.0f),
        makeKillStep("Citadel guards swarm the courtyard! Defeat 10 elite guards.", MobKind::Human, 10),
        makeKillStep("Skeleton sentinels haunt the catacombs below. Destroy 8.", MobKind::Skeleton, 8),
        makeSkillStep("Only a true warrior enters the inner keep: reach Combat Level 15.", COMBAT, 15),
        makeGoToStep("Locate the Dragon's Cage in the inner keep.", CITADEL_CAGE, "Dragon's Cage", 0.9f, 0.4f, 0.1f),
        makeKillStep("BOSS: Champion Varek and his elite guard! Defeat 15 elite warriors.", MobKind::Human, 15),
        bring("Cage is broken. Collect a Dragon Gem (Diamond) as proof of Ashvael's freedom.", IT_DIAMOND, 1, sage,
              "Return to The High Sage \xe2\x80\x94 VICTORY", VICTORY),
        go("Return to the High Sage \xe2\x80\x94 victorious! The Dragon is free!", sage, "Return to The High Sage",
           VICTORY),
        makeSkillStep("Achieve Legend status: reach Combat Level 20 to claim the Wings of Ascension.", COMBAT, 20),
        bring("Present the Dragon Gem to the High Sage. Your legend is complete.", IT_DIAMOND, 1, sage,
              "The High Sage \xe2\x80\x94 Quest Complete", VICTORY),
    };
    return q;
}
