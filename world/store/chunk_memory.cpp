#include "world/store/chunk_memory.h"
#include "world/store/level_bands.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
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
void trimChunkMemory(size_t) {}
void* allocLevelBand() {
    void* p = std::calloc(kLevelBandBytes, 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void freeLevelBand(void* p) { std::free(p); }
ChunkMemoryStats chunkMemoryStats() { return {}; }

#else

namespace {

constexpr size_t SLAB = size_t{2} << 20;
constexpr uintptr_t PAGE = 4096;

// A slab's slots as bits: free ones may be handed out; kept ones are free
// slots whose pages are still resident (never returned since their last use).
struct Slab {
    uint8_t* base;
    int used;
    uint64_t freeMask;
    uint64_t keptMask;
};

std::mutex g_mutex;
std::vector<Slab*> g_slabs;
size_t g_slotBytes = 0;  // every Chunk has one size, fixed by the first
int g_slotsPerSlab = 0;
size_t g_kept = 0;  // kept slots over every slab
// Set when a free leaves more than the reserve kept or empties a slab: the
// idle callers of trimChunkMemory() look at this alone.
std::atomic<bool> g_trimWanted{false};
// One trim at a time: a trim hands runs back outside g_mutex and must not
// meet another trim unmapping the same slab.
std::mutex g_trimMutex;

// 2 MB of fresh (zero) memory on a 2 MB boundary.
uint8_t* mapSlab() {
    // Twice the size, trimmed to a 2 MB boundary, so the slab can be one huge page.
    void* raw = mmap(nullptr, 2 * SLAB, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(raw);
    auto* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(start) + SLAB - 1) & ~(SLAB - 1));
    if (base > start) munmap(start, static_cast<size_t>(base - start));
    const size_t tail = static_cast<size_t>((start + 2 * SLAB) - (base + SLAB));
    if (tail) munmap(base + SLAB, tail);
    madvise(base, SLAB, MADV_HUGEPAGE);
    return base;
}

Slab* newSlab() {
    uint8_t* base = mapSlab();
    const uint64_t all = g_slotsPerSlab == 64 ? ~uint64_t{0} : (uint64_t{1} << g_slotsPerSlab) - 1;
    return new Slab{base, 0, all, 0};
}

Slab* slabHolding(uintptr_t addr) {
    for (Slab* s : g_slabs) {
        const auto base = reinterpret_cast<uintptr_t>(s->base);
        if (addr >= base && addr < base + SLAB) return s;
    }
    return nullptr;
}

// Level bands: cut from slabs of their own. Clean bands are all zero (never
// written since their slab was mapped); freed ones are cleared when taken
// again. A slab goes back whole once none of its bands is in use: bands are
// freed together (a world's teardown, chunks streaming out), and handing back
// single bands would split the huge page and fault each one in again.
struct BandSlab {
    uint8_t* base;
    int used;
};
std::mutex g_bandMutex;
std::vector<BandSlab> g_bandSlabs;
std::vector<uint8_t*> g_cleanBands;
std::vector<uint8_t*> g_freedBands;

BandSlab& bandSlabOf(const uint8_t* p) {
    const auto base = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(p) & ~(SLAB - 1));
    return *std::find_if(g_bandSlabs.begin(), g_bandSlabs.end(), [base](const BandSlab& s) { return s.base == base; });
}

// Unmaps the band slabs with no band in use beyond `keepEmpty` of them.
void trimLevelBands(size_t keepEmpty) {
    std::vector<uint8_t*> unmapped;
    {
        std::lock_guard<std::mutex> lk(g_bandMutex);
        size_t empty = 0;
        std::erase_if(g_bandSlabs, [&](const BandSlab& s) {
            if (s.used != 0 || ++empty <= keepEmpty) return false;
            unmapped.push_back(s.base);
            return true;
        });
        if (unmapped.empty()) return;
        auto gone = [&unmapped](const uint8_t* p) {
            const auto base = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(p) & ~(SLAB - 1));
            return std::find(unmapped.begin(), unmapped.end(), base) != unmapped.end();
        };
        std::erase_if(g_cleanBands, gone);
        std::erase_if(g_freedBands, gone);
    }
    for (uint8_t* base : unmapped) munmap(base, SLAB);
}

}  // namespace

void* allocLevelBand() {
    uint8_t* p = nullptr;
    {
        std::lock_guard<std::mutex> lk(g_bandMutex);
        if (!g_freedBands.empty()) {
            p = g_freedBands.back();
            g_freedBands.pop_back();
            ++bandSlabOf(p).used;
        } else {
            if (g_cleanBands.empty()) {
                uint8_t* base = mapSlab();
                g_bandSlabs.push_back({base, 0});
                // Handed out from the slab's start, so a few bands touch few pages.
                for (size_t off = SLAB; off > 0; off -= kLevelBandBytes) g_cleanBands.push_back(base + off - kLevelBandBytes);
            }
            p = g_cleanBands.back();
            g_cleanBands.pop_back();
            ++bandSlabOf(p).used;
            return p;
        }
    }
    std::memset(p, 0, kLevelBandBytes);
    return p;
}

void freeLevelBand(void* p) {
    if (!p) return;
    auto* b = static_cast<uint8_t*>(p);
    std::lock_guard<std::mutex> lk(g_bandMutex);
    g_freedBands.push_back(b);
    if (--bandSlabOf(b).used == 0) g_trimWanted.store(true, std::memory_order_relaxed);
}

void* allocChunkMemory(size_t bytes) {
    if (bytes > SLAB / 4) return ::operator new(bytes);
    std::lock_guard<std::mutex> lk(g_mutex);
    if (g_slotBytes == 0) {
        g_slotBytes = (bytes + 63) & ~size_t{63};
        g_slotsPerSlab = static_cast<int>(std::min<size_t>(64, SLAB / g_slotBytes));
    }
    if (bytes > g_slotBytes) return ::operator new(bytes);
    // The fullest slab with room, so chunks gather in few slabs and the others
    // empty out; between equals, one with a resident slot (no page faults).
    Slab* s = nullptr;
    for (Slab* c : g_slabs) {
        if (!c->freeMask) continue;
        if (!s || c->used > s->used || (c->used == s->used && c->keptMask && !s->keptMask)) s = c;
    }
    if (!s) {
        s = newSlab();
        g_slabs.push_back(s);
    }
    const int slot = std::countr_zero(s->keptMask ? s->keptMask : s->freeMask);
    const uint64_t bit = uint64_t{1} << slot;
    s->freeMask &= ~bit;
    if (s->keptMask & bit) {
        s->keptMask &= ~bit;
        --g_kept;
    }
    ++s->used;
    return s->base + static_cast<size_t>(slot) * g_slotBytes;
}

void freeChunkMemory(void* p, size_t) {
    if (!p) return;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        const auto addr = reinterpret_cast<uintptr_t>(p);
        if (Slab* s = slabHolding(addr)) {
            const uint64_t bit = uint64_t{1} << ((addr - reinterpret_cast<uintptr_t>(s->base)) / g_slotBytes);
            s->freeMask |= bit;
            s->keptMask |= bit;
            ++g_kept;
            --s->used;
            if (g_kept > kKeptChunkSlots || s->used == 0) g_trimWanted.store(true, std::memory_order_relaxed);
            return;
        }
    }
    ::operator delete(p);
}

void trimChunkMemory(size_t keepSlots) {
    if (keepSlots >= kKeptChunkSlots && !g_trimWanted.load(std::memory_order_relaxed)) return;
    std::unique_lock<std::mutex> one(g_trimMutex, std::try_to_lock);
    if (!one.owns_lock()) return;
    struct Run {
        Slab* slab;
        int first, count;
    };
    std::vector<uint8_t*> unmapped;
    std::vector<Run> runs;
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_trimWanted.store(false, std::memory_order_relaxed);
        // Emptiest slabs first: an empty one goes back whole, in one call.
        std::vector<Slab*> order = g_slabs;
        std::stable_sort(order.begin(), order.end(), [](const Slab* a, const Slab* b) { return a->used < b->used; });
        for (Slab* s : order) {
            // An empty slab with nothing resident is no reserve: it goes too.
            if (s->used == 0 && (g_kept > keepSlots || s->keptMask == 0)) {
                g_kept -= static_cast<size_t>(std::popcount(s->keptMask));
                g_slabs.erase(std::find(g_slabs.begin(), g_slabs.end(), s));
                unmapped.push_back(s->base);
                delete s;
                continue;
            }
            uint64_t m = s->keptMask;
            while (m && g_kept > keepSlots) {
                // One run of adjacent kept slots, taken out of the free set
                // until its pages are back.
                const int first = std::countr_zero(m);
                const uint64_t rest = m >> first;
                const int count = rest == ~uint64_t{0} ? 64 : std::countr_zero(~rest);
                const uint64_t bits = (count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << first;
                s->freeMask &= ~bits;
                s->keptMask &= ~bits;
                m &= ~bits;
                g_kept -= static_cast<size_t>(count);
                runs.push_back({s, first, count});
            }
        }
    }
    trimLevelBands(keepSlots >= kKeptChunkSlots ? kKeptLevelBandSlabs : 0);
    if (unmapped.empty() && runs.empty()) return;
    for (uint8_t* base : unmapped) munmap(base, SLAB);
    for (const Run& r : runs) {
        // Whole pages only: a page shared with a neighbour in use stays.
        const auto base = reinterpret_cast<uintptr_t>(r.slab->base);
        const uintptr_t from = (base + static_cast<uintptr_t>(r.first) * g_slotBytes + PAGE - 1) & ~(PAGE - 1);
        const uintptr_t to = (base + static_cast<uintptr_t>(r.first + r.count) * g_slotBytes) & ~(PAGE - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
    std::lock_guard<std::mutex> lk(g_mutex);
    for (const Run& r : runs) {
        const uint64_t bits = (r.count == 64 ? ~uint64_t{0} : (uint64_t{1} << r.count) - 1) << r.first;
        r.slab->freeMask |= bits;
    }
}

ChunkMemoryStats chunkMemoryStats() {
    std::lock_guard<std::mutex> lk(g_mutex);
    ChunkMemoryStats st;
    st.pooled = true;
    st.slabs = g_slabs.size();
    for (const Slab* s : g_slabs) st.liveSlots += static_cast<size_t>(s->used);
    st.keptSlots = g_kept;
    return st;
}

#endif
