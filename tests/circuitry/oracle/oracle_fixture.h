#pragma once
#include <deque>

#include "story/oracle.h"
#include "story/story_client_fixture.h"
#include "support/world_fixture.h"

// A scripted draw source for the oracle: the queued values first, then 0.
struct ScriptedDraws {
    std::deque<int> queued;
    int drawn = 0;
    void install() {
        setOracleRandom([this] {
            ++drawn;
            if (queued.empty()) return 0;
            const int v = queued.front();
            queued.pop_front();
            return v;
        });
    }
};

// A world of empty loaded chunks around the origin, set as the game's world,
// and a client against the fake server.
struct OracleTest : ClientTest {
    World world{WorldThreads::None};
    ScriptedDraws draws;

    void SetUp() override {
        ClientTest::SetUp();
        for (int cx = -3; cx <= 3; ++cx)
            for (int cz = -3; cz <= 3; ++cz) addChunk(world, cx, cz);
        g_world = &world;
        draws.install();
    }
    void TearDown() override {
        setOracleRandom(oracleStdRand);
        g_world = nullptr;
        ClientTest::TearDown();
    }
};
