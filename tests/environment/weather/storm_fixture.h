#pragma once
#include <set>
#include <tuple>

#include "guilds/group_perms.h"
#include "weather_fixture.h"

// A world of loaded chunks around the origin for the weather's violent side.
struct StormTest : WeatherTest {
    World world{WorldThreads::None};
    WorldBlockAccess access{world};
    void SetUp() override {
        WeatherTest::SetUp();
        GroupPerms::get() = GroupPerms{};
    }
    void TearDown() override {
        GroupPerms::get() = GroupPerms{};
        WeatherTest::TearDown();
    }
    // Loaded chunks -r..r with `kind` from top - 2 to top and Stone below, down to 1.
    void plain(int r, BlockType kind, int top = 64) {
        for (int cx = -r; cx <= r; ++cx)
            for (int cz = -r; cz <= r; ++cz) addChunk(world, cx, cz);
        for (int x = -16 * r; x < 16 * (r + 1); ++x)
            for (int z = -16 * r; z < 16 * (r + 1); ++z)
                for (int y = 1; y <= top; ++y) poke(world, x, y, z, y > top - 3 ? kind : B_STONE);
    }
    BlockType at(int x, int y, int z) { return world.getBlock(x, y, z); }
    int count(BlockType b, glm::ivec3 lo, glm::ivec3 hi) {
        int n = 0;
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) n += at(x, y, z) == b;
        return n;
    }
};
