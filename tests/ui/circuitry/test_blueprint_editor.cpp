// The blueprint editor over a private HOME and a small world: the list, the
// selection's details, CAPTURE, PLACE, DELETE, REFRESH, the keys and the
// geometry (drawn into batches without GL).
#include <filesystem>

#include <GLFW/glfw3.h>

#include "circuitry/circuitry_fixture.h"
#include "kit/layout_record.h"
#include "circuitry/screen_batches.h"
#include "support/temp_home.h"
#include "support/world_fixture.h"
#include "ui/circuitry/blueprint_editor_keys.h"
#include "ui/circuitry/blueprint_editor_screen.h"
#include "world/constructs/construct_loader.h"

namespace fs = std::filesystem;

namespace {

constexpr int WIN_W = 1280, WIN_H = 800;

struct Blueprints : CircuitryTest {
    TempHome home{"dm_blueprint_"};
    World w{WorldThreads::None};
    fs::path dir;

    Blueprints() {
        dir = fs::path(ConstructLoader::constructDir());
        c.world = &w;
        c.readWorld = &w;
    }
    void open() { openBlueprintEditorScreen(c); }
    BlueprintLayout layout() const { return blueprintLayout(c, WIN_W, WIN_H); }
    void click(float x, float y) { bpEditorClick(c, x, y, WIN_W, WIN_H); }
    // The controls of the right column, by their top edge.
    void clickRight(float dy) {
        const auto l = layout();
        click(l.rx + 5, l.by + dy + 5);
    }
    void clickPlace() { clickRight(0); }
    void clickDelete() { clickRight(34); }
    void clickName() { clickRight(86); }
    void clickCapture() { clickRight(114); }
    void clickRow(int row) {
        const auto l = layout();
        click(l.px + 5, l.py + 32 + 18 + 14.0f * static_cast<float>(row) + 5);
    }
    void clickRefresh() {
        const auto l = layout();
        click(l.buttonX(1) + 5, l.py + l.eh - 20);
    }
    // A construct file written through the loader.
    void saveConstruct(const std::string& file, int sx, int sy, int sz, BlockType b, glm::ivec3 anchor = {0, 0, 0}) {
        ConstructDef d;
        d.name = file;
        d.sizeX = sx, d.sizeY = sy, d.sizeZ = sz;
        d.anchorX = anchor.x, d.anchorY = anchor.y, d.anchorZ = anchor.z;
        d.blocks.assign(static_cast<size_t>(sx * sy * sz), b);
        ASSERT_TRUE(ConstructLoader::save((dir / file).string(), d));
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (const std::string& p : c.blueprintFiles) out.push_back(blueprintDisplayName(p));
        return out;
    }
    std::vector<TextRun> drawnText(float time = 0.0f) {
        Circuitry::ScreenBatches b;
        layoutBlueprintEditor(c, WIN_W, WIN_H, time, b);
        return textOf(b.text);
    }
    void corners(glm::ivec3 a, glm::ivec3 b) {
        c.blueprintCornerA = a, c.blueprintCornerB = b;
        c.blueprintCornerASet = c.blueprintCornerBSet = true;
    }
};

}  // namespace

TEST_F(Blueprints, CaptureWritesTheBoxAndListsIt) {
    Scene s{w};
    s.load(0, 0, 8, 8);
    s.fill(2, 60, 3, 5, 70, 8, B_STONE);
    s.set(3, 65, 4, B_GOLD_BLOCK);
    open();
    EXPECT_TRUE(runWith(drawnText(), "(no blueprints saved)"));
    EXPECT_TRUE(runWith(drawnText(), "CAPTURE (enter name first)"));
    corners({5, 70, 3}, {2, 60, 8});
    clickName();
    ASSERT_TRUE(g_circuitryScreenState.blueprintNameFocus);
    c.blueprintName = "hut";
    EXPECT_TRUE(runWith(drawnText(), "Selection: 4x11x6"));
    clickCapture();
    EXPECT_EQ(c.blueprintStatus, "Captured: hut");
    EXPECT_EQ(c.blueprintName, "");
    EXPECT_EQ(listed(), (std::vector<std::string>{"hut"}));
    ConstructDef d;
    ASSERT_TRUE(ConstructLoader::load((home.root / ".config/Brackenhold/constructs/hut.vcs").string(), d));
    EXPECT_EQ(d.sizeX, 4);
    EXPECT_EQ(d.sizeY, 11);
    EXPECT_EQ(d.sizeZ, 6);
    EXPECT_EQ(d.blocks[1 + 4 * (5 + 11 * 1)], B_GOLD_BLOCK);
    // With an empty name CAPTURE does nothing.
    c.blueprintStatus.clear();
    clickCapture();
    EXPECT_EQ(c.blueprintStatus, "");
}

TEST_F(Blueprints, FarCornersAreRefusedBeforeAnythingIsRead) {
    open();
    corners({0, 10, 0}, {10000, 20, 10000});
    c.blueprintName = "huge";
    clickCapture();
    EXPECT_EQ(c.blueprintStatus, "ERROR: Capture failed (invalid region).");
    EXPECT_FALSE(fs::exists(dir / "huge.vcs"));
    // 1024 x 128 x 1024: every side fits, the cells do not.
    corners({0, 0, 0}, {1023, 127, 1023});
    c.blueprintStatus.clear();
    clickCapture();
    EXPECT_EQ(c.blueprintStatus, "ERROR: Capture failed (invalid region).");
    EXPECT_TRUE(c.blueprintFiles.empty());
}

TEST_F(Blueprints, PlaceIsThePlayersEditAtTheFloorOfTheirPosition) {
    ProtectedCells guard;
    Scene s{w};
    s.load(-12, 0, 4, 20);
    saveConstruct("row.vcs", 4, 1, 1, B_BRICKS, {1, 0, 0});
    // Another player's region holds one cell, a chest another.
    guard.region({-3, 64, 10}, {-3, 64, 10});
    poke(w, -2, 64, 10, B_CHEST);
    w.setChest({-2, 64, 10}, ChestContents{});
    open();
    clickRow(0);
    ASSERT_EQ(c.blueprintSelected, 0);
    c.blueprintPlayerPos[0] = -3.7f, c.blueprintPlayerPos[1] = 64.2f, c.blueprintPlayerPos[2] = 10.9f;
    clickPlace();
    EXPECT_EQ(c.blueprintStatus, "Blueprint placed at your position.");
    // Anchor 1 along x: the row starts one cell west of the floor (-4, 64, 10).
    EXPECT_EQ(w.getBlock(-5, 64, 10), B_BRICKS);
    EXPECT_EQ(w.getBlock(-4, 64, 10), B_BRICKS);
    EXPECT_EQ(w.getBlock(-3, 64, 10), B_AIR) << "the other player's cell";
    EXPECT_EQ(w.getBlock(-2, 64, 10), B_CHEST);
    EXPECT_NE(w.findChest({-2, 64, 10}), nullptr);
    EXPECT_EQ(w.getBlock(-6, 64, 10), B_AIR);
    EXPECT_EQ(w.getBlock(-1, 64, 10), B_AIR);

    // A file removed behind the editor's back.
    fs::remove(dir / "row.vcs");
    clickPlace();
    EXPECT_EQ(c.blueprintStatus, "ERROR: Could not load blueprint.");
}

TEST_F(Blueprints, DeleteLastOnlyAndAlreadyRemoved) {
    for (const char* f : {"a.vcs", "b.vcs", "c.vcs"}) saveConstruct(f, 1, 1, 1, B_STONE);
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));
    clickRow(2);
    clickDelete();
    EXPECT_EQ(c.blueprintStatus, "Blueprint deleted.");
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.blueprintSelected, 1) << "the new last file";
    // Removed behind the editor's back: still "deleted", the list read again.
    fs::remove(dir / "b.vcs");
    c.blueprintStatus.clear();
    clickDelete();
    EXPECT_EQ(c.blueprintStatus, "Blueprint deleted.");
    EXPECT_EQ(listed(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(c.blueprintSelected, 0);
    clickDelete();
    EXPECT_TRUE(c.blueprintFiles.empty());
    EXPECT_EQ(c.blueprintSelected, -1);
    EXPECT_FALSE(fs::exists(dir / "a.vcs"));
    // Nothing selected: DELETE does nothing.
    c.blueprintStatus.clear();
    clickDelete();
    EXPECT_EQ(c.blueprintStatus, "");
}

TEST_F(Blueprints, DisplayNames) {
    TempHome::touch(dir / "a.vcs");
    open();
    EXPECT_EQ(listed(), (std::vector<std::string>{"a"}));
    // A name of four characters or fewer keeps its ending; a file named
    // ".vcs" alone is listed under that name.
    EXPECT_EQ(blueprintDisplayName((dir / ".vcs").string()), ".vcs");
    TempHome::touch(dir / ".vcs");
    clickRefresh();
    EXPECT_EQ(listed(), (std::vector<std::string>{".vcs", "a"}));
    fs::remove(dir / ".vcs");
    clickRefresh();
    EXPECT_EQ(blueprintDisplayName("b.vcs.vcs"), "b.vcs");
    EXPECT_EQ(blueprintDisplayName("x\\y\\tower.vcs"), "tower");
    // A name too long for its row is cut with "~".
    const std::string longName(40, 'q');
    TempHome::touch(dir / (longName + ".vcs"));
    clickRefresh();
    EXPECT_EQ(c.blueprintStatus, "List refreshed.");
    const int maxChars = static_cast<int>((layout().lw - 8) / 12);
    EXPECT_TRUE(runWith(drawnText(), std::string(static_cast<size_t>(maxChars - 1), 'q') + "~"));
}

TEST_F(Blueprints, DetailsAreReadWhenTheSelectionChangesNotEveryFrame) {
    saveConstruct("a.vcs", 2, 3, 4, B_STONE, {1, 2, 3});
    saveConstruct("b.vcs", 5, 1, 1, B_STONE);
    open();
    EXPECT_TRUE(runWith(drawnText(), "Select a blueprint"));
    clickRow(0);
    auto text = drawnText();
    EXPECT_TRUE(runWith(text, "Size: 2 x 3 x 4"));
    EXPECT_TRUE(runWith(text, "Origin: 1,2,3"));
    EXPECT_TRUE(runWith(text, "Blocks: 24"));
    // The file changes on disk: the frames keep what was read.
    saveConstruct("a.vcs", 7, 7, 7, B_STONE);
    EXPECT_TRUE(runWith(drawnText(), "Size: 2 x 3 x 4"));
    // A new selection reads again, and so does the key that moves it.
    clickRow(0);
    EXPECT_TRUE(runWith(drawnText(), "Size: 7 x 7 x 7"));
    saveConstruct("a.vcs", 2, 3, 4, B_STONE, {1, 2, 3});
    blueprintEditorKey(c, GLFW_KEY_DOWN, GLFW_PRESS, 0);
    EXPECT_TRUE(runWith(drawnText(), "Size: 5 x 1 x 1"));
    blueprintEditorKey(c, GLFW_KEY_UP, GLFW_PRESS, 0);
    EXPECT_TRUE(runWith(drawnText(), "Size: 2 x 3 x 4"));
    // Removed and reselected: no details, nothing else breaks.
    fs::remove(dir / "a.vcs");
    clickRow(1);
    clickRow(0);
    text = drawnText();
    EXPECT_FALSE(runWith(text, "Size: 2 x 3 x 4"));
    EXPECT_TRUE(runWith(text, "PLACE at your position"));
}

TEST_F(Blueprints, KeysAndFocus) {
    for (int i = 0; i < 40; ++i) saveConstruct("f" + std::to_string(100 + i) + ".vcs", 1, 1, 1, B_STONE);
    open();
    const int rows = static_cast<int>((layout().eh - 118) / 14);
    drawnText();
    for (int i = 0; i < rows + 3; ++i) blueprintEditorKey(c, GLFW_KEY_DOWN, GLFW_REPEAT, 0);
    EXPECT_EQ(c.blueprintSelected, rows + 2);
    EXPECT_EQ(g_circuitryScreenState.blueprintScroll, 3) << "the list follows the selection down";
    for (int i = 0; i < 10; ++i) blueprintEditorKey(c, GLFW_KEY_UP, GLFW_PRESS, 0);
    EXPECT_EQ(c.blueprintSelected, rows - 8);
    EXPECT_EQ(g_circuitryScreenState.blueprintScroll, 3);
    for (int i = 0; i < 100; ++i) blueprintEditorKey(c, GLFW_KEY_UP, GLFW_PRESS, 0);
    EXPECT_EQ(c.blueprintSelected, 0);
    EXPECT_EQ(g_circuitryScreenState.blueprintScroll, 0);

    // Backspace edits the name only while the field has the focus.
    c.blueprintName = "ab";
    blueprintEditorKey(c, GLFW_KEY_BACKSPACE, GLFW_PRESS, 0);
    EXPECT_EQ(c.blueprintName, "ab");
    clickName();
    blueprintEditorKey(c, GLFW_KEY_BACKSPACE, GLFW_PRESS, 0);
    blueprintEditorKey(c, GLFW_KEY_BACKSPACE, GLFW_PRESS, 0);
    blueprintEditorKey(c, GLFW_KEY_BACKSPACE, GLFW_PRESS, 0);
    EXPECT_EQ(c.blueprintName, "");
    // A click on nothing takes the focus; Escape closes.
    click(2, 2);
    EXPECT_FALSE(g_circuitryScreenState.blueprintNameFocus);
    EXPECT_TRUE(c.blueprintOpen);
    EXPECT_TRUE(blueprintEditorKey(c, GLFW_KEY_ESCAPE, GLFW_PRESS, 0));
    EXPECT_FALSE(c.blueprintOpen);
}

// A press on the list picks the file drawn under it, scrolled or not; the
// strip under the last whole row (the list's box is not a whole number of
// rows) picks nothing. Before, it picked the next file, which is not drawn.
TEST_F(Blueprints, APressOnTheListPicksTheFileDrawnUnderIt) {
    for (int i = 0; i < 60; ++i) saveConstruct("f" + std::to_string(100 + i) + ".vcs", 1, 1, 1, B_STONE);
    open();
    const BlueprintLayout l = layout();
    const int rows = static_cast<int>((l.eh - 118) / 14);
    const float listBottom = l.py + 32 + (l.eh - 100);
    ASSERT_GT(listBottom - (l.py + 50 + 14.0f * static_cast<float>(rows)), 1.0f) << "no strip under the last row";
    struct {
        const char* what;
        int scroll;
        float y;       // from the window's top
        int selected;  // -1: the press picks nothing
    } cases[] = {
        {"the first row", 0, l.py + 50 + 7, 0},
        {"the last whole row", 0, l.py + 50 + 14.0f * static_cast<float>(rows - 1) + 7, rows - 1},
        {"under the last whole row", 0, listBottom - 1, -1},
        {"the first row, scrolled", 5, l.py + 50 + 7, 5},
        {"the last whole row, scrolled", 5, l.py + 50 + 14.0f * static_cast<float>(rows - 1) + 7, rows + 4},
        {"under the last whole row, scrolled", 5, listBottom - 1, -1},
    };
    for (const auto& c0 : cases) {
        c.blueprintSelected = -1;
        g_circuitryScreenState.blueprintScroll = c0.scroll;
        const std::vector<TextRun> text = drawnText();
        click(l.px + 20, c0.y);
        EXPECT_EQ(c.blueprintSelected, c0.selected) << c0.what;
        if (c0.selected < 0) continue;
        // The picked file's name stands in the row pressed.
        const TextRun* name = runWith(text, listed()[static_cast<size_t>(c0.selected)]);
        ASSERT_NE(name, nullptr) << c0.what;
        EXPECT_LE(name->y, c0.y) << c0.what;
        EXPECT_GE(name->y + 14, c0.y) << c0.what;
    }
}

TEST_F(Blueprints, GeometryAt800x700) {
    open();
    const BlueprintLayout l = blueprintLayout(c, 800, 700);
    EXPECT_FLOAT_EQ(l.ew, 680);
    EXPECT_FLOAT_EQ(l.eh, 560);
    EXPECT_FLOAT_EQ(l.px, 60);
    EXPECT_FLOAT_EQ(l.py, 70);
    EXPECT_FLOAT_EQ(l.lw, 326.4f);
    EXPECT_FLOAT_EQ(l.rx, 396.4f);
    EXPECT_FLOAT_EQ(l.bw, 339.6f);
    EXPECT_FLOAT_EQ(l.by, 150);
    Circuitry::ScreenBatches b;
    layoutBlueprintEditor(c, 800, 700, 0.0f, b);
    const auto quads = quadsOf(b.solid);
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads[0].x, 60);
    EXPECT_FLOAT_EQ(quads[0].y, 70);
    EXPECT_FLOAT_EQ(quads[0].w, 680);
    EXPECT_FLOAT_EQ(quads[0].h, 560);
    const auto text = textOf(b.text);
    ASSERT_TRUE(runAt(text, 70, 78));
    EXPECT_EQ(runAt(text, 70, 78)->text, "BLUEPRINT EDITOR");
    ASSERT_TRUE(runAt(text, 74, 600));
    EXPECT_EQ(runAt(text, 74, 600)->text, "CLOSE [ESC]");
    // The close box at its corner closes.
    bpEditorClick(c, 60 + 680 - 15, 70 + 15, 800, 700);
    EXPECT_FALSE(c.blueprintOpen);
}

// The bottom buttons hold their labels (12 pixels a character) and a press
// acts on the button drawn under it; a name or a status longer than the
// panel stays inside it, the name field showing the name's end.
TEST_F(Blueprints, LabelsNamesAndStatusStayInsideTheirBoxes) {
    open();
    const auto l = layout();
    const std::string name(120, 'N');
    c.blueprintName = name + "END";
    g_circuitryScreenState.blueprintNameFocus = true;
    c.blueprintStatus = "Captured: " + name;
    Circuitry::ScreenBatches b;
    layoutBlueprintEditor(c, WIN_W, WIN_H, 0.75f, b);  // the caret off
    const auto text = textOf(b.text);
    const char* labels[] = {"CLOSE [ESC]", "REFRESH LIST"};
    for (int i = 0; i < 2; ++i) {
        const TextRun* t = nullptr;
        for (const TextRun& r : text)
            if (r.text == labels[i]) t = &r;
        ASSERT_NE(t, nullptr) << labels[i];
        EXPECT_GE(t->x, l.buttonX(i)) << labels[i];
        EXPECT_LE(t->x + 12.0f * static_cast<float>(t->text.size()),
                  l.buttonX(i) + BlueprintLayout::BUTTON_W[i])
            << labels[i];
    }
    EXPECT_LE(l.buttonX(0) + BlueprintLayout::BUTTON_W[0], l.buttonX(1)) << "the buttons lie apart";
    bool nameSeen = false, statusSeen = false;
    for (const TextRun& r : text) {
        EXPECT_LE(r.x + 12.0f * static_cast<float>(r.text.size()), l.px + l.ew) << r.text;
        if (r.text.size() > 3 && r.text.compare(r.text.size() - 3, 3, "END") == 0) nameSeen = true;
        if (r.text.rfind("Captured: NNN", 0) == 0) statusSeen = true;
    }
    EXPECT_TRUE(nameSeen) << "the field shows the end of the name";
    EXPECT_TRUE(statusSeen) << "the status shows its start";
    // A press just right of CLOSE's old 90 pixels still closes.
    bpEditorClick(c, l.buttonX(0) + 120, l.py + l.eh - 20, WIN_W, WIN_H);
    EXPECT_FALSE(c.blueprintOpen);
}

// Ready to capture, "CAPTURE selection (F6/F7 corners)" is wider than the
// column: it wraps onto the button's second row and stays inside the button,
// and a press on that row captures. The editor's boxes are in the layout
// record, the panel a frame and CAPTURE a button where it is drawn.
TEST_F(Blueprints, TheReadyCaptureLabelWrapsInsideItsTallerButton) {
    open();
    corners({0, 10, 0}, {10000, 20, 10000});  // refused: nothing is written
    c.blueprintName = "huge";
    const auto l = layout();
    const float top = l.by + BlueprintLayout::CAPTURE_Y, h = BlueprintLayout::CAPTURE_H;
    LayoutRecord rec;
    rec.windowH = static_cast<float>(WIN_H);
    g_layoutRecord = &rec;
    const std::vector<TextRun> text = drawnText();
    g_layoutRecord = nullptr;
    const char* rows[] = {"CAPTURE selection (F6/F7", "corners)"};
    float lastY = top;
    for (const char* row : rows) {
        const TextRun* t = nullptr;
        for (const TextRun& r : text)
            if (r.text == row) t = &r;
        ASSERT_NE(t, nullptr) << row;
        EXPECT_GE(t->x, l.rx) << row;
        EXPECT_LE(t->x + t->cell * static_cast<float>(t->text.size()), l.rx + l.bw) << row;
        EXPECT_GE(t->y, lastY) << row;
        EXPECT_LE(t->y + t->cell, top + h) << row;
        lastY = t->y + t->cell;
    }
    int frames = 0;
    bool captureButton = false;
    for (const LayoutEntry& e : rec.entries) {
        frames += e.kind == LayoutKind::Frame;
        // The record counts y up from the window's bottom.
        captureButton = captureButton || (e.kind == LayoutKind::Button && e.x == l.rx && e.w == l.bw &&
                                          e.h == h && e.y == static_cast<float>(WIN_H) - top - h);
    }
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(captureButton);
    click(l.rx + 5, top + h - 4);
    EXPECT_EQ(c.blueprintStatus, "ERROR: Capture failed (invalid region).") << "a press on the second row captures";
}
