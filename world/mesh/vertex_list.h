#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <utility>

#include "world/chunk_vertex.h"
#include "world/mesh_words.h"

// A mesher's growing list of packed vertex words: room is only ever added,
// never zeroed, and a quad is written straight into it. The finished list is handed to the chunk
// as it stands (no copy), and the chunk's previous buffer becomes the room of
// the next build.
class VertexList {
public:
    void clear() { n_ = 0; }
    void reserve(size_t words) {
        if (words > buf_.size()) regrow(words);
    }
    size_t size() const { return n_; }
    size_t room() const { return buf_.size(); }
    const uint32_t* data() const { return buf_.data(); }
    // Room for `words` more, counted as written.
    uint32_t* append(size_t words) {
        if (n_ + words > buf_.size()) regrow(n_ + words > 2 * buf_.size() ? n_ + words : 2 * buf_.size());
        uint32_t* p = buf_.data() + n_;
        n_ += words;
        return p;
    }
    // Room for `words` more beyond those written, known before they are
    // written: the list grows once, to what is asked. Room that is far more
    // than a nearly empty list is going to hold is replaced by room of the
    // size asked, so that the finished list can be handed over as it stands.
    void prepare(size_t words) {
        const size_t need = n_ + words;
        if (need > buf_.size()) {
            regrow(need);
        } else if (n_ == 0 && !roomFits(buf_.size(), need)) {
            buf_ = MeshWords();
            regrow(need);
        }
    }
    // `words` more within the room prepare() made, counted as written.
    uint32_t* appendPrepared(size_t words) {
        assert(n_ + words <= buf_.size());
        uint32_t* p = buf_.data() + n_;
        n_ += words;
        return p;
    }
    // The words written, for the chunk. The buffer itself goes when its room
    // is at most half as much again as what was written (so a chunk keeps little
    // spare); else the chunk gets an exact copy, and room beyond the start size
    // is let go so that the next build gets room of the right size.
    MeshWords take(size_t minRoom) {
        MeshWords out;
        if (roomFits(buf_.size(), n_)) {
            buf_.resize(n_);
            out.swap(buf_);
        } else {
            out.resize(n_);  // not filled: the copy writes every word
            if (n_) std::memcpy(out.data(), buf_.data(), n_ * sizeof(uint32_t));
            if (buf_.size() > minRoom) buf_ = MeshWords();
        }
        last_ = n_;
        n_ = 0;
        return out;
    }
    // Room for the next build after a hand-over: the chunk's previous list when
    // its size fits what the last build needed, else room of that size.
    void adopt(MeshWords&& old, size_t minRoom) {
        const size_t want = std::max(minRoom, last_);
        if (!roomFits(buf_.capacity(), want)) {
            if (roomFits(old.capacity(), want)) {
                buf_ = std::move(old);
            } else {
                buf_ = MeshWords();
                buf_.reserve(want);
            }
        }
        buf_.resize(buf_.capacity());
        n_ = 0;
    }

private:
    // Room enough for `need` words, and at most half as much again plus a little.
    static bool roomFits(size_t room, size_t need) { return room >= need && room <= need + need / 2 + SPARE_WORDS; }
    // Only the written words move, in one block copy (the vector's own
    // growth would move them one element at a time).
    void regrow(size_t cap) {
        MeshWords bigger;
        bigger.reserve(cap);
        bigger.resize(bigger.capacity());
        if (n_) std::memcpy(bigger.data(), buf_.data(), n_ * sizeof(uint32_t));
        buf_.swap(bigger);
    }
    static constexpr size_t SPARE_WORDS = 1024;
    MeshWords buf_;  // size() is the room: the words past n_ are not yet written
    size_t n_ = 0, last_ = 0;
};

template <class Corner>
inline void pushQuad(VertexList& out, const Corner c[4], const QuadSurface& s) {
    writeQuad(out.append(QUAD_WORDS), c, s);
}
