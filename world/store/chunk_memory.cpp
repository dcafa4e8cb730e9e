#include "world/store/chunk_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

// Sanitizers watch the ordinary heap; clang names them by feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DM_PLAIN_CHUNK_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DM_PLAIN_CHUNK_HEAP 1
#endif

#if defined(DM_PLAIN_CHUNK_HEAP)

void* allocChunkMemory(size_t bytes) { return ::operator new(bytes); }
void freeChunkMemory(void* p, size_t) { ::operator delete(p); }

#else

namespace {

constexpr size_t SLAB = size_t{2} << 20;

struct Slab {
    uint8_t* base;
    int used;
    std::vector<int> freeSlots;
};

std::mutex g_mutex;
std::vector<Slab*> g_slabs;
size_t g_slotBytes = 0;  // every Chunk has one size, fixed by the first

Slab* newSlab(size_t slotBytes) {
    // Twice the size, trimmed to a 2 MB boundary, so the slab can be one huge page.
    void* raw = mmap(nullptr, 2 * SLAB, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(raw);
    auto* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(start) + SLAB - 1) & ~(SLAB - 1));
    if (base > start) munmap(start, static_cast<size_t>(base - start));
    const size_t tail = static_cast<size_t>((start + 2 * SLAB) - (base + SLAB));
    if (tail) munmap(base + SLAB, tail);
    madvise(base, SLAB, MADV_HUGEPAGE);
    auto* s = new Slab{base, 0, {}};
    const int slots = static_cast<int>(SLAB / slotBytes);
    for (int i = slots - 1; i >= 0; --i) s->freeSlots.push_back(i);
    return s;
}

}  // namespace

void* allocChunkMemory(size_t bytes) {
    if (bytes > SLAB / 4) return ::operator new(bytes);
    std::lock_guard<std::mutex> lk(g_mutex);
    if (g_slotBytes == 0) g_slotBytes = (bytes + 63) & ~size_t{63};
    if (bytes > g_slotBytes) return ::operator new(bytes);
    // The fullest slab with room: chunks gather in few slabs, and the others empty out.
    Slab* s = nullptr;
    for (Slab* c : g_slabs)
        if (!c->freeSlots.empty() && (!s || c->used > s->used)) s = c;
    if (!s) {
        s = newSlab(g_slotBytes);
        g_slabs.push_back(s);
    }
    const int slot = s->freeSlots.back();
    s->freeSlots.pop_back();
    ++s->used;
    return s->base + static_cast<size_t>(slot) * g_slotBytes;
}

void freeChunkMemory(void* p, size_t) {
    if (!p) return;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        const auto addr = reinterpret_cast<uintptr_t>(p);
        for (size_t i = 0; i < g_slabs.size(); ++i) {
            Slab* s = g_slabs[i];
            const auto base = reinterpret_cast<uintptr_t>(s->base);
            if (addr < base || addr >= base + SLAB) continue;
            const size_t slot = (addr - base) / g_slotBytes;
            s->freeSlots.push_back(static_cast<int>(slot));
            if (--s->used == 0) {
                munmap(s->base, SLAB);
                delete s;
                g_slabs.erase(g_slabs.begin() + static_cast<long>(i));
            } else {
                // The slot's whole pages go back to the system (splitting a
                // huge page), so a slab holding few chunks costs little.
                const uintptr_t from = (base + slot * g_slotBytes + 4095) & ~uintptr_t{4095};
                const uintptr_t to = (base + (slot + 1) * g_slotBytes) & ~uintptr_t{4095};
                if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
            }
            return;
        }
    }
    ::operator delete(p);
}

#endif
