#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "core/npc_types.h"

class NpcList;

// Who is near whom during one tick: list indices filed by grid cell, and the
// members of every herd in list order. The answers are candidates only: the
// asker still applies its own test (distance, kind, dead) to the live record,
// so an index that files too much is never wrong, only slower. An NPC with no
// usable position is filed everywhere.
class NeighbourIndex {
public:
    static constexpr float CELL = 4.0f;

    // Files every NPC of the list as it stands.
    void build(const NpcList& npcs);
    // The number of NPCs filed by the last build.
    size_t filed() const { return cellOf.size(); }
    // npcs[i] may have moved since it was filed: files it again.
    void refile(const NpcList& npcs, uint32_t i);

    // Calls f(index) once for every NPC filed in a cell that the square of
    // half-width r around p (in x and z) touches, and for every NPC filed
    // everywhere; in no particular order. A p or r that is not finite gets
    // every index.
    template <class F>
    void forEachNear(const glm::vec3& p, float r, F&& f) const {
        int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
        if (!cellRange(p, r, x0, x1, z0, z1)) {
            for (uint32_t i = 0; i < cellOf.size(); ++i) f(i);
            return;
        }
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx)
                for (const uint32_t i : cells[static_cast<size_t>(cz) * static_cast<size_t>(width) +
                                              static_cast<size_t>(cx)])
                    f(i);
        for (const uint32_t i : everywhere) f(i);
    }
    // The same candidates, nearest cells first: ring by ring of cells around
    // p's cell, those filed everywhere before the first. Before each ring
    // done(d2) is asked, d2 being a bound no one in that ring or beyond lies
    // nearer than (squared, in x and z); true ends the visit. Falls back to
    // forEachNear when p lies off the grid.
    template <class F, class Done>
    void forEachOutward(const glm::vec3& p, float r, F&& f, Done&& done) const {
        if (!outward(p, r, cells, everywhere, f, done)) forEachNear(p, r, f);
    }

    // Where an NPC of a hostile kind stood when last filed, and its index.
    struct FiledHostile {
        glm::vec3 pos;
        uint32_t i;
    };
    // forEachOutward over the NPCs of hostile kinds alone, each handed over
    // as its FiledHostile: a crowd of other creatures costs the visit
    // nothing, and a pile of hostiles is swept without reading one record.
    template <class F, class Done>
    void forEachHostileOutward(const glm::vec3& p, float r, F&& f, Done&& done) const {
        if (outward(p, r, hostileCells, hostileEverywhere, f, done)) return;
        for (const auto& cell : hostileCells)  // off the grid: every one of them
            for (const FiledHostile& h : cell) f(h);
        for (const FiledHostile& h : hostileEverywhere) f(h);
    }
    // Candidates that keep(npc) accepts, in list order, into out (cleared first).
    template <class List, class Keep>
    void near(const List& npcs, const glm::vec3& p, float r, Keep&& keep, std::vector<uint32_t>& out) const {
        out.clear();
        forEachNear(p, r, [&](uint32_t i) {
            if (keep(npcs[i])) out.push_back(i);
        });
        std::sort(out.begin(), out.end());
    }
    // The same candidates in list order, into out (cleared first).
    void near(const glm::vec3& p, float r, std::vector<uint32_t>& out) const;

    // Where npcs[i] stood when last filed, its kind and whether that kind is
    // hostile (kinds do not change during a tick): read without touching the record.
    const glm::vec3& filedPos(uint32_t i) const { return filedAt[i]; }
    MobKind filedKind(uint32_t i) const { return kinds[i]; }
    bool hostileKind(uint32_t i) const { return hostile[i] != 0; }
    // The indices of the villagers (Humans) in list order: no NPC changes its
    // kind during a tick.
    const std::vector<uint32_t>& villagers() const { return humans; }
    // The indices of the NPCs that carried this herd id when filed, in list
    // order (empty for NO_NPC or an unknown herd).
    std::pair<const uint32_t*, const uint32_t*> herd(NpcId herdId) const;

private:
    static constexpr uint32_t EVERYWHERE = 0xFFFFFFFFu;
    // Positions beyond this many blocks from the origin are filed everywhere.
    static constexpr float FAR = 1.0e6f;

    uint32_t cellFor(const glm::vec3& p) const;
    bool onGrid(const glm::vec3& p) const {
        return p.x >= originX && p.z >= originZ && p.x < originX + cellSize * static_cast<float>(width) &&
               p.z < originZ + cellSize * static_cast<float>(depth);
    }
    bool cellRange(const glm::vec3& p, float r, int& x0, int& x1, int& z0, int& z1) const;
    void place(uint32_t i, uint32_t cell);
    void unplace(uint32_t i, uint32_t cell);

    // The ring walk of forEachOutward over one table of cells; false, having
    // visited nothing, when p lies off the grid.
    template <class Entry, class F, class Done>
    bool outward(const glm::vec3& p, float r, const std::vector<std::vector<Entry>>& table,
                 const std::vector<Entry>& anywhere, F&& f, Done&& done) const {
        int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
        if (!cellRange(p, r, x0, x1, z0, z1) || !onGrid(p)) return false;
        for (const Entry& e : anywhere) f(e);
        const int cx = static_cast<int>((p.x - originX) / cellSize), cz = static_cast<int>((p.z - originZ) / cellSize);
        const int rings = std::max({cx - x0, x1 - cx, cz - z0, z1 - cz});
        for (int k = 0; k <= rings; ++k) {
            // A block short of the ring, for the rounding of the cell arithmetic.
            const float gap = std::max(0.0f, static_cast<float>(k - 1) * cellSize - 1.0f);
            if (done(gap * gap)) return true;
            for (int z = cz - k; z <= cz + k; ++z) {
                if (z < z0 || z > z1) continue;
                const bool edge = z == cz - k || z == cz + k;
                for (int x = cx - k; x <= cx + k; x += edge ? 1 : 2 * k) {
                    if (x >= x0 && x <= x1)
                        for (const Entry& e :
                             table[static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x)])
                            f(e);
                    if (k == 0) break;
                }
            }
        }
        return true;
    }

    float originX = 0.0f, originZ = 0.0f, cellSize = CELL;
    int width = 1, depth = 1;
    std::vector<std::vector<uint32_t>> cells;
    std::vector<uint32_t> everywhere;
    std::vector<uint32_t> cellOf;  // per index: its cell or EVERYWHERE
    std::vector<uint32_t> humans;
    std::vector<glm::vec3> filedAt;
    std::vector<MobKind> kinds;
    std::vector<uint8_t> hostile;
    // The hostile kinds again, by the same cells, packed with where they stand.
    std::vector<std::vector<FiledHostile>> hostileCells;
    std::vector<FiledHostile> hostileEverywhere;
    std::vector<uint32_t> hostileSlot;  // per hostile index: its place in its cell
    std::vector<std::pair<NpcId, uint32_t>> herds;  // (herd id, index), sorted
    std::vector<NpcId> herdKeys;                    // herds' ids, ...
    std::vector<uint32_t> herdMembers;              // ... and indices, apart
};
