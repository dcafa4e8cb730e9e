// The party: the local row and remote rows, and the HUD's "PARTY" list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_globals.h"
#include "npc/combat/combat_state.h"
#include "input/party/party.h"
#include "items/player.h"
#include "items/skills.h"
#include "net/network.h"
#include "ui/readouts/party_panel.h"
#include "party_fixture.h"

namespace {

// Fixture for the party tests. `net` refers into `scope`, so `scope` has to stay declared first.
// TearDown clears `g_player` because a test may point it at a Player on its own stack.
struct PartyCase : ::testing::Test {
    PartyScope scope;
    Network& net = scope.net;
    void TearDown() override { g_player = nullptr; }
};

// The highest of the three skills picks the role: combat gives tank, magic DPS, horticulture
// healer. The rows with equal values pin the ties: 9/3/9 is a tank, so combat beats horticulture,
// and 2/5/5 is a healer, so horticulture beats magic.
TEST_F(PartyCase, TheLocalRoleFollowsCombatMagicAndHorticulture) {
    const struct {
        int combat, magic, herbs;
        uint8_t role;
    } rows[] = {
        {1, 1, 1, PARTY_TANK},   {9, 3, 9, PARTY_TANK},   {5, 9, 1, PARTY_DPS},
        {1, 3, 9, PARTY_HEALER}, {2, 5, 5, PARTY_HEALER}, {4, 5, 3, PARTY_DPS},
    };
    for (const auto& r : rows) {
        Player p;
        p.level[COMBAT] = r.combat;
        p.level[MAGIC] = r.magic;
        p.level[HORTICULTURE] = r.herbs;
        EXPECT_EQ(partyRoleOf(p), r.role) << r.combat << " " << r.magic << " " << r.herbs;
    }
    EXPECT_STREQ(partyRoleName(PARTY_HEALER), "HEALER");
    // Values that name no role fall back to NONE and its letter N, whether zero or out of range.
    EXPECT_STREQ(partyRoleName(0), "NONE");
    EXPECT_STREQ(partyRoleName(7), "NONE");
    EXPECT_EQ(partyRoleLetter(PARTY_DPS), 'D');
    EXPECT_EQ(partyRoleLetter(9), 'N');
}

TEST_F(PartyCase, TheLocalRowIsEntryZeroAndOfflineItIsYou) {
    // With no Player the row still exists, filled with defaults: id 0, DPS, 100 hp, level 0.
    partyRefreshSelf(net, nullptr);
    ASSERT_EQ(g_party.size(), 1u);
    EXPECT_EQ(g_party[0].id, 0u);
    EXPECT_EQ(g_party[0].name, "You");
    EXPECT_EQ(g_party[0].role, PARTY_DPS);
    EXPECT_FLOAT_EQ(g_party[0].hp, 100.0f);
    EXPECT_EQ(g_party[0].level, 0);

    Player p;
    p.hp = 12.0f;
    p.maxHp = 20.0f;
    p.totalLevel = 70000;  // kept in 16 bits
    net.localId = 4;
    net.localName = "Ann";
    // A second refresh rewrites entry 0 in place, so the size stays at one.
    partyRefreshSelf(net, &p);
    ASSERT_EQ(g_party.size(), 1u);
    EXPECT_EQ(g_party[0].id, 4u);
    EXPECT_EQ(g_party[0].name, "Ann");
    EXPECT_EQ(g_party[0].role, PARTY_TANK);
    EXPECT_FLOAT_EQ(g_party[0].maxHp, 20.0f);
    // The cast wraps: 70000 - 65536 = 4464 is the level expected in the row.
    EXPECT_EQ(g_party[0].level, static_cast<uint16_t>(70000));
}

TEST_F(PartyCase, ARemotePlayerSyncedTwiceKeepsOneRowAndItsRole) {
    partySyncRemote(net, 7);  // nobody of that id: nothing
    EXPECT_TRUE(g_party.empty());
    RemotePlayer& bob = net.remotePlayers[7];
    bob.name = "Bob";
    bob.hp = 30.0f;
    bob.maxHp = 80.0f;
    bob.level = 11;
    partyRefreshSelf(net, nullptr);
    partySyncRemote(net, 7);
    ASSERT_EQ(g_party.size(), 2u);
    EXPECT_EQ(g_party[1].role, PARTY_DPS);
    EXPECT_EQ(g_partyPeerIDs.count(7), 1u);
    // A role changed after the first sync must survive the next one, which updates hp and level
    // but gives DPS only to a new row.
    g_party[1].role = PARTY_HEALER;
    bob.hp = 50.0f;
    bob.level = 12;
    partySyncRemote(net, 7);
    ASSERT_EQ(g_party.size(), 2u);
    EXPECT_FLOAT_EQ(g_party[1].hp, 50.0f);
    EXPECT_EQ(g_party[1].level, 12);
    EXPECT_EQ(g_party[1].role, PARTY_HEALER);
    EXPECT_EQ(partyHeadCount(), 2);
    g_party.clear();
    EXPECT_EQ(partyHeadCount(), 1);  // the local player alone
}

// The recorded panel, decoded back into rectangles and texts.
struct Quad {
    // Two opposite corners and one colour, taken from the quad's first vertex.
    float x0, y0, x1, y1, r, g, b, a;
};
struct Text {
    float x, y;
    std::string s;
    float r, g, b;
};
std::vector<float> g_rects, g_glyphs;
int g_flushes = 0;
// Takes the place of the real flush: it copies both buffers for later decoding and counts the
// calls, so a test can tell that nothing was drawn.
void recordFlush(const std::vector<float>& rects, const std::vector<float>& glyphs, int, int) {
    g_rects = rects;
    g_glyphs = glyphs;
    ++g_flushes;
}
// Vertices 0 and 2 of a quad are opposite corners; floats 0-1 of a vertex are the position and 4-7
// the colour. An incomplete quad at the end is ignored.
std::vector<Quad> quads(const std::vector<float>& v) {
    std::vector<Quad> out;
    for (size_t i = 0; i + PM_FLOATS_PER_QUAD <= v.size(); i += PM_FLOATS_PER_QUAD) {
        const float* lo = &v[i];
        const float* hi = &v[i + 2 * PM_FLOATS_PER_VERTEX];
        out.push_back({lo[0], lo[1], hi[0], hi[1], lo[4], lo[5], lo[6], lo[7]});
    }
    return out;
}
// Rebuilds strings from glyph quads, one character each. A glyph continues the current text only
// if its left edge meets the previous right edge within 0.01 on the same y; otherwise it starts a
// new text.
std::vector<Text> texts(const std::vector<float>& v) {
    std::vector<Text> out;
    float pen = -1.0f;
    for (size_t i = 0; i + PM_FLOATS_PER_QUAD <= v.size(); i += PM_FLOATS_PER_QUAD) {
        const float* lo = &v[i];
        const float* hi = &v[i + 2 * PM_FLOATS_PER_VERTEX];
        // The texture u gives the character as a column of 96, starting at the space: u = 33/96
        // gives 33 + 32 = 65, 'A'.
        const char c = static_cast<char>(std::lround(lo[2] * 96.0f) + 32);
        if (out.empty() || std::fabs(lo[0] - pen) > 0.01f || lo[1] != out.back().y)
            out.push_back({lo[0], lo[1], "", lo[4], lo[5], lo[6]});
        out.back().s.push_back(c);
        pen = hi[0];
    }
    return out;
}

TEST_F(PartyCase, ThePanelCentresItsRowsWithTheLocalOneLowestAndHighlighted) {
    std::vector<PartyMember> members = {
        {1, "Ann", PARTY_TANK, 10.0f, 20.0f, 40},
        {7, "Bartholomew-the-Long", PARTY_HEALER, 150.0f, 100.0f, 9},  // above its maximum
        {8, "Cid", PARTY_DPS, 5.0f, 0.0f, 3},                          // no maximum
        {9, "Dan", 0, -4.0f, 50.0f, 1},                                 // negative, no role
    };
    std::vector<float> rects, glyphs;
    buildPartyPanel(members, 600, rects, glyphs);
    // Four rows 26 apart take 104 of the 136; the other 32 hold the title and margins.
    const int H = partyPanelHeight(4);
    EXPECT_EQ(H, 136);
    const float y0 = (600 - H) / 2;  // 232
    const auto q = quads(rects);
    // Background and its two strips, the local row's highlight, then a bar
    // (track and fill) per row.
    ASSERT_EQ(q.size(), 3u + 1u + 2u * 4u);
    EXPECT_EQ(q[0].x0, 10.0f);
    EXPECT_EQ(q[0].x1, 230.0f);
    EXPECT_EQ(q[0].y0, y0);
    EXPECT_EQ(q[0].y1, y0 + H);
    EXPECT_FLOAT_EQ(q[0].a, 0.82f);
    EXPECT_EQ(q[1].y0, y0);
    EXPECT_EQ(q[1].y1, y0 + 2);
    EXPECT_EQ(q[2].y0, y0 + H - 2);
    EXPECT_FLOAT_EQ(q[2].a, 0.7f);
    EXPECT_EQ(q[3].x0, 12.0f);
    EXPECT_EQ(q[3].y0, y0 + 6);
    EXPECT_EQ(q[3].y1, y0 + 30);
    // Health over maximum, held to 0..1: 10/20 is half, 150/100 is capped at full, a zero maximum
    // shows full here, and -4/50 is empty.
    const float fill[] = {0.5f, 1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Quads 0-3 are the panel and highlight, so row i has its track at 4 + 2i and its fill at
        // 5 + 2i.
        const Quad& track = q[4 + 2 * i];
        const Quad& bar = q[5 + 2 * i];
        EXPECT_EQ(track.y0, y0 + 26 * i + 7);
        EXPECT_EQ(track.y1, y0 + 26 * i + 11);
        EXPECT_EQ(track.x1 - track.x0, 184.0f);
        EXPECT_FLOAT_EQ(bar.x1 - bar.x0, 184.0f * fill[i]);
        // The colour runs from red when empty to green when full; at half it is r 0.5, g 0.4.
        EXPECT_FLOAT_EQ(bar.r, 1.0f - fill[i]);
        EXPECT_FLOAT_EQ(bar.g, 0.8f * fill[i]);
    }
    const auto t = texts(glyphs);
    ASSERT_EQ(t.size(), 1u + 2u * 4u);
    EXPECT_EQ(t[0].s, "PARTY");
    EXPECT_EQ(t[0].x, 18.0f);
    // y grows upwards: the title sits near the top edge, while row 0 starts at y0.
    EXPECT_EQ(t[0].y, y0 + H - 16);
    const struct {
        std::string tag, line;
        float r;
    } rows[] = {{"[T]", "Ann Lv40", 0.4f},
                {"[H]", "Bartholomew-the- Lv9", 0.2f},
                {"[D]", "Cid Lv3", 1.0f},
                {"[N]", "Dan Lv1", 0.7f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[1 + 2 * i].s, rows[i].tag);
        EXPECT_EQ(t[1 + 2 * i].x, 16.0f);
        EXPECT_EQ(t[1 + 2 * i].y, y0 + 26 * i + 14);
        EXPECT_FLOAT_EQ(t[1 + 2 * i].r, rows[i].r);
        EXPECT_EQ(t[2 + 2 * i].s, rows[i].line);
        EXPECT_EQ(t[2 + 2 * i].x, 40.0f);
    }
}

TEST_F(PartyCase, AlonePlayerDrawsNothingAndTwoRefreshTheLocalRow) {
    // The counter is a global that recordFlush only raises, so it starts from zero here.
    g_flushes = 0;
    drawPartyPanel(800, 600, recordFlush);
    EXPECT_EQ(g_flushes, 0);
    partyRefreshSelf(net, nullptr);
    drawPartyPanel(800, 600, recordFlush);
    EXPECT_EQ(g_flushes, 0);

    net.remotePlayers[7].name = "Bob";
    partySyncRemote(net, 7);
    // A wrong name planted in the local row shows whether drawing refreshes it first.
    g_party[0].name = "stale";
    Player p;
    p.hp = 5.0f;
    p.maxHp = 20.0f;
    g_player = &p;
    drawPartyPanel(800, 600, recordFlush);
    ASSERT_EQ(g_flushes, 1);
    EXPECT_EQ(g_party[0].name, "You");  // refreshed before drawing
    const auto q = quads(g_rects);
    ASSERT_EQ(q.size(), 3u + 1u + 4u);
    EXPECT_EQ(q[0].y0, (600 - partyPanelHeight(2)) / 2);
    // Row 0's fill: 5 of 20 hp is a quarter of the 184 wide track, 46.
    EXPECT_FLOAT_EQ(q[5].x1 - q[5].x0, 184.0f * 0.25f);
}

}  // namespace
