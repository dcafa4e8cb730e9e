/*
 * Creates, fills and releases the bands of fluid levels, which appear on the first nonzero write
 * and last until the destructor. Bands are published by compare-and-swap and cells accessed
 * atomically, so threads may read and write at once.
 */
#include "world/store/fluid_levels.h"

#include <algorithm>

#include "world/store/level_bands.h"

static_assert(FluidLevels::BAND_BYTES == kLevelBandBytes);

FluidLevels::~FluidLevels() {
    for (auto& b : band_) freeLevelBand(b.load(std::memory_order_relaxed));
}

uint8_t* FluidLevels::makeBand(int b) {
    auto* fresh = static_cast<uint8_t*>(allocLevelBand());
    uint8_t* expected = nullptr;
    // On failure the exchange leaves the winner's band in expected, so both threads write to the
    // same one.
    if (band_[b].compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return fresh;
    freeLevelBand(fresh);  // another thread published the band first
    return expected;
}

void FluidLevels::fill(int first, int count, uint8_t v) {
    const int end = first + count;
    // With first = 250 and count = 10, cells 250 to 255 go to band 0 and 256 to 259 to band 1.
    while (first < end) {
        // Cells of one 256-cell stretch lie side by side in one band.
        const int stop = std::min(end, (first | 255) + 1);
        uint8_t* p = band_[bandOf(first)].load(std::memory_order_acquire);
        if (!p && v != 0) p = makeBand(bandOf(first));
        if (p)
            for (uint8_t* q = p + offsetOf(first), *e = q + (stop - first); q < e; ++q)
                std::atomic_ref<uint8_t>(*q).store(v, std::memory_order_relaxed);
        first = stop;
    }
}

// Tests for bands, not levels: still true after clear().
bool FluidLevels::any() const {
    for (const auto& b : band_)
        if (b.load(std::memory_order_acquire)) return true;
    return false;
}

void FluidLevels::clear() {
    for (auto& b : band_)
        if (uint8_t* p = b.load(std::memory_order_acquire))
            for (int i = 0; i < BAND_BYTES; ++i) std::atomic_ref<uint8_t>(p[i]).store(0, std::memory_order_relaxed);
}

size_t FluidLevels::bytes() const {
    size_t n = 0;
    for (const auto& b : band_)
        if (b.load(std::memory_order_acquire)) n += BAND_BYTES;
    return n;
}
