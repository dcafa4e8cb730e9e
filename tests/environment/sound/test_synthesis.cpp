// The synthesised buffers: lengths, value range, fixed content, frequencies
// and shapes, all without an audio device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "environment/sound/sound_manager.h"
#include "spectrum.h"

namespace {
using Buf = SoundManager::Buf;

// Mixes in each sample low byte first, taken by shifting, so the result does not depend on the
// machine's byte order. The cast to uint16_t makes negative samples plain bit patterns: -1 gives
// the bytes 0xFF, 0xFF. The recorded hashes hold only for this start value, multiplier and byte
// order.
uint64_t fnv1a(const std::vector<int16_t>& s) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t v : s) {
        for (int b = 0; b < 2; ++b) {
            h ^= static_cast<uint8_t>(static_cast<uint16_t>(v) >> (8 * b));
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Synthesised once for the whole file: on one thread and on every core.
const std::vector<SoundManager::Recipe>& recipes() {
    // The static is filled on the first call and kept, so all tests share one list. Its order
    // matters: the buffers made from it are matched to their names by index.
    static const auto r = SoundManager::startupRecipes();
    return r;
}
const std::vector<Buf>& singleThreaded() {
    static const auto b = SoundManager::synthesise(recipes(), 1);
    return b;
}
const std::vector<Buf>& manyThreads() {
    // Asks for eight threads whatever the machine has, to compare with the single-threaded
    // buffers.
    static const auto b = SoundManager::synthesise(recipes(), 8);
    return b;
}
const Buf& named(const std::string& name) {
    for (size_t i = 0; i < recipes().size(); ++i)
        if (recipes()[i].name == name) return singleThreaded()[i];
    // An unknown name fails the test without stopping it, so an empty buffer that outlives the
    // call is returned to keep the reference valid.
    ADD_FAILURE() << "no buffer " << name;
    static const Buf none;
    return none;
}

TEST(SoundSynthesis, EveryStartupBufferHasItsLength) {
    // Durations x 44100: 0.2 s steps, 0.3 s wading, 0.2 s swimming, 0.08 s jump,
    // 0.18 s landing, 0.4 s splash, 0.6 s sizzle, break/place durations, 0.05 s
    // click, loops of 16, 3, 5, 4, 5 and 6 s, 30-s tracks.
    std::map<std::string, size_t> expected = {
        {"footstepWade0", 13230}, {"footstepWade1", 13230}, {"swimSounds0", 8820},  {"swimSounds1", 8820},
        {"jumpSound", 3528},      {"landSound", 7938},      {"splashSound", 17640}, {"lavaSound", 26460},
        {"breakSounds0", 6615},   {"breakSounds1", 5292},   {"breakSounds2", 6174}, {"placeSounds0", 5292},
        {"placeSounds1", 4410},   {"eatClick", 2205},       {"rainLoop", 705600},   {"crackleLoop", 132300},
        {"tornadoLoop", 220500},  {"washLoop", 176400},     {"lavaLoop", 220500},   {"underwaterLoop", 264600},
    };
    for (const char* set : {"footstepDefault", "footstepStone", "footstepWood", "footstepSand", "footstepSnow",
                            "footstepDirt"})
        for (int i = 0; i < 3; ++i) expected[set + std::to_string(i)] = 8820;
    for (int layer = 0; layer < 4; ++layer)
        for (int k = 0; k < 3; ++k) expected["music" + std::to_string(layer) + "." + std::to_string(k)] = 1323000;

    // With 20 single entries, 6 x 3 footsteps and 4 x 3 tracks, 50 buffers are expected. Equal
    // counts together with the name check in the loop catch an added buffer as well as a missing
    // one.
    ASSERT_EQ(recipes().size(), expected.size());
    ASSERT_EQ(recipes().size(), static_cast<size_t>(SoundManager::kStartupBuffers));
    for (size_t i = 0; i < recipes().size(); ++i) {
        SCOPED_TRACE(recipes()[i].name);
        // Has to come before the lookup below, since operator[] would quietly add a missing name
        // with length 0.
        ASSERT_TRUE(expected.count(recipes()[i].name));
        EXPECT_EQ(singleThreaded()[i].samples.size(), expected[recipes()[i].name]);
        EXPECT_EQ(singleThreaded()[i].sampleRate, 44100);
    }
    // Thunder is not a startup buffer because its content depends on the distance. Its length is
    // 2.5 s.
    EXPECT_EQ(SoundManager::makeThunderCrack(120.0f).samples.size(), 110250u);
}

TEST(SoundSynthesis, NoSampleIsMinus32768EvenWhenClipping) {
    std::vector<Buf> all = singleThreaded();
    all.push_back(SoundManager::makeThunderCrack(0.0f));  // the crack clips at distance 0
    for (const Buf& b : all)
        EXPECT_EQ(std::count(b.samples.begin(), b.samples.end(), int16_t(-32768)), 0);
    const Buf& near = all.back();
    // Reaching both limits proves that this crack really clips, so the count above has tested the
    // clipping and not just quiet sounds. The range is symmetric: -32767 to 32767.
    EXPECT_EQ(*std::min_element(near.samples.begin(), near.samples.end()), -32767);
    EXPECT_EQ(*std::max_element(near.samples.begin(), near.samples.end()), 32767);
}

// A guard against accidental change of any buffer; both runs must match it.
TEST(SoundSynthesis, EveryBufferMatchesItsRecordedHashOnEveryThreadCount) {
    const std::map<std::string, uint64_t> recorded = {
#include "recorded_hashes.inc"
    };
    // Setting this variable prints the current hashes in the form the included list uses. It runs
    // before the comparisons, so the lines appear even when the hashes no longer match.
    if (std::getenv("DM_PRINT_SOUND_HASHES"))
        for (size_t i = 0; i < recipes().size(); ++i)
            std::printf("{\"%s\", 0x%016llxull},\n", recipes()[i].name.c_str(),
                        static_cast<unsigned long long>(fnv1a(singleThreaded()[i].samples)));
    ASSERT_EQ(recorded.size(), recipes().size());
    for (size_t i = 0; i < recipes().size(); ++i) {
        SCOPED_TRACE(recipes()[i].name);
        EXPECT_EQ(fnv1a(singleThreaded()[i].samples), recorded.at(recipes()[i].name));
        EXPECT_EQ(fnv1a(manyThreads()[i].samples), recorded.at(recipes()[i].name));
    }
}

TEST(SoundSynthesis, SplashPeaksAtItsToneAndTheFifthAbove) {
    const Buf b = SoundManager::makeSplash(0.4f, 180.0f, 0.8f);
    const size_t n = b.samples.size();
    const double at180 = toneAmplitude(b.samples, 0, n, 180), at270 = toneAmplitude(b.samples, 0, n, 270);
    // The fifth is half the tone.
    EXPECT_NEAR(at270 / at180, 0.5, 0.03);
    for (double off : {90.0, 135.0, 225.0, 360.0, 540.0}) {
        SCOPED_TRACE(off);
        // The limit is a tenth of the fifth, which is itself half the tone, so anything else must
        // stay below about a twentieth of the tone.
        EXPECT_LT(toneAmplitude(b.samples, 0, n, off), 0.1 * at270);
    }
}

TEST(SoundSynthesis, ClickPeaksAtItsFrequency) {
    const Buf b = SoundManager::makeClick(400.0f, 0.4f);
    const double at400 = toneAmplitude(b.samples, 0, b.samples.size(), 400);
    for (double off : {200.0, 300.0, 600.0, 800.0}) {
        SCOPED_TRACE(off);
        EXPECT_LT(toneAmplitude(b.samples, 0, b.samples.size(), off), 0.1 * at400);
    }
}

TEST(SoundMusic, SongZeroDroneIsDominatedBy110Hz) {
    // Music names give the layer first and then the song, so this is layer 0 of song 0.
    const Buf& drone = named("music0.0");
    // Between the fades: 0.25 x 0.12 at 110 Hz, an eighth of that an octave up.
    const size_t from = atSeconds(5), len = atSeconds(1);
    EXPECT_NEAR(toneAmplitude(drone.samples, from, len, 110), 0.03, 0.001);
    EXPECT_NEAR(toneAmplitude(drone.samples, from, len, 220), 0.0036, 0.0003);
    for (double off : {55.0, 130.81, 165.0, 261.63})
        EXPECT_LT(toneAmplitude(drone.samples, from, len, off), 0.001) << off;
}

TEST(SoundMusic, SongZeroBassPlays55HzFrom0_9sAnd110HzFrom3_6s) {
    const Buf& bass = named("music1.0");
    // Silent until the first note at 0.03 x 30 s.
    EXPECT_TRUE(std::all_of(bass.samples.begin(), bass.samples.begin() + 39690, [](int16_t v) { return v == 0; }));
    // Looks 100 samples in because a sine starts from zero; at 55 Hz that is about an eighth of a
    // cycle.
    EXPECT_NE(bass.samples[39690 + 100], 0);
    // The window runs from 0.91 s to 3.51 s and so ends before the next note at 3.6 s.
    const double low55 = toneAmplitude(bass.samples, atSeconds(0.91), atSeconds(2.6), 55);
    const double low110 = toneAmplitude(bass.samples, atSeconds(0.91), atSeconds(2.6), 110);
    EXPECT_GT(low55, 3 * low110);
    const double high55 = toneAmplitude(bass.samples, atSeconds(3.61), atSeconds(0.5), 55);
    const double high110 = toneAmplitude(bass.samples, atSeconds(3.61), atSeconds(0.5), 110);
    EXPECT_GT(high110, 2 * high55);
    // The note at 3.6 s starts at full gain 0.85 x 0.28.
    EXPECT_NEAR(high110, 0.238 * std::exp(-0.4 * 0.25), 0.02);
}

TEST(SoundMusic, MelodyEventThreeStartsAtSample529200) {
    const Buf& melody = named("music0.2");
    const double f = 130.81 * 4;  // 24 semitones up: 523.2 Hz
    // Plain windows of 441 samples, 10 ms, end and start exactly at sample 529200, which is 12 s.
    // A Hann window is near zero at its edges and would hide a note that came in a little early.
    EXPECT_LT(toneAmplitude(melody.samples, 529200 - 441, 441, f, false), 0.005);
    EXPECT_GT(toneAmplitude(melody.samples, 529200, 441, f, false), 0.05);
    EXPECT_LT(toneAmplitude(melody.samples, 529200 - 1323, 1323, f, false), 0.005);
}

TEST(SoundMusic, MelodyEventsFadeInAndOut) {
    const Buf& melody = named("music0.2");
    struct Case {
        int event;
        double gain;  // 0.11 x clamp(15 q or 10 (1 - q))
    };
    const Case cases[] = {{0, 0.0495}, {1, 0.11}, {9, 0.099}};
    double measured[3];
    for (int i = 0; i < 3; ++i) {
        const auto& e = SoundManager::events[cases[i].event];
        // An event's start is a fraction of the 30-s track, and the same fraction is the q of the
        // gain: 15 x 0.03 = 0.45 of full gain for event 0, and 10 x (1 - 0.91) = 0.9 for event 9.
        const size_t s0 = static_cast<size_t>(e.start * 30.0f * 44100.0f);
        const double f = 130.81 * std::pow(2.0, e.semitones / 12.0);
        measured[i] = toneAmplitude(melody.samples, s0 + 221, 8820, f);
        EXPECT_NEAR(SoundManager::melodyGain(e.start), cases[i].gain, 1e-6);
    }
    // Comparing ratios cancels the note shape the events share, leaving only the fade.
    EXPECT_NEAR(measured[0] / measured[1], 0.0495 / 0.11, 0.01);
    EXPECT_NEAR(measured[2] / measured[1], 0.099 / 0.11, 0.01);
}

TEST(SoundShapes, FootstepThumpIsTheSameWhateverTheClickGain) {
    const Buf quiet = SoundManager::makeFootstepLayered(380, 65, 0.65f, 0.0f, 101);
    const Buf loud = SoundManager::makeFootstepLayered(380, 65, 0.65f, 0.4f, 101);
    ASSERT_EQ(quiet.samples.size(), 8820u);
    // The click fills at most the first 1544 samples, about 35 ms; from there on both buffers must
    // agree to the sample. The next check shows that the gain does change the opening.
    EXPECT_TRUE(std::equal(quiet.samples.begin() + 1544, quiet.samples.end(), loud.samples.begin() + 1544));
    EXPECT_FALSE(std::equal(quiet.samples.begin(), quiet.samples.begin() + 1544, loud.samples.begin()));
}

TEST(SoundShapes, ThunderGainsFollowTheDistance) {
    struct Case {
        float distance, crack, rumble;
    };
    // The crack falls by 1/400 a block until it stays at 0.1 from 360 blocks, the rumble by 1/800
    // until it stays at 0.05 from 440. At 359.9 that gives 1 - 0.89975 = 0.10025 and 0.6 -
    // 0.449875 = 0.150125.
    const Case cases[] = {
        {0.0f, 1.0f, 0.6f},            {359.9f, 0.10025f, 0.150125f}, {360.0f, 0.1f, 0.15f},
        {440.0f, 0.1f, 0.05f},         {1000.0f, 0.1f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto g = SoundManager::thunderGains(c.distance);
        EXPECT_NEAR(g.crack, c.crack, 1e-5);
        EXPECT_NEAR(g.rumble, c.rumble, 1e-5);
    }
    // Beyond 440 blocks both gains stop changing, so does the sound.
    EXPECT_EQ(SoundManager::makeThunderCrack(441.0f).samples, SoundManager::makeThunderCrack(1000.0f).samples);
    // Between these two distances only the rumble still falls, from 0.15 to 0.05, and that alone
    // must change the samples.
    EXPECT_NE(SoundManager::makeThunderCrack(360.0f).samples, SoundManager::makeThunderCrack(440.0f).samples);
}

TEST(SoundShapes, LastBassNoteIsCutAtTheTrackEnd) {
    const Buf& bass = named("music1.0");
    ASSERT_EQ(bass.samples.size(), 1323000u);
    // The note from 27 s still rings at the last samples: 0.238 x e^-1.2 at 30 s.
    EXPECT_GT(toneAmplitude(bass.samples, 1323000 - 22050, 22050, 55), 0.05);
    int16_t loudest = 0;
    // 441 samples are just over half a cycle at 55 Hz, so a peak falls among them wherever the
    // wave is cut. The expected level of about 0.072 is some 2300 in sample units, well above the
    // limit of 1000.
    for (size_t i = 1323000 - 441; i < 1323000; ++i) loudest = std::max<int16_t>(loudest, std::abs(bass.samples[i]));
    EXPECT_GT(loudest, 1000);
}

TEST(SoundShapes, PopsAndBubblesAtTheEndDoNotWrap) {
    struct Case {
        const char* what;
        void (*mix)(std::vector<int16_t>&, int, float, float);
        float amplitude, frequency;
    };
    const Case cases[] = {{"pop", SoundManager::mixPop, 0.7f, 2000.0f}, {"bubble", SoundManager::mixBubble, 0.6f, 140.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int back : {1, 10, 300}) {
            std::vector<int16_t> s(6000, 0);
            c.mix(s, 6000 - back, c.amplitude, c.frequency);
            EXPECT_TRUE(std::all_of(s.begin(), s.end() - back, [](int16_t v) { return v == 0; }));
            // With a single sample left, only the very start of the sound fits, and that may be
            // zero, so nothing is asked of it.
            if (back > 1) {
                EXPECT_NE(*std::max_element(s.end() - back, s.end()), 0);
            }
        }
    }
    // In a real loop, too: the first samples stay as they were.
    Buf loop = SoundManager::makeCrackleLoop();
    const std::vector<int16_t> before(loop.samples.begin(), loop.samples.begin() + 400);
    // Only 5 samples remain, so nearly all of the pop falls past the end and has to be dropped,
    // not carried round to the start of the loop.
    SoundManager::mixPop(loop.samples, static_cast<int>(loop.samples.size()) - 5, 0.7f, 2500.0f);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), loop.samples.begin()));
}

TEST(SoundShapes, RainLoopSeamIsNoLouderThanItsOrdinarySteps) {
    const Buf& rain = named("rainLoop");
    const auto& s = rain.samples;
    std::vector<int> steps;
    for (size_t i = 0; i + 1 < s.size(); ++i) steps.push_back(std::abs(s[i + 1] - s[i]));
    std::sort(steps.begin(), steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    // Playback jumps from the last sample to the first every 16 s. A jump larger than 99% of the
    // ordinary steps between neighbours could be heard as a regular click.
    EXPECT_LE(std::abs(s.back() - s.front()), p99);
}
}  // namespace
