// The client against a fake model server on a loopback port.
#include <future>

#include "npc/npc_random.h"
#include "story/story_client_fixture.h"

namespace {

using Answer = FakeModelServer::Answer;

TEST_F(ClientTest, ProbeAsksTheConfiguredServerAndSaysSo) {
    // startOnline returns what the client printed while it probed, so the port in the message can
    // be compared with the one the server really has.
    EXPECT_EQ(startOnline(), "[OllamaAI] Connected to 127.0.0.1:" + std::to_string(server->port()) + "\n");
    EXPECT_TRUE(ai->available.load());
    const auto reqs = server->requests();
    // A single request shows that connecting sends no trial prompt to the model.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].path, "/api/tags");
}

// Only a well-formed model list makes the server count: whatever else holds
// the port, or a server in trouble, leaves the game offline.
TEST_F(ClientTest, ProbeCountsOnlyAWellFormedModelList) {
    struct Row {
        const char* what;
        Answer tags;
        bool connected;
    };
    // Status and shape must both be right: a valid list under HTTP 500 is refused. An empty list
    // is accepted, so being connected does not mean that a model is installed.
    const Row rows[] = {
        {"a model list", Answer::raw(200, R"({"models":[{"name":"tinyllama:latest","size":1}]})"), true},
        {"an empty model list", Answer::raw(200, R"({"models":[]})"), true},
        {"HTTP 500 page", Answer::raw(500, "<html><body>Internal Server Error</body></html>"), false},
        {"HTTP 500 with a list", Answer::raw(500, R"({"models":[{"name":"tinyllama"}]})"), false},
        {"HTTP 404", Answer::raw(404, "404 page not found"), false},
        {"garbage", Answer::raw(200, "\x01\x02 hello, this is not json"), false},
        {"empty body", Answer::raw(200, ""), false},
        {"an error object", Answer::raw(200, R"({"error":"loading"})"), false},
        {"models not a list", Answer::raw(200, R"({"models":"tinyllama"})"), false},
        {"a model without a name", Answer::raw(200, R"({"models":[{"size":1}]})"), false},
        {"a list cut short", Answer::raw(200, R"({"models":[{"name":"tiny)"), false},
        {"a bare array", Answer::raw(200, R"([{"name":"tinyllama"}])"), false},
    };
    for (const Row& r : rows) {
        // A new server and a new client for each row, so neither the outcome of an earlier probe
        // nor its request count carries over.
        FakeModelServer tagServer;
        ASSERT_TRUE(tagServer.listening());
        tagServer.setTagsAnswer(r.tags);
        OllamaAI client;
        const std::string said = startAndProbe(client, config(tagServer.port()));
        ASSERT_TRUE(client.probeDone()) << r.what;
        EXPECT_EQ(client.available.load(), r.connected) << r.what;
        EXPECT_EQ(said, r.connected ? "[OllamaAI] Connected to 127.0.0.1:" + std::to_string(tagServer.port()) + "\n"
                                    : std::string("[OllamaAI] Ollama not available. Running in offline mode.\n"))
            << r.what;
        // Offline, nothing is asked of the server; connected, it is.
        EXPECT_EQ(among(GREETINGS, client.generateDialogue("AI", "Assistant", "x", "")), !r.connected) << r.what;
        EXPECT_EQ(tagServer.generateCount(), r.connected ? 1 : 0) << r.what;
    }
}

TEST_F(ClientTest, FreePromptIsFramedAndPostedWhole) {
    startOnline();
    server->script({Answer::reply("The crow speaks.")});
    // A value no answer here gives. An empty text is a real answer when the client is offline, so
    // it cannot stand for "not called yet".
    std::string got = "-";
    ai->requestAsync("A crow lands on the roof.", [&](const std::string& r) { got = r; });
    ASSERT_TRUE(drainUntil([&] { return got != "-"; }));
    EXPECT_EQ(got, "The crow speaks.");

    const auto reqs = server->requests();
    // The first request is the probe made by startOnline, so the prompt is the one at index 1.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].method, "POST");
    EXPECT_EQ(reqs[1].path, "/api/generate");
    EXPECT_EQ(reqs[1].contentType, "application/json");
    // The ordered variant of the JSON type keeps the members as they were sent, which lets the key
    // comparison check their order and not just their presence.
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(reqs[1].body);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"model", "prompt", "stream", "options"}));
    EXPECT_EQ(body["model"], "tinyllama");
    EXPECT_EQ(body["stream"], false);
    EXPECT_EQ(body["options"].dump(), R"({"temperature":0.8,"num_predict":256})");
    // A free prompt is framed with the speaker "AI" and the role "Assistant". There is no player
    // line here, because an empty message leaves out the whole line and not only its text.
    EXPECT_EQ(body["prompt"].get<std::string>(),
              PERSONA + "\n\nNPC: AI (Assistant)\nContext: A crow lands on the roof.\nAI:");
    // A player's line stands between the context and the speaker.
    EXPECT_EQ(ai->framePrompt("Mira", "Smith", "At the forge", "Hi"),
              PERSONA + "\n\nNPC: Mira (Smith)\nContext: At the forge\nPlayer: Hi\nMira:");
}

TEST_F(ClientTest, PromptBytesArriveExactly) {
    startOnline();
    // Quotes, backslashes and control bytes below 0x20 must be escaped in a JSON string, and the
    // second prompt has UTF-8 sequences of two, three and four bytes. The replies do not matter
    // here, only what the server received.
    const std::string prompts[] = {
        "quote \" backslash \\ tab \t newline \n return \r form feed \f bell \a unit \x1f",
        "caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x8e\xa3",
    };
    for (const std::string& p : prompts) ai->generateDialogue("AI", "Assistant", p, "");
    const auto bodies = server->generateBodies();
    ASSERT_EQ(bodies.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(promptOf(bodies[i]), ai->framePrompt("AI", "Assistant", prompts[i], ""));
}

TEST_F(ClientTest, RepliesAreDecodedOrFallBackToTheRolesLines) {
    startOnline();
    struct Row {
        Answer answer;
        std::string text;  // "" : a line of the role's list
    };
    // In the second row the JSON escape is a backslash followed by a plain n, so two characters
    // come out and no line break. In the third a surrogate pair becomes one four-byte character.
    // Blank text is passed on untrimmed, while an empty or missing response, an error status or
    // broken JSON gives a stock line.
    const Row rows[] = {
        {Answer::reply("He said \"hi\"\nthen left"), "He said \"hi\"\nthen left"},
        {Answer::raw(200, R"({"response":"a\\nb"})"), "a\\nb"},
        {Answer::raw(200, R"({"response":"caf\u00e9 \ud83c\udfa3"})"), "caf\xc3\xa9 \xf0\x9f\x8e\xa3"},
        {Answer::reply("  \n "), "  \n "},
        {Answer::reply(""), ""},
        {Answer::raw(200, R"({"model":"tinyllama","done":true})"), ""},
        {Answer::raw(404, R"({"error":"model 'tinyllama' not found"})"), ""},
        {Answer::raw(500, "<html><body>Internal Server Error</body></html>"), ""},
        {Answer::raw(200, "not json at all"), ""},
        {Answer::raw(200, R"({"response":"Hel)"), ""},
    };
    for (const Row& r : rows) {
        server->script({r.answer});
        // The merchant role is used so that a fallback can be told from the greetings given to
        // roles without a list of their own.
        const std::string got = ai->generateDialogue("Tam", "Travelling Merchant", "ctx", "");
        if (r.text.empty())
            EXPECT_TRUE(among(MERCHANT_LINES, got)) << r.answer.text << " gave " << got;
        else
            EXPECT_EQ(got, r.text);
        // None of these is a failed transfer: the server stays in use.
        EXPECT_TRUE(ai->available.load()) << r.answer.text;
    }
    // One request for each row: none was answered without asking the server, and a bad answer was
    // not tried again.
    EXPECT_EQ(server->generateCount(), static_cast<int>(std::size(rows)));
}

TEST(Fallbacks, RoleTable) {
    struct Row {
        const char* role;
        const std::vector<std::string>* lines;
    };
    // Matching is by part of the role and is case-sensitive, so "merchant" gets a greeting. "Wise
    // Warrior" fits two lists and the warrior's wins, so the order of those checks matters.
    const Row rows[] = {
        {"Travelling Merchant", &MERCHANT_LINES}, {"Shopkeeper", &MERCHANT_LINES},
        {"Raptor Hunter", &WARRIOR_LINES},        {"Wise Warrior", &WARRIOR_LINES},
        {"Village Elder", &ELDER_LINES},          {"Wise One", &ELDER_LINES},
        {"merchant", &GREETINGS},                 {"Ancient Oracle", &GREETINGS},
        {"Assistant", &GREETINGS},                {"", &GREETINGS},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 8; ++i) {
            // The line is drawn at random, so a single call could land in the right list by luck.
            // Eight calls make a wrong list more likely to show.
            const std::string line = OllamaAI::getFallbackDialogue("Anyone", r.role);
            EXPECT_TRUE(among(*r.lines, line)) << r.role << ": " << line;
        }
    // The line follows the game's shared roll source.
    scriptNpcRand([] { return 2; });
    // With the roll fixed at 2 the choice must be element 2, which pins the index and not just the
    // list.
    EXPECT_EQ(OllamaAI::getFallbackDialogue("x", "Merchant"), MERCHANT_LINES[2]);
    EXPECT_EQ(OllamaAI::getFallbackDialogue("x", "Guest"), GREETINGS[2]);
    // Takes the scripted roll away again. The source is shared, so tests that run later would
    // otherwise draw 2 each time.
    scriptNpcRand(nullptr);
}

TEST_F(ClientTest, WithoutAServerEverythingIsAnsweredOffline) {
    EXPECT_EQ(start(deadPort()), "[OllamaAI] Ollama not available. Running in offline mode.\n");
    EXPECT_FALSE(ai->available.load());
    int runs = 0;
    std::string got = "-";
    ai->requestAsync("anything", [&](const std::string& r) {
        ++runs;
        got = r;
    });
    EXPECT_EQ(runs, 0) << "never inside the call";
    // No waiting is needed offline: the answer is already queued when requestAsync returns, and a
    // single drain delivers it.
    drainPendingCallbacks();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(got, "");
    drainPendingCallbacks();
    EXPECT_EQ(runs, 1);
    // The two ways of asking differ offline. requestAsync hands back an empty text, while
    // generateDialogue gives a stock line.
    EXPECT_TRUE(among(GREETINGS, ai->generateDialogue("AI", "Assistant", "x", "")));
}

TEST_F(ClientTest, ARequestBeforeTheProbeEndsIsAnsweredOffline) {
    // Holds back the answer to the probe, so initialize returns with the probe still running and
    // the request below surely comes before its end.
    server->holdTags();
    testing::internal::CaptureStdout();
    ai->initialize(config(server->port()));
    std::string got = "-";
    ai->requestAsync("early", [&](const std::string& r) { got = r; });
    drainPendingCallbacks();
    EXPECT_EQ(got, "");
    // Lets the probe finish. The loop below must see it done before the captured output is read,
    // or the message might not have been printed yet.
    server->releaseStalls();
    while (!ai->probeDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Connected to"), std::string::npos);
    // The early request was settled with its empty answer and not kept back until the server
    // became available.
    EXPECT_EQ(server->generateCount(), 0);
}

TEST_F(ClientTest, ADisabledClientBuildsNoPromptAndTakesNoLock) {
    start(server->port(), /*enabled=*/false);
    ASSERT_TRUE(ai->available.load()) << "the probe runs regardless";
    // This thread holds the lock that requests take, so the call has to run on another one: a
    // std::mutex must not be locked twice by the same thread. If it returns while the lock is
    // held, it never needed it.
    std::unique_lock<std::mutex> held(ai->requestMutex);
    auto line = std::async(std::launch::async, [&] { return ai->generateDialogue("Rook", "Raptor Hunter", "c", "m"); });
    ASSERT_EQ(line.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "it waited for the request lock";
    EXPECT_TRUE(among(WARRIOR_LINES, line.get()));
    held.unlock();
    EXPECT_EQ(server->generateCount(), 0);
}

TEST_F(ClientTest, ADroppedConnectionMakesTheRestOfTheRunOffline) {
    startOnline();
    server->script({Answer::drop()});
    // A broken transfer still gives its caller a stock line, but unlike an error status or a
    // timeout it also marks the server as gone.
    EXPECT_TRUE(among(GREETINGS, ai->generateDialogue("AI", "Assistant", "first", "")));
    EXPECT_FALSE(ai->available.load());
    // The server answers again, but the client does not ask any more.
    server->setDefault(Answer::reply("I am back"));
    std::string got = "-";
    ai->requestAsync("second", [&](const std::string& r) { got = r; });
    drainPendingCallbacks();
    EXPECT_EQ(got, "");
    EXPECT_TRUE(among(GREETINGS, ai->generateDialogue("AI", "Assistant", "third", "")));
    // Only the dropped request reached the server. Both later ones were answered locally, although
    // the server would have replied.
    EXPECT_EQ(server->generateCount(), 1);
}

// A reply that takes too long falls back for its own request only: the
// server was there, so the next request asks it again.
TEST_F(ClientTest, ASlowReplyFallsBackForThatRequestOnly) {
    startOnline();
    // Short, so the two stalled answers do not hold up the test. Set after startOnline, it plays
    // no part in the probe.
    ai->replyTimeoutMs = 300;
    // One answer is used up by each request in turn, so a slow and a fast one alternate, first for
    // the direct calls and then for the queue.
    server->script({Answer::stall(), Answer::reply("first fast answer"), Answer::stall(),
                    Answer::reply("second fast answer")});
    EXPECT_TRUE(among(GREETINGS, ai->generateDialogue("AI", "Assistant", "slow", "")));
    EXPECT_TRUE(ai->available.load());
    EXPECT_EQ(ai->generateDialogue("AI", "Assistant", "fast", ""), "first fast answer");
    // The same through the queue the game's callers use.
    std::vector<std::string> got;
    ai->requestAsync("slow again", [&](const std::string& r) { got.push_back(r); });
    ai->requestAsync("fast again", [&](const std::string& r) { got.push_back(r); });
    ASSERT_TRUE(drainUntil([&] { return got.size() == 2; }));
    // A timeout in the queue gives a stock greeting and not the empty text of an offline client,
    // so a caller cannot take an empty answer as the sign of every failure.
    EXPECT_TRUE(among(GREETINGS, got[0])) << got[0];
    EXPECT_EQ(got[1], "second fast answer");
    EXPECT_EQ(server->generateCount(), 4);
    EXPECT_TRUE(ai->available.load());
}

// Runs under ThreadSanitizer: replies cross from the worker to the drain.
TEST_F(ClientTest, FiveRequestsInOneFrameGoOneAtATimeAndArriveInOrder) {
    startOnline();
    std::vector<Answer> answers;
    for (int i = 0; i < 5; ++i) {
        answers.push_back(Answer::reply("reply " + std::to_string(i)));
        // The delay keeps each request open for a while. Without it two requests sent side by side
        // might finish too quickly for maxInFlight to see them overlap.
        answers.back().delay = std::chrono::milliseconds(15);
    }
    server->script(answers);
    const std::thread::id drainer = std::this_thread::get_id();
    std::vector<std::string> got;
    std::vector<int> runs(5, 0);
    // The callback takes i by value, because it runs during a later drain when the loop variable
    // no longer exists. The rest is captured by reference and must live until all five have run.
    for (int i = 0; i < 5; ++i)
        ai->requestAsync("request " + std::to_string(i), [&, i](const std::string& r) {
            EXPECT_EQ(std::this_thread::get_id(), drainer);
            ++runs[i];
            got.push_back(r);
        });
    ASSERT_TRUE(drainUntil([&] { return got.size() == 5; }));
    // Keeps draining after the fifth reply, so a callback delivered twice would show in runs and
    // in got.
    for (int k = 0; k < 20; ++k) drainPendingCallbacks();
    EXPECT_EQ(got, (std::vector<std::string>{"reply 0", "reply 1", "reply 2", "reply 3", "reply 4"}));
    EXPECT_EQ(runs, std::vector<int>(5, 1));
    EXPECT_EQ(server->maxInFlight(), 1);
    const auto bodies = server->generateBodies();
    ASSERT_EQ(bodies.size(), 5u);
    // The bodies are in order of arrival, so this checks that the requests left in the order they
    // were made. The replies alone could not show it, as the script answers in its own order.
    for (int i = 0; i < 5; ++i) EXPECT_NE(promptOf(bodies[i]).find("request " + std::to_string(i)), std::string::npos);
}

}  // namespace
