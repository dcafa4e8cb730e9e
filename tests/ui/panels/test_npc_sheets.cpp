/*
 * Exercises the sheets a player opens on an NPC (inspect, wand editor, builder and companion
 * panels) and the order in which open panels receive presses and keys. Drawing is checked by
 * building the float lists for a 1280 by 720 screen and reading texts and boxes back out of them;
 * input goes through the game's click and key routes. The fixtures build on one another: Sheets
 * installs the handlers, CompanionSheet opens a wolf's panel, and Routing adds the roster and a
 * second NPC. Open flags, targets and typed text are globals, so the fixtures reset them around a
 * test.
 */
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "ui/hud/hud_probe.h"
#include "input/panel_keys.h"
#include "items/items_helpers.h"
#include "net/network.h"
#include "npc/companions/pet_power.h"
#include "npc/jobs/villager_life.h"
#include "panels_fixture.h"
#include "npc/companions/make_companion.h"
#include "ui/panels/builder_panel.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/companion_picker_click.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/pet_battle_wiring.h"
#include "ui/readouts/companion_roster.h"
#include "ui/readouts/readout_wiring.h"
#include "ui/panels/companion_panel.h"
#include "ui/panels/npc_editor.h"
#include "ui/panels/npc_inspect_panel.h"
#include "ui/panels/npc_sheets_wiring.h"
#include "app/hud_pass.h"

namespace {

// The sheets with the game's own wiring of their slots.
struct Sheets : PanelGame {
    // The base fixture comes first, since it sets up the game that the sheets are installed on.
    // Hotbar, bag and cursor are emptied so that transfer tests can name exact slots.
    void SetUp() override {
        PanelGame::SetUp();
        installNpcSheets();
        g_nbtOpen = g_nbtEditing = g_questEditing = false;
        g_nbtTarget = 0;
        g_builderBlueprint = 0;
        for (HotbarSlot& s : hotbar.slots) s.clear();
        for (BagSlot& s : bag.bag) s.clear();
        bag.cursor.clear();
    }
    void TearDown() override {
        g_nbtOpen = g_nbtEditing = g_questEditing = false;
        g_nbtTarget = 0;
        PanelGame::TearDown();
    }
    // Sends a press without setting a position, for panels that react to the button alone. Action
    // 1 is GLFW's press.
    void pressButton(int button) {
        ClickEvent ev;
        ev.button = button;
        ev.action = 1;
        ev.fbW = 1280;
        ev.fbH = 720;
        dispatchClick(ev);
    }
    void pressAt(const PmBtn& b) { press(b.x + b.w / 2, b.y + b.h / 2); }
    // The manager's answers about ids, as the game's NPC services give them.
    void useRecords() {
        // A missing record is tested before its dead flag, because the pointer is null once the
        // NPC has left the list. closePanelsWithoutTarget gets its answers through these two
        // functions.
        g_hudPassSteps.npcRecord = [this](uint32_t id) {
            const NPC* n = npcs.find(id);
            return !n ? NpcRecord::Gone : n->dead ? NpcRecord::Dead : NpcRecord::Alive;
        };
        // Death plays no part in this answer: a fainted companion still belongs to the player, so
        // its panel may stay open.
        g_hudPassSteps.npcIsPlayersCompanion = [this](uint32_t id) {
            const NPC* n = npcs.find(id);
            return n && n->isCompanion && n->owner == 0;
        };
    }
    static std::vector<std::string> strings(const std::vector<float>& glyphs) {
        std::vector<std::string> out;
        for (const Text& t : textsOf(glyphs)) out.push_back(t.s);
        return out;
    }
};

bool has(const std::vector<Text>& ts, const std::string& s) { return findText(ts, s) != nullptr; }

// ---- Inspect sheet ----

struct InspectDraw {
    std::vector<float> rects, glyphs;
    std::vector<Text> texts;
};
// Builds the sheet without a window and decodes its glyphs back into strings. The NPC list is
// passed along because the sheet looks up the NPC's animal in it.
InspectDraw inspect(const NPC& n, const NpcList& list) {
    InspectDraw d;
    buildNpcInspectPanel(1280, 720, n, list, d.rects, d.glyphs);
    d.texts = textsOf(d.glyphs);
    return d;
}

// Labels and colours change at different values: 19 to 20 changes the word but not the red, while
// 59 to 60 and 79 to 80 change both. Marriage replaces the word and leaves the colour to the
// number, so a spouse at 19 is still shown in red.
TEST_F(Sheets, InspectAffinityLabelsAndColoursAtTheirEdges) {
    struct Case {
        int affinity;
        bool married;
        const char* label;
        float r, g, b;
    } const CASES[] = {
        {19, false, "Hostile", 1.0f, 0.3f, 0.3f},      {20, false, "Unfriendly", 1.0f, 0.3f, 0.3f},
        {59, false, "Neutral", 0.85f, 0.75f, 0.3f},    {60, false, "Friend", 0.3f, 1.0f, 0.3f},
        {79, false, "Friend", 0.3f, 1.0f, 0.3f},       {80, false, "Close Friend", 0.3f, 1.0f, 0.9f},
        {19, true, "Spouse", 1.0f, 0.3f, 0.3f},        {20, true, "Spouse", 1.0f, 0.3f, 0.3f},
        {59, true, "Spouse", 0.85f, 0.75f, 0.3f},      {60, true, "Spouse", 0.3f, 1.0f, 0.3f},
        {79, true, "Spouse", 0.3f, 1.0f, 0.3f},        {80, true, "Spouse", 0.3f, 1.0f, 0.9f},
    };
    for (const Case& c : CASES) {
        const NpcId id = add(MobKind::Human, [&](NPC& n) {
            n.affinity = c.affinity;
            n.married = c.married;
        });
        const InspectDraw d = inspect(npc(id), npcs.npcs);
        const std::string want = "Affinity: " + std::to_string(c.affinity) + "/100 (" + c.label + ")";
        const Text* t = findText(d.texts, want);
        ASSERT_NE(t, nullptr) << want;
        EXPECT_TRUE(near(t->r, c.r) && near(t->g, c.g) && near(t->b, c.b)) << want;
        EXPECT_EQ(std::any_of(d.texts.begin(), d.texts.end(),
                              [](const Text& x) { return x.s.find("Married to you") != std::string::npos; }),
                  c.married)
            << want;
    }
}

// Both creatures are neutral, but the sheet shows affinity for the goblin and not for the
// skeleton. Turning the skeleton hostile adds the provoked line, which moves the lines below it.
TEST_F(Sheets, InspectRelationshipBlockAndProvokedLine) {
    const NpcId goblin = add(MobKind::Goblin, [](NPC& n) { n.disposition = Neutral; });
    const NpcId skeleton = add(MobKind::Skeleton, [](NPC& n) { n.disposition = Neutral; });
    const auto affinityShown = [](const InspectDraw& d) {
        return std::any_of(d.texts.begin(), d.texts.end(), [](const Text& t) { return t.s.rfind("Affinity:", 0) == 0; });
    };
    EXPECT_TRUE(affinityShown(inspect(npc(goblin), npcs.npcs)));
    const InspectDraw calm = inspect(npc(skeleton), npcs.npcs);
    EXPECT_FALSE(affinityShown(calm));
    EXPECT_FALSE(has(calm.texts, "!! PROVOKED !!"));
    npc(skeleton).disposition = Hostile;
    const InspectDraw angry = inspect(npc(skeleton), npcs.npcs);
    const Text* provoked = findText(angry.texts, "!! PROVOKED !!");
    ASSERT_NE(provoked, nullptr);
    // The sheet is 310 high and centred: (720 - 310) / 2 = 205, so the provoked line stands at
    // 303.
    const float y0 = (720 - 310) / 2.0f;
    EXPECT_TRUE(near(provoked->y, y0 + 98));
    const Text* petCalm = findText(calm.texts, "Pet: None  \"(deceased)\"");
    const Text* petAngry = findText(angry.texts, "Pet: None  \"(deceased)\"");
    ASSERT_TRUE(petCalm && petAngry);
    // Screen y grows upwards here, so a line pushed down by one row of 17 has the smaller y.
    EXPECT_TRUE(near(petCalm->y - petAngry->y, 17.0f));
}

TEST_F(Sheets, InspectCompanionSheetListsFourPowersAndStorageInOrder) {
    const NpcId wolf = add(MobKind::Wolf, [](NPC& n) {
        n.powers = {PP_TACKLE, PP_HEADBUTT, PP_SONICBOOM, PP_GROWL, PP_POUNCE, PP_SING};
        // A storage entry is block, item, count. The slots are filled out of order to show that
        // the sheet follows the slot number.
        n.storage[3] = {0, IT_NPC_WAND, 2};
        n.storage[9] = {B_WOOD, 0, 5};
        n.storage[5] = {B_WOOD, 0, 0};  // no count: not listed
    });
    // Despite its name, animalIndex holds the animal's id, not a place in the list.
    const NpcId owner = add(MobKind::Human, [&](NPC& n) { n.animalIndex = wolf; });
    const InspectDraw d = inspect(npc(owner), npcs.npcs);
    ASSERT_TRUE(has(d.texts, "COMPANION"));
    EXPECT_TRUE(has(d.texts, "  1. Tackle"));
    EXPECT_TRUE(has(d.texts, std::string("  2. ") + petPowerName(PP_HEADBUTT)));
    EXPECT_TRUE(has(d.texts, std::string("  3. ") + petPowerName(PP_SONICBOOM)));
    EXPECT_TRUE(has(d.texts, "  4. Growl"));
    // Six powers are set and the sheet stops after four, so the fifth must be missing.
    EXPECT_FALSE(has(d.texts, "  5. Pounce"));
    const Text* wand = findText(d.texts, "  NPC WAND x2");
    const Text* wood = findText(d.texts, "  Block x5");
    ASSERT_TRUE(wand && wood);
    EXPECT_TRUE(near(wand->y - wood->y, 17.0f));  // slot 3 first, slot 9 right below
    // Counts the storage lines by their shape, two leading spaces and an " x" before the amount,
    // so an unexpected third entry would be noticed whatever its name.
    EXPECT_EQ(std::count_if(d.texts.begin(), d.texts.end(), [](const Text& t) {
                  return t.s.rfind("  ", 0) == 0 && t.s.find(" x") != std::string::npos;
              }),
              2);  // the empty slot 5 is not listed

    // Every power from 8 up is named by the battle moves' table, never read
    // past the short table.
    for (int p = 8; p <= 18; ++p) EXPECT_STREQ(inspectPowerName(p), petPowerName(static_cast<PetPower>(p))) << p;
    // Powers 0 to 7 come from the sheet's own short table, and from 8 on the battle table takes
    // over. A new power must be covered by one of the two.
    for (int p = 0; p < 8; ++p) EXPECT_STREQ(inspectPowerName(p), INSPECT_POWER_NAMES[p]);
}

TEST_F(Sheets, InspectHidesTheCompanionSheetOfAMissingOrDeadAnimal) {
    const NpcId wolf = add(MobKind::Wolf);
    // No NPC has this id, so the lookup fails and the companion part is left out. The same must
    // happen further down, when the animal is found but dead.
    const NpcId owner = add(MobKind::Human, [&](NPC& n) { n.animalIndex = wolf + 1000; });
    EXPECT_FALSE(has(inspect(npc(owner), npcs.npcs).texts, "COMPANION"));
    npc(owner).animalIndex = wolf;
    EXPECT_TRUE(has(inspect(npc(owner), npcs.npcs).texts, "COMPANION"));
    npc(wolf).dead = true;
    EXPECT_FALSE(has(inspect(npc(owner), npcs.npcs).texts, "COMPANION"));
}

TEST_F(Sheets, InspectClosesOnlyThroughItsXBox) {
    const NpcId id = add(MobKind::Human);
    g_npcInspectTarget = id;
    g_npcInspectOpen = true;
    // A press outside the sheet leaves it open, unlike the wand editor, which closes on a press
    // anywhere.
    press(10, 10);
    EXPECT_TRUE(g_npcInspectOpen);
    pressAt(inspectCloseBox(1280, 720));
    EXPECT_FALSE(g_npcInspectOpen);
}

// ---- NPC wand editor ----

TEST_F(Sheets, EditorTitleStaysInsideThePanel) {
    // The panel is 460 wide, centred: 410..870 at 1280. A host may type a
    // name far longer than the bar holds; it used to run out past the
    // panel's right edge, and is now cut with "..." 8 short of it.
    const std::string longName = std::string(40, 'W') + " the Unbreakable";
    const struct {
        const char* what;
        std::string name;
        bool cut;
    } cases[] = {{"a short name", "Mira", false}, {"a long name", longName, true}};
    for (const auto& c : cases) {
        const NpcId id = add(MobKind::Human, [&](NPC& n) { n.name = c.name; });
        std::vector<float> rects, glyphs;
        buildNbtPanel(1280, 720, npc(id), rects, glyphs);
        const std::vector<Text> texts = textsOf(glyphs);
        const Text* title = nullptr;
        for (const Text& t : texts)
            if (t.s.rfind("NPC WAND  [", 0) == 0) title = &t;
        ASSERT_NE(title, nullptr) << c.what;
        EXPECT_TRUE(near(title->x, 418) && near(title->y, 140 + 421)) << c.what;
        // The bar's limit is 870 - 8 = 862; the small extra allows for float rounding.
        EXPECT_LE(title->right(), 870 - 8 + 0.01f) << c.what;
        const std::string full = std::string("NPC WAND  [") + mobDesc(MobKind::Human).name + "]  " + c.name;
        // The expected text is made from the length actually drawn: that many characters of the
        // full title, with the last three replaced by dots. The test so checks the cut without
        // fixing how many glyphs fit.
        if (c.cut)
            EXPECT_EQ(title->s, full.substr(0, title->s.size() - 3) + "...") << c.what;
        else
            EXPECT_EQ(title->s, full) << c.what;
    }
}

// A row's value holds 33 glyphs, from x0 + 175 to 4 short of the row's
// right edge (x0 = 410 at 1280). A value one glyph longer, typed into, shows
// its end and the caret there; left, its start cut with "...". Typed text
// used to run on past the row and the panel.
TEST_F(Sheets, EditorValuesLongerThanTheirRowShowTheirEndWhileTyped) {
    // The caret takes one of the 33 places while typing. 32 letters and the caret just fit; with
    // 33 letters the first one is dropped; and 80 letters plus "end" show the last 29, then "end"
    // and the caret.
    const std::string fits(33, 'W'), over(34, 'W');
    const struct {
        const char* what;
        int tab;
        std::string value;
        bool editing;
        std::string shown;
    } cases[] = {
        {"a name that fills the row", 0, fits, false, fits},
        {"a name one glyph over", 0, over, false, std::string(30, 'W') + "..."},
        {"typing, caret at the end of the room", 0, fits.substr(1), true, fits.substr(1) + "_"},
        {"typing, one glyph over", 0, fits, true, fits.substr(1) + "_"},
        {"typing far over", 0, std::string(80, 'W') + "end", true, std::string(29, 'W') + "end_"},
        {"a quest title one glyph over", 1, over, false, std::string(30, 'W') + "..."},
        {"typing a quest title one glyph over", 1, fits, true, fits.substr(1) + "_"},
    };
    for (const auto& c : cases) {
        const NpcId id = add(MobKind::Human, [&](NPC& n) {
            n.name = c.value;
            n.quest.title = c.value;
        });
        openNpcEditor(id);
        // Tab, editing flag and text are set after opening, straight in the globals. The two
        // choices below pick the attribute tab's or the quest tab's own pair.
        g_nbtTab = c.tab;
        (c.tab == 0 ? g_nbtEditing : g_questEditing) = c.editing;
        (c.tab == 0 ? g_nbtInput : g_questInput) = c.editing ? c.value : "";
        std::vector<float> rects, glyphs;
        buildNbtPanel(1280, 720, npc(id), rects, glyphs);
        const std::vector<Text> texts = textsOf(glyphs);
        const Text* t = findText(texts, c.shown);
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_TRUE(near(t->x, 410 + 175)) << c.what;
        EXPECT_LE(t->right(), 410 + 442 + 0.01f) << c.what;
        // Closing ends the editing state, so the next case starts from a fresh editor.
        closeNpcEditor();
    }
}

// Row numbers stand for attributes here: 1 kind, 2 health, 3 greatest health, 4 level, 8 and 11
// genes, 14 trigger radius. A commit changes the live NPC at once, and text that gives no usable
// number has to leave the old value alone.
TEST_F(Sheets, EditorCommitsParseNumbersAndKeepRanges) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.level = 3; n.hp = 10; n.maxHp = 20; });
    NPC& n = npc(id);
    struct Case {
        const char* text;
        int level;
    } const LEVELS[] = {{"12", 12}, {"  7abc", 7}, {"abc", 7}, {"nan", 7}, {"inf", 7}, {"1e40", 7}, {"-inf", 7}};
    // The cases run in order on one NPC. "12" sets 12 and "  7abc" sets 7 from its leading digits;
    // the remaining texts are refused, so the level stays at 7.
    for (const Case& c : LEVELS) {
        commitNpcAttr(n, 4, c.text);
        EXPECT_EQ(n.level, c.level) << c.text;
    }
    for (const char* bad : {"nan", "inf", "1e40", "x"}) {
        EXPECT_FALSE(commitNpcAttr(n, 2, bad)) << bad;
        EXPECT_FALSE(commitNpcAttr(n, 8, bad)) << bad;
    }
    EXPECT_EQ(n.hp, 10.0f);
    // 54 is the last kind accepted. 55 must be refused outright and not pulled back to the limit,
    // since the kind would then change to one nobody typed.
    EXPECT_TRUE(commitNpcAttr(n, 1, "54"));
    EXPECT_EQ(static_cast<int>(n.kind), 54);
    EXPECT_FALSE(commitNpcAttr(n, 1, "55"));
    EXPECT_EQ(static_cast<int>(n.kind), 54);
    // Genes are held between 0 and 1 instead of being refused: 3 becomes 1 and -2 becomes 0.
    commitNpcAttr(n, 11, "3");
    EXPECT_EQ(n.genome.genes[6], 1.0f);
    commitNpcAttr(n, 8, "-2");
    EXPECT_EQ(n.genome.genes[0], 0.0f);
    // The greatest health cannot go below 1, and current health follows it down: 10 becomes 1.
    // After raising the limit to 50, a typed 80 is held at 50.
    commitNpcAttr(n, 3, "0");
    EXPECT_EQ(n.maxHp, 1.0f);
    EXPECT_EQ(n.hp, 1.0f);
    commitNpcAttr(n, 3, "50");
    commitNpcAttr(n, 2, "80");
    EXPECT_EQ(n.hp, 50.0f);
    // Setting the radius readies the trigger again even when the value is 0, so an NPC whose
    // trigger has already fired can be reused.
    n.triggerArmed = false;
    n.triggerFired = true;
    EXPECT_TRUE(commitNpcAttr(n, 14, "0"));
    EXPECT_TRUE(n.triggerArmed);
    EXPECT_FALSE(n.triggerFired);
    EXPECT_EQ(n.triggerRadius, 0.0f);
}

TEST_F(Sheets, EditorKeysEditTheLiveNpcAndItsQuest) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.quest.steps.resize(1); });
    openNpcEditor(id);
    ASSERT_TRUE(g_nbtOpen);
    // Calls the editor's key hook directly, without the routing between panels; the next test
    // covers that route.
    auto key = [](int k) { g_inputHooks.npcEditorKeys(k, GLFW_PRESS, 0); };
    // Level row: Enter, retype, Enter.
    for (int i = 0; i < 4; ++i) key(GLFW_KEY_DOWN);
    key(GLFW_KEY_ENTER);
    ASSERT_TRUE(g_nbtEditing);
    EXPECT_EQ(g_nbtInput, "1");
    // The field opens with the current value "1" in it. Backspace removes it and the 9 is appended
    // to the buffer, so the commit reads "9" and not "19".
    key(GLFW_KEY_BACKSPACE);
    g_nbtInput += "9";
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_nbtEditing);
    EXPECT_EQ(npc(id).level, 9);
    // Down stops at row 16 with rows 7..16 in view.
    for (int i = 0; i < 20; ++i) key(GLFW_KEY_DOWN);
    // 24 presses in all end on the last row. Ten rows are in view, so the scroll offset is 16 - 10
    // + 1 = 7.
    EXPECT_EQ(g_nbtField, 16);
    EXPECT_EQ(g_nbtScrollOff, 7);
    std::vector<float> rects, glyphs;
    buildNbtPanel(1280, 720, npc(id), rects, glyphs);
    const std::vector<Text> shown = textsOf(glyphs);
    EXPECT_TRUE(has(shown, "Tint B") && has(shown, "Trigger Dialogue"));
    EXPECT_FALSE(has(shown, "Tint G") || has(shown, "Name"));
    // Tab: the quest tab, both fields back to 0.
    key(GLFW_KEY_TAB);
    EXPECT_EQ(g_nbtTab, 1);
    EXPECT_EQ(g_nbtField, 0);
    EXPECT_EQ(g_questField, 0);
    // Step 3's description on a one-step quest adds steps 2 and 3.
    for (int i = 0; i < 8; ++i) key(GLFW_KEY_DOWN);
    // Step rows come in pairs from row 4, description first and count second. Row 8 gives (8 - 4)
    // / 2 = 2, the index of the third step.
    key(GLFW_KEY_ENTER);
    g_questInput = "Find the key";
    key(GLFW_KEY_ENTER);
    ASSERT_EQ(npc(id).quest.steps.size(), 3u);
    EXPECT_EQ(npc(id).quest.steps[2].description, "Find the key");
    // Delete on the title row: nothing; on step 2's count row: step 2 goes.
    npc(id).quest.steps[1].description = "second";
    g_questField = 0;
    key(GLFW_KEY_DELETE);
    EXPECT_EQ(npc(id).quest.steps.size(), 3u);
    // Row 7 gives (7 - 4) / 2 = 1 in whole numbers, so step 2 is removed and the third moves up
    // into its place.
    g_questField = 7;
    key(GLFW_KEY_DELETE);
    ASSERT_EQ(npc(id).quest.steps.size(), 2u);
    EXPECT_EQ(npc(id).quest.steps[1].description, "Find the key");
    // Escape closes when not editing.
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_nbtOpen);
    EXPECT_EQ(g_nbtTarget, 0u);
}

// The editor's keys as the keyboard gives them, through the panels' turn.
TEST_F(Sheets, EditorKeysThroughThePanelsTurn) {
    const NpcId id = add(MobKind::Human);
    ASSERT_TRUE(npc(id).quest.steps.empty());
    openNpcEditor(id);
    // panelKeys must answer true for each key sent here: an open editor keeps the key, even one it
    // ignores, so it does not reach the game behind it.
    auto key = [](int k) { EXPECT_TRUE(panelKeys(k, 0, GLFW_PRESS, 0)); };
    key(GLFW_KEY_TAB);
    ASSERT_EQ(g_nbtTab, 1);
    // Row 7, the second step's count, on a quest without steps.
    for (int i = 0; i < 7; ++i) key(GLFW_KEY_DOWN);
    key(GLFW_KEY_ENTER);
    ASSERT_TRUE(g_questEditing);
    // The step does not exist yet, and the field still opens with "1", the count a new step starts
    // with.
    EXPECT_EQ(g_questInput, "1");
    key(GLFW_KEY_TAB);  // while typing: nothing
    EXPECT_EQ(g_nbtTab, 1);
    EXPECT_TRUE(g_questEditing);
    g_questInput = "3";
    key(GLFW_KEY_ENTER);
    // Committing to step 2 creates step 1 as well, because steps are stored without gaps. The
    // filler keeps its count of 1 and the typed 3 goes to the second.
    ASSERT_EQ(npc(id).quest.steps.size(), 2u);
    EXPECT_EQ(npc(id).quest.steps[0].requiredCount, 1);
    EXPECT_EQ(npc(id).quest.steps[1].requiredCount, 3);
    std::vector<float> rects, glyphs;
    buildNbtPanel(1280, 720, npc(id), rects, glyphs);
    EXPECT_TRUE(has(textsOf(glyphs), "Step 2 Count")) << "steps are counted from 1 on the sheet";
    // Delete on row 5, the first step's count: the first step goes.
    npc(id).quest.steps[1].description = "second";
    g_questField = 5;
    key(GLFW_KEY_DELETE);
    ASSERT_EQ(npc(id).quest.steps.size(), 1u);
    EXPECT_EQ(npc(id).quest.steps[0].description, "second");
    // Escape while typing cancels the typing only; the next closes.
    key(GLFW_KEY_ENTER);
    g_questInput = "99";
    key(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(g_nbtOpen);
    EXPECT_FALSE(g_questEditing);
    EXPECT_TRUE(g_questInput.empty());
    EXPECT_EQ(npc(id).quest.steps[0].requiredCount, 3);
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_nbtOpen);
    // The attribute sheet names the kinds it takes.
    openNpcEditor(id);
    // The lists still hold the quest sheet drawn before; emptying them makes sure the text found
    // belongs to this drawing.
    rects.clear();
    glyphs.clear();
    buildNbtPanel(1280, 720, npc(id), rects, glyphs);
    EXPECT_TRUE(has(textsOf(glyphs), "Kind (0-54)"));
    closeNpcEditor();
}

// Quest rows follow the rules of the attribute rows: 4 is the highest status, a leading number is
// enough, and "nan" is refused. Writing to row 5 of an empty quest creates the first step.
TEST_F(Sheets, EditorQuestRowsParseLikeTheAttributes) {
    QuestDef q;
    EXPECT_FALSE(commitQuestField(q, 1, "5"));
    EXPECT_TRUE(commitQuestField(q, 1, "4"));
    EXPECT_EQ(q.status, 4);
    EXPECT_FALSE(commitQuestField(q, 2, "nan"));
    EXPECT_TRUE(commitQuestField(q, 2, " 75 coins"));
    EXPECT_EQ(q.rewardCoins, 75);
    EXPECT_TRUE(commitQuestField(q, 5, "4"));
    ASSERT_EQ(q.steps.size(), 1u);
    EXPECT_EQ(q.steps[0].requiredCount, 4);
    // For a step that is not there yet, the description row offers to add one and the count row
    // shows the default. Deleting on such a row reports false.
    EXPECT_EQ(nbtQuestValue(q, 6, false), "(add step)");
    EXPECT_EQ(nbtQuestValue(q, 7, false), "1");
    EXPECT_FALSE(deleteQuestStep(q, 6));
}

// A joined client's edits would be undone by the host's next snapshot: the
// wand opens nothing there.
TEST_F(Sheets, TheEditorOpensOnlyForTheHostAndASinglePlayer) {
    const NpcId id = add(MobKind::Human);
    int fake = 0;
    // The address of a local int serves merely as a pointer that is not null, marking this game as
    // a joined client. It is taken away straight after the call, before other code could use it as
    // a real peer.
    Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fake);
    openNpcEditor(id);
    Network::get().serverPeer = nullptr;
    EXPECT_FALSE(g_nbtOpen);
    // With a host pointer and no server peer the game counts as the host, and the editor opens.
    Network::get().serverHost = reinterpret_cast<ENetHost*>(&fake);
    openNpcEditor(id);
    Network::get().serverHost = nullptr;
    EXPECT_TRUE(g_nbtOpen);
    EXPECT_EQ(g_nbtTarget, id);
    closeNpcEditor();
    openNpcEditor(id + 1000);  // no such NPC
    EXPECT_FALSE(g_nbtOpen);
}

TEST_F(Sheets, EveryMouseButtonClosesTheEditor) {
    const NpcId id = add(MobKind::Human);
    // Left, right and middle press alike close the editor and drop half-typed text, so nothing is
    // committed by accident. The editor is reopened for each button.
    for (int button : {0, 1, 2}) {
        openNpcEditor(id);
        g_nbtEditing = true;
        g_nbtInput = "half";
        pressButton(button);
        EXPECT_FALSE(g_nbtOpen) << button;
        EXPECT_FALSE(g_nbtEditing);
        EXPECT_TRUE(g_nbtInput.empty());
    }
}

// ---- Builder panel ----

TEST_F(Sheets, BlueprintsQueueTheirShapesOnOpenGround) {
    const glm::ivec3 o(BASE, FLOOR_Y + 1, BASE);
    struct Case {
        int index;
        size_t count;
        BlockType block;
    } const CASES[] = {{0, 46, B_WOOD}, {1, 70, B_STONE_BRICKS}, {2, 30, B_STONE_BRICKS}, {3, 20, B_WOOD},
                       {4, 93, B_COBBLESTONE}};
    // Origin and ground are the same for all five shapes. Each shape uses a single block type and
    // lies 3 to 7 cells from the origin along z, clear of the builder.
    for (const Case& c : CASES) {
        const std::vector<BuildPlaceOp> ops = queueBlueprint(world, c.index, o);
        EXPECT_EQ(ops.size(), c.count) << BUILDER_BLUEPRINTS[c.index].name;
        for (const BuildPlaceOp& p : ops) {
            EXPECT_EQ(p.block, c.block);
            EXPECT_GE(p.z, o.z + 3);
            EXPECT_LE(p.z, o.z + 7);
        }
    }
    // Fence Row: posts bottom then top, then the rail.
    const std::vector<BuildPlaceOp> fence = queueBlueprint(world, 3, o);
    // Five posts of two cells fill indices 0 to 9, set two cells apart in x: index 2 is the foot
    // of the second post. The rail follows at 10 to 19, one cell for each x from 0 to 9.
    EXPECT_EQ(fence[0].x, o.x);
    EXPECT_EQ(fence[0].y, o.y);
    EXPECT_EQ(fence[1].y, o.y + 1);
    EXPECT_EQ(fence[2].x, o.x + 2);
    EXPECT_EQ(fence[10].x, o.x);
    EXPECT_EQ(fence[19].x, o.x + 9);
    // A filled cell is skipped; an index outside the table queues nothing.
    world.setBlock(o.x + 4, o.y + 1, o.z + 3, B_STONE);
    // One of the wall's thirty cells is now solid, so 29 remain.
    EXPECT_EQ(queueBlueprint(world, 2, o).size(), 29u);
    EXPECT_TRUE(queueBlueprint(world, 5, o).empty());
}

TEST_F(Sheets, StartBuildingHandsTheFirstQueuedPlacementToTheBuilder) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.role = 9; });
    NPC& b = npc(id);
    // Uses the builder's cell, rounded down, as the origin, so the list computed here can be
    // compared with the one START queues.
    const glm::ivec3 o(static_cast<int>(std::floor(b.pos.x)), static_cast<int>(std::floor(b.pos.y)),
                       static_cast<int>(std::floor(b.pos.z)));
    const std::vector<BuildPlaceOp> ops = queueBlueprint(world, 2, o);
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    g_builderBlueprint = 2;
    const BuilderPanelLayout l = builderPanelLayout(1280, 720, b);
    pressAt(l.start());
    // START closes the panel and forgets its NPC, so both have to be set again before the panel
    // can be pressed further down.
    EXPECT_FALSE(g_builderPanelOpen);
    EXPECT_EQ(g_builderPanelNPC, 0u);
    EXPECT_EQ(firstNotice(), "Builder assigned! 30 blocks queued.");
    const NPC::GuildBlueprintTask& t = npc(id).blueprintTask;
    ASSERT_EQ(t.work.size(), 30u);
    EXPECT_EQ(t.blueprint.size(), 30u);
    EXPECT_TRUE(t.repairing);
    EXPECT_FALSE(t.complete);
    // Work is taken from the back of the list, so the first placement has to be stored last.
    EXPECT_EQ(t.work.back().x, ops[0].x);
    EXPECT_EQ(t.work.back().y, ops[0].y);
    // The builder at work takes the first queued cell first.
    for (int frame = 0; frame < 4000 && npc(id).blueprintTask.work.size() == 30; ++frame)
        runGuildBuilder(npc(id), 0.05f, world);
    // The loop above gives the builder at most 4000 frames of 0.05, or 200 seconds of game time,
    // to walk there and place. It stops at the first block, which is why the second cell is still
    // air.
    ASSERT_EQ(npc(id).blueprintTask.work.size(), 29u);
    EXPECT_EQ(world.getBlock(ops[0].x, ops[0].y, ops[0].z), B_STONE_BRICKS);
    EXPECT_EQ(world.getBlock(ops[1].x, ops[1].y, ops[1].z), B_AIR);

    // CANCEL BUILD keeps the blueprint for the repairs.
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    pressAt(builderPanelLayout(1280, 720, npc(id)).cancel());
    // Cancelling empties the work but leaves the panel open, and the blueprint stays complete with
    // 30 cells.
    EXPECT_TRUE(g_builderPanelOpen);
    EXPECT_FALSE(npc(id).blueprintTask.repairing);
    EXPECT_TRUE(npc(id).blueprintTask.work.empty());
    EXPECT_EQ(npc(id).blueprintTask.blueprint.size(), 30u);
}

TEST_F(Sheets, StoneWallOverThreeSolidCellsQueuesTwentySevenAndRowsFollowTheWork) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.role = 9; });
    const glm::ivec3 o(static_cast<int>(std::floor(npc(id).pos.x)), static_cast<int>(std::floor(npc(id).pos.y)),
                       static_cast<int>(std::floor(npc(id).pos.z)));
    const std::vector<BuildPlaceOp> ops = queueBlueprint(world, 2, o);
    // The first three cells of the wall are filled before START is pressed, so the queue is 30 - 3
    // = 27.
    for (int k = 0; k < 3; ++k) world.setBlock(ops[k].x, ops[k].y, ops[k].z, B_STONE);
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    g_builderBlueprint = 2;
    const BuilderPanelLayout idle = builderPanelLayout(1280, 720, npc(id));
    EXPECT_FLOAT_EQ(idle.L, 306.0f);
    pressAt(idle.start());
    EXPECT_EQ(firstNotice(), "Builder assigned! 27 blocks queued.");
    EXPECT_EQ(npc(id).blueprintTask.work.size(), 27u);

    // With work queued the rows are drawn 68 pixels lower, and hit there.
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    const BuilderPanelLayout busy = builderPanelLayout(1280, 720, npc(id));
    // The row's place depends on whether work is queued, so the layout has to be computed from the
    // NPC's present state. Hit testing with the idle layout would pick a row 68 pixels off.
    EXPECT_FLOAT_EQ(busy.row(0).y, idle.row(0).y - 68.0f);
    pressAt(busy.row(4));
    EXPECT_EQ(g_builderBlueprint, 4);
    pressAt(busy.row(1));
    EXPECT_EQ(g_builderBlueprint, 1);
    EXPECT_TRUE(g_builderPanelOpen);
}

TEST_F(Sheets, AFilledBlueprintQueuesNothingAndShowsIdle) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.role = 9; });
    NPC& b = npc(id);
    const glm::ivec3 o(static_cast<int>(std::floor(b.pos.x)), static_cast<int>(std::floor(b.pos.y)),
                       static_cast<int>(std::floor(b.pos.z)));
    // The fence is made of wood and its cells are filled with stone: a cell counts as done when it
    // is occupied, whatever the block.
    for (const BuildPlaceOp& p : queueBlueprint(world, 3, o)) world.setBlock(p.x, p.y, p.z, B_STONE);
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    g_builderBlueprint = 3;
    pressAt(builderPanelLayout(1280, 720, b).start());
    EXPECT_EQ(firstNotice(), "Builder assigned! 0 blocks queued.");
    std::vector<float> rects, glyphs;
    // An order with no cells left to build is drawn as idle, although START was pressed and a
    // notice given.
    buildBuilderPanel(1280, 720, npc(id), 0, 0, rects, glyphs);
    const std::vector<Text> ts = textsOf(glyphs);
    EXPECT_TRUE(std::any_of(ts.begin(), ts.end(), [](const Text& t) { return t.s.rfind("Idle", 0) == 0; }));
    EXPECT_FALSE(std::any_of(ts.begin(), ts.end(), [](const Text& t) { return t.s.rfind("Building", 0) == 0; }));
}

TEST_F(Sheets, AssignNearestChestTakesTheClosestUnderTwenty) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.role = 9; }, {BASE + 0.5f, FLOOR_Y + 1.0f, BASE + 0.5f});
    NPC& b = npc(id);
    world.setBlock(BASE + 6, FLOOR_Y + 1, BASE, B_CHEST);
    world.setBlock(BASE - 3, FLOOR_Y + 1, BASE, B_GUILD_CHEST);
    world.setBlock(BASE, FLOOR_Y + 1, BASE - 3, B_CHEST);  // as near as the guild chest, found later
    // Two chests are three cells away and one is six. On equal distance the first one found is
    // kept, so the guild chest on the x side wins over the chest on the z side.
    assignNearestChest(world, b);
    EXPECT_EQ(b.blueprintTask.supplyChest[0], BASE - 3);
    EXPECT_EQ(b.blueprintTask.supplyChest[1], FLOOR_Y + 1);
    EXPECT_EQ(b.blueprintTask.supplyChest[2], BASE);
    // With no chest in range a chest assigned before is cleared.
    for (glm::ivec3 c : {glm::ivec3(BASE + 6, FLOOR_Y + 1, BASE), glm::ivec3(BASE - 3, FLOOR_Y + 1, BASE),
                         glm::ivec3(BASE, FLOOR_Y + 1, BASE - 3)})
        world.setBlock(c.x, c.y, c.z, B_AIR);
    world.setBlock(BASE + 11, FLOOR_Y + 1, BASE, B_CHEST);  // outside the searched cells
    assignNearestChest(world, b);
    // Three zeros stand for no chest. Clearing matters, because the builder would otherwise keep a
    // position where no chest stands any more.
    EXPECT_EQ(b.blueprintTask.supplyChest[0], 0);
    EXPECT_EQ(b.blueprintTask.supplyChest[1], 0);
    EXPECT_EQ(b.blueprintTask.supplyChest[2], 0);

    // At negative coordinates the search is centred on the cell the NPC
    // stands in (rounded down), so a chest 10 cells west is still found.
    addChunk(world, -1, -1);
    for (int x = -16; x < 0; ++x)
        for (int z = -16; z < 0; ++z) poke(world, x, FLOOR_Y, z, B_GRASS);
    // -0.5 rounds down to cell -1, and the chest at -11 is exactly 10 cells away. Cutting the
    // fraction off would give cell 0, and the chest would be 11 away and missed.
    b.pos = {-0.5f, FLOOR_Y + 1.0f, -0.5f};
    world.setBlock(-11, FLOOR_Y + 1, -1, B_CHEST);
    assignNearestChest(world, b);
    EXPECT_EQ(b.blueprintTask.supplyChest[0], -11);
    EXPECT_EQ(b.blueprintTask.supplyChest[2], -1);
}

TEST_F(Sheets, BuilderMaterialsAndChestLines) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.role = 9; });
    // The panel is 390 high, so its lower edge is at (720 - 390) / 2 = 165, and L is the idle
    // layout's 306. The material line is therefore expected at 165 + 306 - 48 = 423.
    const float y0 = (720 - 390) / 2.0f, L = 306;
    auto texts = [&](int bp) {
        g_builderBlueprint = bp;
        std::vector<float> rects, glyphs;
        buildBuilderPanel(1280, 720, npc(id), 0, 0, rects, glyphs);
        return textsOf(glyphs);
    };
    std::vector<Text> wall = texts(2);
    // A material the blueprint does not need gets no line at all, rather than a line with zero.
    EXPECT_FALSE(std::any_of(wall.begin(), wall.end(), [](const Text& t) { return t.s.rfind("Wood Logs", 0) == 0; }));
    const Text* stone = findText(wall, "Stone/Brick x30");
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(near(stone->y, y0 + L - 48));
    const Text* chest = findText(wall, "Chest: not assigned");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(near(chest->y, y0 + L - 62 - 6));
    std::vector<Text> fence = texts(3);
    EXPECT_NE(findText(fence, "Wood Logs x10"), nullptr);
    EXPECT_FALSE(std::any_of(fence.begin(), fence.end(), [](const Text& t) { return t.s.rfind("Stone/Brick", 0) == 0; }));
    // Just one coordinate is set, and it is negative. That is enough to count as assigned, since
    // "not assigned" requires all three to be zero.
    npc(id).blueprintTask.supplyChest[1] = -4;
    EXPECT_NE(findText(texts(3), "Chest: (0,-4,0)"), nullptr);
}

// The title names the builder; a name too long for the title bar is cut
// with "..." before the close box (it once ran under the box and past the
// panel), and the "X" the press is tested against is inside the box drawn.
TEST_F(Sheets, BuilderTitleEndsBeforeTheCloseBox) {
    const std::string longName = std::string(40, 'W') + " the Unbreakable";
    for (const std::string& name : {std::string("Mira"), longName}) {
        const NpcId id = add(MobKind::Human, [&](NPC& n) { n.role = 9, n.name = name; });
        const BuilderPanelLayout l = builderPanelLayout(1280, 720, npc(id));
        // The pointer is either just inside the close box or at 0,0, away from it, so both states
        // of the box are drawn for each name.
        for (bool over : {false, true}) {
            const PmBtn x = l.close();
            std::vector<float> rects, glyphs;
            buildBuilderPanel(1280, 720, npc(id), over ? x.x + 1 : 0, over ? x.y + 1 : 0, rects, glyphs);
            const std::vector<Text> ts = textsOf(glyphs);
            const Text* title = nullptr;
            for (const Text& t : ts)
                if (t.s.rfind("ASSIGN BUILDER:", 0) == 0) title = &t;
            ASSERT_NE(title, nullptr) << name;
            EXPECT_LE(title->right(), x.x) << name;
            const std::string full = "ASSIGN BUILDER:  " + name;
            if (name == longName)
                EXPECT_EQ(title->s, full.substr(0, title->s.size() - 3) + "...");
            else
                EXPECT_EQ(title->s, full);
            const Text* mark = findText(ts, "X");
            ASSERT_NE(mark, nullptr);
            // Both ends of the glyph are tested against the box used for presses; a glyph is 8
            // times its scale high.
            EXPECT_TRUE(x.contains(mark->x, mark->y) && x.contains(mark->right(), mark->y + 8 * mark->scale));
            // The box lights under the pointer.
            const std::vector<Box> boxes = boxesOf(rects);
            // The close box is found by place and width, and its red value of 0.7 marks the lit
            // state.
            const bool lit = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                return near(b.x, x.x) && near(b.y, x.y) && near(b.w, x.w) && near(b.r, 0.7f);
            });
            EXPECT_EQ(lit, over) << name;
        }
    }
}

TEST_F(Sheets, ABuilderThatDiesClosesItsPanel) {
    const NpcId id = add(MobKind::Human, [](NPC& n) { n.role = 9; });
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    useRecords();
    // The result is the number of panels closed. A living builder gives 0, which shows that the
    // later 1 comes from its death.
    EXPECT_EQ(closePanelsWithoutTarget(), 0);
    npc(id).dead = true;
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_builderPanelOpen);
    EXPECT_EQ(g_builderPanelNPC, 0u);
    // Removed from the list: the panel closes without reading the record.
    npc(id).dead = false;
    g_builderPanelNPC = id;
    g_builderPanelOpen = true;
    // The dead flag was taken back first, so it is the missing record that closes the panel this
    // time.
    npcs.remove(id);
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_builderPanelOpen);
    EXPECT_EQ(g_builderPanelNPC, 0u);
    drawBuilderPanel(1280, 720);  // reads nothing
}

// ---- Companion panel ----

struct CompanionSheet : Sheets {
    // The wolf is kept by id and the layout is computed once, as it depends on the window size
    // alone.
    NpcId wolf = NO_NPC;
    CompanionPanelLayout l;
    void SetUp() override {
        Sheets::SetUp();
        wolf = add(MobKind::Wolf, [](NPC& n) {
            n.isCompanion = true;
            n.owner = 0;
        });
        g_companionPanelTarget = wolf;
        g_companionPanelOpen = true;
        l = companionPanelLayout(1280, 720);
    }
    // Looks the wolf up again on each call, so the reference is right even after other NPCs were
    // added or records have moved.
    NPC& c() { return npc(wolf); }
};

// The sheet's title names the companion and its level, red once it has
// fainted; a name too long for the title bar is cut with "..." before the
// close box (it once ran under the box and past the sheet's edge). The close
// box lights under the pointer, and the "X" the press is tested against is
// inside the box drawn.
TEST_F(CompanionSheet, TheTitleEndsBeforeTheCloseBox) {
    const std::string longName = std::string(40, 'W') + " the Unbreakable";
    for (const std::string& name : {std::string("Fluff"), longName})
        for (bool dead : {false, true})
            for (bool over : {false, true}) {
                c().name = name;
                c().dead = dead;
                c().companionLevel = 50;
                const PmBtn x = l.close();
                CompanionPanelFrame f;
                buildCompanionPanel(1280, 720, c(), &bag, &hotbar, over ? x.x + 1 : 0, over ? x.y + 1 : 0, 0.0f, f);
                const std::vector<Text> ts = textsOf(f.glyphs);
                const Text* title = nullptr;
                // The title is found by its first five letters, "Fluff" or "WWWWW", because a long
                // one is cut and cannot be searched for as a whole.
                for (const Text& t : ts)
                    if (t.s.rfind(name.substr(0, 5), 0) == 0) title = &t;
                ASSERT_NE(title, nullptr) << name;
                EXPECT_LE(title->right(), x.x) << name;
                const std::string full = name + "  [LV.50]" + (dead ? "  - FAINTED" : "");
                if (name == longName)
                    EXPECT_EQ(title->s, full.substr(0, title->s.size() - 3) + "...");
                else
                    EXPECT_EQ(title->s, full);
                // Red falls on the green channel: 0.3 when fainted against 0.85 when well, while
                // the red channel hardly changes.
                EXPECT_TRUE(near(title->r, dead ? 0.9f : 0.85f) && near(title->g, dead ? 0.3f : 0.85f));
                const Text* mark = findText(ts, "X");
                ASSERT_NE(mark, nullptr);
                EXPECT_TRUE(x.contains(mark->x, mark->y) && x.contains(mark->right(), mark->y + 8 * mark->scale));
                const std::vector<Box> boxes = boxesOf(f.rects);
                const bool lit = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                    return near(b.x, x.x) && near(b.y, x.y) && near(b.w, x.w) && near(b.r, 0.6f);
                });
                EXPECT_EQ(lit, over) << name;
            }
}

TEST_F(CompanionSheet, TransfersBetweenThePlayerAndStorage) {
    // Bag -> first empty storage slot.
    c().storage[0] = {B_STONE, 0, 3};
    // Storage slot 0 already holds stone, so the wand from the bag must land in slot 1. A stored
    // item has block 0, and this is how the two kinds of entry are told apart.
    bag.bag[5] = items(IT_NPC_WAND, 2);
    pressAt(l.bagSlot(5));
    EXPECT_TRUE(bag.bag[5].empty());
    EXPECT_EQ(c().storage[1].item, IT_NPC_WAND);
    EXPECT_EQ(c().storage[1].block, 0);
    EXPECT_EQ(c().storage[1].count, 2);
    // Hotbar -> storage.
    hotbar.slots[2] = blocks(B_WOOD, 7);
    pressAt(l.hotbarSlot(2));
    EXPECT_TRUE(hotbar.slots[2].empty());
    EXPECT_EQ(c().storage[2].block, B_WOOD);
    EXPECT_EQ(c().storage[2].count, 7);
    // Storage -> first free hotbar slot.
    hotbar.slots[0] = blocks(B_DIRT, 1);
    // Hotbar slot 0 was just filled with dirt, so the stored wand goes to slot 1 and its storage
    // slot is emptied.
    pressAt(l.storageSlot(1));
    EXPECT_EQ(hotbar.slots[1].item, IT_NPC_WAND);
    EXPECT_EQ(hotbar.slots[1].count, 2);
    EXPECT_EQ(c().storage[1].count, 0);
    // Cursor -> the empty storage slot pressed.
    bag.cursor = blocks(B_SAND, 4);
    // With something on the cursor, a press on an empty slot puts the stack into that very slot,
    // not into the first free one.
    pressAt(l.storageSlot(8));
    EXPECT_TRUE(bag.cursor.empty());
    EXPECT_EQ(c().storage[8].block, B_SAND);
    EXPECT_TRUE(g_companionPanelOpen);
}

TEST_F(CompanionSheet, AFullHotbarTakesWhatFitsOfABlockStackAndNoItem) {
    // All hotbar slots hold 60, and only the first holds stone. Of ten stored stones four fill it
    // up to 64 and six stay behind; the wand finds neither an empty slot nor a matching stack and
    // stays whole.
    for (int i = 0; i < Inventory::SLOTS; ++i) hotbar.slots[i] = blocks(i == 0 ? B_STONE : B_DIRT, 60);
    c().storage[0] = {B_STONE, 0, 10};
    c().storage[1] = {0, IT_NPC_WAND, 1};
    pressAt(l.storageSlot(0));
    EXPECT_EQ(hotbar.slots[0].count, 64);
    EXPECT_EQ(c().storage[0].count, 6);
    EXPECT_EQ(c().storage[0].block, B_STONE);
    pressAt(l.storageSlot(1));
    EXPECT_EQ(c().storage[1].item, IT_NPC_WAND);
    EXPECT_EQ(c().storage[1].count, 1);
}

// A storage entry has room for block, item and count alone. Enchantments, upgrade level and badge
// would be lost on the way, so such a stack must not move from bag, hotbar or cursor.
TEST_F(CompanionSheet, StacksWithInstanceDataAreRefusedWhole) {
    BagSlot enchanted = items(IT_NPC_WAND, 1);
    enchanted.enchants[0] = {1, 3};
    bag.bag[0] = enchanted;
    HotbarSlot upgraded = items(IT_NPC_WAND, 1);
    upgraded.upgradeLevel = 4;
    hotbar.slots[3] = upgraded;
    bag.cursor = enchanted;
    bag.bag[2] = items(IT_NPC_WAND, 1);
    bag.bag[2].badge = 2;
    pressAt(l.bagSlot(2));
    EXPECT_EQ(bag.bag[2].badge, 2);
    pressAt(l.bagSlot(0));
    pressAt(l.hotbarSlot(3));
    pressAt(l.storageSlot(4));
    EXPECT_EQ(bag.bag[0].enchants[0].level, 3);
    EXPECT_EQ(bag.bag[0].count, 1);
    EXPECT_EQ(hotbar.slots[3].upgradeLevel, 4);
    EXPECT_EQ(bag.cursor.enchants[0].level, 3);
    for (const ShopSlot& s : c().storage) EXPECT_TRUE(s.empty());
    // All ten slots taken: a plain stack stays in the bag.
    for (ShopSlot& s : c().storage) s = {B_DIRT, 0, 1};
    bag.bag[1] = blocks(B_SAND, 5);
    pressAt(l.bagSlot(1));
    EXPECT_EQ(bag.bag[1].count, 5);
}

TEST_F(CompanionSheet, EmotesSetTheReactionAndClose) {
    for (int i = 0; i < 6; ++i) {
        g_companionPanelOpen = true;
        // The timer is 1 plus the roll modulo 5. The first emote has roll 7 and gets 1 + 2 = 3;
        // the fourth has roll 10 and gets 1 + 0 = 1.
        randValue = 7 + i;
        pressAt(l.emote(i));
        EXPECT_FALSE(g_companionPanelOpen);
        // Reactions are stored from 1 on, one above the button's index, which leaves 0 free.
        EXPECT_EQ(c().companionReaction, i + 1);
        EXPECT_EQ(c().companionReactionTimer, 1.0f + static_cast<float>((7 + i) % 5));
    }
}

TEST_F(CompanionSheet, PressesBetweenSlotsCloseAndInsideTheSheetDoNot) {
    const PmBtn a = l.bagSlot(0), b = l.bagSlot(1);
    // The middle of the gap belongs to neither slot. Such a press closes the panel, while one on
    // an empty part of the sheet further in keeps it open.
    press((a.x + a.w + b.x) / 2, a.y + 10);  // the gap between two bag slots
    EXPECT_FALSE(g_companionPanelOpen);
    g_companionPanelOpen = true;
    press(l.x0 + 700, l.y0 + 150);  // an empty spot of the sheet
    EXPECT_TRUE(g_companionPanelOpen);
    pressAt(l.close());
    EXPECT_FALSE(g_companionPanelOpen);
}

TEST_F(CompanionSheet, TitleAndExperienceBar) {
    c().dead = true;
    // At level 0 the experience needed is 1, so 5 points are five times the need. The bar must
    // stop at its full width of 160 instead of running on. The wolf has no name of its own, so the
    // title shows its kind.
    c().companionLevel = 0;
    c().companionXp = 5;
    CompanionPanelFrame f;
    buildCompanionPanel(1280, 720, c(), &bag, &hotbar, 0, 0, 0.0f, f);
    const std::vector<Text> ts = textsOf(f.glyphs);
    const Text* title = findText(ts, "Wolf  [LV.0]  - FAINTED");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(near(title->r, 0.9f) && near(title->g, 0.3f));
    EXPECT_NE(findText(ts, "XP 5/1"), nullptr);
    // The bar is full: need is 1 at level 0.
    bool full = false;
    for (const Box& b : boxesOf(f.rects))
        if (near(b.x, l.x0 + 500) && near(b.y, l.y0 + 334) && near(b.r, 0.45f)) full = near(b.w, 160);
    EXPECT_TRUE(full);
}

// A storage slot's count stands against the slot's right inset, and the
// line under the slot the pointer rests on stands inside its box with 3 px
// either side: the box was once measured from the name alone at 7 px a
// glyph, and a long name with a four-figure count ran out past it.
TEST_F(CompanionSheet, StorageCountsAndTheirLineUnderThePointerFitTheirBoxes) {
    struct Case {
        ShopSlot slot;
        const char* line;
        const char* count;
    };
    const Case cases[] = {
        {{B_WOOD, 0, 5}, "Block x5", "5"},
        {{0, IT_NPC_WAND, 64}, "NPC WAND x64", "64"},
        {{0, IT_MEMORY_CAPTURE_TOOL, 1000}, "MEMORY CAPTURE TOOL x1000", "1000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        c().storage[4] = k.slot;
        const PmBtn slot = l.storageSlot(4);
        CompanionPanelFrame f;
        // The pointer is placed one pixel inside the slot, which brings up the line with the name
        // and the count.
        buildCompanionPanel(1280, 720, c(), &bag, &hotbar, slot.x + 1, slot.y + 1, 0.0f, f);
        const std::vector<Text> ts = textsOf(f.glyphs);
        const Text* count = findText(ts, k.count);
        ASSERT_NE(count, nullptr);
        EXPECT_TRUE(near(count->right(), slot.x + 42)) << count->right();
        const Text* tip = findText(ts, k.line);
        ASSERT_NE(tip, nullptr) << k.line;
        const std::vector<Box> boxes = boxesOf(f.rects);
        // The box of that line is recognised by its place, 46 from the slot's own y and 16 high.
        // Its width is left open, since it has to follow the text.
        const auto under = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
            return near(b.x, slot.x) && near(b.y, slot.y + 46) && near(b.h, 16);
        });
        ASSERT_NE(under, boxes.end());
        EXPECT_TRUE(near(tip->x - under->x, 3)) << tip->x;
        EXPECT_TRUE(near(under->x + under->w - tip->right(), 3)) << under->x + under->w << " " << tip->right();
    }
    // A bag slot's count stands against the icon's right edge.
    bag.bag[2] = blocks(B_STONE, 37);
    CompanionPanelFrame f;
    buildCompanionPanel(1280, 720, c(), &bag, &hotbar, 0, 0, 0.0f, f);
    const Text* count = findText(textsOf(f.glyphs), "37");
    ASSERT_NE(count, nullptr);
    // The icon begins 2 into the slot and is 36 wide, so its right edge is at 38.
    EXPECT_TRUE(near(count->right(), l.bagSlot(2).x + 38)) << count->right();
}

TEST_F(CompanionSheet, IconsGoToTheSpritePassInTheirSlots) {
    bag.bag[0] = blocks(B_STONE, 3);
    hotbar.slots[0] = items(IT_NPC_WAND, 1);
    CompanionPanelFrame f;
    buildCompanionPanel(1280, 720, c(), &bag, &hotbar, 0, 0, 0.0f, f);
    const std::vector<Box> blocksDrawn = boxesOf(f.blockIcons);
    // The stone is the one entry in the block list; the wand in the hotbar is an item and must not
    // appear among the block icons.
    ASSERT_EQ(blocksDrawn.size(), 1u);
    EXPECT_TRUE(near(blocksDrawn[0].x, l.bagSlot(0).x + 2) && near(blocksDrawn[0].w, 36));
}

TEST_F(CompanionSheet, AReleasedOrRemovedCompanionClosesThePanel) {
    useRecords();
    EXPECT_TRUE(g_interactHooks.companionPanelHasTarget());
    c().dead = true;  // fainted: the sheet stays
    EXPECT_EQ(closePanelsWithoutTarget(), 0);
    // Releasing clears both the owner and the companion flag. The creature is alive and still in
    // the list, so the panel closes because of ownership and not because a record is missing.
    c().owner = OWNER_NONE;
    c().isCompanion = false;
    EXPECT_FALSE(g_interactHooks.companionPanelHasTarget());
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_companionPanelOpen);
    // A press on a released creature's panel moves nothing.
    g_companionPanelOpen = true;
    bag.bag[0] = blocks(B_SAND, 2);
    pressAt(l.bagSlot(0));
    EXPECT_EQ(bag.bag[0].count, 2);
    // The panel follows its creature's id, not its place in the list.
    c().isCompanion = true;
    c().owner = 0;
    const NpcId sheep = add(MobKind::Sheep);
    // Points the old list index at the sheep on purpose. The panel must still find the wolf
    // through its id, or presses would move things into another creature's storage.
    for (size_t i = 0; i < npcs.npcs.size(); ++i)
        if (npcs.npcs[i].id == sheep) g_companionPanelIdx = static_cast<int>(i);  // a stale index: ignored
    g_companionPanelOpen = true;
    EXPECT_EQ(companionPanelNpc(), npcs.find(wolf));
    npcs.remove(wolf);
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_companionPanelOpen);
}

}  // namespace

namespace {

// ---- Routing between the NPC panels, with every handler the game installs ----

struct Routing : Sheets {
    // The pet feeds the companion panel and the roster, while the villager is the target of the
    // menu, dialogue, inspect sheet and editor.
    NpcId pet = NO_NPC, villager = NO_NPC;
    void SetUp() override {
        Sheets::SetUp();
        // Installed on top of the sheets' own handlers, so that presses are shared out among the
        // same panels as in the game.
        installPetBattleScreens();
        installCompanionRoster();
        pet = add(MobKind::Wolf, [](NPC& n) { makePlayerCompanion(n); });
        villager = add(MobKind::Human);
        g_companionPickerOpen = g_renameCompanionOpen = false;
        g_companionPickChosen = -1;
        g_companionPickScroll = 0;
    }
    void TearDown() override {
        g_companionPickerOpen = g_renameCompanionOpen = false;
        g_renameCompanionId = 0;
        g_renameCompanionStoreIdx = -1;
        Sheets::TearDown();
    }
    // These helpers set an open flag and a target directly, without the actions that normally open
    // the panels. The editor goes through its own opening function.
    void openMenu() { g_npcMenuOpen = true, g_npcMenuTarget = villager; }
    void openDialogue() { g_dialogueOpen = true, g_dialogueNPC = villager; }
    void openInspect() { g_npcInspectOpen = true, g_npcInspectTarget = villager; }
    void openCompanionPanel() { g_companionPanelOpen = true, g_companionPanelTarget = pet; }
    void openEditor() { openNpcEditor(villager); }
    bool petLive() { return npcs.find(pet) != nullptr; }
};

// Two panels open at once: each press reaches the one drawn on top, and only
// that one answers.
TEST_F(Routing, EachPressReachesTheOpenPanelDrawnOnTop) {
    const int W = 1280, H = 720;
    // The first roster row belongs to the pet. In the cases below a left press on it takes the pet
    // out of the world and a right press opens the rename box, which shows whether the roster got
    // the press.
    const PmBtn row0 = companionRosterRow(W, H, 0);
    // A case opens its panels, presses one button in the middle of a box, and then asks what
    // changed. The took check names both the panel that had to answer and, where two are open, the
    // one that had to stay as it was.
    struct Case {
        const char* name;
        std::function<void(Routing&)> open;
        int button;
        PmBtn at;
        std::function<bool(Routing&)> took;
    } cases[] = {
        {"the menu alone takes a press beside it", [](Routing& t) { t.openMenu(); }, 0, {5, 5, 1, 1},
         [](Routing&) { return !g_npcMenuOpen; }},
        {"the dialogue over the menu", [](Routing& t) { t.openMenu(), t.openDialogue(); }, 0,
         dialogueLayout(W, H).close(), [](Routing&) { return g_npcMenuOpen && !g_dialogueOpen; }},
        {"inspect over the dialogue", [](Routing& t) { t.openDialogue(), t.openInspect(); }, 0,
         inspectCloseBox(W, H), [](Routing&) { return g_dialogueOpen && !g_npcInspectOpen; }},
        {"the companion panel over inspect", [](Routing& t) { t.openInspect(), t.openCompanionPanel(); }, 0,
         companionPanelLayout(W, H).close(), [](Routing&) { return g_npcInspectOpen && !g_companionPanelOpen; }},
        {"the picker over the companion panel", [](Routing& t) { t.openCompanionPanel(), openCompanionPicker(); },
         0, companionPickerLayout(W, H, 0).card(1),
         [](Routing&) { return g_companionPickChosen == 1 && g_companionPanelOpen; }},
        {"the picker over the editor", [](Routing& t) { openCompanionPicker(), t.openEditor(); }, 0,
         companionPickerLayout(W, H, 0).card(1), [](Routing&) { return g_companionPickChosen == 1 && g_nbtOpen; }},
        {"the editor takes a right press", [](Routing& t) { t.openEditor(); }, 1, {5, 5, 1, 1},
         [](Routing&) { return !g_nbtOpen; }},
        {"the list before the menu", [](Routing& t) { t.openMenu(); }, 1, row0,
         [](Routing& t) { return g_renameCompanionOpen && g_renameCompanionId == t.pet && g_npcMenuOpen; }},
        {"the list before the picker", [](Routing&) { openCompanionPicker(); }, 0, row0,
         [](Routing& t) { return !t.petLive() && g_companionPickerOpen; }},
        {"the list is passed over under the companion panel", [](Routing& t) { t.openCompanionPanel(); }, 0, row0,
         [](Routing& t) { return t.petLive() && !g_companionPanelOpen; }},
        {"the list before the editor", [](Routing& t) { t.openEditor(); }, 0, row0,
         [](Routing& t) { return !t.petLive() && g_nbtOpen; }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPanels();
        closeNpcEditor();
        g_companionPickerOpen = g_renameCompanionOpen = false;
        g_companionPickChosen = -1;
        // A case that pressed the roster may have sent the pet away. It is called back here, and
        // since it may return under a new id, the id is read again from the end of the list.
        if (!petLive()) npcs.recallCompanion(0, camera.position);
        pet = npcs.npcs.back().isCompanion ? npcs.npcs.back().id : pet;
        ASSERT_TRUE(petLive());
        c.open(*this);
        ClickEvent ev = leftPressIn(c.at, W, H);
        // leftPressIn builds a left press, so the button is replaced afterwards for the cases that
        // need a right one.
        ev.button = c.button;
        dispatchClick(ev);
        EXPECT_TRUE(c.took(*this));
    }
}

// Keys: the rename box, then the editor, then the dialogue.
TEST_F(Routing, KeysReachTheFirstOpenPanelInOrder) {
    openEditor();
    openDialogue();
    // Both panels are open, and one Escape must close one of them. The editor comes first, and the
    // dialogue goes with the second press.
    EXPECT_TRUE(panelKeys(GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0));
    EXPECT_FALSE(g_nbtOpen);
    EXPECT_TRUE(g_dialogueOpen);
    EXPECT_TRUE(panelKeys(GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0));
    EXPECT_FALSE(g_dialogueOpen);

    openEditor();
    // A right press on the first roster row opens the rename box while the editor stays open below
    // it. The next Escape therefore has to close the box and leave the editor alone.
    dispatchClick([&] {
        ClickEvent ev = leftPressIn(companionRosterRow(1280, 720, 0), 1280, 720);
        ev.button = 1;
        return ev;
    }());
    ASSERT_TRUE(g_renameCompanionOpen);
    EXPECT_TRUE(panelKeys(GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0));
    EXPECT_FALSE(g_renameCompanionOpen);
    EXPECT_TRUE(g_nbtOpen);
    closeNpcEditor();
}

}  // namespace
