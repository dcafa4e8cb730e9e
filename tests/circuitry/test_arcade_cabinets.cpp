// Cabinets and cartridges: coins, refunds, the cartridge lookup and cycle,
// fresh games, and the record the read-out and the E key see.
#include <random>

#include "circuitry/cartridge_roms.h"
#include "script/compiler.h"
#include "arcade_fixture.h"

namespace {
const glm::ivec3 CAB{10, 64, 10};

// A cabinet with a cartridge at +x whose program is replaced by `source`.
struct Cabinets : ArcadeTest {
    Cabinets() {
        place(CAB, B_ARCADE_CABINET);
        place(CAB + glm::ivec3(1, 0, 0), B_GAME_CARTRIDGE);
    }
    ArcadeData& cab() { return *c.getArcade(CAB); }
    // Starts a game on a program of our own.
    std::string startWith(const std::string& source) {
        c.romSourceFor = [source](const std::string&) { return source; };
        return c.arcadeInsertCoin(CAB, g_vaultCoins);
    }
};
}  // namespace

TEST_F(Cabinets, ACoinBuysAGameAndAFailedGameGivesItBackOnce) {
    EXPECT_EQ(c.arcadeInsertCoin(CAB, g_vaultCoins), "Need 1 Gold Coin to play.");
    EXPECT_EQ(g_vaultCoins, 0);
    EXPECT_FALSE(cab().playing);

    g_vaultCoins = 1;
    EXPECT_EQ(startWith("while 1 do\nend"), "");  // runs into the step limit in its first frame
    EXPECT_EQ(g_vaultCoins, 0);
    EXPECT_TRUE(cab().playing);
    EXPECT_EQ(c.arcadeInsertCoin(CAB, g_vaultCoins), "Someone is already playing!");
    c.tickArcades(1.0f / 60.0f);
    EXPECT_EQ(g_vaultCoins, 1);
    EXPECT_FALSE(cab().playing);
    ASSERT_EQ(notices("Arcade error: "), 1);
    const std::string& text = g_questNotifs.front().text;
    EXPECT_NE(text.find("(coin refunded)"), std::string::npos) << text;
    c.tickArcades(1.0f / 60.0f);
    c.tickArcades(1.0f / 60.0f);
    EXPECT_EQ(g_vaultCoins, 1);
    EXPECT_EQ(notices("Arcade error: "), 1);
}

TEST_F(Cabinets, AProgramThatDoesNotCompileGivesTheCoinBack) {
    g_vaultCoins = 1;
    const std::string err = startWith("call 99999999999999999999");
    EXPECT_EQ(err.rfind("ROM compile error: ", 0), 0u) << err;
    EXPECT_GT(err.size(), std::string("ROM compile error: ").size());
    EXPECT_EQ(g_vaultCoins, 1);
    EXPECT_FALSE(cab().playing);
    EXPECT_FALSE(cab().refundPending);
    c.tickArcades(0.016f);
    EXPECT_EQ(g_vaultCoins, 1);
    // The shipped programs all compile.
    for (const char* name : Circuitry::CARTRIDGE_ROMS) {
        Script::Compiler comp;
        EXPECT_EQ(comp.compile(cartridgeSource(name)).error, "") << name;
    }
}

TEST_F(Cabinets, NeighbourPriorityAndCycleAndUnknownNames) {
    Circuitry d;
    const glm::ivec3 p{0, 50, 0};
    // Cartridges on all six sides, each on a different program.
    const glm::ivec3 sides[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (int k = 0; k < 6; ++k) d.cartridges[p + sides[k]] = CartridgeData{p + sides[k], k % 5};
    std::string name;
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(d.findAdjacentCartridge(p, name));
        EXPECT_EQ(name, Circuitry::CARTRIDGE_ROMS[static_cast<size_t>(k % 5)]) << "side " << k;
        d.cartridges.erase(p + sides[k]);
    }
    name = "kept";
    EXPECT_FALSE(d.findAdjacentCartridge(p, name));
    EXPECT_EQ(name, "kept");

    // Five cycles come back to the first name; every one stops the game
    // beside it without a refund and blanks its screen.
    const glm::ivec3 cart = CAB + glm::ivec3(1, 0, 0);
    const char* expected[5] = {"pong", "breakout", "dodge", "oracle", "snake"};
    for (int k = 0; k < 5; ++k) {
        g_vaultCoins = 1;
        ASSERT_EQ(c.arcadeInsertCoin(CAB, g_vaultCoins), "");
        c.tickArcades(0.016f);
        cab().screen[5] = 0xFF123456u;
        EXPECT_EQ(c.cycleCartridge(cart), expected[k]);
        EXPECT_FALSE(cab().playing);
        EXPECT_FALSE(cab().romLoaded);
        EXPECT_EQ(cab().cartridge, expected[k]);
        EXPECT_EQ(cab().screen[5], 0xFF000000u);
        c.tickArcades(0.016f);
        EXPECT_EQ(g_vaultCoins, 0);
    }
    EXPECT_EQ(c.cycleCartridge(CAB + glm::ivec3(5, 0, 0)), "");
    EXPECT_TRUE(g_questNotifs.empty());

    // A name outside the table plays snake, "Snake" too.
    for (const char* odd : {"Snake", "tetris", ""}) EXPECT_STREQ(cartridgeSource(odd), ROM_SNAKE) << odd;
    EXPECT_STREQ(cartridgeSource("oracle"), ROM_ORACLE);
    c.cartridges.clear();
    cab().cartridge = "tetris";
    g_vaultCoins = 1;
    ASSERT_EQ(c.arcadeInsertCoin(CAB, g_vaultCoins), "");
    EXPECT_EQ(cab().romSource, ROM_SNAKE);
    EXPECT_EQ(cab().cartridge, "tetris");
}

TEST_F(Cabinets, EveryGameStartsFreshAndKeepsTheBestScore) {
    g_vaultCoins = 2;
    // A program that remembers whether it ran before and scores 7 a frame.
    const std::string prog = "ncall seen 22 9\nif seen == 0 then\ncall 23 9 1\ncall 25 7\nend";
    ASSERT_EQ(startWith(prog), "");
    for (int i = 0; i < 3; ++i) c.tickArcades(0.016f);
    EXPECT_EQ(cab().score, 7);
    EXPECT_EQ(cab().bestScore, 7);
    EXPECT_EQ(cab().frameCounter, 3);
    c.stopArcade(CAB);
    EXPECT_FALSE(cab().playing);
    ASSERT_EQ(startWith(prog), "");
    EXPECT_EQ(cab().score, 0);
    EXPECT_EQ(cab().frameCounter, 0);
    c.tickArcades(0.016f);
    EXPECT_EQ(cab().score, 7) << "the second game saw the first one's integers";
    EXPECT_EQ(cab().bestScore, 7);
    EXPECT_EQ(g_vaultCoins, 0);
}

TEST_F(Cabinets, CartridgesFollowTheBlocksEitherWayRound) {
    // A cabinet placed beside a cartridge that was cycled takes its name; a
    // cartridge placed beside cabinets writes its name into each.
    const glm::ivec3 cart = CAB + glm::ivec3(1, 0, 0);
    c.cycleCartridge(cart);
    const glm::ivec3 other = cart + glm::ivec3(1, 0, 0);
    place(other, B_ARCADE_CABINET);
    EXPECT_EQ(c.getArcade(other)->cartridge, "pong");
    remove(cart);
    EXPECT_TRUE(c.cartridges.empty());
    place(cart, B_GAME_CARTRIDGE);
    EXPECT_EQ(c.getArcade(other)->cartridge, "snake");
    EXPECT_EQ(cab().cartridge, "snake");
    remove(CAB);
    EXPECT_EQ(c.getArcade(CAB), nullptr);
}

TEST_F(Cabinets, TheVaultCountsGamesAndRefundsOverARandomRun) {
    std::mt19937 rng(113);
    const glm::ivec3 cart = CAB + glm::ivec3(1, 0, 0);
    g_vaultCoins = 40;
    int started = 0, failed = 0;
    const int start = g_vaultCoins;
    for (int step = 0; step < 400; ++step) {
        if (!c.getArcade(CAB)) place(CAB, B_ARCADE_CABINET);
        if (!c.cartridges.count(cart)) place(cart, B_GAME_CARTRIDGE);
        switch (rng() % 6) {
            case 0: {
                const bool fails = rng() % 2;
                const int before = g_vaultCoins;
                if (startWith(fails ? "while 1 do\nend" : "call 25 1") == "" && g_vaultCoins == before - 1) {
                    ++started;
                    if (fails) cab().state[30] = 1;  // remembered to count the failure when it happens
                }
                break;
            }
            case 1: c.stopArcade(CAB); break;
            case 2: c.cycleCartridge(cart); break;
            case 3: remove(CAB); break;
            default: {
                const bool wasFailing = c.getArcade(CAB) && cab().playing && cab().state[30] == 1;
                c.tickArcades(0.016f);
                if (wasFailing) ++failed;
                break;
            }
        }
        ASSERT_EQ(g_vaultCoins, start - started + failed) << "step " << step;
    }
    EXPECT_GT(started, 5);
    EXPECT_GT(failed, 0);
}

TEST_F(Cabinets, TheCabinetRecordAnswersTheReadOut) {
    g_vaultCoins = 1;
    ASSERT_EQ(startWith("call 25 3"), "");
    c.tickArcades(0.016f);
    const ArcadeData* a = c.getArcade(CAB);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->playing);
    EXPECT_EQ(a->cartridge, "snake");
    EXPECT_EQ(a->score, 3);
    EXPECT_EQ(a->bestScore, 3);
    EXPECT_EQ(c.getArcade(CAB + glm::ivec3(0, 1, 0)), nullptr);
}
