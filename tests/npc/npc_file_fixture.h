/*
 * Builds file bytes by hand, fills an NPC and a stored companion with telling values, and compares
 * loaded ones with them field by field. The byte helpers write and read little-endian numbers, so
 * a test can compose a header or overwrite a number inside a saved string before passing it to
 * loadBytes. The comparison of an NPC is split in two because older versions carry only the first
 * part. Values are compared exactly, floats included, and the fields the file drops have a check
 * of their own against fixed or default values.
 */
#pragma once
// A manager holding one of everything the NPC file stores, and the checks
// that a loaded NPC or stored companion carries the same values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "npc/npc_manager.h"

namespace npcfix {

// Overwrites four bytes in place, lowest byte first whatever the byte order of the machine:
// 0x4E504356 becomes 56 43 50 4E. The string must already hold at + 4 bytes, since the index is
// not checked and nothing is appended.
inline void u32At(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
inline uint32_t u32Of(const std::string& b, size_t at) {
    uint32_t v = 0;
    // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise widen
    // to 0xFFFFFFFF and set all the higher bytes of the result.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}
inline std::string le32(uint32_t v) {
    // The string starts at its full length because u32At only overwrites. Zero bytes stay part of
    // it, as std::string keeps its own length.
    std::string s(4, '\0');
    u32At(s, 0, v);
    return s;
}
inline std::string header(uint32_t version, uint32_t count) {
    // Twelve bytes: the version sits at offset 4 and the count at offset 8, the places to give
    // u32At or u32Of. The count is written as given, so it need not match the records that follow.
    return le32(0x4E504356) + le32(version) + le32(count);
}

inline NPCManager::NpcFileStatus loadBytes(NPCManager& m, const std::string& b) {
    // Passes the string's own size, so zero bytes inside do not end the data and a shortened
    // string reaches the loader as a shortened file.
    return m.loadNPCBytes(reinterpret_cast<const uint8_t*>(b.data()), b.size());
}

// A trader with a shop, a two-step quest, memories, powers, companion data,
// gem and stage, and members the file does not keep set away from their defaults.
inline NPC trader() {
    NPC n;
    n.kind = MobKind::Human;
    n.pos = {10.5f, 70.0f, -4.25f};
    n.yaw = 1.25f;
    n.tint[0] = 0.1f, n.tint[1] = 0.2f, n.tint[2] = 0.3f;
    // The two names differ, so a mix-up of the fields shows in the comparison.
    n.customName = "Bram";
    n.name = "Bram the Trader";
    n.rank = 2;
    n.tier = 3;
    n.hp = 31.5f;
    n.maxHp = 40.0f;
    n.level = 7;
    n.damage = 4.5f;
    n.hasShop = true;
    n.statue = true;
    n.immortal = true;
    n.colonist = true;
    n.home = {12.0f, 71.0f, -3.0f};
    // The empty line in the middle must come back as an entry of its own; dropping it would shift
    // the last line.
    n.dialogueLines = {"Fine wares!", "", "Come back soon."};
    // The first and the last of the nine slots are filled, so a loop that is one short or one over
    // shows.
    n.inventory[0] = {5, 0, 12};
    n.inventory[8] = {0, 40, 1};
    for (int i = 0; i < 27; ++i) {
        // Neighbouring slots differ, so a shifted read shows: slot 5 holds 6, 2 and 10 at a price
        // of 15. The 999 in slot 4 does not fit in one byte.
        n.shop[i] = {static_cast<uint16_t>(i + 1), static_cast<uint8_t>(i % 3), i == 4 ? 999 : i * 2};
        n.shopPrices[i] = 10 + i;
    }
    n.quest.title = "Wolves at the Gate";
    n.quest.status = 2;
    n.quest.rewardCoins = 120;
    n.quest.rewardXp = 300;
    n.quest.rewardItem = 41;
    n.quest.rewardItemCount = 3;
    // Points at the second step, which is itself under way with one kill of three.
    n.quest.currentStep = 1;
    // Between them the two steps set every step field that expectFirstPartEqual compares: the
    // first brings the place, the second the item, block, kill and skill values. Block 300 needs
    // more than one byte.
    QuestStep a;
    a.description = "Go to the gate";
    a.kind = 0;
    a.target = glm::vec3(5.0f, 64.0f, 6.0f);
    a.targetName = "Gate";
    QuestStep b;
    b.description = "Kill three wolves";
    b.kind = 2;
    b.item = 9;
    b.block = 300;
    b.requiredCount = 3;
    b.mob = static_cast<uint8_t>(MobKind::Wolf);
    b.killCount = 3;
    b.killsDone = 1;
    b.skill = 4;
    b.targetLevel = 5;
    n.quest.steps = {a, b};
    n.gender = 1;
    n.role = 12;
    n.groupTag = "caravan";
    n.factionTag = "River Guild";
    n.age = 41;
    n.coins = 77;
    n.armorBlocks[0] = 101, n.armorBlocks[3] = 404;
    n.armorSpare = 505;
    for (int i = 0; i < 15; ++i) {
        // Multiples of 1.5 this small are exact in a float, so the equality check needs no
        // tolerance.
        n.skillXp[i] = 1.5f * i;
        n.skillLevel[i] = i / 2;
    }
    n.trait = 4;
    n.memories = {"met the player", "sold a sword", "saw a dragon"};
    n.isCompanion = true;
    n.bond = 66.0f;
    n.owner = 0;
    n.companionXp = 250;
    n.companionLevel = 4;
    n.powers = {1, 5, 6};
    for (int h = 0; h < 24; ++h) n.schedule[h] = static_cast<uint8_t>(h % 5);
    n.mood = 3;
    n.moodTimer = 12.5f;
    n.downed = true;
    n.downedTimer = 8.0f;
    n.downedPos = {1.0f, 2.0f, 3.0f};
    n.gem = 99;
    n.evolutionStage = 2;
    n.gemColor[0] = 0.9f, n.gemColor[1] = 0.1f, n.gemColor[2] = 0.5f;
    n.persistent = true;
    // Not kept by the file.
    n.xp = 5.0f;
    n.state = Chase;
    n.speechLine = "Hello";
    n.saddled = true;
    n.hasPet = true;
    n.learnedActions = {"fish"};
    n.shopOpen = false;
    n.affinity = 90;
    n.baseTint[0] = 0.5f;
    return n;
}

inline NPCManager::StoredCompanion storedHorse() {
    NPCManager::StoredCompanion c;
    c.kind = MobKind::Horse;
    c.name = "Clover";
    c.r = 0.6f, c.g = 0.4f, c.b = 0.2f;
    c.hp = 30.0f, c.maxHp = 35.0f, c.damage = 2.5f;
    c.level = 6;
    c.rank = 1;
    c.bond = 80.0f;
    c.companionXp = 40;
    c.companionLevel = 3;
    // Six powers against the trader's three, so a list length fixed at either number would fail
    // one of the two.
    c.powers = {1, 2, 3, 4, 5, 6};
    c.gem = 101;
    c.evolutionStage = 1;
    c.gemColor[0] = 0.3f, c.gemColor[1] = 0.7f, c.gemColor[2] = 0.9f;
    c.storage[0] = {3, 0, 64};
    // Slot 9 is the last of the ten that are compared.
    c.storage[9] = {0, 55, 2};
    c.saddled = true;
    return c;
}

// The pointers carry no length, so n must not exceed either array. The slot number is printed with
// a failure, and the loop goes on to the remaining slots.
inline void expectSlotsEqual(const ShopSlot* a, const ShopSlot* b, int n) {
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(a[i].block, b[i].block) << i;
        EXPECT_EQ(a[i].item, b[i].item) << i;
        EXPECT_EQ(a[i].count, b[i].count) << i;
    }
}

// Fields 1 to 31: what every version carries.
inline void expectFirstPartEqual(const NPC& got, const NPC& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.pos, want.pos);
    EXPECT_EQ(got.yaw, want.yaw);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got.tint[i], want.tint[i]);
    EXPECT_EQ(got.customName, want.customName);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.rank, want.rank);
    EXPECT_EQ(got.tier, want.tier);
    EXPECT_EQ(got.hp, want.hp);
    EXPECT_EQ(got.maxHp, want.maxHp);
    EXPECT_EQ(got.level, want.level);
    EXPECT_EQ(got.damage, want.damage);
    EXPECT_EQ(got.hasShop, want.hasShop);
    EXPECT_EQ(got.statue, want.statue);
    EXPECT_EQ(got.immortal, want.immortal);
    EXPECT_EQ(got.colonist, want.colonist);
    EXPECT_EQ(got.home, want.home);
    EXPECT_EQ(got.dialogueLines, want.dialogueLines);
    expectSlotsEqual(got.inventory, want.inventory, 9);
    // Slots and prices count only for an NPC with a shop. The flag itself is compared above, so a
    // lost shop still fails.
    if (want.hasShop) {
        expectSlotsEqual(got.shop, want.shop, 27);
        for (int i = 0; i < 27; ++i) EXPECT_EQ(got.shopPrices[i], want.shopPrices[i]);
    }
    const QuestDef &q = got.quest, &w = want.quest;
    EXPECT_EQ(q.title, w.title);
    EXPECT_EQ(q.status, w.status);
    EXPECT_EQ(q.rewardCoins, w.rewardCoins);
    EXPECT_EQ(q.rewardXp, w.rewardXp);
    EXPECT_EQ(q.rewardItem, w.rewardItem);
    EXPECT_EQ(q.rewardItemCount, w.rewardItemCount);
    EXPECT_EQ(q.currentStep, w.currentStep);
    // The loop indexes both lists by one size, so unequal sizes must end the function here. ASSERT
    // returns from this helper only; the calling test carries on.
    ASSERT_EQ(q.steps.size(), w.steps.size());
    for (size_t i = 0; i < q.steps.size(); ++i) {
        const QuestStep &s = q.steps[i], &t = w.steps[i];
        EXPECT_EQ(s.description, t.description);
        EXPECT_EQ(s.kind, t.kind);
        EXPECT_EQ(s.item, t.item);
        EXPECT_EQ(s.block, t.block);
        EXPECT_EQ(s.requiredCount, t.requiredCount);
        EXPECT_EQ(s.target, t.target);
        EXPECT_EQ(s.targetName, t.targetName);
        EXPECT_EQ(s.mob, t.mob);
        EXPECT_EQ(s.killCount, t.killCount);
        EXPECT_EQ(s.killsDone, t.killsDone);
        EXPECT_EQ(s.skill, t.skill);
        EXPECT_EQ(s.targetLevel, t.targetLevel);
        // Not kept: a new step's values.
        EXPECT_EQ(s.countDone, 0);
        EXPECT_EQ(s.markerPlaced, 0);
        EXPECT_TRUE(s.findName.empty());
        EXPECT_EQ(s.timeLimit, 60.0f);
    }
}

// Fields 32 to 58 except the owner, which the caller checks.
inline void expectSecondPartEqual(const NPC& got, const NPC& want) {
    EXPECT_EQ(got.gender, want.gender);
    EXPECT_EQ(got.role, want.role);
    EXPECT_EQ(got.groupTag, want.groupTag);
    EXPECT_EQ(got.factionTag, want.factionTag);
    EXPECT_EQ(got.age, want.age);
    EXPECT_EQ(got.coins, want.coins);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got.armorBlocks[i], want.armorBlocks[i]);
    EXPECT_EQ(got.armorSpare, want.armorSpare);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(got.skillXp[i], want.skillXp[i]);
        EXPECT_EQ(got.skillLevel[i], want.skillLevel[i]);
    }
    EXPECT_EQ(got.trait, want.trait);
    EXPECT_EQ(got.memories, want.memories);
    EXPECT_EQ(got.isCompanion, want.isCompanion);
    EXPECT_EQ(got.bond, want.bond);
    EXPECT_EQ(got.companionXp, want.companionXp);
    EXPECT_EQ(got.companionLevel, want.companionLevel);
    EXPECT_EQ(got.powers, want.powers);
    // Compares the 24 hours as raw bytes; a failure says that they differ, not at which hour.
    EXPECT_EQ(0, std::memcmp(got.schedule, want.schedule, 24));
    EXPECT_EQ(got.mood, want.mood);
    EXPECT_EQ(got.moodTimer, want.moodTimer);
    EXPECT_EQ(got.downed, want.downed);
    EXPECT_EQ(got.downedTimer, want.downedTimer);
    EXPECT_EQ(got.downedPos, want.downedPos);
    EXPECT_EQ(got.gem, want.gem);
    EXPECT_EQ(got.evolutionStage, want.evolutionStage);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got.gemColor[i], want.gemColor[i]);
    expectSlotsEqual(got.storage, want.storage, 10);  // the companion storage, in its tagged block
}

// What a loaded NPC has, whatever the saved one had: the file keeps none of it.
inline void expectUnkeptAtDefaults(const NPC& got) {
    // A fresh NPC supplies the defaults for affinity and tint, so those follow a change of
    // default; the others are spelled out and would fail.
    const NPC d;
    // Not a comparison with the fresh NPC: a loaded one must be persistent whatever was saved.
    EXPECT_TRUE(got.persistent);
    EXPECT_EQ(got.xp, 0.0f);
    EXPECT_EQ(got.xpToNext, 10.0f);
    EXPECT_EQ(got.state, Idle);
    EXPECT_TRUE(got.shopOpen);
    EXPECT_EQ(got.speechLine, "");
    EXPECT_FALSE(got.saddled);
    EXPECT_FALSE(got.hasPet);
    EXPECT_TRUE(got.learnedActions.empty());
    EXPECT_EQ(got.affinity, d.affinity);
    EXPECT_EQ(got.baseTint[0], d.baseTint[0]);
}

inline void expectStoredEqual(const NPCManager::StoredCompanion& got, const NPCManager::StoredCompanion& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.hp, want.hp);
    EXPECT_EQ(got.maxHp, want.maxHp);
    EXPECT_EQ(got.damage, want.damage);
    EXPECT_EQ(got.level, want.level);
    EXPECT_EQ(got.rank, want.rank);
    EXPECT_EQ(got.bond, want.bond);
    EXPECT_EQ(got.companionXp, want.companionXp);
    EXPECT_EQ(got.companionLevel, want.companionLevel);
    EXPECT_EQ(got.powers, want.powers);
    EXPECT_EQ(got.gem, want.gem);
    EXPECT_EQ(got.evolutionStage, want.evolutionStage);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got.gemColor[i], want.gemColor[i]);
    expectSlotsEqual(got.storage, want.storage, 10);
    // The saddle is kept for a stored companion, whereas expectUnkeptAtDefaults requires it to be
    // gone from a loaded NPC.
    EXPECT_EQ(got.saddled, want.saddled);
}

}  // namespace npcfix
