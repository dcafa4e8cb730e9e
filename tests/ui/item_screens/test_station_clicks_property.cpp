// Random clicks on the four stations beside the bag, with opening and closing
// in between, never change what the player holds except where a recipe,
// imbue or enchantment runs.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ui/items/station_layout.h"
#include "items/stations/station_tick.h"
#include "items/items_helpers.h"
#include "ui/items/bag_screen.h"
#include "world/world.h"

namespace {

// The layout and the click handler must get the same window size, or a click computed from a drawn
// rectangle would land somewhere else.
constexpr int STATION_CLICKS_PROPERTY_W = 1280, STATION_CLICKS_PROPERTY_H = 720;

using Totals = std::map<std::pair<int, int>, int64_t>;

// The three overloads give the same goods the same key wherever they lie, so moving a stack from
// the bag to a furnace slot or a socket leaves the map equal. Empty slots are skipped because
// adding a count of zero would still create a map entry and make two equal holdings compare as
// different.
void add(Totals& t, const ItemStack& s) {
    if (!s.empty()) t[{s.block, s.item}] += s.count;
}
void add(Totals& t, const ItemInstance& s) {
    if (s.filled()) t[{0, s.item}] += s.count;
}
// A block in a chest slot is keyed with item 0, whatever its item field holds, so that field
// cannot split one kind of block into two entries.
void add(Totals& t, const ChestSlot& s) {
    if (s.count >= 1 && (s.block != B_AIR || s.item != IT_NONE)) t[{s.block, s.block != B_AIR ? 0 : s.item}] += s.count;
}

struct Rig {
    World world{WorldThreads::None};
    Inventory hotbar;
    PlayerInventory inv;
    const glm::ivec3 at{0, 50, 0};
    Rig() {
        inv.hotbar = &hotbar;
        // The open and close calls on the inventory take no world argument, so the global is set
        // before any of them runs. The destructor clears it again so that it does not outlive this
        // world.
        g_world = &world;
        const ItemStack seed[] = {blocks(B_PLANKS, 40),    blocks(B_WOOD, 7),          blocks(B_STONE, 64),
                                  blocks(B_SAND, 9),       blocks(B_OAK_PLANKS, 12),   items(IT_RUBY, 5),
                                  items(IT_EMERALD, 3),    items(IT_DIAMOND, 2),       items(IT_AMETHYST, 4),
                                  items(IT_ENCHANT_SCROLL, 6), items(IT_IRON_SWORD, 1), items(IT_RARE_HAMMER, 1),
                                  items(IT_LEGENDARY_WAND, 1), items(IT_IRONCAP_HERB, 4), items(IT_BLOODMOSS_HERB, 3),
                                  items(IT_SUNBLOOM_HERB, 2), items(IT_CHOCOLATE_BAR, 2), blocks(B_IRON_ORE, 5),
                                  items(IT_RAW_FISH, 3),   blocks(B_COBBLESTONE, 20)};
        // The seed fills bag slots 0 to 19 without a bounds check, so the bag must have at least
        // as many slots as the list has stacks.
        int i = 0;
        for (const ItemStack& s : seed) inv.bag[i++] = s;
        hotbar.slots[0] = blocks(B_DIRT, 30);
    }
    ~Rig() { g_world = nullptr; }
    // Sums every place a click can put goods, including the cursor and the grids of closed
    // stations. The craft output is left out on purpose: it only shows what the grid could make
    // while the ingredients still lie in the grid, so counting it would count them twice.
    Totals totals() {
        Totals t;
        for (const BagSlot& s : inv.bag) add(t, s);
        for (const HotbarSlot& s : hotbar.slots) add(t, s);
        add(t, inv.cursor);
        for (const BagSlot& s : inv.craftGrid) add(t, s);
        for (const BagSlot& s : inv.uncraftGrid) add(t, s);
        add(t, inv.anvilItem);
        add(t, inv.anvilHammer);
        add(t, inv.anvilGem);
        add(t, inv.enchantItem);
        for (const ItemInstance& g : inv.enchantGems) add(t, g);
        const FurnaceContents& f = world.getFurnace(at);
        add(t, f.input);
        add(t, f.fuel);
        add(t, f.output);
        const CauldronContents& c = world.getCauldron(at);
        // A cauldron slot stores a bare item id with 0 for empty, so each filled slot counts as
        // exactly one herb.
        if (c.herb1) t[{0, c.herb1}] += 1;
        if (c.herb2) t[{0, c.herb2}] += 1;
        return t;
    }
    // Every part the screen drew, and whether a click there may make or use things.
    std::vector<std::pair<PanelRect, bool>> targets() {
        // The layout is built anew on each call because opening or closing a station changes which
        // panel is drawn. The furnace or cauldron is handed over only while its own screen is
        // open.
        const BagLayout l = bagLayout(inv, STATION_CLICKS_PROPERTY_W, STATION_CLICKS_PROPERTY_H, nullptr, inv.furnaceOpen ? &world.getFurnace(at) : nullptr,
                                      inv.cauldronOpen ? &world.getCauldron(at) : nullptr, true);
        std::vector<std::pair<PanelRect, bool>> r;
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) r.push_back({{l.bagSlotX(i), l.bagSlotY(i), 46, 46}, false});
        for (int k = 0; k < 9; ++k) r.push_back({{l.gridSlotX(k), l.gridSlotY(k), 46, 46}, false});
        for (int j = 0; j < Inventory::SLOTS; ++j) r.push_back({{l.hotbarSlotX(j), l.hotbarSlotY(), 46, 46}, false});
        // Taking the output uses up ingredients and yields another item, so totals may change
        // here.
        r.push_back({{l.outputX(), l.outputY(), 46, 46}, true});
        switch (l.station) {
            case BagStation::Furnace: {
                const FurnacePanelLayout f = furnacePanelLayout(l.sx, l.by);
                // The output slot counts as a plain move: nothing ticks the furnace in this test,
                // so no smelting can alter the totals.
                for (const PanelRect& p : {f.input, f.fuel, f.output, f.close}) r.push_back({p, false});
                break;
            }
            case BagStation::Cauldron: {
                const CauldronPanelLayout c = cauldronPanelLayout(l.sx, l.by);
                // The brew button is expected to keep totals too. It only starts a brew, and the
                // herbs would be turned into a potion by ticks that this test does not run.
                for (const PanelRect& p : {c.herb[0], c.herb[1], c.brew, c.close}) r.push_back({p, false});
                break;
            }
            case BagStation::CraftingTable: {
                const CraftingTableLayout c = craftingTableLayout(l.sx, l.by);
                for (int k = 0; k < 9; ++k) r.push_back({c.grid[k], false});
                for (int k = 0; k < 9; ++k) r.push_back({c.deconstruct[k], false});
                r.push_back({c.output, true});
                r.push_back({c.uncraft, true});
                r.push_back({c.close, false});
                break;
            }
            case BagStation::Anvil: {
                const AnvilLayout a = anvilLayout(l.sx, l.by);
                for (const PanelRect& p : a.slot) r.push_back({p, false});
                for (int n = 0; n < 5; ++n) r.push_back({a.row(n), false});
                r.push_back({a.apply, true});
                r.push_back({a.close, false});
                break;
            }
            case BagStation::SpellForge: {
                const EnchantTableLayout e = enchantTableLayout(l.sx, l.by);
                for (const PanelRect& p : e.socket) r.push_back({p, false});
                r.push_back({e.item, true});  // a right click disenchants
                r.push_back({e.enchant, true});
                r.push_back({e.close, false});
                break;
            }
            default:
                break;
        }
        return r;
    }
};

}  // namespace

// Runs 6 seeds of 3000 steps, each seed on a fresh rig. Totals are taken again before every step,
// so a permitted craft simply becomes the baseline for the next step.
TEST(StationClicksProperty, RandomClicksKeepEveryTotal) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Rig g;
        std::mt19937 rng(seed);
        // Plain modulo on the generator gives the same steps with every standard library, which
        // the standard distributions do not promise. A reported seed and step can therefore be
        // replayed. The argument must be above zero.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 3000; ++step) {
            const Totals before = g.totals();
            // Of 100 values, 0 to 3 open a station, 4 and 5 close the screen, 6 is the keyboard
            // toggle and the other 93 click.
            const int what = pick(100);
            bool mayChange = false;
            std::string act;
            if (what < 4) {
                switch (pick(5)) {
                    case 0: g.inv.openFurnace(g.at); act = "open furnace"; break;
                    case 1: g.inv.openCauldron(g.at); act = "open cauldron"; break;
                    case 2: g.inv.openCraftingTable(); act = "open table"; break;
                    case 3: g.inv.openAnvil(); act = "open anvil"; break;
                    default: g.inv.openSpellForge(); act = "open forge"; break;
                }
            } else if (what < 6) {
                g.inv.closeScreen();
                act = "close";
            } else if (what < 7) {
                g.inv.toggleFromKeyboard();
                act = "T";
            } else {
                // With the screen closed there would be no panel to hit. This opening falls inside
                // the compared step, so it must keep the totals as well.
                if (!g.inv.open) g.inv.openFurnace(g.at);
                const auto targets = g.targets();
                const auto& [r, changes] = targets[pick(static_cast<int>(targets.size()))];
                const int button = pick(2);
                mayChange = changes;
                // Layout y runs up from the bottom while mouse y runs down from the top, hence the
                // flip. A 46 high slot at y 100 has its centre at 123, so the click goes to 720 -
                // 123 = 597.
                handleBagMouseButton(g.inv, r.x + r.w / 2, STATION_CLICKS_PROPERTY_H - (r.y + r.h / 2), button, 1, STATION_CLICKS_PROPERTY_W, STATION_CLICKS_PROPERTY_H, nullptr,
                                        g.inv.furnaceOpen ? &g.world.getFurnace(g.at) : nullptr,
                                        g.inv.cauldronOpen ? &g.world.getCauldron(g.at) : nullptr);
                act = "click";
            }
            // A step that may make or use things is not checked at all, so a wrong true in the
            // target list would hide a loss.
            if (!mayChange) {
                ASSERT_EQ(g.totals(), before) << "seed " << seed << " step " << step << " " << act;
            }
        }
    }
}
