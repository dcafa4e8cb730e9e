// The engine on OpenAL Soft's null backend: sources play in real time and
// stop, with no sound card. Footstep cadence, landing, surfaces, loop gains,
// thunder delays and the lifecycle.
#include <gtest/gtest.h>

#include "engine_support.h"
#include "edit/interact_hooks.h"

namespace {
// Every test drives the one process-wide SoundManager, so what a test leaves behind reaches the
// next one. SetUp therefore resets settings, sources and player state each time, while initialize
// builds nothing again if the engine is still running. After a test that calls cleanup, the same
// SetUp call starts the engine afresh.
class NullEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the engine starts, because the driver list is read at the first device
        // call and later changes have no effect.
        useDrivers("null");
        startRecordedEngine(sm, rec);
    }
    // The callback holds a pointer to rec, which dies with the fixture object after each test,
    // while the manager lives on. Left attached, the next sound would write into a destroyed
    // recorder.
    void TearDown() override { sm.onOneShot = nullptr; }
    static void TearDownTestSuite() { SoundManager::get()->cleanup(); }

    // Frames of dt with the player moving; returns the frames (1-based) that stepped.
    std::vector<int> walk(int frames, float dt, bool running, bool onGround) {
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            const size_t before = rec.shots.size();
            sm.update(dt, true, running, onGround, 0.0f, 0.0f, false, false);
            if (rec.shots.size() > before) at.push_back(f);
        }
        return at;
    }

    SoundManager& sm = *SoundManager::get();
    Recorder rec;
};

TEST_F(NullEngine, SeventeenthEffectPlaysNothingAndStopsNone) {
    const ALuint longTrack = sm.musicLayers[1].tracks[0];  // 30 s: still playing throughout
    std::vector<ALuint> used;
    for (int i = 0; i < 16; ++i) used.push_back(sm.playOneShot(longTrack, 1.0f, 0.0f));
    std::vector<ALuint> sorted = used;
    std::sort(sorted.begin(), sorted.end());
    // On a sorted list std::unique returns the end only when nothing repeats, so the sixteen calls
    // used sixteen different sources. The next check rules out 0, the value returned when no
    // source was free.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count(used.begin(), used.end(), 0u), 0);

    EXPECT_EQ(sm.playOneShot(sm.breakSounds[0], 1.0f, 0.8f), 0u);
    // Checking both state and buffer shows that the refused call neither stopped a source nor put
    // the break sound on one.
    for (ALuint s : sm.oneShotSources) {
        EXPECT_EQ(sourceInt(s, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_EQ(static_cast<ALuint>(sourceInt(s, AL_BUFFER)), longTrack);
    }
    stopOneShots(sm);
    EXPECT_NE(sm.playOneShot(sm.breakSounds[0], 1.0f, 0.8f), 0u);  // a stopped source is free again
}

TEST_F(NullEngine, InitializeTwiceBuildsEverythingOnce) {
    EXPECT_EQ(sm.liveBufferCount(), SoundManager::kStartupBuffers);
    // These are copies taken before the second call, so a rebuild that replaced any of the handles
    // would show up as a difference below.
    const auto sources = sm.oneShotSources;
    const auto steps = sm.footstepStone;
    const ALuint rain = sm.rainLoop.source, song = sm.musicLayers[0].tracks[2];
    sm.initialize();
    EXPECT_EQ(sm.liveBufferCount(), SoundManager::kStartupBuffers);
    EXPECT_EQ(sm.oneShotSources, sources);
    EXPECT_EQ(sm.footstepStone, steps);
    EXPECT_EQ(sm.rainLoop.source, rain);
    EXPECT_EQ(sm.musicLayers[0].tracks.size(), 3u);
    EXPECT_EQ(sm.musicLayers[0].tracks[2], song);
}

TEST_F(NullEngine, CleanupReleasesEverythingAndLeavesNoError) {
    sm.playBlockBreak();
    sm.thunderQueue.push_back({0.0f, 50.0f});
    // The queued thunder has no delay left, so this update plays it. A crack is synthesised for
    // its distance and needs its own buffer, hence one more than at startup; the block break above
    // adds none.
    sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false);  // a crack of its own on a source
    EXPECT_EQ(sm.liveBufferCount(), SoundManager::kStartupBuffers + 1);
    // OpenAL keeps the first error until it is read. Reading it here drops anything older, so
    // cleanupError can only speak of the shutdown itself.
    alGetError();
    sm.cleanup();
    EXPECT_EQ(sm.cleanupError, AL_NO_ERROR);
    EXPECT_EQ(soundDevice(), nullptr);
    EXPECT_EQ(soundContext(), nullptr);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(sm.initialised);
    EXPECT_EQ(sm.liveBufferCount(), 0);
    sm.cleanup();  // a second shutdown does nothing
    EXPECT_FALSE(sm.initialised);
}

TEST_F(NullEngine, FootstepCadence) {
    // Intervals 0.3 s running and 0.5 s walking on ground; in water 0.45 s
    // and 0.65 s, afloat too; in the air none. At dt 0.05 over the frames given.
    struct Case {
        const char* what;
        bool running, water, ground;
        int frames;
        std::vector<int> steps;
    };
    // The expected frames are the interval divided by 0.05: 0.3 s gives every 6th frame, 0.65 s
    // every 13th. The afloat rows repeat the swimming numbers with ground false, which shows that
    // water decides before the ground does; the same flags without water give no steps.
    const Case cases[] = {
        {"running", true, false, true, 20, {6, 12, 18}},
        {"walking", false, false, true, 20, {10, 20}},
        {"swimming fast", true, true, true, 30, {9, 18, 27}},
        {"swimming", false, true, true, 30, {13, 26}},
        {"afloat, fast", true, true, false, 30, {9, 18, 27}},
        {"afloat", false, true, false, 30, {13, 26}},
        {"in the air", true, false, false, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standStill(sm);
        stopOneShots(sm);
        rec.shots.clear();
        // Has to follow standStill, which sets inWater back to false.
        sm.inWater = c.water;
        EXPECT_EQ(walk(c.frames, 0.05f, c.running, c.ground), c.steps);
        for (const OneShot& s : rec.shots) {
            if (c.water) {
                EXPECT_TRUE(inSet(sm.swimSounds, s.buffer));
                EXPECT_FLOAT_EQ(s.gain, 0.45f);
                EXPECT_GE(s.pitch, 0.85f);
                EXPECT_LT(s.pitch, 1.15f);
            } else {
                EXPECT_TRUE(inSet(sm.footstepDefault, s.buffer));
                EXPECT_FLOAT_EQ(s.gain, 1.0f);
                EXPECT_GE(s.pitch, 0.9f);
                EXPECT_LT(s.pitch, 1.1f);
            }
        }
    }
}

TEST_F(NullEngine, StandingStillRestartsTheInterval) {
    EXPECT_TRUE(walk(9, 0.05f, false, true).empty());  // 0.45 s of 0.5
    // One frame without movement clears the 0.45 s gathered so far. Had it been kept, the walk
    // below would step on its first frame instead of its tenth.
    sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false);
    EXPECT_FLOAT_EQ(sm.stepTimer, 0.0f);
    EXPECT_EQ(walk(10, 0.05f, false, true), std::vector<int>{10});
}

TEST_F(NullEngine, LongFrameThatCrossesTheThresholdResetsToZero) {
    EXPECT_TRUE(walk(1, 0.25f, true, true).empty());
    EXPECT_EQ(walk(1, 0.25f, true, true).size(), 1u);  // 0.5 >= 0.3
    EXPECT_FLOAT_EQ(sm.stepTimer, 0.0f);               // not the 0.2 beyond it
    // Starting from zero, 0.25 is short of 0.3. If the 0.2 left over had been carried on, this
    // frame would reach 0.45 and step.
    EXPECT_TRUE(walk(1, 0.25f, true, true).empty());
    EXPECT_EQ(walk(1, 0.25f, true, true).size(), 1u);
}

TEST_F(NullEngine, LandingThudNeedsAFallFasterThanThree) {
    struct Case {
        float velocity;
        size_t thuds;
    };
    for (const Case& c : {Case{-3.5f, 1}, Case{-2.9f, 0}, Case{-10.0f, 1}}) {
        SCOPED_TRACE(c.velocity);
        standStill(sm);
        rec.shots.clear();
        // The fall speed is given only in this frame; the landing frame passes 0, so the thud must
        // be judged by the velocity remembered from the frame before. The third update shows that
        // standing on does not repeat it.
        sm.update(0.05f, false, false, false, c.velocity, 0.0f, false, false);  // falling
        sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false);         // lands
        sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false);         // stands
        ASSERT_EQ(rec.shots.size(), c.thuds);
        for (const OneShot& s : rec.shots) {
            EXPECT_EQ(s.buffer, sm.landSound);
            EXPECT_FLOAT_EQ(s.gain, 0.2f);
            EXPECT_GE(s.pitch, 0.85f);
            EXPECT_LT(s.pitch, 1.05f);
        }
    }
}

TEST_F(NullEngine, SurfaceCodesPickTheirSets) {
    struct Case {
        int surface;
        std::vector<ALuint> set;
    };
    // The sets are arrays whose sizes may differ, such as two wading sounds against three stone
    // ones, so they are copied into vectors to fit one field.
    auto v = [](const auto& a) { return std::vector<ALuint>(a.begin(), a.end()); };
    const Case cases[] = {
        {0, v(sm.footstepDefault)}, {1, v(sm.footstepStone)}, {2, v(sm.footstepWood)}, {3, v(sm.footstepSand)},
        {4, v(sm.footstepWade)},    {5, v(sm.footstepStone)}, {6, v(sm.footstepSnow)}, {7, v(sm.footstepDirt)},
        {9, v(sm.footstepDefault)}, {-1, v(sm.footstepDefault)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        standStill(sm);
        rec.shots.clear();
        sm.stepSurface = c.surface;
        // Running steps every 6 frames, so 180 frames ask for 30 steps, plenty for each variant of
        // a small set to turn up. The recorder logs requests, so the count holds even though only
        // sixteen sources exist and the loop runs far faster than the sounds play.
        walk(6 * 30, 0.05f, true, true);  // 30 steps
        ASSERT_EQ(rec.shots.size(), 30u);
        std::vector<ALuint> heard;
        for (const OneShot& s : rec.shots) {
            EXPECT_NE(std::find(c.set.begin(), c.set.end(), s.buffer), c.set.end());
            heard.push_back(s.buffer);
        }
        std::sort(heard.begin(), heard.end());
        heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
        EXPECT_EQ(heard.size(), c.set.size());  // every variant of the set comes up
    }
}

TEST_F(NullEngine, LoopGainsFollowWeatherAndSurroundings) {
    struct Case {
        float rain;
        bool tornado, lava, water;
        float rainGain, tornadoGain, lavaGain, underwaterGain;
    };
    // Rain gain is 0.55 times the rain held between 0 and 1: 0.5 gives 0.275, 1.7 still gives 0.55
    // and -0.4 gives 0. The other loops are simply on at a fixed gain or at 0.
    const Case cases[] = {
        {0.0f, false, false, false, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.5f, false, false, false, 0.275f, 0.0f, 0.0f, 0.0f},
        {1.7f, true, false, false, 0.55f, 0.52f, 0.0f, 0.0f},
        {-0.4f, false, true, false, 0.0f, 0.0f, 0.585f, 0.0f},
        {1.0f, false, false, true, 0.55f, 0.0f, 0.0f, 0.385f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rain);
        sm.inLava = c.lava;
        sm.inWater = c.water;
        sm.update(0.05f, false, false, true, 0.0f, c.rain, false, c.tornado);
        EXPECT_NEAR(sourceGain(sm.rainLoop.source), c.rainGain, 1e-6);
        EXPECT_NEAR(sourceGain(sm.tornadoLoop.source), c.tornadoGain, 1e-6);
        EXPECT_NEAR(sourceGain(sm.lavaLoop.source), c.lavaGain, 1e-6);
        EXPECT_NEAR(sourceGain(sm.underwaterLoop.source), c.underwaterGain, 1e-6);
        EXPECT_NEAR(sourceGain(sm.crackleLoop.source), 0.0f, 1e-6);
        // A loop at gain 0 keeps playing, so weather changes only move its gain and never restart
        // it.
        EXPECT_EQ(sourceInt(sm.rainLoop.source, AL_SOURCE_STATE), AL_PLAYING);
    }
    sm.update(0.05f, false, false, true, 0.0f, 0.0f, true, false);
    EXPECT_NEAR(sourceGain(sm.crackleLoop.source), 0.27f, 1e-6);
    // The wash loop belongs to the frame's cue.
    sm.setWashInWater(true);
    // The update must leave the wash gain as the cue set it. Switching the cue off afterwards
    // silences the loop at once, with no update in between.
    sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false);
    EXPECT_NEAR(sourceGain(sm.washLoop.source), 0.24f, 1e-6);
    sm.setWashInWater(false);
    EXPECT_NEAR(sourceGain(sm.washLoop.source), 0.0f, 1e-6);
}

TEST_F(NullEngine, ThunderIsHeardAfterTheSoundHasTravelled) {
    // 340 blocks a second; gain 1 - d/600 below 540 blocks, else 0.1.
    struct Case {
        float distance;
        int lastSilentFrame, heardByFrame;  // frames of 0.05 s
        float gain;
    };
    // 170 blocks take 170 / 340 = 0.5 s, or 10 frames; 600 blocks take about 1.76 s and are due in
    // frame 36. The window of two frames leaves room for rounding in the summed delay. At 540
    // blocks 1 - d/600 is exactly 0.1, so the gain has no jump where the floor takes over.
    const Case cases[] = {{170.0f, 9, 11, 1.0f - 170.0f / 600.0f}, {600.0f, 34, 36, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        standStill(sm);
        stopOneShots(sm);
        rec.shots.clear();
        sm.queueThunder(c.distance);
        int heardAt = 0;
        for (int f = 1; f <= c.heardByFrame && !heardAt; ++f) {
            sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false);
            if (!rec.shots.empty()) heardAt = f;
        }
        ASSERT_EQ(rec.shots.size(), 1u);
        EXPECT_GT(heardAt, c.lastSilentFrame);
        EXPECT_NEAR(rec.shots[0].gain, c.gain, 1e-5);
        EXPECT_FLOAT_EQ(rec.shots[0].pitch, 1.0f);
        EXPECT_TRUE(sm.thunderQueue.empty());
    }
    EXPECT_NEAR(1.0f - 170.0f / 600.0f, 0.717f, 0.001f);
}

TEST_F(NullEngine, CuesAndClicksPlayTheirBuffers) {
    // Needed before the "break" case, which goes through g_interactHooks instead of calling the
    // manager.
    installSoundHooks();
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<ALuint> buffers;
        float pitchLow, pitchHigh, gain;
    };
    const Case cases[] = {
        {"break", [] { g_interactHooks.soundBlockBreak(); }, {sm.breakSounds.begin(), sm.breakSounds.end()}, 0.8f, 1.2f, 0.8f},
        {"place", [] { SoundManager::get()->playBlockPlace(); }, {sm.placeSounds.begin(), sm.placeSounds.end()}, 0.9f, 1.1f, 0.7f},
        {"splash", [this] { sm.playWaterSplash(); }, {sm.splashSound}, 0.9f, 1.1f, 0.8f},
        {"eat", [this] { sm.playEat(); }, {sm.eatClick}, 0.8f, 1.2f, 0.7f},
        {"jump", [this] { sm.playJumpCue(); }, {sm.jumpSound}, 0.95f, 1.05f, 0.5f},
        {"lava", [this] { sm.playLavaCue(); }, {sm.lavaSound}, 0.9f, 1.1f, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.shots.clear();
        stopOneShots(sm);
        c.play();
        ASSERT_EQ(rec.shots.size(), 1u);
        EXPECT_NE(std::find(c.buffers.begin(), c.buffers.end(), rec.shots[0].buffer), c.buffers.end());
        EXPECT_GE(rec.shots[0].pitch, c.pitchLow);
        EXPECT_LT(rec.shots[0].pitch, c.pitchHigh);
        EXPECT_FLOAT_EQ(rec.shots[0].gain, c.gain);
    }
    // Eating many times reuses the one click buffer.
    for (int i = 0; i < 50; ++i) sm.playEat();
    EXPECT_EQ(sm.liveBufferCount(), SoundManager::kStartupBuffers);
}
}  // namespace
