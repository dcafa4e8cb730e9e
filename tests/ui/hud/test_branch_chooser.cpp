// The level-20 branch chooser at 1280 x 720, and the texts of the trees.
#include <gtest/gtest.h>

#include <string>

#include "app/player_start.h"
#include "edit/interact_hooks.h"
#include "hud_probe.h"
#include "items/player.h"
#include "items/skill_tree.h"
#include "ui/hud/branch_chooser.h"
#include "ui/hud/player_hud.h"

namespace {

// Passed as the screen size to the drawing, the hit test and the events alike. The literal
// coordinates in the tests below hold for this size alone, so a change here means working them all
// out again.
constexpr int BRANCH_CHOOSER_W = 1280, BRANCH_CHOOSER_H = 720;

// One frame's drawing of the chooser with the pointer at mx, my.
struct Chooser {
    // Filled once by the constructor and read back through boxesOf and textsOf. Both staying empty
    // is how the tests recognise that no chooser was drawn.
    std::vector<float> shapes, glyphs;
    Chooser(const Player& p, int mx, int my) {
        PlayerHUD::buildBranchOverlay(BRANCH_CHOOSER_W, BRANCH_CHOOSER_H, p, mx, my, shapes, glyphs);
    }
};

// A button event at mx, my (y from the bottom) as the click routing hands it on.
ClickEvent eventAt(int mx, int my, int button = 0, int action = 1) {
    // The defaults, button 0 and action 1, make a left press. The pointer is stored twice: mx, my
    // from the bottom edge and cx, cy from the top, so my = 140 gives cy = 580.
    ClickEvent ev;
    ev.button = button;
    ev.action = action;
    ev.fbW = BRANCH_CHOOSER_W;
    ev.fbH = BRANCH_CHOOSER_H;
    ev.cx = mx;
    ev.cy = BRANCH_CHOOSER_H - my;
    ev.mx = static_cast<float>(mx);
    ev.my = static_cast<float>(my);
    return ev;
}

// A starting player with the skill at level 20 and its choice still open. branch[skill] stays 0,
// which stands for no choice; a chosen branch is stored as 1 or 2.
Player waiting(int skill) {
    Player p;
    setStartingPlayer(p);
    p.level[skill] = 20;
    // Must follow the level change, so that a test comparing stats before and after a press sees
    // the effect of the press and not that of the raised level.
    p.recomputeStats();
    p.pendingBranchSkill = skill;
    return p;
}

// Names are compared by content, since equal literals need not share an address. The null test
// comes first because building a std::string from null is undefined.
int count(const Player& p, const char* name) {
    int n = 0;
    for (const Ability& a : p.abilities) n += a.name && std::string(a.name) == name ? 1 : 0;
    return n;
}

}  // namespace

// The second button is centred in its card: 665.6 + (448 - 160) / 2 = 809.6. Its floor lies 14
// above the card's, 108 + 14 = 122. The first button has the same offset, which puts it at 310.4.
TEST(BranchChooser, CardsAndButtonsWhereTheyAreDrawn) {
    Player p = waiting(COMBAT);
    const Chooser c(p, 0, 0);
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
    // Looks for a part of each text, because the ability's line is drawn with a bullet in front of
    // its name.
    for (const Text& t : ts) shieldWall = shieldWall || t.s.find("Shield Wall") != std::string::npos;
    EXPECT_TRUE(shieldWall);
    EXPECT_NE(findText(ts, "Block 80% dmg for 4s"), nullptr);
}

// The font has ASCII only: the title's dash and the cards' bullets are drawn
// with its own "-" and "*", one glyph each, where three empty cells stood
// (a byte each), and the title is centred on the glyphs drawn.
TEST(BranchChooser, DashesAndBulletsAreDrawnWithTheFontsGlyphs) {
    Player p = waiting(COMBAT);
    const Chooser c(p, 0, 0);
    const std::vector<Text> ts = textsOf(c.glyphs);
    // 54 characters at 12.8 each are 691.2 wide, so the centred title starts at (1280 - 691.2) / 2
    // = 294.4. Measuring two cells more than are drawn would move it 12.8 to the left.
    const std::string title = "SKILL BRANCHING UNLOCKED  -  COMBAT  reached level 20!";
    struct Case {
        std::string text;
        float x;
    } cases[] = {
        {title, (BRANCH_CHOOSER_W - 12.8f * static_cast<float>(title.size())) / 2},
        {"* T3: +3% melee dmg", 166.4f + 12},
        {"* T5: +25% melee dmg, +5 armor", 166.4f + 12},
        {"* T3: +10 flat armor", 665.6f + 12},
        {"* Berserker Rage", 166.4f + 12},
        {"* Shield Wall", 665.6f + 12},
    };
    // The card lines start 12 inside their card's left edge, at 178.4 and 677.6, so a bullet line
    // drawn on the wrong card fails on its x even though its text is found.
    for (const Case& k : cases) {
        const Text* t = findText(ts, k.text);
        // Ends the test when the text is absent, since the next check reads through t.
        ASSERT_NE(t, nullptr) << k.text;
        EXPECT_TRUE(near(t->x, k.x)) << k.text << " at " << t->x;
    }
}

// The press asks the spot the drawing shows: each button's whole pixels
// from corner to corner, nothing beside them.
TEST(BranchChooser, ButtonsAnswerWhereTheyAreDrawn) {
    // Here branch is the button's index from 0, with -1 for no button. The drawn edges 809.6 and
    // 969.6 fall in pixels 809 and 969, and both count as the button, while 808 and 970 do not.
    // Vertically 122 and 154 are both inside.
    const struct {
        int mx, my, branch;
    } spots[] = {
        {310, 122, 0}, {470, 154, 0}, {390, 140, 0},  // the first button's corners and middle
        {809, 122, 1}, {969, 154, 1}, {890, 140, 1},  // the second's
        {309, 140, -1}, {471, 140, -1}, {808, 140, -1}, {970, 140, -1},
        {890, 121, -1}, {890, 155, -1}, {890, 300, -1},  // on the card, off the button
        {640, 140, -1},                                  // between the cards
    };
    for (const auto& s : spots)
        EXPECT_EQ(branchButtonAt(BRANCH_CHOOSER_W, BRANCH_CHOOSER_H, s.mx, s.my), s.branch) << s.mx << "," << s.my;
}

TEST(BranchChooser, OnlyALeftPressOnAButtonChooses) {
    // One player goes through all the misses and the drawn frames, so the state is checked after
    // each miss and a wrongly accepted event is reported under its own name.
    Player p = waiting(COMBAT);
    const struct {
        const char* name;
        ClickEvent ev;
    } misses[] = {
        {"held down and moved onto the button: a release, no press", eventAt(890, 140, 0, 0)},
        {"a right press on the button", eventAt(890, 140, 1, 1)},
        {"a middle press on the button", eventAt(890, 140, 2, 1)},
        {"on the card, off the button", eventAt(890, 300)},
        {"just left of the button", eventAt(808, 140)},
    };
    for (const auto& m : misses) {
        EXPECT_FALSE(pressBranchChooser(m.ev, p)) << m.name;
        EXPECT_EQ(p.pendingBranchSkill, COMBAT) << m.name;
        EXPECT_EQ(p.branch[COMBAT], 0) << m.name;
    }
    // Drawing with the pointer on a button, however often, chooses nothing.
    for (int frame = 0; frame < 3; ++frame) (void)Chooser(p, 890, 140);
    EXPECT_EQ(p.pendingBranchSkill, COMBAT);
    EXPECT_EQ(p.branch[COMBAT], 0);
}

TEST(BranchChooser, ChoosingCombatsSecondBranch) {
    Player p = waiting(COMBAT);
    // Taken before the press so that the check is on the difference, whatever armour the starting
    // player already has.
    const float armourBefore = p.stats.armor;
    EXPECT_TRUE(pressBranchChooser(eventAt(969, 154), p));  // the button's far corner
    // The stored branch is one more than the index branchButtonAt returns: the second button is
    // index 1 and is kept as 2.
    EXPECT_EQ(p.branch[COMBAT], 2);
    // The choice brings the two tiers that both branches share, T1 and T2. T3, the first tier of
    // the branch itself, is still to be unlocked.
    EXPECT_TRUE(p.node(COMBAT, 0) && p.node(COMBAT, 1));
    EXPECT_FALSE(p.node(COMBAT, 2));
    EXPECT_EQ(p.treeViewSkill, COMBAT);
    EXPECT_EQ(p.pendingBranchSkill, -1);
    EXPECT_FLOAT_EQ(p.stats.armor - armourBefore, 2.0f);  // T1's armour is in the stats
    ASSERT_EQ(count(p, "Shield Wall"), 1);
    // The granted ability is appended, so it is the last one. The reference is read before the
    // later presses, because a vector that grows may move its elements and leave it dangling.
    const Ability& a = p.abilities.back();
    EXPECT_FLOAT_EQ(a.cooldown, 45);
    EXPECT_EQ(a.flag, 0);
    EXPECT_EQ(a.activatable, 1);
    EXPECT_EQ(a.unlockLevel, 20);
    // the next frame shows nothing, and a second press there chooses nothing
    const Chooser after(p, 969, 154);
    EXPECT_TRUE(after.shapes.empty() && after.glyphs.empty());
    EXPECT_FALSE(pressBranchChooser(eventAt(969, 154), p));
    EXPECT_EQ(p.branch[COMBAT], 2);
    // set pending again by other means: still one Shield Wall
    p.pendingBranchSkill = COMBAT;
    // The press is accepted although branch[COMBAT] is already 2: what opens the chooser is the
    // pending skill, not an unset branch. Granting therefore has to cope with an ability the
    // player already has.
    EXPECT_TRUE(pressBranchChooser(eventAt(969, 154), p));
    EXPECT_EQ(count(p, "Shield Wall"), 1);
}

TEST(BranchChooser, ALoadedPlayerGetsItsBranchesAbilitiesBack) {
    Player p = waiting(COMBAT);
    p.pendingBranchSkill = -1;
    p.branch[COMBAT] = 2;  // as the player file restores it, without the ability
    p.branch[FISHING] = 1;
    // Abilities are added behind the existing ones, so this size is also the index of the first
    // one granted. The second call must add nothing, which leaves exactly two more: branch 2 of
    // COMBAT first, then branch 1 of FISHING.
    const size_t before = p.abilities.size();
    grantBranchAbilities(p);
    grantBranchAbilities(p);
    ASSERT_EQ(p.abilities.size(), before + 2);
    EXPECT_STREQ(p.abilities[before].name, "Shield Wall");
    EXPECT_STREQ(p.abilities[before + 1].name, "Deep Cast");
    EXPECT_EQ(p.abilities[before + 1].skill, FISHING);
}

TEST(BranchChooser, NothingWithoutAWaitingSkill) {
    // The pointer is on the second button's corner and the skill is at level 20, so the refusal
    // can come from the pending value alone. 15 has to be turned away just like -1.
    for (int pending : {-1, 15}) {
        Player p = waiting(COMBAT);
        p.pendingBranchSkill = pending;
        const Chooser c(p, 969, 154);
        EXPECT_FALSE(pressBranchChooser(eventAt(969, 154), p));
        EXPECT_TRUE(c.shapes.empty() && c.glyphs.empty());
        EXPECT_EQ(p.branch[COMBAT], 0);
        EXPECT_EQ(p.branchChoicePending(), false);
    }
}

// Each node's text says exactly what the stats give for it; a node that
// gives nothing says what it opens.
TEST(SkillTreeTexts, DescriptionsStateTheCodedEffects) {
    // Here branch is the index into SKILL_TREE, 0 or 1, not the 1 or 2 kept in the player. node
    // runs from 0 to 4 for T1 to T5.
    struct Effect {
        int skill, branch, node;  // branch -1: both
        const char* text;
    };
    // A node with several effects has a row for each, as COMBAT's T5 on branch 0 has for damage
    // and armour. A node without a row is held to be one that gives nothing, so a new stat effect
    // needs a row here as well as its description.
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
    // Starts all false. The first loop marks the nodes that have a row, and the second uses the
    // marks to decide which wording a node must have.
    bool coded[SKILL_COUNT][2][5] = {};
    for (const Effect& e : effects) {
        for (int b = 0; b < 2; ++b) {
            // A row with branch -1 passes for both values of b, so its text is looked for on both
            // branches; any other row is checked on its own branch.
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
                // Stops before a null description could be turned into a std::string.
                ASSERT_TRUE(t.name && t.description);
                const std::string d = t.description;
                if (coded[s][b][n]) {
                    EXPECT_EQ(d.find("Opens"), std::string::npos) << d;
                } else {
                    // Index n is tier n + 1, so the tier it opens is n + 2: node 2 is T3 and must
                    // begin with "Opens T4". The last node has no tier after it, hence the other
                    // opening accepted for n = 4.
                    const std::string next = "Opens T" + std::to_string(n + 2);
                    EXPECT_TRUE(d.find(next) == 0 || (n == 4 && d.find("Completes the") == 0))
                        << SKILL_NAMES[s] << " " << b << " " << n << ": " << d;
                }
                // shared tiers read the same on both branches
                if (n < 2) EXPECT_STREQ(SKILL_TREE[s][0][n].description, SKILL_TREE[s][1][n].description);
            }
    // These lines are checked for being set, not for their wording.
    for (const char* line : SKILL_NODE_DESC) ASSERT_NE(line, nullptr);
}
