// The cabinet natives run by a harness program on a fresh cabinet, and the
// five built-in programs played for 600 frames with scripted keys.
#include <algorithm>
#include <cstdio>

#include "circuitry/arcade_natives.h"
#include "circuitry/cartridge_roms.h"
#include "arcade_fixture.h"
#include "script/compiler.h"
#include "script/vm.h"

namespace {
const glm::ivec3 ARCADE_NATIVES_CAB{0, 64, 0};
// Negative numbers and big ones reach a call as variables.
const std::string NUMBERS = "let m5 = 0 - 5\nlet m3 = 0 - 3\nlet m7 = 0 - 7\nlet m10 = 0 - 10\n"
                            "let big = 2147483647\nlet mbig = 0 - 2147483647\nlet m1 = 0 - 1\n";

struct Natives : ArcadeTest {
    ArcadeData& a;
    Natives() : a(c.arcades[ARCADE_NATIVES_CAB]) {
        a.pos = ARCADE_NATIVES_CAB;
        installArcadeNatives(a);
    }
    void run(const std::string& src) {
        Script::Compiler comp;
        Script::CompileResult r = comp.compile(NUMBERS + src);
        ASSERT_EQ(r.error, "") << src;
        ASSERT_TRUE(a.vm.run(r.code)) << a.vm.error << " in " << src;
    }
    uint32_t px(int x, int y) const { return a.screen[static_cast<size_t>(y * 80 + x)]; }
    // A native's result, read back through state 30.
    int32_t result(const std::string& callText) {
        run("ncall out " + callText + "\ncall 23 30 out");
        return a.state[30];
    }
    int lit() const {
        return static_cast<int>(std::count_if(a.screen.begin(), a.screen.end(), [](uint32_t p) { return p != 0xFF000000u; }));
    }
    void clear() { a.screen.fill(0xFF000000u); }
};
}  // namespace

TEST_F(Natives, PixelsAndFills) {
    run("call 20 3 4 300 m5 128");
    EXPECT_EQ(px(3, 4), 0xFFFF0080u);
    clear();
    run("call 20 80 4 255 255 255\ncall 20 3 m1 255 255 255\ncall 20 3 4 255 255");
    EXPECT_EQ(lit(), 0) << "off-screen pixels and a short call change nothing";
    const struct { const char* args; uint32_t colour; } fills[] = {
        {"", 0xFF000000u}, {" 1", 0xFF010000u}, {" 0 0 256", 0xFF000100u}};
    for (const auto& f : fills) {
        a.screen.fill(0xFFABCDEFu);
        run(std::string("call 21") + f.args);
        EXPECT_TRUE(std::all_of(a.screen.begin(), a.screen.end(), [&](uint32_t p) { return p == f.colour; }))
            << "21" << f.args << " gives " << std::hex << px(0, 0);
    }
}

TEST_F(Natives, IntegersRandomAndScore) {
    a.state[31] = 31;
    a.state[0] = 100;
    EXPECT_EQ(result("22 40"), 31);
    EXPECT_EQ(result("22 m3"), 100);
    EXPECT_EQ(result("22"), 100);
    run("call 23 5");
    EXPECT_EQ(a.state[5], 0) << "one argument changes nothing";
    run("call 23 5 9");
    EXPECT_EQ(a.state[5], 9);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(result("24 1"), 0);
    EXPECT_EQ(result("24 0"), 0);
    EXPECT_EQ(result("24 m7"), 0);
    EXPECT_EQ(result("24"), 0);
    for (int i = 0; i < 50; ++i) {
        const int32_t r = result("24 6");
        EXPECT_TRUE(r >= 0 && r < 6) << r;
    }
    run("call 25");
    EXPECT_EQ(a.score, 1);
    EXPECT_EQ(a.bestScore, 1);
    run("call 25 m10");
    EXPECT_EQ(a.score, -9);
    EXPECT_EQ(a.bestScore, 1);
    EXPECT_EQ(result("26"), -9);
    // The score saturates at the 32-bit bounds.
    run("call 25 mbig\ncall 25 mbig\ncall 25 mbig");
    EXPECT_EQ(a.score, std::numeric_limits<int32_t>::min());
    run("call 25 big\ncall 25 big\ncall 25 big\ncall 25 big");
    EXPECT_EQ(a.score, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(a.bestScore, std::numeric_limits<int32_t>::max());
    a.frameCounter = 12;
    EXPECT_EQ(result("27"), 12);
}

TEST_F(Natives, ShapesClipToTheScreen) {
    run("call 28 75 2 10 3 255 0 0");
    for (int x = 70; x < 80; ++x) EXPECT_EQ(px(x, 2) != 0xFF000000u, x >= 75) << x;
    EXPECT_EQ(lit(), 15);
    clear();
    run("call 28 10 10 5 0 255 0 0\ncall 29 10 10 0 255 0 0\ncall 30 10 10 m1 255 0 0\ncall 28 1 1 1 1 255 0");
    EXPECT_EQ(lit(), 0);
    run("call 29 70 5 20 0 255 0\ncall 30 5 40 20 0 0 255");
    EXPECT_EQ(lit(), 10 + 5);
    EXPECT_EQ(px(79, 5), 0xFF00FF00u);
    EXPECT_EQ(px(5, 44), 0xFF0000FFu);
    // Huge extents, and huge negative corners, cost no more than the screen.
    clear();
    run("call 28 big big big big 5 5 5\ncall 28 mbig mbig big big 5 5 5\ncall 30 0 mbig big 5 5 5\n"
        "call 29 big 0 big 5 5 5\ncall 31 8 big big 5 5 5");
    EXPECT_EQ(lit(), 0) << "shapes that end before the screen or start past it";
    run("call 28 m1 m1 big big 1 2 3\ncall 29 m1 0 big 9 9 9\ncall 30 79 mbig big 4 4 4");
    EXPECT_EQ(px(0, 0), 0xFF090909u);
    EXPECT_EQ(px(79, 0), 0xFF090909u);
    EXPECT_EQ(px(0, 44), 0xFF010203u);
    EXPECT_EQ(px(78, 44), 0xFF010203u);
    EXPECT_EQ(px(79, 44), 0xFF010203u) << "the column ended at row -1";
    EXPECT_LT(a.vm.steps, 200u);
}

TEST_F(Natives, DigitsAndTheLitTest) {
    // Digit 12 draws a 2; at x 78 only the glyph's first two columns land.
    run("call 31 12 10 10 255 255 255");
    const uint8_t two[5] = {7, 1, 7, 4, 7};
    for (int k = 0; k < 5; ++k)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(px(10 + col, 10 + k) != 0xFF000000u, (two[k] & (4 >> col)) != 0) << k << "," << col;
    clear();
    run("call 31 8 78 0 255 255 255");
    EXPECT_EQ(lit(), 5 + 3);  // 8's left column is lit in all rows, its middle one in three
    clear();
    run("call 31 m7 0 0 255 255 255\ncall 31 mbig 20 0 255 255 255\ncall 31 7 40 0 255 255 255");
    for (int k = 0; k < 5; ++k)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(px(col, k), px(40 + col, k)) << "-7 draws a 7";
    EXPECT_GT(lit(), 0);
    clear();
    run("call 20 3 3 0 0 1");
    EXPECT_EQ(result("32 3 3"), 1);
    EXPECT_EQ(result("32 4 3"), 0);
    EXPECT_EQ(result("32 80 3"), 0);
    EXPECT_EQ(result("32 3 m1"), 0);
    EXPECT_EQ(result("32 3"), 0);
    // Native 33 reads the colour back.
    run("call 20 5 6 0 160 3");
    EXPECT_EQ(result("33 5 6"), 0x00A003);
    EXPECT_EQ(result("33 3 3"), 1);
    EXPECT_EQ(result("33 4 3"), 0);
    EXPECT_EQ(result("33 80 3"), 0);
    EXPECT_EQ(result("33 3 m1"), 0);
    EXPECT_EQ(result("33 3"), 0);
}

TEST_F(Natives, KeysComeThroughTheInputSeam) {
    const struct { int id, key; } keys[] = {{10, GLFW_KEY_LEFT}, {11, GLFW_KEY_RIGHT}, {12, GLFW_KEY_UP},
                                            {13, GLFW_KEY_DOWN}, {14, GLFW_KEY_SPACE}};
    for (const auto& k : keys) {
        held.clear();
        EXPECT_EQ(result(std::to_string(k.id)), 0);
        held.insert(k.key);
        EXPECT_EQ(result(std::to_string(k.id)), 1) << k.id;
    }
}

// ---- The built-in programs ----
namespace {
struct Programs : ArcadeTest {
    const glm::ivec3 cab{4, 64, 4};
    uint32_t peak = 0;
    int frames = 0;
    void start(const char* name) {
        place(cab, B_ARCADE_CABINET);
        c.getArcade(cab)->cartridge = name;
        g_vaultCoins = 1;
        ASSERT_EQ(c.arcadeInsertCoin(cab, g_vaultCoins), "");
    }
    ArcadeData& a() { return *c.getArcade(cab); }
    void frame() {
        c.tickArcades(1.0f / 60.0f);
        ASSERT_TRUE(a().playing) << a().cartridge << ": " << g_questNotifs.front().text;
        peak = std::max(peak, a().vm.steps);
        ++frames;
    }
    uint32_t px(int x, int y) { return a().screen[static_cast<size_t>(y * 80 + x)]; }
    // Plays on to 600 frames (a game over keeps running), then reports.
    void report(const char* name) {
        const int score = a().score;
        const bool over = name == std::string("snake") || name == std::string("dodge");
        while (frames < 600) frame();
        if (over) EXPECT_EQ(a().score, score) << name << " scored after its game was over";
        std::printf("[ program ] %-8s highest instruction count in a frame: %u of %u\n", name, peak,
                    Script::VM::STEP_LIMIT);
        EXPECT_LT(peak, Script::VM::STEP_LIMIT * 8 / 10) << name;
    }
};
}  // namespace

TEST_F(Programs, SnakeMovesEveryFifthFrameAndEatingAddsTen) {
    start("snake");
    frame();  // the first frame sets up and moves once
    EXPECT_EQ(a().state[0], 41);
    EXPECT_EQ(a().state[1], 22);
    EXPECT_EQ(px(41, 22), 0xFF50FF50u);
    for (int f = 2; f <= 11; ++f) {
        frame();
        EXPECT_EQ(a().state[0], 41 + (f - 1) / 5) << "frame " << f;
    }
    // Food put right in front of the head, heading down.
    held = {GLFW_KEY_DOWN};
    a().state[3] = a().state[0];
    a().state[4] = a().state[1] + 1;
    const int before = a().state[1];
    for (int f = 0; f < 5; ++f) frame();
    held.clear();
    EXPECT_EQ(a().state[1], before + 1);
    EXPECT_EQ(a().score, 10);
    EXPECT_EQ(a().state[7], 5);
    // Now it runs into the bottom edge and the game-over picture stays.
    held = {GLFW_KEY_DOWN};
    for (int f = 0; f < 600 && a().state[5] == 1; ++f) frame();
    EXPECT_EQ(a().state[5], 0);
    frame();
    EXPECT_EQ(px(21, 18), 0xFF960000u);
    report("snake");
}

// The snake a player knows: four cells once it has grown out, one more for
// each meal, and the tail following the head round a turn.
TEST_F(Programs, SnakeGrowsByOneOnEachFood) {
    start("snake");
    // Head and body pixels; the food and the score are other colours.
    auto cells = [&] {
        int n = 0;
        for (uint32_t p : a().screen) n += p == 0xFF50FF50u || (p & 0xFFFFFF00u) == 0xFF00A000u;
        return n;
    };
    // The food somewhere else; its old pixel goes dark, as the game never
    // leaves one behind.
    auto moveFood = [&](int x, int y) {
        a().screen[static_cast<size_t>(a().state[4] * 80 + a().state[3])] = 0xFF000000u;
        a().state[3] = x;
        a().state[4] = y;
    };
    auto move = [&] {  // the head moves on every fifth frame
        for (int f = 0; f < 5; ++f) frame();
    };
    frame();
    EXPECT_EQ(cells(), 2);
    for (int m = 0; m < 6; ++m) move();
    EXPECT_EQ(cells(), 4);
    EXPECT_EQ(a().state[7], 4);
    for (int meal = 1; meal <= 3; ++meal) {
        SCOPED_TRACE(meal);
        // Food right in front of the head (it is heading +x, then +y).
        const bool down = meal == 3;
        moveFood(a().state[0] + (down ? 0 : 1), a().state[1] + (down ? 1 : 0));
        if (down) held = {GLFW_KEY_DOWN};
        move();
        held.clear();
        EXPECT_EQ(a().score, 10 * meal);
        EXPECT_EQ(a().state[7], 4 + meal);
        // Also: the new food was not dropped on the snake, hiding a cell.
        EXPECT_EQ(cells(), 4 + meal);
        moveFood(70, 40);  // out of the way of the moves below
        for (int m = 0; m < 3; ++m) move();
        EXPECT_EQ(cells(), 4 + meal) << "the tail keeps the length after the meal";
    }
    // A turn straight back is ignored: the head goes on down, alive.
    const int y = a().state[1];
    held = {GLFW_KEY_UP};
    move();
    held.clear();
    EXPECT_EQ(a().state[5], 1);
    EXPECT_EQ(a().state[1], y + 1);
    report("snake");
}

TEST_F(Programs, PongBouncesAndAPaddleHitAddsTwo) {
    start("pong");
    frame();
    bool flippedUp = false, flippedDown = false;
    int lastVy = a().state[3];
    for (int f = 0; f < 300; ++f) {
        frame();
        EXPECT_GE(a().state[1], 0);
        EXPECT_LE(a().state[1], 449);
        if (a().state[3] != lastVy) (a().state[3] < 0 ? flippedUp : flippedDown) = true;
        lastVy = a().state[3];
    }
    EXPECT_TRUE(flippedUp && flippedDown) << "the ball bounced off the bottom and the top";
    // The ball about to meet the player's paddle.
    a().state[0] = 60;
    a().state[1] = 200;
    a().state[2] = -5;
    a().state[3] = 0;
    a().state[4] = 150;
    const int score = a().score;
    frame();
    EXPECT_EQ(a().score, score + 2);
    EXPECT_EQ(a().state[2], 6);
    for (int f = 0; f < 300; ++f) frame();
    int grey = 0;
    for (int x = 0; x < 80; ++x) grey += px(x, 22) == 0xFF646464u;
    EXPECT_GE(grey, 70);
    report("pong");
}

TEST_F(Programs, BreakoutBrickHitAddsFiveAndLowersTheCount) {
    start("breakout");
    frame();
    EXPECT_EQ(a().state[7], 40);
    EXPECT_EQ(px(21, 5), 0xFFB46E32u);  // row 1, column 2: (180, 110, 50)
    // The ball one row under a brick of row 4 (rows 14..15), going up.
    a().state[0] = 35;
    a().state[1] = 17;
    a().state[2] = 1;
    a().state[3] = -1;
    frame();  // to row 16
    frame();  // the brick at (31..38, 14..15) is hit
    EXPECT_EQ(a().score, 5);
    EXPECT_EQ(a().state[7], 39);
    EXPECT_EQ(a().state[3], 1);
    EXPECT_EQ(px(34, 14), 0xFF00001Eu);
    // The paddle follows Right and the game runs on without faults.
    held = {GLFW_KEY_RIGHT};
    for (int f = 0; f < 598; ++f) frame();
    EXPECT_EQ(a().state[4], 70);
    report("breakout");
}

TEST_F(Programs, DodgeScoresEveryFrameUntilADropHits) {
    start("dodge");
    frame();
    ASSERT_EQ(a().state[1], 1);
    int lastScore = a().score;
    EXPECT_EQ(lastScore, 1);
    for (int f = 0; f < 600 && a().state[1] == 1; ++f) {
        frame();
        if (a().state[1] == 1) {
            EXPECT_EQ(a().score, lastScore + 1);
            lastScore = a().score;
        }
    }
    if (a().state[1] == 1) {
        // Still standing: a drop right above the player ends the game.
        const int x = a().state[0];
        a().screen[static_cast<size_t>(41 * 80 + x)] = 0xFFFF3C3Cu;
        frame();
        frame();
    }
    EXPECT_EQ(a().state[1], 0);
    const int final = a().score;
    EXPECT_LE(final, lastScore + 1);
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(a().score, final) << "no points after the game is over";
    EXPECT_EQ(px(19, 18), 0xFF960000u);
    report("dodge");
}

TEST_F(Programs, OracleBarFollowsSpace) {
    start("oracle");
    const uint32_t colours[4] = {0xFFFFB43Cu, 0xFF3CA0FFu, 0xFF3CDC50u, 0xFFFF3C64u};
    frame();
    EXPECT_EQ(px(14, 34), colours[0]);
    for (int f = 1; f <= 600; ++f) {
        const bool space = (f / 7) % 2 == 1;
        held.clear();
        if (space) held.insert(GLFW_KEY_SPACE);
        const int before = a().state[0];
        frame();
        EXPECT_EQ(a().state[0], space ? (before + 1) % 4 : before);
        EXPECT_EQ(px(40, 35), colours[a().state[0]]);
    }
    EXPECT_EQ(px(39, 20), 0xFFB450FFu);
    report("oracle");
}
