#pragma once
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alext.h>

#include "environment/sound/sound_manager.h"
#include "ui/pause/sound_panel.h"

// Every playOneShot request, as the engine saw it.
struct OneShot {
    ALuint buffer;
    float pitch, gain;
};

struct Recorder {
    std::vector<OneShot> shots;
    void attach(SoundManager& sm) {
        sm.onOneShot = [this](ALuint b, float p, float g) { shots.push_back({b, p, g}); };
    }
};

inline ALint sourceInt(ALuint source, ALenum what) {
    ALint v = 0;
    alGetSourcei(source, what, &v);
    return v;
}

inline float sourceGain(ALuint source) {
    float v = -1.0f;
    alGetSourcef(source, AL_GAIN, &v);
    return v;
}

template <size_t N>
bool inSet(const std::array<ALuint, N>& set, ALuint b) {
    return std::find(set.begin(), set.end(), b) != set.end();
}

// The player's sound settings back at their starting values.
inline void defaultSettings() { g_soundSettings = SoundSettings{}; }

// The manager's per-frame memory back to a player standing still.
inline void standStill(SoundManager& sm) {
    sm.stepTimer = 0.0f;
    sm.wasOnGround = true;
    sm.lastVerticalVelocity = 0.0f;
    sm.inWater = false;
    sm.inLava = false;
    sm.stepSurface = 0;
    sm.thunderQueue.clear();
}

// Stops every one-shot so each case starts with all sixteen free.
inline void stopOneShots(SoundManager& sm) {
    for (ALuint s : sm.oneShotSources) alSourceStop(s);
}

// The engine started (again) from default settings, every one-shot free, the
// player standing still and the recorder listening. Call under ASSERT: a
// device that fails to open stops the case.
inline void startRecordedEngine(SoundManager& sm, Recorder& rec) {
    defaultSettings();
    sm.onOneShot = nullptr;
    sm.initialize();
    ASSERT_TRUE(sm.initialised);
    stopOneShots(sm);
    standStill(sm);
    rec.attach(sm);
}

// OpenAL Soft reads its driver list once, at the first device call. Called as
// a test starts, not at program start: the files of a folder share one binary.
inline void useDrivers(const char* drivers) { setenv("ALSOFT_DRIVERS", drivers, 1); }
