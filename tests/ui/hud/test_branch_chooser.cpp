// The level-20 branch chooser at 1280 x 720, and the texts of the trees.
#include <gtest/gtest.h>

#include <string>

#include "app/player_start.h"
#include "hud_probe.h"
#include "items/player.h"
#include "items/skill_tree.h"
#include "ui/hud/branch_chooser.h"
#include "ui/hud/player_hud.h"

namespace {

constexpr int BRANCH_CHOOSER_W = 1280, BRANCH_CHOOSER_H = 720;

struct Chooser {
    std::vector<float> shapes, glyphs;
    bool chosen = false;
    Chooser(Player& p, int mx, int my, bool clicked) {
        chosen = PlayerHUD::buildBranchOverlay(BRANCH_CHOOSER_W, BRANCH_CHOOSER_H, p, mx, my, clicked, shapes, glyphs);
    }
};

Player waiting(int skill) {
    Player p;
    setStartingPlayer(p);
    p.level[skill] = 20;
    p.recomputeStats();
    p.pendingBranchSkill = skill;
    return p;
}

int count(const Player& p, const char* name) {
    int n = 0;
    for (const Ability& a : p.abilities) n += a.name && std::string(a.name) == name ? 1 : 0;
    return n;
}

}  // namespace

TEST(BranchChooser, CardsAndButtonsWhereTheyAreDrawn) {
    Player p = waiting(COMBAT);
    const Chooser c(p, 0, 0, false);
    const std::vector<Box> bs = boxesOf(c.shapes);
    int cards = 0;
    for (const Box& b : bs)
        if (near(b.w, 448) && near(b.h, 396) && near(b.y, 108) && (near(b.x, 166.4f) || near(b.x, 665.6f))) ++cards;
    EXPECT_EQ(cards, 2);
    bool button = false;
    for (const Box& b : bs)
        if (near(b.x, 809.6f) && near(b.y, 122) && near(b.w, 160) && near(b.h, 32)) button = true;
    EXPECT_TRUE(button);
    const std::vector<Text> ts = textsOf(c.glyphs);
    EXPECT_NE(findText(ts, "Knight"), nullptr);
    EXPECT_NE(findText(ts, "Choose a specialisation. This choice is PERMANENT."), nullptr);
    // below ACTIVE ABILITY the card names what the choice grants
    bool shieldWall = false;
    for (const Text& t : ts) shieldWall = shieldWall || t.s.find("Shield Wall") != std::string::npos;
    EXPECT_TRUE(shieldWall);
    EXPECT_NE(findText(ts, "Block 80% dmg for 4s"), nullptr);
}

TEST(BranchChooser, OnlyAClickOnAButtonChooses) {
    Player p = waiting(COMBAT);
    // held down and moved onto the button: no fresh click, no choice
    EXPECT_FALSE(Chooser(p, 890, 140, false).chosen);
    EXPECT_FALSE(Chooser(p, 890, 300, true).chosen);  // on the card, off the button
    EXPECT_FALSE(Chooser(p, 808, 140, true).chosen);  // just left of the button
    EXPECT_EQ(p.pendingBranchSkill, COMBAT);
    EXPECT_EQ(p.branch[COMBAT], 0);
}

TEST(BranchChooser, ChoosingCombatsSecondBranch) {
    Player p = waiting(COMBAT);
    const float armourBefore = p.stats.armor;
    EXPECT_TRUE(Chooser(p, 969, 154, true).chosen);  // the button's far corner
    EXPECT_EQ(p.branch[COMBAT], 2);
    EXPECT_TRUE(p.node(COMBAT, 0) && p.node(COMBAT, 1));
    EXPECT_FALSE(p.node(COMBAT, 2));
    EXPECT_EQ(p.treeViewSkill, COMBAT);
    EXPECT_EQ(p.pendingBranchSkill, -1);
    EXPECT_FLOAT_EQ(p.stats.armor - armourBefore, 2.0f);  // T1's armour is in the stats
    ASSERT_EQ(count(p, "Shield Wall"), 1);
    const Ability& a = p.abilities.back();
    EXPECT_FLOAT_EQ(a.cooldown, 45);
    EXPECT_EQ(a.flag, 0);
    EXPECT_EQ(a.activatable, 1);
    EXPECT_EQ(a.unlockLevel, 20);
    // the next frame shows nothing
    const Chooser after(p, 969, 154, true);
    EXPECT_TRUE(after.shapes.empty() && after.glyphs.empty());
    // set pending again by other means: still one Shield Wall
    p.pendingBranchSkill = COMBAT;
    EXPECT_TRUE(Chooser(p, 969, 154, true).chosen);
    EXPECT_EQ(count(p, "Shield Wall"), 1);
}

TEST(BranchChooser, ALoadedPlayerGetsItsBranchesAbilitiesBack) {
    Player p = waiting(COMBAT);
    p.pendingBranchSkill = -1;
    p.branch[COMBAT] = 2;  // as the player file restores it, without the ability
    p.branch[FISHING] = 1;
    const size_t before = p.abilities.size();
    grantBranchAbilities(p);
    grantBranchAbilities(p);
    ASSERT_EQ(p.abilities.size(), before + 2);
    EXPECT_STREQ(p.abilities[before].name, "Shield Wall");
    EXPECT_STREQ(p.abilities[before + 1].name, "Deep Cast");
    EXPECT_EQ(p.abilities[before + 1].skill, FISHING);
}

TEST(BranchChooser, NothingWithoutAWaitingSkill) {
    for (int pending : {-1, 15}) {
        Player p = waiting(COMBAT);
        p.pendingBranchSkill = pending;
        const Chooser c(p, 969, 154, true);
        EXPECT_FALSE(c.chosen);
        EXPECT_TRUE(c.shapes.empty() && c.glyphs.empty());
        EXPECT_EQ(p.branch[COMBAT], 0);
        EXPECT_EQ(p.branchChoicePending(), false);
    }
}

// Each node's text says exactly what the stats give for it; a node that
// gives nothing says what it opens.
TEST(SkillTreeTexts, DescriptionsStateTheCodedEffects) {
    struct Effect {
        int skill, branch, node;  // branch -1: both
        const char* text;
    };
    const Effect effects[] = {
        {COMBAT, -1, 0, "+2 flat armor"},         {COMBAT, 0, 2, "+3% melee dmg"},
        {COMBAT, 0, 3, "+20% atk speed"},         {COMBAT, 0, 4, "+25% melee dmg"},
        {COMBAT, 0, 4, "+5 flat armor"},          {COMBAT, 1, 2, "+10 flat armor"},
        {COMBAT, 1, 3, "+10% block"},             {COMBAT, 1, 4, "+30 flat armor"},
        {RANGED, -1, 0, "+5% ranged dmg"},        {RANGED, -1, 1, "+15% ranged dmg"},
        {RANGED, 0, 3, "+10% ranged dmg"},        {RANGED, 0, 4, "+10 flat armor"},
        {RANGED, 0, 4, "+35% ranged dmg"},        {RANGED, 1, 4, "+40% ranged dmg"},
        {MAGIC, -1, 0, "+10% magic dmg"},         {MAGIC, -1, 1, "+20 max mana"},
        {MAGIC, 0, 2, "+5% magic dmg"},           {MAGIC, 0, 3, "+20% magic dmg"},
        {MAGIC, 0, 4, "+40% magic dmg"},          {MAGIC, 1, 2, "+20% spell range"},
        {MAGIC, 1, 3, "+30% mana regen"},         {MAGIC, 1, 4, "+50% spell range"},
        {WOODCUTTING, -1, 0, "+15% chop speed"},  {WOODCUTTING, -1, 1, "+10% chop speed"},
        {WOODCUTTING, 0, 2, "+15% chop speed"},   {WOODCUTTING, 0, 4, "+50% chop speed"},
        {MINING, -1, 0, "+10% mine speed"},       {MINING, -1, 1, "+10% mine speed"},
        {MINING, 0, 2, "+20% mine speed"},        {MINING, 0, 4, "+40% mine speed"},
        {FORGING, -1, 0, "+0.1 forge quality"},   {FORGING, -1, 1, "+0.1 forge quality"},
        {FORGING, 0, 2, "+10% melee dmg"},        {FORGING, 0, 3, "+0.15 forge quality"},
        {FORGING, 0, 4, "+20% melee dmg"},        {FORGING, 1, 2, "+5 flat armor"},
        {FORGING, 1, 3, "+3 flat armor"},         {FORGING, 1, 4, "+10 flat armor"},
        {CRAFTING, -1, 0, "+5% XP gain"},         {CRAFTING, -1, 1, "+5% XP gain"},
        {CRAFTING, 0, 4, "+0.25 forge quality"},  {CRAFTING, 1, 2, "+8% magic dmg"},
        {CRAFTING, 1, 4, "+15% magic dmg"},       {CHEMISTRY, -1, 0, "+15% alchemy yield"},
        {CHEMISTRY, -1, 1, "+20% alchemy yield"}, {CHEMISTRY, 0, 2, "+20% alchemy yield"},
        {CHEMISTRY, 0, 4, "+50% alchemy yield"},  {COOKING, -1, 0, "+10% cook speed"},
        {COOKING, -1, 1, "+10% cook speed"},      {COOKING, 0, 4, "+40% cook speed"},
        {AGILITY, -1, 0, "+5% move speed"},       {AGILITY, -1, 1, "+5% dodge"},
        {AGILITY, 0, 3, "+10% dodge"},            {AGILITY, 0, 4, "+30% move speed"},
        {AGILITY, 1, 2, "+10% move speed"},       {AGILITY, 1, 3, "+15% move speed"},
        {AGILITY, 1, 4, "+25% move speed"},       {FISHING, -1, 0, "+5% XP gain"},
        {FISHING, -1, 4, "+10% XP gain"},         {HORTICULTURE, -1, 0, "+5% XP gain"},
        {HORTICULTURE, -1, 1, "+15% cook speed"}, {THIEVING, -1, 0, "+3% move speed"},
        {THIEVING, -1, 1, "+3% move speed"},      {TRADING, -1, 0, "+5% XP gain"},
        {TRADING, -1, 4, "+10% XP gain"},
    };
    bool coded[SKILL_COUNT][2][5] = {};
    for (const Effect& e : effects) {
        for (int b = 0; b < 2; ++b) {
            if (e.branch >= 0 && e.branch != b) continue;
            coded[e.skill][b][e.node] = true;
            const std::string d = SKILL_TREE[e.skill][b][e.node].description;
            EXPECT_NE(d.find(e.text), std::string::npos) << SKILL_NAMES[e.skill] << " " << b << " " << e.node << ": " << d;
        }
    }
    for (int s = 0; s < SKILL_COUNT; ++s)
        for (int b = 0; b < 2; ++b)
            for (int n = 0; n < 5; ++n) {
                const SkillNodeText& t = SKILL_TREE[s][b][n];
                ASSERT_TRUE(t.name && t.description);
                const std::string d = t.description;
                if (coded[s][b][n]) {
                    EXPECT_EQ(d.find("Opens"), std::string::npos) << d;
                } else {
                    const std::string next = "Opens T" + std::to_string(n + 2);
                    EXPECT_TRUE(d.find(next) == 0 || (n == 4 && d.find("Completes the") == 0))
                        << SKILL_NAMES[s] << " " << b << " " << n << ": " << d;
                }
                // shared tiers read the same on both branches
                if (n < 2) EXPECT_STREQ(SKILL_TREE[s][0][n].description, SKILL_TREE[s][1][n].description);
            }
    for (const char* line : SKILL_NODE_DESC) ASSERT_NE(line, nullptr);
}
