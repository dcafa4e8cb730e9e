// The exhibit diorama panel: the snapshot count and lines, the replay bar,
// the owner's caption and the ghost recorder's buttons, the reader's view.
#include "ui/circuitry/diorama_panel.h"
#include "core/notices.h"

#include "app/block_panels/block_panels_fixture.h"

namespace {

constexpr float DioramaX0 = 430, DioramaY0 = 230;  // the panel's corner at 1280 x 720

// The panel is built into plain float vectors and read back as boxes and texts. Tests either set
// g_dioramaPos and g_dioramaIsOwner by hand, which fixes the view directly, or go through openOn,
// which leaves the ownership to the game. Each drawn() builds the panel anew, so it shows changes
// made since the last call.
struct Diorama : BlockPanelGame {
    struct Drawn {
        std::vector<Box> boxes;
        std::vector<Text> texts;
    };
    Drawn drawn() const {
        std::vector<float> rects, glyphs;
        buildDioramaPanel(1280, 720, Circuitry::get(), -1, -1, rects, glyphs);
        return {boxesOf(rects), textsOf(glyphs)};
    }
    // Snapshot i stands at (i, 1, -2), so the x in a line tells which snapshot it describes. The
    // owner matters only to tests that open the panel with openOn.
    void withSnapshots(size_t n, const std::string& owner = "Player") {
        World::DioramaData d;
        d.owner = owner;
        for (size_t i = 0; i < n; ++i) d.ghosts.push_back({glm::vec3(static_cast<float>(i), 1.0f, -2.0f)});
        world.setDiorama(CELL, d);
    }
    // Looks up with find because operator[] would add an entry, and a test that expects no
    // recorder would then fail on the next look. Null means that nothing was ever started for this
    // cell.
    GhostReplay* recorder() {
        auto& m = Circuitry::get().ghostReplays;
        const auto it = m.find(CELL);
        return it == m.end() ? nullptr : &it->second;
    }
};

TEST_F(Diorama, SnapshotCountAndLines) {
    struct Case {
        size_t snapshots;
        const char* count;
        size_t ghostLines;
        bool more;
    };
    // The count tells the true number, but at most six lines are listed. Six fit without the "..."
    // mark; eight still give six lines and add it.
    const Case cases[] = {
        {0, "0 NPC snapshots stored", 0, false},
        {1, "1 NPC snapshot stored", 1, false},
        {6, "6 NPC snapshots stored", 6, false},
        {8, "8 NPC snapshots stored", 6, true},
    };
    for (const Case& c : cases) {
        withSnapshots(c.snapshots);
        g_dioramaPos = CELL;
        g_dioramaIsOwner = true;
        const Drawn d = drawn();
        EXPECT_TRUE(shows(d.texts, c.count)) << c.snapshots;
        size_t ghosts = 0;
        for (const Text& t : d.texts)
            if (t.s.rfind("Ghost ", 0) == 0) ++ghosts;
        EXPECT_EQ(ghosts, c.ghostLines) << c.snapshots;
        EXPECT_EQ(shows(d.texts, "..."), c.more) << c.snapshots;
    }
    // Lines count from 1, so "Ghost 2" is the snapshot at index 1.
    withSnapshots(2);
    const Text* second = findText(drawn().texts, "Ghost 2  @ (1, 1, -2)");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->x, DioramaX0 + 16);
    EXPECT_FLOAT_EQ(second->y, DioramaY0 + 80 - 14);
}

TEST_F(Diorama, TheReplayBarFollowsTheRecordsClock) {
    withSnapshots(1);
    g_dioramaPos = CELL;
    // Finds the bar's filled part by its colour and its height in the panel, and returns its
    // width. With no such box the result is -1, which fails each comparison below.
    const auto fill = [&] {
        for (const Box& b : drawn().boxes)
            if (near(b.r, 0.6f) && near(b.g, 0.4f) && near(b.b, 0.9f) && near(b.y, DioramaY0 + 184)) return b.w;
        return -1.0f;
    };
    // The bar is 396 wide and stands for 8 seconds: 2 of 8 fill 99, and 7.99 of 8 fill about
    // 395.5, just short of the full width.
    world.getDiorama(CELL)->replayTime = 2.0f;
    EXPECT_NEAR(fill(), 396.0f / 4, 0.01f);
    world.getDiorama(CELL)->replayTime = 7.99f;
    EXPECT_GT(fill(), 395.0f);
    // The world's clock moves it.
    world.getDiorama(CELL)->replayTime = 0.0f;
    // Four seconds from 0 are half of the replay, so the fill is 198.
    world.update(glm::vec3(0.5f, 61.0f, 0.5f), 4.0f);
    EXPECT_NEAR(fill(), 396.0f / 2, 0.01f);
}

TEST_F(Diorama, RecordThenStopRecStartAndStopTheRecorder) {
    openOn(B_EXHIBIT_DIORAMA);
    ASSERT_TRUE(g_dioramaOpen && g_dioramaIsOwner);
    EXPECT_TRUE(shows(drawn().texts, "RECORD"));
    EXPECT_EQ(g_cursorIcon, 1) << "the owner's panel shows the typing pointer";
    const DioramaPanelLayout l = dioramaPanelLayout(1280, 720);
    press(l.record());
    ASSERT_NE(recorder(), nullptr);
    EXPECT_TRUE(recorder()->recording);
    EXPECT_EQ(firstNotice(), "Ghost recording started — move around to record!");
    EXPECT_TRUE(shows(drawn().texts, "STOP REC"));

    // The frames are put in by hand in place of real movement. Stopping starts the playback only
    // when there are some, as the next test shows.
    recorder()->frames.resize(3);
    EXPECT_TRUE(shows(drawn().texts, "3 frames"));
    press(l.record());
    EXPECT_FALSE(recorder()->recording);
    EXPECT_TRUE(recorder()->playing);
    EXPECT_EQ(firstNotice(), "Ghost recording saved — replay active at diorama.");
    EXPECT_TRUE(g_dioramaOpen) << "the recorder's buttons leave the panel open";
}

// The second press still ends the recording and the entry stays in the map, but an empty one must
// not be marked as playing.
TEST_F(Diorama, StoppingWithNoFramesStartsNoPlaybackAndSaysSo) {
    openOn(B_EXHIBIT_DIORAMA);
    const DioramaPanelLayout l = dioramaPanelLayout(1280, 720);
    press(l.record());
    press(l.record());
    ASSERT_NE(recorder(), nullptr);
    EXPECT_FALSE(recorder()->recording);
    EXPECT_FALSE(recorder()->playing);
    EXPECT_NE(firstNotice(), "Ghost recording saved — replay active at diorama.");
    EXPECT_NE(firstNotice().find("Nothing was recorded"), std::string::npos);
    for (const Text& t : drawn().texts) EXPECT_EQ(t.s.find("frames"), std::string::npos) << t.s;
}

TEST_F(Diorama, TheOwnerEditsTheCaptionAndSavesWithEnter) {
    openOn(B_EXHIBIT_DIORAMA);
    EXPECT_EQ(g_dioramaCaptionBuf, "") << "the E that opened the panel is no text";
    type("Our villagersX");
    key(GLFW_KEY_BACKSPACE);
    EXPECT_TRUE(shows(drawn().texts, "Our villagers_"));
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_dioramaOpen);
    ASSERT_NE(world.getDiorama(CELL), nullptr);
    EXPECT_EQ(world.getDiorama(CELL)->caption, "Our villagers");

    openOn(B_EXHIBIT_DIORAMA);
    type(" 2");
    // Closing drops the edit. The " 2" must be gone when the panel is opened again, and the buffer
    // must start from the saved caption, or the last save could not give "Our villagers!".
    press(dioramaPanelLayout(1280, 720).close());
    EXPECT_FALSE(g_dioramaOpen);
    EXPECT_EQ(world.getDiorama(CELL)->caption, "Our villagers");
    openOn(B_EXHIBIT_DIORAMA);
    type("!");
    press(dioramaPanelLayout(1280, 720).save());
    EXPECT_EQ(world.getDiorama(CELL)->caption, "Our villagers!");
}

TEST_F(Diorama, TheOwnersCaptionKeepsItsEndAndCaretInsideTheField) {
    // The field is 396 wide with 4 of room each side: 48 glyphs, the caret one of them.
    const float fieldRight = DioramaX0 + 12 + 396 - 4;
    struct Case {
        size_t length;
        size_t shownChars;  // of the caption, before the caret
    };
    // The room is 396 - 8 = 388 pixels, 48 glyphs of 8, and the caret takes one. A caption of 47
    // fits whole; at 48 the first W goes. The closing E shows that the end was kept.
    const Case cases[] = {{47, 47}, {48, 47}, {120, 47}};
    for (const Case& c : cases) {
        g_dioramaPos = CELL;
        g_dioramaIsOwner = true;
        g_dioramaCaptionBuf = std::string(c.length - 1, 'W') + "E";
        const Drawn d = drawn();
        const Text* shown = nullptr;
        // The field is found by its height in the panel, since its text changes with the cut.
        for (const Text& t : d.texts)
            if (near(t.y, DioramaY0 + 125)) shown = &t;
        ASSERT_NE(shown, nullptr) << c.length;
        EXPECT_EQ(shown->s, std::string(c.shownChars - 1, 'W') + "E_") << c.length;
        EXPECT_FLOAT_EQ(shown->x, DioramaX0 + 16) << c.length;
        EXPECT_LE(shown->right(), fieldRight + 0.01f) << c.length;
    }
}

TEST_F(Diorama, AReaderSeesALongCaptionsStartCutInsideThePanel) {
    // 16 in from either side of the 420-wide panel: 48 glyphs.
    struct Case {
        size_t length;
        std::string shown;
    };
    // The dots count toward the 48: a caption of 49 keeps 45 characters and adds three dots. At
    // exactly 48 nothing is cut and the closing E still shows.
    const Case cases[] = {
        {48, std::string(47, 'W') + "E"},
        {49, std::string(45, 'W') + "..."},
        {120, std::string(45, 'W') + "..."},
    };
    for (const Case& c : cases) {
        withSnapshots(1, "Guild of Oak");
        world.getDiorama(CELL)->caption = std::string(c.length - 1, 'W') + "E";
        g_dioramaPos = CELL;
        g_dioramaIsOwner = false;
        const Drawn d = drawn();
        const Text* caption = findText(d.texts, c.shown);
        ASSERT_NE(caption, nullptr) << c.length;
        EXPECT_FLOAT_EQ(caption->x, DioramaX0 + 16) << c.length;
        EXPECT_LE(caption->right(), DioramaX0 + 420 - 16 + 0.01f) << c.length;
    }
}

TEST_F(Diorama, AReaderSeesTheCaptionOnlyAndEnterDoesNothing) {
    withSnapshots(1, "Guild of Oak");
    world.getDiorama(CELL)->caption = "Guild of Oak reached Guild Level 2!";
    openOn(B_EXHIBIT_DIORAMA);
    ASSERT_TRUE(g_dioramaOpen);
    ASSERT_FALSE(g_dioramaIsOwner);
    const Drawn d = drawn();
    const Text* caption = findText(d.texts, "Guild of Oak reached Guild Level 2!");
    ASSERT_NE(caption, nullptr);
    EXPECT_FLOAT_EQ(caption->y, DioramaY0 + 128);
    EXPECT_FALSE(shows(d.texts, "SAVE"));
    EXPECT_FALSE(shows(d.texts, "RECORD"));
    EXPECT_EQ(g_cursorIcon, 0);
    type("x");
    key(GLFW_KEY_ENTER);
    EXPECT_TRUE(g_dioramaOpen);
    // A press where the owner's button would be, because a button that is merely not drawn could
    // still react.
    press(dioramaPanelLayout(1280, 720).record());
    EXPECT_EQ(recorder(), nullptr) << "no RECORD for a reader";
    EXPECT_EQ(world.getDiorama(CELL)->caption, "Guild of Oak reached Guild Level 2!");
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_dioramaOpen);
}

TEST_F(Diorama, EmptyIsShownOnlyWithoutARecord) {
    g_dioramaPos = CELL;
    g_dioramaIsOwner = false;
    EXPECT_TRUE(shows(drawn().texts, "(empty)"));
    // A record with no snapshots is still a record, so the mark depends on the record and not on
    // the count. The first check needs the cell to have none yet.
    withSnapshots(0, "Ann");
    EXPECT_FALSE(shows(drawn().texts, "(empty)"));
}

}  // namespace
