// The short effects: footsteps, splash, break, place, click, thunder, jump,
// landing and the lava sizzle.
#include <cmath>

#include "environment/sound/sound_manager.h"
#include "environment/sound/synth_basics.h"

using synth::kTwoPi;
using synth::timeOf;
using synth::toSample;
using Buf = SoundManager::Buf;

// A low-passed noise thump; the first 35 ms carry a short noise click.
Buf SoundManager::makeFootstepLayered(float tone, float cutoff, float bodyGain, float clickGain, uint32_t seed) {
    // Smoothing factor of the low-pass below: a larger k lets more treble through. The fixed ends
    // meet the slope, since 11 / 220 = 0.05 and 99 / 220 = 0.45; a cutoff of 65 gives about 0.295.
    const float k = cutoff <= 11.000001f ? 0.05f : (cutoff < 99.0f ? cutoff / 220.0f : 0.45f);
    // No oscillator runs at tone; it only scales the click. At 180 both rules give 0.1, a tone of
    // 380 gives about 0.21, and from 1260 upward the level stays at 0.7.
    const double level = std::min(0.7, tone > 180.0f ? tone / 1800.0 : 0.1);
    const double clickAmp = 0.5 * bodyGain + 0.4 * clickGain;
    const double bodyAmp = 1.4 * bodyGain;
    synth::Noise n(seed);
    Buf b = synth::silentOf<Buf>(8820);
    double y = 0.0;
    for (int i = 0; i < 8820; ++i) {
        const double t = timeOf(i);
        const double w1 = n.w();
        y += k * (w1 - y);
        double x = bodyAmp * y * std::exp(-28.0 * t);
        if (i <= 1543) {
            // Drawn whatever the click gain, so the thump never changes with it.
            const double w2 = n.w();
            x += w2 * std::exp(-80.0 * t) * level * clickAmp;
        }
        b.samples[i] = toSample(x);
    }
    return b;
}

// A decaying tone with its fifth, no noise.
Buf SoundManager::makeSplash(float duration, float frequency, float amplitude) {
    Buf b = synth::silentOf<Buf>(synth::samplesFor(duration));
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = timeOf(i);
        const double x = std::exp(-8.0 * t) * amplitude *
                         (std::sin(kTwoPi * frequency * t) + 0.5 * std::sin(kTwoPi * 1.5 * frequency * t));
        b.samples[i] = toSample(0.5 * x);
    }
    return b;
}

Buf SoundManager::makeBreak(float duration, float amplitude, uint32_t seed) {
    synth::Noise n(seed);
    const int count = synth::samplesFor(duration);
    Buf b = synth::silentOf<Buf>(count);
    for (int i = 0; i < count; ++i) {
        const double t = timeOf(i), p = static_cast<double>(i) / count;
        // The envelope runs on the fraction played, so a shorter duration squeezes the shape
        // instead of cutting it. It rises to 1 at p = 0.05 (7.5 ms into a 0.15-s break), where the
        // exponential also starts at 1, and ends near exp(-7.6), about 0.0005.
        const double e = p < 0.05 ? 20.0 * p : std::exp(8.0 * (0.05 - p));
        // Two statements fix the order of the calls: inside one expression C++ leaves that order
        // open, and the same seed could then give another sound.
        const double w1 = n.w();
        const double w2 = n.w();
        const double x = e * amplitude *
                         (0.3 * (std::sin(kTwoPi * 80.0 * t) + w2) + 0.2 * std::sin(kTwoPi * 200.0 * t) + 0.4 * w1);
        b.samples[i] = toSample(x);
    }
    return b;
}

Buf SoundManager::makePlace(float duration, float amplitude, uint32_t seed) {
    synth::Noise n(seed);
    const int count = synth::samplesFor(duration);
    Buf b = synth::silentOf<Buf>(count);
    for (int i = 0; i < count; ++i) {
        const double t = timeOf(i), p = static_cast<double>(i) / count;
        const double e = p < 0.02 ? 50.0 * p : std::exp(15.0 * (0.02 - p));
        const double w = n.w();
        const double x = e * amplitude *
                         (std::sin(kTwoPi * 60.0 * t) + 0.5 * std::sin(kTwoPi * 120.0 * t) + 0.2 * w);
        b.samples[i] = toSample(x);
    }
    return b;
}

// The decay has only reached 0.61 when the 50 ms end. At 400 Hz exactly 20 cycles fit, so the cut
// falls by a zero crossing; a frequency without a whole number of cycles would stop mid-swing.
Buf SoundManager::makeClick(float frequency, float amplitude) {
    Buf b = synth::silentOf<Buf>(2205);
    for (int i = 0; i < 2205; ++i) {
        const double t = timeOf(i);
        b.samples[i] = toSample(std::sin(kTwoPi * frequency * t) * std::exp(-10.0 * t) * amplitude);
    }
    return b;
}

// Both gains are continuous where their rules change.
SoundManager::ThunderGains SoundManager::thunderGains(float distance) {
    ThunderGains g;
    // The crack falls from 1 at distance 0 to 1 - 360 / 400 = 0.1, and the rumble from 0.6 to 0.6
    // - 440 / 800 = 0.05. Beyond that they hold these floors, so neither gain reaches zero.
    g.crack = distance < 360.0f ? 1.0f - distance / 400.0f : 0.1f;
    g.rumble = distance < 440.00003f ? 0.6f - distance / 800.0f : 0.05f;
    return g;
}

// A 50-ms crack over a 2.5-s rumble, both fainter with distance.
Buf SoundManager::makeThunderCrack(float distance) {
    const ThunderGains g = thunderGains(distance);
    synth::Noise n(99);
    Buf b = synth::silentOf<Buf>(110250);
    // This loop assigns while the next one mixes, so it has to run first or it would wipe out the
    // rumble's opening. Both take their noise from the same n, so changing the crack's length also
    // shifts the rumble's noise.
    for (int i = 0; i < 2205; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        b.samples[i] = toSample((w + 0.5 * std::sin(kTwoPi * 120.0 * t)) * g.crack * std::exp(-40.0 * t));
    }
    for (int i = 0; i < 110250; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        const double v = (0.6 * w + 0.4 * std::sin(kTwoPi * 55.0 * t)) * g.rumble * std::exp(-1.8 * t);
        synth::mixInto(b.samples[i], v);
    }
    return b;
}

Buf SoundManager::makeJump() {
    Buf b = synth::silentOf<Buf>(3528);
    for (int i = 0; i < 3528; ++i) {
        const double t = timeOf(i);
        b.samples[i] = toSample(0.3 * std::sin(kTwoPi * 220.0 * t) * std::exp(-10.0 * t));
    }
    return b;
}

Buf SoundManager::makeLanding() {
    synth::Noise n(1);
    Buf b = synth::silentOf<Buf>(7938);
    for (int i = 0; i < 7938; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        b.samples[i] = toSample(0.7 * w * std::exp(-12.0 * t));
    }
    return b;
}

Buf SoundManager::makeLavaSizzle() {
    synth::Noise n(999);
    Buf b = synth::silentOf<Buf>(26460);
    double y = 0.0;
    for (int i = 0; i < 26460; ++i) {
        const double t = timeOf(i);
        const double w = n.w();
        y = 0.5 * y + 0.5 * w;
        // The last factor opens from 0, so the noise does not begin with a step; together with
        // exp(-4t) it peaks at about 0.78 near 46 ms. The 80 Hz thump has a faster decay of its
        // own.
        const double x = (0.5 * y + 0.6 * std::exp(-20.0 * t) * std::sin(kTwoPi * 80.0 * t)) * std::exp(-4.0 * t) *
                         (1.0 - std::exp(-60.0 * t));
        b.samples[i] = toSample(0.9 * x);
    }
    return b;
}
