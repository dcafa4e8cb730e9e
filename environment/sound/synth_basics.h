#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Shared rules of every sound generator: 16-bit mono at 44100 Hz, sample i
// playing at t = i / 44100, values clipped to [-1, 1] so no sample is -32768.
namespace synth {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

inline double timeOf(int64_t i) { return static_cast<double>(i) / kRate; }

// Samples in d seconds, counted as the float product truncates it.
inline int samplesFor(float seconds) { return static_cast<int>(seconds * 44100.0f); }

inline int16_t toSample(double x) {
    return static_cast<int16_t>(std::clamp(x, -1.0, 1.0) * 32767.0);
}

// n samples of silence, the canvas every generator draws on.
template <class B> B silentOf(int n) {
    B b;
    b.samples.assign(static_cast<size_t>(n), 0);
    return b;
}

// Adds v to a sample already holding sound; the sum is clipped again.
inline void mixInto(int16_t& s, double v) { s = toSample(s / 32767.0 + v); }

// A generator's own seeded noise source; every draw is one 32-bit output.
class Noise {
public:
    explicit Noise(uint32_t seed) : engine_(seed) {}
    // Uniform in [0, 1): a value that rounds up to 1 becomes the float below it.
    float u() {
        const float v = static_cast<float>(engine_()) * (1.0f / 4294967296.0f);
        return v < 1.0f ? v : 0.99999994f;
    }
    float w() { return 2.0f * u() - 1.0f; }  // white noise in [-1, 1)
    int index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace synth
