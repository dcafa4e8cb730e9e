// The twelve 30-s music tracks: drones, plucked bass lines, pad chords, the
// melody and the (silent) percussion. No randomness: fixed content.
#include <cmath>

#include "environment/sound/sound_manager.h"
#include "environment/sound/synth_basics.h"

using synth::kTwoPi;
using synth::timeOf;
using synth::toSample;
using Buf = SoundManager::Buf;

namespace {
constexpr int N = SoundManager::kTrackSamples;

Buf silentTrack() {
    return synth::silentOf<Buf>(N);
}

// The plucked voice of the bass and the melody: three harmonics, a 5-ms
// attack, then an exponential decay with time constant `decay`.
void mixPluck(std::vector<int16_t>& s, int s0, int length, double f, double gain, double decay) {
    const double step = kTwoPi * f / synth::kRate;
    for (int k = 0; k < length; ++k) {
        const double tau = timeOf(k);
        const double phase = step * k;
        const double s1 = std::sin(phase), c1 = std::cos(phase);
        // sin 2x = 2 sin x cos x, sin 3x = sin x (3 - 4 sin^2 x)
        const double tone = s1 + 0.18 * (2.0 * s1 * c1) + 0.06 * (s1 * (3.0 - 4.0 * s1 * s1));
        const double e = k <= 220 ? 200.0 * tau : std::exp((0.005 - tau) / decay);
        synth::mixInto(s[s0 + k], gain * e * tone);
    }
}

double semitonesUp(double root, int semitones) { return root * std::pow(2.0, semitones / 12.0); }
}  // namespace

const std::array<SoundManager::MelodyEvent, 10> SoundManager::events = {{
    {12, 0.03f}, {16, 0.09f}, {19, 0.16f}, {24, 0.40f}, {21, 0.47f},
    {19, 0.53f}, {28, 0.72f}, {24, 0.78f}, {21, 0.84f}, {19, 0.91f},
}};

Buf SoundManager::makeAmbienceTrack(float frequency, float amplitude) {
    Buf b = silentTrack();
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        const double g = i < 132300 ? t / 3.0 : (i > 1190700 ? (30.0 - t) / 3.0 : 1.0);
        const double x =
            g * amplitude * (std::sin(kTwoPi * frequency * t) + 0.12 * std::sin(kTwoPi * 2.0 * frequency * t));
        b.samples[i] = toSample(0.25 * x);
    }
    return b;
}

Buf SoundManager::makePadTrack(float f1, float f2, float f3, float amplitude) {
    Buf b = silentTrack();
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        const double g = i < 176400 ? t / 4.0 : (i > 1146600 ? (30.0 - t) / 4.0 : 1.0);
        const double x = (amplitude / 3.0) * g *
                         (std::sin(kTwoPi * f1 * t) + std::sin(kTwoPi * f2 * t) + std::sin(kTwoPi * f3 * t));
        b.samples[i] = toSample(0.15 * x);
    }
    return b;
}

Buf SoundManager::makeBassTrack(float root, float amplitude) {
    struct Note {
        float start;
        int semitones;
    };
    static constexpr Note kNotes[8] = {{0.03f, 0}, {0.12f, 12}, {0.25f, 7}, {0.38f, 5},
                                       {0.52f, 3}, {0.63f, 0},  {0.76f, 7}, {0.90f, 0}};
    Buf b = silentTrack();
    for (const Note& n : kNotes) {
        const int s0 = static_cast<int>(n.start * 1323000.0f);
        const int length = std::min(N - s0, 771750);  // at most 17.5 s, cut at the track's end
        mixPluck(b.samples, s0, length, semitonesUp(root, n.semitones), 0.85 * amplitude, 2.5);
    }
    return b;
}

// Faded in over the first 1/15 of the track and out over the last tenth.
float SoundManager::melodyGain(float start) {
    const float h = start <= 1.0f / 15.0f ? 15.0f * start : (start >= 0.9f ? 10.0f * (1.0f - start) : 1.0f);
    return 0.11f * std::clamp(h, 0.0f, 1.0f);
}

Buf SoundManager::makeMelodyTrack() {
    Buf b = silentTrack();
    for (const MelodyEvent& e : events) {
        const int s0 = static_cast<int>(e.start * 30.0f * 44100.0f);
        const int length = std::min(N - s0, 555660);  // at most 12.6 s
        mixPluck(b.samples, s0, length, semitonesUp(130.81, e.semitones), melodyGain(e.start), 1.8);
    }
    return b;
}

Buf SoundManager::makePercTrack() { return silentTrack(); }
