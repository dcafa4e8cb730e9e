#pragma once
// A chunk's water or lava levels, one byte per cell, kept in sixteen bands of
// sixteen heights (4 KB each). A band exists only once a level other than 0
// was set in it; every level of a missing band reads 0. Bands are published
// once and never replaced, so readers need no lock.
#include <atomic>
#include <cstddef>
#include <cstdint>

class FluidLevels {
public:
    static constexpr int BANDS = 16;
    static constexpr int BAND_BYTES = 4096;

    FluidLevels() = default;
    ~FluidLevels();
    FluidLevels(const FluidLevels&) = delete;
    FluidLevels& operator=(const FluidLevels&) = delete;

    // idx is a cell index: (lx * 256 + y) * 16 + lz.
    uint8_t get(int idx) const {
        const uint8_t* p = band_[bandOf(idx)].load(std::memory_order_acquire);
        return p ? std::atomic_ref<const uint8_t>(p[offsetOf(idx)]).load(std::memory_order_relaxed) : 0;
    }
    // The levels of the sixteen cells of idx's row (lz 0..15, idx & ~15 on),
    // read with rowLevel; null when their band does not exist (all 0). A
    // reader of a whole row finds the band once.
    const uint8_t* row(int idx) const {
        const uint8_t* p = band_[bandOf(idx)].load(std::memory_order_acquire);
        return p ? p + (offsetOf(idx) & ~15) : nullptr;
    }
    static uint8_t rowLevel(const uint8_t* row, int lz) {
        return row ? std::atomic_ref<const uint8_t>(row[lz]).load(std::memory_order_relaxed) : 0;
    }
    void set(int idx, uint8_t v) {
        uint8_t* p = band_[bandOf(idx)].load(std::memory_order_acquire);
        if (!p) {
            if (v == 0) return;
            p = makeBand(bandOf(idx));
        }
        std::atomic_ref<uint8_t>(p[offsetOf(idx)]).store(v, std::memory_order_relaxed);
    }
    // Sets the levels of the cells first .. first + count - 1 (cell index
    // order) to v, a band at a time: a loader gives whole runs of fluid cells.
    void fill(int first, int count, uint8_t v);
    // True when the band holding cell idx exists (the 256 cells of idx & ~255 share it).
    bool hasBandFor(int idx) const { return band_[bandOf(idx)].load(std::memory_order_acquire) != nullptr; }
    // True when some band exists.
    bool any() const;
    // Every level back to 0 (existing bands stay).
    void clear();
    size_t bytes() const;

private:
    static int bandOf(int idx) { return (idx >> 8) & 15; }
    static int offsetOf(int idx) { return ((idx >> 12) << 8) | (idx & 255); }
    uint8_t* makeBand(int b);
    std::atomic<uint8_t*> band_[BANDS] = {};
};
