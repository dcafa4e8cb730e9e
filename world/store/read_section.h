#pragma once
// Lock-free readers of shared world memory and the writers that free it.
//
// A reader brackets its short look-ups with a ReadSection (a few plain stores
// on its own cache line, no lock, no read-modify-write). A writer that has
// unlinked memory from every shared index calls waitForReaders() before freeing
// it: that returns once every section that could have seen the memory has ended.
// Sections never block and never wait for readers, so they cannot deadlock.
//
// A section announces itself with the reclaim epoch it read on entry and
// clears that on exit. Neither store depends on what the thread's slot held
// before, so back-to-back sections (one per block read in a tight loop) form
// no chain through memory from one read to the next. A writer opens a new
// epoch and waits only for sections announced under an older one: a section
// that read the new epoch began after the memory was unlinked.
#include <atomic>
#include <cstdint>

namespace read_section {

// One per reading thread: zero outside a section, inside it the epoch read
// on entry. Only the owner writes it.
struct alignas(64) Slot {
    std::atomic<uint64_t> epoch{0};
    std::atomic<bool> owned{false};
};

Slot* claimSlot();
// The reader's half of the fence pair: a full fence only where the writer's
// half cannot interrupt every running thread.
void readerFence();
extern bool g_asymmetric;
// Counted up by every waitForReaders(); starts at 1 so no epoch reads as zero.
extern std::atomic<uint64_t> g_epoch;
// constinit: no per-access check that the variable was initialised.
extern thread_local constinit Slot* t_slot;

}  // namespace read_section

class ReadSection {
public:
    // The usual case (a claimed slot, an outer section, the kernel's barrier)
    // runs straight through: a block read opens one section per cell.
    ReadSection() {
        using namespace read_section;
        Slot* s = t_slot;
        if (!s) [[unlikely]]
            s = claimSlot();
        slot_ = s;
        outer_ = s->epoch.load(std::memory_order_relaxed) == 0;  // a nested section rides on the outer one
        if (outer_) [[likely]] {
            // Acquire: a section under the newest epoch sees every unlink made before it opened.
            s->epoch.store(g_epoch.load(std::memory_order_acquire), std::memory_order_release);
            // The announcement must be visible before the index is read.
            if (g_asymmetric) [[likely]]
                std::atomic_signal_fence(std::memory_order_seq_cst);
            else
                readerFence();
        }
    }
    ~ReadSection() {
        if (outer_) [[likely]]
            slot_->epoch.store(0, std::memory_order_release);
    }
    ReadSection(const ReadSection&) = delete;
    ReadSection& operator=(const ReadSection&) = delete;

private:
    read_section::Slot* slot_;
    bool outer_;
};

// Returns once every read section that began before the call has ended. The
// caller must not be inside a section itself.
void waitForReaders();
