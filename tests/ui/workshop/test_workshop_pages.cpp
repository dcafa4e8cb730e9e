/*
 * Builds frames without a window and checks them as lists of drawn rectangles and texts, then
 * clicks at the places those rectangles report, so that drawing and hit testing cannot drift
 * apart. Lists reach an arena through shared globals that the tests publish and the next
 * buildFrame takes over. A frame therefore has to be built before anything is looked up or
 * clicked, and again after a change that should show. Drawn coordinates have y from the bottom,
 * mouse events from the top.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>

#include "ui/workshop/workshop_replies.h"
#include "workshop_fixture.h"

namespace {
using WorkshopPages = WorkshopTest;

// A left press at a point given with y from the bottom, as the pages are laid out.
void clickAt(SocialArena& a, double x, double yUp) {
    // In a window 720 high, a point 100 above the bottom is passed as 620. screenH comes from the
    // last frame, so a frame of the wanted size must have been built.
    a.handleMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, x, a.screenH - yUp);
}

// The four corners of a drawn rectangle, and four points just outside it.
struct Probe {
    double x, y;
    bool inside;
};
// All four edges belong to the rectangle: one from x = 10 with width 20 is hit at 10 and at 30,
// and missed at 9.5 and 30.5. The outside points sit at the middle of the other axis, so that just
// one edge decides each of them.
std::vector<Probe> edgesOf(const SaDraw& r) {
    const double x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    return {{x0, y0, true},        {x1, y0, true},        {x0, y1, true},        {x1, y1, true},
            {x0 - 0.5, my, false}, {x1 + 0.5, my, false}, {mx, y0 - 0.5, false}, {mx, y1 + 0.5, false}};
}

// Two sizes, so that a position which fits only one window is caught.
const std::pair<int, int> kSizes[] = {{1280, 720}, {1920, 1080}};
}  // namespace

TEST_F(WorkshopPages, LoginClicksLandOnTheDrawnFields) {
    for (auto [w, h] : kSizes) {
        SocialArena a;
        a.page = 1;
        a.buildFrame(w, h, 0.016f);
        const auto panel = tagged(a, "login panel");
        ASSERT_EQ(panel.size(), 1u);
        // The panel is 400 by 280 and centred: at 1280 x 720 its corner is at 440, 220.
        EXPECT_FLOAT_EQ(panel[0].x, (w - 400) / 2.0f);
        EXPECT_FLOAT_EQ(panel[0].y, (h - 280) / 2.0f);
        const auto name = tagged(a, "name field");
        const auto pass = tagged(a, "password field");
        ASSERT_EQ(name.size(), 1u);
        ASSERT_EQ(pass.size(), 1u);
        for (const Probe& p : edgesOf(name[0])) {
            // The focus is put on the other field before every probe, so a hit has to change it
            // and a miss has to leave it.
            a.focus = 1;
            clickAt(a, p.x, p.y);
            EXPECT_EQ(a.focus, p.inside ? 0 : 1) << w << "x" << h << " name field at " << p.x << "," << p.y;
        }
        for (const Probe& p : edgesOf(pass[0])) {
            a.focus = 0;
            clickAt(a, p.x, p.y);
            EXPECT_EQ(a.focus, p.inside ? 1 : 0) << w << "x" << h << " password field at " << p.x << "," << p.y;
        }
        // "ENTER WORLD" tries the login: with nothing typed it says so.
        const auto enter = tagged(a, "button", "ENTER WORLD");
        ASSERT_EQ(enter.size(), 1u);
        for (const Probe& p : edgesOf(enter[0])) {
            // An empty form is always refused with a message, which makes a filled status line the
            // sign that the button took the press.
            a.status.clear();
            clickAt(a, p.x, p.y);
            EXPECT_EQ(a.status.empty(), !p.inside) << w << "x" << h << " ENTER WORLD at " << p.x << "," << p.y;
        }
        a.username = "Ann";
        a.password = "pw";
        const auto& r = enter[0];
        clickAt(a, r.x + r.w / 2, r.y + r.h / 2);
        EXPECT_EQ(a.page, 2) << a.status;
        EXPECT_EQ(a.loggedInName, "Ann");
    }
}

TEST_F(WorkshopPages, ArenaClicksLandOnTheDrawnTabsAndButton) {
    for (auto [w, h] : kSizes) {
        SocialArena a;
        a.page = 2;
        a.buildFrame(w, h, 0.016f);
        const auto feedTab = tagged(a, "feed tab");
        const auto modsTab = tagged(a, "mods tab");
        const auto enter = tagged(a, "button", "ENTER GAME  >");
        ASSERT_EQ(feedTab.size(), 1u);
        ASSERT_EQ(modsTab.size(), 1u);
        ASSERT_EQ(enter.size(), 1u);
        for (const Probe& p : edgesOf(feedTab[0])) {
            // The opposite tab is chosen first, for the same reason as with the fields: a hit must
            // be seen to switch.
            a.tab = 1;
            clickAt(a, p.x, p.y);
            EXPECT_EQ(a.tab, p.inside ? 0 : 1) << w << "x" << h << " feed tab at " << p.x << "," << p.y;
        }
        for (const Probe& p : edgesOf(modsTab[0])) {
            a.tab = 0;
            clickAt(a, p.x, p.y);
            EXPECT_EQ(a.tab, p.inside ? 1 : 0) << w << "x" << h << " mods tab at " << p.x << "," << p.y;
        }
        for (const Probe& p : edgesOf(enter[0])) {
            a.finished = false;
            clickAt(a, p.x, p.y);
            EXPECT_EQ(a.finished, p.inside) << w << "x" << h << " ENTER GAME at " << p.x << "," << p.y;
        }
        const SaArenaBox b = saArenaBox(w, h);
        // The button is 200 wide and starts 220 before the right edge, which leaves a gap of 20.
        EXPECT_FLOAT_EQ(enter[0].x, b.right - 220);
        EXPECT_FLOAT_EQ(enter[0].y, b.oy + 10);
        EXPECT_FLOAT_EQ(enter[0].w, 200);
        EXPECT_FLOAT_EQ(enter[0].h, 38);
    }
}

TEST_F(WorkshopPages, ArenaTakesThePublishedListsOverOnce) {
    SocialArena a;
    a.page = 2;
    a.tab = 1;
    a.buildFrame(1280, 720, 0.016f);
    // Before anything is published each tab shows its own loading line, so both are looked at
    // while the globals are still empty.
    EXPECT_EQ(textsOf(a, "Loading mods...").size(), 1u);
    a.tab = 0;
    a.buildFrame(1280, 720, 0.016f);
    const auto loading = textsOf(a, "Loading feed...");
    ASSERT_EQ(loading.size(), 1u);
    const SaArenaBox b = saArenaBox(1280, 720);
    EXPECT_FLOAT_EQ(loading[0].x, b.ox + 32);
    EXPECT_FLOAT_EQ(loading[0].y, b.ph - 160);

    publish(posts(3), modList({0, 0}));
    a.buildFrame(1280, 720, 0.016f);
    EXPECT_TRUE(a.feedLoaded);
    EXPECT_TRUE(a.modsLoaded);
    ASSERT_EQ(a.feed.size(), 3u);
    EXPECT_EQ(a.mods.size(), 2u);
    EXPECT_EQ(textsOf(a, "author2").size(), 1u);
    {
        // The braces release the mutex before the next frame, which works on these same globals.
        // std::mutex is not recursive, so holding it across that call could deadlock.
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        EXPECT_EQ(g_fetchedFeed.size(), 3u) << "the published list was moved, not copied";
        // The new lists have 7 and 4 entries where the arena holds 3 and 2, so a second takeover
        // would show in the sizes.
        g_fetchedFeed = posts(7);
        g_fetchedMods = modList({0, 0, 0, 0});
        // Applied in order; the one past the list is dropped.
        g_dlUpdates = {{1, ModEntry::Installed}, {1, ModEntry::Failed}, {2, ModEntry::Installed},
                       {-1, ModEntry::Installed}};
    }
    a.buildFrame(1280, 720, 0.016f);
    EXPECT_EQ(a.feed.size(), 3u) << "taken over a second time";
    ASSERT_EQ(a.mods.size(), 2u);
    // No update names mod 0. Mod 1 gets Installed and then Failed, so the later one stands. Index
    // 2 exists in the newly published list but not in the arena's two mods, and -1 exists in
    // neither.
    EXPECT_EQ(a.mods[0].state, ModEntry::NotInstalled);
    EXPECT_EQ(a.mods[1].state, ModEntry::Failed);
    std::lock_guard<std::mutex> lock(g_fetchMtx);
    EXPECT_TRUE(g_dlUpdates.empty());
}

// The samples shown without a server say so, on both tabs, in one line
// beside the tabs; the server's own lists carry no such line.
TEST_F(WorkshopPages, OfflineSamplesSaySoOnBothTabs) {
    for (bool samples : {true, false}) {
        SCOPED_TRACE(samples ? "samples" : "the server's lists");
        // Without this the second round would still find the samples published by the first.
        clearShared();
        publish(samples ? sampleFeed() : posts(2), samples ? sampleMods() : modList({0}), samples);
        SocialArena a;
        a.page = 2;
        const SaArenaBox b = saArenaBox(1280, 720);
        for (int tab : {0, 1}) {
            a.tab = tab;
            a.buildFrame(1280, 720, 0.016f);
            const char* mine = tab == 0 ? SA_SAMPLE_FEED_LINE : SA_SAMPLE_MODS_LINE;
            const char* other = tab == 0 ? SA_SAMPLE_MODS_LINE : SA_SAMPLE_FEED_LINE;
            const auto line = textsOf(a, mine);
            ASSERT_EQ(line.size(), samples ? 1u : 0u) << tab;
            EXPECT_TRUE(textsOf(a, other).empty()) << tab;
            if (!samples) continue;
            // Beside the tabs, above the list, inside the panel.
            EXPECT_FLOAT_EQ(line[0].x, b.ox + 324);
            EXPECT_FLOAT_EQ(line[0].y, b.top - 52);
            // A glyph is 8 pixels times the scale, so the sum is the line's right end; it must
            // stop at least 20 before the panel's edge.
            EXPECT_LE(line[0].x + 8.0f * line[0].scale * std::string(mine).size(), b.right - 20);
            EXPECT_GE(line[0].scale, 1.5f);
        }
    }
}

TEST_F(WorkshopPages, AnEmptyFeedSaysSo) {
    // A list that was published empty counts as loaded, which is what sets this text apart from
    // the loading line.
    publish({}, {});
    SocialArena a;
    a.page = 2;
    a.buildFrame(1280, 720, 0.016f);
    EXPECT_EQ(textsOf(a, "No posts yet. Be the first!").size(), 1u);
    EXPECT_TRUE(textsOf(a, "Loading feed...").empty());
}

TEST_F(WorkshopPages, OnlyAModThatCanBeFetchedIsHoveredAndClicked) {
    recordServerCalls();
    publish({}, modList({ModEntry::NotInstalled, ModEntry::Installed, ModEntry::Failed, ModEntry::Downloading}));
    SocialArena a;
    a.page = 2;
    a.tab = 1;
    a.buildFrame(1280, 720, 0.016f);
    const auto buttons = tagged(a, "mod button");
    ASSERT_EQ(buttons.size(), 4u);
    const char* labels[] = {"DOWNLOAD", "INSTALLED", "FAILED", "DOWNLOADING..."};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i].text, "Mod " + std::to_string(i));
        EXPECT_EQ(textsOf(a, labels[i]).size(), 1u) << labels[i];
        // The cursor on the button's face; the frame is built with it there.
        const SaDraw& r = buttons[i];
        // The hovered mod is worked out while a frame is built, so moving the cursor has to be
        // followed by buildFrame before hoverMod is read.
        a.handleCursor(r.x + 10, a.screenH - (r.y + 10));
        a.buildFrame(1280, 720, 0.016f);
        EXPECT_EQ(a.hoverMod, i == 0 ? 0 : -1) << labels[i];
        clickAt(a, r.x + 10, r.y + 10);
    }
    // Four presses were made, one on each button, and only the mod that was not installed led to a
    // call. The recorded call leaves its state alone, so mod 0 can light up again below.
    EXPECT_EQ(serverCalls, (std::vector<std::string>{"download 0"}));
    // A DOWNLOAD lit up before its download began starts nothing more.
    const SaDraw& first = buttons[0];
    a.handleCursor(first.x + 10, a.screenH - (first.y + 10));
    a.buildFrame(1280, 720, 0.016f);
    ASSERT_EQ(a.hoverMod, 0);
    const auto lit = tagged(a, "mod button", "Mod 0");
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0].color[2], 0.455f, 1e-5) << "the hovered face";
    // The state changes after the frame, so hoverMod still says 0. The press has to look at the
    // state itself and not rely on what was lit.
    a.mods[0].state = ModEntry::Downloading;
    clickAt(a, first.x + 10, first.y + 10);
    EXPECT_EQ(serverCalls.size(), 1u);
    EXPECT_FALSE(a.finished);
}

TEST_F(WorkshopPages, APressCountsWhereItIsNotWhereTheLastFrameLitAButton) {
    // On a slow machine the pointer comes and presses between two frames.
    recordServerCalls();
    publish({}, modList({ModEntry::NotInstalled, ModEntry::NotInstalled}));
    SocialArena a;
    a.page = 2;
    a.tab = 1;
    a.buildFrame(1280, 720, 0.016f);
    const auto buttons = tagged(a, "mod button");
    ASSERT_EQ(buttons.size(), 2u);
    // No cursor event has come yet, so nothing is lit when the press arrives with its own
    // position.
    ASSERT_EQ(a.hoverMod, -1);
    clickAt(a, buttons[1].x + 10, buttons[1].y + 10);
    EXPECT_EQ(serverCalls, (std::vector<std::string>{"download 1"}));
    // Lit in the last frame, but the press is elsewhere: nothing starts.
    a.handleCursor(buttons[0].x + 10, a.screenH - (buttons[0].y + 10));
    a.buildFrame(1280, 720, 0.016f);
    ASSERT_EQ(a.hoverMod, 0);
    // hoverMod is still 0 from the last frame, but this point lies 200 pixels left of the button.
    clickAt(a, buttons[0].x - 200, buttons[0].y + 10);
    EXPECT_EQ(serverCalls.size(), 1u);
}

TEST_F(WorkshopPages, LongPostsAreCutAndTheScrolledListMovesUp) {
    const SaArenaBox b = saArenaBox(1280, 720);
    // The cast rounds down to whole glyphs: a panel 1000 wide would leave 840 pixels, room for 70.
    const size_t fits = static_cast<size_t>((b.pw - 160) / 12);  // 12-pixel glyphs
    // One text of exactly the limit and one a single character over it. The longer keeps as many
    // characters as fit, and the dots are added after them.
    const std::string exact(fits, 'x'), longer(fits + 1, 'y');
    publish({{"a", exact}, {"b", longer}, {"c", "hi"}}, {});
    SocialArena a;
    a.page = 2;
    a.buildFrame(1280, 720, 0.016f);
    EXPECT_EQ(textsOf(a, exact).size(), 1u) << "a post that fits is drawn unchanged";
    EXPECT_EQ(textsOf(a, std::string(fits, 'y') + "...").size(), 1u);
    EXPECT_EQ(textsOf(a, "hi").size(), 1u);

    const float ctop = b.top - 70;
    // Gives -1 for a name that is not drawn, which no visible row can have as its height.
    auto authorY = [&](const std::string& who) {
        const auto t = textsOf(a, who);
        return t.empty() ? -1.0f : t[0].y;
    };
    EXPECT_FLOAT_EQ(authorY("a"), ctop - 30 - 6);
    // Rows are 44 pixels apart, so the second author stands 44 below the first, and one step of
    // scrolling must lift it by just that.
    EXPECT_FLOAT_EQ(authorY("b"), ctop - 30 - 44 - 6);
    a.feedScroll = 1;
    a.buildFrame(1280, 720, 0.016f);
    EXPECT_FLOAT_EQ(authorY("b"), ctop - 30 - 6) << "the second post takes the top row";
    EXPECT_EQ(authorY("a"), -1.0f) << "the first moves up past the list's top: no cut card of it shows";
    // Drawn inside the content box's clip.
    bool clipped = false, seen = false;
    // The frame is in drawing order, so following the clip's on and off entries tells whether it
    // was active when the text was drawn.
    for (const SaDraw& d : a.frame) {
        if (d.kind == SaDraw::ScissorOn) clipped = true;
        if (d.kind == SaDraw::ScissorOff) clipped = false;
        if (d.kind == SaDraw::Text && d.text == "b") {
            seen = true;
            EXPECT_TRUE(clipped);
        }
    }
    // Without this the loop would also pass if the text had not been drawn at all.
    EXPECT_TRUE(seen);
}

// Scrolled or not, at any window size, the feed's and the mods' cards show
// whole inside the list's clip, and a DOWNLOAD takes a press only on a card
// shown. Before, the card scrolled up past the list's top and the one under
// its bottom were drawn cut by the clip, and the cut card's DOWNLOAD still
// took a press above the list, where the clip hid it.
TEST_F(WorkshopPages, ListsShowWholeCardsAndPressOnlyWhatIsShown) {
    recordServerCalls();
    // Thirty entries are more than the list shows at once in any of these windows, so there are
    // cards beyond the bottom as well as above the top.
    std::vector<int> states(30, ModEntry::NotInstalled);
    publish(posts(30), modList(states));
    struct {
        const char* what;
        int w, h, tab, scroll;
        const char* card;
    } cases[] = {
        {"feed at 1280 x 720", 1280, 720, 0, 0, "post card"},
        {"feed scrolled", 1280, 720, 0, 3, "post card"},
        {"feed at 1120 x 710", 1120, 710, 0, 1, "post card"},
        {"feed at 1920 x 1080", 1920, 1080, 0, 2, "post card"},
        {"mods at 1280 x 720", 1280, 720, 1, 0, "mod card"},
        {"mods scrolled", 1280, 720, 1, 3, "mod card"},
        {"mods at 1120 x 710", 1120, 710, 1, 1, "mod card"},
        {"mods at 1920 x 1080", 1920, 1080, 1, 2, "mod card"},
    };
    for (const auto& c : cases) {
        SocialArena a;
        a.page = 2;
        a.tab = c.tab;
        // The first frame takes the published lists over, so the scroll position is set on full
        // lists and shows in the second frame.
        a.buildFrame(c.w, c.h, 0.016f);
        (c.tab == 0 ? a.feedScroll : a.modScroll) = c.scroll;
        a.buildFrame(c.w, c.h, 0.016f);
        // Points into a.frame, so it must not be used after another buildFrame.
        const SaDraw* clip = nullptr;
        for (const SaDraw& d : a.frame)
            if (d.kind == SaDraw::ScissorOn) clip = &d;
        ASSERT_NE(clip, nullptr) << c.what;
        const auto cards = tagged(a, c.card);
        // Guards the loop below, which would pass with no cards at all.
        ASSERT_GE(cards.size(), 5u) << c.what;
        for (const SaDraw& k : cards) {
            EXPECT_GE(k.y, clip->y) << c.what;
            EXPECT_LE(k.y + k.h, clip->y + clip->h) << c.what;
        }
        if (c.tab == 0) continue;
        // The first card shown is mod `scroll`; a press just above the list,
        // where the card before it would stand, downloads nothing.
        const auto buttons = tagged(a, "mod button");
        ASSERT_EQ(buttons.size(), cards.size()) << c.what;
        serverCalls.clear();
        // Six pixels above the clip's top, at the x of a real button, is where the button of a
        // card scrolled away would lie.
        clickAt(a, buttons[0].x + 10, clip->y + clip->h + 6);
        EXPECT_TRUE(serverCalls.empty()) << c.what;
        clickAt(a, buttons[0].x + 10, buttons[0].y + 10);
        // The call must name the mod's place in the whole list and not its row: with a scroll of 3
        // the top button gives "download 3".
        EXPECT_EQ(serverCalls, (std::vector<std::string>{"download " + std::to_string(c.scroll)})) << c.what;
    }
}

TEST_F(WorkshopPages, EachPostCardHoldsItsAuthorOverItsText) {
    publish({{"ann", "hello from the server"}, {"bob", "second post"}}, {});
    SocialArena a;
    a.page = 2;
    a.buildFrame(1280, 720, 0.016f);
    const auto cards = tagged(a, "post card");
    ASSERT_EQ(cards.size(), 2u);
    const std::pair<const char*, const char*> posts[] = {{"ann", "hello from the server"}, {"bob", "second post"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto author = textsOf(a, posts[i].first), text = textsOf(a, posts[i].second);
        ASSERT_EQ(author.size(), 1u);
        ASSERT_EQ(text.size(), 1u);
        const SaDraw& c = cards[i];
        // The whole text must lie on the card. Its box comes from square glyphs of 8 pixels times
        // the scale, as a text draw carries no width that is used here.
        auto inside = [&](const SaDraw& t) {
            const float h = 8.0f * t.scale, w = h * static_cast<float>(t.text.size());
            return t.x >= c.x && t.x + w <= c.x + c.w && t.y >= c.y && t.y + h <= c.y + c.h;
        };
        EXPECT_TRUE(inside(author[0])) << posts[i].first << " lies on its card, not across its edge";
        EXPECT_TRUE(inside(text[0])) << posts[i].second;
        // With y upwards, the author's lower edge may not be under the post's upper edge: a post
        // at y = 100 with scale 2 ends at 116.
        EXPECT_GE(author[0].y, text[0].y + 8.0f * text[0].scale) << "the author stands over the post";
    }
}

TEST_F(WorkshopPages, BadgeTitleAndLoginTexts) {
    SocialArena a;
    a.page = 2;
    a.loggedInName = "Ann";
    a.buildFrame(1920, 1080, 0.016f);
    const SaArenaBox b = saArenaBox(1920, 1080);
    const auto badge = textsOf(a, "[ Ann ]");
    ASSERT_EQ(badge.size(), 1u);
    // "[ Ann ]" has 7 glyphs of 16 pixels, so it starts 124 before the right edge and ends 12
    // before it.
    EXPECT_FLOAT_EQ(badge[0].x, b.right - 16 * 7 - 12);
    EXPECT_FLOAT_EQ(badge[0].y, b.top - 30);
    const auto title = textsOf(a, "SOCIAL ARENA");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_FLOAT_EQ(title[0].scale, 3);
    // A player without a name gets no badge at all, not an empty pair of brackets.
    a.loggedInName.clear();
    a.buildFrame(1920, 1080, 0.016f);
    EXPECT_TRUE(textsOf(a, "[  ]").empty());

    SocialArena login;
    login.page = 1;
    login.focus = 1;
    login.username = "Bo";
    login.password = SA_KNOWN_PASSWORD;
    login.buildFrame(1280, 720, 0.016f);
    EXPECT_EQ(textsOf(login, "Bo").size(), 1u) << "an unfocused field has no cursor";
    EXPECT_EQ(textsOf(login, "********_").size(), 1u) << "the sentinel shows as eight stars";
    EXPECT_TRUE(textsOf(login, "Incorrect password.").empty());
    // An ordinary password shows one star for each character, with the caret after them because
    // the field has the focus.
    login.password = "abc";
    login.status = "Incorrect password.";
    login.buildFrame(1280, 720, 0.016f);
    EXPECT_EQ(textsOf(login, "***_").size(), 1u);
    const auto status = textsOf(login, "Incorrect password.");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FLOAT_EQ(status[0].color[0], 1.0f);
    EXPECT_FLOAT_EQ(status[0].color[1], 0.3f);
}

TEST_F(WorkshopPages, TextAndRectangleVertices) {
    SaDraw t;
    t.kind = SaDraw::Text;
    // The middle byte has no glyph. It must add no vertices and still take up a cell, or the 'B'
    // would slide under it.
    t.text = std::string("A") + char(0xC8) + "B";
    t.x = 10;
    t.y = 20;
    t.scale = 2;
    t.color[3] = 0.5f;
    const std::vector<float> v = saTextVertices(t);
    // Two glyphs, each of two triangles with 6 vertices, and 8 floats to a vertex: x, y, u, v and
    // the four colour values, 96 in all.
    ASSERT_EQ(v.size(), 2u * 6 * 8) << "a byte outside the font only moves the pen";
    // 'A': lower-left corner, u of glyph 33, v = 1 at the bottom.
    EXPECT_FLOAT_EQ(v[0], 10);
    EXPECT_FLOAT_EQ(v[1], 20);
    // The font starts at the space, so 'A' (65) is glyph 33. Glyphs are 8 wide in a strip of 768,
    // which puts its left edge at 264 / 768.
    EXPECT_FLOAT_EQ(v[2], 33 * 8 / 768.0f);
    EXPECT_FLOAT_EQ(v[3], 1);
    EXPECT_FLOAT_EQ(v[7], 0.5f);
    // Its upper-right corner (vertex 2): 16 pixels on, v = 0 at the top.
    EXPECT_FLOAT_EQ(v[16], 26);
    EXPECT_FLOAT_EQ(v[17], 36);
    EXPECT_FLOAT_EQ(v[18], 34 * 8 / 768.0f);
    EXPECT_FLOAT_EQ(v[19], 0);
    // 'B' after the skipped byte: two cells on.
    EXPECT_FLOAT_EQ(v[48], 42);
    EXPECT_FLOAT_EQ(v[50], 34 * 8 / 768.0f);

    SaDraw r;
    r.x = 5;
    r.y = 6;
    r.w = 7;
    r.h = 8;
    const std::vector<float> q = saRectVertices(r);
    ASSERT_EQ(q.size(), 6u * 8);
    // Two triangles that share the diagonal from the lower left to the upper right corner, both
    // counter-clockwise with y upwards.
    const float corners[6][2] = {{5, 6}, {12, 6}, {12, 14}, {5, 6}, {12, 14}, {5, 14}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(q[i * 8], corners[i][0]);
        EXPECT_FLOAT_EQ(q[i * 8 + 1], corners[i][1]);
    }
}

namespace {
// Opposite corners, lower left and upper right, so that texts and rectangles can be compared in
// the same form.
struct Box {
    float x0, y0, x1, y1;
};
Box textBox(const SaDraw& t) {
    // Glyphs are square, so this is both the advance of one character and the height of the line.
    const float g = 8.0f * t.scale;
    return {t.x, t.y, t.x + g * static_cast<float>(t.text.size()), t.y + g};
}
Box rectBox(const SaDraw& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
// Touching edges count as inside, so a label may fill its box completely.
bool inside(const Box& in, const Box& out) {
    return in.x0 >= out.x0 && in.x1 <= out.x1 && in.y0 >= out.y0 && in.y1 <= out.y1;
}
// The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 10 and
// one starting there are apart.
bool overlaps(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
}  // namespace

// Every label stays inside its box: the status line is not hidden under the
// button, and no label runs past its tab, button or panel.
TEST_F(WorkshopPages, LabelsFitTheirBoxes) {
    for (auto [w, h] : kSizes) {
        SocialArena login;
        login.page = 1;
        // This refusal is longer than the ones for an empty name or password, so it tests the
        // panel's width harder.
        login.status = "A name cannot hold \" \\ | , : { } [ ]";
        login.buildFrame(w, h, 0.016f);
        // at(0) throws if nothing was drawn with that tag, which fails the test instead of reading
        // past an empty vector.
        const Box panel = rectBox(tagged(login, "login panel").at(0));
        const auto status = textsOf(login, login.status);
        ASSERT_EQ(status.size(), 1u);
        const Box sb = textBox(status[0]);
        EXPECT_TRUE(inside(sb, panel)) << w << "x" << h;
        for (const char* control : {"name field", "password field"})
            EXPECT_FALSE(overlaps(sb, rectBox(tagged(login, control).at(0)))) << control;
        EXPECT_FALSE(overlaps(sb, rectBox(tagged(login, "button", "ENTER WORLD").at(0)))) << "the status under the button";
        const auto hint = textsOf(login, "New username? Account is created automatically.");
        ASSERT_EQ(hint.size(), 1u);
        EXPECT_TRUE(inside(textBox(hint[0]), panel)) << "the hint runs past the panel";
        const auto title = textsOf(login, "PLAYER LOGIN");
        ASSERT_EQ(title.size(), 1u);
        const Box tb = textBox(title[0]);
        EXPECT_TRUE(inside(tb, panel)) << "the title runs past the panel";
        // Centred across the panel, its foot 44 below the panel's top.
        EXPECT_FLOAT_EQ(tb.x0 - panel.x0, panel.x1 - tb.x1);
        EXPECT_FLOAT_EQ(panel.y1 - tb.y0, 44.0f);
        const auto enterWorld = textsOf(login, "ENTER WORLD");
        ASSERT_EQ(enterWorld.size(), 1u);
        EXPECT_TRUE(inside(textBox(enterWorld[0]), rectBox(tagged(login, "button", "ENTER WORLD").at(0))));

        SocialArena arena;
        arena.page = 2;
        arena.buildFrame(w, h, 0.016f);
        for (auto [label, tab] : {std::pair{"Social Feed", "feed tab"}, std::pair{"Mods", "mods tab"}}) {
            // The label is looked up by its text and the tab by its tag, so the two are found
            // independently before their boxes are compared.
            const auto t = textsOf(arena, label);
            ASSERT_EQ(t.size(), 1u) << label;
            EXPECT_TRUE(inside(textBox(t[0]), rectBox(tagged(arena, tab).at(0)))) << label << " at " << w << "x" << h;
        }
        const auto enterGame = textsOf(arena, "ENTER GAME  >");
        ASSERT_EQ(enterGame.size(), 1u);
        EXPECT_TRUE(inside(textBox(enterGame[0]), rectBox(tagged(arena, "button", "ENTER GAME  >").at(0))));
    }
}

// A field holds 21 glyphs of 16 pixels (360 wide, 8 in from either side).
// A name or password one glyph longer, typed into, shows its end and the
// caret inside the field; left, its start cut with "..." (they ran on past
// the field, the password's stars past the panel).
TEST_F(WorkshopPages, LoginFieldsLongerThanTheirBoxShowTheirEndWhileTyped) {
    // Between the margins 344 pixels remain, which is 21 whole glyphs. A field being typed in
    // gives one of them to the caret and shows the last 20 characters; a field that was left and
    // is too long shows 18 and three dots.
    const std::string fits(21, 'W'), over(22, 'W');
    const struct {
        const char* what;
        std::string username, password;
        int focus;
        std::string shown;
    } cases[] = {
        {"a name that fills the field, left", fits, "", 1, fits},
        {"a name one over, left", over, "", 1, std::string(18, 'W') + "..."},
        {"a name that fills the field, typed", fits, "", 0, fits.substr(1) + "_"},
        {"the longest name, typed", std::string(24, 'W'), "", 0, std::string(20, 'W') + "_"},
        {"the longest password, typed", "Bo", std::string(64, 'p'), 1, std::string(20, '*') + "_"},
        {"the longest password, left", "Bo", std::string(64, 'p'), 0, std::string(18, '*') + "..."},
    };
    for (const auto& c : cases) {
        SocialArena a;
        a.page = 1;
        a.username = c.username;
        a.password = c.password;
        a.focus = c.focus;
        a.buildFrame(1280, 720, 0.016f);
        // Stars appear only for a password, so the first character of the expected text tells
        // which field to measure.
        const auto field = tagged(a, c.shown.find('*') == 0 ? "password field" : "name field");
        ASSERT_EQ(field.size(), 1u) << c.what;
        const auto t = textsOf(a, c.shown);
        ASSERT_EQ(t.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(t[0].x, field[0].x + 8) << c.what;
        // The 21 glyphs end 8 + 336 = 344 pixels into the field, within the 352 that its right
        // margin allows.
        EXPECT_LE(t[0].x + 16.0f * static_cast<float>(c.shown.size()), field[0].x + field[0].w - 8) << c.what;
    }
}
