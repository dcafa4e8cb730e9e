// One-shot effects on the sixteen shared sources, and the cues the frame and
// the clicks ask for.
#include "environment/sound/sound_manager.h"

// Scales a 32-bit draw by 2^-32 into [0, 1). The largest draws round up to 2^32 as a float and
// would give exactly 1, so those become the float just below it.
float SoundManager::u() {
    const float v = static_cast<float>(soundRng()) * (1.0f / 4294967296.0f);
    return v < 1.0f ? v : 0.99999994f;
}

int SoundManager::index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(soundRng); }

// Points the source at a new buffer; a buffer made for the source's last
// play alone is then unused and goes.
void SoundManager::giveBuffer(ALuint source, ALuint buffer) {
    // The new buffer is attached first, which lets go of the old one; only then can the old one be
    // deleted.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    for (size_t i = 0; i < oneShotSources.size(); ++i)
        if (oneShotSources[i] == source && ownedBuffers_[i] != 0 && ownedBuffers_[i] != buffer)
            deleteBuffer(ownedBuffers_[i]);
}

// Takes the first source that is not playing. The recorder is told before the search, so it also
// sees requests that end up dropped. The returned source lets update tie a thunder buffer to it.
ALuint SoundManager::playOneShot(ALuint buffer, float pitch, float gain) {
    if (!initialised) return 0;
    if (onOneShot) onOneShot(buffer, pitch, gain);
    for (ALuint s : oneShotSources) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) continue;  // stopped, initial and paused are free
        giveBuffer(s, buffer);
        alSourcef(s, AL_PITCH, pitch);
        alSourcef(s, AL_GAIN, gain);
        alSourcei(s, AL_LOOPING, AL_FALSE);
        alSourcePlay(s);
        return s;
    }
    return 0;  // all busy: dropped, nothing queued
}

void SoundManager::releaseFinishedOneShots() {
    for (size_t i = 0; i < oneShotSources.size(); ++i) {
        if (ownedBuffers_[i] == 0) continue;
        ALint state = 0;
        alGetSourcei(oneShotSources[i], AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) continue;
        // Detached first, as OpenAL will not delete a buffer a source still holds.
        alSourcei(oneShotSources[i], AL_BUFFER, 0);
        deleteBuffer(ownedBuffers_[i]);
    }
}

void SoundManager::playBlockBreak() {
    if (!initialised) return;
    // Drawn in its own statement so the pitch always takes its number before the index does; as
    // call arguments their order would be unspecified.
    const float r = u();
    const ALuint b = breakSounds[index(3)];
    playOneShot(b, 0.8f + 0.4f * r, 0.8f);
}

void SoundManager::playBlockPlace() {
    if (!initialised) return;
    const float r = u();
    const ALuint b = placeSounds[index(2)];
    playOneShot(b, 0.9f + 0.2f * r, 0.7f);
}

void SoundManager::playWaterSplash() {
    if (!initialised) return;
    playOneShot(splashSound, 0.9f + 0.2f * u(), 0.8f);
}

void SoundManager::playEat() {
    if (!initialised) return;
    playOneShot(eatClick, 0.8f + 0.4f * u(), 0.7f);
}

void SoundManager::playJumpCue() {
    if (!initialised) return;
    playOneShot(jumpSound, 0.95f + 0.1f * u(), 0.5f);
}

void SoundManager::playLavaCue() {
    if (!initialised) return;
    playOneShot(lavaSound, 0.9f + 0.2f * u(), 0.85f);
}

// The gain holds until the next call, as update leaves this loop alone.
void SoundManager::setWashInWater(bool water) {
    if (!initialised) return;
    alSourcef(washLoop.source, AL_GAIN, water ? 0.24f : 0.0f);
}

void SoundManager::queueThunder(float distance) {
    if (!initialised) return;
    // A bolt 510 blocks away waits 510 / 340 = 1.5 s; update counts the delay down and plays it.
    thunderQueue.push_back(ThunderEvent{distance / 340.0f, distance});
}
