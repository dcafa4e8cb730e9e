// The mesher's growing list: growth keeps what was written, room made for a
// known count is written without moving, and the hand-over passes the buffer
// itself when its room fits what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mesh_scene.h"
#include "world/mesh/vertex_list.h"

namespace {

// Writes `n` words counting up from `first`, `step` at a time, by checked appends.
void fill(VertexList& l, size_t n, uint32_t first, size_t step = 7) {
    for (size_t done = 0; done < n;) {
        const size_t k = std::min(step, n - done);
        uint32_t* p = l.append(k);
        for (size_t i = 0; i < k; ++i) p[i] = first + static_cast<uint32_t>(done + i);
        done += k;
    }
}

bool counts(const MeshWords& f, size_t n, uint32_t first) {
    if (f.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (f[i] != first + static_cast<uint32_t>(i)) return false;
    return true;
}

TEST(VertexList, GrowthAndHandOverKeepEveryWord) {
    struct Case {
        const char* name;
        size_t start, floats;
        bool handedOver;  // the buffer itself goes to the chunk
    };
    const Case cases[] = {
        {"fits the start room", 4096, 3000, true},
        {"grows many times from nothing", 0, 100000, true},
        {"far below the start room: an exact copy", 16384, QUAD_WORDS, false},
        {"nothing written", 1024, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexList l;
        l.reserve(c.start);
        fill(l, c.floats, 1u);
        ASSERT_EQ(l.size(), c.floats);
        const uint32_t* before = l.data();
        MeshWords out = l.take(c.start);
        EXPECT_TRUE(counts(out, c.floats, 1u));
        if (c.floats) EXPECT_EQ(out.data() == before, c.handedOver);
        EXPECT_EQ(l.size(), 0u);
        // The next build starts from the chunk's previous list or fresh room,
        // and writes its own words whole.
        l.adopt(MeshWords(), c.start);
        fill(l, c.floats / 2 + 11, 5u, 13);
        EXPECT_TRUE(counts(l.take(c.start), c.floats / 2 + 11, 5u));
    }
}

TEST(VertexList, PreparedRoomIsWrittenWithoutMoving) {
    struct Case {
        const char* name;
        size_t written, room, prepared;
    };
    const Case cases[] = {
        {"empty list, small room", 0, 0, QUAD_WORDS * 500},
        {"room far too large is replaced", 0, 400000, QUAD_WORDS * 10},
        {"room that fits is kept", 0, QUAD_WORDS * 120, QUAD_WORDS * 100},
        {"words already written move along", 123, 200, QUAD_WORDS * 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexList l;
        l.reserve(c.room);
        fill(l, c.written, 1u);
        const uint32_t* roomBefore = l.data();
        l.prepare(c.prepared);
        EXPECT_GE(l.room(), c.written + c.prepared);
        // Kept room stays where it was; replaced room is no larger than it must be.
        if (c.written == 0 && c.room >= c.prepared && c.room <= c.prepared + c.prepared / 2 + 1024)
            EXPECT_EQ(l.data(), roomBefore);
        if (c.written == 0) EXPECT_LE(l.room(), c.prepared + c.prepared / 2 + 1024);
        const uint32_t* at = l.data();
        for (size_t i = 0; i < c.prepared; i += QUAD_WORDS) {
            uint32_t* p = l.appendPrepared(QUAD_WORDS);
            for (int j = 0; j < QUAD_WORDS; ++j) p[j] = 1u + static_cast<uint32_t>(c.written + i + j);
        }
        EXPECT_EQ(l.data(), at) << "no growth inside the prepared room";
        MeshWords out = l.take(0);
        EXPECT_TRUE(counts(out, c.written + c.prepared, 1u));
        // Room made for exactly what is written is handed over as it stands.
        EXPECT_EQ(out.data(), at);
    }
}

// A chunk whose top is a checkerboard of two kinds (no face merges) over
// layers of alternating kinds: the near mesh's opaque list is sized from
// its faces, so the chunk gets it with little room to spare.
TEST(VertexList, BusyChunkGetsItsListWithLittleSpareRoom) {
    MeshScene s;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 40; ++y) s.set(x, y, z, ((x + z + y) & 1) ? B_STONE : B_DIRT);
    for (int round = 0; round < 2; ++round) {
        Chunk* c = s.chunk();
        ASSERT_TRUE(c->tryClaim());
        s.w.buildMesh(*c);
        c->release();
        std::lock_guard<std::mutex> lk(c->meshMutex);
        const size_t n = c->opaqueVerts.size();
        EXPECT_EQ(n % QUAD_WORDS, 0u);
        // Top, bottom and the four walls: each cell face of the block's skin is its own quad.
        EXPECT_EQ(n / QUAD_WORDS, 2u * 256u + 4u * 16u * 40u);
        EXPECT_LE(c->opaqueVerts.capacity(), n + n / 2 + 1024);
    }
}

}  // namespace
