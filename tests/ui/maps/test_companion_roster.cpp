// The companion roster and its rename box, read back from their vertex lists.
#include <gtest/gtest.h>

#include <string>

#include "core/game_globals.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "overlay_text.h"
#include "ui/maps/minimap.h"
#include "ui/readouts/companion_roster.h"

namespace {

// Builds the companion roster from a list of NPCs and a list of stored companions, then decodes
// the resulting rectangles and glyphs to check which rows appear, what they say and where they
// lie. The fixture fills both lists, and its build step must run before any row's texts are read
// back. Layout tests measure every text against its row box, the other texts and the minimap
// panel. The last test goes through the globals and a recording flush instead, and also covers the
// rename box and its caret.
constexpr int COMPANION_ROSTER_W = 1280, COMPANION_ROSTER_H = 720;

struct Roster : ::testing::Test {
    NPCManager npcs;
    std::vector<float> rects, glyphs;

    // Returns a reference to the new entry so that a test can set its state. Each test is done
    // with it before adding another NPC, so nothing depends on entries staying put while the list
    // grows.
    NPC& add(const std::string& name, int owner = 0, bool companion = true) {
        NPC n;
        n.kind = MobKind::Wolf;
        n.isCompanion = companion;
        n.owner = owner;
        n.name = name;
        n.maxHp = 40.0f;
        n.hp = 30.0f;
        n.companionLevel = 2;
        npcs.admit(n);
        return npcs.npcs.back();
    }
    // Level and health differ from the live ones (Lv.3 at 10/40 against Lv.2 at 30/40), so a title
    // or a bar width tells which list a row came from.
    void store(const std::string& name) {
        NPCManager::StoredCompanion c;
        c.kind = MobKind::Wolf;
        c.name = name;
        c.hp = 10.0f;
        c.maxHp = 40.0f;
        c.companionLevel = 3;
        npcs.storedCompanions.push_back(c);
    }
    // Returns the number of rows built. Both lists are emptied first, so the quads and texts read
    // back belong to the latest build alone.
    int build() {
        rects.clear();
        glyphs.clear();
        return buildCompanionRoster(COMPANION_ROSTER_W, COMPANION_ROSTER_H, npcs.npcs, npcs.storedCompanions, rects,
                                    glyphs);
    }
    // The texts that begin inside row r's box.
    std::vector<std::string> rowTexts(int r) const {
        std::vector<std::string> out;
        // Only a text's starting point is tested here, so one that runs out of its box is still
        // returned; the layout tests measure the far ends.
        const PmBtn box = companionRosterRow(COMPANION_ROSTER_W, COMPANION_ROSTER_H, r);
        for (const OverlayText& t : overlayTextsOf(glyphs))
            if (t.x >= box.x && t.x <= box.x + box.w && t.y >= box.y && t.y <= box.y + box.h) out.push_back(t.s);
        return out;
    }
    void TearDown() override {
        g_npcs = nullptr;
        g_renameCompanionOpen = false;
        g_renameCompanionBuf.clear();
    }
};

// Matches the whole string: "Rex" is not found in a row that shows "Rex Lv.2".
bool holds(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST_F(Roster, NineInTheWorldAndTwoStoredGiveEightWorldRows) {
    add("Stray", 1);                  // another player's
    add("Villager", 0, false);        // not a companion
    // One more than there are rows, so the ninth pup and both stored companions must be left out.
    for (int i = 0; i < 9; ++i) add("Pup" + std::to_string(i));
    store("Kept");
    store("Spare");
    EXPECT_EQ(build(), ROSTER_ROWS);
    // Row r has to show Pup r: the two NPCs filtered out ahead of them must not use up rows or
    // shift the order.
    for (int r = 0; r < ROSTER_ROWS; ++r) {
        const std::vector<std::string> t = rowTexts(r);
        EXPECT_TRUE(holds(t, "Pup" + std::to_string(r) + " Lv.2")) << r;
        EXPECT_TRUE(holds(t, "[store]")) << r;
        EXPECT_TRUE(holds(t, "[R-click rename]")) << r;
    }
    for (const OverlayText& t : overlayTextsOf(glyphs)) {
        EXPECT_EQ(t.s.find("[STORED]"), std::string::npos);
        EXPECT_EQ(t.s.find("Stray"), std::string::npos);
        EXPECT_EQ(t.s.find("Villager"), std::string::npos);
    }
    // Row boxes climb from 88 in steps of 48 at w - 198.
    const OverlayQuad first = overlayQuadsOf(rects).front();
    EXPECT_FLOAT_EQ(first.x, COMPANION_ROSTER_W - 198.0f);
    EXPECT_FLOAT_EQ(first.y, 88.0f);
    EXPECT_FLOAT_EQ(first.w, 180.0f);
    EXPECT_FLOAT_EQ(first.h, 44.0f);
}

TEST_F(Roster, StoredCompanionsFollowTheLiveOnes) {
    add("Rex");
    store("Kept");
    store("");  // no name: the kind's
    EXPECT_EQ(build(), 3);
    EXPECT_TRUE(holds(rowTexts(0), "Rex Lv.2"));
    EXPECT_TRUE(holds(rowTexts(1), "[STORED] Kept Lv.3"));
    EXPECT_TRUE(holds(rowTexts(1), "[recall]"));
    EXPECT_TRUE(holds(rowTexts(2), std::string("[STORED] ") + mobDesc(MobKind::Wolf).name + " Lv.3"));
    // The stored fill: a quarter of the 168-pixel bar.
    bool quarter = false;
    // Row 1's bar lies at y 94 + 48 = 142, and 10 of 40 health fills 168 / 4 = 42 pixels.
    for (const OverlayQuad& q : overlayQuadsOf(rects))
        quarter = quarter || (q.y == 94 + 48.0f && q.w == 42.0f && q.h == 8.0f && q.r == 0.25f);
    EXPECT_TRUE(quarter);
}

TEST_F(Roster, EveryRowsTextsStayApartInsideItsBox) {
    // Names short and long, live and stored, in every state a row can show.
    add("Rex");
    add("Bartholomew the Bold").riding = 42;
    NPC& ko = add("Maximilian Fluffington");
    ko.dead = ko.downed = true;
    ko.downedTimer = 12.0f;
    store("Kept");
    store("Sir Wigglesworth III");
    ASSERT_EQ(build(), 5);
    // Kept in a named list because each row below holds pointers into it.
    std::vector<OverlayText> texts = overlayTextsOf(glyphs);
    for (int r = 0; r < 5; ++r) {
        const PmBtn box = companionRosterRow(COMPANION_ROSTER_W, COMPANION_ROSTER_H, r);
        // Collects texts that start up to 8 pixels left of the box as well, so one that slips out
        // on that side is caught by the bounds check and not filtered away.
        std::vector<const OverlayText*> row;
        for (const OverlayText& t : texts)
            if (t.y >= box.y && t.y <= box.y + box.h && t.x >= box.x - 8) row.push_back(&t);
        // Without a minimum count, a row that drew nothing would pass the checks below.
        ASSERT_GE(row.size(), 3u) << r;
        auto right = [](const OverlayText* t) { return t->x + 8 * t->scale * static_cast<float>(t->s.size()); };
        for (const OverlayText* t : row) {
            EXPECT_TRUE(t->x >= box.x && right(t) <= box.x + box.w && t->y + 8 * t->scale <= box.y + box.h)
                << "row " << r << ": " << t->s;
            for (const OverlayText* o : row) {
                if (o == t) continue;
                // Two texts are apart if a gap, even of zero width, separates them along either
                // axis.
                const bool apart = right(t) <= o->x || right(o) <= t->x || t->y + 8 * t->scale <= o->y ||
                                   o->y + 8 * o->scale <= t->y;
                EXPECT_TRUE(apart) << "row " << r << ": \"" << t->s << "\" over \"" << o->s << "\"";
            }
        }
    }
    // A name too long for the row is cut, and the level still shows.
    EXPECT_TRUE(holds(rowTexts(4), "[STORED] Sir Wi.. Lv.3"));
    EXPECT_TRUE(holds(rowTexts(3), "[STORED] Kept Lv.3"));
}

// At the highest level a companion reaches a full name still shows its
// first letters and the whole level; a level past it (never raised to, never
// read back from a file) keeps the title inside the row all the same.
TEST_F(Roster, TheHighestLevelFitsAndAnyLevelStaysInsideTheRow) {
    struct Case {
        int level;
        const char* live;
        const char* knockedOut;
        const char* stored;
    };
    // Each cut title comes to 22 characters: "[STORED] " takes 9 and " Lv.50" takes 6, which
    // leaves 5 letters and two dots for the name. The second case uses the largest 32-bit int,
    // whose ten digits squeeze the title hardest; its null strings mean that only the bounds are
    // checked.
    const Case cases[] = {
        {MAX_COMPANION_LEVEL, "WWWWWWWWWWWWWW.. Lv.50", "[KO] WWW.. Lv.50 (90s)", "[STORED] WWWWW.. Lv.50"},
        {2147483647, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        while (!npcs.npcs.empty()) npcs.remove(npcs.npcs[0].id);
        // Both lists must be empty before each case. Three companions left over from the first
        // would make six rows in the second, and rows 0 to 2 would no longer be the ones just
        // added.
        npcs.storedCompanions.clear();
        add(std::string(24, 'W')).companionLevel = c.level;
        NPC& ko = add(std::string(24, 'W'));
        ko.companionLevel = c.level;
        ko.dead = ko.downed = true;
        ko.downedTimer = 90.0f;
        store(std::string(24, 'W'));
        npcs.storedCompanions.back().companionLevel = c.level;
        ASSERT_EQ(build(), 3);
        for (int r = 0; r < 3; ++r) {
            const PmBtn box = companionRosterRow(COMPANION_ROSTER_W, COMPANION_ROSTER_H, r);
            int inRow = 0;
            // Texts are picked by height alone, so one that has left the row sideways is still
            // measured.
            for (const OverlayText& t : overlayTextsOf(glyphs))
                if (t.y >= box.y && t.y <= box.y + box.h) {
                    ++inRow;
                    EXPECT_GE(t.x, box.x) << t.s;
                    EXPECT_LE(t.x + 8 * t.scale * static_cast<float>(t.s.size()), box.x + box.w) << t.s;
                }
            EXPECT_GE(inRow, 3) << "row " << r;
        }
        if (c.live) {
            EXPECT_TRUE(holds(rowTexts(0), c.live));
            EXPECT_TRUE(holds(rowTexts(1), c.knockedOut));
            EXPECT_TRUE(holds(rowTexts(2), c.stored));
        }
    }
}

TEST_F(Roster, AFullRosterStaysClearOfTheMinimapInALowWindow) {
    // Eight rows with the longest titles, live, knocked out and stored: at
    // 960 x 540 the top rows reached up under the minimap's panel.
    add("Bartholomew the Bold").riding = 42;
    NPC& ko = add("Maximilian Fluffington");
    ko.dead = ko.downed = true;
    ko.downedTimer = 120.0f;
    // Two NPCs above, three pups here and three stored companions below make exactly eight, so
    // every row is in use.
    for (int i = 0; i < 3; ++i) add("Pup" + std::to_string(i));
    store("Sir Wigglesworth III");
    store("Kept");
    store("Lady Featherington-Smythe");
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{1280, 720}, Window{960, 540}, Window{800, 480}}) {
        rects.clear();
        glyphs.clear();
        ASSERT_EQ(buildCompanionRoster(win.w, win.h, npcs.npcs, npcs.storedCompanions, rects, glyphs), ROSTER_ROWS);
        const PmBtn map = mm_panelBox(win.w, win.h);
        // True when the rectangle lies wholly to one side of the box; sharing an edge is allowed.
        auto apart = [](float x0, float y0, float x1, float y1, const PmBtn& b) {
            return x1 <= b.x || x0 >= b.x + b.w || y1 <= b.y || y0 >= b.y + b.h;
        };
        for (const OverlayQuad& q : overlayQuadsOf(rects)) {
            EXPECT_TRUE(apart(q.x, q.y, q.x + q.w, q.y + q.h, map)) << win.w << ": a box at " << q.x << "," << q.y;
            EXPECT_TRUE(q.x >= 0 && q.x + q.w <= win.w && q.y >= 0 && q.y + q.h <= win.h) << win.w;
        }
        for (const OverlayText& t : overlayTextsOf(glyphs)) {
            const float right = t.x + 8 * t.scale * static_cast<float>(t.s.size());
            EXPECT_TRUE(apart(t.x, t.y, right, t.y + 8 * t.scale, map)) << win.w << ": " << t.s;
        }
        // The row boxes are checked apart from the drawn quads, since companionRosterRow works
        // them out from the window size and row number without looking at what was built.
        for (int r = 0; r < ROSTER_ROWS; ++r) {
            const PmBtn box = companionRosterRow(win.w, win.h, r);
            EXPECT_TRUE(apart(box.x, box.y, box.x + box.w, box.y + box.h, map)) << win.w << " row " << r;
        }
    }
    // A window tall enough keeps the roster at its right edge.
    EXPECT_FLOAT_EQ(companionRosterRow(1280, 720, 0).x, 1280 - 198.0f);
}

TEST_F(Roster, KnockedOutShowsSecondsRoundedUpAndTheDarkRedBar) {
    NPC& n = add("Fang");
    n.dead = true;
    n.downed = true;
    // 2.1 seconds must read as 3, so that a countdown with time left never shows 0.
    n.downedTimer = 2.1f;
    add("Rider").riding = 42;
    build();
    const std::vector<std::string> ko = rowTexts(0);
    EXPECT_TRUE(holds(ko, "[KO] Fang Lv.2 (3s)"));
    EXPECT_TRUE(holds(rowTexts(1), "[riding] Rider Lv.2"));
    // The knocked-out row: its box in the dark purple at 0.55, then the whole
    // bar again in dark red over the track, and no green fill.
    bool box = false, red = false, green = false;
    for (const OverlayQuad& q : overlayQuadsOf(rects)) {
        // Keeps to the first row, y 88 to 132. The rider's row starts at 136 and has a health fill
        // of its own.
        if (q.y < 88 || q.y > 88 + 44) continue;
        box = box || (q.w == 180.0f && q.h == 44.0f && q.r == 0.18f && q.a == 0.55f);
        // The bar starts 6 pixels inside the box and must span all 168 pixels, although 30 of 40
        // health would fill only 126.
        red = red || (q.x == COMPANION_ROSTER_W - 192.0f && q.y == 94.0f && q.w == 168.0f && q.r == 0.5f && q.g == 0.05f &&
                      q.a == 0.6f);
        green = green || (q.y == 94.0f && q.g == 0.78f);
    }
    EXPECT_TRUE(box);
    EXPECT_TRUE(red);
    EXPECT_FALSE(green);
    const auto title = findOverlayText(overlayTextsOf(glyphs), "[KO] Fang Lv.2 (3s)");
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->r, 0.5f);
}

TEST_F(Roster, DrawFlushesRowsOnceAndTheRenameBoxOnce) {
    g_npcs = &npcs;
    // Static, so the recorder can reach both without a capture; they are reset by hand because
    // they outlive a single run of the test.
    static int flushes;
    static std::vector<OverlayText> seen;
    flushes = 0;
    seen.clear();
    auto record = [](const std::vector<float>&, const std::vector<float>& g, int, int) {
        ++flushes;
        for (const OverlayText& t : overlayTextsOf(g)) seen.push_back(t);
    };
    drawCompanionRoster(COMPANION_ROSTER_W, COMPANION_ROSTER_H, record);
    EXPECT_EQ(flushes, 0);  // nothing to show
    add("Rex");
    g_renameCompanionOpen = true;
    g_renameCompanionBuf = "Biscuit";
    drawCompanionRoster(COMPANION_ROSTER_W, COMPANION_ROSTER_H, record);
    // One flush for the rows and one for the rename box; the earlier call added none.
    EXPECT_EQ(flushes, 2);
    EXPECT_TRUE(findOverlayText(seen, "Rename companion  [Enter] confirm  [Esc] cancel"));

    // The caret blinks twice a second.
    rects.clear();
    glyphs.clear();
    // The two times are half a second apart, one in each half of the second: 10.2 finds the caret
    // shown and 10.7 finds it hidden.
    buildRenameBox(COMPANION_ROSTER_W, COMPANION_ROSTER_H, "Biscuit", 10.2, rects, glyphs);
    EXPECT_TRUE(findOverlayText(overlayTextsOf(glyphs), "Biscuit|"));
    // The last check is for an absence, so a "Biscuit|" left from the previous build would make it
    // fail.
    glyphs.clear();
    buildRenameBox(COMPANION_ROSTER_W, COMPANION_ROSTER_H, "Biscuit", 10.7, rects, glyphs);
    EXPECT_TRUE(findOverlayText(overlayTextsOf(glyphs), "Biscuit"));
    EXPECT_FALSE(findOverlayText(overlayTextsOf(glyphs), "Biscuit|"));
}
