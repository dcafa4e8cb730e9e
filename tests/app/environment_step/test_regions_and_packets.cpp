// Danger regions by distance from the origin, and the host's environment
// packets as its encoders write them.
#include <cmath>
#include <limits>

#include "env_step_fixture.h"
#include "net/environment_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Regions : EnvStep {};

TEST_F(Regions, WalkingInFromTheWildlandsLeavesThemAndReturnsToSafeLands) {
    // Tiers are 1600 blocks wide: 4000 / 1600 = 2.5 gives tier 2, and the later 2000 gives tier 1.
    // The second position lies along z, so both axes have to count.
    camera.position = {4000.0f, 65.0f, 0.5f};
    frames(1);
    ASSERT_EQ(noticeTexts(), std::vector<std::string>{"Entering: Wildlands"});
    camera.position = {0.0f, 65.0f, 2000.0f};
    frames(1);
    ASSERT_EQ(g_questNotifs.size(), 2u);
    // A move inward names the tier being left but takes the colour of the tier entered. The newest
    // notice goes to the front of the list.
    expectNotice(g_questNotifs.front(), "Leaving: Wildlands", 5.0f, 0.8f, 0.8f, 0.3f);  // the Borderlands' colour
    frames(5);
    EXPECT_EQ(g_questNotifs.size(), 2u);  // nothing more while the tier holds
    camera.position = {0.5f, 65.0f, 0.5f};
    frames(1);
    // Tier 0 has no name to announce, so coming home has its own text, and it shows for 4 seconds
    // instead of 5.
    expectNotice(g_questNotifs.front(), "Returned to safe lands.", 4.0f, 0.4f, 0.9f, 0.4f);
}

TEST_F(Regions, EveryTierHasItsNameAndColourAndFarPlacesStayAtTheLast) {
    struct Case {
        float x, z;
        int tier;
    };
    // 1599 and 1600 pin the first boundary, which belongs to the outer tier. The diagonal (3000,
    // 3000) is about 4243 blocks out, so tier 2; the larger axis alone would give 1 and the sum of
    // both 3. Squaring 1e30 overflows a float, and NaN compares false with everything, yet both
    // must still land on the last tier.
    const Case tiers[] = {{0, 0, 0},       {1599.0f, 0, 0}, {1600.0f, 0, 1}, {0, -3300.0f, 2},
                          {3000, 3000, 2}, {6000, 0, 3},    {7000, 0, 4},    {8000, 0, 5},
                          {-1e30f, 1e30f, 5}, {NAN, 0, 5}};
    for (const Case& c : tiers) EXPECT_EQ(dangerTierAt(c.x, c.z), c.tier) << c.x << ", " << c.z;

    const char* names[] = {"Borderlands", "Wildlands", "Deep Wilds", "The Abyss", "End of the World"};
    const float colours[5][3] = {{0.8f, 0.8f, 0.3f}, {1.0f, 0.5f, 0.1f}, {1.0f, 0.2f, 0.1f}, {0.7f, 0.1f, 0.9f},
                                 {0.9f, 0.1f, 0.3f}};
    // Each pass stands one block beyond a boundary (1601, 3201, up to 8001), so every call is a
    // single step outward. Tier 0 has no table entry, hence the t - 1.
    for (int t = 1; t <= 5; ++t) {
        noteDangerRegion(1600.0f * t + 1.0f, 0.0f);
        expectNotice(g_questNotifs.front(), std::string("Entering: ") + names[t - 1], 5.0f, colours[t - 1][0],
                     colours[t - 1][1], colours[t - 1][2]);
    }
    // Straight from the edge of the world to the Wildlands: the old tier is left.
    noteDangerRegion(4000.0f, 0.0f);
    // Tiers 4 and 3 are jumped over without a mention; only the tier held before the call is
    // named.
    EXPECT_EQ(g_questNotifs.front().text, "Leaving: End of the World");
    EXPECT_FLOAT_EQ(g_questNotifs.front().r, 1.0f);  // in the new tier's colour
}

struct Packets : EnvStep {
    std::vector<Bytes> sent;
    PacketSend recorder() {
        // The bytes are copied so they can be compared after the broadcast returns. The callback
        // holds this fixture's pointer and must not outlive it.
        return [this](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
    }
};

TEST_F(Packets, WeatherAndCalendarGoOutAsTwoAndFourBytes) {
    ws.forceWeather(WT_RAINY);
    ws.targetType = WT_STORMY;  // a blend under way: the weather now showing is sent
    ws.blend = 0.3f;
    setDay(359);
    broadcastEnvironment(recorder());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{15, 2}));
    // The day is sent low byte first: 359 = 0x0167, so 0x67 then 0x01, after the season byte 3.
    EXPECT_EQ(sent[1], (Bytes{16, 3, 0x67, 0x01}));

    // Day 359 rolls over to day 0: the next calendar packet carries it.
    cal.dayTime = SeasonSystem::DAY_SECONDS - 0.01f;
    // One 0.05 s frame is enough to pass the 0.01 s left in the day.
    frames(1);
    ASSERT_EQ(cal.day, 0);
    sent.clear();
    broadcastEnvironment(recorder());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (Bytes{16, 0, 0, 0}));
}

TEST_F(Packets, TheCircuitryStateCarriesItsOwnLength) {
    const std::string text = "net 1 aa:bb:cc:dd:ee:ff\nlamp 3,64,-2 on\n";
    broadcastCircuitry(recorder(), Bytes(text.begin(), text.end()));
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& p = sent[0];
    ASSERT_EQ(p.size(), 5 + text.size());
    EXPECT_EQ(p[0], 22);
    // The top byte is widened to unsigned before its shift, because 128 or more shifted by 24 does
    // not fit a signed int.
    const uint32_t n = p[1] | (p[2] << 8) | (p[3] << 16) | (static_cast<uint32_t>(p[4]) << 24);
    EXPECT_EQ(n, text.size());
    EXPECT_EQ(std::string(p.begin() + 5, p.end()), text);

    // Empty state still sends the type byte and a zero length.
    EXPECT_EQ(encodeCircuitState({}), (Bytes{22, 0, 0, 0, 0}));
}

TEST_F(Packets, TheReceiversReadWhatTheEncodersWrite) {
    struct Case {
        Bytes bytes;
        bool ok;
        int32_t day;
    };
    const auto season = encodeSeason(2, 200);  // one packet: both iterators from it
    // The day is read as a signed 16-bit number and wrapped to 0..359: 0x016D is 365, giving 5,
    // and 0xFFFF is -1, giving 359.
    const Case cases[] = {
        {Bytes(season.begin(), season.end()), true, 200},
        {{16, 0, 0x6D, 0x01}, true, 5},      // day 365 wraps to 5
        {{16, 3, 0xFF, 0xFF}, true, 359},    // a negative day is brought into range
        {{16, 0, 7}, false, 0},              // too short
        {{15, 0, 7, 0}, false, 0},           // another type
    };
    for (const Case& c : cases) {
        int32_t day = -1;
        EXPECT_EQ(readSeasonDay(c.bytes.data(), c.bytes.size(), day), c.ok);
        // The day is compared only for accepted packets; what a refused one leaves in it is not
        // pinned here.
        if (c.ok) EXPECT_EQ(day, c.day);
    }
    int32_t t = -1;
    const auto w = encodeWeather(WT_SANDSTORM);
    EXPECT_TRUE(readWeather(w.data(), w.size(), t));
    EXPECT_EQ(t, WT_SANDSTORM);
    // The buffer is valid but its stated length is one byte short, so the length must be checked
    // before the value is read.
    EXPECT_FALSE(readWeather(w.data(), 1, t));
    EXPECT_FALSE(readWeather(nullptr, 2, t));
}

TEST_F(Packets, TimeOfDayGoesOutAsFiveBytes) {
    world.sky.timeOfDay = 0.75f;
    broadcastDayTime(recorder());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{32, 0x00, 0x00, 0x40, 0x3F}));  // 0.75f, little-endian
    float t = -1.0f;
    EXPECT_TRUE(readDayTime(sent[0].data(), sent[0].size(), t));
    EXPECT_FLOAT_EQ(t, 0.75f);
    const auto wrapped = encodeDayTime(1.25f);
    EXPECT_TRUE(readDayTime(wrapped.data(), wrapped.size(), t));
    EXPECT_FLOAT_EQ(t, 0.25f);
    const auto nan = encodeDayTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(readDayTime(nan.data(), nan.size(), t));
    // Four bytes hold the type and only three quarters of the float.
    EXPECT_FALSE(readDayTime(sent[0].data(), 4, t));
    g_world = nullptr;  // no world, nothing sent
    sent.clear();
    broadcastDayTime(recorder());
    EXPECT_TRUE(sent.empty());
}

}  // namespace
