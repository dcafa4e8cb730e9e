// The tick's neighbour index: a grid over the crowd's extent, rebuilt once a
// tick, so "who is near" costs what the neighbourhood holds, not the list.
#include "npc/neighbour_index.h"

#include <algorithm>
#include <cmath>

#include "npc/npc_manager.h"

namespace {

// Past this many cells a side the cells grow instead: a crowd spread thin
// over a huge area keeps a small grid.
constexpr int MAX_SIDE = 256;

bool usable(float v, float far) { return std::isfinite(v) && std::fabs(v) <= far; }

}  // namespace

void NeighbourIndex::build(const NpcList& npcs) {
    const size_t n = npcs.size();
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& p = npcs[i].pos;
        if (!usable(p.x, FAR) || !usable(p.z, FAR)) continue;
        if (!any) {
            minX = maxX = p.x;
            minZ = maxZ = p.z;
            any = true;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    originX = minX;
    originZ = minZ;
    const float span = std::max(maxX - minX, maxZ - minZ);
    cellSize = std::max(CELL, span / static_cast<float>(MAX_SIDE - 1));
    width = std::min(MAX_SIDE, static_cast<int>((maxX - minX) / cellSize) + 1);
    depth = std::min(MAX_SIDE, static_cast<int>((maxZ - minZ) / cellSize) + 1);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(depth);
    if (cells.size() < count) cells.resize(count);
    if (hostileCells.size() < count) hostileCells.resize(count);
    for (size_t c = 0; c < count; ++c) {
        cells[c].clear();
        hostileCells[c].clear();
    }
    // The table keeps its size (and the lists their memory) from tick to
    // tick; the cells past this grid's count are empty.
    for (size_t c = count; c < hostileCells.size(); ++c) hostileCells[c].clear();
    everywhere.clear();
    hostileEverywhere.clear();
    cellOf.assign(n, EVERYWHERE);
    herds.clear();
    humans.clear();
    filedAt.resize(n);
    kinds.resize(n);
    hostile.resize(n);
    hostileSlot.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const NPC& o = npcs[i];
        filedAt[i] = o.pos;
        kinds[i] = o.kind;
        hostile[i] = validMobKind(kindIndex(o.kind)) && mobDesc(o.kind).disposition == Hostile;
        if (o.kind == MobKind::Human) humans.push_back(static_cast<uint32_t>(i));
        const uint32_t c = cellFor(o.pos);
        cellOf[i] = c;
        place(static_cast<uint32_t>(i), c);
        if (o.herdId != NO_NPC) herds.emplace_back(o.herdId, static_cast<uint32_t>(i));
    }
    std::sort(herds.begin(), herds.end());
    herdKeys.clear();
    herdMembers.clear();
    for (const auto& [id, i] : herds) {
        herdKeys.push_back(id);
        herdMembers.push_back(i);
    }
}

uint32_t NeighbourIndex::cellFor(const glm::vec3& p) const {
    if (!usable(p.x, FAR) || !usable(p.z, FAR)) return EVERYWHERE;
    // Clamped: whoever has walked off the grid since the build stays in the
    // edge cell, which every question reaching that edge also looks in.
    const float fx = std::clamp((p.x - originX) / cellSize, 0.0f, static_cast<float>(width - 1));
    const float fz = std::clamp((p.z - originZ) / cellSize, 0.0f, static_cast<float>(depth - 1));
    return static_cast<uint32_t>(static_cast<int>(fz) * width + static_cast<int>(fx));
}

bool NeighbourIndex::cellRange(const glm::vec3& p, float r, int& x0, int& x1, int& z0, int& z1) const {
    if (!usable(p.x, FAR) || !usable(p.z, FAR) || !std::isfinite(r)) return false;
    // One block more than asked: the askers' own distance tests round in
    // ways the grid's arithmetic does not.
    const float reach = std::fabs(r) + 1.0f;
    auto axis = [this](float v, int side) {
        return static_cast<int>(std::clamp(v / cellSize, 0.0f, static_cast<float>(side - 1)));
    };
    x0 = axis(p.x - reach - originX, width);
    x1 = axis(p.x + reach - originX, width);
    z0 = axis(p.z - reach - originZ, depth);
    z1 = axis(p.z + reach - originZ, depth);
    return true;
}

void NeighbourIndex::place(uint32_t i, uint32_t cell) {
    if (cell == EVERYWHERE) everywhere.push_back(i);
    else cells[cell].push_back(i);
    if (!hostile[i]) return;
    std::vector<FiledHostile>& h = cell == EVERYWHERE ? hostileEverywhere : hostileCells[cell];
    hostileSlot[i] = static_cast<uint32_t>(h.size());
    h.push_back({filedAt[i], i});
}

void NeighbourIndex::unplace(uint32_t i, uint32_t cell) {
    std::vector<uint32_t>& v = cell == EVERYWHERE ? everywhere : cells[cell];
    const auto it = std::find(v.begin(), v.end(), i);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
    if (!hostile[i]) return;
    std::vector<FiledHostile>& h = cell == EVERYWHERE ? hostileEverywhere : hostileCells[cell];
    const uint32_t slot = hostileSlot[i];
    if (slot >= h.size() || h[slot].i != i) return;
    h[slot] = h.back();
    hostileSlot[h[slot].i] = slot;
    h.pop_back();
}

void NeighbourIndex::refile(const NpcList& npcs, uint32_t i) {
    if (i >= cellOf.size() || i >= npcs.size()) return;
    filedAt[i] = npcs[i].pos;
    const uint32_t c = cellFor(npcs[i].pos);
    if (hostile[i] && c == cellOf[i]) {
        std::vector<FiledHostile>& h = c == EVERYWHERE ? hostileEverywhere : hostileCells[c];
        if (hostileSlot[i] < h.size() && h[hostileSlot[i]].i == i) h[hostileSlot[i]].pos = filedAt[i];
    }
    if (c == cellOf[i]) return;
    unplace(i, cellOf[i]);
    place(i, c);
    cellOf[i] = c;
}

void NeighbourIndex::near(const glm::vec3& p, float r, std::vector<uint32_t>& out) const {
    out.clear();
    forEachNear(p, r, [&out](uint32_t i) { out.push_back(i); });
    std::sort(out.begin(), out.end());
}

std::pair<const uint32_t*, const uint32_t*> NeighbourIndex::herd(NpcId herdId) const {
    if (herdId == NO_NPC) return {nullptr, nullptr};
    const auto range = std::equal_range(herdKeys.begin(), herdKeys.end(), herdId);
    const uint32_t* base = herdMembers.data();
    return {base + (range.first - herdKeys.begin()), base + (range.second - herdKeys.begin())};
}
