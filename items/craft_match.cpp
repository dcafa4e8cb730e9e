// The crafting grid's matcher and taking its result.
#include "items/craft_match.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <vector>

#include "items/item_notice.h"

namespace {

// The grid functions take a reference to an array of exactly N slots, so a grid of another size
// does not compile. Cells are numbered row by row: row r, column c is cell r * 3 + c.
constexpr int N = PlayerInventory::GRID_SLOTS;

// A cell holding an item has B_AIR as its block and so fails here. That is why items lying in the
// grid neither block a break-down nor disturb a pattern.
bool isBlockCell(const BagSlot& s) { return s.block != B_AIR && s.count >= 1; }

// The part of a recipe its worth depends on: pattern, output block and count.
struct RecipeWorthKey {
    uint16_t grid[9];
    uint16_t outputBlock;
    int32_t outputCount;
    bool operator==(const RecipeWorthKey&) const = default;
};

RecipeWorthKey worthKey(const CraftRecipe& r) {
    RecipeWorthKey k{};
    std::copy(std::begin(r.grid), std::end(r.grid), k.grid);
    k.outputBlock = r.outputBlock;
    k.outputCount = r.outputCount;
    return k;
}

// Compares entry by entry in table order, so a reordered table counts as changed too and is priced
// again.
bool sameWorthContent(const std::vector<RecipeWorthKey>& keys, const std::vector<CraftRecipe>& recipes) {
    if (keys.size() != recipes.size()) return false;
    for (size_t i = 0; i < keys.size(); ++i)
        if (!(keys[i] == worthKey(recipes[i]))) return false;
    return true;
}

// Worth of every block the recipes name. Kept for the table's content, not its
// length: a recipe changed in place (mods can) must not keep its old worth.
struct WorthTable {
    bool built = false;
    std::vector<RecipeWorthKey> builtFor;
    std::unordered_map<uint16_t, double> worth;  // made blocks only; others are worth 1
};

// Returns the one static table, pricing it again only when the recipes differ from those it was
// built for. The reference stays tied to that table: a later call with other recipes rewrites what
// it shows, so read the number out at once as craftWorth does.
const WorthTable& worthTable(const std::vector<CraftRecipe>& recipes) {
    static WorthTable t;
    if (t.built && sameWorthContent(t.builtFor, recipes)) return t;
    t.worth.clear();
    const double inf = std::numeric_limits<double>::infinity();
    // Made blocks start at infinity, so a recipe using a block not yet priced costs infinity as
    // well and cannot win. Blocks that can only be made from each other never get a finite price.
    for (const CraftRecipe& r : recipes)
        if (r.outputBlock != 0 && r.outputCount > 0) t.worth[r.outputBlock] = inf;
    auto value = [&](uint16_t b) {
        auto it = t.worth.find(b);
        return it == t.worth.end() ? 1.0 : it->second;
    };
    // Cheapest-cost relaxation; every cost is positive, so it settles within
    // one pass per recipe.
    for (size_t pass = 0; pass <= recipes.size(); ++pass) {
        bool changed = false;
        for (const CraftRecipe& r : recipes) {
            if (r.outputBlock == 0 || r.outputCount <= 0) continue;
            double sum = 0.0;
            for (uint16_t c : r.grid)
                if (c != 0) sum += value(c);
            // If one raw block gives 4 planks, a plank costs 1 / 4 = 0.25; if 2 planks then give 4
            // of another block, that one costs 0.5 / 4 = 0.125.
            const double each = sum / r.outputCount;
            double& cur = t.worth[r.outputBlock];
            // The tiny margin keeps rounding noise from counting as a change and causing needless
            // passes. Against infinity any finite cost wins, while infinity against infinity
            // changes nothing.
            if (each < cur * (1.0 - 1e-12)) {
                cur = each;
                changed = true;
            }
        }
        if (!changed) break;
    }
    // The snapshot is taken along with the new prices; without it the next call would compare
    // against the old recipes and price everything again.
    t.builtFor.clear();
    for (const CraftRecipe& r : recipes) t.builtFor.push_back(worthKey(r));
    t.built = true;
    return t;
}

// Undoes the first recipe in the table that makes the block, even if a later one is cheaper. Needs
// exactly one block cell, holding at least one full output of that recipe. It writes to out only
// once every test has passed.
bool tryBreakDown(const BagSlot (&grid)[N], const std::vector<CraftRecipe>& recipes, CraftResult& out) {
    int cell = -1;
    for (int i = 0; i < N; ++i) {
        if (!isBlockCell(grid[i])) continue;
        if (cell >= 0) return false;  // more than one block cell
        cell = i;
    }
    if (cell < 0) return false;
    const BagSlot& s = grid[cell];
    const CraftRecipe* r = nullptr;
    for (const CraftRecipe& c : recipes)
        if (c.outputBlock == s.block && c.outputCount > 0) {
            r = &c;
            break;
        }
    if (!r || s.count < r->outputCount) return false;
    // Only the first ingredient kind in the pattern is given back, once for each cell it fills;
    // other ingredients are lost.
    uint16_t first = 0;
    for (uint16_t c : r->grid)
        if (c != 0) {
            first = c;
            break;
        }
    if (first == 0) return false;
    int n = 0;
    for (uint16_t c : r->grid)
        if (c == first) ++n;
    const double given = n * craftWorth(recipes, first);
    const double taken = r->outputCount * craftWorth(recipes, s.block);
    // Say the first recipe turns 2 raw blocks into 4, while a later one needs only 1 for the same
    // 4. Each is then worth 0.25, so breaking down 4 would give 2 for a worth of 1, and it is
    // refused. The margin lets an equal trade through despite rounding, such as thirds.
    if (given > taken * (1.0 + 1e-9)) return false;
    out.output.block = static_cast<BlockType>(first);
    out.output.count = n;
    out.name = "BREAK DOWN: " + r->name;
    out.kind = CraftMatch::BreakDown;
    out.breakDownCell = cell;
    out.breakDownTake = r->outputCount;
    return true;
}

// Counts cells, not pieces: four fragments stacked in one cell count as one. Any other filled
// cell, block or item, rules the map out, unlike in patterns.
bool tryTreasureMap(const BagSlot (&grid)[N], CraftResult& out) {
    int fragments = 0;
    for (const BagSlot& s : grid) {
        if (s.count < 1) continue;
        if (s.block == B_AIR && s.item == IT_MAP_FRAGMENT)
            ++fragments;
        else
            return false;
    }
    if (fragments != 4) return false;
    out.output.item = IT_TREASURE_MAP;
    out.output.count = 1;
    out.name = "TREASURE MAP";
    out.kind = CraftMatch::TreasureMap;
    return true;
}

// The bounding box of the non-empty cells of a 3 x 3 pattern.
struct Box {
    // Starts inside out, so the first filled cell sets all four edges, and r1 stays -1 when there
    // is none.
    int r0 = 3, c0 = 3, r1 = -1, c1 = -1;
    bool empty() const { return r1 < 0; }
};

template <class Cell> Box boxOf(const Cell& cellAt) {
    Box b;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (cellAt(r, c) != 0) {
                b.r0 = std::min(b.r0, r);
                b.c0 = std::min(b.c0, c);
                b.r1 = std::max(b.r1, r);
                b.c1 = std::max(b.c1, c);
            }
    return b;
}

// Both patterns are compared from their own top left corner. A grid filled at (1,1) and (2,1) is a
// box 2 high and 1 wide and fits a recipe drawn at (0,0) and (1,0). Gaps inside the box must match
// as well, mirrored patterns do not, and the first fitting recipe wins.
bool tryShaped(const BagSlot (&grid)[N], const std::vector<CraftRecipe>& recipes, CraftResult& out) {
    auto gridAt = [&](int r, int c) -> uint16_t {
        const BagSlot& s = grid[r * 3 + c];
        return isBlockCell(s) ? s.block : 0;
    };
    const Box gb = boxOf(gridAt);
    if (gb.empty()) return false;
    const int h = gb.r1 - gb.r0 + 1, w = gb.c1 - gb.c0 + 1;
    for (const CraftRecipe& rec : recipes) {
        auto recAt = [&](int r, int c) -> uint16_t { return rec.grid[r * 3 + c]; };
        const Box rb = boxOf(recAt);
        if (rb.empty() || rb.r1 - rb.r0 + 1 != h || rb.c1 - rb.c0 + 1 != w) continue;
        bool same = true;
        for (int r = 0; r < h && same; ++r)
            for (int c = 0; c < w && same; ++c)
                same = gridAt(gb.r0 + r, gb.c0 + c) == recAt(rb.r0 + r, rb.c0 + c);
        if (!same) continue;
        // An item output takes precedence: when outputItem is set, outputBlock is not looked at.
        if (rec.outputItem != 0) {
            out.output.item = static_cast<ItemType>(rec.outputItem);
        } else {
            out.output.block = static_cast<BlockType>(rec.outputBlock);
        }
        out.output.count = rec.outputCount;
        out.name = rec.name;
        out.kind = CraftMatch::Shaped;
        return true;
    }
    return false;
}

}  // namespace

double craftWorth(const std::vector<CraftRecipe>& recipes, uint16_t block) {
    const WorthTable& t = worthTable(recipes);
    auto it = t.worth.find(block);
    return it == t.worth.end() ? 1.0 : it->second;
}

// The order decides when several could fit. A lone block is first tried as a break-down, and a
// one-block recipe gets its turn only when that is refused, for example because no recipe makes
// the block.
CraftResult matchCraftGrid(const BagSlot (&grid)[N], const std::vector<CraftRecipe>& recipes) {
    CraftResult r;
    if (tryBreakDown(grid, recipes, r)) return r;
    r = CraftResult{};
    if (tryTreasureMap(grid, r)) return r;
    r = CraftResult{};
    if (tryShaped(grid, recipes, r)) return r;
    return CraftResult{};
}

// Refreshes the stored output, name and kind from the grid. takeCraftOutput does not rely on them
// but matches again.
void PlayerInventory::updateCraftOutput() {
    CraftResult r = matchCraftGrid(craftGrid, getMutableCraftingRecipes());
    craftOutput = r.output;
    craftOutputName = r.name;
    craftMatch = r.kind;
}

// r must come from matching this same grid, unchanged since: the break-down cell is used as an
// index unchecked, and its count was tested by the match. Breaking down 4 out of a cell of 10
// leaves 6.
void consumeCraftGrid(BagSlot (&grid)[PlayerInventory::GRID_SLOTS], const CraftResult& r) {
    // Only what the recipe used is taken: an unrelated item lying beside the
    // pattern stays where it is.
    auto takeFrom = [](BagSlot& s, int n) {
        s.count -= n;
        if (s.count <= 0) s.clear();
    };
    switch (r.kind) {
        case CraftMatch::BreakDown:
            takeFrom(grid[r.breakDownCell], r.breakDownTake);
            break;
        case CraftMatch::TreasureMap:
            for (BagSlot& s : grid)
                if (s.count >= 1 && s.item == IT_MAP_FRAGMENT) takeFrom(s, 1);
            break;
        case CraftMatch::Shaped:
            for (BagSlot& s : grid)
                if (isBlockCell(s)) takeFrom(s, 1);
            break;
        case CraftMatch::None:
            break;
    }
}

bool PlayerInventory::takeCraftOutput() {
    const CraftResult r = matchCraftGrid(craftGrid, getMutableCraftingRecipes());
    if (r.kind == CraftMatch::None || r.output.empty()) {
        updateCraftOutput();
        return false;
    }
    // Room is tested before anything moves, so a full bag leaves both the grid and the offered
    // output as they were.
    if (!canTake(r.output)) {
        bagMessage = "No space in bag!";
        itemNotice("No space in bag!");
        return false;
    }
    addStack(r.output);
    consumeCraftGrid(craftGrid, r);
    bagMessage.clear();
    updateCraftOutput();
    return true;
}
