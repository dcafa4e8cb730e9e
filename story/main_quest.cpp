/*
 * Builds the main story quest as plain data: the reward and starting state first, then the steps
 * in the order they are played. Places come from one table of cast positions computed from a
 * single height, except for the citadel, whose points are fixed constants. Nothing here tracks
 * progress; the step makers only pack a text with its target, and some add a marker. Texts and
 * arguments are separate, so a number or name changed in one must be changed in the other by hand.
 */
#include "story/main_quest.h"

#include "core/mob_kind.h"
#include "items/skills.h"
#include "story/quest_steps.h"
#include "world/item_type.h"

// Only the height varies; x and z are fixed offsets around the world's origin. The same y always
// gives the same places, so whoever asks with the cast's height gets matching positions.
StoryStations StoryStations::at(float y) {
    StoryStations s;
    // The Sage keeps a post behind a newly arrived player (who looks along
    // -z), so he never stands between the player and the first view.
    s.sage = glm::vec3(-4.0f, y, 5.0f);
    // Mira, Torund, Syla and Orex each stand 28 units from the origin, on +x, -x, +z and -z in
    // turn.
    s.mira = glm::vec3(28.0f, y, 0.0f);
    s.torund = glm::vec3(-28.0f, y, 0.0f);
    s.syla = glm::vec3(0.0f, y, 28.0f);
    s.orex = glm::vec3(0.0f, y, -28.0f);
    // On the diagonal, 20 along both axes is about 28.3 from the origin, which keeps Zev roughly
    // as far out as the four on the axes.
    s.zev = glm::vec3(20.0f, y, 20.0f);
    return s;
}

QuestDef buildMainQuest(float y) {
    // Step markers are copied from these positions while the quest is built, so y has to be the
    // height at which the cast really stands; moving the cast later does not move them.
    const StoryStations p = StoryStations::at(y);
    // Kill steps take the mob's index, not the enum value, so every kind goes through kindIndex.
    const auto mob = [](MobKind k) { return kindIndex(k); };
    QuestDef q;
    q.title = "The Sky Citadel";
    // The reward sits on the quest as a whole; no step below carries one of its own.
    q.rewardCoins = 5000;
    q.rewardItem = IT_WINGS;
    q.rewardItemCount = 1;
    q.rewardXp = 10000;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    // Zero is the first step pushed below, so the order of the push_back calls is the order of the
    // story.
    q.currentStep = 0;
    // Shared by most steps that lead to the Sage; the victory steps near the end use their own
    // brighter yellow instead.
    const float sr = 1.0f, sg = 0.9f, sb = 0.3f;  // the Sage's markers
    auto& s = q.steps;
    // A go-to step takes its text, the place, the marker's label and the marker's colour as three
    // components.
    s.push_back(makeGoToStep("Speak with the High Sage at the Parthenon — a great quest begins.", p.sage,
                             "The High Sage", sr, sg, sb));
    // A skill step has a skill and a level but no place. The Combat levels asked for rise through
    // the quest, 5, 10, 15 and 20, so each asks for more than the last.
    s.push_back(makeSkillStep("Prove your worth: reach Combat Level 5.", COMBAT, 5));
    s.push_back(makeKillStep("Hunt 5 Wolves terrorising local farms.", mob(MobKind::Wolf), 5));
    s.push_back(makeGoToStep("Visit Herbalist Mira — she has vital potions.", p.mira, "Herbalist Mira", 0.4f, 0.9f,
                             0.4f));
    // A timed step adds a limit in seconds as its last argument. It is given no place or marker,
    // even where the text names someone who wants the goods.
    s.push_back(makeTimedCollectStep("TIMED: Gather 4 Herb Ironcap for Mira within 90 seconds.", IT_IRONCAP_HERB, 4,
                                     90.0f));
    // An untimed collect step also takes a place, a label and a colour, which point the player to
    // the person waiting for the items.
    s.push_back(makeCollectStep("Bring Mira 3 Snake Weed herbs for her endurance tonic.", IT_SNAKEWEED_HERB, 3,
                                p.mira, "Return to Herbalist Mira", 0.4f, 0.9f, 0.4f));
    // The tonic is no item of its own: the step asks for two Health Potions.
    s.push_back(makeCollectStep("Deliver the tonic (2x Health Potion) to the High Sage.", IT_HEALTH_POTION, 2,
                                p.sage, "Return to The High Sage", sr, sg, sb));
    s.push_back(makeSkillStep("Mine ore to strengthen your skills: reach Mining Level 5.", MINING, 5));
    // A find step takes the person's name and, separately, the marker's label; here the label is
    // the shorter form. It passes no colour.
    s.push_back(makeFindStep("Seek out Master Blacksmith Torund at the Parthenon.", "Master Blacksmith Torund",
                             p.torund, "Blacksmith Torund"));
    s.push_back(makeTimedCollectStep("TIMED: Mine and bring Torund 8 Iron Ingots within 120 seconds.", IT_IRON_INGOT,
                                     8, 120.0f));
    // Fixes place, label and colour for Torund's untimed deliveries, so that only text, item and
    // count vary and his markers can't drift apart. It pushes onto the same list, so each call
    // stands at its place in the story.
    const auto torund = [&](const char* d, int item, int n) {
        s.push_back(makeCollectStep(d, item, n, p.torund, "Return to Blacksmith Torund", 1.0f, 0.5f, 0.1f));
    };
    torund("The forge needs fuel. Bring Torund 6 Coal.", IT_COAL_LUMP, 6);
    // The target is eight Skeletons; the bone fragments belong to the text only.
    s.push_back(makeKillStep("Hunt 8 Skeletons for bone fragments (forge ingredient).", mob(MobKind::Skeleton), 8));
    torund("Torund needs rare metal. Bring him 3 Gold Ingots.", IT_GOLD_INGOT, 3);
    s.push_back(makeSkillStep("Practice at a forge: reach Forging Level 3.", FORGING, 3));
    torund("The Sky Key requires a Diamond. Find one in deep caves.", IT_DIAMOND, 1);
    s.push_back(makeFindStep("Find Ranger Syla — she has scouted a path to the Citadel.", "Ranger Syla", p.syla,
                             "Ranger Syla"));
    s.push_back(makeKillStep("Clear the northern pass: Kill 10 Goblins blocking the route.", mob(MobKind::Goblin),
                             10));
    s.push_back(makeTimedCollectStep("TIMED: Stock up for the journey — bring Syla 20 Arrows within 60 seconds.",
                                     IT_ARROW, 20, 60.0f));
    s.push_back(makeSkillStep("Syla demands ranged proficiency: reach Ranged Level 3.", RANGED, 3));
    s.push_back(makeFindStep("Deliver Syla's scouting report to Captain Orex.", "Captain Orex", p.orex,
                             "Captain Orex"));
    s.push_back(makeKillStep("Orex demands proof of strength: hunt 6 Bears.", mob(MobKind::Bear), 6));
    // Does for Captain Orex what the helper above does for Torund.
    const auto orex = [&](const char* d, int item, int n) {
        s.push_back(makeCollectStep(d, item, n, p.orex, "Return to Captain Orex", 0.6f, 0.6f, 1.0f));
    };
    orex("Orex needs funds for his soldiers. Bring 2 Emeralds.", IT_EMERALD, 2);
    s.push_back(makeFindStep("The Citadel gate is sealed by rune-magic. Seek Arcanist Zev.", "Arcanist Zev", p.zev,
                             "Arcanist Zev"));
    s.push_back(makeSkillStep("Zev insists you understand magic: reach Magic Level 3.", MAGIC, 3));
    s.push_back(makeTimedCollectStep("TIMED: Find 3 Ruby Gems in mountain caves within 180 seconds.", IT_RUBY, 3,
                                     180.0f));
    // The rune guardians are ordinary Skeletons to the step, which holds a mob kind and a count
    // and no special name or place.
    s.push_back(makeKillStep("Defeat 5 Skeleton rune guardians protecting the decoding site.",
                             mob(MobKind::Skeleton), 5));
    s.push_back(makeCollectStep("Zev is ailing. Bring him 3 Health Potions.", IT_HEALTH_POTION, 3, p.zev,
                                "Return to Arcanist Zev", 0.8f, 0.3f, 1.0f));
    // The cipher is played by a Sapphire, as the Sky Key further down is by a Runite Ingot.
    s.push_back(makeCollectStep("Deliver the decoded cipher (Sapphire Gem) to the High Sage.", IT_SAPPHIRE, 1, p.sage,
                                "Return to The High Sage", sr, sg, sb));
    s.push_back(makeTimedCollectStep("TIMED: Bring Torund 4 Mithril Ingots from deep veins within 150 seconds.",
                                     IT_MITHRIL_INGOT, 4, 150.0f));
    // Scouts, courtyard guards and Varek's elite all use MobKind::Human; only text and count set
    // these steps apart.
    s.push_back(makeKillStep("Defeat 8 Citadel Scouts watching the forge area.", mob(MobKind::Human), 8));
    s.push_back(makeSkillStep("Assist at the legendary forge: reach Forging Level 6.", FORGING, 6));
    torund("Final alloy: bring Torund 2 Adamantite Ingots.", IT_ADAMANTITE_INGOT, 2);
    s.push_back(makeCollectStep("Deliver the Sky Key (Runite Ingot) to the High Sage.", IT_RUNITE_INGOT, 1, p.sage,
                                "Deliver the Sky Key to The High Sage", sr, sg, sb));
    s.push_back(makeTimedCollectStep("TIMED: Gather 10 Mushrooms for Captain Orex's cook within 90 seconds.",
                                     IT_MUSHROOM, 10, 90.0f));
    s.push_back(makeSkillStep("Help feed the army: reach Cooking Level 3.", COOKING, 3));
    s.push_back(makeKillStep("Second goblin wave attacks! Drive off 10 more Goblins.", mob(MobKind::Goblin), 10));
    orex("Orex needs 5 Gold Ingots to bribe a Citadel agent.", IT_GOLD_INGOT, 5);
    s.push_back(makeSkillStep("Orex demands warriors of real calibre: reach Combat Level 10.", COMBAT, 10));
    orex("Arm yourself: bring Orex a Mithril Sword as proof.", IT_MITHRIL_SWORD, 1);
    s.push_back(makeGoToStep("Return to the High Sage for his final blessing.", p.sage, "Final Blessing", sr, sg, sb));
    s.push_back(makeSkillStep("The sky climb requires agility: reach Agility Level 5.", AGILITY, 5));
    s.push_back(makeKillStep("Sky Wolves guard the approach! Kill 5 of them.", mob(MobKind::Wolf), 5));
    // Sky Shards are Rubies, the same item and number as in Zev's earlier timed step, with 120
    // seconds in place of 180.
    s.push_back(makeTimedCollectStep("TIMED: Collect 3 Sky Shards (Ruby Gems, found high up) within 120 seconds.",
                                     IT_RUBY, 3, 120.0f));
    // Approach and gate share x and z, the gate 30 higher at 240; the cage lies 8 further along
    // both axes and 2 above the gate. None of the three depends on y.
    s.push_back(makeGoToStep("Ascend toward the floating Dragon Citadel.", CITADEL_APPROACH, "Sky Citadel Approach",
                             0.5f, 0.3f, 1.0f));
    s.push_back(makeGoToStep("Enter the Dragon Citadel. Fight through its outer walls.", CITADEL_GATE,
                             "Dragon Citadel Gate", 0.6f, 0.2f, 1.0f));
    s.push_back(makeKillStep("Citadel guards swarm the courtyard! Defeat 10 elite guards.", mob(MobKind::Human), 10));
    s.push_back(makeKillStep("Skeleton sentinels haunt the catacombs below. Destroy 8.", mob(MobKind::Skeleton), 8));
    s.push_back(makeSkillStep("Only a true warrior enters the inner keep: reach Combat Level 15.", COMBAT, 15));
    s.push_back(makeGoToStep("Locate the Dragon's Cage in the inner keep.", CITADEL_CAGE, "Dragon's Cage", 0.9f, 0.4f,
                             0.1f));
    // Varek has no mob kind of his own, so the boss step is a count of fifteen Humans.
    s.push_back(makeKillStep("BOSS: Champion Varek and his elite guard! Defeat 15 elite warriors.",
                             mob(MobKind::Human), 15));
    s.push_back(makeCollectStep("Cage is broken. Collect a Dragon Gem (Diamond) as proof of Ashvael's freedom.",
                                IT_DIAMOND, 1, p.sage, "Return to The High Sage — VICTORY", 1.0f, 1.0f, 0.3f));
    s.push_back(makeGoToStep("Return to the High Sage — victorious! The Dragon is free!", p.sage,
                             "Return to The High Sage", 1.0f, 1.0f, 0.3f));
    s.push_back(makeSkillStep("Achieve Legend status: reach Combat Level 20 to claim the Wings of Ascension.", COMBAT,
                              20));
    // The last of the 54 steps, index 53. It names a Diamond again, as the step after the cage
    // does.
    s.push_back(makeCollectStep("Present the Dragon Gem to the High Sage. Your legend is complete.", IT_DIAMOND, 1,
                                p.sage, "The High Sage — Quest Complete", 1.0f, 1.0f, 0.3f));
    return q;
}
