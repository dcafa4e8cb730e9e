// The tick's neighbour index: grids over the crowd's extent, rebuilt once a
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

bool NeighbourIndex::filedAsHostile(MobKind kind) {
    return validMobKind(kindIndex(kind)) && mobDesc(kind).disposition == Hostile;
}

void NeighbourIndex::Grid::fit(float minX, float maxX, float minZ, float maxZ, float cell) {
    originX = minX;
    originZ = minZ;
    const float span = std::max(maxX - minX, maxZ - minZ);
    cellSize = std::max(cell, span / static_cast<float>(MAX_SIDE - 1));
    width = std::min(MAX_SIDE, static_cast<int>((maxX - minX) / cellSize) + 1);
    depth = std::min(MAX_SIDE, static_cast<int>((maxZ - minZ) / cellSize) + 1);
}

uint32_t NeighbourIndex::Grid::cellFor(const glm::vec3& p) const {
    if (!usable(p.x, FAR) || !usable(p.z, FAR)) return EVERYWHERE;
    // Clamped: whoever has walked off the grid since the build stays in the
    // edge cell, which every question reaching that edge also looks in.
    const float fx = std::clamp((p.x - originX) / cellSize, 0.0f, static_cast<float>(width - 1));
    const float fz = std::clamp((p.z - originZ) / cellSize, 0.0f, static_cast<float>(depth - 1));
    return static_cast<uint32_t>(static_cast<int>(fz) * width + static_cast<int>(fx));
}

bool NeighbourIndex::Grid::cellRange(const glm::vec3& p, float r, int& x0, int& x1, int& z0, int& z1) const {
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

float NeighbourIndex::Grid::slack(const glm::vec3& p) const {
    // Filing divides a float position by the cell size: near a border it may
    // land a cell off. The slack covers that error many times over, from a
    // grid by the origin (a ten-thousandth of a block) to one a million
    // blocks out (a few blocks).
    const float reach = std::fabs(originX) + std::fabs(originZ) +
                        cellSize * static_cast<float>(width + depth + 2) + std::fabs(p.x) + std::fabs(p.z);
    return 1.0e-4f + 1.0e-6f * reach;
}

float NeighbourIndex::Grid::inset(const glm::vec3& p, int cx, int cz, float slack) const {
    const float x0 = originX + static_cast<float>(cx) * cellSize, z0 = originZ + static_cast<float>(cz) * cellSize;
    return std::min({p.x - x0, x0 + cellSize - p.x, p.z - z0, z0 + cellSize - p.z}) - slack;
}

float NeighbourIndex::Grid::nearest2(const glm::vec3& p, int x, int z, float slack) const {
    // Whoever walked off the grid is filed in an edge cell but stands beyond
    // its outer border: farther still from p, which stands on the grid.
    const float x0 = originX + static_cast<float>(x) * cellSize, z0 = originZ + static_cast<float>(z) * cellSize;
    const float dx = std::max({0.0f, x0 - p.x - slack, p.x - (x0 + cellSize) - slack});
    const float dz = std::max({0.0f, z0 - p.z - slack, p.z - (z0 + cellSize) - slack});
    return dx * dx + dz * dz;
}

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
    grid.fit(minX, maxX, minZ, maxZ, CELL);
    hostileGrid.fit(minX, maxX, minZ, maxZ, HOSTILE_CELL);
    const size_t count = grid.count();
    if (cells.size() < count) cells.resize(count);
    if (calmCells.size() < count) calmCells.resize(count);
    for (size_t c = 0; c < count; ++c) {
        cells[c].clear();
        calmCells[c].clear();
    }
    // The tables keep their size (and the lists their memory) from tick to
    // tick; no question reads a cell past this grid's count, and of the finer
    // hostile cells only those filled since the last build need emptying.
    if (hostileCells.size() < hostileGrid.count()) hostileCells.resize(hostileGrid.count());
    for (const uint32_t c : hostileUsed) hostileCells[c].clear();
    hostileUsed.clear();
    everywhere.clear();
    calmEverywhere.clear();
    hostileEverywhere.clear();
    cellOf.assign(n, EVERYWHERE);
    hostileCellOf.assign(n, EVERYWHERE);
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
        hostile[i] = filedAsHostile(o.kind);
        if (o.kind == MobKind::Human) humans.push_back(static_cast<uint32_t>(i));
        place(static_cast<uint32_t>(i));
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

void NeighbourIndex::place(uint32_t i) {
    placeCell(i, grid.cellFor(filedAt[i]));
    if (hostile[i]) placeHostile(i, hostileGrid.cellFor(filedAt[i]));
}

void NeighbourIndex::placeCell(uint32_t i, uint32_t cell) {
    cellOf[i] = cell;
    (cell == EVERYWHERE ? everywhere : cells[cell]).push_back(i);
    if (!hostile[i]) (cell == EVERYWHERE ? calmEverywhere : calmCells[cell]).push_back(i);
}

void NeighbourIndex::unplaceCell(uint32_t i) {
    auto drop = [i](std::vector<uint32_t>& v) {
        const auto it = std::find(v.begin(), v.end(), i);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    };
    const uint32_t cell = cellOf[i];
    drop(cell == EVERYWHERE ? everywhere : cells[cell]);
    if (!hostile[i]) drop(cell == EVERYWHERE ? calmEverywhere : calmCells[cell]);
}

void NeighbourIndex::placeHostile(uint32_t i, uint32_t cell) {
    hostileCellOf[i] = cell;
    if (cell != EVERYWHERE && hostileCells[cell].empty()) hostileUsed.push_back(cell);
    std::vector<FiledHostile>& h = cell == EVERYWHERE ? hostileEverywhere : hostileCells[cell];
    hostileSlot[i] = static_cast<uint32_t>(h.size());
    h.push_back({filedAt[i], i});
}

void NeighbourIndex::unplaceHostile(uint32_t i) {
    const uint32_t cell = hostileCellOf[i];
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
    if (const uint32_t c = grid.cellFor(filedAt[i]); c != cellOf[i]) {
        unplaceCell(i);
        placeCell(i, c);
    }
    if (!hostile[i]) return;
    const uint32_t fine = hostileGrid.cellFor(filedAt[i]);
    if (fine != hostileCellOf[i]) {
        unplaceHostile(i);
        placeHostile(i, fine);
        return;
    }
    std::vector<FiledHostile>& h = fine == EVERYWHERE ? hostileEverywhere : hostileCells[fine];
    if (hostileSlot[i] < h.size() && h[hostileSlot[i]].i == i) h[hostileSlot[i]].pos = filedAt[i];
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
