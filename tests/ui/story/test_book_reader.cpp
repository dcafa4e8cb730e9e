// The book reader: its drawing read back from the vertex lists, its clicks
// through the game's click list and its keys, and the reading reward.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/notices.h"
#include "ui/hud/hud_probe.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/mouse_dispatch.h"
#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "story/book_reward.h"
#include "story/book_shelf.h"
#include "ui/story/book_reader.h"
#include "support/left_press.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

// With a 480 by 360 page centred in this window, the corner lands at (1280 - 480) / 2 = 400 and
// (720 - 360) / 2 = 180, the x0 and y0 the layout test expects.
constexpr int W = 1280, H = 720;

// Owns the world, player and inventories that the game reaches through global pointers, so the
// reader runs against real objects. A test opens a book, draws it into the two vertex lists or
// sends it a click or key, then checks the globals, the bag and the notices.
struct Reader : ::testing::Test {
    World world{WorldThreads::None};
    Camera camera;
    Inventory hotbar;
    PlayerInventory bag;
    Player player;
    std::vector<float> rects, glyphs;

    // The globals are aimed at this fixture's members, and both hook tables are reset before the
    // reader's two handlers go in, so clicks and keys reach it through the hooks and no handler
    // from an earlier test remains.
    void SetUp() override {
        g_world = &world;
        g_camera = &camera;
        g_inventory = &hotbar;
        g_playerInv = &bag;
        g_player = &player;
        g_questNotifs.clear();
        clearBookCache();
        g_interactHooks = InteractHooks{};
        g_interactHooks.panelClick[static_cast<int>(ClickPanel::Book)] = bookReaderClick;
        g_inputHooks = InputHooks{};
        g_inputHooks.bookKeys = bookReaderKeys;
    }
    // The globals outlive the fixture, so the pointers must be nulled before the members they
    // point at are destroyed. The open flag, the book and the cache are cleared too, or the next
    // test would start with this one's state.
    void TearDown() override {
        g_bookOpen = false;
        g_activeBook = LoreBook{};
        clearBookCache();
        g_interactHooks = InteractHooks{};
        g_inputHooks = InputHooks{};
        g_world = nullptr;
        g_camera = nullptr;
        g_inventory = nullptr;
        g_playerInv = nullptr;
        g_player = nullptr;
        g_questNotifs.clear();
    }
    // A book as a shelf would give it, cached and open on page 0.
    void open(LoreBook b, glm::ivec3 shelf = {5, 61, 7}) {
        // The cache takes its copy before the next line moves from b; the other way round it would
        // store an emptied book. Two separate copies result, which is why tests check the read
        // flag on both.
        g_bookCache[bookShelfKey(shelf)] = b;
        g_activeBook = std::move(b);
        g_bookShelfPos = shelf;
        g_bookPage = 0;
        g_bookOpen = true;
    }
    // The defaults make a common CRAFTING book worth 81. Page texts count from 1 while g_bookPage
    // counts from 0, so page 0 reads "Page text 1.".
    static LoreBook book(int pages, bool rare = false, uint8_t skill = CRAFTING, int value = 81) {
        LoreBook b;
        b.title = "The Art of the Wand";
        b.author = "Sage Orinyx";
        for (int i = 0; i < pages; ++i) b.pages.push_back("Page text " + std::to_string(i + 1) + ".");
        b.skill = skill;
        b.value = value;
        b.rare = rare;
        return b;
    }
    void draw() {
        rects.clear();
        glyphs.clear();
        buildBookReader(W, H, g_activeBook, g_bookPage, rects, glyphs);
    }
    // A left press at the middle of `b`, through the game's click list.
    void click(const PmBtn& b) { dispatchClick(leftPressIn(b, W, H)); }
    bool key(int k) { return g_inputHooks.bookKeys(k, GLFW_PRESS, 0); }
    // Gives the first drawn rectangle matching b's place and size, or null. The boxes are static
    // so the pointer outlives the call, but the next call refills them and invalidates it: use
    // each result at once.
    const Box* boxAt(const PmBtn& b) {
        static std::vector<Box> boxes;
        boxes = boxesOf(rects);
        for (const Box& x : boxes)
            if (near(x.x, b.x) && near(x.y, b.y) && near(x.w, b.w) && near(x.h, b.h)) return &x;
        return nullptr;
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> t;
        for (const QuestNotif& n : g_questNotifs) t.push_back(n.text);
        return t;
    }
    // Counts fragments in the bag alone, so one put in a chest or the hotbar does not show here.
    int fragments() const {
        int n = 0;
        for (const BagSlot& s : bag.bag)
            if (s.item == IT_MAP_FRAGMENT) n += s.count;
        return n;
    }
};

void expectColour(const Box* b, float r, float g, float bl, float a) {
    // A failed ASSERT returns from this helper only. It prevents the null dereference below, but
    // the calling test carries on.
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->r, r, 1e-4);
    EXPECT_NEAR(b->g, g, 1e-4);
    EXPECT_NEAR(b->b, bl, 1e-4);
    EXPECT_NEAR(b->a, a, 1e-4);
}

// Coordinates grow upward: the title at y0 + 334 stands above the page text at y0 + 280. Centring
// takes half a glyph per character from the middle: the title's 19 characters at 4 pixels give 400
// + 240 - 76 = 564, and the smaller author line's 14 at 3.6 give 589.6.
TEST_F(Reader, LaysOutTitleAuthorPageAndFooter) {
    open(book(3, true));
    draw();
    const BookReaderLayout l = bookReaderLayout(W, H);
    EXPECT_FLOAT_EQ(l.x0, 400.0f);
    EXPECT_FLOAT_EQ(l.y0, 180.0f);
    expectColour(boxAt({l.x0, l.y0, 480, 360}), 0.88f, 0.8f, 0.62f, 1.0f);
    expectColour(boxAt({l.x0 + 6, l.y0 + 326, 468, 28}), 0.5f, 0.35f, 0.15f, 1.0f);
    expectColour(boxAt({l.x0 + 408, l.y0 + 304, 64, 18}), 0.8f, 0.6f, 0.1f, 1.0f);
    expectColour(boxAt(l.close()), 0.55f, 0.2f, 0.15f, 1.0f);
    const std::vector<Text> ts = textsOf(glyphs);
    const Text* title = findText(ts, "The Art of the Wand");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x, l.x0 + 240 - 4.0f * 19, 0.01);
    EXPECT_NEAR(title->y, l.y0 + 334, 0.01);
    const Text* by = findText(ts, "by Sage Orinyx");
    ASSERT_NE(by, nullptr);
    EXPECT_NEAR(by->x, l.x0 + 240 - 3.6f * 14, 0.01);
    const Text* page = findText(ts, "Page text 1.");
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->x, l.x0 + 18, 0.01);
    EXPECT_NEAR(page->y, l.y0 + 280, 0.01);
    EXPECT_NE(findText(ts, "Page 1 / 3"), nullptr);
    EXPECT_NE(findText(ts, "RARE"), nullptr);
    // A common book has no badge.
    open(book(3, false));
    draw();
    EXPECT_EQ(findText(textsOf(glyphs), "RARE"), nullptr);
    EXPECT_EQ(boxAt({l.x0 + 408, l.y0 + 304, 64, 18}), nullptr);
}

// The title and the "by" line stand centred on the page, whatever their
// length: a centre worked out at less than half a glyph a character pushes a
// long title right of the middle.
TEST_F(Reader, TheTitleAndAuthorLineStandCentredOnThePage) {
    struct Case {
        const char* title;
        const char* author;
    };
    // The long title has 40 characters, 320 pixels at 8 each, so it still fits the bar and must be
    // centred, not cut.
    const Case cases[] = {
        {"Ash", "Mo"},
        {"The Long Winter Under the Northern Hills", "Archivist Bellamora of the Ninth Tower"},
    };
    const BookReaderLayout l = bookReaderLayout(W, H);
    const float middle = l.x0 + 240;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LoreBook b = book(2);
        b.title = c.title;
        b.author = c.author;
        open(b);
        draw();
        const std::vector<Text> ts = textsOf(glyphs);
        const Text* title = findText(ts, c.title);
        ASSERT_NE(title, nullptr);
        // The middle comes from the drawn line's own two edges, not from a character count. An
        // error of 0.1 pixel in the half glyph would move the 40-character title by 4 pixels, well
        // past the tolerance of 1.
        EXPECT_NEAR((title->x + title->right()) / 2, middle, 1.0f);
        const Text* by = findText(ts, std::string("by ") + c.author);
        ASSERT_NE(by, nullptr);
        EXPECT_NEAR((by->x + by->right()) / 2, middle, 1.0f);
    }
}

// A title too long for the bar stands from its left end, cut with "..." 8
// pixels short of the page's right edge, inside the page.
TEST_F(Reader, ATitleTooLongForTheBarIsCutInsideThePage) {
    struct Case {
        std::string title, shown;
    };
    // The bar has room for 480 - 16 = 464 pixels, or 58 glyphs of 8. At 59 the title is cut to 55
    // characters and three dots, 58 glyphs again, so the whole and the cut titles share the same
    // left end, x0 + 8.
    const Case cases[] = {
        {std::string(58, 'W'), std::string(58, 'W')},  // 464 pixels: centred, from x0 + 8
        {std::string(59, 'W'), std::string(55, 'W') + "..."},
        {std::string(200, 'W'), std::string(55, 'W') + "..."},
    };
    const BookReaderLayout l = bookReaderLayout(W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.size());
        LoreBook b = book(2);
        b.title = c.title;
        open(b);
        draw();
        const std::vector<Text> ts = textsOf(glyphs);
        const Text* title = findText(ts, c.shown);
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->x, l.x0 + 8, 0.01);
        EXPECT_NEAR(title->y, l.y0 + 334, 0.01);
        EXPECT_LE(title->right(), l.x0 + 480 - 8 + 0.01f);
    }
}

// Follows the page index to both ends of the book. A dimmed button still takes its click but
// leaves the page alone, so the index stays within 0 to 2, and the footer shows it plus one.
TEST_F(Reader, AThreePageBookDimsPrevOnTheFirstPageAndNextOnTheLast) {
    open(book(3));
    const BookReaderLayout l = bookReaderLayout(W, H);
    draw();
    expectColour(boxAt(l.prev()), 0.42f, 0.32f, 0.18f, 0.6f);
    expectColour(boxAt(l.next()), 0.6f, 0.45f, 0.2f, 1.0f);
    click(l.prev());
    EXPECT_EQ(g_bookPage, 0);
    EXPECT_TRUE(g_bookOpen);
    click(l.next());
    click(l.next());
    EXPECT_EQ(g_bookPage, 2);
    draw();
    expectColour(boxAt(l.prev()), 0.6f, 0.45f, 0.2f, 1.0f);
    expectColour(boxAt(l.next()), 0.42f, 0.32f, 0.18f, 0.6f);
    const std::vector<Text> ts = textsOf(glyphs);
    EXPECT_NE(findText(ts, "Page 3 / 3"), nullptr);
    EXPECT_NE(findText(ts, "Page text 3."), nullptr);
    click(l.next());
    EXPECT_EQ(g_bookPage, 2);
    // A press elsewhere is used up by the reader and changes nothing.
    click({10, 10, 2, 2});
    EXPECT_EQ(g_bookPage, 2);
    EXPECT_TRUE(g_bookOpen);
    click(l.prev());
    EXPECT_EQ(g_bookPage, 1);
}

TEST_F(Reader, APageOfTwelveLinesShowsTen) {
    LoreBook b = book(1);
    b.pages[0].clear();
    // Each word is 50 or 51 characters long, under the wrap width of 52, and no two fit on one
    // line, so twelve words make exactly twelve lines. The ASSERT below confirms this before the
    // limit of ten is tested.
    for (int i = 0; i < 12; ++i) b.pages[0] += "Line" + std::to_string(i) + std::string(45, 'x') + " ";
    open(b);
    ASSERT_EQ(wrapText(b.pages[0], 52).size(), 12u);
    EXPECT_EQ(bookPageLines(b.pages[0]).size(), 10u);
    draw();
    const BookReaderLayout l = bookReaderLayout(W, H);
    int lines = 0;
    for (const Text& t : textsOf(glyphs))
        if (t.s.rfind("Line", 0) == 0) {
            ++lines;
            // Lines step down 22 pixels from y0 + 280, so the tenth stands at y0 + 280 - 198 = y0
            // + 82; anything lower would be an eleventh line.
            EXPECT_GE(t.y, l.y0 + 280 - 22 * 9 - 0.01f);
        }
    EXPECT_EQ(lines, 10);
}

TEST_F(Reader, TheModelsPageIsFoldedToTheFont) {
    LoreBook b = book(1);
    // The em dash, curly quotes and ellipsis must come out as a hyphen, straight quotes and three
    // dots, so the drawn text has plain ASCII only.
    b.pages[0] = "Fire \u2014 \u201cice\u201d\u2026";
    open(b);
    draw();
    EXPECT_NE(findText(textsOf(glyphs), "Fire - \"ice\"..."), nullptr);
}

TEST_F(Reader, CloseOnARareUnreadBookTeachesAndGivesAFragmentOnce) {
    open(book(3, true, CRAFTING, 81));
    // The gain is measured from the starting value, so the test does not depend on what experience
    // a new player has.
    const float before = player.xp[CRAFTING];
    click(bookReaderLayout(W, H).close());
    EXPECT_FALSE(g_bookOpen);
    EXPECT_FLOAT_EQ(player.xp[CRAFTING], before + 81.0f);
    EXPECT_EQ(fragments(), 1);
    const std::vector<std::string> n = notices();
    EXPECT_NE(std::find(n.begin(), n.end(), "+81 Crafting XP (Lore)"), n.end());
    EXPECT_NE(std::find(n.begin(), n.end(), "A map fragment slips from the pages!"), n.end());
    EXPECT_TRUE(g_activeBook.read);
    // The cached copy must be marked as well as the open one, since reopening copies from the
    // cache; an unread copy there would pay the reward again.
    EXPECT_TRUE(g_bookCache[bookShelfKey(g_bookShelfPos)].read);
    // Reopened from the cache, it is read: CLOSE only closes.
    g_questNotifs.clear();
    g_activeBook = g_bookCache[bookShelfKey(g_bookShelfPos)];
    g_bookOpen = true;
    click(bookReaderLayout(W, H).close());
    EXPECT_FALSE(g_bookOpen);
    EXPECT_FLOAT_EQ(player.xp[CRAFTING], before + 81.0f);
    EXPECT_EQ(fragments(), 1);
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(Reader, ALevelReachedByReadingIsGrantedAtOnce) {
    buildXPTable();
    const int level = player.level[MINING];
    open(book(3, false, MINING, 99));
    // The table must be built before it is read here. Starting 50 short of the next level's entry,
    // the book's 99 points carry the player 49 past it, and the level must rise during the close
    // itself.
    player.xp[MINING] = static_cast<float>(s_xpTable[level + 1]) - 50.0f;
    click(bookReaderLayout(W, H).close());
    EXPECT_GT(player.level[MINING], level);
}

TEST_F(Reader, EscapeAndEGiveNothingAndLeaveTheBookUnread) {
    // Each pass opens a new unread book, because the key before it closed the last one. These keys
    // close without the reward that the CLOSE button gives.
    for (int k : {GLFW_KEY_ESCAPE, GLFW_KEY_E}) {
        open(book(3, true));
        EXPECT_TRUE(key(k));
        EXPECT_FALSE(g_bookOpen);
        EXPECT_FALSE(g_activeBook.read);
        EXPECT_FALSE(g_bookCache[bookShelfKey(g_bookShelfPos)].read);
    }
    EXPECT_FLOAT_EQ(player.xp[CRAFTING], Player{}.xp[CRAFTING]);
    EXPECT_EQ(fragments(), 0);
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(Reader, ArrowsAndADTurnPagesWithinTheBook) {
    open(book(3));
    struct Row {
        int key;
        int page;
    };
    // The rows run in order on one open book, each starting from the page the last one left. The
    // first two push against the front, the second D against the back, and X turns nothing yet is
    // still reported as handled.
    const Row rows[] = {{GLFW_KEY_LEFT, 0}, {GLFW_KEY_A, 0}, {GLFW_KEY_RIGHT, 1}, {GLFW_KEY_D, 2},
                        {GLFW_KEY_D, 2},    {GLFW_KEY_X, 2}, {GLFW_KEY_A, 1},     {GLFW_KEY_LEFT, 0}};
    for (const Row& r : rows) {
        EXPECT_TRUE(key(r.key));
        EXPECT_EQ(g_bookPage, r.page);
        EXPECT_TRUE(g_bookOpen);
    }
    // A release turns nothing.
    g_inputHooks.bookKeys(GLFW_KEY_D, GLFW_RELEASE, 0);
    EXPECT_EQ(g_bookPage, 0);
}

TEST_F(Reader, ASkillBeyondTheFifteenGivesNoExperienceButTheFragment) {
    // Skill 15 is past the last skill index, so no experience entry may change. Comparing the
    // whole notice list below also rules out an experience notice.
    open(book(3, true, 15, 50));
    Player fresh;
    click(bookReaderLayout(W, H).close());
    for (int s = 0; s < SKILL_COUNT; ++s) EXPECT_FLOAT_EQ(player.xp[s], fresh.xp[s]);
    EXPECT_EQ(fragments(), 1);
    EXPECT_EQ(notices(), std::vector<std::string>{"A map fragment slips from the pages!"});
}

// With the bag and the hotbar full the rare book's fragment is not lost:
// it is set down in a chest at the player's feet, beside the body, and a
// second such book adds to that chest.
TEST_F(Reader, WithTheBagFullTheFragmentIsDroppedAtTheFeet) {
    Scene scene{world};
    scene.load(-4, -4, 12, 12);
    scene.ground(-4, -4, 12, 12, 60);
    camera.walking = true;
    camera.position = glm::vec3(3.5f, 61.0f, 3.5f);
    // Every slot of bag and hotbar gets a stack of 64 blocks, leaving no room for the fragment.
    // The comma joins both assignments into the one loop body.
    for (BagSlot& s : bag.bag) s.block = B_STONE, s.count = 64;
    for (HotbarSlot& s : hotbar.slots) s.block = B_DIRT, s.count = 64;
    // Lists every chest near the player at foot and head height, so a second chest made for the
    // second book would fail the size check.
    auto chests = [&] {
        std::vector<glm::ivec3> out;
        for (int x = 0; x <= 7; ++x)
            for (int z = 0; z <= 7; ++z)
                for (int y = 61; y <= 62; ++y)
                    if (world.getBlock(x, y, z) == B_CHEST) out.push_back({x, y, z});
        return out;
    };
    for (int read = 1; read <= 2; ++read) {
        SCOPED_TRACE(read);
        g_questNotifs.clear();
        open(book(3, true), {5, 61, 7 + read});
        click(bookReaderLayout(W, H).close());
        EXPECT_EQ(fragments(), 0);
        const std::vector<glm::ivec3> at = chests();
        ASSERT_EQ(at.size(), 1u);
        // At the feet: a cell beside the player's, on the ground.
        EXPECT_EQ(at[0].y, 61);
        // The player stands in cell (3, 61, 3). A sum of 2 admits the diagonal neighbours, such as
        // (4, 61, 4), and the next check rules out the player's own cell.
        EXPECT_LE(std::abs(at[0].x - 3) + std::abs(at[0].z - 3), 2);
        EXPECT_NE(at[0], glm::ivec3(3, 61, 3));
        const ChestContents* chest = world.findChest(at[0]);
        ASSERT_NE(chest, nullptr);
        int held = 0;
        for (const ChestSlot& c : *chest)
            if (c.count > 0 && c.item == IT_MAP_FRAGMENT && c.block == B_AIR) held += c.count;
        // The pass number is also the expected total: 1 after the first book, 2 after the second
        // adds to the same chest.
        EXPECT_EQ(held, read);
        const std::vector<std::string> n = notices();
        EXPECT_NE(std::find(n.begin(), n.end(), "Bag full: the map fragment is in a chest at your feet."), n.end());
    }
}

// With the bag full and no loaded ground around the player there is no
// place for the fragment: the book stays unread and gives nothing yet; with
// room made, closing it again gives both.
TEST_F(Reader, WithNoPlaceForTheFragmentTheBookStaysUnread) {
    for (BagSlot& s : bag.bag) s.block = B_STONE, s.count = 64;
    for (HotbarSlot& s : hotbar.slots) s.block = B_DIRT, s.count = 64;
    open(book(3, true, CRAFTING, 81));
    const float before = player.xp[CRAFTING];
    click(bookReaderLayout(W, H).close());
    EXPECT_FALSE(g_bookOpen);
    EXPECT_FALSE(g_activeBook.read);
    EXPECT_FALSE(g_bookCache[bookShelfKey(g_bookShelfPos)].read);
    // Experience is held back together with the fragment. If it were paid now while the book
    // stayed unread, each further close would pay it again.
    EXPECT_FLOAT_EQ(player.xp[CRAFTING], before);
    EXPECT_EQ(notices(), std::vector<std::string>{"Make room in your bag for the map fragment."});
    bag.bag[4].clear();
    // Raising the flag is enough to reopen, since g_activeBook still holds the unread book; the
    // slot cleared above now has room for the fragment.
    g_bookOpen = true;
    click(bookReaderLayout(W, H).close());
    EXPECT_TRUE(g_activeBook.read);
    EXPECT_FLOAT_EQ(player.xp[CRAFTING], before + 81.0f);
    EXPECT_EQ(fragments(), 1);
}

TEST_F(Reader, WithoutAPlayerCloseOnlyCloses) {
    open(book(3, true));
    g_player = nullptr;
    // Called directly, not through a click, with the player pointer null: the book must close
    // without being marked read, so its reward is not used up.
    finishLoreBook();
    EXPECT_FALSE(g_bookOpen);
    EXPECT_FALSE(g_activeBook.read);
    EXPECT_EQ(fragments(), 0);
}

}  // namespace
