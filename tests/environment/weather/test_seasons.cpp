/*
 * Checks the calendar: days of 800 s, a year of 360 days in four seasons, one-day festivals, the
 * snow it lays and melts, and its file format. Most tests set a day, advance the calendar by
 * seconds and read the state. In the snow tests the calendar edits a real world, and its list of
 * placed snow has to agree with the blocks there and with the packets sent to peers. Melting works
 * back from the end of that list, so the list has to survive a save. The decoding tests cut or
 * patch encoded bytes by offset and so depend on the layout.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/game_globals.h"
#include "guilds/group_perms.h"
#include "net/block_packets.h"
#include "weather_fixture.h"

namespace {

TEST_F(WeatherTest, ALongStepPassesTwoDaysAndStartsMidsummerOnce) {
    // 1600 s is two whole days, so one call goes from day 134 over 135 to 136. The festival on 135
    // must be announced once although no call ends on that day.
    setDay(134);
    std::vector<Festival> called;
    cal.festivalCallback = [&](const FestivalInfo& f) { called.push_back(f.id); };
    cal.update(1600.0f, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(cal.day, 136);
    EXPECT_EQ(cal.season, 1);
    ASSERT_EQ(called.size(), 1u);
    EXPECT_EQ(called[0], 1);
    // Midsummer began on day 135 and ended with it.
    EXPECT_EQ(cal.festival, -1);
    EXPECT_EQ(cal.festivalTimeLeft, 0.0f);
}

TEST_F(WeatherTest, AFestivalLastsItsOwnDay) {
    setDay(224);
    // One second before the day ends: the next second opens day 225 and festival 2 with a full 800
    // s. Then 799 s leave one second, so it still runs, and the last second ends it.
    cal.dayTime = 799.0f;
    cal.update(1.0f, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(cal.festival, 2);
    EXPECT_EQ(cal.festivalTimeLeft, 800.0f);
    cal.update(799.0f, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(cal.festival, 2);
    cal.update(1.0f, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(cal.festival, -1);
}

TEST_F(WeatherTest, TheYearWrapsIntoTheSpringEquinox) {
    setDay(359);
    // 799.5 + 0.5 is exactly 800 in floating point, so the day turns in this one call, from 359 to
    // 0.
    cal.dayTime = 799.5f;
    std::vector<std::string> titles;
    cal.festivalCallback = [&](const FestivalInfo& f) { titles.push_back(f.title); };
    cal.update(0.5f, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(cal.day, 0);
    EXPECT_EQ(cal.season, 0);
    EXPECT_TRUE(cal.melting) << "leaving winter starts the melt";
    EXPECT_EQ(titles, std::vector<std::string>{"Spring Equinox!"});
}

TEST_F(WeatherTest, ChangeIntervalByDay) {
    // Pairs a day with the expected seconds between weather changes. Winter starts at 120 and
    // drops 4 a day for 15 days, so day 284 gives 120 - 14 x 4 = 64; after day 345 it climbs
    // again, day 346 giving 64 and day 359 giving 60 + 14 x 4 = 116. The summer rows have 180, the
    // spring and autumn rows 120.
    const std::pair<int, float> rows[] = {{270, 120}, {284, 64}, {285, 60}, {345, 60}, {346, 64}, {359, 116},
                                          {90, 180},  {179, 180}, {0, 120},  {200, 120}};
    for (auto [d, want] : rows) {
        setDay(d);
        cal.update(0.0f, nullptr, &ws, 0, 0, 0);
        EXPECT_EQ(ws.changeInterval, want) << "day " << d;
    }
}

TEST_F(WeatherTest, FestivalInfoAndSeasonNames) {
    EXPECT_EQ(cal.getFestivalInfo(4), nullptr);
    EXPECT_EQ(cal.getFestivalInfo(-1), nullptr);
    ASSERT_NE(cal.getFestivalInfo(3), nullptr);
    EXPECT_STREQ(cal.getFestivalInfo(3)->name, "Midwinter");
    EXPECT_EQ(cal.getFestivalInfo(1)->startDay, 135);
    // Season 7 is out of range and falls back to Spring; it is not taken modulo 4, which would
    // give Winter.
    const std::pair<int, const char*> names[] = {{0, "Spring"}, {1, "Summer"}, {2, "Autumn"}, {3, "Winter"}, {7, "Spring"}};
    for (auto [s, n] : names) {
        cal.season = s;
        EXPECT_STREQ(cal.getSeasonName(), n);
    }
}

// Flat stone at y 64 over chunks -2..2 with grass, tundra grass and a pond
// near the player, a protected build, the player at (0.5, 65, 0.5) and an NPC.
struct SnowCover : WeatherTest {
    World world{WorldThreads::None};
    WorldBlockAccess access{world};
    Camera cam;
    BodyBox npc{{5.2f, 65.0f, 5.2f}, {5.8f, 66.8f, 5.8f}};
    size_t placedSent = 0, brokenSent = 0;
    glm::ivec3 regionLo{-10, 60, -10}, regionHi{-4, 80, -4};
    void SetUp() override {
        WeatherTest::SetUp();
        std::srand(7);
        flatGround(world, 2);
        for (int x = 2; x < 12; ++x)
            for (int z = -12; z < -2; ++z) poke(world, x, 64, z, (x + z) % 2 ? B_GRASS : B_TUNDRA_GRASS);
        for (int x = -12; x < -2; ++x)
            for (int z = 2; z < 12; ++z) poke(world, x, 64, z, B_WATER);
        // The permissions are one shared object, so they are emptied here and again in TearDown;
        // otherwise the region would carry over into other tests.
        GroupPerms::get() = GroupPerms{};
        GroupPerms::get().createGroup("keep");
        GroupPerms::get().addRegion("keep", regionLo, regionHi, "keep");
        cam.walking = true;
        cam.position = glm::vec3(0.5f, 65.0f, 0.5f);
        g_camera = &cam;
        g_blockEditHooks.npcBodies = [this](std::vector<BodyBox>& out) { out.push_back(npc); };
        // What the other players are told: every snow block placed and melted.
        g_interactHooks.sendToPeers = [this](const uint8_t* d, size_t n) {
            if (n == PKT_BLOCK_PLACE_BYTES && d[0] == PKT_BLOCK_PLACE) ++placedSent;
            if (n == PKT_BLOCK_BREAK_BYTES && d[0] == PKT_BLOCK_BREAK) ++brokenSent;
        };
        setDay(300);
        ws.forceWeather(WT_SNOWY);
    }
    void TearDown() override {
        GroupPerms::get() = GroupPerms{};
        WeatherTest::TearDown();
    }
    // Calendar steps of dt (0.2 s lines up with the 0.4-s melt step).
    void run(float seconds, float dt = 0.25f) {
        const int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) cal.updateOver(dt, &access, &ws, 0.5f, 65.0f, 0.5f);
    }
    int count(BlockType b) {
        int n = 0;
        for (int x = -32; x < 48; ++x)
            for (int z = -32; z < 48; ++z)
                for (int y = 60; y < 70; ++y) n += world.getBlock(x, y, z) == b;
        return n;
    }
};

TEST_F(SnowCover, SnowSettlesOnlyWhereItMay) {
    const int waterBefore = count(B_WATER);
    // Snow has to build up before blocks appear: 149 s lay none, the next 100 s lay more than 50.
    run(149.0f);
    EXPECT_TRUE(cal.placedSnow.empty());
    EXPECT_EQ(count(B_SNOW), 0);
    run(100.0f);
    ASSERT_GT(cal.placedSnow.size(), 50u);
    EXPECT_EQ(count(B_SNOW), static_cast<int>(cal.placedSnow.size()));
    std::set<std::pair<int, int>> columns;
    for (const glm::ivec3& c : cal.placedSnow) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        EXPECT_EQ(world.getBlock(c.x, c.y, c.z), B_SNOW);
        EXPECT_LE(std::hypot(c.x - 0.5, c.z - 0.5), 24.0 + 1.5);
        const BlockType below = world.getBlock(c.x, c.y - 1, c.z);
        EXPECT_NE(below, B_GRASS);
        EXPECT_NE(below, B_TUNDRA_GRASS);
        EXPECT_NE(below, B_WATER);
        EXPECT_TRUE(columns.insert({c.x, c.z}).second) << "one layer per column";
        EXPECT_FALSE(c.x == 0 && c.z == 0 && (c.y == 65 || c.y == 66)) << "in the player";
        EXPECT_FALSE(c.x == 5 && c.z == 5 && (c.y == 65 || c.y == 66)) << "in the NPC";
        EXPECT_FALSE(c.x >= regionLo.x && c.x <= regionHi.x && c.z >= regionLo.z && c.z <= regionHi.z)
            << "in a protected cell";
    }
    EXPECT_EQ(count(B_WATER), waterBefore);
    EXPECT_EQ(placedSent, cal.placedSnow.size());
    EXPECT_EQ(brokenSent, 0u);

    // Spring: the newest snow goes first, 8 every 0.4 s, and never as water.
    const std::vector<glm::ivec3> placed = cal.placedSnow;
    cal.day = 359;
    cal.dayTime = 799.75f;
    cal.updateOver(0.25f, &access, &ws, 0.5f, 65.0f, 0.5f);
    ASSERT_EQ(cal.season, 0);
    ASSERT_TRUE(cal.melting);
    // The 0.25 s that turned the year and this 0.2 s make 0.45 s, past one melt step of 0.4 s but
    // not two, so one batch of 8 goes.
    cal.updateOver(0.2f, &access, &ws, 0.5f, 65.0f, 0.5f);
    EXPECT_EQ(cal.placedSnow.size(), placed.size() - 8);
    for (size_t i = placed.size() - 8; i < placed.size(); ++i)
        EXPECT_EQ(world.getBlock(placed[i].x, placed[i].y, placed[i].z), B_AIR);
    for (size_t i = 0; i < placed.size() - 8; ++i)
        EXPECT_EQ(world.getBlock(placed[i].x, placed[i].y, placed[i].z), B_SNOW);
    // A partly filled batch takes a whole step: 60 blocks need ceil(7.5) = 8 steps, 3.2 s.
    const float needed = 0.4f * std::ceil(placed.size() / 8.0f);
    for (float t = 0.0f; t < needed + 1.0f; t += 0.2f) cal.updateOver(0.2f, &access, &ws, 0.5f, 65.0f, 0.5f);
    EXPECT_TRUE(cal.placedSnow.empty());
    EXPECT_FALSE(cal.melting);
    EXPECT_EQ(count(B_SNOW), 0);
    EXPECT_EQ(count(B_WATER), waterBefore);
    EXPECT_EQ(brokenSent, placed.size());
}

TEST_F(SnowCover, HeavyWinterRainMeltsAndLightSnowLowersTheAccumulation) {
    cal.snowAccum = 120.0f;
    run(10.0f);
    ASSERT_FALSE(cal.placedSnow.empty());
    const size_t placed = cal.placedSnow.size();
    ws.forceWeather(WT_STORMY);  // rain 1, snow 0
    // 2 s hold five melt steps of 0.4 s, 5 x 8 = 40 blocks. The sizes are unsigned, so at least 40
    // blocks must lie before the rain.
    run(2.0f, 0.2f);
    EXPECT_EQ(cal.placedSnow.size(), placed - 40) << "20 blocks a second";
    const float accum = cal.snowAccum;
    run(1.0f);
    EXPECT_FLOAT_EQ(cal.snowAccum, std::max(accum - 2.0f, 0.0f));
}

TEST_F(SnowCover, SnowTakenBySomeoneElseIsDroppedQuietly) {
    cal.snowAccum = 120.0f;
    run(2.0f);
    ASSERT_FALSE(cal.placedSnow.empty());
    // The last entry is the first to be melted. With dirt in its cell, the entry must go from the
    // list while the dirt stays.
    const glm::ivec3 c = cal.placedSnow.back();
    world.setBlock(c.x, c.y, c.z, B_DIRT);
    setDay(10);
    run(60.0f);
    EXPECT_TRUE(cal.placedSnow.empty());
    EXPECT_EQ(world.getBlock(c.x, c.y, c.z), B_DIRT);
}

TEST_F(SnowCover, SnowPlacedBeforeASaveMeltsAfterTheReload) {
    cal.snowAccum = 120.0f;
    run(5.0f);
    ASSERT_FALSE(cal.placedSnow.empty());
    cal.festival = 3;
    cal.festivalTimeLeft = 300.0f;
    cal.dayTime = 123.5f;
    const std::string path = (std::filesystem::temp_directory_path() / "dm_weather_calendar_test.vxl.calendar").string();
    ASSERT_TRUE(saveCalendar(cal, 0.61f, path));
    const SeasonSystem saved = cal;

    // Reset, so that what is found afterwards came from the file. The world keeps its snow blocks,
    // and the loaded list is what lets the calendar find them again.
    cal = SeasonSystem{};
    float timeOfDay = -1.0f;
    ASSERT_TRUE(loadCalendar(cal, path, &timeOfDay));
    EXPECT_EQ(timeOfDay, 0.61f);
    EXPECT_EQ(cal.day, saved.day);
    EXPECT_EQ(cal.season, 3);
    EXPECT_EQ(cal.dayTime, 123.5f);
    EXPECT_EQ(cal.festival, 3);
    EXPECT_EQ(cal.festivalTimeLeft, 300.0f);
    EXPECT_EQ(cal.snowAccum, saved.snowAccum);
    EXPECT_EQ(cal.placedSnow, saved.placedSnow);

    cal.day = 359;
    cal.dayTime = 799.8f;
    run(0.2f + 0.4f * std::ceil(saved.placedSnow.size() / 8.0f) + 1.0f, 0.2f);
    EXPECT_TRUE(cal.placedSnow.empty());
    EXPECT_EQ(count(B_SNOW), 0);
    std::filesystem::remove(path);
}

TEST_F(WeatherTest, CalendarFileReadsTolerantly) {
    SeasonSystem s;
    s.day = 300;
    s.season = 3;
    s.dayTime = 10.0f;
    s.festival = 3;
    s.festivalTimeLeft = 500.0f;
    s.snowAccum = 130.0f;
    s.melting = true;
    s.placedSnow = {{1, 65, 2}, {3, 66, 4}, {-5, 70, -6}};
    const std::string bytes = encodeCalendar(s, 0.4f);
    // A cell takes 12 bytes, three little-endian 32-bit integers, so the three cells end at byte
    // 70. Cutting 5 bytes leaves two whole cells, and the broken third is dropped.
    const size_t head = 34;  // the fixed part before the snow cells

    struct Row {
        const char* what;
        std::string bytes;
        int day;
        size_t snow;
        float time;  // the time of day read back; -1 none
    };
    std::string badRange = bytes;
    // day 1000 -> 1000 mod 360 = 280; a y of 300 on the second cell is dropped.
    badRange[5] = static_cast<char>(1000 & 0xFF);
    badRange[6] = static_cast<char>(1000 >> 8);
    badRange[head + 12 + 4] = static_cast<char>(300 & 0xFF);
    badRange[head + 12 + 5] = static_cast<char>(300 >> 8);
    // A time of day past the day's end (1.5) is no time: the clock stays.
    std::string badTime = bytes;
    const float late = 1.5f;
    std::memcpy(&badTime[30], &late, 4);
    // A file of the first layout (version 1): no time of day before the cells.
    std::string older = bytes.substr(0, 30) + bytes.substr(head);
    // Byte 4 holds the version. Left as it was, the first four bytes of the cells would be taken
    // for the time of day and the cells read 4 bytes too late.
    older[4] = 1;
    const Row rows[] = {
        {"whole", bytes, 300, 3, 0.4f},
        {"tail cut inside the last cell", bytes.substr(0, bytes.size() - 5), 300, 2, 0.4f},
        {"tail cut after the head", bytes.substr(0, head), 300, 0, 0.4f},
        {"cut inside the time of day", bytes.substr(0, 32), 0, 0, -1.0f},
        {"head cut", bytes.substr(0, 20), 0, 0, -1.0f},
        {"empty", "", 0, 0, -1.0f},
        {"not a calendar", std::string(64, 'x'), 0, 0, -1.0f},
        {"out of range", badRange, 280, 2, 0.4f},
        {"time out of range", badTime, 300, 3, -1.0f},
        {"first layout", older, 300, 3, -1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SeasonSystem t;
        // Filled beforehand, so old state left in place by a failed decode would show: unreadable
        // bytes must reset the calendar to day 0 with no snow.
        t.day = 77;
        t.placedSnow = {{9, 9, 9}};
        float timeOfDay = -1.0f;
        // The result tells whether a time of day was read, not whether the calendar was: the last
        // two rows fill day and cells and still return false.
        EXPECT_EQ(decodeCalendar(t, r.bytes, &timeOfDay), r.time >= 0.0f);
        EXPECT_EQ(timeOfDay, r.time);
        EXPECT_EQ(t.day, r.day);
        EXPECT_EQ(t.season, r.day / 90);
        EXPECT_EQ(t.placedSnow.size(), r.snow);
        EXPECT_GE(t.dayTime, 0.0f);
        EXPECT_LT(t.dayTime, 800.0f);
    }
    SeasonSystem missing;
    missing.day = 50;
    EXPECT_FALSE(loadCalendar(missing, "/nonexistent/dir/world.vxl.calendar"));
    EXPECT_EQ(missing.day, 0);
}

// The weather after the snow cells: read only whole and of a known type,
// and the cells before it are read as they always were.
TEST_F(WeatherTest, CalendarWeatherReadsOnlyWholeAndKnown) {
    SeasonSystem s;
    s.placedSnow = {{1, 65, 2}, {3, 66, 4}};
    const CalendarWeather rain{WT_RAINY, 42.0f};
    // Passing the weather adds 8 bytes at the end: a 4-byte type, then a 4-byte float timer. Both
    // are patched below by their distance from the end.
    const std::string bytes = encodeCalendar(s, 0.4f, &rain);
    std::string unknown = bytes;
    unknown[bytes.size() - 8] = 9;  // weather type 9
    std::string badTimer = bytes;
    const float nan = std::nanf("");
    std::memcpy(&badTimer[bytes.size() - 4], &nan, 4);
    const struct {
        const char* what;
        std::string bytes;
        bool weather;
        float timer;
    } rows[] = {
        {"whole", bytes, true, 42.0f},
        {"cut inside", bytes.substr(0, bytes.size() - 1), false, 0.0f},
        {"none written", encodeCalendar(s, 0.4f), false, 0.0f},
        {"unknown type", unknown, false, 0.0f},
        {"timer not a number", badTimer, true, 0.0f},
    };
    // An unknown type or a missing byte discards the weather; a timer that is not a number keeps
    // the type and becomes 0.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SeasonSystem t;
        std::optional<CalendarWeather> w;
        float timeOfDay = -1.0f;
        EXPECT_TRUE(decodeCalendar(t, r.bytes, &timeOfDay, &w));
        EXPECT_EQ(t.placedSnow.size(), 2u);
        ASSERT_EQ(w.has_value(), r.weather);
        if (w) {
            EXPECT_EQ(w->type, WT_RAINY);
            EXPECT_EQ(w->secondsSinceChange, r.timer);
        }
    }
}

}  // namespace
