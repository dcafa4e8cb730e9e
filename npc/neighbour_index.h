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
//
// The NPCs are filed three ways: all of them, the calm kinds alone and the
// hostile kinds alone. A horde chasing the player piles up around it, so the
// hostile kinds go on a finer grid: guard duty then sifts the pile a block at
// a time, and an asker after calm kinds (livestock, a mate) never sees it.
class NeighbourIndex {
public:
    static constexpr float CELL = 4.0f;
    static constexpr float HOSTILE_CELL = 1.0f;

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
        if (!inCells(grid, p, r, cells, everywhere, f))
            for (uint32_t i = 0; i < cellOf.size(); ++i) f(i);
    }
    // The same candidates, nearest cells first: ring by ring of cells around
    // p's cell, those filed everywhere before the first. Before each ring
    // done(d2) is asked, d2 being a bound no one in that ring or beyond lies
    // nearer than (squared, in x and z); true ends the visit. Before each
    // cell past p's own it is asked again with that cell's bound: true passes
    // the cell by. Falls back to forEachNear when p lies off the grid.
    template <class F, class Done>
    void forEachOutward(const glm::vec3& p, float r, F&& f, Done&& done) const {
        if (!outward(grid, p, r, cells, everywhere, f, done)) forEachNear(p, r, f);
    }

    // Whether the index files this kind with the hostiles.
    static bool filedAsHostile(MobKind kind);

    // forEachNear and forEachOutward over the NPCs of calm (not hostile)
    // kinds alone: a pile of hostiles nearby costs the visit nothing.
    template <class F>
    void forEachCalmNear(const glm::vec3& p, float r, F&& f) const {
        if (!inCells(grid, p, r, calmCells, calmEverywhere, f))
            for (uint32_t i = 0; i < cellOf.size(); ++i)
                if (!hostile[i]) f(i);
    }
    template <class F, class Done>
    void forEachCalmOutward(const glm::vec3& p, float r, F&& f, Done&& done) const {
        if (!outward(grid, p, r, calmCells, calmEverywhere, f, done)) forEachCalmNear(p, r, f);
    }

    // Where an NPC of a hostile kind stood when last filed, and its index.
    struct FiledHostile {
        glm::vec3 pos;
        uint32_t i;
    };
    // forEachNear and forEachOutward over the NPCs of hostile kinds alone,
    // on their finer grid, each handed over as its FiledHostile: a crowd of
    // other creatures costs the visit nothing, and a pile of hostiles is
    // swept without reading one record.
    template <class F>
    void forEachHostileNear(const glm::vec3& p, float r, F&& f) const {
        if (!inCells(hostileGrid, p, r, hostileCells, hostileEverywhere, f)) everyHostile(f);
    }
    template <class F, class Done>
    void forEachHostileOutward(const glm::vec3& p, float r, F&& f, Done&& done) const {
        if (!outward(hostileGrid, p, r, hostileCells, hostileEverywhere, f, done)) everyHostile(f);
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

    // One grid of square cells over the crowd's extent.
    struct Grid {
        float originX = 0.0f, originZ = 0.0f, cellSize = CELL;
        int width = 1, depth = 1;
        // The square of blocks from (minX, minZ) to (maxX, maxZ) in cells of at
        // least `cell` blocks, at most MAX_SIDE a side.
        void fit(float minX, float maxX, float minZ, float maxZ, float cell);
        size_t count() const { return static_cast<size_t>(width) * static_cast<size_t>(depth); }
        uint32_t cellFor(const glm::vec3& p) const;
        bool onGrid(const glm::vec3& p) const {
            return p.x >= originX && p.z >= originZ && p.x < originX + cellSize * static_cast<float>(width) &&
                   p.z < originZ + cellSize * static_cast<float>(depth);
        }
        bool cellRange(const glm::vec3& p, float r, int& x0, int& x1, int& z0, int& z1) const;
        // What the float arithmetic of filing may have moved a cell's border
        // by, for a question from p.
        float slack(const glm::vec3& p) const;
        // How far p (on the grid, in cell (cx, cz)) lies inside its cell, less
        // the slack: everyone filed k rings out lies at least (k - 1) cells
        // and this far away.
        float inset(const glm::vec3& p, int cx, int cz, float slack) const;
        // Squared, how near to p (on the grid) anyone filed in cell (x, z) can be.
        float nearest2(const glm::vec3& p, int x, int z, float slack) const;
    };

    // Files npcs[i] by filedAt[i]: with every NPC and the calm or the hostile kinds.
    void place(uint32_t i);
    void placeCell(uint32_t i, uint32_t cell);
    void unplaceCell(uint32_t i);
    void placeHostile(uint32_t i, uint32_t cell);
    void unplaceHostile(uint32_t i);

    // Every entry of table in the cells the square around p touches, then
    // those filed anywhere; false, having visited nothing, when p or r is
    // not usable.
    template <class Entry, class F>
    static bool inCells(const Grid& g, const glm::vec3& p, float r, const std::vector<std::vector<Entry>>& table,
                        const std::vector<Entry>& anywhere, F&& f) {
        int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
        if (!g.cellRange(p, r, x0, x1, z0, z1)) return false;
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx)
                for (const Entry& e :
                     table[static_cast<size_t>(cz) * static_cast<size_t>(g.width) + static_cast<size_t>(cx)])
                    f(e);
        for (const Entry& e : anywhere) f(e);
        return true;
    }
    // The ring walk of the outward visits over one table of cells; false,
    // having visited nothing, when p lies off the grid.
    template <class Entry, class F, class Done>
    static bool outward(const Grid& g, const glm::vec3& p, float r, const std::vector<std::vector<Entry>>& table,
                        const std::vector<Entry>& anywhere, F&& f, Done&& done) {
        int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
        if (!g.cellRange(p, r, x0, x1, z0, z1) || !g.onGrid(p)) return false;
        for (const Entry& e : anywhere) f(e);
        const int cx = std::min(g.width - 1, static_cast<int>((p.x - g.originX) / g.cellSize));
        const int cz = std::min(g.depth - 1, static_cast<int>((p.z - g.originZ) / g.cellSize));
        const int rings = std::max({cx - x0, x1 - cx, cz - z0, z1 - cz});
        const float slack = g.slack(p), inset = g.inset(p, cx, cz, slack);
        for (int k = 0; k <= rings; ++k) {
            const float gap = k == 0 ? 0.0f : std::max(0.0f, static_cast<float>(k - 1) * g.cellSize + inset);
            if (done(gap * gap)) return true;
            for (int z = cz - k; z <= cz + k; ++z) {
                if (z < z0 || z > z1) continue;
                const bool edge = z == cz - k || z == cz + k;
                for (int x = cx - k; x <= cx + k; x += edge ? 1 : 2 * k) {
                    if (x >= x0 && x <= x1) {
                        const auto& cell =
                            table[static_cast<size_t>(z) * static_cast<size_t>(g.width) + static_cast<size_t>(x)];
                        // A cell of the ring wholly farther than the nearest found is passed by.
                        if (!cell.empty() && (k == 0 || !done(g.nearest2(p, x, z, slack))))
                            for (const Entry& e : cell) f(e);
                    }
                    if (k == 0) break;
                }
            }
        }
        return true;
    }
    // Every hostile, as filed.
    template <class F>
    void everyHostile(F&& f) const {
        for (uint32_t i = 0; i < cellOf.size(); ++i)
            if (hostile[i]) f(FiledHostile{filedAt[i], i});
    }

    Grid grid;         // every NPC, and the calm kinds again
    Grid hostileGrid;  // the same extent in finer cells: the hostile kinds
    std::vector<std::vector<uint32_t>> cells;
    std::vector<uint32_t> everywhere;
    std::vector<uint32_t> cellOf;  // per index: its cell or EVERYWHERE
    std::vector<std::vector<uint32_t>> calmCells;
    std::vector<uint32_t> calmEverywhere;
    std::vector<uint32_t> humans;
    std::vector<glm::vec3> filedAt;
    std::vector<MobKind> kinds;
    std::vector<uint8_t> hostile;
    // The hostile kinds again, by hostileGrid's cells, packed with where they stand.
    std::vector<std::vector<FiledHostile>> hostileCells;
    std::vector<FiledHostile> hostileEverywhere;
    std::vector<uint32_t> hostileCellOf;  // per hostile index: its hostileGrid cell or EVERYWHERE
    std::vector<uint32_t> hostileSlot;    // per hostile index: its place in its cell
    std::vector<uint32_t> hostileUsed;    // the hostile cells filled since the last build
    std::vector<std::pair<NpcId, uint32_t>> herds;  // (herd id, index), sorted
    std::vector<NpcId> herdKeys;                    // herds' ids, ...
    std::vector<uint32_t> herdMembers;              // ... and indices, apart
};
