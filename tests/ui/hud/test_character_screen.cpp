// The character screen laid out at 1280 x 720 (panel origin 300, 100), read
// back from the lists it builds.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/player_start.h"
#include "hud_probe.h"
#include "items/player.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"

namespace {

// Checks where and how the character screen draws by building its lists without opening a window
// and reading boxes and texts back from them. Each test sets up a Player, hands it to a Screen,
// which builds the frame and one tab, and then looks for texts or boxes by position, size and
// colour. Coordinates grow upwards from the window's lower-left corner, so rows are found by
// subtracting from a top edge. The player has to be complete before the Screen is made, because
// the constructor fills the lists and later changes do not reach them.
constexpr int CHARACTER_SCREEN_W = 1280, CHARACTER_SCREEN_H = 720;
// The panel is 680 x 520 and centred: (1280 - 680) / 2 = 300 and (720 - 520) / 2 = 100. Another
// window size needs another origin here.
constexpr float CHARACTER_SCREEN_PX = 300, CHARACTER_SCREEN_PY = 100;

// Keeps the four lists after the local PlayerHUD is gone. Frame and tab stay apart because the
// layout test holds them to different bounds.
struct Screen {
    std::vector<float> frameShapes, frameGlyphs, tabShapes, tabGlyphs;
    Screen(const Player& p, int tab, int w = CHARACTER_SCREEN_W, int h = CHARACTER_SCREEN_H) {
        PlayerHUD hud;
        // Has to precede both build calls: the frame marks this tab and the content is chosen by
        // it.
        hud.currentTab = tab;
        hud.buildPanelFrame(w, h, p, frameShapes, frameGlyphs);
        hud.buildTabContent(w, h, p, tabShapes, tabGlyphs);
    }
    std::vector<Text> tabTexts() const { return textsOf(tabGlyphs); }
    std::vector<Text> frameTexts() const { return textsOf(frameGlyphs); }
};

Player starting() {
    Player p;
    setStartingPlayer(p);
    return p;
}

// A player far along: every level from 1 to 10000, branches, cooldowns running.
Player seasoned() {
    Player p = starting();
    // 19, 20 and 21 lie around the level where a branch opens, and 10000 is the top of the level
    // table.
    const int levels[SKILL_COUNT] = {10000, 20, 19, 999, 150, 20, 1, 75, 45, 60, 100, 20, 21, 5000, 80};
    for (int s = 0; s < SKILL_COUNT; ++s) p.level[s] = levels[s];
    p.branch[COMBAT] = 1;
    p.branch[CRAFTING] = 2;
    p.branch[HORTICULTURE] = 2;
    p.branch[THIEVING] = 1;
    // Six digits make a long header, and the melee value below gives a four-digit percentage, so
    // the overlap test meets wide texts.
    p.totalLevel = 123456;
    for (Ability& a : p.abilities) {
        a.flag = 1;
        // Half the full time catches an ability in mid-cooldown, so that state takes part in the
        // overlap test too.
        a.cooldownLeft = a.cooldown / 2;
    }
    p.stats.meleeDamage = 12.34f;
    p.stats.armor = 99.9f;
    return p;
}

bool inside(const Box& b, float x0, float y0, float x1, float y1) {
    // The 0.01 slack absorbs float rounding. A box that ends exactly on an edge counts as inside.
    return b.x >= x0 - 0.01f && b.y >= y0 - 0.01f && b.x + b.w <= x1 + 0.01f && b.y + b.h <= y1 + 0.01f;
}

// Glyph cells that draw something (blanks and DEL draw nothing).
std::vector<Box> inkCells(const std::vector<float>& glyphs) {
    std::vector<Box> out;
    for (const Glyph& g : glyphsOf(glyphs))
        if (g.c != ' ' && g.c != 127) out.push_back(g.q);
    return out;
}

}  // namespace

TEST(CharacterScreen, TabsSitAlongTheStripWithTheGoldBarOnTheCurrentOne) {
    for (int current : {0, 4, 7, 8}) {
        const Screen s(starting(), current);
        std::vector<float> xs;
        // No tab starts at a negative x at this window size, so a gold bar that is not found fails
        // the comparison below.
        float goldX = -1;
        for (const Box& b : boxesOf(s.frameShapes)) {
            // Nine tabs share the 680 wide panel: 680 / 9 = 75.5556 from one to the next, of which
            // 73.5556 is tab and 2 is gap.
            if (near(b.y, CHARACTER_SCREEN_PY + 476) && near(b.h, 36) && near(b.w, 73.5556f, 0.001f)) xs.push_back(b.x);
            // The bar fills the top three rows of the tab: 476 + 36 = 512 = 509 + 3.
            if (near(b.y, CHARACTER_SCREEN_PY + 509) && near(b.h, 3) && near(b.r, 0.85f) && near(b.g, 0.68f)) goldX = b.x;
        }
        // each tab is a bevel: its fill comes first, and only the fill spans 36 rows
        std::sort(xs.begin(), xs.end());
        // std::unique merges neighbours only, hence the sort before it.
        xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return near(a, b); }), xs.end());
        ASSERT_EQ(xs.size(), 9u) << current;
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(xs[i], CHARACTER_SCREEN_PX + 75.5556f * i, 0.01f) << i;
        EXPECT_NEAR(goldX, CHARACTER_SCREEN_PX + 75.5556f * current, 0.01f) << current;
        const std::vector<Text> ts = s.frameTexts();
        for (int i = 0; i < 9; ++i) {
            const Text* t = findText(ts, CHARACTER_TAB_LABELS[i]);
            ASSERT_NE(t, nullptr) << i;
            // For tab 0 this is 300 + 36.7778 = 336.7778. The label is compared by its middle, so
            // its length does not matter.
            const float centre = CHARACTER_SCREEN_PX + 75.5556f * i + 73.5556f / 2;
            EXPECT_NEAR((t->x + t->right()) / 2, centre, 0.01f) << i;
            EXPECT_NEAR(t->r, i == current ? 0.98f : 0.5f, 1e-4) << i;
        }
    }
}

TEST(CharacterScreen, HeaderStaysCentred) {
    // One, two and six digits change the width of the text while its middle has to stay at half of
    // 680. The number comes from totalLevel, not from the levels of the starting player.
    for (int total : {0, 15, 123456}) {
        Player p = starting();
        p.totalLevel = total;
        const std::vector<Text> ts = Screen(p, 0).frameTexts();
        char want[64];
        std::snprintf(want, sizeof want, "ADVENTURER  [TOTAL LVL: %d]", total);
        const Text* t = findText(ts, want);
        ASSERT_NE(t, nullptr) << want;
        EXPECT_NEAR((t->x + t->right()) / 2, CHARACTER_SCREEN_PX + 340, 0.01f);
        EXPECT_FLOAT_EQ(t->y, CHARACTER_SCREEN_PY + 518);
        EXPECT_FLOAT_EQ(t->scale, 1.5f);
    }
}

TEST(CharacterScreen, StatsShowPercentagesAndArmour) {
    Player p = starting();
    p.stats.meleeDamage = 1.2f;
    p.stats.armor = 12.5f;
    p.stats.dodge = 0.05f;
    // Would print as 777% if this stat had a row; the loop further down makes sure that neither
    // its label nor its value turns up.
    p.stats.firemaking = 7.77f;
    p.stats.cookingSpeed = 1.0f;
    const std::vector<Text> ts = Screen(p, 1).tabTexts();
    struct Want {
        const char* label;
        const char* value;
    } wants[] = {{"MELEE DMG", "120%"}, {"ARMOR", "+12.5"}, {"DODGE", "5%"}, {"COOK SPD", "100%"}};
    for (const Want& w : wants) {
        const Text* label = findText(ts, w.label);
        ASSERT_NE(label, nullptr) << w.label;
        const Text* value = nullptr;
        // A value is found by place, not by text. Labels stand 18 right of their column's edge and
        // values 276, so the left column has labels at 332 and values at 590.
        for (const Text& t : ts)
            if (near(t.y, label->y) && near(t.x, label->x - 18 + 276)) value = &t;
        ASSERT_NE(value, nullptr) << w.label;
        EXPECT_EQ(value->s, w.value) << w.label;
    }
    int values = 0;
    for (const Text& t : ts) {
        EXPECT_EQ(t.s.find("FIRE"), std::string::npos) << t.s;
        EXPECT_EQ(t.s.find("777"), std::string::npos) << t.s;
        // The value positions of the two columns, 590 and 916. Counting them pins the number of
        // rows, so a stat added to the tab has to be reflected in the 16 below.
        if (near(t.x, CHARACTER_SCREEN_PX + 14 + 276) || near(t.x, CHARACTER_SCREEN_PX + 14 + 326 + 276)) ++values;
    }
    EXPECT_EQ(values, 16);
    ASSERT_NE(findText(ts, "DERIVED STATS"), nullptr);
}

TEST(CharacterScreen, AbilitiesShowTwelveRowsAndDimTheLockedOnes) {
    Player p = starting();
    p.level[COMBAT] = 20;  // BATTLE CRY and SECOND WIND open, BERSERKER (30) not
    const std::vector<Text> ts = Screen(p, 2).tabTexts();
    for (size_t i = 0; i < p.abilities.size(); ++i) {
        const Ability& a = p.abilities[i];
        const Text* name = findText(ts, a.name);
        // Only the first twelve abilities get a row; the names of later ones must be absent
        // altogether.
        if (i >= 12) {
            EXPECT_EQ(name, nullptr) << a.name;
            continue;
        }
        ASSERT_NE(name, nullptr) << a.name;
        // Row 0 lies at 100 + 462 - 48 = 514 and each next row 32 lower, which puts row 11 at 162.
        const float y = CHARACTER_SCREEN_PY + 462 - 48 - 32.0f * i;
        EXPECT_FLOAT_EQ(name->y, y + 8) << a.name;
        const bool unlocked = p.level[a.skill] >= a.unlockLevel;
        const float f = unlocked ? 1.0f : 0.35f;
        EXPECT_NEAR(name->r, f * SKILL_COLORS[a.skill][0], 1e-4) << a.name;
        // A locked name moves from 326 to 372 to leave room for the level badge at 324.
        EXPECT_NEAR(name->x, CHARACTER_SCREEN_PX + 14 + (unlocked ? 12 : 58), 1e-3) << a.name;
        const Text* badge = nullptr;
        for (const Text& t : ts)
            if (near(t.x, CHARACTER_SCREEN_PX + 24) && near(t.y, y + 9)) badge = &t;
        // Checked both ways: a locked row has to carry the badge and an unlocked one must not.
        EXPECT_EQ(badge != nullptr, !unlocked) << a.name;
        if (badge) EXPECT_EQ(badge->s, "LVL " + std::to_string(a.unlockLevel));
    }
    // a locked active ability shows OFF even when switched on; a locked passive a dim PASSIVE
    p.level[COMBAT] = 1;
    p.abilities[0].flag = 1;
    const std::vector<Text> locked = Screen(p, 2).tabTexts();
    // Ties the OFF check to the first row, so an OFF printed by another ability cannot satisfy it.
    const float row0 = CHARACTER_SCREEN_PY + 462 - 48;
    bool off = false, dimPassive = false;
    for (const Text& t : locked) {
        if (t.s == "OFF" && near(t.y, row0 + 10)) off = true;
        if (t.s == "PASSIVE" && near(t.a, 0.4f)) dimPassive = true;
    }
    EXPECT_TRUE(off);
    EXPECT_TRUE(dimPassive);
}

TEST(CharacterScreen, AbilityOfAnUnknownSkillIsGreyAndLabelledSkill) {
    Player p = starting();
    Ability a;
    a.name = "MOD MOVE";
    a.description = "from a mod";
    // Matches no skill, so neither a level nor a colour can be looked up for it.
    a.skill = 99;
    a.activatable = 1;
    a.flag = 1;
    p.abilities = {a};
    const std::vector<Text> ts = Screen(p, 2).tabTexts();
    ASSERT_NE(findText(ts, "[SKILL]"), nullptr);
    const Text* name = findText(ts, "MOD MOVE");
    ASSERT_NE(name, nullptr);
    // Equal channels mean grey; the exact shade is left open.
    EXPECT_NEAR(name->r, name->g, 1e-5);
    EXPECT_NEAR(name->g, name->b, 1e-5);
    // The flag is on, yet OFF is expected: an ability whose skill is unknown is treated like a
    // locked one.
    EXPECT_NE(findText(ts, "OFF"), nullptr);
}

TEST(CharacterScreen, SkillRowShowsTheBranchMark) {
    // A mark appears from level 20. Until a branch is chosen it is the BRANCH! prompt, however
    // high the level; afterwards it is the name of the chosen branch.
    struct Case {
        int level, branch;
        const char* mark;  // null: nothing at the right end
    } cases[] = {{19, 0, nullptr}, {20, 0, "BRANCH!"}, {250, 0, "BRANCH!"}, {20, 1, "Berserker"}, {35, 2, "Knight"}};
    for (const Case& c : cases) {
        Player p = starting();
        p.level[COMBAT] = c.level;
        p.branch[COMBAT] = static_cast<uint8_t>(c.branch);
        const std::vector<Text> ts = Screen(p, 0).tabTexts();
        const float x = CHARACTER_SCREEN_PX + 14, y = CHARACTER_SCREEN_PY + 462 - 34;  // COMBAT: column 0, line 0
        const Text* mark = nullptr;
        // Looks at the row's text line right of x + 200 = 514, which leaves out the texts at the
        // left of the plate.
        for (const Text& t : ts)
            if (near(t.y, y + 7) && t.x > x + 200) mark = &t;
        if (!c.mark) {
            EXPECT_EQ(mark, nullptr) << c.level;
            continue;
        }
        ASSERT_NE(mark, nullptr) << c.level;
        EXPECT_EQ(mark->s, c.mark);
        if (c.branch) EXPECT_NEAR(mark->right(), x + 322 - 6, 0.01f);  // right-aligned on the plate
    }
}

TEST(CharacterScreen, SkillBarsRunFromEmptyToFull) {
    Player p = starting();
    p.level[COMBAT] = 1;
    p.xp[COMBAT] = 0;
    p.level[RANGED] = 10000;
    p.level[MAGIC] = -3;  // a broken record still draws a bar, full
    p.level[WOODCUTTING] = 50000;  // past the table: read at 10000, full
    const Screen s(p, 0);
    const float ty = CHARACTER_SCREEN_PY + 462;
    auto fillOf = [&](int k) {
        const float x = CHARACTER_SCREEN_PX + 14 + 330 * (k % 2), y = ty - 34 * (k / 2 + 1);
        // Stays 0 when no fill box is found, so an empty bar may be drawn with zero width or left
        // out.
        float fill = 0;
        for (const Box& b : boxesOf(s.tabShapes))
            if (near(b.x, x + 127) && near(b.y, y + 6) && near(b.h, 13.5f) && b.a == 1.0f) fill = b.w;
        return fill;
    };
    EXPECT_FLOAT_EQ(fillOf(COMBAT), 0);
    EXPECT_FLOAT_EQ(fillOf(RANGED), 127);
    EXPECT_FLOAT_EQ(fillOf(MAGIC), 127);
    EXPECT_FLOAT_EQ(fillOf(WOODCUTTING), 127);
}

// Whatever the player, at 1280 x 720 no two texts overlap and nothing leaves
// the panel: the frame stays within its outer border, every tab within the body.
TEST(CharacterScreen, LayoutKeepsTextsApartAndInsideThePanel) {
    const Player players[] = {starting(), seasoned()};
    for (const Player& p : players)
        for (int tab = 0; tab < PlayerHUD::TAB_COUNT; ++tab) {
            const Screen s(p, tab);
            // The frame may reach 4 units beyond the body on each side; the tab lists below get no
            // such margin.
            for (const Box& b : boxesOf(s.frameShapes))
                EXPECT_TRUE(inside(b, CHARACTER_SCREEN_PX - 4, CHARACTER_SCREEN_PY + 16, CHARACTER_SCREEN_PX + 684, CHARACTER_SCREEN_PY + 544)) << "frame shape at " << b.x << "," << b.y;
            for (const std::vector<float>* l : {&s.tabShapes, &s.tabGlyphs})
                for (const Box& b : boxesOf(*l))
                    EXPECT_TRUE(inside(b, CHARACTER_SCREEN_PX, CHARACTER_SCREEN_PY + 20, CHARACTER_SCREEN_PX + 680, CHARACTER_SCREEN_PY + 540))
                        << "tab " << tab << " quad at " << b.x << "," << b.y;
            // Frame and tab glyphs go into one list, so a tab text running into a tab label or the
            // header is caught as well.
            std::vector<Box> cells = inkCells(s.frameGlyphs);
            for (const Box& b : inkCells(s.tabGlyphs)) cells.push_back(b);
            for (const Box& b : cells) EXPECT_TRUE(inside(b, CHARACTER_SCREEN_PX, CHARACTER_SCREEN_PY + 20, CHARACTER_SCREEN_PX + 680, CHARACTER_SCREEN_PY + 540));
            for (size_t i = 0; i < cells.size(); ++i)
                for (size_t j = i + 1; j < cells.size(); ++j) {
                    const Box &a = cells[i], &b = cells[j];
                    // The shared width is the smaller right edge minus the larger left edge. Cells
                    // at 10 to 18 and 16 to 24 share 18 - 16 = 2, while cells that merely touch
                    // give 0 and pass. Two glyphs collide only if both the width and the height
                    // are positive.
                    const float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                    const float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                    EXPECT_FALSE(ox > 0.01f && oy > 0.01f)
                        << "tab " << tab << ": glyphs at " << a.x << "," << a.y << " and " << b.x << "," << b.y;
                }
        }
}

TEST(CharacterScreen, SmallWindowStillCentresThePanel) {
    const Screen s(starting(), 0, 600, 400);
    const std::vector<Box> bs = boxesOf(s.frameShapes);
    ASSERT_FALSE(bs.empty());
    // The panel is wider and taller than this window, so its origin is (-40, -60) and is not
    // clamped to 0. The first box in the list has to be the outer border, at (-44, -44).
    EXPECT_FLOAT_EQ(bs[0].x, (600 - 680) / 2.0f - 4);
    EXPECT_FLOAT_EQ(bs[0].y, (400 - 520) / 2.0f + 16);
}
