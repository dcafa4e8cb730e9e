/*
 * Pins down the default values of a fresh NPC and QuestStep, and how the record copies, moves,
 * caps its memories and levels its skills. The default tests widen scalars to double in tables of
 * Row and compare them exactly in one loop, while vectors, arrays and strings get loops of their
 * own. filledRecord supplies the populated record that the copy and move tests start from, so its
 * literals must match what those tests expect. Each test builds its own records and shares no
 * state, so the order of the tests does not matter.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "npc/npc.h"

namespace {

// Both values are doubles so that flags, enums, integers and floats fit one table. Widening a
// float is exact, but the expected value must then be written as a float too: 0.4f widened is not
// equal to the double 0.4. Values such as 1.5, 3.5 or 8.0 are exact in both types and need no
// suffix.
struct Row {
    const char* member;
    double got;
    double want;
};

TEST(NpcRecord, DefaultsOfEveryScalarMember) {
    // A const object without an initializer compiles only if NPC has a hand-written default
    // constructor or gives its plain members defaults, so a forgotten initializer may already stop
    // the build here.
    const NPC n;
    // The table is kept by hand: a new scalar member goes unchecked until it gets a row. Flags
    // compare as 0 or 1, so shopOpen and triggerArmed, which start true, expect 1, and owner
    // starts at -1 rather than 0.
    const Row rows[] = {
        {"kind", static_cast<double>(kindIndex(n.kind)), 0},
        {"velY", n.velY, 0}, {"knockX", n.knockX, 0}, {"knockZ", n.knockZ, 0},
        {"onGround", n.onGround, 0}, {"jumpHeld", n.jumpHeld, 0}, {"jumpEnergy", n.jumpEnergy, 1.0},
        {"jumpHoldTimer", n.jumpHoldTimer, 0}, {"yaw", n.yaw, 0},
        {"state", static_cast<double>(n.state), 0}, {"disposition", n.disposition, 0}, {"stateTimer", n.stateTimer, 0},
        {"emote", static_cast<double>(n.emote), 0}, {"emoteTimer", n.emoteTimer, 0}, {"mood", n.mood, 0},
        {"moodTimer", n.moodTimer, 0},
        {"animPhase", n.animPhase, 0}, {"idleClock", n.idleClock, 0}, {"tailPhase", n.tailPhase, 0},
        {"blinkTimer", n.blinkTimer, 1.5}, {"eyeOpen", n.eyeOpen, 1.0}, {"headTilt", n.headTilt, 0},
        {"earLift", n.earLift, 0}, {"crouch", n.crouch, 0}, {"headTiltTarget", n.headTiltTarget, 0},
        {"earLiftTarget", n.earLiftTarget, 0}, {"crouchTarget", n.crouchTarget, 0},
        {"headShakeTimer", n.headShakeTimer, 0}, {"sniffTimer", n.sniffTimer, 0}, {"pantTime", n.pantTime, 0},
        {"alertness", n.alertness, 0}, {"fleeTimer", n.fleeTimer, 0}, {"calmTimer", n.calmTimer, 0},
        {"tint.r", n.tint[0], 0.4f}, {"tint.g", n.tint[1], 0.6f}, {"tint.b", n.tint[2], 1.0},
        {"animRate", n.animRate, 8.0}, {"inWater", n.inWater, 0}, {"perchHeight", n.perchHeight, 0},
        {"walkPhase", n.walkPhase, 0}, {"armorSpare", n.armorSpare, 0},
        {"hp", n.hp, 20}, {"maxHp", n.maxHp, 20}, {"level", static_cast<double>(n.level), 1}, {"xp", n.xp, 0},
        {"xpToNext", n.xpToNext, 10}, {"attackCooldown", n.attackCooldown, 0}, {"decisionTimer", n.decisionTimer, 0},
        {"stamina", n.stamina, 1.0}, {"hurtTimer", n.hurtTimer, 0}, {"combatMove", n.combatMove, 0},
        {"moveRecovery", n.moveRecovery, 0}, {"strafeDir.x", n.strafeDir.x, 1.0}, {"strafeDir.y", n.strafeDir.y, 0},
        {"strafeDir.z", n.strafeDir.z, 0}, {"spinAngle", n.spinAngle, 0}, {"rageTimer", n.rageTimer, 0},
        {"bleedTimer", n.bleedTimer, 0}, {"damage", n.damage, 3}, {"dead", n.dead, 0}, {"xpBonus", n.xpBonus, 0},
        {"age", static_cast<double>(n.age), 0}, {"tier", static_cast<double>(n.tier), 1},
        {"speechTimer", n.speechTimer, 0}, {"speechCooldown", n.speechCooldown, 0},
        {"hasShop", n.hasShop, 0}, {"shopOpen", n.shopOpen, 1}, {"sleeping", n.sleeping, 0},
        {"coins", static_cast<double>(n.coins), 200}, {"ageClock", n.ageClock, 0}, {"gender", n.gender, 0},
        {"role", n.role, 0},
        {"petKind", n.petKind, 0}, {"petHp", n.petHp, 0}, {"petMaxHp", n.petMaxHp, 0}, {"hasPet", n.hasPet, 0},
        {"mateCooldown", n.mateCooldown, 0}, {"pregnant", n.pregnant, 0}, {"gestation", n.gestation, 0},
        {"litterSize", static_cast<double>(n.litterSize), 1}, {"growthScale", n.growthScale, 1.0},
        {"growthAge", n.growthAge, 0},
        {"feudTarget", n.feudTarget, 0}, {"feudCooldown", n.feudCooldown, 0}, {"grieving", n.grieving, 0},
        {"upset", n.upset, 0}, {"upsetTimer", n.upsetTimer, 0}, {"animalIndex", n.animalIndex, 0},
        {"petCareTimer", n.petCareTimer, 0},
        {"bond", n.bond, 0}, {"isCompanion", n.isCompanion, 0}, {"onDisk", n.onDisk, 0},
        {"owner", static_cast<double>(n.owner), -1}, {"saddled", n.saddled, 0}, {"followTimer", n.followTimer, 0},
        {"companionXp", static_cast<double>(n.companionXp), 0},
        {"companionLevel", static_cast<double>(n.companionLevel), 1}, {"battleDodge", n.battleDodge, 0},
        {"stagger", n.stagger, 0}, {"battleBurn", n.battleBurn, 0}, {"noGravityTimer", n.noGravityTimer, 0},
        {"speedScale", n.speedScale, 1.0}, {"battleSlow", n.battleSlow, 0}, {"battleWeak", n.battleWeak, 0},
        {"tumbling", n.tumbling, 0}, {"tumbleTimer", n.tumbleTimer, 0}, {"statusTimerA", n.statusTimerA, 0},
        {"lanternLit", n.lanternLit, 0}, {"activity", n.activity, 0}, {"hasBed", n.hasBed, 0},
        {"statusTimerB", n.statusTimerB, 0}, {"battleMovePower", n.battleMovePower, 0},
        {"tintFlashTimer", n.tintFlashTimer, 0}, {"herdId", n.herdId, 0}, {"isChild", n.isChild, 0},
        {"companionReaction", static_cast<double>(n.companionReaction), 0},
        {"companionReactionTimer", n.companionReactionTimer, 0},
        {"groupPlayMode", static_cast<double>(n.groupPlayMode), 0}, {"groupPlayTarget", n.groupPlayTarget, 0},
        {"groupPlayTimer", n.groupPlayTimer, 0}, {"groupPlayPeer", n.groupPlayPeer, 0},
        {"playPartner", n.playPartner, 0}, {"playTimer", n.playTimer, 0},
        {"idleAnim", static_cast<double>(n.idleAnim), 0}, {"idleAnimCountdown", n.idleAnimCountdown, 0},
        {"idleAnimTime", n.idleAnimTime, 0}, {"idleAnimPlaying", n.idleAnimPlaying, 0}, {"gem", n.gem, 0},
        {"evolutionStage", static_cast<double>(n.evolutionStage), 0},
        {"gemColor.r", n.gemColor[0], 1}, {"gemColor.g", n.gemColor[1], 1}, {"gemColor.b", n.gemColor[2], 1},
        {"statue", n.statue, 0}, {"triggerRadius", n.triggerRadius, 8.0}, {"triggerArmed", n.triggerArmed, 1},
        {"triggerAnyEntity", n.triggerAnyEntity, 0}, {"triggerFired", n.triggerFired, 0}, {"rank", n.rank, 0},
        {"captive", n.captive, 0}, {"dragonTimer", n.dragonTimer, 0}, {"persistent", n.persistent, 0},
        {"immortal", n.immortal, 0}, {"hordeMember", n.hordeMember, 0}, {"colonist", n.colonist, 0},
        {"downed", n.downed, 0}, {"downedTimer", n.downedTimer, 0},
        {"skillTimer", n.skillTimer, 0}, {"incomeClock", n.incomeClock, 0}, {"trait", n.trait, 0},
        {"affinity", static_cast<double>(n.affinity), 50}, {"giftCount", static_cast<double>(n.giftCount), 0},
        {"married", n.married, 0}, {"blobFrozen", n.blobFrozen, 0}, {"blobSquash", n.blobSquash, 0},
        {"blobWobble", n.blobWobble, 0},
        {"buildTask.phase", n.buildTask.phase, 0}, {"buildTask.timer", n.buildTask.timer, 0},
        {"buildTask.woodGathered", static_cast<double>(n.buildTask.woodGathered), 0},
        {"buildTask.woodNeeded", static_cast<double>(n.buildTask.woodNeeded), 0},
        {"buildTask.stuckFrames", static_cast<double>(n.buildTask.stuckFrames), 0},
        {"blueprintTask.actionTimer", n.blueprintTask.actionTimer, 0},
        {"blueprintTask.repairing", n.blueprintTask.repairing, 0},
        {"blueprintTask.complete", n.blueprintTask.complete, 0},
        {"blueprintTask.rescanTimer", n.blueprintTask.rescanTimer, 0},
        {"adviceTimer", n.adviceTimer, 0}, {"mentorGap", n.mentorGap, 3.5}, {"pendingRoleSet", n.pendingRoleSet, 0},
        {"pendingRole", n.pendingRole, 0}, {"sightBonus", n.sightBonus, 0},
        {"cooldownReduction", n.cooldownReduction, 0}, {"xpMultiplier", n.xpMultiplier, 1.0},
        {"riding", n.riding, 0}, {"riddenBy", n.riddenBy, 0}, {"heldBlock", n.heldBlock, 0},
        {"battlePet", n.battlePet, 0}, {"battlePetKind", static_cast<double>(kindIndex(n.battlePetKind)), 0},
        {"hasHome", n.hasHome, 0}, {"deathProtected", n.deathProtected, 0},
        {"levelUpGlow", n.levelUpGlow, 0}, {"colorMul.r", n.colorMul.r, 1}, {"colorMul.g", n.colorMul.g, 1},
        {"colorMul.b", n.colorMul.b, 1}, {"id", n.id, 0},
        {"quest.rewardCoins", static_cast<double>(n.quest.rewardCoins), 50},
        {"quest.rewardItem", n.quest.rewardItem, 0},
        {"quest.rewardItemCount", static_cast<double>(n.quest.rewardItemCount), 1},
        {"quest.rewardXp", static_cast<double>(n.quest.rewardXp), 100}, {"quest.status", n.quest.status, 0},
        {"quest.currentStep", static_cast<double>(n.quest.currentStep), 0},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong default. The
    // member name is streamed because the failure would otherwise show only two numbers.
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.member;

    // The combat genome.
    const float genes[8] = {0.5f, 0.3f, 0.4f, 0.2f, 0.5f, 0.5f, 0.4f, 0.5f};
    // Float is compared with float here, without widening, so a default written as 0.3f matches
    // exactly.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n.genome.genes[i], genes[i]) << "gene " << i;
    EXPECT_EQ(n.genome.fitness, 0.0f);

    // Vectors, arrays and positions.
    for (float c : n.baseTint) EXPECT_EQ(c, 1.0f);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n.legPhase[i], 0.0f);
    // The braces copy the vectors into a temporary list that lives as long as the loop. One exact
    // comparison against zero then serves the record's own positions and those nested in its
    // tasks.
    for (const glm::vec3& v : {n.pos, n.target, n.tumbleVel, n.home, n.downedPos, n.cagePos, n.buildTask.site,
                               n.buildTask.walkTarget, n.buildTask.lastPos, n.blueprintTask.post})
        EXPECT_EQ(v, glm::vec3(0.0f));
    // Both conditions are needed: a slot that calls itself empty but still carries a count must
    // fail too.
    for (const ShopSlot& s : n.inventory) EXPECT_TRUE(s.empty() && s.count == 0);
    for (const ShopSlot& s : n.shop) EXPECT_TRUE(s.empty() && s.count == 0);
    for (const ShopSlot& s : n.storage) EXPECT_TRUE(s.empty() && s.count == 0);
    for (int p : n.shopPrices) EXPECT_EQ(p, 0);
    for (uint16_t a : n.armorBlocks) EXPECT_EQ(a, 0);
    for (uint8_t h : n.schedule) EXPECT_EQ(h, 0);
    for (int b : n.bedPos) EXPECT_EQ(b, 0);
    for (float x : n.skillXp) EXPECT_EQ(x, 0.0f);
    for (int l : n.skillLevel) EXPECT_EQ(l, 0);
    // The list holds pointers because a braced list of strings would copy each one.
    for (const std::string* s : {&n.customName, &n.name, &n.speechLine, &n.factionTag, &n.groupTag, &n.petName,
                                 &n.triggerDialogue, &n.triggerQuest, &n.lastAdvice, &n.quest.title})
        EXPECT_TRUE(s->empty());
    // These checks are joined with &&, so a failure says that some list was not empty, but not
    // which one.
    EXPECT_TRUE(n.dialogueLines.empty() && n.memories.empty() && n.learnedActions.empty() && n.powers.empty());
    EXPECT_TRUE(n.quest.steps.empty() && n.buildTask.placements.empty() && n.buildTask.trees.empty() &&
                n.buildTask.path.empty() && n.blueprintTask.work.empty() && n.blueprintTask.blueprint.empty());
}

TEST(NpcRecord, QuestStepDefaults) {
    const QuestStep s;
    // The same rule for literals holds as in the NPC table: 0.2f and 0.8f need the suffix, while
    // 1.0 and 60 are exact either way.
    const Row rows[] = {
        {"kind", s.kind, 0}, {"requiredCount", static_cast<double>(s.requiredCount), 1}, {"countDone", static_cast<double>(s.countDone), 0},
        {"markerColor.r", s.markerColor.r, 0.2f}, {"markerColor.g", s.markerColor.g, 1.0}, {"markerColor.b", s.markerColor.b, 0.8f},
        {"killCount", static_cast<double>(s.killCount), 1}, {"targetLevel", static_cast<double>(s.targetLevel), 1},
        {"timeLimit", s.timeLimit, 60}, {"timeUsed", s.timeUsed, 0},
        {"timerRunning", s.timerRunning, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.member;
}

// Puts an entry into strings and lists at several depths: in the record itself, in the quest and
// its step, and in both building tasks. The tests read back exact values, such as x = 1 of the
// first placement and y = 10 of the first work item, so a change here must be made there as well.
// A new member that owns memory is covered only once it is filled here and checked in the tests.
NPC filledRecord() {
    NPC n;
    n.name = "Aldric the Wise";
    n.customName = "Al";
    n.dialogueLines = {"Hello"};
    n.addMemory("met the player");
    n.powers = {1, 6};
    n.quest.title = "Lost sheep";
    QuestStep step;
    step.description = "Find the sheep";
    n.quest.steps.push_back(step);
    // The leading 1 is the x that the copy test looks for in the source after it has set the
    // copy's x to 99.
    n.buildTask.placements.push_back({1, 2, 3, 66});
    n.buildTask.path.push_back(glm::vec3(4.0f, 5.0f, 6.0f));
    n.buildTask.trees.push_back({7, 8});
    n.blueprintTask.work.push_back({9, 10, 11, 64});
    n.blueprintTask.blueprint.push_back({9, 10, 11, 64});
    n.hp = 13.0f;
    return n;
}

// Changes the copy and then reads the source, so a list or string shared between the two would
// show up as "changed" or 99 in src.
TEST(NpcRecord, ACopyOwnsItsListsAndStrings) {
    const NPC src = filledRecord();
    for (int assign = 0; assign < 2; ++assign) {
        NPC copy;
        // Round 1 runs copy assignment onto a record that already exists. Round 0 copy-constructs
        // a temporary from src and then assigns that temporary to copy, so both ways of copying
        // are exercised.
        if (assign) copy = src;
        else copy = NPC(src);
        // The contents are checked before they are overwritten; otherwise a copy that lost its
        // data could pass on an intact source alone.
        EXPECT_EQ(copy.quest.steps.at(0).description, "Find the sheep");
        EXPECT_EQ(copy.hp, 13.0f);
        copy.memories[0] = "changed";
        copy.quest.steps[0].description = "changed";
        copy.buildTask.placements[0].x = 99;
        copy.buildTask.path[0].x = 99.0f;
        copy.blueprintTask.work[0].y = 99;
        copy.name += "!";
        // at() throws on a missing element, so a source that lost its entries fails the test
        // instead of reading out of bounds.
        EXPECT_EQ(src.memories.at(0), "met the player");
        EXPECT_EQ(src.quest.steps.at(0).description, "Find the sheep");
        EXPECT_EQ(src.buildTask.placements.at(0).x, 1);
        EXPECT_EQ(src.buildTask.path.at(0).x, 4.0f);
        EXPECT_EQ(src.blueprintTask.work.at(0).y, 10);
        EXPECT_EQ(src.name, "Aldric the Wise");
    }
}

// The standard promises only that a moved-from string is valid, not that it is empty. The record
// is held to more here: after a move its listed strings and lists must be empty, so that it can be
// reused without stale text.
TEST(NpcRecord, AMovedFromRecordKeepsEmptyStringsAndLists) {
    for (int assign = 0; assign < 2; ++assign) {
        NPC src = filledRecord();
        NPC assigned;
        if (assign) assigned = std::move(src);
        // Only the chosen branch is evaluated, so src is moved from once per round. In round 0 it
        // goes straight into a new record; in round 1 it was already move-assigned to assigned,
        // which is then moved on into dst.
        const NPC dst = assign ? std::move(assigned) : NPC(std::move(src));
        EXPECT_EQ(dst.name, "Aldric the Wise");
        EXPECT_EQ(dst.quest.steps.size(), 1u);
        EXPECT_EQ(dst.hp, 13.0f);
        // Reading src after the move is deliberate, since its state is what is being tested.
        EXPECT_TRUE(src.name.empty() && src.customName.empty() && src.quest.title.empty());
        EXPECT_TRUE(src.dialogueLines.empty() && src.memories.empty() && src.powers.empty());
        EXPECT_TRUE(src.quest.steps.empty() && src.buildTask.placements.empty() && src.buildTask.path.empty() &&
                    src.buildTask.trees.empty() && src.blueprintTask.work.empty() &&
                    src.blueprintTask.blueprint.empty());
        EXPECT_EQ(src.hp, 13.0f);  // plain members are copied
    }
}

TEST(NpcRecord, TheTwentyFirstMemoryPushesOutTheFirst) {
    NPC n;
    // The bound is inclusive, so 21 memories, m0 to m20, go into a list that holds 20. The oldest,
    // m0, is dropped from the front and the order of the rest stays.
    for (int i = 0; i <= 20; ++i) n.addMemory("m" + std::to_string(i));
    ASSERT_EQ(n.memories.size(), 20u);
    EXPECT_EQ(n.memories.front(), "m1");
    EXPECT_EQ(n.memories.back(), "m20");
}

TEST(NpcRecord, SkillExperienceLevelsOneAtATimeAndCarriesTheRest) {
    // Thresholds 100 * (level + 1)^1.3: 100 at level 0, 246.2289 at level 1.
    struct Step {
        float add;
        bool levelled;
        int level;
        float left;
    };
    // The steps build on one another. 250 passes 100 and leaves 150 at level 1; 150 + 100 = 250
    // passes 246.2289 and leaves 3.7711 at level 2; one more point gives 4.7711, far below the
    // next threshold of about 417.
    const Step steps[] = {{250, true, 1, 150}, {100, true, 2, 3.771145f}, {1, false, 2, 4.771145f}};
    NPC n;
    for (const Step& s : steps) {
        EXPECT_EQ(n.npcAddSkillXP(3, s.add), s.levelled);
        EXPECT_EQ(n.skillLevel[3], s.level);
        // The threshold comes from a fractional power, so the remainder is compared with a
        // tolerance and not exactly.
        EXPECT_NEAR(n.skillXp[3], s.left, 1e-3);
    }
    // A fresh record is needed because n is already at level 2. 99.9 stays just under the first
    // threshold of 100, so no level is gained.
    NPC fresh;
    EXPECT_FALSE(fresh.npcAddSkillXP(3, 99.9f));
    EXPECT_EQ(fresh.skillLevel[3], 0);
    // Other skills are untouched, and a skill out of range changes nothing.
    EXPECT_EQ(n.skillXp[2], 0.0f);
    // Valid skills run from 0 to 14, so 15 and -1 are the nearest values outside on either side.
    // 1000 points would be enough for a level if either were accepted.
    EXPECT_FALSE(n.npcAddSkillXP(15, 1000.0f));
    EXPECT_FALSE(n.npcAddSkillXP(-1, 1000.0f));
    // Runs after the out-of-range calls, so it would also catch their points landing in another
    // skill. Skill 3 is left out because it holds the remainder from the steps above.
    for (int s = 0; s < 15; ++s)
        if (s != 3) EXPECT_EQ(n.skillXp[s], 0.0f);
}

}  // namespace
