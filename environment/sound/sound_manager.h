#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

// A thunder clap waiting to be heard: sound travels 340 blocks a second.
struct ThunderEvent {
    float delay = 0.0f;     // seconds until the crack plays
    float distance = 0.0f;  // horizontal blocks from the player to the strike
};

// The device the engine plays on. The game opens the default one; tests hand
// in OpenAL Soft's loopback device with the context attributes it needs.
struct AudioDevice {
    ALCdevice* device = nullptr;
    std::vector<ALCint> contextAttributes;  // empty: the device's defaults
};

// The game's own device: OpenAL's default output, with its default context.
AudioDevice openDefaultAudioDevice();

// The game's only audio component: every effect, ambience loop and music
// track is synthesised in memory at start-up and played through OpenAL.
// Every source is non-positional (rolloff 0). The switches and volumes are
// the pause menu's g_soundSettings.
class SoundManager {
public:
    struct Buf {
        std::vector<int16_t> samples;
        int sampleRate = 44100;
    };
    struct LoopSource {
        ALuint source = 0;
        ALuint buffer = 0;
    };
    struct MusicLayer {
        ALuint source = 0;
        std::vector<ALuint> tracks;
    };

    static SoundManager* get();

    // ---- effect generators (pure; same arguments, same samples)
    static Buf makeFootstepLayered(float tone, float cutoff, float bodyGain, float clickGain, uint32_t seed);
    static Buf makeSplash(float duration, float frequency, float amplitude);
    static Buf makeBreak(float duration, float amplitude, uint32_t seed);
    static Buf makePlace(float duration, float amplitude, uint32_t seed);
    static Buf makeClick(float frequency, float amplitude);
    static Buf makeThunderCrack(float distance);
    struct ThunderGains {
        float crack = 0.0f;
        float rumble = 0.0f;
    };
    static ThunderGains thunderGains(float distance);
    static Buf makeJump();
    static Buf makeLanding();
    static Buf makeLavaSizzle();

    // ---- ambience loops
    static Buf makeRainLoop();
    static Buf makeCrackleLoop();
    static Buf makeTornadoLoop();
    static Buf makeWashLoop();
    static Buf makeLavaLoop();
    static Buf makeUnderwaterLoop();
    // One crackle pop / lava bubble starting at sample p; cut at the end of
    // the buffer, never wrapped to its start.
    static void mixPop(std::vector<int16_t>& s, int p, float amplitude, float frequency);
    static void mixBubble(std::vector<int16_t>& s, int p, float amplitude, float frequency);

    // ---- music: 30-s tracks of 1323000 samples
    static constexpr int kTrackSamples = 1323000;
    struct MelodyEvent {
        int semitones;  // above the root 130.81 Hz
        float start;    // fraction of the 30 s
    };
    static const std::array<MelodyEvent, 10> events;
    static float melodyGain(float start);
    static Buf makeAmbienceTrack(float frequency, float amplitude);
    static Buf makeBassTrack(float root, float amplitude);
    static Buf makePadTrack(float f1, float f2, float f3, float amplitude);
    static Buf makePercTrack();
    static Buf makeMelodyTrack();

    // ---- start-up synthesis: every buffer in upload order
    struct Recipe {
        std::string name;
        std::function<Buf()> make;
    };
    static std::vector<Recipe> startupRecipes();
    // Runs the recipes on up to `threads` threads (0: one per core); the
    // result is the same whatever the count.
    static std::vector<Buf> synthesise(const std::vector<Recipe>& recipes, unsigned threads);

    // ---- the engine
    // Opens the device (through openDevice), builds every source and buffer
    // and starts the loops and the music. Without a device, or on an OpenAL
    // error, says so once on standard error and stays silent.
    void initialize();
    void cleanup();
    ALuint uploadBuf(const Buf& b);
    // Plays the buffer once on a free one-shot source; returns that source,
    // or 0 when all sixteen are busy (the request is dropped).
    ALuint playOneShot(ALuint buffer, float pitch, float gain);
    void playBlockBreak();
    void playBlockPlace();
    void playWaterSplash();
    void playEat();
    // The frame's cues: jump blip, lava sizzle, the wash loop in water, and
    // one thunder clap for a bolt `distance` blocks away.
    void playJumpCue();
    void playLavaCue();
    void setWashInWater(bool inWater);
    void queueThunder(float distance);
    void advanceMusicTrack();
    void update(float dt, bool moving, bool running, bool onGround, float verticalVelocity, float rainLevel,
                bool crackleOn, bool tornadoActive);
    // The pause menu's controls.
    void setListenerGain(float gain);
    void setMusicLayer(int layer, float gain, bool resetPitch);
    void stopMusicLayers();
    // Inside an easter-egg zone the first music layer plays faster and
    // louder; the state is remembered in inEggZone.
    void setEggZoneMusic(bool inside);
    bool inEggZone = false;

    // Buffers alive on the device (start-up set plus any thunder in flight).
    int liveBufferCount() const { return liveBuffers_; }
    // Start-up buffers: 31 effects, the eat click, 6 loops, 12 tracks.
    static constexpr int kStartupBuffers = 50;

    // ---- state
    bool initialised = false;
    std::array<ALuint, 3> footstepDefault{}, footstepStone{}, footstepWood{}, footstepSand{};
    std::array<ALuint, 2> footstepWade{};
    std::array<ALuint, 3> footstepSnow{}, footstepDirt{};
    std::array<ALuint, 2> swimSounds{};
    ALuint jumpSound = 0, landSound = 0;
    std::array<ALuint, 3> breakSounds{};
    std::array<ALuint, 2> placeSounds{};
    ALuint splashSound = 0, lavaSound = 0;
    ALuint eatClick = 0;  // one shared buffer: its content never changes
    LoopSource rainLoop, crackleLoop, tornadoLoop, washLoop, lavaLoop, underwaterLoop;
    int stepSurface = 0;
    bool inWater = false;
    bool inLava = false;
    std::array<ALuint, 16> oneShotSources{};
    std::array<MusicLayer, 4> musicLayers{};
    int musicTrack = 0;
    float stepTimer = 0.0f;
    bool wasOnGround = false;
    float lastVerticalVelocity = 0.0f;
    std::mt19937 soundRng{42};
    std::vector<ThunderEvent> thunderQueue;

    // Test seam: the device opener (the game's own: openDefaultAudioDevice).
    std::function<AudioDevice()> openDevice = openDefaultAudioDevice;
    // Test seam: a recorder of every playOneShot request (nothing records
    // when empty). A test may also set the synthesis threads.
    std::function<void(ALuint buffer, float pitch, float gain)> onOneShot;
    unsigned synthThreads = 0;
    // alGetError as cleanup left it, just before the context went away.
    ALenum cleanupError = AL_NO_ERROR;

    float u();  // one uniform draw from soundRng
    int index(int n);

private:
    void releaseFinishedOneShots();
    void startSong();
    void giveBuffer(ALuint source, ALuint buffer);
    bool buildAll();
    void releaseAll();
    void deleteBuffer(ALuint& id);
    const std::array<ALuint, 3>& footstepSet(int surface) const;

    int liveBuffers_ = 0;
    bool silentReported_ = false;
    // A buffer made for one play (a thunder crack), freed once its source stops.
    std::array<ALuint, 16> ownedBuffers_{};
};

// The device and context, null until initialize opens them and after cleanup.
ALCdevice* soundDevice();
ALCcontext* soundContext();

// The block break/place sounds and the fishing splash slots, each doing
// nothing while the manager has no device.
void installSoundHooks();
