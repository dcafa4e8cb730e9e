// Packet 11 as the host sends it: stable ids, at most 48 records a packet.
#include <cstring>

#include "npc/npc_snapshots.h"
#include "steps_fixture.h"

namespace {

// Builds the value byte by byte, lowest byte first, so the check holds whatever the host's byte
// order or the alignment of the offset. The caller must leave four bytes from at onwards.
uint32_t u32At(const std::vector<uint8_t>& p, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[at + i]) << (8 * i);
    return v;
}

struct Snapshots : StepsWorld {
    std::vector<std::vector<uint8_t>> sent;
    size_t send() {
        // Each packet is copied out of the sender's buffer, so the checks can still read it after
        // the call returns.
        return sendNpcSnapshots(m.npcs, [this](const uint8_t* d, size_t n) {
            sent.emplace_back(d, d + n);
            return true;
        });
    }
    void addNpcs(int n) {
        for (int i = 0; i < n; ++i) {
            NPC c;
            c.kind = MobKind::Wolf;
            c.pos = glm::vec3(static_cast<float>(i), 40.0f, 2.0f);
            c.state = Chase;
            m.admit(c);
        }
    }
};

TEST_F(Snapshots, ThreeNpcsMakeOne89BytePacket) {
    // Four NPCs less the one removed leaves three records: 5 + 3 * 28 = 89 bytes.
    addNpcs(4);
    m.remove(m.npcs[0].id);  // ids no longer match list positions
    ASSERT_EQ(send(), 1u);
    const std::vector<uint8_t>& p = sent[0];
    ASSERT_EQ(p.size(), 89u);
    EXPECT_EQ(p[0], 11);
    EXPECT_EQ(u32At(p, 1), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // A 5-byte header, the packet type and a 32-bit count, puts the records at 5, 33 and 61.
        const size_t rec = 5 + 28 * i;
        EXPECT_EQ(u32At(p, rec), m.npcs[i].id);
        float x;
        // The float sits at odd offsets such as 9, so it is copied out rather than read through a
        // cast pointer.
        std::memcpy(&x, &p[rec + 4], 4);
        EXPECT_EQ(x, m.npcs[i].pos.x);
        EXPECT_EQ(p[rec + 24], static_cast<uint8_t>(MobKind::Wolf));
        EXPECT_EQ(p[rec + 25], Chase);
        EXPECT_EQ(p[rec + 26], 0);
        EXPECT_EQ(p[rec + 27], 0);
    }
}

TEST_F(Snapshots, AHundredNpcsGoInThreeUnfragmentedPackets) {
    // Full packets of 48, 48 and 4 records come to 1349, 1349 and 117 bytes.
    addNpcs(100);
    ASSERT_EQ(send(), 3u);
    size_t records = 0;
    for (const auto& p : sent) {
        const uint32_t n = u32At(p, 1);
        EXPECT_LE(n, 48u);
        EXPECT_EQ(p.size(), 5u + 28u * n);
        EXPECT_LE(p.size(), 1349u);  // one datagram at ENet's default MTU
        // Records continue where the previous packet stopped.
        EXPECT_EQ(u32At(p, 5), m.npcs[records].id);
        records += n;
    }
    EXPECT_EQ(records, 100u);
}

TEST_F(Snapshots, NoNpcsSendNothing) {
    EXPECT_EQ(send(), 0u);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
