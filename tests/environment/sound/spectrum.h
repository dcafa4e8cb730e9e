#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// The amplitude of the sine of frequency f in samples [from, from + length)
// (44100 Hz, full scale 1), by a Goertzel-style single-bin transform with a
// Hann window, or a plain window when `hann` is false.
inline double toneAmplitude(const std::vector<int16_t>& s, size_t from, size_t length, double f, bool hann = true) {
    const double w = 2.0 * M_PI * f / 44100.0;
    double re = 0.0, im = 0.0, weight = 0.0;
    for (size_t n = 0; n < length && from + n < s.size(); ++n) {
        const double win = hann ? 0.5 - 0.5 * std::cos(2.0 * M_PI * n / (length - 1)) : 1.0;
        const double x = s[from + n] / 32767.0 * win;
        re += x * std::cos(w * n);
        im -= x * std::sin(w * n);
        weight += win;
    }
    return 2.0 * std::sqrt(re * re + im * im) / weight;
}

inline size_t atSeconds(double t) { return static_cast<size_t>(t * 44100.0); }
