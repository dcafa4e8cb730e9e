// The activity read-outs as recorded vertex lists: what each shows, where,
// and the two that change state (the emote wheel's hover, the arcade's end).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "core/combat_globals.h"
#include "core/emotes.h"
#include "core/game_globals.h"
#include "guilds/guild_registry.h"
#include "guilds/notoriety.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/siege_state.h"
#include "input/panel_state.h"
#include "npc/combat/player_death.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "items/player.h"
#include "overlay_text.h"
#include "ui/readouts/activity_readouts.h"
#include "ui/readouts/alignment_readout.h"
#include "ui/readouts/arcade_readout.h"
#include "ui/readouts/combat_readouts.h"
#include "ui/readouts/emote_wheel.h"
#include "world/world.h"

namespace {

constexpr int ACTIVITY_READOUTS_W = 1280, ACTIVITY_READOUTS_H = 720;
constexpr float CX = ACTIVITY_READOUTS_W / 2.0f, CY = ACTIVITY_READOUTS_H / 2.0f;

// Every flush of a read-out, in order.
struct Flush {
    std::vector<OverlayQuad> rects;
    std::vector<OverlayText> texts;
};
std::vector<Flush> g_flushes;
void record(const std::vector<float>& rects, const std::vector<float>& glyphs, int, int) {
    g_flushes.push_back({overlayQuadsOf(rects), overlayTextsOf(glyphs)});
}

struct Built {
    std::vector<float> rects, glyphs;
    std::vector<OverlayQuad> quads() const { return overlayQuadsOf(rects); }
    std::vector<OverlayText> texts() const { return overlayTextsOf(glyphs); }
};

// Every piece of game state the read-outs look at, back to rest.
struct Readouts : ::testing::Test {
    Player player;
    Camera camera;
    void SetUp() override { rest(); }
    void TearDown() override { rest(); }
    void rest() {
        g_flushes.clear();
        g_fishState = 0;
        g_fishBite = false;
        g_fishTimer = g_fishWaitTime = 0.0f;
        g_obeliskCapture = {};
        g_fishContest = {};
        g_pvpTerritory = false;
        resetDeathState();
        resetCombatState();
        NotorietyManager::get().notoriety = 0.0f;
        g_emoteWheelOpen = false;
        g_emoteHovered = -1;
        g_siegeManned = false;
        g_siegeCooldown = 0.0f;
        g_parryActive = false;
        g_arcadeActive = false;
        g_useHooks.arcade = UseHooks{}.arcade;
        GuildManager::get().guilds.clear();
        g_player = nullptr;
        g_camera = nullptr;
        g_world = nullptr;
    }
    std::vector<std::string> firstTexts() const {
        std::vector<std::string> out;
        for (const Flush& f : g_flushes) out.push_back(f.texts.empty() ? "" : f.texts.front().s);
        return out;
    }
};

}  // namespace

// The badge is as wide as its label (glyphs of 7.2 px) and 8 px either side,
// 80 at the least, with the label in its middle: it was once measured at 7.5
// px a glyph with the label 8 px from its left edge, so a guild's label sat
// up to 5 px left of the middle.
TEST_F(Readouts, PvpBadgeWidthFollowsItsLabel) {
    struct Row {
        std::string guild, label;
        float width;
    } rows[] = {
        {"Seventeen Letters", "PvP [Seventeen ]", 7.2f * 16 + 16},  // cut to 10, 16 characters
        {"", "PvP ZONE", 80.0f},                                    // 8 characters: the minimum
        {"Ash", "PvP [Ash]", 7.2f * 9 + 16},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const std::string label = pvpLabel(r.guild);
        EXPECT_EQ(label, r.label);
        Built b;
        buildPvpReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, label, 0.0f, b.rects, b.glyphs);
        const OverlayQuad box = b.quads().front();
        EXPECT_FLOAT_EQ(box.w, r.width);
        EXPECT_FLOAT_EQ(box.x, (ACTIVITY_READOUTS_W - r.width) / 2.0f);
        EXPECT_FLOAT_EQ(box.y, ACTIVITY_READOUTS_H - 150.0f);
        const std::optional<OverlayText> t = findOverlayText(b.texts(), r.label);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->x + 4.0f * t->scale * static_cast<float>(r.label.size()), ACTIVITY_READOUTS_W / 2.0f, 1e-3f);
        EXPECT_GE(t->x, box.x + 8.0f - 1e-3f);
    }
}

TEST_F(Readouts, PvpLabelNamesTheNearestObelisksGuild) {
    World world(WorldThreads::None);
    world.obelisks[{60, 70, 0}] = ObeliskData{"g-ash", "stale name", {}};
    world.obelisks[{0, 70, 79}] = ObeliskData{"g-oak", "", {}};
    Guild ash;
    ash.id = "g-ash";
    ash.name = "Ashen Wardens of the North";
    GuildManager::get().guilds.push_back(ash);

    EXPECT_EQ(nearestObeliskOwner(world, glm::vec3(0.0f, 80.0f, 0.0f)), "g-ash");
    EXPECT_EQ(nearestObeliskOwner(world, glm::vec3(0.0f, 80.0f, 30.0f)), "g-oak");
    // Only an obelisk strictly nearer than 80 blocks in x and z counts.
    const ObeliskMap lone = {{{80, 70, 0}, ObeliskData{"g-far", "", {}}}};
    EXPECT_EQ(nearestObeliskOwner(lone, glm::vec3(0.0f, 0.0f, 0.0f)), "");
    EXPECT_EQ(nearestObeliskOwner(lone, glm::vec3(0.1f, 500.0f, 0.0f)), "g-far");
    // A neutral obelisk nearer than the owned one leaves the badge unnamed.
    world.obelisks[{5, 70, 0}] = ObeliskData{};
    EXPECT_EQ(nearestObeliskOwner(world, glm::vec3(0.0f, 80.0f, 0.0f)), "");
    EXPECT_EQ(nearestObeliskOwner(world, glm::vec3(200.0f, 80.0f, 0.0f)), "");

    // The guild's name comes from the guild registry; an unknown id stands for itself.
    EXPECT_EQ(pvpGuildName("g-ash"), "Ashen Wardens of the North");
    EXPECT_EQ(pvpGuildName("g-oak"), "g-oak");
    EXPECT_EQ(pvpGuildName(""), "");

    // Drawn in the frame: the camera in the zone by the Ashen obelisk.
    world.obelisks.erase({5, 70, 0});
    camera.position = glm::vec3(50.0f, 80.0f, 0.0f);
    g_world = &world;
    g_camera = &camera;
    g_pvpTerritory = true;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    ASSERT_EQ(g_flushes.size(), 1u);
    EXPECT_EQ(g_flushes[0].texts.at(0).s, "PvP [Ashen Ward]");
    // Without a world the badge still shows, unnamed.
    g_flushes.clear();
    g_world = nullptr;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_EQ(g_flushes.at(0).texts.at(0).s, "PvP ZONE");
}

TEST_F(Readouts, NotorietyLabelsByLevel) {
    const std::pair<float, const char*> rows[] = {
        {0.5f, "CLEAN"}, {1.0f, "OFFENDER"}, {9.9f, "OFFENDER"}, {10.0f, "CRIMINAL"}, {25.0f, "INFAMOUS"}};
    for (const auto& [level, label] : rows) {
        SCOPED_TRACE(label);
        Built b;
        buildNotorietyReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, level, 0.0f, b.rects, b.glyphs);
        ASSERT_EQ(b.texts().size(), 1u);
        EXPECT_EQ(b.texts()[0].s, label);
        const float bw = 8.8f * std::strlen(label) + 16.0f;
        EXPECT_FLOAT_EQ(b.texts()[0].x, ACTIVITY_READOUTS_W - bw);
        EXPECT_FLOAT_EQ(b.quads().front().w, bw);
    }
    // 0.5 shows CLEAN in the frame; a clean record shows nothing.
    NotorietyManager::get().notoriety = 0.5f;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_EQ(firstTexts(), std::vector<std::string>{"CLEAN"});
    g_flushes.clear();
    NotorietyManager::get().notoriety = 0.0f;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_TRUE(g_flushes.empty());
}

TEST_F(Readouts, EmoteWheelSectorUnderTheCursor) {
    auto at = [](float radius, float angle) {
        return emoteWheelSector(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, CX + radius * std::cos(angle), CY + radius * std::sin(angle));
    };
    const float pi = 3.14159265f;
    EXPECT_EQ(at(0.0f, 0.0f), -1);
    EXPECT_EQ(at(54.9f, 0.1f * pi), -1);
    EXPECT_EQ(at(55.0f, 0.1f * pi), -1);
    EXPECT_EQ(at(56.0f, 0.1f * pi), 0);
    EXPECT_EQ(at(199.0f, 0.1f * pi), 0);
    EXPECT_EQ(at(200.0f, 0.1f * pi), -1);
    EXPECT_EQ(at(320.0f, 0.1f * pi), -1);
    EXPECT_EQ(at(120.0f, 0.5f * pi), 2);      // straight up (y up)
    EXPECT_EQ(at(120.0f, 1.05f * pi), 5);
    EXPECT_EQ(at(120.0f, -0.05f * pi), 9);    // just below the right-hand axis
}

TEST_F(Readouts, EmoteWheelRecordsTheHoverAndHighlightsIt) {
    g_emoteWheelOpen = true;
    // The cursor is read in window pixels from the top: 100 px above the centre is sector 2.
    g_mouseX = CX;
    g_mouseY = ACTIVITY_READOUTS_H / 2.0 - 100.0;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_EQ(g_emoteHovered, EMOTE_DANCE);
    ASSERT_EQ(g_flushes.size(), 1u);
    const Flush& f = g_flushes[0];
    // The shade, then one six-vertex pair of triangles per sector.
    ASSERT_GE(f.rects.size(), 11u);
    EXPECT_FLOAT_EQ(f.rects[0].a, 0.4f);
    for (int i = 0; i < EMOTE_COUNT; ++i) {
        const OverlayQuad& s = f.rects[1 + i];
        const float k = i == EMOTE_DANCE ? 1.0f : 0.45f;
        EXPECT_FLOAT_EQ(s.r, k * EMOTES[i].r) << i;
        EXPECT_FLOAT_EQ(s.a, i == EMOTE_DANCE ? 0.88f : 0.55f) << i;
    }
    const std::optional<OverlayText> centre = findOverlayText(f.texts, "DANCE");
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(f.texts.back().x, CX - 4.6f * 5);
    EXPECT_NEAR(f.texts.back().scale, 1.15f, 1e-5f);
    EXPECT_EQ(f.texts.back().s, "DANCE");
    EXPECT_EQ(f.texts.size(), 11u);  // ten labels and the centre

    // The cursor over the disc: no sector, and the centre says how to use it.
    g_flushes.clear();
    g_mouseY = ACTIVITY_READOUTS_H / 2.0 - 20.0;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_EQ(g_emoteHovered, -1);
    EXPECT_EQ(g_flushes.at(0).texts.back().s, "CLICK SEGMENT | Z TO CLOSE");
}

// Every sector's label stands centred on the middle of its sector, and the
// hub's line centred on the wheel, whatever their length: a centre worked out
// at less than half a glyph a character pushes them right (the hub's
// 26-character help line by 29 px).
TEST_F(Readouts, EmoteWheelLabelsStandCentredOnTheirPlaces) {
    for (const int hovered : {-1, static_cast<int>(EMOTE_DANCE)}) {
        SCOPED_TRACE(hovered);
        Built b;
        buildEmoteWheel(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, hovered, b.rects, b.glyphs);
        const std::vector<OverlayText> t = b.texts();
        ASSERT_EQ(t.size(), static_cast<size_t>(EMOTE_COUNT) + 1);
        auto middle = [](const OverlayText& x) { return x.x + 4.0f * x.scale * static_cast<float>(x.s.size()); };
        for (int i = 0; i < EMOTE_COUNT; ++i) {
            EXPECT_EQ(t[i].s, EMOTES[i].label);
            const float angle = 0.2f * 3.14159265f * (static_cast<float>(i) + 0.5f);
            EXPECT_NEAR(middle(t[i]), CX + 127.5f * std::cos(angle), 1.0f) << EMOTES[i].label;
        }
        EXPECT_NEAR(middle(t.back()), CX, 1.0f) << t.back().s;
    }
}

TEST_F(Readouts, ComboShowsTheFactorItsBlowDealt) {
    const std::pair<int, const char*> rows[] = {{2, "x1.1 DMG"}, {5, "x1.4 DMG"}, {8, "x1.7 DMG"}, {30, "x1.7 DMG"}};
    for (const auto& [n, factor] : rows) {
        SCOPED_TRACE(n);
        Built b;
        buildComboReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, n, 2.5f, 1.0f, b.rects, b.glyphs);
        const std::vector<OverlayText> t = b.texts();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].s, std::to_string(n) + " HIT COMBO");
        EXPECT_EQ(t[1].s, factor);
        // Both lines stand centred on the window (the factor was once
        // measured at 7 px a glyph for glyphs of 6.8, and sat right of it).
        for (const OverlayText& line : t)
            EXPECT_NEAR(line.x + 4.0f * line.scale * static_cast<float>(line.s.size()), CX, 1e-3f) << line.s;
    }
    // A fresh strike pops the counter and the last half second fades it.
    Built pop;
    buildComboReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 3, 0.25f, 2.5f, pop.rects, pop.glyphs);
    EXPECT_NEAR(pop.texts()[0].scale, 1.3f, 1e-5f);
    EXPECT_FLOAT_EQ(pop.texts()[0].a, 0.5f);
    // One strike is no combo.
    g_comboCount = 1;
    g_comboDisplay = 2.0f;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_TRUE(g_flushes.empty());
}

TEST_F(Readouts, WardFillAndColour) {
    struct Row {
        const char* name;
        WardView ward;
        float fill, r, g, b;
        const char* label;
        float alpha;
    } rows[] = {
        {"80 %, raised", {true, 40.0f, 50.0f, 0.0f}, 80.0f, 0.4f, 1.0f, 0.33333331f, "BLOCKING", 1.0f},
        {"after a break", {true, 40.0f, 50.0f, 1.5f}, 80.0f, 1.0f, 0.1f, 0.1f, "BLOCKING", 1.0f},
        {"60 %, lowered", {false, 30.0f, 50.0f, 0.0f}, 60.0f, 0.8f, 1.0f, 0.0f, "SHIELD", 0.6f},
        {"20 %", {false, 10.0f, 50.0f, 0.0f}, 20.0f, 1.0f, 0.4f, 0.0f, "SHIELD", 0.6f},
        {"over full", {false, 70.0f, 50.0f, 0.0f}, 100.0f, 0.0f, 1.0f, 1.0f, "SHIELD", 0.6f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Built b;
        buildWardReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, r.ward, b.rects, b.glyphs);
        const std::vector<OverlayQuad> q = b.quads();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_FLOAT_EQ(q[1].x, CX - 130.0f);
        EXPECT_NEAR(q[1].w, r.fill, 1e-4f);
        EXPECT_NEAR(q[1].r, r.r, 1e-5f);
        EXPECT_NEAR(q[1].g, r.g, 1e-5f);
        EXPECT_NEAR(q[1].b, r.b, 1e-5f);
        EXPECT_EQ(b.texts().at(0).s, r.label);
        EXPECT_FLOAT_EQ(b.texts().at(0).a, r.alpha);
    }
    Built none;
    buildWardReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, {true, 5.0f, 0.0f, 0.0f}, none.rects, none.glyphs);
    EXPECT_TRUE(none.rects.empty());

    // The player's ward fields, drawn in the frame.
    player.guardCapacity = 50.0f;
    player.guardPoints = 40.0f;
    player.guardBrokenTimer = 0.5f;
    g_player = &player;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    ASSERT_EQ(g_flushes.size(), 1u);
    EXPECT_EQ(g_flushes[0].texts.at(0).s, "SHIELD");
    EXPECT_FLOAT_EQ(g_flushes[0].rects.at(1).g, 0.1f);
}

TEST_F(Readouts, AlignmentTintAndAbilityLine) {
    // Both axes at 100: each channel capped at 1, alpha breathing up to 0.18.
    const glm::vec4 full = alignmentTint(100.0f, 100.0f, 0.0f);
    EXPECT_EQ(glm::vec3(full), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(full.a, 0.18f * 0.85f);
    EXPECT_NEAR(alignmentTint(100.0f, 100.0f, 3.14159265f / 3.6f).a, 0.18f, 1e-6f);
    EXPECT_EQ(alignmentTint(60.0f, -60.0f, 0.0f), glm::vec4(0.0f));
    const glm::vec4 chaos = alignmentTint(-80.0f, 0.0f, 0.0f);
    EXPECT_NEAR(chaos.r, 0.3f, 1e-6f);
    EXPECT_NEAR(chaos.g, 0.05f, 1e-6f);
    EXPECT_NEAR(chaos.a, 0.18f * 0.5f * 0.85f, 1e-6f);

    struct Row {
        const char* name;
        float a, b;
        AbilityClocks clocks;
        const char* text;  // "" nothing drawn
        float red;
        size_t rects;
    } rows[] = {
        {"light first", 100.0f, 100.0f, {}, "[G] HOLY SMITE", 1.0f, 1},
        {"dark", 0.0f, -95.0f, {}, "[G] SHADOW STRIKE", 0.5f, 1},
        {"fortify running", 95.0f, 0.0f, {4.5f, 0.0f, 20.0f}, "[G] FORTIFY AURA 4.5s", 0.3f, 5},
        {"surge ready", -95.0f, 0.0f, {}, "[G] CHAOS SURGE", 0.9f, 1},
        {"surge cooling", -95.0f, 0.0f, {0.0f, 0.0f, 12.0f}, "[G] 12s", 0.45f, 1},
        {"below 90", 89.0f, -89.0f, {}, "", 0.0f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Built b;
        buildAbilityLine(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, r.a, r.b, r.clocks, 0.0f, b.rects, b.glyphs);
        EXPECT_EQ(b.quads().size(), r.rects);
        if (!*r.text) {
            EXPECT_TRUE(b.glyphs.empty());
            continue;
        }
        ASSERT_EQ(b.texts().size(), 1u);
        EXPECT_EQ(b.texts()[0].s, r.text);
        EXPECT_FLOAT_EQ(b.texts()[0].r, r.red);
    }

    // The frame: the tint is handed to the GL side only while it shows.
    static std::vector<glm::vec4> tints;
    tints.clear();
    const ScreenTint tint = [](const glm::vec4& c) { tints.push_back(c); };
    player.orderAxis = player.lightAxis = 100.0f;
    g_player = &player;
    drawAlignmentAndAbility(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, tint, record);
    ASSERT_EQ(tints.size(), 1u);
    EXPECT_EQ(glm::vec3(tints[0]), glm::vec3(1.0f));
    EXPECT_EQ(firstTexts(), std::vector<std::string>{"[G] HOLY SMITE"});
    player.orderAxis = player.lightAxis = 0.0f;
    g_flushes.clear();
    drawAlignmentAndAbility(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, tint, record);
    EXPECT_EQ(tints.size(), 1u);
    EXPECT_TRUE(g_flushes.empty());
}

TEST_F(Readouts, ArcadeGameWhoseCabinetIsGoneEnds) {
    bool cabinetThere = true;
    g_useHooks.arcade = [&](glm::ivec3 cell) -> std::optional<UseHooks::ArcadeView> {
        if (!cabinetThere || cell != glm::ivec3(4, 65, -3)) return std::nullopt;
        return UseHooks::ArcadeView{true, "snake", 42, 99};
    };
    g_arcadeActive = true;
    g_arcadePos = {4, 65, -3};
    drawArcadeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, record);
    EXPECT_TRUE(g_arcadeActive);
    ASSERT_EQ(g_flushes.size(), 2u);  // the strip, then the best score over it
    const std::string line = "PLAYING: snake  |  Score: 42  |  [E] Quit";
    EXPECT_EQ(g_flushes[0].texts.at(0).s, line);
    const float bw = 8.0f * line.size() + 20.0f;
    EXPECT_FLOAT_EQ(g_flushes[0].rects.at(0).w, bw);
    EXPECT_FLOAT_EQ(g_flushes[0].rects.at(0).x, (ACTIVITY_READOUTS_W - bw) / 2.0f);
    EXPECT_EQ(g_flushes[1].texts.at(0).s, "Best: 99");
    EXPECT_TRUE(g_flushes[1].rects.empty());

    // The cabinet is broken: the next frame ends the game and draws nothing.
    cabinetThere = false;
    g_flushes.clear();
    drawArcadeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, record);
    EXPECT_FALSE(g_arcadeActive);
    EXPECT_TRUE(g_flushes.empty());

    // A cabinet that stopped playing ends it the same way.
    g_useHooks.arcade = [](glm::ivec3) { return std::optional<UseHooks::ArcadeView>(UseHooks::ArcadeView{}); };
    g_arcadeActive = true;
    drawArcadeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, record);
    EXPECT_FALSE(g_arcadeActive);
    EXPECT_TRUE(g_flushes.empty());
}

// A line on a box stays inside it: the contest's line at 8.8 px a glyph and
// a running aura's line with its seconds once ran past the right edge of
// boxes of a fixed width. A box the line fits keeps its width.
TEST_F(Readouts, ContestAndAbilityLinesStandInsideTheirBoxes) {
    struct Row {
        const char* name;
        std::function<void(Built&)> build;
        float width;  // the box's; 0 when it grows with the line
    } rows[] = {
        {"contest", [](Built& b) { buildContestReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, FishContest{true, 30.2f, 3, 5, {}}, b.rects, b.glyphs); }, 0.0f},
        {"contest at its biggest", [](Built& b) { buildContestReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, FishContest{true, 60.0f, 2147483647, 2147483647, {}}, b.rects, b.glyphs); }, 0.0f},
        {"aura running", [](Built& b) { buildAbilityLine(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 95.0f, 0.0f, {14.5f, 0.0f, 20.0f}, 0.0f, b.rects, b.glyphs); }, 0.0f},
        {"strike ready", [](Built& b) { buildAbilityLine(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, -95.0f, {}, 0.0f, b.rects, b.glyphs); }, 120.0f},
        {"cooling", [](Built& b) { buildAbilityLine(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, -95.0f, 0.0f, {0.0f, 0.0f, 12.0f}, 0.0f, b.rects, b.glyphs); }, 120.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Built b;
        r.build(b);
        ASSERT_EQ(b.texts().size(), 1u);
        const OverlayText line = b.texts()[0];
        const OverlayQuad box = b.quads().at(0);
        const float right = line.x + 8.0f * line.scale * static_cast<float>(line.s.size());
        EXPECT_GE(line.x, box.x + 6.0f - 1e-3f) << line.s;
        EXPECT_LE(right, box.x + box.w - 6.0f + 1e-3f) << line.s;
        EXPECT_NEAR(box.x + box.w / 2, CX, 1e-3f) << "the box stays centred";
        if (r.width > 0.0f) EXPECT_FLOAT_EQ(box.w, r.width);
        for (const OverlayQuad& q : b.quads()) EXPECT_LE(q.x + q.w, box.x + box.w + 1e-3f) << "frame and bar inside";
    }
}

TEST_F(Readouts, FishingCaptureContestAndDeath) {
    struct Row {
        const char* name;
        std::function<void(Built&)> build;
        std::string text;
        float x, y;
    } rows[] = {
        {"bite", [](Built& b) { buildFishingReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, true, 5.0f, 4.0f, b.rects, b.glyphs); },
         "!! FISH ON LINE - RIGHT CLICK !!", CX - 32 * 12.0f / 2, CY + 40.0f},  // centred (it stood 8 px left)
        {"waiting", [](Built& b) { buildFishingReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, false, 2.0f, 4.0f, b.rects, b.glyphs); },
         "Fishing... (50%)", CX - 16 * 9.6f / 2, CY + 40.0f},  // centred, whatever the figure
        {"past the wait", [](Built& b) { buildFishingReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, false, 9.0f, 4.0f, b.rects, b.glyphs); },
         "Fishing... (100%)", CX - 17 * 9.6f / 2, CY + 40.0f},
        {"no wait time", [](Built& b) { buildFishingReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, false, 2.0f, 0.0f, b.rects, b.glyphs); },
         "Fishing... (0%)", CX - 15 * 9.6f / 2, CY + 40.0f},
        {"capture", [](Built& b) { buildCaptureReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 15.0f, 0.0f, b.rects, b.glyphs); },
         "CAPTURING OBELISK  15 / 30s", CX - 106.0f, ACTIVITY_READOUTS_H - 117.0f},
        {"contest", [](Built& b) { buildContestReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, FishContest{true, 30.2f, 3, 5, {}}, b.rects, b.glyphs); },
         "CONTEST  31s  |  Fish: 3  |  Best: 5", CX - (36 * 8.8f + 16) / 2 + 8, ACTIVITY_READOUTS_H - 74.0f},
        {"death", [](Built& b) { buildDeathReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 3.0f, "", b.rects, b.glyphs); }, "YOU DIED", CX - 64.0f,
         CY - 10.0f},  // centred: eight 16-pixel glyphs (it once stood 32 px right of the middle)
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Built b;
        r.build(b);
        ASSERT_EQ(b.texts().size(), 1u);
        EXPECT_EQ(b.texts()[0].s, r.text);
        EXPECT_FLOAT_EQ(b.texts()[0].x, r.x);
        EXPECT_FLOAT_EQ(b.texts()[0].y, r.y);
    }

    // Capture half way: the fill is half of 220 and the marker rides its end;
    // done, no marker.
    Built half, done;
    buildCaptureReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 15.0f, 0.0f, half.rects, half.glyphs);
    buildCaptureReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 45.0f, 0.0f, done.rects, done.glyphs);
    const std::vector<OverlayQuad> hq = half.quads(), dq = done.quads();
    EXPECT_FLOAT_EQ(hq.back().x, CX - 112.0f + 110.0f);
    EXPECT_FLOAT_EQ(hq.back().w, 4.0f);
    EXPECT_EQ(dq.size() + 1, hq.size());
    EXPECT_FLOAT_EQ(dq.back().w, 220.0f);

    // The death veil fades in its last two seconds, the words in the last one.
    Built late;
    buildDeathReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.5f, "", late.rects, late.glyphs);
    EXPECT_FLOAT_EQ(late.quads()[0].a, 0.72f * 0.25f);
    EXPECT_FLOAT_EQ(late.quads()[0].w, static_cast<float>(ACTIVITY_READOUTS_W));
    EXPECT_FLOAT_EQ(late.texts()[0].a, 0.5f);
}

TEST_F(Readouts, SiegeAndBow) {
    Built cannon, catapult;
    buildSiegeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, B_CANNON, 1.5f, 0.0f, cannon.rects, cannon.glyphs);
    buildSiegeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, B_CATAPULT, 0.0f, 0.0f, catapult.rects, catapult.glyphs);
    EXPECT_EQ(cannon.texts().at(0).s, "[CANNON] Reload: 1.5s");
    EXPECT_EQ(catapult.texts().at(0).s, "[CATAPULT] RMB to Fire!");
    EXPECT_FLOAT_EQ(catapult.quads().at(0).y, 0.18f * ACTIVITY_READOUTS_H);

    const std::tuple<float, float, float, const char*> bows[] = {
        {0.25f, 0.5f, 1.0f, "25%"}, {0.75f, 1.0f, 0.5f, "75%"}, {1.0f, 1.0f, 0.0f, "100%"}};
    for (const auto& [c, r, g, text] : bows) {
        SCOPED_TRACE(text);
        Built b;
        buildBowReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, c, b.rects, b.glyphs);
        const OverlayQuad fill = b.quads().at(1);
        EXPECT_FLOAT_EQ(fill.w, 120.0f * c);
        EXPECT_FLOAT_EQ(fill.r, r);
        EXPECT_FLOAT_EQ(fill.g, g);
        const OverlayText figure = b.texts().at(0);
        EXPECT_EQ(figure.s, text);
        // The figure stands in the middle of the bar's ground (it was once
        // measured at 7.5 px a glyph for glyphs of 8, and sat right of it).
        const OverlayQuad ground = b.quads().at(0);
        EXPECT_NEAR(figure.x + 4.0f * figure.scale * static_cast<float>(figure.s.size()), ground.x + ground.w / 2,
                    1e-3f);
    }
}

// The siege line's box holds its text with the same room either side,
// however long the line: a box measured at less than a glyph a character
// let the longer lines run out past its right edge.
TEST_F(Readouts, TheSiegeLineStandsInsideItsBox) {
    const std::tuple<BlockType, float, const char*> cases[] = {
        {B_CANNON, 1.5f, "[CANNON] Reload: 1.5s"},
        {B_CATAPULT, 0.0f, "[CATAPULT] RMB to Fire!"},
        {B_CATAPULT, 12.5f, "[CATAPULT] Reload: 12.5s"},
    };
    for (const auto& [engine, cooldown, line] : cases) {
        SCOPED_TRACE(line);
        Built b;
        buildSiegeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, engine, cooldown, 0.0f, b.rects, b.glyphs);
        const OverlayQuad box = b.quads().at(0);
        const std::optional<OverlayText> t = findOverlayText(b.texts(), line);
        ASSERT_TRUE(t.has_value());
        const float right = t->x + 8.0f * t->scale * static_cast<float>(t->s.size());
        EXPECT_NEAR(t->x - box.x, 10.0f, 0.01f);
        EXPECT_NEAR(box.x + box.w - right, 10.0f, 0.01f);
        EXPECT_NEAR(box.x + box.w / 2, ACTIVITY_READOUTS_W / 2.0f, 0.01f);
    }
}

// The arcade strip holds its line with 10 px either side, short or long, and
// the best score stands 80 px in from the strip's right end: a strip measured
// at 7.5 px a character let every line run out past its right end.
TEST_F(Readouts, TheArcadeLineStandsInsideItsStrip) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"pong", 0, "PLAYING: pong  |  Score: 0  |  [E] Quit"},
        {"galactic-harvest-deluxe", 2147483647, "PLAYING: galactic-harvest-deluxe  |  Score: 2147483647  |  [E] Quit"},
    };
    for (const auto& [cartridge, score, line] : cases) {
        SCOPED_TRACE(cartridge);
        Built b;
        std::vector<float> best;
        buildArcadeReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, cartridge, score, 7, b.rects, b.glyphs, best);
        const OverlayQuad strip = b.quads().at(0);
        const std::optional<OverlayText> t = findOverlayText(b.texts(), line);
        ASSERT_TRUE(t.has_value());
        const float right = t->x + 8.0f * t->scale * static_cast<float>(t->s.size());
        EXPECT_NEAR(t->x - strip.x, 10.0f, 0.01f);
        EXPECT_NEAR(strip.x + strip.w - right, 10.0f, 0.01f);
        EXPECT_NEAR(strip.x + strip.w / 2, ACTIVITY_READOUTS_W / 2.0f, 0.01f);
        const std::optional<OverlayText> shown = findOverlayText(overlayTextsOf(best), "Best: 7");
        ASSERT_TRUE(shown.has_value());
        EXPECT_NEAR(shown->x, strip.x + strip.w - 80.0f, 0.01f);
    }
}

TEST_F(Readouts, EveryActiveReadOutInItsOrderFlushedApart) {
    g_player = &player;
    player.statusTimers[STATUS_BURN] = 4.0f;
    player.guardCapacity = 10.0f;
    g_fishState = 2;
    g_fishWaitTime = 5.0f;
    g_obeliskCapture = {true, {0, 0, 0}, 4.0f};
    g_pvpTerritory = true;
    g_fishContest.active = true;
    g_playerDead = true;
    g_deathOverlay = 3.0f;
    NotorietyManager::get().notoriety = 12.0f;
    g_emoteWheelOpen = true;
    g_mouseX = g_mouseY = 0.0;
    g_siegeManned = true;
    g_siegeType = B_CANNON;
    g_bowDrawn = true;
    g_bowCharge = 0.5f;
    g_comboCount = 3;
    g_comboDisplay = 1.0f;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    const std::vector<std::string> want = {"Fishing... (0%)",
                                           "CAPTURING OBELISK  4 / 30s",
                                           "PvP ZONE",
                                           "CONTEST  60s  |  Fish: 0  |  Best: 0",
                                           "YOU DIED",
                                           "CRIMINAL",
                                           "WAVE",
                                           "[CANNON] RMB to Fire!",
                                           "50%",
                                           "3 HIT COMBO",
                                           "SHIELD",
                                           "BRN"};
    EXPECT_EQ(firstTexts(), want);
    // A line that is not in the water, and a bite being resolved.
    g_flushes.clear();
    rest();
    g_fishState = 1;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_TRUE(g_flushes.empty());
    g_fishState = 3;
    g_fishBite = true;
    drawActivityReadouts(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 0.0f, 0.0f, record);
    EXPECT_EQ(firstTexts(), std::vector<std::string>{"!! FISH ON LINE - RIGHT CLICK !!"});
}

namespace {
TEST_F(Readouts, TheDeathVeilNamesTheCauseCentredUnderTheWords) {
    Built b;
    buildDeathReadout(ACTIVITY_READOUTS_W, ACTIVITY_READOUTS_H, 3.0f, "Drowned", b.rects, b.glyphs);
    ASSERT_EQ(b.texts().size(), 2u);
    EXPECT_EQ(b.texts()[0].s, "YOU DIED");
    EXPECT_EQ(b.texts()[1].s, "Drowned");
    EXPECT_FLOAT_EQ(b.texts()[1].x, ACTIVITY_READOUTS_W / 2.0f - 35.0f);
    EXPECT_LT(b.texts()[1].y, b.texts()[0].y);
}
}  // namespace
