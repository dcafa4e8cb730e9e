// The engine on OpenAL Soft's loopback device, which renders exact blocks of
// the mix faster than real time: the music cycle, the panel's controls, what
// reaches the output, and the buffers over a long game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_support.h"

namespace {
AudioDevice openLoopback() {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    AudioDevice d;
    if (!open) return d;
    d.device = open(nullptr);
    d.contextAttributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, 44100};
    return d;
}

// The next `seconds` of the mix, mono at 44100 Hz.
std::vector<float> render(double seconds) {
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(soundDevice(), "alcRenderSamplesSOFT"));
    std::vector<float> out(static_cast<size_t>(seconds * 44100.0));
    for (size_t at = 0; at < out.size(); at += 4410) {
        const size_t n = std::min<size_t>(4410, out.size() - at);
        renderSamples(soundDevice(), out.data() + at, static_cast<ALCsizei>(n));
    }
    return out;
}

float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float m = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::fabs(s[i]));
    return m;
}

// A left press on the middle of a sound panel control, `across` of its width in.
void press(const PmBtn& r, float across = 0.5f) { handleSoundMenuClick(r.x + across * r.w, r.y + r.h / 2); }

// A device whose context cannot be made (a sample format no mixer has): the
// engine reports it like a missing device, closes it and stays off.
TEST(LoopbackFailure, ContextErrorLeavesSoundOffAndSaysSo) {
    defaultSettings();
    SoundManager& sm = *SoundManager::get();
    sm.openDevice = [] {
        AudioDevice d = openLoopback();
        d.contextAttributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, 0x7777,
                               ALC_FREQUENCY, 44100};
        return d;
    };
    ::testing::internal::CaptureStderr();
    sm.initialize();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("No audio device: the game runs silent.\n"), std::string::npos) << err;
    EXPECT_FALSE(sm.initialised);
    EXPECT_EQ(soundDevice(), nullptr);
    EXPECT_EQ(soundContext(), nullptr);
    EXPECT_EQ(sm.liveBufferCount(), 0);
    sm.openDevice = openDefaultAudioDevice;
}

class LoopbackEngine : public ::testing::Test {
protected:
    void SetUp() override {
        defaultSettings();
        sm.openDevice = openLoopback;
        sm.initialize();
        ASSERT_TRUE(sm.initialised);
        installSoundHooks();
        std::vector<float> rects, glyphs;
        buildSoundMenu(1280, 720, rects, glyphs);  // the panel's control rectangles
    }
    void TearDown() override {
        sm.cleanup();
        sm.musicTrack = 0;
        sm.openDevice = openDefaultAudioDevice;
    }

    void frame() { sm.update(0.05f, false, false, true, 0.0f, 0.0f, false, false); }
    void expectSong(int song) {
        EXPECT_EQ(sm.musicTrack, song);
        for (const auto& m : sm.musicLayers) {
            EXPECT_EQ(static_cast<ALuint>(sourceInt(m.source, AL_BUFFER)), m.tracks[song]);
            EXPECT_EQ(sourceInt(m.source, AL_SOURCE_STATE), AL_PLAYING);
        }
    }

    SoundManager& sm = *SoundManager::get();
};

TEST_F(LoopbackEngine, SongsFollowEachOtherOnEveryLayer) {
    expectSong(0);
    render(29.9);
    frame();
    expectSong(0);  // the 30-s track still plays
    render(0.2);
    frame();
    expectSong(1);
    EXPECT_LT(sourceInt(sm.musicLayers[3].source, AL_SAMPLE_OFFSET), 4410);  // from its start
    render(30.1);
    frame();
    expectSong(2);
    render(30.1);
    frame();
    expectSong(0);  // song 0 follows song 2
}

TEST_F(LoopbackEngine, MusicVolumeChangesTheTwoAudibleLayersAtOnce) {
    render(1.0);
    const ALint offset = sourceInt(sm.musicLayers[0].source, AL_SAMPLE_OFFSET);
    press(g_sndSliderMusic, 0.25f);
    EXPECT_NEAR(g_soundSettings.musicVolume, 0.25f, 1e-3);
    const float v = g_soundSettings.musicVolume;
    EXPECT_NEAR(sourceGain(sm.musicLayers[0].source), 0.33f * v, 1e-5);
    EXPECT_NEAR(sourceGain(sm.musicLayers[1].source), 0.77f * v, 1e-5);
    EXPECT_EQ(sourceGain(sm.musicLayers[2].source), 0.0f);
    EXPECT_EQ(sourceGain(sm.musicLayers[3].source), 0.0f);
    // Not restarted: the song carries on from where it was.
    EXPECT_GE(sourceInt(sm.musicLayers[0].source, AL_SAMPLE_OFFSET), offset);
    EXPECT_EQ(sourceInt(sm.musicLayers[0].source, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(LoopbackEngine, MusicOffStopsTheLayersAndOnRestartsTheSameSong) {
    render(30.1);
    frame();
    ASSERT_EQ(sm.musicTrack, 1);
    render(2.0);
    press(g_sndToggleMusic);
    EXPECT_FALSE(g_soundSettings.musicEnabled);
    for (const auto& m : sm.musicLayers) EXPECT_EQ(sourceInt(m.source, AL_SOURCE_STATE), AL_STOPPED);
    render(1.0);
    frame();  // stays off: no song change while music is off
    EXPECT_EQ(sm.musicTrack, 1);
    for (const auto& m : sm.musicLayers) EXPECT_NE(sourceInt(m.source, AL_SOURCE_STATE), AL_PLAYING);

    press(g_sndToggleMusic);
    EXPECT_TRUE(g_soundSettings.musicEnabled);
    expectSong(1);
    for (const auto& m : sm.musicLayers) EXPECT_EQ(sourceInt(m.source, AL_SAMPLE_OFFSET), 0);
}

TEST_F(LoopbackEngine, BlockBreakReachesTheMixWithin50ms) {
    press(g_sndToggleMusic);  // music off: only the silent loops remain
    EXPECT_LT(peak(render(0.2)), 1e-6f);
    sm.playBlockBreak();
    const std::vector<float> mix = render(0.05);
    EXPECT_GT(peak(mix), 0.05f);
}

TEST_F(LoopbackEngine, SoundFxOffSilencesTheMixMusicIncluded) {
    const std::vector<float> before = render(2.0);  // the bass enters at 0.9 s
    EXPECT_GT(peak(before, 44100), 0.01f);
    press(g_sndToggleSfx);
    EXPECT_FALSE(g_soundSettings.sfxEnabled);
    sm.playBlockBreak();
    sm.playEat();
    render(0.1);  // the gain change settles within the first block
    EXPECT_LT(peak(render(2.0)), 1e-6f);
    press(g_sndToggleSfx);
    EXPECT_GT(peak(render(1.0)), 0.01f);
}

TEST_F(LoopbackEngine, BuffersStayBoundedOverAThousandThundersAndMeals) {
    const int bound = SoundManager::kStartupBuffers + 16;
    int most = 0;
    for (int i = 0; i < 1000; ++i) {
        sm.thunderQueue.push_back({0.0f, static_cast<float>(i % 700)});
        frame();
        sm.playEat();
        most = std::max(most, sm.liveBufferCount());
        if (i % 25 == 24) render(2.6);  // the cracks run out and free their sources
    }
    EXPECT_LE(most, bound);
    EXPECT_GT(most, SoundManager::kStartupBuffers);  // cracks did hold buffers of their own
    render(2.6);
    frame();
    EXPECT_EQ(sm.liveBufferCount(), SoundManager::kStartupBuffers);
}
}  // namespace
