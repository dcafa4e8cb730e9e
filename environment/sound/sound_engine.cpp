// Opening the audio device, building every source and buffer at start-up, and
// releasing them all at shutdown.
#include <cstdio>

#include "environment/sound/sound_manager.h"
#include "environment/sound/sound_settings.h"

namespace {
ALCdevice* s_device = nullptr;
ALCcontext* s_context = nullptr;

// Also clears up after an initialize that stopped halfway, so each handle is tested first. The
// context is made non-current, then destroyed, then the device closed: OpenAL refuses to close a
// device that still has a context.
void closeDevice() {
    alcMakeContextCurrent(nullptr);
    if (s_context) alcDestroyContext(s_context);
    if (s_device) alcCloseDevice(s_device);
    s_context = nullptr;
    s_device = nullptr;
}
}  // namespace

ALCdevice* soundDevice() { return s_device; }
ALCcontext* soundContext() { return s_context; }

SoundManager* SoundManager::get() {
    static SoundManager manager;
    return &manager;
}

// Returns 0 when OpenAL gives no buffer name, and then nothing is counted. alBufferData copies the
// samples, so the caller may free them at once; its size is in bytes, two per mono sample.
ALuint SoundManager::uploadBuf(const Buf& b) {
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (id == 0) return 0;
    ++liveBuffers_;
    alBufferData(id, AL_FORMAT_MONO16, b.samples.data(), static_cast<ALsizei>(b.samples.size() * sizeof(int16_t)),
                 b.sampleRate);
    return id;
}

// Zeroes the caller's id, so a second call on the same variable does nothing and liveBuffers_
// drops once per buffer.
void SoundManager::deleteBuffer(ALuint& id) {
    if (id == 0) return;
    alDeleteBuffers(1, &id);
    --liveBuffers_;
    id = 0;
}

AudioDevice openDefaultAudioDevice() { return AudioDevice{alcOpenDevice(nullptr), {}}; }

// A failure leaves initialised false, so a later call tries again, though the message is printed
// once.
void SoundManager::initialize() {
    if (initialised) return;
    AudioDevice d = openDevice();
    bool ok = d.device != nullptr;
    if (ok) {
        s_device = d.device;
        // OpenAL reads the attributes as a list ended by 0; a null pointer asks for the defaults
        // instead.
        if (!d.contextAttributes.empty()) d.contextAttributes.push_back(0);
        s_context = alcCreateContext(s_device, d.contextAttributes.empty() ? nullptr : d.contextAttributes.data());
        ok = s_context && alcMakeContextCurrent(s_context);
    }
    if (ok) {
        // Drops any older error, so the check that ends buildAll sees only what the build caused.
        alGetError();
        ok = buildAll();
        // Has to come before closeDevice, because deleting sources and buffers needs the context
        // current.
        if (!ok) releaseAll();
    }
    if (!ok) {
        closeDevice();
        if (!silentReported_) std::fprintf(stderr, "No audio device: the game runs silent.\n");
        silentReported_ = true;
        return;
    }
    initialised = true;
}

// Uploads are taken strictly in the order of startupRecipes, so a new sound needs the same place
// in both. The count is 32 effects (12 + 2 + 6 + 2 + 4 + 3 + 2 + 1), 6 loops and 12 tracks, 50 in
// all.
bool SoundManager::buildAll() {
    alGenSources(16, oneShotSources.data());
    for (ALuint s : oneShotSources) alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);

    std::vector<Buf> bufs = synthesise(startupRecipes(), synthThreads);
    size_t next = 0;
    auto upload = [&]() {
        const ALuint id = uploadBuf(bufs[next]);
        bufs[next++] = Buf{};  // freed once on the device
        return id;
    };
    for (auto* set : {&footstepDefault, &footstepStone, &footstepWood, &footstepSand})
        for (ALuint& id : *set) id = upload();
    for (ALuint& id : footstepWade) id = upload();
    for (auto* set : {&footstepSnow, &footstepDirt})
        for (ALuint& id : *set) id = upload();
    for (ALuint& id : swimSounds) id = upload();
    jumpSound = upload();
    landSound = upload();
    splashSound = upload();
    lavaSound = upload();
    for (ALuint& id : breakSounds) id = upload();
    for (ALuint& id : placeSounds) id = upload();
    eatClick = upload();

    // The loops play silently from now on; only their gains change.
    for (LoopSource* l : {&rainLoop, &crackleLoop, &tornadoLoop, &washLoop, &lavaLoop, &underwaterLoop}) {
        l->buffer = upload();
        alGenSources(1, &l->source);
        alSourcei(l->source, AL_BUFFER, static_cast<ALint>(l->buffer));
        alSourcei(l->source, AL_LOOPING, AL_TRUE);
        alSourcef(l->source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(l->source, AL_GAIN, 0.0f);
        alSourcePlay(l->source);
    }

    const SoundSettings& s = g_soundSettings;
    for (MusicLayer& m : musicLayers) {
        alGenSources(1, &m.source);
        // A song has to end by itself: update takes layer 0 no longer playing as the cue for the
        // next one.
        alSourcei(m.source, AL_LOOPING, AL_FALSE);
        alSourcef(m.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(m.source, AL_GAIN, 0.5f * s.musicVolume);
    }
    // Filled layer by layer, so tracks[k] of the four layers together make song k.
    for (MusicLayer& m : musicLayers)
        for (int k = 0; k < 3; ++k) m.tracks.push_back(upload());

    alListenerf(AL_GAIN, s.sfxEnabled ? s.sfxVolume : 0.0f);
    if (s.musicEnabled) startSong();
    // OpenAL keeps the first error until it is read, so this one check covers the whole build.
    return alGetError() == AL_NO_ERROR;
}

// Sources go before the buffers they hold, since OpenAL will not delete a buffer still attached to
// a source.
void SoundManager::releaseAll() {
    alDeleteSources(16, oneShotSources.data());
    oneShotSources.fill(0);
    for (ALuint& id : ownedBuffers_) deleteBuffer(id);
    for (LoopSource* l : {&rainLoop, &crackleLoop, &tornadoLoop, &washLoop, &lavaLoop, &underwaterLoop}) {
        alSourceStop(l->source);
        alDeleteSources(1, &l->source);
        l->source = 0;
        deleteBuffer(l->buffer);
    }
    for (MusicLayer& m : musicLayers) {
        alSourceStop(m.source);
        alDeleteSources(1, &m.source);
        m.source = 0;
        for (ALuint& id : m.tracks) deleteBuffer(id);
        m.tracks.clear();
    }
    for (auto* set : {&footstepDefault, &footstepStone, &footstepWood, &footstepSand, &footstepSnow, &footstepDirt,
                      &breakSounds})
        for (ALuint& id : *set) deleteBuffer(id);
    for (auto* set : {&footstepWade, &swimSounds, &placeSounds})
        for (ALuint& id : *set) deleteBuffer(id);
    for (ALuint* id : {&jumpSound, &landSound, &splashSound, &lavaSound, &eatClick}) deleteBuffer(*id);
    // Read here because closeDevice, which follows, takes the context away.
    cleanupError = alGetError();
}

// Claps still waiting are dropped, and initialize may open everything afresh afterwards.
void SoundManager::cleanup() {
    if (!initialised) return;
    releaseAll();
    closeDevice();
    thunderQueue.clear();
    initialised = false;
}
