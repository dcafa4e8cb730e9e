// The six ambience loops: rain, fire crackle, tornado, water wash, lava and
// the underwater hum.
#include <cmath>

#include "environment/sound/sound_manager.h"
#include "environment/sound/synth_basics.h"

using synth::kTwoPi;
using synth::timeOf;
using synth::toSample;
using Buf = SoundManager::Buf;

Buf SoundManager::makeRainLoop() {
    constexpr int N = 705600, kFade = 44100;
    synth::Noise n(12345);
    std::vector<float> f(N);
    float y = 0.0f;
    for (int i = 0; i < N; ++i) {
        const float w = n.w();
        y = 0.7f * y + 0.3f * w;
        f[i] = 0.35f * y;
    }
    // The first second fades in from the last, so the loop has no seam.
    for (int i = 0; i < kFade; ++i) {
        const float a = static_cast<float>(i) / kFade;
        f[i] = a * f[i] + (1.0f - a) * f[i + (N - kFade)];
    }
    Buf b = synth::silentOf<Buf>(N);
    for (int i = 0; i < N; ++i) b.samples[i] = toSample(f[i]);
    return b;
}

// Adds 352 samples, about 8 ms, to what is already there. A pop near the end is cut off at the end
// of s, not wrapped to the start; p must not be negative, as only the upper bound is checked.
void SoundManager::mixPop(std::vector<int16_t>& s, int p, float amplitude, float frequency) {
    const int n = static_cast<int>(s.size());
    for (int k = 0; k <= 351 && p + k < n; ++k) {
        const double t = timeOf(k);
        synth::mixInto(s[p + k], std::sin(kTwoPi * frequency * t) * std::exp(-120.0 * t) * amplitude);
    }
}

// Multiplying t by 1 + 3t inside the sine makes the pitch climb as frequency * (1 + 6t): a 100 Hz
// bubble ends near 172 Hz after 0.12 s. The window is zero at both ends, so a bubble that fits
// whole starts and stops without a click.
void SoundManager::mixBubble(std::vector<int16_t>& s, int p, float amplitude, float frequency) {
    const int n = static_cast<int>(s.size());
    for (int k = 0; k <= 5291 && p + k < n; ++k) {
        const double t = timeOf(k);
        // A rising chirp under a 0.12-s half-sine window.
        const double v = std::sin(kTwoPi * frequency * t * (1.0 + 3.0 * t)) * std::sin(0.5 * kTwoPi * k / 5292.0);
        synth::mixInto(s[p + k], v * amplitude);
    }
}

Buf SoundManager::makeCrackleLoop() {
    constexpr int N = 132300;
    synth::Noise n(55);
    Buf b = synth::silentOf<Buf>(N);
    double y = 0.0;
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        y = 0.97 * y + 0.03 * w;
        b.samples[i] = toSample(4.8 * y * (1.0 + std::sin(kTwoPi * 0.1 * t + 0.3)) / 2.0);
    }
    // The pops go in after the bed, whose loop assigns its samples and would erase them. They take
    // their values from the same n, so changing the bed's length also changes the pops.
    for (int k = 0; k < 120; ++k) {
        const int p = n.index(N);
        const float a = 0.2f + 0.5f * n.u();
        const float f = 500.0f + 2000.0f * n.u();
        mixPop(b.samples, p, a, f);
    }
    return b;
}

Buf SoundManager::makeTornadoLoop() {
    constexpr int N = 220500;
    synth::Noise n(777);
    Buf b = synth::silentOf<Buf>(N);
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        // Each wavering frequency times t, not an integrated phase.
        const double f1 = 80.0 + 30.0 * std::sin(kTwoPi * 0.08 * t);
        const double f2 = 160.0 + 50.0 * std::sin(kTwoPi * 0.13 * t + 1.2);
        const double f3 = 320.0 + 80.0 * std::sin(kTwoPi * 0.05 * t + 2.5);
        // As the wobble multiplies t, the pitch heard also carries t times the wobble's slope: at
        // t = 5 the first voice is at 80 + 17.6 - 61.0, about 37 Hz, although f1 itself stays
        // within 50 to 110. Integrating the phase would change the sound.
        const double s1 = std::sin(kTwoPi * f1 * t), s2 = std::sin(kTwoPi * f2 * t), s3 = std::sin(kTwoPi * f3 * t);
        const double w = n.w();
        const double x = (0.15 * w + 0.2 * s3 + 0.4 * s1 + 0.3 * s2) * (0.7 + 0.3 * std::sin(kTwoPi * 0.2 * t));
        b.samples[i] = toSample(0.7 * x);
    }
    return b;
}

Buf SoundManager::makeWashLoop() {
    constexpr int N = 176400;
    synth::Noise n(77);
    Buf b = synth::silentOf<Buf>(N);
    double y1 = 0.0, y2 = 0.0;
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        y1 = 0.88 * y1 + 0.12 * w;
        // Takes the y1 just computed, so the two smoothers run in series and cut the treble more
        // steeply than one would; the factor 6.0 below makes up for the level this costs.
        y2 = 0.92 * y2 + 0.08 * y1;
        const double swell = 0.7 + 0.3 * std::sin(kTwoPi * 0.15 * t + 0.7) + 0.2 * std::sin(kTwoPi * 0.37 * t);
        b.samples[i] = toSample(6.0 * y2 * swell);
    }
    return b;
}

Buf SoundManager::makeLavaLoop() {
    constexpr int N = 220500;
    synth::Noise n(123);
    Buf b = synth::silentOf<Buf>(N);
    double y1 = 0.0, y2 = 0.0;
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        y1 = 0.985 * y1 + 0.015 * w;
        y2 = 0.99 * y2 + 0.01 * y1;
        const double bed = 15.0 * y2 + 0.3 * std::sin(kTwoPi * 40.0 * t) + 0.15 * std::sin(kTwoPi * 60.0 * t);
        // The terms cannot sum to less than 0.6 - 0.4 - 0.15 = 0.05, so the swell never reaches
        // zero or flips the sign of the bed.
        const double swell = 0.6 + 0.4 * std::sin(kTwoPi * 0.08 * t + 0.5) + 0.15 * std::sin(kTwoPi * 0.21 * t);
        b.samples[i] = toSample(0.55 * bed * swell);
    }
    for (int k = 0; k < 40; ++k) {
        const int p = n.index(N);
        const float a = 0.25f + 0.35f * n.u();
        const float f = 60.0f + 80.0f * n.u();
        mixBubble(b.samples, p, a, f);
    }
    return b;
}

Buf SoundManager::makeUnderwaterLoop() {
    constexpr int N = 264600;
    synth::Noise n(321);
    Buf b = synth::silentOf<Buf>(N);
    double y1 = 0.0, y2 = 0.0, y3 = 0.0;
    for (int i = 0; i < N; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        y1 = 0.97 * y1 + 0.03 * w;
        y2 = 0.98 * y2 + 0.02 * y1;
        // Each stage's weights sum to 1, so no stage can exceed the peak of its input. After three
        // of them little level is left, hence the gain of 18 on y3.
        y3 = 0.99 * y3 + 0.01 * y2;
        const double hum = 18.0 * y3 + 0.08 * std::sin(kTwoPi * 55.0 * t) + 0.05 * std::sin(kTwoPi * 70.0 * t);
        const double swell = 0.65 + 0.35 * std::sin(kTwoPi * 0.05 * t) + 0.1 * std::sin(kTwoPi * 0.13 * t + 1.1);
        b.samples[i] = toSample(0.45 * hum * swell);
    }
    return b;
}
