#pragma once
// FNV-1a over raw bytes: a short fingerprint of a vertex list or a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <class A>
inline uint64_t fnv1a(const std::vector<float, A>& v, uint64_t h = 1469598103934665603ull) {
    // The length goes in too, so an empty list differs from a missing one.
    const uint64_t n = v.size();
    h = fnv1a(&n, sizeof n, h);
    return fnv1a(v.data(), v.size() * sizeof(float), h);
}
inline uint64_t fnv1a(const std::string& s) { return fnv1a(s.data(), s.size()); }
