#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator whose value-less construct leaves the element uninitialised, so
// a vector of words grows without zero-filling room that is written next.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

// A chunk's packed vertex list (world/chunk_vertex.h): the mesher builds it in
// place and hands the buffer itself to the chunk, and on to the upload,
// without a copy.
using MeshWords = std::vector<uint32_t, DefaultInitAllocator<uint32_t>>;
