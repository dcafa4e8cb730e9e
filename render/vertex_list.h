#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "render/chunk_vertex.h"

// A mesher's growing float list: room is only ever added, never zeroed, and
// a quad is written straight into it (a vector would zero or copy it first).
class VertexList {
public:
    void clear() { n_ = 0; }
    void reserve(size_t floats) {
        if (floats > cap_) regrow(floats);
    }
    size_t size() const { return n_; }
    const float* data() const { return buf_.get(); }
    // Room for `floats` more, counted as written.
    float* append(size_t floats) {
        if (n_ + floats > cap_) regrow(n_ + floats > 2 * cap_ ? n_ + floats : 2 * cap_);
        float* p = buf_.get() + n_;
        n_ += floats;
        return p;
    }
    // A vector of exactly the floats written.
    std::vector<float> copy() const { return std::vector<float>(buf_.get(), buf_.get() + n_); }

private:
    void regrow(size_t cap) {
        std::unique_ptr<float[]> b(new float[cap]);
        if (n_) std::memcpy(b.get(), buf_.get(), n_ * sizeof(float));
        buf_ = std::move(b);
        cap_ = cap;
    }
    std::unique_ptr<float[]> buf_;
    size_t n_ = 0, cap_ = 0;
};

inline void pushQuad(VertexList& out, const QuadCorner c[4], const UV4& uv, const UV4& tile, float brightness,
                     float normalId) {
    writeQuad(out.append(6 * CHUNK_VERTEX_FLOATS), c, uv, tile, brightness, normalId);
}
