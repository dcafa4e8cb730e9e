// The bottom HUD laid out at 1280 x 720, read back from its lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hud_probe.h"
#include "items/player.h"
#include "ui/hud/chat_view.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"

namespace {

constexpr int W = 1280, H = 720;
constexpr float kPi = 3.14159265358979f;

// Builds the bottom HUD once for the given player and keeps the raw lists; the methods decode them
// anew at each call. A player changed afterwards needs a new Hud.
struct Hud {
    std::vector<float> shapes, glyphs;
    explicit Hud(const Player& p) { PlayerHUD::buildBottomHUD(W, H, p, shapes, glyphs); }
    std::vector<Text> texts() const { return textsOf(glyphs); }
    // Triangles lying wholly around an orb centre (cx, 44).
    std::vector<Tri> orb(float cx) const {
        // The square reaches 31 pixels from the centre each way, 5 more than the radius of the
        // fill. A triangle that sticks out of it at any side is left out.
        std::vector<Tri> out;
        for (const Tri& t : trisOf(shapes))
            if (t.minX() >= cx - 31 && t.maxX() <= cx + 31 && t.minY() >= 13 && t.maxY() <= 75) out.push_back(t);
        return out;
    }
    // The fill: the only opaque triangles of an orb.
    std::vector<Tri> fill(float cx) const {
        std::vector<Tri> out;
        for (const Tri& t : orb(cx))
            if (t.p[0].a == 1.0f) out.push_back(t);
        return out;
    }
};

// The starting point for most tests: both orbs full, with hp and mana different so that their
// numbers can be told apart.
Player healthy() {
    Player p;
    p.hp = p.maxHp = 20;
    p.mana = p.maxMana = 10;
    return p;
}

// An ability that is switched on and can be activated, the state in which its box is shown once
// the level is reached. With the default cooldown of 0 it is always ready.
Ability active(const char* name, int skill, int level, float cooldown = 0, float left = 0) {
    Ability a;
    a.name = name;
    a.description = "";
    a.skill = skill;
    a.unlockLevel = level;
    a.activatable = 1;
    a.cooldown = cooldown;
    a.cooldownLeft = left;
    a.flag = 1;
    return a;
}

// The 32-gon of radius 26 cut at its centre line: 16 of its 32 triangles.
const float kHalfDisc = 16 * 0.5f * 26 * 26 * std::sin(kPi / 16);

// A full-length line ("[name] " and 256 characters) wraps inside the chat
// column instead of running past the window: every row and its ground stay
// in the column, the rows of a line read back as the line, and a longer
// older line pushes the newer ones up (oldest lowest). The typed line shows
// its end, caret last, inside its box.
TEST(BottomHud, LongChatLinesWrapInsideTheChatColumnAndTheTypedLineShowsItsEnd) {
    std::string words;
    // Numbered words make each stretch of the line different, so rows that are lost, repeated or
    // swapped cannot read back as the original.
    for (int i = 0; words.size() < 256; ++i) words += "word" + std::to_string(i) + " ";
    words.resize(256);
    words.back() = 'x';  // no blank at the end, which a row leaves out
    std::vector<ChatLogEntry> log;
    for (int i = 0; i < CHAT_SHOWN_LINES; ++i)
        log.push_back({"[" + std::string(16, 'N') + "] " + words, 8.0f, 0.05f + 0.1f * static_cast<float>(i), 1, 1});
    // 190 equal letters followed by ten digits: the digits occur only at the end, so finding them
    // proves that the tail is what is shown.
    std::string typed(190, 'a');
    typed += "0123456789";
    for (bool open : {false, true}) {
        std::vector<float> rects, glyphs;
        buildChat(log, open, 2, typed, rects, glyphs);
        for (const Box& b : boxesOf(rects)) {
            EXPECT_LE(b.x + b.w, 484.5f) << "a box at " << b.x << "," << b.y;
            EXPECT_LE(b.y + b.h, 710.0f) << "a box at " << b.x << "," << b.y;
        }
        const std::vector<Text> texts = textsOf(glyphs);
        // Height of the top row of the line before. Lines are visited oldest first, and each has
        // to start above the previous one.
        float lastTop = 0;
        for (int i = 0; i < CHAT_SHOWN_LINES; ++i) {
            std::vector<Text> rows;
            for (const Text& t : texts)
                if (near(t.r, 0.05f + 0.1f * static_cast<float>(i)) && near(t.g, 1) && near(t.b, 1)) rows.push_back(t);
            ASSERT_GT(rows.size(), 1u) << "line " << i << " is wrapped";
            // y grows upwards, so the highest row comes first and the rows are in reading order.
            std::sort(rows.begin(), rows.end(), [](const Text& a, const Text& b) { return a.y > b.y; });
            std::string back;
            for (const Text& r : rows) {
                EXPECT_LE(r.right(), 484.5f) << r.s;
                // Wrapping drops the blank at which it breaks, so one blank is put back between
                // rows before the whole is compared with the logged text.
                back += (back.empty() ? "" : " ") + r.s;
            }
            EXPECT_EQ(back, log[static_cast<size_t>(i)].text);
            // After sorting, back() is the lowest row of this line and front() the highest.
            EXPECT_GT(rows.back().y, lastTop) << "line " << i << " stands above the older ones";
            lastTop = rows.front().y;
        }
        // The typed line is looked for only while the chat is open.
        if (!open) continue;
        // Only the end is compared, "0123456789_" with the caret, as the front of a long input may
        // be cut off.
        const std::string shown = typed.substr(typed.size() - 10) + "_";
        bool found = false;
        for (const Text& t : texts)
            if (t.s.size() >= shown.size() && t.s.compare(t.s.size() - shown.size(), shown.size(), shown) == 0) {
                found = true;
                EXPECT_LE(t.right(), 324.5f) << t.s;
            }
        EXPECT_TRUE(found) << "the typed line's end is shown";
    }
}

}  // namespace

// The expected colours fit green fading below half and red fading above it: a quarter has 0.55 *
// 0.5 = 0.275 green with full red, and full health has no red. A running hurt flash replaces this
// by full red and green.
TEST(BottomHud, HealthOrbColourFollowsTheFraction) {
    struct Case {
        const char* what;
        float hp, maxHp, flash;
        bool filled;
        float r, g;  // the fill colour before brightness
    } cases[] = {
        {"full", 20, 20, 0, true, 0.0f, 0.55f},
        {"half", 10, 20, 0, true, 1.0f, 0.55f},
        {"a quarter", 5, 20, 0, true, 1.0f, 0.275f},
        {"hurt", 20, 20, 0.3f, true, 1.0f, 1.0f},
        {"empty", 0, 20, 0, false, 0, 0},
        {"no maximum", 5, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Player p = healthy();
        p.hp = c.hp;
        p.maxHp = c.maxHp;
        p.hurtFlash = c.flash;
        const Hud hud(p);
        // With no maximum the fraction has a zero divisor. A NaN vertex could slip through the
        // range comparisons in orb() unnoticed, so the raw list is checked first.
        for (float v : hud.shapes) ASSERT_FALSE(std::isnan(v)) << c.what;
        const std::vector<Tri> fill = hud.fill(40);
        EXPECT_EQ(!fill.empty(), c.filled) << c.what;
        const float f = c.maxHp > 0 ? c.hp / c.maxHp : 0;
        // Y is the lower edge of the fill, which hangs from the top of the orb (70) and shrinks
        // upwards: 18 when full, 44 at half, 57 at a quarter. Brightness s falls from 1 at full to
        // 0.8 at half and is clamped there, so a quarter shows 0.8 * 0.275 = 0.22 green.
        const float Y = 18 + 52 * (1 - f);
        const float s = 0.8f + 0.2f * std::clamp((44 - Y) / 26.0f, 0.0f, 1.0f);
        for (const Tri& t : fill) {
            EXPECT_NEAR(t.p[0].r, s * c.r, 1e-3) << c.what;
            EXPECT_NEAR(t.p[0].g, s * c.g, 1e-3) << c.what;
            EXPECT_EQ(t.p[0].b, 0.0f) << c.what;
        }
        EXPECT_LE(hud.orb(40).size(), 172u) << c.what;
        EXPECT_LE(hud.orb(W - 40).size(), 172u) << c.what;
    }
}

TEST(BottomHud, HalfHealthColoursExactlyTheUpperHalf) {
    Player p = healthy();
    p.hp = 10;
    const Hud hud(p);
    float area = 0, lowest = 1e9f, highest = 0;
    for (const Tri& t : hud.fill(40)) {
        area += t.area();
        lowest = std::min(lowest, t.minY());
        highest = std::max(highest, t.maxY());
    }
    // The summed area, about 1055, reveals gaps and overlaps that the lowest and highest points
    // alone would miss.
    EXPECT_NEAR(area, kHalfDisc, 0.5f);
    EXPECT_NEAR(lowest, 44.0f, 1e-3);
    EXPECT_NEAR(highest, 70.0f, 1e-3);
    // full health colours the whole disc
    const Hud full(healthy());
    float fullArea = 0;
    for (const Tri& t : full.fill(40)) fullArea += t.area();
    EXPECT_NEAR(fullArea, 2 * kHalfDisc, 0.5f);
    // the mana orb is blue on the right
    const std::vector<Tri> mana = full.fill(W - 40);
    ASSERT_FALSE(mana.empty());
    EXPECT_NEAR(mana[0].p[0].r, 0.25f, 1e-3);
    EXPECT_NEAR(mana[0].p[0].b, 1.0f, 1e-3);
}

TEST(BottomHud, HealthAndManaTexts) {
    struct Case {
        float hp;
        const char* text;
        float x;
    } cases[] = {{19.9f, "19", 32}, {1234, "1234", 24}, {0, "0", 36}, {-0.5f, "0", 36}, {7, "7", 36}};
    // The number loses its fraction and is centred on x = 40 at 8 pixels a character: "1234"
    // starts at 40 - 16 = 24. A slightly negative hp has to show "0", not "-0".
    for (const Case& c : cases) {
        Player p = healthy();
        p.maxHp = 5000;
        p.hp = c.hp;
        const std::vector<Text> ts = Hud(p).texts();
        const Text* t = nullptr;
        // Found by place, not by content, so that a wrong number is reported as such. The limit of
        // 100 keeps the search to the left orb.
        for (const Text& x : ts)
            if (near(x.y, 40) && x.x < 100) t = &x;
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->s, c.text);
        EXPECT_FLOAT_EQ(t->x, c.x) << c.text;
    }
    const std::vector<Text> ts = Hud(healthy()).texts();
    ASSERT_NE(findText(ts, "HP"), nullptr);
    ASSERT_NE(findText(ts, "MP"), nullptr);
    EXPECT_FLOAT_EQ(findText(ts, "MP")->x, W - 48);
    // Healthy players have 20 hp and 10 mana, so "10" can only be the mana. Two characters centred
    // on 1240 start at 1232.
    const Text* mana = findText(ts, "10");
    ASSERT_NE(mana, nullptr);
    EXPECT_FLOAT_EQ(mana->x, W - 40 - 8);
}

TEST(BottomHud, CombatBarRunsFromEmptyToFull) {
    // Has to come before the cases, whose last row reads the table while the array is initialised.
    buildXPTable();
    struct Case {
        int level;
        float xp;
        float fill;  // of the 512-pixel bar
        const char* label;
    } cases[] = {
        {1, 0, 0, "LVL 1 COMBAT"},
        {10000, 0, 512, "LVL 10000 COMBAT"},
        {2, static_cast<float>((std::trunc(s_xpTable[2]) + std::trunc(s_xpTable[3])) / 2), 256, "LVL 2 COMBAT"},
    };
    // The level 2 case puts xp midway between two truncated thresholds, so half of 512 is
    // expected. Level 10000 shows a full bar even with 0 xp.
    for (const Case& c : cases) {
        Player p = healthy();
        p.level[COMBAT] = c.level;
        p.xp[COMBAT] = c.xp;
        const Hud hud(p);
        float fill = 0;
        // The fill is recognised by its colour, full opacity and lower edge at 8. Its width is the
        // furthest right edge less the start of the bar at 0.3 * 1280 = 384; with no such triangle
        // it stays 0.
        for (const Tri& t : trisOf(hud.shapes))
            if (near(t.p[0].r, 0.3f) && near(t.p[0].g, 0.9f) && t.p[0].a == 1.0f && near(t.minY(), 8))
                fill = std::max(fill, t.maxX() - 0.3f * W);
        EXPECT_NEAR(fill, c.fill, 1.0f) << c.level;
        const Text* label = findText(hud.texts(), c.label);
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_FLOAT_EQ(label->x, 0.3f * W + 4);
        EXPECT_FLOAT_EQ(label->y, 9);
    }
}

TEST(BottomHud, AbilityBoxesStopBeforeTheMiddle) {
    Player p = healthy();
    const char* names[8] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    for (const char* n : names) p.abilities.push_back(active(n, COMBAT, 1));
    const std::vector<Text> ts = Hud(p).texts();
    // Box i starts at 90 + 76 * i, is 72 wide and has its name 4 pixels in. Box 6 ends at 618,
    // short of the middle at 640; box 7 would cover 622 to 694 and is left out.
    for (int i = 0; i < 8; ++i) {
        const Text* t = findText(ts, names[i]);
        if (i < 7) {
            ASSERT_NE(t, nullptr) << i;
            EXPECT_FLOAT_EQ(t->x, 94 + 76 * i);
            EXPECT_FLOAT_EQ(t->y, 20);
        } else {
            EXPECT_EQ(t, nullptr);
        }
    }
}

TEST(BottomHud, AbilityBoxShowsItsCooldown) {
    const float* c = SKILL_COLORS[MAGIC];
    struct Case {
        const char* what;
        Ability a;
        int magicLevel;
        bool box, inset;
        float fill;  // of 72
    } cases[] = {
        {"just used", active("FIREBALL", MAGIC, 5, 20, 20), 10, true, true, 0},
        {"half way", active("FIREBALL", MAGIC, 5, 20, 10), 10, true, true, 36},
        {"ready", active("FIREBALL", MAGIC, 5, 20, 0), 10, true, false, 72},
        {"no cooldown", active("FIREBALL", MAGIC, 5, 0, 0), 10, true, false, 72},
        {"locked", active("FIREBALL", MAGIC, 5, 20, 0), 4, false, false, 0},
        {"switched off", [] { Ability a = active("FIREBALL", MAGIC, 5); a.flag = 0; return a; }(), 10, false, false, 0},
        {"passive", [] { Ability a = active("FIREBALL", MAGIC, 5); a.activatable = 0; return a; }(), 10, false, false, 0},
        {"unknown skill", active("FIREBALL", 40, 0), 10, false, false, 0},
    };
    // The bar grows as the cooldown runs down: 10 of 20 seconds left gives 72 * (1 - 0.5) = 36,
    // and an ability without cooldown counts as ready. The unknown skill has unlock level 0, so it
    // is its index 40 and not a missing level that hides it.
    for (const Case& k : cases) {
        Player p = healthy();
        p.level[MAGIC] = k.magicLevel;
        p.abilities = {k.a};
        const Hud hud(p);
        EXPECT_EQ(findText(hud.texts(), "FIREBALL") != nullptr, k.box) << k.what;
        std::vector<Tri> box;
        // The place of the first ability box, 90 to 162 across and 16 to 34 up. With a single
        // ability, an empty result means that no box was drawn.
        for (const Tri& t : trisOf(hud.shapes))
            if (t.minX() >= 90 && t.maxX() <= 162 && t.minY() >= 16 && t.maxY() <= 34) box.push_back(t);
        EXPECT_EQ(!box.empty(), k.box) << k.what;
        if (!k.box) continue;
        // the top edge: light when raised, dark when inset
        const float fillR = 0.2f * c[0];
        // For a skill colour with red 0.5, fillR is 0.1: the edge is then 0.45 when raised and
        // 0.05 when inset.
        const float top = k.inset ? 0.5f * fillR : fillR + 0.35f;
        bool topFound = false;
        float fill = 0;
        for (const Tri& t : box) {
            // The edge is one pixel high and each of its triangles spans the full 72 pixels, so
            // they can be tested one by one.
            if (near(t.minY(), 33) && near(t.maxY(), 34) && near(t.maxX() - t.minX(), 72)) {
                topFound = true;
                EXPECT_NEAR(t.p[0].r, top, 1e-4) << k.what;
            }
            if (near(t.p[0].r, 0.75f * c[0]) && near(t.p[0].a, 0.85f)) fill = std::max(fill, t.maxX() - 90);
        }
        EXPECT_TRUE(topFound) << k.what;
        EXPECT_NEAR(fill, k.fill, 1e-3) << k.what;
    }
}

TEST(BottomHud, LongAbilityNamesStayInTheirBox) {
    Player p = healthy();
    p.level[WOODCUTTING] = 30;
    p.abilities = {active("CHOPCHOPCHOPC", WOODCUTTING, 25), active("SECOND", WOODCUTTING, 25)};
    const std::vector<Text> ts = Hud(p).texts();
    // Names stand at y = 20, 4 pixels inside their box, so t.x - 4 + 72 is the right edge of the
    // box. Thirteen characters at full size would take 104 pixels and reach into the second box.
    for (const Text& t : ts)
        if (near(t.y, 20)) EXPECT_LE(t.right(), t.x - 4 + 72 + 0.01f) << t.s;
}

TEST(BottomHud, TotalLevelBoxFitsItsText) {
    struct Case {
        int total;
        float width;
    } cases[] = {{1234, 66}, {15, 50}, {0, 42}};
    // The width is 8 pixels a character plus 10: "TL:1234" has seven characters and gives 66,
    // "TL:0" has four and gives 42.
    for (const Case& c : cases) {
        Player p = healthy();
        p.totalLevel = c.total;
        const Hud hud(p);
        bool found = false;
        // Only the last five quads (48 floats each) are decoded, because boxesOf needs pure quads
        // and the orbs earlier in the list are made of other triangles. Drawing more after this
        // box would move it out of that window.
        for (const Box& b : boxesOf(std::vector<float>(hud.shapes.end() - 5 * 48, hud.shapes.end())))
            if (near(b.r, 0.12f) && near(b.g, 0.10f) && near(b.a, 0.88f)) {
                found = true;
                EXPECT_FLOAT_EQ(b.w, c.width);
                EXPECT_FLOAT_EQ(b.x, 2);
                EXPECT_FLOAT_EQ(b.y, H - 22);
            }
        EXPECT_TRUE(found) << c.total;
        const Text* t = findText(hud.texts(), "TL:" + std::to_string(c.total));
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->x, 6);
    }
}

TEST(BottomHud, TextsStayApartAndOnScreen) {
    Player p = healthy();
    p.hp = p.maxHp = 9999;
    p.mana = p.maxMana = 9999;
    p.level[COMBAT] = 10000;
    p.totalLevel = 123456;
    // Eight abilities, some with long names, and large numbers everywhere make the texts as
    // crowded as they are likely to get.
    for (const char* n : {"CHOPCHOPCHOPC", "ENCHANT BLADE", "ARCANE SURGE", "SECOND WIND", "TREEFELLER",
                          "FROST NOVA", "GHOST STEP", "ROCK BLAST"})
        p.abilities.push_back(active(n, COMBAT, 1, 10, 5));
    const Hud hud(p);
    std::vector<Box> cells;
    // Blanks cover nothing visible, so they may overlap other glyphs.
    for (const Glyph& g : glyphsOf(hud.glyphs))
        if (g.c != ' ') cells.push_back(g.q);
    for (const Box& b : cells) {
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.w, W);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.y + b.h, H);
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const Box &a = cells[i], &b = cells[j];
            // Two cells collide only if they overlap on both axes. Neighbours in a word share an
            // edge, an overlap of 0, and the margin of 0.01 allows for rounding.
            const float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
            const float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
            EXPECT_FALSE(ox > 0.01f && oy > 0.01f) << a.x << "," << a.y << " and " << b.x << "," << b.y;
        }
}

TEST(BottomHud, TheChatStaysClearOfTheHealthOrbAndItsLabel) {
    const Hud hud(healthy());
    // Everything the HUD draws in the bottom-left corner: the orb, its
    // number and "HP".
    float x1 = 0, y1 = 0;
    // x1 and y1 become the top right corner of all that is found there. Since that area starts at
    // the corner of the window, a chat item is clear of it once it begins above y1 or to the right
    // of x1.
    for (const Tri& t : hud.orb(40)) x1 = std::max(x1, t.maxX()), y1 = std::max(y1, t.maxY());
    for (const Text& t : hud.texts())
        if (t.x < 100 && t.y < 100) x1 = std::max(x1, t.right()), y1 = std::max(y1, t.y + 8 * t.scale);
    // Without this, finding nothing would leave both limits at 0 and the checks below would pass
    // for any chat. The fill of the orb alone reaches 44 + 26 = 70.
    ASSERT_GT(y1, 70.0f) << "the orb and its label were found";
    std::vector<ChatLogEntry> log;
    for (int i = 0; i < 8; ++i) log.push_back({"a line of chat " + std::to_string(i), 8.0f, 1, 1, 1});
    for (bool open : {false, true}) {
        std::vector<float> rects, glyphs;
        buildChat(log, open, 2, "typed", rects, glyphs);
        for (const Box& b : boxesOf(rects))
            EXPECT_TRUE(b.y >= y1 || b.x >= x1) << (open ? "open" : "closed") << ": box at " << b.x << "," << b.y;
        for (const Text& t : textsOf(glyphs))
            EXPECT_TRUE(t.y >= y1 || t.x >= x1) << (open ? "open" : "closed") << ": " << t.s << " at " << t.y;
    }
}
