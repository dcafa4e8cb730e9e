// The arcade programs: the prompt, the built-in games run frame by frame in
// the script machine, and what the model's replies become.
#include <set>

#include "oracle/oracle_fixture.h"
#include "script/compiler.h"
#include "script/vm.h"
#include "story/arcade_generation.h"

namespace {

using ArcadeProgramsAnswer = FakeModelServer::Answer;
using Script::Value;

// No key is held unless a script sets it, so Keys{} means standing still.
struct Keys {
    bool left = false, right = false, up = false, down = false;
};
struct Pixel {
    int frame, x, y, r, g, b;
};

// A cabinet stand-in: scripted keys per frame (a frame begins when a key is
// read a second time), recorded pixels, and the score printed per frame.
struct RecordingCabinet {
    // The native functions registered below capture this, so a cabinet has to stay where it was
    // built; a copy's natives would still write to the first one.
    Script::VM vm;
    std::function<Keys(int frame)> keys;
    // Frames count from 1, while scores() counts from 0: scores()[15] belongs to frame 16.
    int frame = 1;
    std::set<int> readThisFrame;
    std::vector<Pixel> pixels;

    explicit RecordingCabinet(std::function<Keys(int)> k) : keys(std::move(k)) {
        for (int id = 10; id <= 13; ++id)
            vm.natives[static_cast<uint8_t>(id)] = [this, id](std::vector<Value>&) {
                // If a game reads keys 10 and 11 once a frame, the second read of 10 opens the
                // next frame and the set starts again with 10 alone. This needs a program that
                // reads each key at most once per frame; one that reads none stays in frame 1.
                if (!readThisFrame.insert(id).second) {
                    ++frame;
                    readThisFrame = {id};
                }
                const Keys k = keys(frame);
                // The order must match the native ids: 10 left, 11 right, 12 up, 13 down.
                const bool down[] = {k.left, k.right, k.up, k.down};
                return Value::fromInt(down[id - 10] ? 1 : 0);
            };
        vm.natives[20] = [this](std::vector<Value>& a) {
            EXPECT_EQ(a.size(), 5u);
            // A missing argument reads as -1, so a call with too few is reported by the check
            // above without reading past the end.
            auto at = [&](size_t i) { return i < a.size() ? static_cast<int>(a[i].toInt()) : -1; };
            pixels.push_back({frame, at(0), at(1), at(2), at(3), at(4)});
            return Value::fromInt(0);
        };
    }
    // False covers a run cut off at the step limit as well as a script error, so an endless game
    // is expected to return false.
    bool run(const std::string& source) {
        Script::Compiler c;
        const Script::CompileResult r = c.compile(source);
        EXPECT_EQ(r.error, "");
        return vm.run(r.code);
    }
    // The score printed at the end of each frame, in frame order.
    std::vector<int> scores() const {
        std::vector<int> out;
        size_t start = 0;
        while (start < vm.output.size()) {
            const size_t nl = vm.output.find('\n', start);
            out.push_back(std::stoi(vm.output.substr(start, nl - start)));
            start = nl + 1;
        }
        return out;
    }
    // The pixels of one colour drawn in a frame.
    std::vector<Pixel> drawn(int f, int r, int g, int b) const {
        std::vector<Pixel> out;
        for (const Pixel& p : pixels)
            if (p.frame == f && p.r == r && p.g == g && p.b == b) out.push_back(p);
        return out;
    }
};

// The lengths pin the fixed texts: an edit that adds or drops a character fails here until the
// number is changed with it.
TEST(ArcadePrograms, FixedTextsHaveTheirLengthsAndBothGamesCompile) {
    EXPECT_EQ(std::string(ARCADE_PROMPT_HEAD).size(), 527u);
    EXPECT_EQ(std::string(ARCADE_PROMPT_TAIL).size(), 83u);
    EXPECT_EQ(std::string(ARCADE_DODGE).size(), 545u);
    EXPECT_EQ(std::string(ARCADE_SNAKE).size(), 814u);
    for (const char* program : {ARCADE_DODGE, ARCADE_SNAKE}) {
        Script::Compiler c;
        EXPECT_EQ(c.compile(program).error, "") << program;
    }
}

TEST(ArcadePrograms, DodgeObstacleFallsScoresAndAHitEndsTheRound) {
    // Two hundred frames standing still: the obstacles fall past column 8.
    RecordingCabinet still([](int) { return Keys{}; });
    EXPECT_FALSE(still.run(ARCADE_DODGE)) << "the round never ends, the run stops at its step limit";
    ASSERT_GE(still.scores().size(), 200u);
    for (int f = 1; f <= 15; ++f) {
        const auto rock = still.drawn(f, 255, 80, 0);
        ASSERT_EQ(rock.size(), 1u);
        EXPECT_EQ(rock[0].x, 3);
        EXPECT_EQ(rock[0].y, f) << "falls one row a frame";
        const auto player = still.drawn(f, 0, 200, 255);
        ASSERT_EQ(player.size(), 1u);
        EXPECT_EQ(player[0].x, 8);
        EXPECT_EQ(player[0].y, 1);
    }
    // Frame 15 is the last with the obstacle on the board; the point comes at frame 16. Each
    // obstacle takes 16 frames, so 200 frames give 200 / 16 = 12 whole points.
    EXPECT_EQ(still.scores()[14], 0);
    EXPECT_EQ(still.scores()[15], 1) << "one point per obstacle that reached the bottom";
    EXPECT_EQ(still.drawn(18, 255, 80, 0)[0].x, 5);
    EXPECT_EQ(still.scores()[199], 200 / 16);

    // Stepping left into the next obstacle's column ends the round.
    RecordingCabinet hit([](int f) {
        Keys k;
        // Three frames of left take the player from column 8 to column 5. By then two obstacles
        // have passed and the third is falling; it scores at frame 48, and the fourth reaches row
        // 1 at frame 49 with 3 points on the board.
        k.left = f >= 40 && f <= 42;
        return k;
    });
    EXPECT_TRUE(hit.run(ARCADE_DODGE)) << hit.vm.error;
    const std::vector<int> scores = hit.scores();
    ASSERT_FALSE(scores.empty());
    // The number of scores serves as the number of the last frame, since one score is printed per
    // frame.
    const int last = static_cast<int>(scores.size());
    EXPECT_EQ(last, 49) << "the first obstacle after the move lands on the player";
    EXPECT_EQ(scores.back(), 3);
    EXPECT_EQ(hit.drawn(last, 0, 200, 255)[0].x, 5);
    EXPECT_EQ(hit.drawn(last, 255, 80, 0)[0].y, 1);
}

TEST(ArcadePrograms, SnakeMovesTurnsWrapsAndScoresOnFood) {
    // Left for four frames to x 4, then down for four to y 4: the food.
    RecordingCabinet c([](int f) {
        Keys k;
        // One frame of a key is enough, as the snake keeps its heading until another key turns it.
        k.left = f == 1;
        k.down = f == 5;
        return k;
    });
    EXPECT_FALSE(c.run(ARCADE_SNAKE));
    const std::vector<int> scores = c.scores();
    ASSERT_GE(scores.size(), 200u);
    // Expects exactly one pixel in the head's colour per frame, and gives (-1, -1) when there is
    // none so that the comparison fails without reading an empty list.
    auto head = [&](int f) {
        const auto p = c.drawn(f, 0, 255, 0);
        EXPECT_EQ(p.size(), 1u);
        return p.empty() ? glm::ivec2(-1) : glm::ivec2(p[0].x, p[0].y);
    };
    EXPECT_EQ(head(1), glm::ivec2(7, 8));
    EXPECT_EQ(head(4), glm::ivec2(4, 8));
    // Down lowers y, so row 0 is the bottom of the board.
    EXPECT_EQ(head(5), glm::ivec2(4, 7));
    EXPECT_EQ(head(8), glm::ivec2(4, 4));
    EXPECT_EQ(scores[6], 0);
    EXPECT_EQ(scores[7], 1) << "eats at frame 8";
    EXPECT_EQ(c.drawn(8, 255, 0, 0)[0].x, 4) << "the food is drawn before it is eaten";
    EXPECT_EQ(c.drawn(9, 255, 0, 0)[0].x, 2);
    EXPECT_EQ(c.drawn(9, 255, 0, 0)[0].y, 7);
    // Going down it wraps from row 0 to row 15.
    EXPECT_EQ(head(12), glm::ivec2(4, 0));
    EXPECT_EQ(head(13), glm::ivec2(4, 15));
}

// The match minds case: "dodge" picks the dodging game, while "Dodge the bats" falls through to
// Snake.
TEST_F(OracleTest, OfflineGameFollowsTheDescriptionsWords) {
    start(deadPort());
    const std::pair<const char*, const char*> rows[] = {
        {"falling rocks", ARCADE_DODGE}, {"Dodge the bats", ARCADE_SNAKE}, {"avoid the lava", ARCADE_DODGE},
        {"dodge", ARCADE_DODGE},         {"a maze", ARCADE_SNAKE},
    };
    for (const auto& [description, program] : rows) {
        std::string got;
        ai->generateArcadeGame(description, [&](const std::string& r) { got = r; });
        // The reply is not delivered inside the call, even offline. It waits until
        // drainPendingCallbacks runs it.
        EXPECT_EQ(got, "");
        drainPendingCallbacks();
        EXPECT_EQ(got, program) << description;
    }
    EXPECT_EQ(server->generateCount(), 0);
}

TEST_F(OracleTest, OnlineGameAsksWithThePromptAndFallsBackOnNothing) {
    startOnline();
    // One answer per request in this order: a usable program, an empty reply and a dropped
    // connection.
    server->script({ArcadeProgramsAnswer::reply("let a = 1\nprint a"), ArcadeProgramsAnswer::reply(""), ArcadeProgramsAnswer::drop()});
    std::vector<std::string> got;
    for (const char* d : {"falling rocks", "dodge", "dodge"})
        ai->generateArcadeGame(d, [&](const std::string& r) { got.push_back(r); });
    ASSERT_TRUE(drainUntil([&] { return got.size() == 3; }));
    // Both failures give Snake although the description was "dodge", so the choice by words
    // applies only offline.
    EXPECT_EQ(got, (std::vector<std::string>{"let a = 1\nprint a", ARCADE_SNAKE, ARCADE_SNAKE}));
    const auto bodies = server->generateBodies();
    ASSERT_GE(bodies.size(), 1u);
    EXPECT_EQ(promptOf(bodies[0]), PERSONA + "\n\nNPC: AI (Assistant)\nContext: " + ARCADE_PROMPT_HEAD +
                                       "falling rocks" + ARCADE_PROMPT_TAIL + "\nAI:");
}

// A bare program comes back unchanged. From a fenced reply only the inside is kept, without the
// language word but with the line break before the closing fence, hence the added "\n". Blank
// replies, empty fences and the unfinished "let x" become Snake.
TEST(ArcadePrograms, RepliesBecomePrograms) {
    const std::string program = "let x = 1\nwhile x < 3 do\n  let x = x + 1\nend\nprint x";
    const std::pair<std::string, std::string> rows[] = {
        {program, program},
        {"```\n" + program + "\n```", program + "\n"},
        {"```basic\n" + program + "\n```\n", program + "\n"},
        {"Here is your game:\n```\n" + program + "\n```\nEnjoy!", program + "\n"},
        {"", ARCADE_SNAKE},
        {"  \n\t\n", ARCADE_SNAKE},
        {"```\n```", ARCADE_SNAKE},
        {"let x", ARCADE_SNAKE},
        {"```\nlet x\n```", ARCADE_SNAKE},
    };
    for (const auto& [reply, expected] : rows) EXPECT_EQ(arcadeProgramFromReply(reply), expected) << reply;
}

}  // namespace
