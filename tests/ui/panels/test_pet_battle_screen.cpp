// The pet battle screen read back without GL: its layout against the areas
// its press handler accepts, the bars, tags, marks and cards it draws, and
// the presses through the game's click list.
#include <cmath>
#include <string>
#include <vector>

#include "ui/hud/hud_probe.h"
#include "input/panel_keys.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "panels_fixture.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/pet_battle_screen.h"
#include "ui/panels/pet_battle_wiring.h"

namespace {

// Tests work on two sets of creatures: the ones in the world, reached by npc(wolf), and the
// battle's copies in the globals. The ids stay NO_NPC until openWildBattle has run.
struct Battle : PanelGame {
    NpcId wolf = NO_NPC, sheep = NO_NPC;

    void SetUp() override {
        PanelGame::SetUp();
        installPetBattleScreens();
        resetBattle();
    }
    void TearDown() override {
        resetBattle();
        PanelGame::TearDown();
    }
    // Runs before and after each test, because the battle state is global and would otherwise leak
    // into the next one.
    static void resetBattle() {
        g_petBattleOpen = g_battleBagOpen = g_battleUseAnimalNPCs = g_battlePlayerWon = false;
        g_battlePhase = 0;
        g_battleChosenMove = 0;
        g_battleAnimTimer = 0.0f;
        g_battleLog.clear();
        g_battlePlayerAnimalNPC = NPC{};
        g_battleEnemyAnimalNPC = NPC{};
        g_petBattlePlayer = g_petBattleEnemy = g_battleCompanionId = 0;
    }
    NpcId companion(MobKind kind, std::vector<PetPower> powers, glm::vec3 pos = {BASE + 2.5f, FLOOR_Y + 1.0f, BASE + 0.5f}) {
        return add(
            kind,
            [&](NPC& n) {
                n.isCompanion = true;
                n.owner = 0;
                n.persistent = true;
                n.powers = powers;
            },
            pos);
    }
    // A wild battle of copies, opened as the context menu's BATTLE opens it.
    void openWildBattle(std::vector<PetPower> powers = {PP_TACKLE}) {
        // Only the sheep is handed to npcWildBattle, which finds the player's fighter itself. The
        // wolf therefore has to be in the world first.
        wolf = companion(MobKind::Wolf, powers);
        sheep = add(MobKind::Sheep);
        npcWildBattle(sheep);
        // A fatal failure here returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(g_petBattleOpen);
        ASSERT_TRUE(g_battleUseAnimalNPCs);
    }
    // The battle's copy, not the creature in the world. Changes to it reach npc(wolf) only if the
    // battle writes them back.
    NPC& mine() { return g_battlePlayerAnimalNPC; }
    // The button row depends on how many powers the copy has now, so a layout taken before the
    // powers change is out of date.
    PetBattleLayout layout(int w = 1280, int h = 720) {
        return petBattleLayout(w, h, static_cast<int>(mine().powers.size()));
    }
    // Presses the middle of a button by way of the click list. Tests that need exact edges call
    // press or handlePetBattleClick with their own coordinates.
    void pressAt(const PmBtn& b, int w = 1280, int h = 720) { press(b.x + b.w / 2, b.y + b.h / 2, w, h); }
    // Builds the lists for the current battle state. Tests pass -1, -1 for a pointer that is over
    // nothing.
    PetBattleLists overlay(float mx, float my, int w = 1280, int h = 720) {
        PetBattleLists o;
        buildPetBattleOverlay(w, h, g_battleEnemyAnimalNPC, mine(), mx, my, battleBagHotbar(), o);
        return o;
    }
    void putInSlot(int k, ItemType it, int count) {
        // Clears the slot first so that no block from an earlier use stays beside the item.
        hotbar.slots[k] = HotbarSlot{};
        hotbar.slots[k].item = it;
        hotbar.slots[k].count = count;
    }
};

bool sameBox(const Box& b, const PmBtn& r) {
    return near(b.x, r.x) && near(b.y, r.y) && near(b.w, r.w) && near(b.h, r.h);
}
bool drawn(const std::vector<Box>& boxes, const PmBtn& r) {
    for (const Box& b : boxes)
        if (sameBox(b, r)) return true;
    return false;
}
// Returns the first match in drawing order, so for a full health bar it finds the back and not the
// fill. The pointer is into the caller's vector, which must outlive it; null means no such box.
const Box* boxAt(const std::vector<Box>& boxes, float x, float y, float w, float h) {
    for (const Box& b : boxes)
        if (near(b.x, x) && near(b.y, y) && near(b.w, w) && near(b.h, h)) return &b;
    return nullptr;
}

// What one press did, read from the battle state: the button it took
// (a power index, RUN or BAG), or -1 when nothing changed.
int pressedButton(int n) {
    // The order matters: a closed battle is RUN whatever the other flags say. With 3 powers the
    // results are 0 to 2 for the powers, 3 for RUN and 4 for BAG. The caller must reset the state
    // before each press.
    if (!g_petBattleOpen) return n;          // RUN
    if (g_battlePhase == 1) return g_battleChosenMove;
    if (g_battleBagOpen) return n + 1;       // BAG (opened from closed)
    return -1;
}

}  // namespace

// For 0..6 powers, both window sizes and the bag open and closed: each
// button drawn is exactly the area the press handler takes for it, and
// nothing else on the button row (or anywhere between the buttons) acts.
TEST_F(Battle, EveryButtonDrawnIsTheAreaItsPressTakes) {
    openWildBattle();
    const std::vector<PetPower> all = {PP_TACKLE, PP_GROWL, PP_POUNCE, PP_SING, PP_HEADBUTT, PP_TAILSWIPE};
    for (int n = 0; n <= 6; ++n)
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}})
            for (bool bag : {false, true}) {
                SCOPED_TRACE("powers " + std::to_string(n) + " at " + std::to_string(w) + " x " +
                             std::to_string(h) + (bag ? " bag open" : " bag closed"));
                // Sets the number of powers directly on the copy, so one opened battle serves all
                // the cases.
                mine().powers.assign(all.begin(), all.begin() + n);
                // This flag only affects what is drawn below; the press loop closes the bag before
                // each press so that BAG can be recognised by its opening.
                g_battleBagOpen = bag;
                g_battlePhase = 0;
                const PetBattleLayout l = layout(w, h);
                const std::vector<Box> boxes = boxesOf(overlay(-1, -1, w, h).rects);
                std::vector<PmBtn> buttons;
                // The powers come first, then RUN and BAG, which makes n + 2 buttons.
                for (int i = 0; i < n + 2; ++i) {
                    const PmBtn b = l.button(i);
                    EXPECT_TRUE(drawn(boxes, b)) << "button " << i;
                    EXPECT_GE(b.x, l.ox) << "button " << i << " left of the panel";
                    EXPECT_LE(b.x + b.w, l.ox + 780.0f) << "button " << i << " right of the panel";
                    buttons.push_back(b);
                }
                // Half-pixel steps across the row's band and a margin round it.
                for (float y = l.oy + 44; y <= l.oy + 84; y += 0.5f)
                    for (float x = l.ox - 4; x <= l.ox + 784; x += 0.5f) {
                        // The expected result comes from the rectangles that were just found among
                        // the drawn boxes, so drawing and pressing are compared through the same
                        // numbers.
                        int want = -1;
                        for (int i = 0; i < n + 2; ++i)
                            if (buttons[i].contains(x, y)) want = i;
                        // The previous press may have closed the battle, started a turn or opened
                        // the bag, so all of it is put back for each point.
                        g_petBattleOpen = true;
                        g_battlePhase = 0;
                        g_battleBagOpen = false;
                        // No button has the index -7. A handler that started the turn without
                        // storing a move would be caught as a mismatch.
                        g_battleChosenMove = -7;
                        handlePetBattleClick(x, y, w, h);
                        const int got = pressedButton(n);
                        if (got != want) {
                            ADD_FAILURE() << "press at (" << x << ", " << y << "): took " << got << ", drawn " << want;
                            // Leaves the whole test at the first mismatch; one misplaced edge
                            // would otherwise report a failure for each half pixel along it.
                            return;
                        }
                    }
            }
}

TEST_F(Battle, WithoutPowersRunAndBagAreCentred) {
    openWildBattle({});
    // With no powers, RUN is button 0 and BAG is button 1. RUN runs from 272 to 384, so it is 112
    // wide and ends 6 short of the panel's middle at 390.
    const PetBattleLayout l = layout();
    EXPECT_FLOAT_EQ(l.button(l.runButton()).x, l.ox + 272.0f);
    EXPECT_FLOAT_EQ(l.button(l.runButton()).x + l.button(l.runButton()).w, l.ox + 384.0f);
    const std::vector<Text> t = textsOf(overlay(-1, -1).glyphs);
    ASSERT_NE(findText(t, "RUN"), nullptr);
    EXPECT_FLOAT_EQ(findText(t, "RUN")->x, l.ox + 272.0f + 44.0f);
}

TEST_F(Battle, SixPowersShrinkThePitchSoTheFirstButtonLiesOnThePanel) {
    // Only the number of powers matters here, not which ones they are.
    openWildBattle({1, 2, 5, 6, 7, 8});
    const PetBattleLayout l = layout(800, 600);
    // Six powers with RUN and BAG make eight buttons: 780 / 8 = 97.5 for each, of which 6 is the
    // gap, leaving 91.5.
    EXPECT_FLOAT_EQ(l.pitch, 97.5f);
    EXPECT_FLOAT_EQ(l.buttonW, 91.5f);
    EXPECT_FLOAT_EQ(l.button(0).x, l.ox);
    // On an 800-wide window the panel starts at x 10: the first button is on screen.
    EXPECT_GE(l.button(0).x, 0.0f);
}

TEST_F(Battle, HealthBarsFillByShareInTheirColours) {
    openWildBattle();
    const PetBattleLayout l = layout();
    NPC& foe = g_battleEnemyAnimalNPC;
    // Both bars are full, so back and fill have the same rectangle and only the order of drawing
    // tells them apart.
    foe.hp = foe.maxHp = 30.0f;
    mine().hp = mine().maxHp = 40.0f;
    std::vector<Box> b = boxesOf(overlay(-1, -1).rects);
    const Box* foeFill = boxAt(b, l.ox + 24, l.oy + 216, 230, 12);
    ASSERT_NE(foeFill, nullptr);
    // The back is drawn first at the same place; the fill comes after it.
    const Box* foeBack = foeFill;
    // No break on purpose: the last match wins, which is the box drawn on top.
    for (const Box& x : b)
        if (near(x.x, l.ox + 24) && near(x.y, l.oy + 216) && near(x.w, 230)) foeFill = &x;
    EXPECT_NE(foeBack, foeFill);
    EXPECT_NEAR(foeFill->r, 0.5f, 1e-5f);
    EXPECT_NEAR(foeFill->g, 0.7f, 1e-5f);
    EXPECT_NEAR(foeFill->b, 0.1f, 1e-5f);
    const Box* mineFill = nullptr;
    for (const Box& x : b)
        if (near(x.x, l.ox + 526) && near(x.y, l.oy + 216) && near(x.w, 230)) mineFill = &x;
    ASSERT_NE(mineFill, nullptr);
    EXPECT_NEAR(mineFill->r, 0.1f, 1e-5f);
    EXPECT_NEAR(mineFill->g, 0.9f, 1e-5f);

    // Zero and below zero must both give an empty bar; the -3 would give a negative width if the
    // share were not held at 0.
    foe.hp = 0.0f;
    mine().hp = -3.0f;
    b = boxesOf(overlay(-1, -1).rects);
    int foeRects = 0, mineRects = 0;
    for (const Box& x : b) {
        if (near(x.x, l.ox + 24) && near(x.y, l.oy + 216) && near(x.h, 12)) {
            ++foeRects;
            // The first rectangle at this place is the back and the second is the fill, which has
            // turned red by the time the share reaches 0.
            if (foeRects == 2) {
                EXPECT_FLOAT_EQ(x.w, 0.0f);
                EXPECT_NEAR(x.r, 0.9f, 1e-5f);
                EXPECT_NEAR(x.g, 0.1f, 1e-5f);
            }
        }
        // The count goes up only when the position and height match, because the increment stands
        // last in the chain. The width is checked on the second match, the fill.
        if (near(x.x, l.ox + 526) && near(x.y, l.oy + 216) && near(x.h, 12) && ++mineRects == 2)
            EXPECT_FLOAT_EQ(x.w, 0.0f);
    }
    EXPECT_EQ(foeRects, 2);
    EXPECT_EQ(mineRects, 2);
    EXPECT_NE(findText(textsOf(overlay(-1, -1).glyphs), "0 / 30"), nullptr);
}

// Each side's "hp / max" stands in the middle of its bar, short or long: a
// centre worked out at more than half a glyph a character pulls it left.
TEST_F(Battle, HealthFiguresStandCentredOnTheirBars) {
    openWildBattle();
    const PetBattleLayout l = layout();
    struct Case {
        float foeHp, foeMax, myHp, myMax;
        const char *foeText, *myText;
    };
    const Case cases[] = {
        {5, 9, 0, 8, "5 / 9", "0 / 8"},
        {1250, 12000, 30000, 30000, "1250 / 12000", "30000 / 30000"},
    };
    // The first case has five characters a side and the second twelve, so an error that grows with
    // the length of the text shows in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myText);
        g_battleEnemyAnimalNPC.hp = c.foeHp;
        g_battleEnemyAnimalNPC.maxHp = c.foeMax;
        mine().hp = c.myHp;
        mine().maxHp = c.myMax;
        const std::vector<Text> t = textsOf(overlay(-1, -1).glyphs);
        const Text* foe = findText(t, c.foeText);
        const Text* my = findText(t, c.myText);
        ASSERT_NE(foe, nullptr);
        ASSERT_NE(my, nullptr);
        // The midpoint of the text against the midpoint of the bar: the bar starts at 24 and is
        // 230 wide, so its middle is 24 + 115 = 139.
        EXPECT_NEAR((foe->x + foe->right()) / 2, l.ox + 24 + 115, 1.0f);
        EXPECT_NEAR((my->x + my->right()) / 2, l.ox + 526 + 115, 1.0f);
    }
}

TEST_F(Battle, StatusTagsRunFromTheBoxEdgeInOrder) {
    openWildBattle();
    const PetBattleLayout l = layout();
    // Two effects on each side, to check that the second tag starts where the first one ends.
    g_battleEnemyAnimalNPC.battleBurn = 2.0f;
    g_battleEnemyAnimalNPC.battleWeak = 1.0f;
    mine().stagger = 1.0f;
    mine().battleDodge = 1.0f;
    const std::vector<Text> t = textsOf(overlay(-1, -1).glyphs);
    struct Want {
        const char* word;
        float x;
    } wants[] = {{"BURN", l.ox + 24 + 2}, {"WEAK", l.ox + 24 + 34 + 2}, {"STUN", l.ox + 526 + 2},
                 {"DODGE", l.ox + 526 + 42 + 2}};
    // Each tag starts 4 after the one before it and its word stands 2 inside. BURN is 30 wide, so
    // WEAK starts at 24 + 34 = 58 with its word at 60; STUN moves DODGE on by 42.
    for (const Want& w : wants) {
        const Text* s = findText(t, w.word);
        ASSERT_NE(s, nullptr) << w.word;
        EXPECT_FLOAT_EQ(s->x, w.x) << w.word;
        EXPECT_FLOAT_EQ(s->y, l.oy + 200) << w.word;
    }
    EXPECT_EQ(findText(t, "SLOW"), nullptr);
    const std::vector<Box> b = boxesOf(overlay(-1, -1).rects);
    EXPECT_NE(boxAt(b, l.ox + 24, l.oy + 198, 30, 14), nullptr);
    EXPECT_NE(boxAt(b, l.ox + 58, l.oy + 198, 38, 14), nullptr);
}

TEST_F(Battle, EvolutionStageTwoShowsTwoSquaresAndEvoII) {
    openWildBattle();
    const PetBattleLayout l = layout();
    NPC& foe = g_battleEnemyAnimalNPC;
    foe.evolutionStage = 2;
    foe.gemColor[0] = 0.2f, foe.gemColor[1] = 0.4f, foe.gemColor[2] = 0.9f;
    const PetBattleLists o = overlay(-1, -1);
    const std::vector<Box> b = boxesOf(o.rects);
    // The squares are 11 wide and 14 apart: 24, 38 and then 52, which must stay empty at stage
    // two.
    EXPECT_NE(boxAt(b, l.ox + 24, l.oy + 442, 11, 11), nullptr);
    EXPECT_NE(boxAt(b, l.ox + 38, l.oy + 442, 11, 11), nullptr);
    EXPECT_EQ(boxAt(b, l.ox + 52, l.oy + 442, 11, 11), nullptr);
    const std::vector<Text> texts = textsOf(o.glyphs);  // kept: evo points into it
    const Text* evo = findText(texts, "Evo II");
    ASSERT_NE(evo, nullptr);
    // The text follows the squares: 24 + 2 * 14 + 4 = 56, the same as 28 + 28.
    EXPECT_FLOAT_EQ(evo->x, l.ox + 28 + 28);
    // The label takes its blue from the gem colour set above.
    EXPECT_NEAR(evo->b, 0.9f, 1e-5f);
    foe.evolutionStage = 5;  // above three: three squares, "III"
    EXPECT_NE(findText(textsOf(overlay(-1, -1).glyphs), "Evo III"), nullptr);
    // A fourth square would stand at 24 + 3 * 14 = 66.
    EXPECT_EQ(boxAt(boxesOf(overlay(-1, -1).rects), l.ox + 66, l.oy + 442, 11, 11), nullptr);
}

TEST_F(Battle, HoverCardOnlyOverItsBoxAndAttackTenForNoDamage) {
    openWildBattle();
    const PetBattleLayout l = layout();
    // A damage of 0 is shown as an attack of 10, and a bond of 250 is shown as 100%.
    g_battleEnemyAnimalNPC.damage = 0.0f;
    g_battleEnemyAnimalNPC.bond = 250.0f;
    // This point lies below the fighters' boxes, so no card may appear.
    EXPECT_EQ(findText(textsOf(overlay(l.ox + 100, l.oy + 100).glyphs), "ATK: 10"), nullptr);
    const PetBattleLists o = overlay(l.ox + 24, l.oy + 460);  // the foe box's corner, included
    const std::vector<Text> t = textsOf(o.glyphs);
    const Text* atk = findText(t, "ATK: 10");
    ASSERT_NE(atk, nullptr);
    // The card's corner is at 260, 307, so this line stands 8 in and 78 up from it.
    EXPECT_FLOAT_EQ(atk->x, l.ox + 268);
    EXPECT_FLOAT_EQ(atk->y, l.oy + 385);
    EXPECT_NE(findText(t, "BOND: 100%"), nullptr);
    EXPECT_NE(boxAt(boxesOf(o.rects), l.ox + 260, l.oy + 307, 170, 96), nullptr);
    // The fraction is cut off, not rounded: 7.9 shows as 7.
    mine().damage = 7.9f;
    EXPECT_NE(findText(textsOf(overlay(l.ox + 600, l.oy + 300).glyphs), "ATK: 7"), nullptr);
}

TEST_F(Battle, NamePlatesAndAKindOutsideTheTable) {
    openWildBattle();
    npc(wolf).customName = "My Wolf";
    // The battle took its copy when it opened, so a name given to the wolf afterwards shows only
    // once the copy is taken again.
    mine() = npc(wolf);
    // With no name of its own the foe's plate falls back to the name of its kind.
    g_battleEnemyAnimalNPC.name.clear();
    std::vector<Text> t = textsOf(overlay(-1, -1).glyphs);
    EXPECT_NE(findText(t, "My Wolf  Lv.1"), nullptr);
    EXPECT_NE(findText(t, "Sheep  Lv.1"), nullptr);
    // A kind past the end of the table must give a question mark and not read beyond it.
    g_battleEnemyAnimalNPC.kind = static_cast<MobKind>(200);
    EXPECT_NE(findText(textsOf(overlay(-1, -1).glyphs), "?  Lv.1"), nullptr);
}

TEST_F(Battle, PhasesDrawButtonsBagOrBanner) {
    openWildBattle();
    const PetBattleLayout l = layout();
    // In phase 0 the open bag is drawn along with the power buttons, not in place of them.
    g_battleBagOpen = true;
    std::vector<Text> t = textsOf(overlay(-1, -1).glyphs);
    EXPECT_NE(findText(t, "[ESC or BAG to close]"), nullptr);
    EXPECT_NE(findText(t, "TACKLE"), nullptr);
    // The bag flag is still set. The phase alone has to hide the bag and the buttons while the
    // turn plays out.
    g_battlePhase = 1;
    t = textsOf(overlay(-1, -1).glyphs);
    EXPECT_EQ(findText(t, "TACKLE"), nullptr);
    EXPECT_EQ(findText(t, "USE ITEM ON COMPANION"), nullptr);
    EXPECT_EQ(findText(t, "CLOSE"), nullptr);
    g_battlePhase = 2;
    g_battlePlayerWon = true;
    const PetBattleLists o = overlay(-1, -1);
    EXPECT_NE(findText(textsOf(o.glyphs), "VICTORY!"), nullptr);
    EXPECT_TRUE(drawn(boxesOf(o.rects), l.closeButton()));
}

// The result screen's CLOSE: its fill, its rule along the top and its label
// where they always stood, lighter on all four edges of the rectangle the
// press handler takes and nowhere else.
TEST_F(Battle, CloseLightsUnderThePointerOverTheAreaItsPressTakes) {
    openWildBattle();
    g_battlePhase = 2;
    const PetBattleLayout l = layout();
    const PmBtn c = l.closeButton();
    // All four edges count as inside, so two opposite corners must light and points half a pixel
    // outside must not. Y grows upwards, which is why c.y is the lower edge.
    struct Case {
        const char* what;
        float x, y;
        bool lit;
    } cases[] = {
        {"away", -1, -1, false},
        {"lower-left corner", c.x, c.y, true},
        {"upper-right corner", c.x + c.w, c.y + c.h, true},
        {"just left", c.x - 0.5f, c.y + 10, false},
        {"just above", c.x + 10, c.y + c.h + 0.5f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const PetBattleLists o = overlay(k.x, k.y);
        const std::vector<Box> b = boxesOf(o.rects);
        const Box* fill = boxAt(b, c.x, c.y, c.w, c.h);
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->r, k.lit ? 0.25f : 0.15f, 1e-5f);
        EXPECT_NEAR(fill->g, k.lit ? 0.18f : 0.1f, 1e-5f);
        EXPECT_NEAR(fill->b, k.lit ? 0.4f : 0.22f, 1e-5f);
        EXPECT_NEAR(fill->a, 0.97f, 1e-5f);
        const Box* rule = boxAt(b, c.x, c.y + 28, c.w, 2);
        ASSERT_NE(rule, nullptr);
        // Both pointers are into the same vector, where a later element was drawn later.
        EXPECT_GT(rule, fill);  // drawn over the fill
        EXPECT_NEAR(rule->a, 0.8f, 1e-5f);
        const std::vector<Text> t = textsOf(o.glyphs);  // kept: label points into it
        const Text* label = findText(t, "CLOSE");
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->x, l.ox + 360);
        EXPECT_FLOAT_EQ(label->y, l.oy + 223);
        EXPECT_NEAR(label->scale, 1.1f, 1e-4f);  // read back from the glyph quads
        EXPECT_NEAR(label->r, k.lit ? 1.0f : 0.85f, 1e-5f);
        EXPECT_NEAR(label->g, k.lit ? 0.85f : 0.7f, 1e-5f);
        // A lit case closes the battle, so it has to be opened again before the next press.
        g_petBattleOpen = true;
        handlePetBattleClick(k.x, k.y, 1280, 720);
        // The same coordinates drive the drawing and the press, so a button that lights without
        // acting, or acts without lighting, fails here.
        EXPECT_EQ(g_petBattleOpen, !k.lit);
    }
}

// The window's title stands where it always stood, whole, over its bar.
TEST_F(Battle, TheTitleStandsWholeOnItsBar) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1120, 710}}) {
        PetBattleLists back;
        buildPetBattleBackdrop(w, h, back);
        // The number of powers only shapes the button row; the title and its bar need just the
        // panel's corner, so 0 will do.
        const PetBattleLayout l = petBattleLayout(w, h, 0);
        const std::vector<Text> t = textsOf(back.glyphs);
        // The title is the only text in the backdrop. The fatal check also protects the t[0] reads
        // below.
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].s, "* ANIMAL BATTLE *");
        EXPECT_FLOAT_EQ(t[0].x, l.ox + 302);
        EXPECT_FLOAT_EQ(t[0].y, l.oy + 494);
        EXPECT_NE(boxAt(boxesOf(back.rects), l.ox, l.oy + 484, 780, 36), nullptr) << "the bar";
        EXPECT_LE(t[0].right(), l.ox + 780);
    }
}

// ---- presses through the click list

TEST_F(Battle, APowerButtonStartsTheTurn) {
    openWildBattle({PP_TACKLE, PP_GROWL});
    // The bag starts open to show that choosing a power closes it.
    g_battleBagOpen = true;
    pressAt(layout().button(1));
    EXPECT_EQ(g_battlePhase, 1);
    EXPECT_EQ(g_battleChosenMove, 1);
    EXPECT_EQ(g_battleLog, "Attacking...");
    EXPECT_FALSE(g_battleBagOpen);
    EXPECT_FLOAT_EQ(g_battleAnimTimer, 0.0f);
    // While the turn plays out no press does anything.
    const PetBattleLayout l = layout();
    // This includes RUN, BAG and the other power: the battle stays open, the bag stays closed and
    // the chosen move stays 1.
    for (int i = 0; i < l.buttonCount(); ++i) pressAt(l.button(i));
    EXPECT_TRUE(g_petBattleOpen);
    EXPECT_FALSE(g_battleBagOpen);
    EXPECT_EQ(g_battleChosenMove, 1);
}

TEST_F(Battle, RunClosesWithNothingWrittenBack) {
    openWildBattle();
    // These changes are made to the copy only. RUN must drop them, so the wolf in the world keeps
    // its 20 hp and no experience.
    mine().hp = 3.0f;
    mine().companionXp = 99;
    pressAt(layout().button(layout().runButton()));
    EXPECT_FALSE(g_petBattleOpen);
    EXPECT_FALSE(g_battleBagOpen);
    EXPECT_FLOAT_EQ(npc(wolf).hp, 20.0f);
    EXPECT_EQ(npc(wolf).companionXp, 0);
}

TEST_F(Battle, BagTogglesAndItsItemsHealOrDoNothing) {
    openWildBattle();
    // The powers do not change in this test, so one layout serves all the presses.
    const PetBattleLayout l = layout();
    pressAt(l.button(l.bagButton()));
    EXPECT_TRUE(g_battleBagOpen);
    pressAt(l.button(l.bagButton()));
    EXPECT_FALSE(g_battleBagOpen);

    // With a maximum of 40 hp, 25 % is 10, 15 % is 6 and 10 % is 4. The log names the full amount
    // even when the cap cuts it: the mushroom takes 38 to 40 but says +4.
    struct Case {
        const char* what;
        int slot;
        ItemType item;
        BlockType block;
        int count;
        float hpBefore;
        float hpAfter;  // max hp 40
        const char* log;
        bool used;
    } cases[] = {
        {"a potion at full health is used up and names the full 25 %", 0, IT_HEALTH_POTION, B_AIR, 2, 40, 40,
         "Used potion! +10 HP", true},
        {"a potion heals a quarter", 1, IT_HEALTH_POTION, B_AIR, 3, 12, 22, "Used potion! +10 HP", true},
        {"a mana potion heals 15 %", 2, IT_MANA_POTION, B_AIR, 1, 10, 16, "Mana surge! Companion refreshed!", true},
        {"a carrot feeds 10 %", 6, IT_CARROT, B_AIR, 1, 10, 14, "Fed companion! +4 HP", true},
        {"a mushroom too, capped", 8, IT_MUSHROOM, B_AIR, 5, 38, 40, "Fed companion! +4 HP", true},
        {"a block does nothing", 3, IT_NONE, B_STONE, 5, 10, 10, "", false},
        {"an item that does not act in battle does nothing", 4, IT_STRENGTH_POTION, B_AIR, 5, 10, 10, "", false},
        {"an empty slot does nothing", 5, IT_NONE, B_AIR, 0, 10, 10, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hotbar.slots[c.slot] = HotbarSlot{};
        hotbar.slots[c.slot].item = c.item;
        hotbar.slots[c.slot].block = c.block;
        hotbar.slots[c.slot].count = c.count;
        mine().maxHp = 40.0f;
        mine().hp = c.hpBefore;
        // A used item starts the turn and closes the bag, so each case has to go back to the open
        // bag in phase 0.
        g_battlePhase = 0;
        g_battleBagOpen = true;
        // Starts at 0 so that the -1 checked below must come from the press.
        g_battleChosenMove = 0;
        g_battleLog.clear();
        pressAt(l.bagSlot(c.slot));
        EXPECT_FLOAT_EQ(mine().hp, c.hpAfter);
        EXPECT_EQ(g_battleLog, c.log);
        if (c.used) {
            EXPECT_EQ(g_battlePhase, 1);
            // A move of -1 marks a turn spent on an item and not on a power.
            EXPECT_EQ(g_battleChosenMove, -1);
            EXPECT_FALSE(g_battleBagOpen);
            // Using the last one must empty the slot completely, not leave an item with a count of
            // 0.
            if (c.count == 1) {
                EXPECT_EQ(hotbar.slots[c.slot].count, 0);
                EXPECT_EQ(hotbar.slots[c.slot].item, IT_NONE);
                EXPECT_EQ(hotbar.slots[c.slot].block, B_AIR);
            } else {
                EXPECT_EQ(hotbar.slots[c.slot].count, c.count - 1);
            }
        } else {
            // A slot that cannot be used costs nothing: no turn starts, the bag stays open and the
            // stack keeps its count.
            EXPECT_EQ(g_battlePhase, 0);
            EXPECT_TRUE(g_battleBagOpen);
            EXPECT_EQ(hotbar.slots[c.slot].count, c.count);
        }
    }
}

TEST_F(Battle, TheBagShowsTheSlotsItUses) {
    openWildBattle();
    const PetBattleLayout l = layout();
    putInSlot(7, IT_HEALTH_POTION, 3);
    g_battleBagOpen = true;
    const PetBattleLists o = overlay(-1, -1);
    const std::vector<Box> b = boxesOf(o.rects);
    // All nine slots are drawn, empty ones included.
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(drawn(b, l.bagSlot(k))) << "slot " << k;
    const std::vector<Text> texts = textsOf(o.glyphs);  // kept: count points into it
    const Text* count = findText(texts, "x3");
    ASSERT_NE(count, nullptr);
    EXPECT_FLOAT_EQ(count->x, l.bagSlot(7).x + 2);
    // Every point of the panel: only slot 7's drawn square uses the potion.
    for (float y = l.oy + 86; y <= l.oy + 290; y += 1.0f)
        for (float x = l.ox + 228; x <= l.ox + 552; x += 1.0f) {
            // A used potion starts the turn, closes the bag and lowers the count, so all three are
            // put back for each of the 325 * 205 points.
            g_battlePhase = 0;
            g_battleBagOpen = true;
            hotbar.slots[7].count = 3;
            handlePetBattleClick(x, y, 1280, 720);
            // The count serves as the signal. A potion is used up even at full health, so repeated
            // healing does not stop later presses from registering.
            const bool used = hotbar.slots[7].count == 2;
            if (used != l.bagSlot(7).contains(x, y)) {
                ADD_FAILURE() << "press at (" << x << ", " << y << ") used: " << used;
                return;
            }
        }
}

TEST_F(Battle, CloseWritesBackOnlyToTheCompanionThatFought) {
    // Two Wolves of the player; the first is stored when the battle opens,
    // so the second fights.
    const NpcId first = companion(MobKind::Wolf, {PP_TACKLE});
    // A stored companion is passed over when the battle looks for the player's fighter, which
    // leaves the second wolf.
    npc(first).onDisk = true;
    openWildBattle({PP_TACKLE});
    ASSERT_EQ(g_battleCompanionId, wolf);
    // Back in the world before the battle closes. Both wolves now match by kind and owner, so only
    // the stored id tells the write-back which one fought.
    npc(first).onDisk = false;
    mine().companionXp = 40;
    mine().companionLevel = 3;
    mine().powers = {PP_TACKLE, PP_POUNCE};
    // A fainted fighter is written back with 1 hp, not 0, as checked below.
    mine().hp = 0.0f;  // fainted
    mine().maxHp = 26.0f;
    g_battlePhase = 2;
    press(layout().closeButton().x, layout().closeButton().y);  // the corner counts
    EXPECT_FALSE(g_petBattleOpen);
    const NPC& fought = npc(wolf);
    EXPECT_EQ(fought.companionXp, 40);
    EXPECT_EQ(fought.companionLevel, 3);
    EXPECT_EQ(fought.powers, (std::vector<PetPower>{PP_TACKLE, PP_POUNCE}));
    EXPECT_FLOAT_EQ(fought.hp, 1.0f);
    EXPECT_FLOAT_EQ(fought.maxHp, 26.0f);
    const NPC& other = npc(first);
    // The first wolf keeps the values it was created with; a write-back that searched by kind
    // would have changed it.
    EXPECT_EQ(other.companionXp, 0);
    EXPECT_EQ(other.companionLevel, 1);
    EXPECT_EQ(other.powers, std::vector<PetPower>{PP_TACKLE});
    EXPECT_FLOAT_EQ(other.hp, 20.0f);
}

TEST_F(Battle, CloseForAFighterThatIsGoneWritesNothingAndElsewhereDoesNothing) {
    openWildBattle();
    g_battlePhase = 2;
    const PmBtn c = layout().closeButton();
    // One pixel left of the button is outside, so the battle stays open.
    press(c.x - 1, c.y);
    EXPECT_TRUE(g_petBattleOpen);
    // The stored id now leads to no creature. CLOSE must still end the battle, only without a
    // write-back.
    ASSERT_TRUE(npcs.remove(wolf));
    press(c.x + c.w, c.y + c.h);
    EXPECT_FALSE(g_petBattleOpen);
    // The sheep is still in the world, so this checks that the lost companion's data was neither
    // given to another creature nor used to make a new one.
    for (const NPC& n : npcs.npcs) EXPECT_FALSE(n.isCompanion);
}

TEST_F(Battle, EscapeClosesTheBagFirstThenTheBattle) {
    openWildBattle();
    g_battleBagOpen = true;
    // Each call stands for one press of Escape and may close only one thing: first the bag, then
    // the battle.
    escapeCascade();
    EXPECT_FALSE(g_battleBagOpen);
    EXPECT_TRUE(g_petBattleOpen);
    escapeCascade();
    EXPECT_FALSE(g_petBattleOpen);
}

TEST_F(Battle, TheFoeFlickersRedOnlyWhileATurnPlaysOut) {
    openWildBattle();
    g_battleAnimTimer = 0.04f;
    // The timer alone is not enough: in phase 0 there is no flash even though it is above zero.
    EXPECT_FLOAT_EQ(battleFoeFlash(), 0.0f);
    g_battlePhase = 1;
    // The angle is 40 times the timer: 0.04 * 40 = 1.6, whose sine is about 0.9996, giving a flash
    // just under 0.5. The absolute value keeps it from going negative as the timer runs on.
    EXPECT_NEAR(battleFoeFlash(), 0.5f * std::fabs(std::sin(1.6f)), 1e-6f);
    g_battleAnimTimer = 0.0f;
    EXPECT_FLOAT_EQ(battleFoeFlash(), 0.0f);
    g_battlePhase = 2;
    g_battleAnimTimer = 0.04f;
    EXPECT_FLOAT_EQ(battleFoeFlash(), 0.0f);
}

namespace {

// The divider between the fighters' boxes stops above and goes on below
// "VS": no part of it crosses the word, at either window size.
TEST_F(Battle, TheDividerBreaksWhereVsStands) {
    openWildBattle();
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1120, 710}}) {
        PetBattleLists back;
        buildPetBattleBackdrop(w, h, back);
        // The divider is in the backdrop and "VS" in the overlay, so both lists are built for the
        // same window size and compared.
        const PetBattleLists o = overlay(-1, -1, w, h);
        const Text* vs = nullptr;
        const std::vector<Text> texts = textsOf(o.glyphs);
        for (const Text& t : texts)
            if (t.s == "VS") vs = &t;
        ASSERT_NE(vs, nullptr);
        // A glyph is 8 high at scale 1, so the word's top follows from its scale.
        const float vx0 = vs->x, vx1 = vs->right(), vy0 = vs->y, vy1 = vs->y + 8 * vs->scale;
        int parts = 0;
        for (const Box& b : boxesOf(back.rects)) {
            // Picks the divider out by shape: 2 wide, taller than 40 and starting between the left
            // and right ends of the word. Other thin boxes, such as borders at the sides, are
            // passed over.
            if (!(near(b.w, 2) && b.h > 40 && b.x > vx0 && b.x < vx1)) continue;  // the divider's uprights
            ++parts;
            EXPECT_TRUE(b.y >= vy1 || b.y + b.h <= vy0) << w << " x " << h << ": a part at y " << b.y;
        }
        // Without this count the test would also pass with no divider at all, or with only one
        // half of it.
        EXPECT_EQ(parts, 2) << w << " x " << h;
    }
}

}  // namespace
