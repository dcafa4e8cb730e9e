// Talking on screen without a window: the one projection of world points,
// the speech bubbles (ageing, cancelling, own and villagers') and the chat
// lines with the input line, read back from their vertex lists.
#include <gtest/gtest.h>

#include <functional>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "ui/maps/overlay_text.h"
#include "render/project_to_screen.h"
#include "ui/hud/chat_view.h"
#include "ui/hud/hud_elements.h"
#include "ui/hud/speech_bubbles_view.h"

namespace {

constexpr int TALK_W = 800, TALK_H = 600;

// Eye at the origin looking down -z, near 1, far 2: the far plane's depth is
// exactly 1, so a point on it tests the bound itself.
ScreenProjection nearFar() {
    return {glm::perspective(glm::radians(90.0f), 4.0f / 3.0f, 1.0f, 2.0f), TALK_W, TALK_H};
}
// A normal view for labels: eye at the origin looking down -z.
ScreenProjection wideView() {
    return {glm::perspective(glm::radians(80.0f), 4.0f / 3.0f, 0.1f, 1200.0f), TALK_W, TALK_H};
}

SpeechBubble bubble(const std::string& speaker, const std::string& text, bool action, float left = 4.0f) {
    SpeechBubble b;
    b.speaker = speaker;
    b.text = text;
    b.secondsLeft = left;
    b.action = action;
    return b;
}

}  // namespace

TEST(ProjectToScreen, BehindTheEyeFailsTheFarPlaneHoldsTheCentreIsTheMiddle) {
    const ScreenProjection s = nearFar();
    float x = -1, y = -1;
    EXPECT_FALSE(projectToScreen(s, {0, 0, 1.5f}, x, y)) << "behind the eye";
    EXPECT_TRUE(projectToScreen(s, {0, 0, -2.0f}, x, y)) << "exactly on the far plane";
    EXPECT_FALSE(projectToScreen(s, {0, 0, -2.01f}, x, y)) << "past the far plane";
    ASSERT_TRUE(projectToScreen(s, {0, 0, -1.5f}, x, y));
    EXPECT_FLOAT_EQ(x, TALK_W / 2.0f);
    EXPECT_FLOAT_EQ(y, TALK_H / 2.0f);
    // Up the screen is toward the top edge, where y counts from.
    ASSERT_TRUE(projectToScreen(s, {0.5f, 0.5f, -1.5f}, x, y));
    EXPECT_GT(x, TALK_W / 2.0f);
    EXPECT_LT(y, TALK_H / 2.0f);
}

TEST(SpeechBubbles, LongTextIsCutToFortyEightAndTheBoxFitsFiftyOne) {
    g_localUsername = "Ann";
    const std::string text(60, 'a');
    const std::vector<SpeechBubble> list = {bubble("Ann", text, false)};
    std::vector<float> rects, glyphs;
    buildOwnBubbles(list, "Ann", 400.0f, 300.0f, TALK_H, rects, glyphs);
    const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
    const std::vector<OverlayText> t = overlayTextsOf(glyphs);
    ASSERT_EQ(q.size(), 1u);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].s, std::string(48, 'a') + "...");
    // The box holds the fifty-one glyphs drawn at 0.9 and 3 px either side.
    EXPECT_FLOAT_EQ(q[0].w, 8.0f * 0.9f * 51 + 6);
    EXPECT_FLOAT_EQ(q[0].x, 400.0f - q[0].w / 2);
    EXPECT_FLOAT_EQ(t[0].x, q[0].x + 3);
    EXPECT_FLOAT_EQ(q[0].y, TALK_H - (300.0f - 26) - 18);  // 26 above the head, laid out from the top
    EXPECT_FLOAT_EQ(t[0].r, 0.1f);
    EXPECT_FLOAT_EQ(t[0].a, 1.0f);
    EXPECT_EQ(bubbleShownText(std::string(48, 'b')), std::string(48, 'b')) << "48 characters are not cut";
}

// Both bubbles stand centred over the head with their line centred in the
// box, whatever its length: the boxes were once measured at 7 and 6.5 px a
// glyph while the lines are drawn at 7.2 and 6.8, so a short line sat 5 px
// left of the middle and a villager's longest ran out past the right edge.
TEST(SpeechBubbles, EachLineStandsCentredInItsBoxOverTheHead) {
    struct Case {
        size_t chars;
        size_t shown;  // past 48 the line is cut and marked
    };
    for (const Case c : {Case{1, 1}, Case{12, 12}, Case{48, 48}, Case{60, 51}}) {
        SCOPED_TRACE(c.chars);
        const std::string text(c.chars, 'w');
        // The player's own bubble, the head at x = 400.
        std::vector<float> rects, glyphs;
        buildOwnBubbles({bubble("Ann", text, false)}, "Ann", 400.0f, 300.0f, TALK_H, rects, glyphs);
        std::vector<OverlayQuad> q = overlayQuadsOf(rects);
        std::vector<OverlayText> t = overlayTextsOf(glyphs);
        ASSERT_EQ(q.size(), 1u);
        ASSERT_EQ(t.size(), 1u);
        ASSERT_EQ(t[0].s.size(), c.shown);
        float lineW = 8.0f * t[0].scale * static_cast<float>(c.shown);
        EXPECT_NEAR(q[0].x + q[0].w / 2, 400.0f, 1e-3f) << "the box over the head";
        EXPECT_NEAR(t[0].x + lineW / 2, 400.0f, 1e-3f) << "the line over the head";
        EXPECT_NEAR(t[0].x - q[0].x, 3.0f, 1e-3f) << "room left of the line";
        // A villager's bubble straight ahead: box, frame one pixel out, box.
        NpcSpeechLabel npc;
        npc.position = {0.0f, 0.0f, -8.0f};
        npc.text = text;
        npc.speechTimer = 3.0f;
        rects.clear(), glyphs.clear();
        ASSERT_TRUE(buildNpcBubble(wideView(), {0, 0, 0}, npc, TALK_H, rects, glyphs));
        q = overlayQuadsOf(rects);
        t = overlayTextsOf(glyphs);
        ASSERT_EQ(q.size(), 3u);
        ASSERT_EQ(t.size(), 1u);
        ASSERT_EQ(t[0].s.size(), c.shown);
        lineW = 8.0f * t[0].scale * static_cast<float>(c.shown);
        const float mid = TALK_W / 2.0f;
        EXPECT_NEAR(q[0].x + q[0].w / 2, mid, 1e-3f) << "the villager's box over the head";
        EXPECT_NEAR(t[0].x + lineW / 2, mid, 1e-3f) << "the villager's line over the head";
        EXPECT_NEAR(t[0].x - q[0].x, 5.0f, 1e-3f) << "room left of the villager's line";
        EXPECT_NEAR(q[1].x, q[0].x - 1, 1e-3f) << "the frame one pixel out";
        EXPECT_NEAR(q[1].w, q[0].w + 2, 1e-3f);
    }
}

TEST(SpeechBubbles, OwnBubblesStackByTheirPlaceInTheWholeListAndFadeAtTheEnd) {
    const std::vector<SpeechBubble> list = {bubble("Ann", "hi", true, 0.6f), bubble("Bob", "yo", false),
                                            bubble("Cy", "hey", false)};
    std::vector<SpeechBubble> mine = list;
    mine.push_back(bubble("Ann", "x", false));  // two of one speaker cannot happen; the index still counts
    std::vector<float> rects, glyphs;
    buildOwnBubbles(list, "Ann", 400.0f, 300.0f, TALK_H, rects, glyphs);
    std::vector<OverlayText> t = overlayTextsOf(glyphs);
    ASSERT_EQ(t.size(), 1u) << "only the local player's bubbles are drawn";
    EXPECT_FLOAT_EQ(t[0].a, 0.6f / 1.2f) << "the last 30 % of the life fades";
    EXPECT_FLOAT_EQ(t[0].r, 0.9f) << "an action is orange";
    rects.clear(), glyphs.clear();
    buildOwnBubbles(mine, "Ann", 400.0f, 300.0f, TALK_H, rects, glyphs);
    t = overlayTextsOf(glyphs);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[1].y - t[0].y, 18.0f * 3) << "index 3 sits three rows above index 0";
}

TEST(SpeechBubbles, MovingRemovesOnlyThePlayersOwnActionBubbles) {
    struct Case {
        SpeechBubble b;
        bool moving;
        bool stays;
    };
    const Case cases[] = {
        {bubble("Ann", "* Ann waves hello *", true), true, false},
        {bubble("Ann", "* Ann waves hello *", true), false, true},
        {bubble("Ann", "hello", false), true, true},
        {bubble("Bob", "* Bob bows *", true), true, true},
        {bubble("Ann", "going", false, 0.01f), false, false},  // expires this frame
    };
    for (const Case& c : cases) {
        std::vector<SpeechBubble> list = {bubble("Zed", "first", false), c.b, bubble("Yan", "last", false)};
        ageSpeechBubbles(list, "Ann", c.moving, 0.02f);
        ASSERT_EQ(list.size(), c.stays ? 3u : 2u) << c.b.speaker << " " << c.b.text << " moving " << c.moving;
        EXPECT_EQ(list.front().speaker, "Zed");
        EXPECT_EQ(list.back().speaker, "Yan");
        EXPECT_FLOAT_EQ(list.front().secondsLeft, 4.0f - 0.02f);
    }
}

TEST(SpeechBubbles, PressingWInTheFrameRemovesTheEmoteButNotOtherLines) {
    // The frame's view looks from the origin down -z at the player 5 blocks
    // ahead (as the camera behind the player does).
    Camera cam;
    cam.position = {0, 0, -5};
    cam.walking = false;
    g_camera = &cam;
    g_npcs = nullptr;
    g_localUsername = "Ann";
    setProjectToScreen(wideView().viewProj, TALK_W, TALK_H);
    g_speechBubbles.clear();
    addSpeechBubble("Ann", "* Ann cheers loudly *", true);
    addSpeechBubble("Bob", "hello there", false);
    bool w = true;
    inputSeam().keyDown = [&](GLFWwindow*, int key) { return key == GLFW_KEY_W && w; };
    std::vector<float> rects, glyphs;
    buildSpeechBubbles(TALK_W, TALK_H, 0.016f, rects, glyphs);
    ASSERT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(g_speechBubbles[0].speaker, "Bob");
    EXPECT_TRUE(overlayTextsOf(glyphs).empty()) << "Bob's bubble is not drawn over the local player";

    // Standing still, the player's own line is drawn over the head.
    w = false;
    addSpeechBubble("Ann", "hi all", false);
    rects.clear(), glyphs.clear();
    buildSpeechBubbles(TALK_W, TALK_H, 0.016f, rects, glyphs);
    const std::vector<OverlayText> t = overlayTextsOf(glyphs);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].s, "hi all");
    resetInputSeam();
    g_camera = nullptr;
    g_speechBubbles.clear();
}

TEST(SpeechBubbles, AVillagersChatterKeepsOffTheOpenConsole) {
    Camera cam;
    cam.position = {0, 0, 0};
    cam.walking = false;
    g_camera = &cam;
    NPCManager npcs;
    NPC n;
    n.kind = MobKind::Human;
    n.pos = {0.0f, -1.0f, -6.0f};
    n.speechLine = "Our order has guarded this temple.";
    n.speechTimer = 3.0f;
    npcs.admit(n);
    g_npcs = &npcs;
    g_speechBubbles.clear();
    setProjectToScreen(wideView().viewProj, TALK_W, TALK_H);
    for (bool console : {false, true}) {
        g_consoleOpen = console;
        std::vector<float> rects, glyphs;
        buildSpeechBubbles(TALK_W, TALK_H, 0.016f, rects, glyphs);
        EXPECT_EQ(findOverlayText(overlayTextsOf(glyphs), n.speechLine).has_value(), !console) << console;
    }
    g_consoleOpen = false;
    g_npcs = nullptr;
    g_camera = nullptr;
}

TEST(SpeechBubbles, VillagersFadeFromFifteenBlocksAndAreGoneBeyondTwenty) {
    struct Case {
        float dist;
        bool drawn;
        float alpha;
    };
    const Case cases[] = {{10.0f, true, 1.0f}, {17.0f, true, 0.6f}, {20.0f, true, 0.0f}, {20.5f, false, 0.0f}};
    for (const Case& c : cases) {
        NpcSpeechLabel npc;
        npc.position = {0.0f, 0.0f, -c.dist};
        npc.text = "Fine weather for turnips.";
        npc.speechTimer = 3.0f;
        npc.title = "Farmer Bo";
        std::vector<float> rects, glyphs;
        EXPECT_EQ(buildNpcBubble(wideView(), {0, 0, 0}, npc, TALK_H, rects, glyphs), c.drawn) << c.dist;
        const std::vector<OverlayText> t = overlayTextsOf(glyphs);
        if (!c.drawn) {
            EXPECT_TRUE(rects.empty() && glyphs.empty());
            continue;
        }
        const std::optional<OverlayText> line = findOverlayText(t, npc.text);
        ASSERT_TRUE(line) << c.dist;
        EXPECT_NEAR(line->a, c.alpha, 1e-5f) << c.dist;
        const std::optional<OverlayText> title = findOverlayText(t, "Farmer Bo");
        ASSERT_TRUE(title);
        EXPECT_NEAR(title->a, 0.8f * c.alpha, 1e-5f);
        EXPECT_EQ(overlayQuadsOf(rects).size(), 3u) << "box, frame, box";
    }
    // A scholar's title says so; a villager behind the eye is not drawn.
    NpcSpeechLabel sage;
    sage.position = {0, 0, -5};
    sage.text = "Knowledge!";
    sage.speechTimer = 0.5f;
    sage.title = "Old Mara";
    sage.scholar = true;
    std::vector<float> rects, glyphs;
    ASSERT_TRUE(buildNpcBubble(wideView(), {0, 0, 0}, sage, TALK_H, rects, glyphs));
    const std::optional<OverlayText> title = findOverlayText(overlayTextsOf(glyphs), "Old Mara [Scholar]");
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->b, 0.95f);
    EXPECT_NEAR(findOverlayText(overlayTextsOf(glyphs), "Knowledge!")->a, 0.5f, 1e-6f) << "the speech time's last second fades";
    sage.position = {0, 0, 5};
    rects.clear(), glyphs.clear();
    EXPECT_FALSE(buildNpcBubble(wideView(), {0, 0, 0}, sage, TALK_H, rects, glyphs));
}

// A name that hangs in the world may come from a mod or another machine with
// up to 256 bytes (some 1500 pixels at a title's size, off both sides of the
// view): a villager's name over its speech and a flying handycam's name are
// cut to 32 characters with "...", the scholar's mark kept whole after it.
TEST(WorldLabels, NamesFromModsAndHostsAreCutToALabelsLength) {
    const std::string hostile(256, 'W');
    const std::string cut = std::string(29, 'W') + "...";
    auto villager = [](const std::string& name, bool scholar) {
        return [name, scholar](std::vector<float>& rects, std::vector<float>& glyphs) {
            NpcSpeechLabel npc;
            npc.position = {0, 0, -5};
            npc.text = "Hello";
            npc.speechTimer = 1.0f;
            npc.title = name;
            npc.scholar = scholar;
            return buildNpcBubble(wideView(), {0, 0, 0}, npc, TALK_H, rects, glyphs);
        };
    };
    auto handycam = [](const std::string& name) {
        return [name](std::vector<float>& rects, std::vector<float>& glyphs) {
            return buildHandycamLabel(TALK_W, TALK_H, wideView().viewProj, {0, 0, -5}, name, rects, glyphs);
        };
    };
    struct Case {
        const char* what;
        std::function<bool(std::vector<float>&, std::vector<float>&)> build;
        std::string shown;
        float scale;
    } cases[] = {
        {"a villager's own name", villager("Farmer Bo", false), "Farmer Bo", 0.75f},
        {"a villager named by a hostile mod", villager(hostile, false), cut, 0.75f},
        {"a scholar named by a hostile mod", villager(hostile, true), cut + " [Scholar]", 0.75f},
        {"a name of 32 characters", villager(std::string(32, 'n'), false), std::string(32, 'n'), 0.75f},
        {"a handycam's own name", handycam("cam1"), "cam1", 0.85f},
        {"a handycam named by a hostile peer", handycam(hostile), cut, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> rects, glyphs;
        ASSERT_TRUE(c.build(rects, glyphs));
        const std::vector<OverlayText> texts = overlayTextsOf(glyphs);
        const std::optional<OverlayText> name = findOverlayText(texts, c.shown);
        ASSERT_TRUE(name) << "shown as " << c.shown;
        EXPECT_NEAR(name->scale, c.scale, 1e-5f);
        for (const OverlayText& t : texts) {
            EXPECT_GE(t.x, 0.0f) << t.s << " runs off the view's left";
            EXPECT_LE(t.x + 8.0f * t.scale * static_cast<float>(t.s.size()), static_cast<float>(TALK_W))
                << t.s << " runs off the view's right";
        }
    }
}

TEST(ChatView, TheLastSixLinesAboveTheInputLineWhileItIsOpen) {
    std::vector<ChatLogEntry> log;
    for (int i = 1; i <= 7; ++i) log.push_back({"line " + std::to_string(i), 8.0f, 1.0f, 1.0f, 1.0f});
    log[1].secondsLeft = 1.0f;  // entry 2 fades to half
    for (bool open : {false, true}) {
        std::vector<float> rects, glyphs;
        buildChat(log, open, 0, "", rects, glyphs);
        const std::vector<OverlayText> t = overlayTextsOf(glyphs);
        EXPECT_FALSE(findOverlayText(t, "line 1")) << "only the last six";
        const float base = open ? 122.0f : 88.0f;
        for (int k = 0; k < 6; ++k) {
            const std::optional<OverlayText> line = findOverlayText(t, "line " + std::to_string(k + 2));
            ASSERT_TRUE(line) << k;
            EXPECT_FLOAT_EQ(line->y, base + 14.0f * k) << "newest highest";
            EXPECT_FLOAT_EQ(line->a, k == 0 ? 0.5f : 1.0f);
        }
        EXPECT_EQ(findOverlayText(t, "TAB:mode  ESC:cancel").has_value(), open);
    }
}

TEST(ChatView, EachLogLineStandsOnItsBackdrop) {
    // The backdrop was once measured at 6.8 pixels a character while the
    // line is drawn at 7.04: lines past 25 characters ran off its right end.
    // A line longer than the chat's column wraps: each row on its own.
    for (size_t n : {1u, 25u, 26u, 120u}) {
        std::vector<float> rects, glyphs;
        buildChat({{std::string(n, 'w'), 8.0f, 1.0f, 1.0f, 1.0f}}, false, 0, "", rects, glyphs);
        const std::vector<OverlayText> rows = overlayTextsOf(glyphs);
        const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
        ASSERT_EQ(q.size(), rows.size()) << n;
        EXPECT_EQ(rows.size(), n > 60 ? 2u : 1u) << n;
        size_t shown = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            shown += rows[i].s.size();
            EXPECT_LE(q[i].x, rows[i].x) << n;
            EXPECT_LE(q[i].y, rows[i].y) << n;
            EXPECT_GE(q[i].x + q[i].w, rows[i].x + 8.0f * 0.88f * static_cast<float>(rows[i].s.size())) << n;
        }
        EXPECT_EQ(shown, n);
    }
}

TEST(ChatView, AnEmptyLogDrawsNothingUntilTheInputOpensWithItsModeTag) {
    std::vector<float> rects, glyphs;
    buildChat({}, false, 0, "", rects, glyphs);
    EXPECT_TRUE(rects.empty() && glyphs.empty());
    struct Case {
        int mode;
        const char* tag;
        float r;
    };
    for (const Case& c : {Case{0, "[LOCAL]", 0.85f}, Case{1, "[SHOUT]", 1.0f}, Case{2, "[WHISPER]", 0.7f},
                          Case{3, "[GUILD]", 0.3f}, Case{9, "[LOCAL]", 0.85f}}) {
        rects.clear(), glyphs.clear();
        buildChat({}, true, c.mode, "hello", rects, glyphs);
        const std::vector<OverlayText> t = overlayTextsOf(glyphs);
        const std::optional<OverlayText> tag = findOverlayText(t, c.tag);
        ASSERT_TRUE(tag) << c.mode;
        EXPECT_FLOAT_EQ(tag->r, 0.75f * c.r);
        const std::optional<OverlayText> typed = findOverlayText(t, "hello_");
        ASSERT_TRUE(typed);
        const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
        ASSERT_GE(q.size(), 3u);
        EXPECT_FLOAT_EQ(q[0].w, 320.0f);
        EXPECT_FLOAT_EQ(q[0].y, 88.0f);
        // The tag stands in its box with 4 px either side (the box was once
        // measured at 7.5 px a glyph for glyphs of 6.56, leaving up to 8 px
        // on the right), and the typed text starts 4 px past the box.
        const OverlayQuad& tagBox = q[2];
        const float tagW = 8.0f * tag->scale * static_cast<float>(std::string(c.tag).size());
        EXPECT_FLOAT_EQ(tag->x - tagBox.x, 4.0f) << c.tag;
        EXPECT_NEAR(tagBox.x + tagBox.w - (tag->x + tagW), 4.0f, 1e-4f) << c.tag;
        EXPECT_NEAR(typed->x, tagBox.x + tagBox.w + 4.0f, 1e-4f) << c.tag;
    }
    // A long line shows its end with the cursor, inside the input box (it
    // once showed 255 characters, far past the box and the window).
    rects.clear(), glyphs.clear();
    buildChat({}, true, 0, std::string(399, 'z') + "y", rects, glyphs);
    bool end = false;
    for (const OverlayText& t : overlayTextsOf(glyphs))
        if (t.s.size() > 20 && t.s.substr(t.s.size() - 2) == "y_") {
            end = true;
            EXPECT_LE(t.x + 8.0f * 0.88f * static_cast<float>(t.s.size()), 324.0f) << t.s;
        }
    EXPECT_TRUE(end);
}
