/*
 * Tests an NPC's context menu at three levels: which labels its state gives, where the rows lie
 * and which one a point hits, and what rectangles and glyphs are built for it. The press tests
 * take the whole path: they set the global target and open flag, send a click through the game and
 * check the state that the action leaves. The panel's size follows from the row count, so a test
 * must build its layout with as many rows as the NPC's menu has. Y grows upwards, so row 1 has the
 * highest y.
 */
#include <string>
#include <vector>

#include "ui/hud/hud_probe.h"
#include "panels_fixture.h"
#include "ui/panels/npc_context_menu.h"
#include "ui/panels/npc_menu_items.h"

namespace {

using Labels = std::vector<std::string>;

// Copies the labels into strings so that the comparison goes by text; two vectors of const char*
// would compare addresses. The order is kept, so a label in the wrong place fails just as a
// missing one does.
Labels labelsOf(const NPC& n) {
    Labels out;
    for (const char* l : npcMenuItems(n)) out.emplace_back(l);
    return out;
}

// Each row starts from a default NPC and sets only the fields that should decide its menu. Two
// limits are pinned from both sides: bond 20 gives no PRAISE but 20.5 does, so that limit is
// exclusive, while affinity 79 gives no PROPOSE and 80 does, so that one is inclusive. Companions
// get the reaction rows without such a bond, and marriage takes PROPOSE away even at affinity 100.
TEST(NpcMenuItems, EachKindOfNpcGetsItsRows) {
    // Shared by several rows, because the split is not human against the rest: a skeleton, a
    // goblin and a hostile wolf get this list too, while sheep and bunnies get FEED and the disk
    // rows.
    const Labels VILLAGER = {"TALK", "QUEST", "GIFT", "BUILD COLONY", "ATTACK", "INSPECT", "BATTLE"};
    struct Row {
        const char* what;
        MobKind kind;
        std::function<void(NPC&)> dress;
        Labels want;
    };
    // TRADE follows hasShop and not shopOpen: the sleeping merchant keeps the row, and any refusal
    // is left to the action. On the disk a companion has RELEASE FROM DISK where it would
    // otherwise have CAPTURE TO DISK, and owner 0 and owner 1 get the same rows.
    const Row rows[] = {
        {"caged dragon", MobKind::Dragon, [](NPC& n) { n.captive = true; }, {"TALK", "FREE DRAGON"}},
        {"freed dragon", MobKind::Dragon, [](NPC&) {}, {"TALK"}},
        {"tamed sheep", MobKind::Sheep, [](NPC& n) { n.bond = 20.5f; },
         {"TALK", "FEED", "ATTACK", "CAPTURE TO DISK", "BATTLE", "PRAISE", "PLAY", "SCOLD", "DANCE"}},
        {"sheep at bond 20", MobKind::Sheep, [](NPC& n) { n.bond = 20.0f; },
         {"TALK", "FEED", "ATTACK", "CAPTURE TO DISK", "BATTLE"}},
        {"companion on the disk", MobKind::Sheep, [](NPC& n) { n.isCompanion = true, n.onDisk = true, n.owner = 1; },
         {"TALK", "FEED", "ATTACK", "STORAGE", "RELEASE FROM DISK", "BATTLE", "PRAISE", "PLAY", "SCOLD", "DANCE"}},
        {"companion in the world", MobKind::Bunny, [](NPC& n) { n.isCompanion = true, n.owner = 1; },
         {"TALK", "FEED", "ATTACK", "STORAGE", "CAPTURE TO DISK", "BATTLE", "PRAISE", "PLAY", "SCOLD", "DANCE"}},
        {"skeleton", MobKind::Skeleton, [](NPC&) {}, VILLAGER},
        {"wild sheep, no taming", MobKind::Sheep, [](NPC&) {}, {"TALK", "FEED", "ATTACK", "CAPTURE TO DISK", "BATTLE"}},
        {"the player's sheep off the disk", MobKind::Sheep, [](NPC& n) { n.isCompanion = true, n.owner = 0; },
         {"TALK", "FEED", "ATTACK", "STORAGE", "CAPTURE TO DISK", "BATTLE", "PRAISE", "PLAY", "SCOLD", "DANCE"}},
        {"hostile wolf", MobKind::Wolf, [](NPC&) {}, VILLAGER},
        {"wolf with a shop", MobKind::Wolf, [](NPC& n) { n.hasShop = true; },
         {"TALK", "TRADE", "QUEST", "GIFT", "BUILD COLONY", "ATTACK", "INSPECT", "BATTLE"}},
        {"goblin", MobKind::Goblin, [](NPC&) {}, VILLAGER},
        {"villager at affinity 79", MobKind::Human, [](NPC& n) { n.affinity = 79; }, VILLAGER},
        {"villager at affinity 80", MobKind::Human, [](NPC& n) { n.affinity = 80; },
         {"TALK", "QUEST", "GIFT", "PROPOSE", "BUILD COLONY", "ATTACK", "INSPECT", "BATTLE"}},
        {"married villager", MobKind::Human, [](NPC& n) { n.affinity = 100, n.married = true; }, VILLAGER},
        {"sleeping merchant", MobKind::Human, [](NPC& n) { n.hasShop = true, n.sleeping = true, n.shopOpen = false; },
         {"TALK", "TRADE", "QUEST", "GIFT", "BUILD COLONY", "ATTACK", "INSPECT", "BATTLE"}},
    };
    ASSERT_EQ(mobDesc(MobKind::Wolf).disposition, 2);  // the wolf row is about a hostile animal
    // Ten rows make a menu 32 x 11 + 8 = 360 high.
    const NpcMenuLayout ten = npcMenuLayout(1280, 720, 10);
    EXPECT_FLOAT_EQ(ten.panel().h, 360.0f);
    // The panel is centred, so 180 pixels are left below it and as many above.
    EXPECT_FLOAT_EQ(ten.y0, (720 - 360) / 2.0f);
    for (const Row& r : rows) {
        NPC n;
        n.kind = r.kind;
        r.dress(n);
        EXPECT_EQ(labelsOf(n), r.want) << r.what;
    }
}

struct NpcMenu : PanelGame {
    // The centre of row i (1-based) of a menu with `rows` rows.
    static glm::vec2 rowCentre(int w, int h, int rows, int i) {
        // The count must match the open menu. The panel is centred and each row adds 32 to its
        // height, so one row too many would put its top edge, and the rows hung from it, 16 pixels
        // too high.
        const PmBtn b = npcMenuLayout(w, h, rows).button(i);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // Opens the menu by its two globals alone, without drawing a frame first. The id comes back so
    // that an add() can be nested in the call.
    NpcId openOn(NpcId id) {
        g_npcMenuTarget = id;
        g_npcMenuOpen = true;
        return id;
    }
};

// The nine rows of a tamed animal: a press at row i's centre runs action i.
TEST_F(NpcMenu, APressOnARowRunsItsAction) {
    struct Case {
        const char* label;
        std::function<bool(PanelGame&, const NPC&)> done;
    };
    // Kept in menu order, since entry i - 1 is paired with row i. Each check looks for an effect
    // that tells its action from the others: the one carrot takes bond from 20.5 to 40.5 and
    // leaves the slot empty, and BATTLE shows itself by its refusal, as the player has no
    // companion to send.
    const Case cases[] = {
        {"TALK", [](PanelGame&, const NPC& n) { return g_dialogueOpen && g_dialogueNPC == n.id; }},
        {"FEED", [](PanelGame& g, const NPC& n) { return n.bond == 40.5f && g.hotbar.slots[0].empty(); }},
        {"ATTACK", [](PanelGame&, const NPC& n) { return n.hp < n.maxHp && n.provokedTimer == 30.0f; }},
        {"CAPTURE TO DISK", [](PanelGame&, const NPC& n) { return n.onDisk && n.isCompanion; }},
        {"BATTLE", [](PanelGame& g, const NPC&) { return g.firstNotice() == "Your companion is unavailable for battle!"; }},
        {"PRAISE", [](PanelGame&, const NPC& n) { return n.companionReaction == 1; }},
        {"PLAY", [](PanelGame&, const NPC& n) { return n.companionReaction == 2; }},
        {"SCOLD", [](PanelGame&, const NPC& n) { return n.companionReaction == 3; }},
        {"DANCE", [](PanelGame&, const NPC& n) { return n.companionReaction == 6; }},
    };
    // The second window size catches hit areas that are tied to one resolution.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        for (int i = 1; i <= 9; ++i) {
            SCOPED_TRACE(std::to_string(w) + " row " + cases[i - 1].label);
            // Each round starts clean, or it could pass on what an earlier one left, such as an
            // open dialogue or an old notice. The carrot is handed out again because FEED eats it.
            resetPanels();
            g_questNotifs.clear();
            holdItem(IT_CARROT);
            const NpcId id = openOn(add(MobKind::Sheep, [](NPC& n) { n.bond = 20.5f; }));
            // If the menu's order and the table differ, the press would be judged by another row's
            // check, so the test stops here.
            ASSERT_EQ(std::string(npcMenuItems(npc(id))[i - 1]), cases[i - 1].label);
            const glm::vec2 c = rowCentre(w, h, 9, i);
            press(c.x, c.y, w, h);
            EXPECT_FALSE(g_npcMenuOpen);
            EXPECT_TRUE(cases[i - 1].done(*this, npc(id)));
            // The CAPTURE TO DISK round turns its sheep into a companion, which must not still be
            // there when BATTLE expects none available.
            npcs.remove(id);
        }
    }
}

// Presses that hit no row close the menu and change nothing.
TEST_F(NpcMenu, APressOnNoRowOnlyClosesTheMenu) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        // Seven rows, because the plain human added below has no shop and too little affinity for
        // PROPOSE.
        const NpcMenuLayout l = npcMenuLayout(w, h, 7);
        const float mid = l.x0 + 100;
        struct Spot {
            const char* what;
            float x, y;
        };
        // The first four spots and the last lie within the panel's width and miss by their y;
        // "left of the panel" is level with row 5 and misses by x alone.
        const Spot spots[] = {
            {"gap between rows 3 and 4", mid, l.button(3).y - 1},
            {"header band", mid, l.top - 10},
            {"between header and row 1", mid, l.top - 25},
            {"below the last row", mid, l.button(7).y - 2},
            {"left of the panel", l.x0 - 1, l.button(5).y + 15},
            {"above the panel", mid, l.top + 5},
        };
        for (const Spot& s : spots) {
            SCOPED_TRACE(std::to_string(w) + " " + s.what);
            const NpcId id = openOn(add(MobKind::Human));
            const float hp = npc(id).hp;
            g_questNotifs.clear();
            // Row 0 means no row. Asking the hit test before pressing shows whether a failure lies
            // in the geometry or in the handling of the click.
            EXPECT_EQ(npcMenuRowAt(l, s.x, s.y), 0);
            press(s.x, s.y, w, h);
            EXPECT_FALSE(g_npcMenuOpen);
            EXPECT_FALSE(g_dialogueOpen);
            // ATTACK is among this menu's rows, so unchanged hp shows that it did not run.
            EXPECT_EQ(npc(id).hp, hp);
            EXPECT_TRUE(g_questNotifs.empty());
            npcs.remove(id);
        }
        // The band's edges belong to the row (row 1's top edge, row 2's bottom edge).
        EXPECT_EQ(npcMenuRowAt(l, l.x0, l.top - 26), 1);
        // Rows repeat every 32 pixels, so row 2's band runs from top - 58 to top - 88: 30 high,
        // with 2 pixels of gap before the next.
        EXPECT_EQ(npcMenuRowAt(l, l.x0 + 200, l.top - 88), 2);
    }
}

TEST_F(NpcMenu, TheMenuIsDrawnInItsRectangleWithItsRows) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.name = "Mira", n.hasShop = true; });
    std::vector<float> rects, glyphs;
    const NpcMenuLayout l = npcMenuLayout(1280, 720, 8);
    // Row 2 is TRADE, as the shop puts it right after TALK. The pointer is placed 10 pixels inside
    // its button to light it.
    const PmBtn hovered = l.button(2);
    buildNpcContextMenu(1280, 720, npc(id), hovered.x + 10, hovered.y + 10, rects, glyphs);
    const std::vector<Box> boxes = boxesOf(rects);
    const std::vector<Text> texts = textsOf(glyphs);
    ASSERT_FALSE(boxes.empty());
    // The body first, 200 wide and 32 (n + 1) + 8 high, centred.
    EXPECT_TRUE(near(boxes[0].x, 540) && near(boxes[0].w, 200) && near(boxes[0].h, 296)) << boxes[0].x;
    EXPECT_TRUE(near(boxes[0].y, 212));
    const Text* title = findText(texts, "Mira");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(near(title->x, 546) && near(title->y, 508 - 18));
    const Text* trade = findText(texts, "TRADE");
    ASSERT_NE(trade, nullptr);
    // Labels are centred at 8.8 pixels a character: TRADE is 44 wide and starts at 540 + 78 = 618.
    EXPECT_TRUE(near(trade->x, 540 + (200 - 8.8f * 5) / 2) && near(trade->y, 508 - 64 - 17));
    EXPECT_TRUE(near(trade->r, 1.0f) && near(trade->g, 0.85f));  // hovered label
    const Text* talk = findText(texts, "TALK");
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(near(talk->r, 0.8f) && near(talk->g, 0.7f));
    const Text* battle = findText(texts, "BATTLE");
    ASSERT_NE(battle, nullptr);
    // BATTLE has a colour of its own even when it is not hovered.
    EXPECT_TRUE(near(battle->r, 0.9f) && near(battle->g, 0.7f) && near(battle->b, 0.1f));
}

// A row lights across the menu's whole width, as far as its band takes a
// press: 2 pixels past its button on either side too.
TEST_F(NpcMenu, ARowLightsWhereverItsBandTakesAPress) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.name = "Mira", n.hasShop = true; });
    const NpcMenuLayout l = npcMenuLayout(1280, 720, 8);
    const float y = l.button(2).y + 10;
    struct Spot {
        const char* what;
        float x;
        bool lit;
    };
    const Spot spots[] = {
        {"the menu's left edge", l.x0, true},          {"left of the button", l.x0 + 1, true},
        {"the button's middle", l.x0 + 100, true},     {"right of the button", l.x0 + 199, true},
        {"the menu's right edge", l.x0 + 200, true},   {"just off the menu, left", l.x0 - 0.5f, false},
        {"just off the menu, right", l.x0 + 200.5f, false},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        // Ties the drawing to the hit test: what is lit must be exactly what a press would choose.
        // Both edges count as inside, and half a pixel further is outside.
        ASSERT_EQ(npcMenuRowAt(l, s.x, y) == 2, s.lit);
        std::vector<float> rects, glyphs;
        buildNpcContextMenu(1280, 720, npc(id), s.x, y, rects, glyphs);
        const std::vector<Text> texts = textsOf(glyphs);
        const Text* trade = findText(texts, "TRADE");
        ASSERT_NE(trade, nullptr);
        EXPECT_EQ(near(trade->r, 1.0f) && near(trade->g, 0.85f), s.lit);
        // The lit row's button: its hover fill, lightened.
        bool litFill = false;
        // Searches all boxes for the fill by place and colour, so the test does not depend on the
        // order in which buttons are drawn.
        for (const Box& b : boxesOf(rects))
            litFill = litFill || (near(b.x, l.x0 + 2) && near(b.y, l.button(2).y) && near(b.r, 0.30f) &&
                                  near(b.g, 0.22f) && near(b.b, 0.38f));
        EXPECT_EQ(litFill, s.lit);
    }
}

// The title handed to the frame is cut at 127 bytes (a scholar's with its
// " [Scholar]" mark); the frame then cuts it with "..." so that it ends inside
// the 200-pixel menu, where a long name once ran far past the menu's edge.
TEST_F(NpcMenu, AScholarsTitleIsCutAt127Characters) {
    struct Case {
        const char* what;
        int trait;
        std::string name, built, drawn;
        float r, g, b;
    };
    // The long scholar's name makes 130 + 10 = 140 characters, so the cut at 127 loses the mark,
    // though the scholar's colour stays. In the frame 23 characters fit: 23 are drawn whole, while
    // 24 become 20 and three dots, again 23.
    const Case cases[] = {
        {"scholar, 130-character name", 6, std::string(130, 'a'), std::string(127, 'a'),
         std::string(20, 'a') + "...", 0.55f, 0.8f, 1.0f},
        {"plain, 130-character name", 0, std::string(130, 'b'), std::string(127, 'b'), std::string(20, 'b') + "...",
         0.9f, 0.75f, 1.0f},
        {"scholar, short name", 6, "Sage", "Sage [Scholar]", "Sage [Scholar]", 0.55f, 0.8f, 1.0f},
        {"plain, name that just fits", 0, std::string(23, 'M'), std::string(23, 'M'), std::string(23, 'M'), 0.9f,
         0.75f, 1.0f},
        {"plain, one character too long", 0, std::string(24, 'M'), std::string(24, 'M'), std::string(20, 'M') + "...",
         0.9f, 0.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NpcId id = add(MobKind::Human, [&](NPC& n) { n.trait = c.trait, n.name = c.name; });
        EXPECT_EQ(npcMenuTitle(npc(id)), c.built);
        std::vector<float> rects, glyphs;
        // The title is the first text built, which is why texts[0] is checked below.
        buildNpcContextMenu(1280, 720, npc(id), 0, 0, rects, glyphs);
        const std::vector<Text> texts = textsOf(glyphs);
        ASSERT_FALSE(texts.empty());
        const PmBtn menu = npcMenuLayout(1280, 720, static_cast<int>(npcMenuItems(npc(id)).size())).panel();
        EXPECT_EQ(texts[0].s, c.drawn);
        EXPECT_TRUE(near(texts[0].x, menu.x + 6) && near(texts[0].y, menu.y + menu.h - 18));
        EXPECT_LE(texts[0].right(), menu.x + menu.w);
        EXPECT_TRUE(near(texts[0].r, c.r) && near(texts[0].g, c.g) && near(texts[0].b, c.b));
        npcs.remove(id);
    }
}

TEST_F(NpcMenu, TheGameFillsItsSlotsAndAGoneTargetDrawsNothing) {
    ASSERT_TRUE(g_inputHooks.dialogueKeys);
    int flushes = 0;
    // The callback captures nothing and reaches the counter through this static pointer, so it can
    // also be passed where a plain function pointer is wanted.
    static int* s_flushes = nullptr;
    s_flushes = &flushes;
    const PmFlushFn count = [](const std::vector<float>&, const std::vector<float>&, int, int) { ++*s_flushes; };
    g_npcMenuTarget = add(MobKind::Human);
    drawNpcContextMenu(1280, 720, count);
    EXPECT_EQ(flushes, 1);
    npcs.remove(g_npcMenuTarget);
    drawNpcContextMenu(1280, 720, count);
    // Still one: with the target removed, the draw returns without flushing anything.
    EXPECT_EQ(flushes, 1);
}

}  // namespace
