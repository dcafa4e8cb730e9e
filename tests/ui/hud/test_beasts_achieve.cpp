// The ACHIEVE and BEASTS tabs at 1280 x 720 (content box h = 428), read back
// from the lists they build.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "character_fixture.h"
#include "hud_probe.h"
#include "items/achievements.h"
#include "items/kill_counters.h"
#include "items/player_counters.h"
#include "npc/npc_manager.h"

namespace {

constexpr float BEASTS_ACHIEVE_X0 = CharacterDesk::PX + 14, BEASTS_ACHIEVE_Y0 = CharacterDesk::PY + 34;

// Selects the tab and builds its content once, in the constructor. The lists are a snapshot:
// counters or flags must be set before a Tab is made, since later changes do not reach it.
struct Tab {
    std::vector<float> shapes, glyphs;
    std::vector<Text> texts;
    std::vector<Box> boxes;
    Tab(CharacterDesk& d, int tab) {
        d.hud.currentTab = tab;
        d.hud.buildTabContent(CharacterDesk::W, CharacterDesk::H, d.player, shapes, glyphs);
        texts = textsOf(glyphs);
        boxes = boxesOf(shapes);
    }
    int boxesSized(float w, float h) const {
        int n = 0;
        for (const Box& b : boxes) n += near(b.w, w) && near(b.h, h);
        return n;
    }
    const Text* text(const std::string& s) const { return findText(texts, s); }
};

// The achievement flags and the kill and sighting counters, cleared.
struct Tallies : ::testing::Test {
    // Flags and counters are globals that outlive a test, so they are cleared on both sides:
    // before, against leftovers from other tests, and after, so that nothing set here leaks out.
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        for (Achievement& a : g_achievements) a.unlocked = false;
        runningGameCarriedCounters().clear();
        resetKillCounters();
    }
    // Sets the kill count alone and leaves the sighting flag as it was, which lets a test have a
    // kind that was killed but not marked as seen.
    static void kills(int kind, int64_t n) { g_mobKills[kind] = static_cast<int32_t>(n); }
    static void seen(int kind) { g_mobSeen[kind] = true; }
};

using AchieveTab = Tallies;
using BeastsTab = Tallies;

TEST_F(AchieveTab, ShowsNineRowsAndCountsAllFortyFourInTheHeader) {
    struct Case {
        const char* name;
        std::vector<int> unlocked;
        const char* header;
        int badges;  // "UNLOCKED" badges among the nine rows
    } cases[] = {
        {"none", {}, "ACHIEVEMENTS  [0 / 44]", 0},
        {"all", {}, "ACHIEVEMENTS  [44 / 44]", 9},
        {"only rows past the box", {9, 40, 43}, "ACHIEVEMENTS  [3 / 44]", 0},
        {"one in the box", {3}, "ACHIEVEMENTS  [1 / 44]", 1},
    };
    for (const Case& c : cases) {
        // The fixture clears only around the whole test, so each case has to wipe the flags the
        // case before it has set.
        clear();
        if (std::string(c.name) == "all")
            for (Achievement& a : g_achievements) a.unlocked = true;
        for (int i : c.unlocked) g_achievements[i].unlocked = true;
        CharacterDesk d;
        const Tab t(d, 6);
        const Text* head = t.text(c.header);
        ASSERT_NE(head, nullptr) << c.name;
        // Centred on the 652-pixel bar from its drawn width.
        EXPECT_NEAR(head->x + 4.8f * head->s.size(), BEASTS_ACHIEVE_X0 + 326, 0.01f) << c.name;
        // Row i starts 30 + 46 * i pixels below the top of the box. Row 8 starts at 398, still
        // within the 428 pixels, while row 9 would start at 444, so nine plates are drawn.
        EXPECT_EQ(t.boxesSized(652, 42), 9) << c.name;
        int badges = 0;
        for (const Text& x : t.texts) badges += x.s == "UNLOCKED";
        EXPECT_EQ(badges, c.badges) << c.name;
        for (int i = 0; i < 9; ++i) EXPECT_NE(t.text(g_achievements[i].name), nullptr) << c.name << " row " << i;
        EXPECT_EQ(t.text(g_achievements[9].name), nullptr) << c.name << ": the tenth row lies below the box";
    }
}

TEST_F(AchieveTab, UnlockedRowsAreGoldAndLockedRowsGrey) {
    g_achievements[3].unlocked = true;
    CharacterDesk d;
    const Tab t(d, 6);
    // The names are looked up literally. "Dragon Slayer" has to be achievement 3, the one unlocked
    // above, because the height check below counts on row 3.
    const Text* on = t.text("Dragon Slayer");
    const Text* off = t.text("Exterminator");
    ASSERT_TRUE(on && off);
    EXPECT_NEAR(on->r, 0.98f, 1e-3f);
    EXPECT_NEAR(on->g, 0.88f, 1e-3f);
    EXPECT_NEAR(off->r, 0.45f, 1e-3f);
    // Row i has its top at ty - 30 - 46 i: the name 18 below it.
    EXPECT_NEAR(on->y, BEASTS_ACHIEVE_Y0 + 428 - 30 - 46 * 3 - 18, 0.01f);
}

TEST_F(BeastsTab, ListsTwentyEightKindsInFourteenLines) {
    CharacterDesk d;
    const Tab t(d, 5);
    ASSERT_NE(t.text("BESTIARY"), nullptr);
    EXPECT_EQ(t.boxesSized(320, 26), 28);
    EXPECT_NE(t.text(NPCManager::DESC[27].name), nullptr);
    EXPECT_EQ(t.text(NPCManager::DESC[28].name), nullptr) << "kind 28 would stand below the box";
    int unknown = 0;
    for (const Text& x : t.texts) unknown += x.s == "???";
    EXPECT_EQ(unknown, 28) << "a new player has met nothing";
}

TEST_F(BeastsTab, TagsShowKillsSightingsOrNothing) {
    // Three different states: kind 8 has kills without a sighting, kind 2 has both, and kind 1 has
    // only been seen. The remaining kinds stay unmet.
    kills(8, 1500);
    kills(2, 3);
    seen(2);
    seen(1);
    CharacterDesk d;
    const Tab t(d, 5);
    auto lineOf = [](int kind) { return BEASTS_ACHIEVE_Y0 + 428 - 50 - 28.0f * (kind / 2); };
    auto colOf = [](int kind) { return BEASTS_ACHIEVE_X0 + 332.0f * (kind % 2); };

    const Text* many = t.text("x1500");
    ASSERT_NE(many, nullptr);
    EXPECT_NEAR(many->y, lineOf(8) - 18, 0.01f);
    // A long count keeps inside its plate: the tag grows to the left.
    EXPECT_LE(many->right(), colOf(8) + 320);
    EXPECT_NE(t.text("x3"), nullptr) << "seen and killed shows the kills";
    const Text* seenTag = t.text("Seen");
    ASSERT_NE(seenTag, nullptr);
    EXPECT_NEAR(seenTag->y, lineOf(1) - 18, 0.01f);
    EXPECT_NEAR(seenTag->x, colOf(1) + 278, 0.01f);
    // Exactly one "Seen" shows that kind 2, seen as well as killed, does not get this tag too.
    int seenTags = 0;
    for (const Text& x : t.texts) seenTags += x.s == "Seen";
    EXPECT_EQ(seenTags, 1);

    const Text* known = t.text(NPCManager::DESC[8].name);
    const Text* never = t.text(NPCManager::DESC[0].name);
    ASSERT_TRUE(known && never);
    EXPECT_NEAR(known->r, 0.95f, 1e-3f);
    EXPECT_NEAR(never->r, 0.35f, 1e-3f);
    EXPECT_NEAR(never->g, 0.35f, 1e-3f);
}

TEST_F(BeastsTab, BadgeColoursFollowTheDisposition) {
    struct Row {
        int disposition;
        float face[3];
    } table[] = {{Hostile, {0.9f, 0.2f, 0.2f}}, {Passive, {0.9f, 0.8f, 0.1f}}, {Neutral, {0.3f, 0.9f, 0.3f}}};
    CharacterDesk d;
    const Tab t(d, 5);
    // Indexed by the disposition itself, so this relies on the three values being 0, 1 and 2.
    bool met[3] = {};
    for (int kind = 0; kind < 28; ++kind) {
        // The coloured face is a 6-pixel square, 5 pixels into the column and 18 below the top of
        // the line. For kind 3 that is x = 314 + 332 + 5 = 651 and y = 562 - 50 - 28 - 18 = 466.
        // Position and size must both match, because the list holds other boxes too.
        const float x = BEASTS_ACHIEVE_X0 + 332.0f * (kind % 2) + 5, y = BEASTS_ACHIEVE_Y0 + 428 - 50 - 28.0f * (kind / 2) - 18;
        const Box* face = nullptr;
        for (const Box& b : t.boxes)
            if (near(b.x, x) && near(b.y, y) && near(b.w, 6) && near(b.h, 6)) face = &b;
        ASSERT_NE(face, nullptr) << "kind " << kind;
        const int disp = NPCManager::DESC[kind].disposition;
        for (const Row& r : table) {
            if (r.disposition != disp) continue;
            met[disp] = true;
            EXPECT_NEAR(face->r, r.face[0], 1e-3f) << "kind " << kind;
            EXPECT_NEAR(face->g, r.face[1], 1e-3f) << "kind " << kind;
            EXPECT_NEAR(face->b, r.face[2], 1e-3f) << "kind " << kind;
        }
    }
    EXPECT_TRUE(met[0] && met[1] && met[2]) << "the first 28 kinds hold every disposition";
    // Asked for directly, as the table rows cover just the three named dispositions. Green 0.9 is
    // enough to tell neutral from passive (0.8) and hostile (0.2).
    const BestiaryBadge other = bestiaryBadge(7);
    EXPECT_NEAR(other.face[1], 0.9f, 1e-3f) << "an unknown disposition shows as neutral";
}

}  // namespace
