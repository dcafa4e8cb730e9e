/*
 * Finds the nearest thing the view ray meets within STRIKE_REACH. Both pickers build a box for
 * each candidate, pass it to rayEntersBox and keep the smallest entry distance, so creatures and
 * players share one reach and one tie rule. The pick refers into the caller's list and holds only
 * while that list is unchanged.
 */
#include "input/combat/view_pick.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "net/network.h"
#include "npc/npc_manager.h"

namespace {
constexpr float NOT_YET = STRIKE_REACH + 1.0f;  // worse than any hit
}

bool rayEntersBox(glm::vec3 eye, glm::vec3 dir, glm::vec3 lo, glm::vec3 hi, float& entry) {
    float tIn = 0.0f, tOut = STRIKE_REACH;
    for (int a = 0; a < 3; ++a) {
        // A nearly flat direction gets a huge factor instead of a division by zero: with the eye
        // between the two faces the span stays as it was, outside them the span empties and the
        // ray misses.
        const float inv = std::fabs(dir[a]) <= 1e-6f ? 1e30f : 1.0f / dir[a];
        float t1 = (lo[a] - eye[a]) * inv, t2 = (hi[a] - eye[a]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // Each axis narrows the span shared by all three. With the eye at 0, direction 1 and faces
        // at 2 and 3, the span 0 to 8 becomes 2 to 3.
        tOut = std::min(tOut, t2);
        tIn = std::max(tIn, t1);
        if (tIn > tOut) return false;
    }
    entry = tIn;
    return true;
}

void creatureBox(const NPC& npc, glm::vec3& lo, glm::vec3& hi) {
    const MobDesc& d = mobDesc(npc.kind);
    const float w = d.scale * d.width / 2.0f + 0.15f;
    lo = glm::vec3(npc.pos.x - w, npc.pos.y - 0.1f, npc.pos.z - w);
    hi = glm::vec3(npc.pos.x + w, npc.pos.y + d.scale * d.height + 0.2f, npc.pos.z + w);
}

CreaturePick pickCreature(NpcList& npcs, glm::vec3 eye, glm::vec3 dir, bool leftPress) {
    CreaturePick best;
    float bestT = NOT_YET;
    for (size_t i = 0; i < npcs.size(); ++i) {
        NPC& n = npcs[i];
        if (n.dead) continue;
        if (leftPress && n.isCompanion && n.owner == 0) continue;
        glm::vec3 lo, hi;
        creatureBox(n, lo, hi);
        float t = 0.0f;
        if (rayEntersBox(eye, dir, lo, hi, t) && t < bestT) {
            bestT = t;
            best = CreaturePick{&n, i, t};
        }
    }
    return best;
}

int pickPlayer(const std::vector<RemotePlayerRef>& players, glm::vec3 eye, glm::vec3 dir) {
    const Network& net = Network::get();
    const bool skipOwn = net.isJoined() && !net.isHosting();
    int best = -1;
    float bestT = NOT_YET;
    for (size_t i = 0; i < players.size(); ++i) {
        const RemotePlayerRef& p = players[i];
        if (skipOwn && p.id == net.localId) continue;
        // The position is taken at eye height, so the box reaches 1.62 down and 0.18 up, 1.8 tall
        // in all.
        const glm::vec3 lo(p.pos.x - 0.35f, p.pos.y - 1.62f, p.pos.z - 0.35f);
        const glm::vec3 hi(p.pos.x + 0.35f, p.pos.y + 0.18f, p.pos.z + 0.35f);
        float t = 0.0f;
        if (rayEntersBox(eye, dir, lo, hi, t) && t < bestT) {
            bestT = t;
            best = static_cast<int>(i);
        }
    }
    return best;
}
