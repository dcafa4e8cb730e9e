// Lore books: the generator's vectors, the shelf's cache and the model's
// first page, against a loopback model server.
#include "input/panel_state.h"
#include "story/book_shelf.h"
#include "story/lore_book.h"
#include "story/story_client_fixture.h"

namespace {

// Both rows are rare books, so the checks below expect the map page at the end without looking at
// the rare flag first. A common book added here would fail the size and last-page checks.
TEST(LoreBookGenerator, KnownShelvesGiveKnownBooks) {
    struct Row {
        glm::ivec3 shelf;
        uint32_t seed;
        const char* title;
        const char* author;
        SkillID skill;
        int value;
        bool rare;
        // Indices into LORE_PAGES in reading order, leaving out the map page: {2, 5, 0} stands for
        // a book of four pages.
        std::vector<int> pages;
    };
    const Row rows[] = {
        {{10, 64, -3}, 1337, "A Field Guide to Pressure Plates", "Anonymous", CRAFTING, 81, true, {2, 5, 0}},
        // The state is 0 and stays 0.
        {{0, 0, 0}, 0, "A History of the First Builders", "Elder Maro", COMBAT, 30, true, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        const LoreBook b = generateLoreBook(r.shelf, r.seed);
        EXPECT_EQ(b.title, r.title);
        EXPECT_EQ(b.author, r.author);
        EXPECT_EQ(b.skill, r.skill);
        EXPECT_EQ(b.value, r.value);
        EXPECT_EQ(b.rare, r.rare);
        EXPECT_FALSE(b.read);
        // This has to stop the test when it fails, because the loop below indexes b.pages by the
        // row's length and would read past the end of a shorter book.
        ASSERT_EQ(b.pages.size(), r.pages.size() + 1);
        for (size_t i = 0; i < r.pages.size(); ++i) EXPECT_EQ(b.pages[i], LORE_PAGES[r.pages[i]]);
        EXPECT_EQ(b.pages.back(), LORE_MAP_PAGE);
    }
    EXPECT_EQ(std::string(LORE_MAP_PAGE).size(), 255u);
    EXPECT_EQ(std::string(LORE_TITLES[11]), "A Field Guide to Pressure Plates");
}

TEST(LoreBookGenerator, EveryBookKeepsItsShapeAndComesBackTheSame) {
    int rareFive = 0, common = 0;
    for (int x = -40; x < 40; ++x)
        for (int z = -40; z < 40; z += 3) {
            // Masking with 7 gives 0 to 7 for negative x too (-40 gives 0, -1 gives 7), so y runs
            // from 60 to 67 and all three coordinates vary over the sweep.
            const glm::ivec3 shelf{x, 60 + (x & 7), z};
            const LoreBook b = generateLoreBook(shelf, 42);
            // Takes the map page out of the count, so that the bound of three to five lore pages
            // holds for rare and common books alike.
            const size_t lore = b.pages.size() - (b.rare ? 1 : 0);
            ASSERT_GE(lore, 3u);
            ASSERT_LE(lore, 5u);
            ASSERT_GE(b.value, 30);
            ASSERT_LE(b.value, 99);
            ASSERT_NE(std::find(std::begin(LORE_SKILLS), std::end(LORE_SKILLS), b.skill), std::end(LORE_SKILLS));
            if (b.rare) {
                ASSERT_EQ(b.pages.back(), LORE_MAP_PAGE);
                if (lore == 5) {
                    ++rareFive;
                    EXPECT_EQ(b.pages.size(), 6u);
                }
            } else {
                ++common;
                for (const std::string& p : b.pages) ASSERT_NE(p, LORE_MAP_PAGE);
            }
            const LoreBook again = generateLoreBook(shelf, 42);
            ASSERT_EQ(again.title, b.title);
            ASSERT_EQ(again.pages, b.pages);
        }
    // Without these two counts the sweep could pass while one branch never ran. They prove that
    // the 2160 shelves include a common book and a rare one of the full six pages.
    EXPECT_GT(rareFive, 0);
    EXPECT_GT(common, 0);
    // The seed takes part: another world's shelf gives another book somewhere.
    int differs = 0;
    // Two seeds may well give the same title at a single shelf, so one differing title among fifty
    // is enough.
    for (int x = 0; x < 50; ++x)
        differs += generateLoreBook({x, 64, 0}, 1).title != generateLoreBook({x, 64, 0}, 2).title;
    EXPECT_GT(differs, 0);
}

TEST(LoreBookGenerator, TheShelfKeySignExtendsAndWraps) {
    EXPECT_EQ(bookShelfKey({0, 0, 0}), 0u);
    // The -1 must be widened to 64 bits with its sign before it is multiplied. Widened as an
    // unsigned 32-bit number it would give another key. The zero coordinates add nothing to the
    // XOR.
    EXPECT_EQ(bookShelfKey({-1, 0, 0}), static_cast<uint64_t>(-73856093LL));
    EXPECT_EQ(bookShelfKey({1, 2, 3}), 73856093ull ^ (2ull * 19349663ull) ^ (3ull * 83492791ull));
    // Products past 2^63 wrap instead of failing.
    const uint64_t big = static_cast<uint64_t>(static_cast<int64_t>(INT32_MIN)) * 83492791ull;
    // As an unsigned 64-bit number INT32_MIN is 2^64 - 2^31, so the product is taken modulo 2^64,
    // which unsigned arithmetic defines. The same product in signed arithmetic would have no such
    // guarantee on overflow.
    EXPECT_EQ(bookShelfKey({0, 0, INT32_MIN}), big);
}

// The cache, the open book and the page number are globals that outlive a test, so they are put
// back around each one. A book left in the cache would be reopened by the next test in place of a
// generated one, since the tests share one shelf.
struct Shelves : ClientTest {
    const glm::ivec3 shelf{10, 64, -3};
    void SetUp() override {
        ClientTest::SetUp();
        clearBookCache();
        g_bookOpen = false;
        g_bookPage = 0;
    }
    void TearDown() override {
        ClientTest::TearDown();
        clearBookCache();
        g_bookOpen = false;
        g_activeBook = LoreBook{};
    }
};

TEST_F(Shelves, OfflineTheGeneratedBookOpensOnItsFirstPage) {
    start(deadPort());
    // A leftover page number from an earlier book, which opening must set back to 0.
    g_bookPage = 3;
    openLoreBook(*ai, shelf, 1337);
    EXPECT_TRUE(g_bookOpen);
    EXPECT_EQ(g_bookPage, 0);
    EXPECT_EQ(g_bookShelfPos, shelf);
    EXPECT_EQ(g_activeBook.title, "A Field Guide to Pressure Plates");
    EXPECT_EQ(g_activeBook.pages[0], LORE_PAGES[2]);
    ASSERT_EQ(g_bookCache.count(bookShelfKey(shelf)), 1u);
    // Gives a queued callback the chance to run, so the next check shows that the offline answer
    // leaves the generated first page alone.
    for (int k = 0; k < 3; ++k) drainPendingCallbacks();
    EXPECT_EQ(g_activeBook.pages[0], LORE_PAGES[2]);
    EXPECT_EQ(server->generateCount(), 0);
}

TEST_F(Shelves, ReopeningGivesTheCachedBookWithTheModelsPageAndItsReadFlag) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::reply("The plates remember every foot."));
    openLoreBook(*ai, shelf, 1337);
    ASSERT_TRUE(drainUntil([] { return g_activeBook.pages[0] == "The plates remember every foot."; }));
    ASSERT_EQ(server->generateCount(), 1);
    EXPECT_EQ(promptOf(server->generateBodies()[0]),
              ai->framePrompt("AI", "Assistant",
                              "Write one short paragraph of fantasy world lore about: A Field Guide to Pressure "
                              "Plates. Be vivid, concise, and end with a surprising detail. Max 80 words.",
                              ""));
    // The book is read: reopening (even with another seed) shows the cached
    // book and asks the model nothing.
    g_bookCache[bookShelfKey(shelf)].read = true;
    g_bookOpen = false;
    // The key is made from the position only, so seed 99 finds the book that seed 1337 made, with
    // the model's page and the read flag still on it.
    openLoreBook(*ai, shelf, 99);
    EXPECT_TRUE(g_activeBook.read);
    EXPECT_EQ(g_activeBook.title, "A Field Guide to Pressure Plates");
    EXPECT_EQ(g_activeBook.pages[0], "The plates remember every foot.");
    for (int k = 0; k < 3; ++k) drainPendingCallbacks();
    EXPECT_EQ(server->generateCount(), 1);
}

TEST_F(Shelves, ALateReplyReachesTheOpenCopyOnlyOnPageZero) {
    startOnline();
    server->script({FakeModelServer::Answer::reply("First model page."),
                    FakeModelServer::Answer::reply("Second model page.")});
    const uint64_t key = bookShelfKey(shelf);
    openLoreBook(*ai, shelf, 1337);
    g_bookPage = 1;  // turned on before the reply came
    // Waits on the cached book, because the open copy is expected not to change while page 1 is
    // showing.
    ASSERT_TRUE(drainUntil([&] { return g_bookCache[key].pages[0] == "First model page."; }));
    EXPECT_EQ(g_activeBook.pages[0], LORE_PAGES[2]);
    // Each opening of an unread book asks again; on page 0 the copy takes it.
    openLoreBook(*ai, shelf, 1337);
    EXPECT_EQ(g_activeBook.pages[0], "First model page.");
    ASSERT_TRUE(drainUntil([] { return g_activeBook.pages[0] == "Second model page."; }));
    EXPECT_EQ(g_bookCache[key].pages[0], "Second model page.");
    // Three lore pages and the map page: a reply replaces page 0 and adds none.
    EXPECT_EQ(g_bookCache[key].pages.size(), 4u);
    // A reply for a shelf after the cache was emptied changes nothing cached.
    clearBookCache();
    applyLorePage(key, "Orphan page.");
    EXPECT_EQ(g_bookCache.count(key), 0u);
    // An empty reply changes nothing.
    applyLorePage(key, "");
    // The orphan page did reach the open copy, which was still on page 0, though no cached book
    // took it. The empty reply after it then left that text standing.
    EXPECT_EQ(g_activeBook.pages[0], "Orphan page.");
}

}  // namespace
