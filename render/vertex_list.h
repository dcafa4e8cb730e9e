#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>

#include "world/chunk_vertex.h"
#include "world/mesh_floats.h"

// A mesher's growing float list: room is only ever added, never zeroed, and
// a quad is written straight into it. The finished list is handed to the chunk
// as it stands (no copy), and the chunk's previous buffer becomes the room of
// the next build.
class VertexList {
public:
    void clear() { n_ = 0; }
    void reserve(size_t floats) {
        if (floats > buf_.size()) regrow(floats);
    }
    size_t size() const { return n_; }
    size_t room() const { return buf_.size(); }
    const float* data() const { return buf_.data(); }
    // Room for `floats` more, counted as written.
    float* append(size_t floats) {
        if (n_ + floats > buf_.size()) regrow(n_ + floats > 2 * buf_.size() ? n_ + floats : 2 * buf_.size());
        float* p = buf_.data() + n_;
        n_ += floats;
        return p;
    }
    // Room for `floats` more beyond those written, known before they are
    // written: the list grows once, to what is asked. Room that is far more
    // than a nearly empty list is going to hold is replaced by room of the
    // size asked, so that the finished list can be handed over as it stands.
    void prepare(size_t floats) {
        const size_t need = n_ + floats;
        if (need > buf_.size()) {
            regrow(need);
        } else if (n_ == 0 && !roomFits(buf_.size(), need)) {
            buf_ = MeshFloats();
            regrow(need);
        }
    }
    // `floats` more within the room prepare() made, counted as written.
    float* appendPrepared(size_t floats) {
        assert(n_ + floats <= buf_.size());
        float* p = buf_.data() + n_;
        n_ += floats;
        return p;
    }
    // The floats written, for the chunk. The buffer itself goes when its room
    // is at most half as much again as what was written (so a chunk keeps little
    // spare); else the chunk gets an exact copy, and room beyond the start size
    // is let go so that the next build gets room of the right size.
    MeshFloats take(size_t minRoom) {
        MeshFloats out;
        if (roomFits(buf_.size(), n_)) {
            buf_.resize(n_);
            out.swap(buf_);
        } else {
            out.resize(n_);  // not filled: the copy writes every float
            if (n_) std::memcpy(out.data(), buf_.data(), n_ * sizeof(float));
            if (buf_.size() > minRoom) buf_ = MeshFloats();
        }
        last_ = n_;
        n_ = 0;
        return out;
    }
    // Room for the next build after a hand-over: the chunk's previous list when
    // its size fits what the last build needed, else room of that size.
    void adopt(MeshFloats&& old, size_t minRoom) {
        const size_t want = std::max(minRoom, last_);
        if (!roomFits(buf_.capacity(), want)) {
            if (roomFits(old.capacity(), want)) {
                buf_ = std::move(old);
            } else {
                buf_ = MeshFloats();
                buf_.reserve(want);
            }
        }
        buf_.resize(buf_.capacity());
        n_ = 0;
    }

private:
    // Room enough for `need` floats, and at most half as much again plus a little.
    static bool roomFits(size_t room, size_t need) { return room >= need && room <= need + need / 2 + SPARE_FLOATS; }
    // Only the written floats move, in one block copy (the vector's own
    // growth would move them one element at a time).
    void regrow(size_t cap) {
        MeshFloats bigger;
        bigger.reserve(cap);
        bigger.resize(bigger.capacity());
        if (n_) std::memcpy(bigger.data(), buf_.data(), n_ * sizeof(float));
        buf_.swap(bigger);
    }
    static constexpr size_t SPARE_FLOATS = 1024;
    MeshFloats buf_;  // size() is the room: the floats past n_ are not yet written
    size_t n_ = 0, last_ = 0;
};

inline void pushQuad(VertexList& out, const QuadCorner c[4], const UV4& uv, const UV4& tile, float brightness,
                     float normalId) {
    writeQuad(out.append(6 * CHUNK_VERTEX_FLOATS), c, uv, tile, brightness, normalId);
}
