// The HUD companion list's presses and the starting picker's, through the
// click list with the game's own wiring of their slots.
#include <string>

#include "body/input_seam.h"
#include "npc/companions/make_companion.h"
#include "npc/companions/pet_power.h"
#include "panels_fixture.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/companion_picker_click.h"
#include "ui/panels/pet_battle_wiring.h"
#include "ui/readouts/companion_roster.h"
#include "ui/readouts/readout_wiring.h"

namespace {

// The layouts and the presses must use the same window size, or a press would miss the rectangle
// it was aimed at.
constexpr int W = 1280, H = 720;

// Runs presses through dispatchClick with the roster and picker installed, so a test covers the
// route from click to effect and not just the handler. The base game comes up first and goes down
// last, because the companions live in its NPC manager.
struct CompanionClicks : PanelGame {
    void SetUp() override {
        PanelGame::SetUp();
        reset();
        installCompanionRoster();
        installPetBattleScreens();
    }
    void TearDown() override {
        reset();
        PanelGame::TearDown();
    }
    static void reset() {
        g_companionPickerOpen = g_renameCompanionOpen = false;
        g_renameCompanionBuf.clear();
        g_renameCompanionId = 0;
        // 0 and -1 mean that the rename box points at no live companion and at no stored one.
        g_renameCompanionStoreIdx = -1;
        g_companionPickScroll = 0;
        g_companionPickChosen = g_companionPickHover = -1;
    }
    NpcId companion(MobKind kind, const std::string& name = "") {
        return add(kind, [&](NPC& n) {
            makePlayerCompanion(n);
            n.customName = name;
        });
    }
    // Puts a record straight into the store, without a live NPC having been there first.
    void stored(MobKind kind, const std::string& name) {
        NPCManager::StoredCompanion c;
        c.kind = kind;
        c.name = name;
        npcs.storedCompanions.push_back(c);
    }
    // Counts companions owned by player 0, the local player here; other NPCs in the world are left
    // out.
    int liveCompanions() const {
        int k = 0;
        for (const NPC& n : npcs.npcs) k += n.isCompanion && n.owner == 0;
        return k;
    }
    // Rows list the live companions first and the stored ones after them, so a row's meaning
    // shifts as companions are stored or recalled. Button 0 is the left press and 1 the right.
    void pressRow(int r, int button) {
        const PmBtn b = companionRosterRow(W, H, r);
        ClickEvent ev = leftPressIn(b, W, H);
        ev.button = button;
        dispatchClick(ev);
    }
    void pressIn(const PmBtn& b) { dispatchClick(leftPressIn(b, W, H)); }
    // The picker as the next frame shows it (a click acts on the page drawn).
    CompanionPickerLayout picker() { return buildCompanionPicker(W, H, -1.0f, -1.0f).layout; }
};

// ---- The companion list ----

TEST_F(CompanionClicks, ALeftPressStoresALiveCompanionAndRecallsAStoredOne) {
    const NpcId fang = companion(MobKind::Wolf, "Fang");
    add(MobKind::Sheep);  // not a companion: no row
    pressRow(0, 0);
    // Storing takes the NPC out of the world, so its old id no longer finds anything.
    EXPECT_EQ(npcs.find(fang), nullptr);
    ASSERT_EQ(npcs.storedCompanions.size(), 1u);
    EXPECT_EQ(npcs.storedCompanions[0].name, "Fang");

    // A known view direction, so the place two units ahead of the camera can be checked exactly.
    camera.front = glm::vec3(1.0f, 0.0f, 0.0f);
    pressRow(0, 0);
    EXPECT_TRUE(npcs.storedCompanions.empty());
    // A recalled companion is added at the end of the list.
    const NPC& back = npcs.npcs.back();
    EXPECT_EQ(back.customName, "Fang");
    EXPECT_EQ(back.pos, camera.position + 2.0f * camera.front);
    EXPECT_FALSE(g_renameCompanionOpen);
}

TEST_F(CompanionClicks, AStoredCompanionWaitsWhileFiveAreLive) {
    // The five cats take rows 0 to 4, which puts Bruno on row 5.
    for (int i = 0; i < 5; ++i) companion(MobKind::Cat);
    stored(MobKind::Bear, "Bruno");
    pressRow(5, 0);
    EXPECT_EQ(npcs.storedCompanions.size(), 1u) << "five live companions: no recall";
    EXPECT_EQ(liveCompanions(), 5);

    // The cat goes into the store behind Bruno. With four live companions on rows 0 to 3, row 4 is
    // now the first stored one.
    pressRow(4, 0);  // store the fifth: four left
    ASSERT_EQ(liveCompanions(), 4);
    ASSERT_EQ(npcs.storedCompanions.size(), 2u);
    pressRow(4, 0);  // row 4 is now Bruno
    EXPECT_EQ(liveCompanions(), 5);
    ASSERT_EQ(npcs.storedCompanions.size(), 1u);
    // Bruno has left the store, so the one entry remaining is the cat put away just before.
    EXPECT_EQ(npcs.storedCompanions[0].kind, MobKind::Cat);
    EXPECT_EQ(npcs.npcs.back().customName, "Bruno");
    EXPECT_EQ(npcs.npcs.back().pos, camera.position + 2.0f * camera.front);
}

TEST_F(CompanionClicks, EightRowsAtMostAndAPressBeyondThemGoesOn) {
    // Nine companions for eight rows: the pigs fill rows 0 to 5, A is on row 6 and B on row 7,
    // while C gets none. Row 7 is therefore store index 1.
    for (int i = 0; i < 6; ++i) companion(MobKind::Pig);
    for (const char* n : {"A", "B", "C"}) stored(MobKind::Goat, n);
    pressRow(7, 1);
    EXPECT_TRUE(g_renameCompanionOpen);
    EXPECT_EQ(g_renameCompanionBuf, "B");
    EXPECT_EQ(g_renameCompanionStoreIdx, 1);
    g_renameCompanionOpen = false;

    // Where a ninth row would be, the press reaches the world: the hand is
    // empty, so the right press places nothing and opens no rename.
    pressRow(8, 1);
    EXPECT_FALSE(g_renameCompanionOpen);
    EXPECT_EQ(npcs.storedCompanions.size(), 3u);
}

TEST_F(CompanionClicks, ARightPressOpensTheRenameBoxOnTheRowsName) {
    const NpcId fang = companion(MobKind::Wolf, "Fang");
    const NpcId plain = companion(MobKind::Horse);
    // With both the given name and the NPC's own name empty, the row has only the kind's name left
    // to show.
    npc(plain).name.clear();
    stored(MobKind::Bear, "");
    stored(MobKind::Seal, "Sol");
    struct Row {
        int row;
        const char* buf;
        // A live companion is pointed at by id with store index -1, a stored one by its index with
        // id 0, so the two can't be confused.
        uint32_t id;
        int storeIdx;
    } rows[] = {
        {0, "Fang", fang, -1},
        {1, "Horse", plain, -1},  // no name: the kind's
        {2, "Bear", 0, 0},
        {3, "Sol", 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // Closes the box and empties its fields, so each row is judged by its own press and not by
        // what the last one left.
        reset();
        pressRow(r.row, 1);
        EXPECT_TRUE(g_renameCompanionOpen);
        EXPECT_EQ(g_renameCompanionBuf, r.buf);
        EXPECT_EQ(g_renameCompanionId, r.id);
        EXPECT_EQ(g_renameCompanionStoreIdx, r.storeIdx);
    }
    EXPECT_EQ(npcs.storedCompanions.size(), 2u) << "a right press neither stores nor recalls";
    EXPECT_EQ(liveCompanions(), 2);
}

// With the pointer held by play, its place means nothing: the press goes on
// to the world, and the list answers again once a panel frees the pointer.
TEST_F(CompanionClicks, TheListIsDeafWhilePlayHoldsThePointer) {
    const NpcId fang = companion(MobKind::Wolf, "Fang");
    bool captured = true;
    InputSeam& seam = inputSeam();
    // The seam is shared and the function set next refers to a local, so the saved copy must go
    // back before the test ends.
    const InputSeam saved = seam;
    seam.cursorCaptured = [&] { return captured; };
    pressRow(0, 0);
    EXPECT_NE(npcs.find(fang), nullptr);
    captured = false;
    pressRow(0, 0);
    EXPECT_EQ(npcs.find(fang), nullptr);
    seam = saved;
}

TEST_F(CompanionClicks, TheListIsDeafWhileTheCompanionPanelIsOpen) {
    const NpcId fang = companion(MobKind::Wolf, "Fang");
    // These two are not covered by this fixture's reset, so the test puts them back itself.
    g_companionPanelOpen = true;
    g_companionPanelTarget = fang;
    pressRow(0, 0);
    EXPECT_NE(npcs.find(fang), nullptr);
    EXPECT_TRUE(npcs.storedCompanions.empty());
    g_companionPanelOpen = false;
    g_companionPanelTarget = 0;
}

// ---- The starting picker ----

TEST_F(CompanionClicks, OpeningThePickerStartsAfresh) {
    // Leftovers from an earlier visit, which opening must clear so that no stale choice can be
    // confirmed.
    g_companionPickScroll = 5;
    g_companionPickChosen = 9;
    openCompanionPicker();
    EXPECT_TRUE(g_companionPickerOpen);
    EXPECT_EQ(g_companionPickScroll, 0);
    EXPECT_EQ(g_companionPickChosen, -1);
}

TEST_F(CompanionClicks, ArrowsTurnThePagesWithinTheirEnds) {
    openCompanionPicker();
    // The first page draws no left arrow, but the layout still tells where it would be, so the
    // press lands on that spot.
    pressIn(picker().leftArrow());
    EXPECT_EQ(g_companionPickScroll, 0) << "no page before the first";
    for (int i = 1; i <= 7; ++i) {
        pressIn(picker().rightArrow());
        EXPECT_EQ(g_companionPickScroll, i);
    }
    pressIn(picker().rightArrow());
    EXPECT_EQ(g_companionPickScroll, 7) << "no page after the last";
    pressIn(picker().leftArrow());
    EXPECT_EQ(g_companionPickScroll, 6);
    EXPECT_TRUE(g_companionPickerOpen);
}

// The arrows stand clear of the outer cards: a press on a card's edge beside
// an arrow chooses the card, a press on the arrow turns the page.
TEST_F(CompanionClicks, TheArrowsAndTheOuterCardsTakeTheirOwnPresses) {
    openCompanionPicker();
    // Clicks go by the page last shown, so both values are set to keep them in step.
    g_companionPickScroll = g_companionPickShownScroll = 3;
    const CompanionPickerLayout l = picker();
    ASSERT_TRUE(l.hasLeft() && l.hasRight());
    EXPECT_LT(l.leftArrow().x + l.leftArrow().w, l.card(0).x);
    EXPECT_GT(l.rightArrow().x, l.card(2).x + l.card(2).w);
    // Page 3 starts at candidate 9, so the card presses choose 9, 11 and 12 and keep the page. The
    // arrow presses choose nothing and move to page 2 or 4.
    struct Press {
        const char* what;
        float x, y;
        int chosen, scroll;
    } presses[] = {
        {"card 0's left edge by the arrow", l.card(0).x + 1, l.card(0).y + 5, l.first(), 3},
        {"card 2's right edge by the arrow", l.card(2).x + l.card(2).w - 1, l.card(2).y + 5, l.first() + 2, 3},
        {"card 3's left edge by the arrow", l.card(3).x + 1, l.card(3).y + l.card(3).h - 5, l.first() + 3, 3},
        {"the left arrow", l.leftArrow().x + 2, l.leftArrow().y + 25, -1, 2},
        {"the right arrow", l.rightArrow().x + l.rightArrow().w - 2, l.rightArrow().y + 25, -1, 4},
    };
    for (const Press& p : presses) {
        g_companionPickChosen = -1;
        // An arrow press moves the page and no frame is built inside this loop, so both values are
        // put back to match the layout being pressed.
        g_companionPickScroll = g_companionPickShownScroll = 3;
        dispatchClick(leftPressAt(p.x, p.y, W, H));
        EXPECT_EQ(g_companionPickChosen, p.chosen) << p.what;
        EXPECT_EQ(g_companionPickScroll, p.scroll) << p.what;
    }
}

TEST_F(CompanionClicks, ClicksOfOneSlowFrameActOnThePageThatWasDrawn) {
    openCompanionPicker();
    g_companionPickScroll = 6;
    const CompanionPickerLayout seen = picker();  // "7 / 8" drawn
    // Three presses of ">" and one on the first card arrive before the next frame.
    for (int i = 0; i < 3; ++i) pressIn(seen.rightArrow());
    EXPECT_EQ(g_companionPickScroll, 7) << "the presses turn the drawn page once";
    // The page is already 7, but the drawn one is 6, whose first card is 3 * 6 = 18; going by the
    // new page would choose 21.
    pressIn(seen.card(0));
    EXPECT_EQ(g_companionPickChosen, 18) << "the card the player saw (Penguin), not the next page's";
    EXPECT_STREQ(COMPANION_NAMES[18], "Penguin");

    const CompanionPickerLayout last = picker();  // "8 / 8" drawn
    ASSERT_FALSE(last.hasRight());
    pressIn(seen.rightArrow());  // where ">" stood
    EXPECT_EQ(g_companionPickScroll, 7) << "no page after the last one drawn";
    // The same rule backwards: both presses mean 7 - 1 = 6.
    pressIn(last.leftArrow());
    pressIn(last.leftArrow());
    EXPECT_EQ(g_companionPickScroll, 6);
    // Page 6 is now set but not yet drawn, so the card still counts from page 7: 3 * 7 = 21.
    pressIn(last.card(0));
    EXPECT_EQ(g_companionPickChosen, 21) << "the last page's first card, as drawn";
}

TEST_F(CompanionClicks, TheLastPageChoosesAmongFiveAndItsEmptyPlaceDoesNothing) {
    openCompanionPicker();
    g_companionPickScroll = 7;
    for (int k = 0; k < 5; ++k) {
        pressIn(picker().card(k));
        EXPECT_EQ(g_companionPickChosen, 21 + k);
    }
    // The sixth place on the last page is empty, so the choice stays at 25 from the loop's last
    // press and is not cleared.
    pressIn(picker().card(5));
    EXPECT_EQ(g_companionPickChosen, 25);
    // Page 1 starts at candidate 3, so its card 4 is candidate 7.
    g_companionPickScroll = 1;
    pressIn(picker().card(4));
    EXPECT_EQ(g_companionPickChosen, 7);
    EXPECT_STREQ(COMPANION_NAMES[7], "Pig");
}

TEST_F(CompanionClicks, ConfirmNeedsAChoiceAndMakesTheFirstCompanion) {
    openCompanionPicker();
    // Compared after each confirm, to show that the refused one adds no NPC and the accepted one
    // adds exactly one.
    const size_t before = npcs.npcs.size();
    pressIn(picker().confirm());
    EXPECT_TRUE(g_companionPickerOpen) << "nothing chosen";
    EXPECT_EQ(npcs.npcs.size(), before);

    pressIn(picker().card(0));  // Wolf
    press(5, 5);                // the picker's dim border: nothing
    // A press that hits nothing neither closes the picker nor drops the choice.
    EXPECT_EQ(g_companionPickChosen, 0);
    pressIn(picker().confirm());
    EXPECT_FALSE(g_companionPickerOpen);
    ASSERT_EQ(npcs.npcs.size(), before + 1);
    const NPC& wolf = npcs.npcs.back();
    EXPECT_EQ(wolf.kind, MobKind::Wolf);
    EXPECT_EQ(wolf.customName, "My Wolf");
    EXPECT_EQ(wolf.name, "My Wolf");
    EXPECT_TRUE(wolf.isCompanion);
    EXPECT_EQ(wolf.owner, 0);
    EXPECT_TRUE(wolf.persistent);
    EXPECT_EQ(wolf.state, Follow);
    EXPECT_EQ(wolf.level, 1);
    EXPECT_EQ(wolf.companionLevel, 1);
    EXPECT_EQ(wolf.powers, std::vector<PetPower>{PP_TACKLE});
    // The first companion appears one unit along x from the camera whichever way it faces, unlike
    // a recalled one, which appears ahead of it.
    EXPECT_EQ(wolf.pos, camera.position + glm::vec3(1.0f, 0.0f, 0.0f));
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(wolf.tint[c], (&mobDesc(MobKind::Wolf).r)[c]);
    // The roster lists it on its first row under its given name.
    const std::vector<RosterEntry> rows = companionRosterEntries(npcs.npcs, npcs.storedCompanions);
    ASSERT_EQ(rows.size(), 1u);
    // The roster entry holds an index into the live list, not an id, so it is good only until that
    // list changes.
    EXPECT_EQ(companionShownName(npcs.npcs[static_cast<size_t>(rows[0].index)]), "My Wolf");
}

TEST_F(CompanionClicks, AHostileKindStartsAtLevelOneOnThePlayersSide) {
    // Calls the maker directly, with 22 for the T-Rex, to check that a fierce kind loses its
    // hostility and belongs to no herd.
    const NpcId rex = makeStartingCompanion(npcs, 22, camera.position);
    ASSERT_NE(rex, NO_NPC);
    EXPECT_EQ(npc(rex).kind, MobKind::TRex);
    EXPECT_EQ(npc(rex).level, 1);
    EXPECT_EQ(npc(rex).disposition, Neutral);
    EXPECT_EQ(npc(rex).herdId, NO_NPC);
    EXPECT_EQ(npc(rex).customName, "My T-Rex");
    // Candidates run from 0 to 25, so 26 is the first number refused.
    EXPECT_EQ(makeStartingCompanion(npcs, 26, camera.position), NO_NPC) << "no 27th candidate";
}

TEST_F(CompanionClicks, ARefusedCompanionKeepsThePickerOpenWithItsChoice) {
    // Fills the world to its limit, so that the next NPC can't be admitted.
    while (npcs.npcs.size() < NPCManager::MAX_NPCS) {
        NPC n;
        n.kind = MobKind::Bunny;
        n.pos = glm::vec3(BASE, FLOOR_Y + 1, BASE);
        ASSERT_NE(npcs.admit(n), NO_NPC);
    }
    openCompanionPicker();
    pressIn(picker().card(2));
    pressIn(picker().confirm());
    // The picker closes only once a companion has been made; here the player keeps the choice and
    // can try again.
    EXPECT_TRUE(g_companionPickerOpen);
    EXPECT_EQ(g_companionPickChosen, 2);
    EXPECT_EQ(npcs.npcs.size(), NPCManager::MAX_NPCS);

    // One freed place is enough: the second confirm uses the choice still held, candidate 2, the
    // Cat, without a new press on its card.
    npcs.remove(npcs.npcs[0].id);
    pressIn(picker().confirm());
    EXPECT_FALSE(g_companionPickerOpen);
    EXPECT_EQ(npcs.npcs.back().customName, "My Cat");
}

}  // namespace
