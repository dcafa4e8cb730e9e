#pragma once
#include <atomic>
#include <cstdint>

// Cells written through World::setBlock so far, by any world: a reader that
// keeps a measure of some neighbourhood re-measures when it moves on.
extern std::atomic<uint32_t> g_blockWriteCount;
