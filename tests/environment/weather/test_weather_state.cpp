/*
 * Tests the weather state machine without a world: update gets a null block access, or single
 * steps are called directly. A change of weather sets a target and a blend of 0, then blends over
 * 8 s before the target becomes the current type. Around that, the tests pin down which weather a
 * zone and season allow, how new weather is drawn, and how wind, daylight, heat waves and whiteout
 * move with time. Expected values are written as tables or traced step by step.
 */
#include <array>
#include <cmath>
#include <set>

#include "weather_fixture.h"

namespace {

constexpr glm::vec3 NOON{0.0f, 1.0f, 0.0f};

// Checks that the live values equal the table row of t, which holds only when no blend is under
// way.
void expectRow(const WeatherSystem& ws, WeatherType t) {
    const WeatherParams p = WeatherSystem::paramsFor(t);
    EXPECT_FLOAT_EQ(ws.rain, p.rain);
    EXPECT_FLOAT_EQ(ws.snow, p.snow);
    EXPECT_FLOAT_EQ(ws.fogDensity, p.fogDensity);
    EXPECT_FLOAT_EQ(ws.skyTintR, p.skyTintR);
    EXPECT_FLOAT_EQ(ws.skyTintG, p.skyTintG);
    EXPECT_FLOAT_EQ(ws.skyTintB, p.skyTintB);
}

TEST_F(WeatherTest, ANewGameIsClearAndComplete) {
    EXPECT_EQ(ws.targetType, WT_CLEAR);
    EXPECT_EQ(ws.blend, 1.0f);
    EXPECT_EQ(ws.daylight, 1.0f);
    expectRow(ws, WT_CLEAR);
    EXPECT_EQ(ws.getWeatherDescription(), "Clear");
}

TEST_F(WeatherTest, OverridesAfterOneUpdate) {
    struct Case {
        const char* what;
        int zone, season;
        WeatherType forced, current, target;
        bool blends;
    };
    // The forced type is current at once, and the first update may then retarget it. Snowy in a
    // temperate summer turns towards Cloudy, while in the desert it stays. A sandstorm outside the
    // desert turns towards Clear.
    const Case cases[] = {
        {"snowy in a temperate summer", 0, 1, WT_SNOWY, WT_SNOWY, WT_CLOUDY, true},
        {"blizzard in a temperate spring", 0, 0, WT_BLIZZARD, WT_BLIZZARD, WT_CLOUDY, true},
        {"sandstorm in a temperate zone", 0, 2, WT_SANDSTORM, WT_SANDSTORM, WT_CLEAR, true},
        {"sandstorm in the snow zone", 2, 3, WT_SANDSTORM, WT_SANDSTORM, WT_CLEAR, true},
        {"sandstorm in the desert", 1, 1, WT_SANDSTORM, WT_SANDSTORM, WT_SANDSTORM, false},
        {"blizzard in the snow zone in summer", 2, 1, WT_BLIZZARD, WT_BLIZZARD, WT_BLIZZARD, false},
        {"snowy in the desert in autumn", 1, 2, WT_SNOWY, WT_SNOWY, WT_SNOWY, false},
        {"snowy in the desert in winter", 1, 3, WT_SNOWY, WT_SNOWY, WT_SNOWY, false},
        {"snowy in a temperate winter", 0, 3, WT_SNOWY, WT_SNOWY, WT_SNOWY, false},
    };
    const float dt = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, so it is called again to give each case a fresh
        // state.
        SetUp();
        // Seasons last 90 days, so this is ten days into the season: season 3 gives day 280.
        setDay(c.season * 90 + 10);
        ws.climateZone = c.zone;
        ws.forceWeather(c.forced);
        ws.update(dt, nullptr, NOON);
        EXPECT_EQ(ws.currentType, c.current);
        EXPECT_EQ(ws.targetType, c.target);
        // An override restarts the blend and the same update already advances it: 0.5 / 8 =
        // 0.0625.
        EXPECT_FLOAT_EQ(ws.blend, c.blends ? dt / 8.0f : 1.0f);
    }
}

TEST_F(WeatherTest, AnIslandsImposedWeatherIsNotOverridden) {
    // Day 100 is summer, where Snowy would otherwise turn to Cloudy.
    setDay(100);
    ws.islandImposed = true;
    ws.forceWeather(WT_SNOWY);
    ws.update(0.5f, nullptr, NOON);
    EXPECT_EQ(ws.targetType, WT_SNOWY);
}

TEST_F(WeatherTest, AnInvalidTypeBehavesAsClearAndIsNamedUnknown) {
    ws.forceWeather(WT_STORMY);
    // Valid types run from 0 to 6. Stormy comes first so that the drop count has to fall back to
    // 0.
    ws.forceWeather(9);
    expectRow(ws, WT_CLEAR);
    EXPECT_EQ(ws.activeRainCount, 0);
    EXPECT_EQ(ws.getWeatherDescription(), "Unknown");
    // At 0 a new pick is due, and an unknown target gets no archetype and a fixed 90 s wait.
    ws.featuredTimer = 0.0f;
    ws.update(0.1f, nullptr, NOON);
    EXPECT_EQ(ws.featuredArchetype, -1);
    EXPECT_FLOAT_EQ(ws.featuredTimer, 90.0f);
    EXPECT_EQ(WeatherSystem::nameOf(-1), std::string("Unknown"));
}

TEST_F(WeatherTest, BlendFromClearToStormy) {
    // Keeps a random choice from replacing the target during the blend.
    ws.changeInterval = 1e9f;
    ws.targetType = WT_STORMY;
    ws.blend = 0.0f;
    int changes = 0;
    for (int i = 1; i <= 20; ++i) {
        const WeatherType before = ws.currentType;
        ws.update(0.5f, nullptr, NOON);
        if (ws.currentType != before) ++changes;
        // Smoothstep at t = 0.5 is 0.25 * (3 - 1) = 0.5, and the rain goes from 0 to 1.
        if (i == 8) EXPECT_FLOAT_EQ(ws.rain, 0.5f) << "4 s: half way on the smoothstep";
        if (i < 16) EXPECT_EQ(ws.currentType, WT_CLEAR);
        if (i == 16) expectRow(ws, WT_STORMY);
    }
    EXPECT_EQ(ws.currentType, WT_STORMY);
    EXPECT_EQ(changes, 1);
}

TEST_F(WeatherTest, DaylightFollowsTheSunHeight) {
    // The rows fit (y + 0.1) / 0.4 held between 0 and 1. At y = 0.2 that is 0.3 / 0.4 = 0.75, so
    // some daylight remains with the sun on the horizon.
    const std::pair<float, float> rows[] = {{-1.0f, 0.0f}, {-0.1f, 0.0f}, {0.0f, 0.25f}, {0.2f, 0.75f}, {0.5f, 1.0f}};
    for (auto [y, want] : rows) {
        ws.update(0.01f, nullptr, glm::vec3(0.0f, y, 0.0f));
        EXPECT_FLOAT_EQ(ws.daylight, want) << y;
    }
}

TEST_F(WeatherTest, ChoiceStatisticsFollowEachRow) {
    // Hand-taken from the table: the probability of each type per row.
    struct Row {
        const char* what;
        int zone, season;
        std::array<double, 7> p;  // Clear..Sandstorm
    };
    const Row rows[] = {
        {"desert", 1, 0, {0.45, 0.20, 0.10, 0.10, 0, 0, 0.15}},
        {"snow zone", 2, 1, {0.15, 0.13, 0.10, 0.12, 0.22, 0.28, 0}},
        {"temperate winter", 0, 3, {0.20, 0.12, 0.10, 0.10, 0.22, 0.26, 0}},
        {"temperate autumn", 0, 2, {0.25, 0.17, 0.20, 0.16, 0.22, 0, 0}},
        {"temperate summer", 0, 1, {0.40, 0.20, 0.14, 0.26, 0, 0, 0}},
        {"temperate spring", 0, 0, {0.35, 0.20, 0.19, 0.26, 0, 0, 0}},
        {"any other season", 0, 7, {0.35, 0.20, 0.19, 0.26, 0, 0, 0}},
        {"any other zone", 5, 1, {0.40, 0.20, 0.14, 0.26, 0, 0, 0}},
    };
    // With this many draws the standard deviation of a share is at most about 0.0035, so the 0.015
    // tolerance leaves more than four of them.
    constexpr int N = 20000;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::array<int, 7> count{};
        for (int i = 0; i < N; ++i) {
            const WeatherType t = chooseWeather(r.zone, r.season, wsU());
            ASSERT_GE(t, 0);
            ASSERT_LT(t, 7);
            ++count[t];
        }
        for (int t = 0; t < 7; ++t) {
            // A type with no chance in the row must not come up even once, so no tolerance
            // applies.
            if (r.p[t] == 0) EXPECT_EQ(count[t], 0) << WeatherSystem::nameOf(t);
            else EXPECT_NEAR(count[t] / double(N), r.p[t], 0.015) << WeatherSystem::nameOf(t);
        }
    }
}

TEST_F(WeatherTest, AChoiceEqualToTheTargetChangesOnlyTheTimer) {
    // The choice is the frame's first draw: spring, temperate, Clear below 0.35.
    int same = 0, changed = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SetUp();
        ws.changeInterval = 120.0f;
        ws.weatherTimer = 119.5f;
        // Seeding twice with the same value lets the test read the number that update is about to
        // draw.
        reseedWeatherRng(seed);
        const float u = wsU();
        reseedWeatherRng(seed);
        ws.update(0.5f, nullptr, NOON);
        EXPECT_EQ(ws.weatherTimer, 0.0f);
        EXPECT_EQ(ws.targetType, chooseWeather(0, 0, u));
        if (u < 0.35f) {
            ++same;
            EXPECT_EQ(ws.blend, 1.0f);
        } else {
            ++changed;
            EXPECT_EQ(ws.currentType, WT_CLEAR);
            EXPECT_FLOAT_EQ(ws.blend, 0.5f / 8.0f);
        }
    }
    // Makes sure the seeds reached both branches above.
    EXPECT_GT(same, 0);
    EXPECT_GT(changed, 0);
}

TEST_F(WeatherTest, FeaturedArchetypeAndItsTimerPerTarget) {
    struct Row {
        WeatherType target;
        std::vector<int> archetypes;
        float lo, hi;
    };
    const Row rows[] = {
        {WT_CLEAR, {-1}, 120, 200},  {WT_CLOUDY, {0, 1}, 80, 160},   {WT_RAINY, {1}, 60, 120},
        {WT_STORMY, {1, 3}, 50, 100}, {WT_SNOWY, {0, 1}, 70, 140},   {WT_BLIZZARD, {1}, 60, 120},
        {WT_SANDSTORM, {-1}, 90, 150},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(WeatherSystem::nameOf(r.target));
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            ws.targetType = r.target;
            // An expired timer forces a pick, and the zero time step leaves the new timer at its
            // full drawn length.
            ws.featuredTimer = 0.0f;
            ws.stepFeatured(0.0f);
            seen.insert(ws.featuredArchetype);
            EXPECT_GE(ws.featuredTimer, r.lo);
            EXPECT_LT(ws.featuredTimer, r.hi);
        }
        EXPECT_EQ(seen, std::set<int>(r.archetypes.begin(), r.archetypes.end()));
    }
}

TEST_F(WeatherTest, ANewArchetypeFadesIn) {
    ws.targetType = WT_RAINY;
    ws.featuredTimer = 0.0f;
    ws.stepFeatured(0.0f);
    EXPECT_EQ(ws.featuredArchetype, 1);
    EXPECT_EQ(ws.featuredAlpha, 0.0f);
    ws.stepFeatured(2.0f);
    // The fade adds 0.15 per second, so 2 s give 0.3. The step that picked the archetype had a
    // length of 0 and added nothing.
    EXPECT_FLOAT_EQ(ws.featuredAlpha, 0.3f);
}

TEST_F(WeatherTest, WindStaysInRangeAndCloudsDriftSteadily) {
    for (int i = 0; i < 100000; ++i) {
        ws.stepWind(1.0f);
        ASSERT_GE(ws.wind, 0.0f);
        ASSERT_LE(ws.wind, 1.8f);
        ASSERT_GE(ws.windTarget, 0.0f);
        ASSERT_LE(ws.windTarget, 1.8f);
    }
    ws.cloudScrollZ = 0.0f;
    for (int i = 0; i < 8; ++i) ws.stepWind(0.5f);
    // Eight steps of 0.5 s are 4 s at 0.375 per second. The wind is random by this point, so the
    // drift along Z must not depend on it.
    EXPECT_FLOAT_EQ(ws.cloudScrollZ, 1.5f);
}

TEST_F(WeatherTest, ParticleCountsFollowQuality) {
    struct Row {
        float quality;
        WeatherType t;
        int rain, snow;
    };
    // The counts act as if quality were held between 0.05 and 1. Stormy at 0 keeps 3000 * 0.05 =
    // 150 drops, at 2 it gets the full 3000, and Rainy at 1 gets 0.6 * 3000 = 1800.
    const Row rows[] = {
        {0.0f, WT_STORMY, 150, 0}, {2.0f, WT_STORMY, 3000, 0}, {1.0f, WT_RAINY, 1800, 0},
        {1.0f, WT_BLIZZARD, 0, 1200}, {5.0f, WT_BLIZZARD, 0, 1200}, {0.5f, WT_SNOWY, 0, 480},
    };
    for (const Row& r : rows) {
        g_weatherQuality = r.quality;
        ws.forceWeather(r.t);
        EXPECT_EQ(ws.activeRainCount, r.rain) << r.quality;
        EXPECT_EQ(ws.activeSnowCount, r.snow) << r.quality;
    }
}

// Summer with no random changes keeps the sky clear. Each step is one second, so loop counts read
// as seconds.
struct HeatWave : WeatherTest {
    void SetUp() override {
        WeatherTest::SetUp();
        setDay(100);  // summer
        ws.changeInterval = 1e9f;
    }
    void step() { ws.update(1.0f, nullptr, NOON); }
};

TEST_F(HeatWave, StartsAfterSixHundredDrySecondsAndBreaksIntoRainAtNineHundred) {
    for (int i = 1; i < 600; ++i) step();
    EXPECT_FALSE(ws.heatWave);
    step();
    EXPECT_TRUE(ws.heatWave);
    // The step that started the wave already added 1/120. These 118 bring the intensity to
    // 119/120, and the next step completes it.
    for (int i = 1; i < 119; ++i) step();
    EXPECT_LT(ws.heatWaveIntensity, 1.0f);
    step();
    EXPECT_FLOAT_EQ(ws.heatWaveIntensity, 1.0f);
    // With 120 steps of the wave done, 779 more make 899. The next is number 900, which ends the
    // wave and begins the blend to rain.
    for (int i = 120; i < 899; ++i) step();
    EXPECT_TRUE(ws.heatWave);
    EXPECT_EQ(ws.targetType, WT_CLEAR);
    step();
    EXPECT_FALSE(ws.heatWave);
    EXPECT_EQ(ws.heatWaveIntensity, 0.0f);
    EXPECT_EQ(ws.targetType, WT_RAINY);
    EXPECT_EQ(ws.currentType, WT_CLEAR);
    EXPECT_EQ(ws.blend, 0.0f);
}

TEST_F(HeatWave, RainInTheMiddleEndsItAtOnce) {
    for (int i = 0; i < 700; ++i) step();
    ASSERT_TRUE(ws.heatWave);
    // The rain is set directly while the target stays Clear, so falling rain alone is enough to
    // end the wave.
    ws.rain = 0.2f;
    step();
    EXPECT_FALSE(ws.heatWave);
    EXPECT_EQ(ws.heatWaveIntensity, 0.0f);
    EXPECT_EQ(ws.dryTime, 0.0f);
}

TEST_F(HeatWave, NoHeatWaveOutsideSummer) {
    // Day 200 is autumn, as 200 / 90 = 2, and there dry time does not even add up.
    setDay(200);
    for (int i = 0; i < 1000; ++i) step();
    EXPECT_FALSE(ws.heatWave);
    EXPECT_EQ(ws.dryTime, 0.0f);
}

// Each step closes a share k = 0.4 * dt of the gap to the goal: 0 to 0.4, then 0.4 + 0.6 * 0.4 =
// 0.64. For 10 s k would be 4 and overshoot to -1.92; capped at 1, it lands exactly on the goal.
TEST_F(WeatherTest, WhiteoutEasesTowardABlizzard) {
    ws.targetType = WT_BLIZZARD;
    ws.stepWhiteoutAndSand(1.0f);
    EXPECT_FLOAT_EQ(ws.whiteout, 0.4f);
    ws.stepWhiteoutAndSand(1.0f);
    EXPECT_FLOAT_EQ(ws.whiteout, 0.64f);
    EXPECT_EQ(ws.sandFactor, 0.0f);
    ws.targetType = WT_SANDSTORM;
    ws.stepWhiteoutAndSand(10.0f);  // k is capped at 1
    EXPECT_EQ(ws.whiteout, 0.0f);
    EXPECT_EQ(ws.sandFactor, 1.0f);
}

}  // namespace
