#include "world/store/read_section.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cassert>
#include <mutex>
#include <thread>

namespace read_section {

namespace {

constexpr int kSlots = 1024;
Slot g_slots[kSlots];
// Slots ever handed out; a scan looks at these only.
std::atomic<int> g_used{0};

bool registerMembarrier() {
#if defined(__SANITIZE_THREAD__)
    return false;  // the sanitizer does not see the kernel's barrier: use real fences
#else
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#endif
}

// Gives the slot back when its thread ends.
struct SlotOwner {
    Slot* s = nullptr;
    ~SlotOwner() {
        if (s) s->owned.store(false, std::memory_order_release);
        t_slot = nullptr;
    }
};
thread_local SlotOwner t_owner;

}  // namespace

bool g_asymmetric = registerMembarrier();
std::atomic<uint64_t> g_epoch{1};
thread_local constinit Slot* t_slot = nullptr;

void readerFence() { std::atomic_thread_fence(std::memory_order_seq_cst); }

Slot* claimSlot() {
    for (;;) {
        const int used = g_used.load(std::memory_order_acquire);
        for (int i = 0; i < used; ++i) {
            bool f = false;
            if (g_slots[i].owned.compare_exchange_strong(f, true, std::memory_order_acq_rel)) {
                t_owner.s = &g_slots[i];
                return t_slot = &g_slots[i];
            }
        }
        if (used < kSlots) {
            int u = used;
            if (g_used.compare_exchange_strong(u, used + 1, std::memory_order_acq_rel)) {
                // The slot is counted before it is owned; a scan sees it idle (even) until then.
                g_slots[used].owned.store(true, std::memory_order_release);
                t_owner.s = &g_slots[used];
                return t_slot = &g_slots[used];
            }
            continue;
        }
        // More reading threads than slots: wait for one to end.
        std::this_thread::yield();
    }
}

}  // namespace read_section

void waitForReaders() {
    using namespace read_section;
    assert(!t_slot || t_slot->epoch.load(std::memory_order_relaxed) == 0);
    // Sections that read this epoch or a later one began after the caller's unlinks.
    const uint64_t e = g_epoch.fetch_add(1, std::memory_order_acq_rel) + 1;
    // Every reader's announcement made before this point is now visible, and
    // every section that starts later sees what the caller unlinked.
    if (g_asymmetric) {
        if (syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
            std::atomic_thread_fence(std::memory_order_seq_cst);  // unreachable once registered
    } else {
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    const int used = g_used.load(std::memory_order_acquire);
    for (int i = 0; i < used; ++i) {
        // Inside a section of an older epoch: wait until it ends. A section
        // the thread opens afterwards reads the new epoch (or, announced
        // before the barrier above, is waited for too).
        for (int spin = 0;; ++spin) {
            const uint64_t v = g_slots[i].epoch.load(std::memory_order_acquire);
            if (v == 0 || v >= e) break;
            if (spin > 64) std::this_thread::yield();
        }
    }
}
