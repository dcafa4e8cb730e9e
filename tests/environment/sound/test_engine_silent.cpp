// No audio device at all: OpenAL Soft is given a driver list naming no real
// backend. The game says so once and every sound call returns at once.
#include <gtest/gtest.h>

#include "engine_support.h"
#include "edit/interact_hooks.h"

namespace {
TEST(SilentEngine, WithoutADeviceEveryCallReturnsAtOnce) {
    useDrivers("no-such-backend");
    defaultSettings();
    SoundManager& sm = *SoundManager::get();
    Recorder rec;
    rec.attach(sm);
    installSoundHooks();

    ::testing::internal::CaptureStderr();
    sm.initialize();
    sm.initialize();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sm.initialised);
    EXPECT_EQ(soundDevice(), nullptr);
    EXPECT_EQ(soundContext(), nullptr);
    const std::string line = "No audio device: the game runs silent.\n";
    ASSERT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << "said more than once";

    // Every call: nothing drawn from the generator, nothing played or built.
    const std::mt19937 rngBefore = sm.soundRng;
    sm.playBlockBreak();
    sm.playBlockPlace();
    sm.playWaterSplash();
    sm.playEat();
    sm.playJumpCue();
    sm.playLavaCue();
    sm.setWashInWater(true);
    sm.queueThunder(100.0f);
    sm.advanceMusicTrack();
    EXPECT_EQ(sm.playOneShot(1, 1.0f, 1.0f), 0u);
    sm.inWater = true;
    sm.update(0.5f, true, true, true, -8.0f, 1.0f, true, true);
    sm.update(0.5f, true, true, true, 0.0f, 1.0f, true, true);
    g_interactHooks.soundBlockBreak();
    SoundManager::get()->playBlockPlace();
    // What the pause menu's sound panel calls.
    sm.setListenerGain(0.3f);
    sm.setMusicLayer(0, 0.2f, true);
    sm.stopMusicLayers();
    sm.cleanup();

    EXPECT_TRUE(sm.soundRng == rngBefore);
    EXPECT_TRUE(rec.shots.empty());
    EXPECT_TRUE(sm.thunderQueue.empty());
    EXPECT_EQ(sm.liveBufferCount(), 0);
    EXPECT_EQ(sm.stepTimer, 0.0f);
    EXPECT_EQ(sm.musicTrack, 0);
    EXPECT_FALSE(sm.initialised);
}
}  // namespace
