/*
 * Runs tryNPCKeywordActivation, for a chat line, and fireActionBlockPrompt, for a block's
 * template, against a fake model server and against a port where nothing listens. The tests start
 * the client, send, and then drain pending callbacks themselves, since replies are delivered by a
 * drain. Online, the prompts the server recorded are compared with framePrompt around the expected
 * text. The last test needs no client and checks the substitution in replaceEvery alone.
 */
#include "story/action_block_prompt.h"
#include "story/keyword_prompts.h"
#include "story/story_client_fixture.h"

namespace {

using KeywordPrompts = ClientTest;

TEST_F(KeywordPrompts, TheFirstRowWhoseKeywordOccursFillsItsTemplate) {
    startOnline();
    struct Row {
        const char* message;
        std::string prompt;
    };
    const Row rows[] = {
        // Table order decides, not the place in the line.
        {"Hello! Can you help me?",
         "You are Mira, a villager. Ann asks for help: \"Hello! Can you help me?\". Reply in 1-2 sentences."},
        {"THIEF!", "You are Mira. Ann is a known thief. Confront them in 1-2 sentences."},
        {"I will ATTACK you", "You are Mira. Ann threatens you: \"I will ATTACK you\". React with alarm in 1-2 sentences."},
        {"goodbye", "You are Mira. Bid farewell to Ann in 1 sentence."},
        {"Shall we explore?",
         "You are Mira, a wise elder. Ann asks: \"Shall we explore?\". Share world history in 1-2 sentences."},
        {"Any GOSSIP?", "You are Mira gossiping with Ann: \"Any GOSSIP?\". Share a rumour in 1-2 sentences."},
    };
    int replies = 0;
    for (const Row& r : rows) {
        tryNPCKeywordActivation(*ai, "Mira", "Smith", "Ann", r.message, [&](const std::string& reply) {
            EXPECT_EQ(reply, "ok");
            ++replies;
        });
    }
    // Nothing matches: no request and no callback.
    tryNPCKeywordActivation(*ai, "Mira", "Smith", "Ann", "nice weather", [&](const std::string&) { ADD_FAILURE(); });
    ASSERT_TRUE(drainUntil([&] { return replies == static_cast<int>(std::size(rows)); }));
    // Extra drains give a duplicate reply, or one for the unmatched line, a chance to show before
    // the count is checked again.
    for (int k = 0; k < 5; ++k) drainPendingCallbacks();
    EXPECT_EQ(replies, static_cast<int>(std::size(rows)));
    const auto bodies = server->generateBodies();
    ASSERT_EQ(bodies.size(), std::size(rows));
    // Bodies are paired with rows by index, so the requests must also arrive in the order they
    // were made.
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(promptOf(bodies[i]), ai->framePrompt("AI", "Assistant", rows[i].prompt, ""));
}

TEST_F(KeywordPrompts, OfflineTheKeywordCallbackNeverRuns) {
    start(deadPort());
    tryNPCKeywordActivation(*ai, "Mira", "Smith", "Ann", "help!", [&](const std::string&) { ADD_FAILURE(); });
    for (int k = 0; k < 3; ++k) drainPendingCallbacks();
}

TEST_F(KeywordPrompts, OfflineTheActionBlockGetsAnEmptyReplyAtTheSecondDrain) {
    start(deadPort());
    int runs = 0;
    // Starts non-empty so that an empty reply can be told from no reply at all.
    std::string got = "-";
    fireActionBlockPrompt(*ai, "Hi {PLAYER}", "", "", "Bob", [&](const std::string& r) {
        ++runs;
        got = r;
    });
    drainPendingCallbacks();
    EXPECT_EQ(runs, 0);
    drainPendingCallbacks();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(got, "");
    drainPendingCallbacks();
    EXPECT_EQ(runs, 1);
}

TEST_F(KeywordPrompts, ActionBlockTemplatesAreFilledAndStillSentWhenEmpty) {
    startOnline();
    struct Row {
        const char* tmpl;
        const char* model;
        const char* npc;
        std::string prompt;
    };
    // A model name adds the "[Use model: m] " prefix and an empty one adds nothing. With an empty
    // NPC name "{NPC}{NPC}" becomes an empty prompt, which still counts as a request.
    const Row rows[] = {
        {"{NPC}{NPC}", "", "Ann", "AnnAnn"},
        {"{NPC}{NPC}", "", "", ""},
        {"Describe {PLAYER} near {NPC}.", "m", "Ann", "[Use model: m] Describe Bob near Ann."},
        {"No placeholders here.", "", "Ann", "No placeholders here."},
        {"{PLAYER} and {NPC}, {PLAYER}", "", "Ann", "Bob and Ann, Bob"},
    };
    int replies = 0;
    for (const Row& r : rows)
        fireActionBlockPrompt(*ai, r.tmpl, r.model, r.npc, "Bob", [&](const std::string&) { ++replies; });
    ASSERT_TRUE(drainUntil([&] { return replies == static_cast<int>(std::size(rows)); }));
    const auto bodies = server->generateBodies();
    ASSERT_EQ(bodies.size(), std::size(rows));
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(promptOf(bodies[i]), ai->framePrompt("AI", "Assistant", rows[i].prompt, ""));
        // The block's model is named in the text only.
        EXPECT_EQ(nlohmann::json::parse(bodies[i]).at("model"), "tinyllama");
    }
}

TEST(ReplaceEvery, InsertedTextIsNotScannedAgainByTheSamePass) {
    EXPECT_EQ(replaceEvery("{NPC}{NPC}", "{NPC}", "Ann"), "AnnAnn");
    // The scan goes on behind the inserted text; starting again at its front would find {NPC}
    // without end. Likewise "aaa" gives six letters, two for each original one.
    EXPECT_EQ(replaceEvery("{NPC}", "{NPC}", "{NPC}{NPC}"), "{NPC}{NPC}");
    EXPECT_EQ(replaceEvery("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceEvery("x{MSG}y", "{MSG}", ""), "xy");
}

}  // namespace
