// The per-frame step: footsteps, the landing thud, loop gains, delayed
// thunder and the song changes; and the pause menu's music controls.
#include <algorithm>

#include "environment/sound/sound_manager.h"
#include "environment/sound/sound_settings.h"

// Surface 4 is missing here because update picks its two wading sounds itself; unknown numbers get
// the default set.
const std::array<ALuint, 3>& SoundManager::footstepSet(int surface) const {
    switch (surface) {
        case 1:
        case 5: return footstepStone;
        case 2: return footstepWood;
        case 3: return footstepSand;
        case 6: return footstepSnow;
        case 7: return footstepDirt;
        default: return footstepDefault;
    }
}

void SoundManager::update(float dt, bool moving, bool running, bool onGround, float verticalVelocity,
                          float rainLevel, bool crackleOn, bool tornadoActive) {
    if (!initialised) return;
    // Steps: the interval counts from the frame that reached it.
    if (!moving) {
        // Standing still forgets the time so far, so the first step sounds a full interval after
        // moving off.
        stepTimer = 0.0f;
    } else {
        stepTimer += dt;
        if (inWater) {
            // Time past the interval is not carried over. Walking on land with frames of 0.2 s,
            // the step comes at 0.6 s and the count restarts from 0, not 0.1.
            if (stepTimer >= (running ? 0.45f : 0.65f)) {
                stepTimer = 0.0f;
                const float r = u();
                const ALuint b = swimSounds[index(2)];
                playOneShot(b, 0.85f + 0.3f * r, 0.45f);
            }
        } else if (onGround) {
            if (stepTimer >= (running ? 0.3f : 0.5f)) {
                stepTimer = 0.0f;
                // Wading has two buffers, chosen by the low bit of a draw; the other sets have
                // three.
                const ALuint b = stepSurface == 4 ? footstepWade[soundRng() & 1u] : footstepSet(stepSurface)[index(3)];
                playOneShot(b, 0.9f + 0.2f * u(), 1.0f);
            }
        } else if (stepTimer >= 9999.0f) {
            stepTimer = 0.0f;
        }
    }

    // Uses the speed of the frame before, since the fall may already have been stopped in this
    // one, so it must run before the two assignments below. A last speed of -5 thuds, -2 does not.
    if (onGround && !wasOnGround && lastVerticalVelocity < -3.0f) playOneShot(landSound, 0.85f + 0.2f * u(), 0.2f);
    wasOnGround = onGround;
    lastVerticalVelocity = verticalVelocity;

    alSourcef(rainLoop.source, AL_GAIN, std::clamp(rainLevel, 0.0f, 1.0f) * 0.55f);
    alSourcef(rainLoop.source, AL_PITCH, 1.0f);
    alSourcef(crackleLoop.source, AL_GAIN, crackleOn ? 0.27f : 0.0f);
    alSourcef(crackleLoop.source, AL_PITCH, 1.0f);
    alSourcef(tornadoLoop.source, AL_GAIN, tornadoActive ? 0.52f : 0.0f);
    alSourcef(lavaLoop.source, AL_GAIN, inLava ? 0.585f : 0.0f);
    alSourcef(underwaterLoop.source, AL_GAIN, inWater ? 0.385f : 0.0f);

    releaseFinishedOneShots();
    for (ThunderEvent& e : thunderQueue) {
        e.delay -= dt;
        if (e.delay > 0.0f) continue;
        // Made only on the frame the clap is due, since its sound depends on the distance; the
        // buffer then lives for this one play.
        ALuint crack = uploadBuf(makeThunderCrack(e.distance));
        // Fades in a straight line: 300 blocks gives 0.5. At 540 the line reaches 0.1, where the
        // fixed floor takes over without a jump.
        const float gain = e.distance < 540.0f ? 1.0f - e.distance / 600.0f : 0.1f;
        const ALuint source = playOneShot(crack, 1.0f, gain);
        const auto slot = std::find(oneShotSources.begin(), oneShotSources.end(), source);
        // On success the slot takes ownership; giveBuffer has already freed what the slot owned
        // before. A dropped request leaves no owner, so the buffer is deleted here.
        if (source != 0 && slot != oneShotSources.end())
            ownedBuffers_[slot - oneShotSources.begin()] = crack;  // freed once the source lets it go
        else
            deleteBuffer(crack);
    }
    // Uses the same test as the loop, so just the claps handled above go; erasing inside the loop
    // would upset its iteration.
    std::erase_if(thunderQueue, [](const ThunderEvent& e) { return e.delay <= 0.0f; });

    // Layer 0's end moves every layer on to the next song.
    if (g_soundSettings.musicEnabled && !musicLayers[0].tracks.empty()) {
        ALint state = 0;
        alGetSourcei(musicLayers[0].source, AL_SOURCE_STATE, &state);
        // A stop by stopMusicLayers looks the same as a song's end, so the next song starts on the
        // next update unless musicEnabled is off.
        if (state != AL_PLAYING) {
            musicTrack = (musicTrack + 1) % static_cast<int>(musicLayers[0].tracks.size());
            advanceMusicTrack();
        }
    }
}

namespace {
// Layer gains while a song plays: the drone or melody over the bass; the pads
// and the percussion keep step silently.
float layerGain(int layer, float volume) {
    // Comes to 0.33 of the volume, the gain setEggZoneMusic also restores outside the zone; layer
    // 1 gets 0.77.
    if (layer == 0) return 0.55f * 0.6f * volume;
    if (layer == 1) return 0.55f * 1.4f * volume;
    return 0.0f;
}
}  // namespace

// Does not test initialised, because buildAll calls it before that flag is set. Layers without a
// track at this index are left as they are.
void SoundManager::startSong() {
    if (musicLayers[0].tracks.empty()) return;
    const size_t index = static_cast<size_t>(musicTrack) % musicLayers[0].tracks.size();
    for (size_t l = 0; l < musicLayers.size(); ++l) {
        MusicLayer& m = musicLayers[l];
        if (index >= m.tracks.size()) continue;
        ALint state = 0;
        alGetSourcei(m.source, AL_SOURCE_STATE, &state);
        // OpenAL rejects a buffer change on a playing source, so it is stopped first.
        if (state == AL_PLAYING) alSourceStop(m.source);
        alSourcei(m.source, AL_BUFFER, static_cast<ALint>(m.tracks[index]));
        alSourcef(m.source, AL_GAIN, layerGain(static_cast<int>(l), g_soundSettings.musicVolume));
        alSourcef(m.source, AL_PITCH, 1.0f);
        alSourcePlay(m.source);
    }
}

// Starts the song musicTrack already points at; moving the number on is the caller's part.
void SoundManager::advanceMusicTrack() {
    if (!initialised || !g_soundSettings.musicEnabled) return;
    startSong();
}

// The listener's gain scales every source, the music included.
void SoundManager::setListenerGain(float gain) {
    if (initialised) alListenerf(AL_GAIN, gain);
}

// The gain lasts until startSong next runs, which sets it from layerGain again.
void SoundManager::setMusicLayer(int layer, float gain, bool resetPitch) {
    if (!initialised || layer < 0 || layer >= static_cast<int>(musicLayers.size())) return;
    alSourcef(musicLayers[layer].source, AL_GAIN, gain);
    if (resetPitch) alSourcef(musicLayers[layer].source, AL_PITCH, 1.0f);
}

void SoundManager::stopMusicLayers() {
    if (!initialised) return;
    for (MusicLayer& m : musicLayers) alSourceStop(m.source);
}

// The state is recorded even without a device. Stopping and playing again restarts layer 0's track
// from its beginning, and at pitch 1.25 a 30 s track ends after 24 s. At volume 0.5 the gain is
// 0.2475 inside and 0.165 outside.
void SoundManager::setEggZoneMusic(bool inside) {
    inEggZone = inside;
    if (!initialised) return;
    const ALuint src = musicLayers[0].source;
    alSourceStop(src);
    alSourcef(src, AL_PITCH, inside ? 1.25f : 1.0f);
    alSourcef(src, AL_GAIN, (inside ? 0.495f : 0.33f) * g_soundSettings.musicVolume);
    alSourcePlay(src);
}
