#pragma once
// Lock-free readers of shared world memory and the writers that free it.
//
// A reader brackets its short look-ups with a ReadSection (a few plain stores
// on its own cache line, no lock, no read-modify-write). A writer that has
// unlinked memory from every shared index calls waitForReaders() before freeing
// it: that returns once every section that could have seen the memory has ended.
// Sections never block and never wait for readers, so they cannot deadlock.
#include <atomic>
#include <cstdint>

namespace read_section {

// One per reading thread: odd while inside a section. Only the owner writes it.
struct alignas(64) Slot {
    std::atomic<uint64_t> seq{0};
    std::atomic<bool> owned{false};
};

Slot* claimSlot();
// The reader's half of the fence pair: a full fence only where the writer's
// half cannot interrupt every running thread.
void readerFence();
extern bool g_asymmetric;
// constinit: no per-access check that the variable was initialised.
extern thread_local constinit Slot* t_slot;

}  // namespace read_section

class ReadSection {
public:
    ReadSection() {
        using namespace read_section;
        slot_ = t_slot ? t_slot : claimSlot();
        const uint64_t v = slot_->seq.load(std::memory_order_relaxed);
        outer_ = (v & 1) == 0;  // a nested section rides on the outer one
        if (outer_) {
            slot_->seq.store(v + 1, std::memory_order_relaxed);
            // The announcement must be visible before the index is read.
            if (g_asymmetric) std::atomic_signal_fence(std::memory_order_seq_cst);
            else readerFence();
        }
    }
    ~ReadSection() {
        if (outer_) slot_->seq.store(slot_->seq.load(std::memory_order_relaxed) + 1, std::memory_order_release);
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
