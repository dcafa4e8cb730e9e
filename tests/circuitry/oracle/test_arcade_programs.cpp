// The arcade programs: the prompt, the built-in games run frame by frame in
// the script machine, and what the model's replies become.
#include <array>
#include <initializer_list>
#include <set>

#include "circuitry/oracle/oracle_fixture.h"
#include "script/compiler.h"
#include "script/vm.h"
#include "story/arcade_generation.h"

namespace {

using ArcadeProgramsAnswer = FakeModelServer::Answer;
using Script::Value;

// The directions held in one frame, in the order of the natives 10 to 13 that report them.
struct Keys {
    bool left = false, right = false, up = false, down = false;
};
// One paint call with the frame it was made in; calls outside the screen are kept too.
struct Pixel {
    int frame, x, y, r, g, b;
};

// A cabinet stand-in: scripted keys per frame (a frame begins when a key is
// read a second time), recorded pixels, the 16 x 16 screen they paint (each
// frame's last state kept), and the score printed per frame.
struct RecordingCabinet {
    using Screen = std::array<int, 256>;  // 0xRRGGBB by y * 16 + x
    Script::VM vm;
    std::function<Keys(int frame)> keys;
    int frame = 1;
    std::set<int> readThisFrame;
    std::vector<Pixel> pixels;
    Screen screen{};
    std::vector<Screen> frameEnds;  // [f - 1]: the screen as frame f ended

    explicit RecordingCabinet(std::function<Keys(int)> k) : keys(std::move(k)) {
        for (int id = 10; id <= 13; ++id)
            vm.natives[static_cast<uint8_t>(id)] = [this, id](std::vector<Value>&) {
                // A key read twice means the program has gone round its loop. The picture is
                // stored, the frame number rises, and the set restarts with this key, as it is the
                // new frame's first read.
                if (!readThisFrame.insert(id).second) {
                    frameEnds.push_back(screen);
                    ++frame;
                    readThisFrame = {id};
                }
                // The callback is asked on each read, not once a frame, so it should answer alike
                // for all reads of one frame.
                const Keys k = keys(frame);
                // The order must match the ids: id 12 gives down[2], which is up.
                const bool down[] = {k.left, k.right, k.up, k.down};
                return Value::fromInt(down[id - 10] ? 1 : 0);
            };
        vm.natives[20] = [this](std::vector<Value>& a) {
            EXPECT_EQ(a.size(), 5u);
            // A missing argument reads as -1, so a call with too few fails the size check without
            // indexing past the end.
            auto at = [&](size_t i) { return i < a.size() ? static_cast<int>(a[i].toInt()) : -1; };
            const Pixel p{frame, at(0), at(1), at(2), at(3), at(4)};
            pixels.push_back(p);
            // Row by row: (12, 8) is stored at 8 x 16 + 12 = 140. Pixels off the screen are
            // recorded above but not painted.
            if (p.x >= 0 && p.x < 16 && p.y >= 0 && p.y < 16) screen[static_cast<size_t>(p.y * 16 + p.x)] = rgb(p);
            return Value::fromInt(0);
        };
    }
    // The shift binds tighter than the or: (0, 150, 0) becomes 0x009600.
    static int rgb(const Pixel& p) { return p.r << 16 | p.g << 8 | p.b; }
    bool run(const std::string& source) {
        Script::Compiler c;
        const Script::CompileResult r = c.compile(source);
        EXPECT_EQ(r.error, "");
        // False when the machine stops the program, as at its step limit; true when the program
        // ends by itself.
        const bool ok = vm.run(r.code);
        // No further key read closes the last frame, so its picture is stored here, even when the
        // run stopped partway through it.
        frameEnds.push_back(screen);
        return ok;
    }
    // The score printed at the end of each frame, in frame order.
    std::vector<int> scores() const {
        // Entry 0 belongs to frame 1, so frame f is found at [f - 1].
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

// The snake's colours on the screen.
constexpr int SNAKE_HEAD = 0x00FF00, SNAKE_BODY = 0x009600, SNAKE_FOOD = 0xFF0000;

// The index used by Screen: (8, 8) gives 136. The steering test turns it back with 136 % 16 = 8
// for x and 136 / 16 = 8 for y.
int cellOf(glm::ivec2 c) { return c.y * 16 + c.x; }

std::set<int> cellsColoured(const RecordingCabinet::Screen& s, std::initializer_list<int> colours) {
    std::set<int> out;
    for (int k = 0; k < 256; ++k)
        for (int c : colours)
            if (s[static_cast<size_t>(k)] == c) out.insert(k);
    return out;
}

// The one cell of a colour, or -1 when there is not exactly one.
int onlyCell(const RecordingCabinet::Screen& s, int colour) {
    // Two heads on the screen give -1 just as none does, so a head left behind fails the checks
    // that use this.
    const std::set<int> cells = cellsColoured(s, {colour});
    return cells.size() == 1 ? *cells.begin() : -1;
}

TEST(ArcadePrograms, FixedTextsHaveTheirLengthsAndBothGamesCompile) {
    // The lengths pin the fixed texts, so an accidental edit shows up here.
    EXPECT_EQ(std::string(ARCADE_PROMPT_HEAD).size(), 527u);
    EXPECT_EQ(std::string(ARCADE_PROMPT_TAIL).size(), 83u);
    EXPECT_EQ(std::string(ARCADE_DODGE).size(), 545u);
    EXPECT_EQ(std::string(ARCADE_SNAKE).size(), 4015u);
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
    // An obstacle takes 16 frames: rows 1 to 15 are seen here, and on frame 16 it scores.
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
    EXPECT_EQ(still.scores()[14], 0);
    EXPECT_EQ(still.scores()[15], 1) << "one point per obstacle that reached the bottom";
    // Frame 18 belongs to the second obstacle, which comes down in another column than the first.
    EXPECT_EQ(still.drawn(18, 255, 80, 0)[0].x, 5);
    // Points fall on frames 16, 32 and so on up to 192, so whole-number division gives 12.
    EXPECT_EQ(still.scores()[199], 200 / 16);

    // Stepping left into the next obstacle's column ends the round.
    RecordingCabinet hit([](int f) {
        Keys k;
        // Three frames of left take the player from column 8 to column 5.
        k.left = f >= 40 && f <= 42;
        return k;
    });
    EXPECT_TRUE(hit.run(ARCADE_DODGE)) << hit.vm.error;
    const std::vector<int> scores = hit.scores();
    ASSERT_FALSE(scores.empty());
    const int last = static_cast<int>(scores.size());
    // Three obstacles use up 3 x 16 = 48 frames and give the 3 points; the fourth is on the
    // player's row 1 at its first frame, 49.
    EXPECT_EQ(last, 49) << "the first obstacle after the move lands on the player";
    EXPECT_EQ(scores.back(), 3);
    EXPECT_EQ(hit.drawn(last, 0, 200, 255)[0].x, 5);
    EXPECT_EQ(hit.drawn(last, 255, 80, 0)[0].y, 1);
}

TEST(ArcadePrograms, SnakeMovesTurnsWrapsAndScoresOnFood) {
    // Heading right from (8, 8): a turn straight back is ignored, the first
    // meal lies ahead at (12, 8), the row wraps, then down (y falls) wraps too.
    RecordingCabinet c([](int f) {
        Keys k;
        // Left on frame 1 and up on frame 10 each point straight back and must change nothing;
        // only down on frame 9 turns the snake.
        k.left = f == 1;
        k.down = f == 9;
        k.up = f == 10;
        return k;
    });
    // After one meal the snake is four cells long and circles a column of 16, so it never meets
    // its tail.
    EXPECT_FALSE(c.run(ARCADE_SNAKE)) << "nothing is hit, the run stops at its step limit";
    const std::vector<int> scores = c.scores();
    ASSERT_GE(scores.size(), 200u);
    // From frame 17 at y 15 the head goes down 183 more rows by frame 200. 183 is 11 x 16 + 7, and
    // 15 - 7 = 8.
    const std::pair<int, glm::ivec2> heads[] = {
        {1, {9, 8}},  {3, {11, 8}}, {4, {12, 8}}, {7, {15, 8}}, {8, {0, 8}},
        {9, {0, 7}},  {10, {0, 6}}, {16, {0, 0}}, {17, {0, 15}}, {200, {0, 8}},
    };
    for (const auto& [f, head] : heads)
        EXPECT_EQ(onlyCell(c.frameEnds[static_cast<size_t>(f - 1)], SNAKE_HEAD), cellOf(head)) << "frame " << f;
    EXPECT_EQ(scores[2], 0);
    EXPECT_EQ(scores[3], 1) << "eats at frame 4";
    // The second meal lies in column 11, and the snake stays in column 0.
    EXPECT_EQ(scores[199], 1);
    const auto food = c.drawn(4, 255, 0, 0);
    ASSERT_EQ(food.size(), 1u) << "a new meal is laid as one is eaten";
    EXPECT_EQ(glm::ivec2(food[0].x, food[0].y), glm::ivec2(11, 1))
        << "the shuffle's first cell, (10, 8), lies under the body and is passed over";
    EXPECT_TRUE(c.drawn(5, 255, 0, 0).empty()) << "the meal stays drawn without being redrawn";
}

TEST(ArcadePrograms, SnakeGrowsByOnePerMealAndItsTailFollowsTheHead) {
    // Steered at the food each frame: along the row first, then the column.
    RecordingCabinet c(nullptr);
    // Set after construction because the callback looks at this cabinet's own screen, where it
    // finds the head and food as painted so far.
    c.keys = [&c](int) {
        Keys k;
        const int head = onlyCell(c.screen, SNAKE_HEAD), food = onlyCell(c.screen, SNAKE_FOOD);
        if (head < 0 || food < 0) return k;
        // Compares columns directly and never uses the wrap, so the way chosen is not always the
        // shortest.
        if (food % 16 != head % 16) {
            k.right = food % 16 > head % 16;
            k.left = !k.right;
        } else {
            k.up = food / 16 > head / 16;
            k.down = !k.up;
        }
        return k;
    };
    // The greedy steering at last turns into its own body, which ends the
    // game with the snake left standing; were the step limit to end it
    // first, the run would stop inside a frame that printed nothing.
    const bool crashed = c.run(ARCADE_SNAKE);
    const std::vector<int> scores = c.scores();
    ASSERT_GE(c.frameEnds.size(), scores.size());
    ASSERT_GE(scores.back(), 6) << "the steering reaches six meals";
    // The frame of the crash prints a score but makes no move, so it is left out of the checks on
    // movement.
    const size_t moves = scores.size() - (crashed ? 1 : 0);
    // Nothing may be painted on the crash frame: its picture equals the one after the last move.
    if (crashed) EXPECT_EQ(c.frameEnds[moves], c.frameEnds[moves - 1]);

    // The cells the head has stood on, the start's body first.
    std::vector<int> path{cellOf({6, 8}), cellOf({7, 8}), cellOf({8, 8})};
    std::set<int> before(path.begin(), path.end());
    int eaten = 0;
    for (size_t f = 0; f < moves; ++f) {
        const auto& screen = c.frameEnds[f];
        const int frame = static_cast<int>(f) + 1;
        ASSERT_TRUE(scores[f] == eaten || scores[f] == eaten + 1) << "frame " << frame;
        const bool ate = scores[f] > eaten;
        eaten = scores[f];
        const int head = onlyCell(screen, SNAKE_HEAD);
        ASSERT_GE(head, 0) << "frame " << frame;
        path.push_back(head);
        const std::set<int> snake = cellsColoured(screen, {SNAKE_HEAD, SNAKE_BODY});
        ASSERT_EQ(snake.size(), 3u + static_cast<size_t>(eaten)) << "one cell longer per meal, frame " << frame;
        // By frame 3 the head has stood on columns 6 to 11 of row 8, and a snake of three covers
        // 9, 10 and 11. The meal on frame 4 adds 12 and keeps 9.
        EXPECT_EQ(snake, std::set<int>(path.end() - static_cast<std::ptrdiff_t>(snake.size()), path.end()))
            << "the body lies on the head's last cells, frame " << frame;
        const int food = onlyCell(screen, SNAKE_FOOD);
        EXPECT_GE(food, 0) << "frame " << frame;
        EXPECT_EQ(snake.count(food), 0u) << "the food lies off the snake, frame " << frame;
        // Cells the snake covered a frame ago and has now left. A meal leaves none, since the tail
        // stays put while the body grows.
        std::vector<int> gone;
        for (int cell : before)
            if (!snake.count(cell)) gone.push_back(cell);
        const auto erased = c.drawn(frame, 0, 0, 0);
        if (ate) {
            EXPECT_TRUE(gone.empty()) << "frame " << frame;
            EXPECT_TRUE(erased.empty()) << "frame " << frame;
        } else {
            ASSERT_EQ(gone.size(), 1u) << "frame " << frame;
            EXPECT_EQ(screen[static_cast<size_t>(gone[0])], 0) << "the tail is painted out, frame " << frame;
            // One black pixel and no more: the program erases the tail cell alone instead of
            // clearing the screen.
            ASSERT_EQ(erased.size(), 1u) << "frame " << frame;
            EXPECT_EQ(cellOf({erased[0].x, erased[0].y}), gone[0]) << "frame " << frame;
        }
        before = snake;
    }
}

TEST(ArcadePrograms, SnakeRunningIntoItsBodyEndsTheGame) {
    // Two meals make it five long; down, right and up then turn the head
    // back into its own body at (12, 1).
    RecordingCabinet c([](int f) {
        Keys k;
        // Down on frame 5 leads from (12, 8) to (12, 1) on frame 11. Left takes the meal at (11,
        // 1), down gives (11, 0), right gives (12, 0), and up on frame 15 aims at (12, 1).
        k.down = f == 5 || f == 13;
        k.left = f == 12;
        k.right = f == 14;
        k.up = f == 15;
        return k;
    });
    // True here means the game ended by itself and not at the step limit.
    EXPECT_TRUE(c.run(ARCADE_SNAKE)) << c.vm.error;
    const std::vector<int> scores = c.scores();
    ASSERT_EQ(scores.size(), 15u);
    EXPECT_EQ(scores[10], 1);
    EXPECT_EQ(scores[11], 2) << "the second meal at (11, 1) on frame 12";
    EXPECT_EQ(scores.back(), 2);
    EXPECT_TRUE(c.drawn(15, 0, 255, 0).empty()) << "the head does not move onto the body";
    EXPECT_TRUE(c.drawn(15, 0, 0, 0).empty()) << "nor does the tail move up";
    const auto& last = c.frameEnds.back();
    EXPECT_EQ(onlyCell(last, SNAKE_HEAD), cellOf({12, 0}));
    // The five cells are (12, 2), (12, 1), (11, 1), (11, 0) and (12, 0). The cell that is hit is
    // next to the tail, not the tail itself, so the second meal matters.
    EXPECT_EQ(cellsColoured(last, {SNAKE_HEAD, SNAKE_BODY}).size(), 5u);
}

TEST_F(OracleTest, OfflineGameFollowsTheDescriptionsWords) {
    start(deadPort());
    // The capital in "Dodge the bats" is what sends it to the snake: the words are matched by
    // case.
    const std::pair<const char*, const char*> rows[] = {
        {"falling rocks", ARCADE_DODGE}, {"Dodge the bats", ARCADE_SNAKE}, {"avoid the lava", ARCADE_DODGE},
        {"dodge", ARCADE_DODGE},         {"a maze", ARCADE_SNAKE},
    };
    for (const auto& [description, program] : rows) {
        std::string got;
        ai->generateArcadeGame(description, [&](const std::string& r) { got = r; });
        // The answer waits for the drain even when no server is asked. The drain must come inside
        // the loop, because the callback holds a reference to this round's string.
        EXPECT_EQ(got, "");
        drainPendingCallbacks();
        EXPECT_EQ(got, program) << description;
    }
    EXPECT_EQ(server->generateCount(), 0);
}

TEST_F(OracleTest, OnlineGameAsksWithThePromptAndFallsBackOnNothing) {
    startOnline();
    server->script({ArcadeProgramsAnswer::reply("let a = 1\nprint a"), ArcadeProgramsAnswer::reply(""), ArcadeProgramsAnswer::drop()});
    std::vector<std::string> got;
    for (const char* d : {"falling rocks", "dodge", "dodge"})
        ai->generateArcadeGame(d, [&](const std::string& r) { got.push_back(r); });
    ASSERT_TRUE(drainUntil([&] { return got.size() == 3; }));
    // An empty reply and a dropped connection both give the snake, although "dodge" offline picks
    // the other game.
    EXPECT_EQ(got, (std::vector<std::string>{"let a = 1\nprint a", ARCADE_SNAKE, ARCADE_SNAKE}));
    const auto bodies = server->generateBodies();
    ASSERT_GE(bodies.size(), 1u);
    EXPECT_EQ(promptOf(bodies[0]), PERSONA + "\n\nNPC: AI (Assistant)\nContext: " + ARCADE_PROMPT_HEAD +
                                       "falling rocks" + ARCADE_PROMPT_TAIL + "\nAI:");
}

TEST(ArcadePrograms, RepliesBecomePrograms) {
    const std::string program = "let x = 1\nwhile x < 3 do\n  let x = x + 1\nend\nprint x";
    // Text without a fence passes unchanged. From a fenced reply only the inside is kept, with the
    // line break before the closing fence. Blank text and programs that do not compile, such as
    // "let x", become the snake.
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
