// The creative palette: every block and item, filtered by the search text,
// put into the hotbar for free: its presses, keys, wheel and typing.
#include <algorithm>
#include <cctype>

#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "ui/items/creative_layout.h"
#include "ui/items/creative_screen.h"

namespace {

// Changes A to Z alone, whatever the locale; the bytes of multi-byte UTF-8 characters pass through
// as they are.
std::string creativeLowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The needle must already be lower case, since only the name is lowered here. An empty needle
// passes everything, even a null name; otherwise a null name fails before it can be made into a
// string.
bool creativeNamePasses(const std::string& needle, const char* name) {
    return needle.empty() || (name && creativeLowerCase(name).find(needle) != std::string::npos);
}

bool creativeSlotFree(const HotbarSlot& s) { return s.empty(); }

}  // namespace

// Rounds up to whole rows: 70 entries fill seven rows and give 0, 71 need an eighth and give 1.
// Short lists give 0, not a negative row.
int creativeMaxScroll(size_t entries) {
    const int rows = static_cast<int>((entries + 9) / 10);
    return std::max(0, rows - CREATIVE_ROWS);
}

// Made on the first call and kept from then on, so the tab and search text outlast closing the
// screen.
CreativeScreen& creativeScreen() {
    static CreativeScreen screen;
    return screen;
}

// A palette entry is an index into this list, so it must be rebuilt before an entry is looked up.
// Counting from 1 leaves block value 0 out.
void rebuildBlockFilter(CreativeScreen& s) {
    s.blockFilter.clear();
    const std::string needle = creativeLowerCase(s.searchText);
    for (int b = 1; b < BUILTIN_BLOCK_COUNT; ++b)
        if (creativeNamePasses(needle, Inventory::BLOCK_NAMES[b])) s.blockFilter.push_back(static_cast<BlockType>(b));
    // A dynamic block's type is its place in g_dynBlockNames added to BUILTIN_BLOCK_COUNT, so
    // these follow the built-in ones without overlap.
    for (size_t i = 0; i < g_dynBlockNames.size(); ++i)
        if (creativeNamePasses(needle, g_dynBlockNames[i].c_str())) s.blockFilter.push_back(static_cast<BlockType>(BUILTIN_BLOCK_COUNT + i));
}

// Items whose sprite is 0 are left out whatever the search text says.
void rebuildItemFilter(CreativeScreen& s) {
    s.itemFilter.clear();
    const std::string needle = creativeLowerCase(s.searchText);
    for (int v = 1; v < ITEM_TYPE_COUNT; ++v) {
        const ItemDef& d = itemDef(v);
        if (d.sprite != 0 && creativeNamePasses(needle, d.name)) s.itemFilter.push_back(static_cast<ItemType>(v));
    }
}

// Rebuilds the shown tab's list first, because the furthest scroll depends on how many entries
// pass the search.
void scrollCreativePalette(CreativeScreen& s, int step) {
    // Creative palette: ten entries a row, seven rows shown.
    size_t entries;
    int* scroll;
    if (s.tab == 1) {
        rebuildItemFilter(s);
        entries = s.itemFilter.size();
        scroll = &s.itemScroll;
    } else {
        rebuildBlockFilter(s);
        entries = s.blockFilter.size();
        scroll = &s.blockScroll;
    }
    const int rows = static_cast<int>((entries + 9) / 10);
    // A short list makes rows - 7 negative, so the limit at 0 has to come last: three rows and a
    // step of 1 give min(1, -4) = -4, then 0. This also pulls back a scroll left beyond a list
    // that has shrunk.
    int top = std::min(*scroll + step, rows - 7);
    *scroll = std::max(top, 0);
}

// Once the text holds 24 bytes, further characters are dropped and the scroll stays put.
void typeCreativeSearch(CreativeScreen& s, char c) {
    if (s.searchText.size() < 24) {
        s.searchText.push_back(c);
        s.blockScroll = 0;
    }
}

void toggleCreative(CreativeScreen& s, Inventory& inv) {
    if (inv.creativeOpen)
        inv.closeCreative();
    else
        inv.creativeOpen = true;
    s.blockScroll = 0;
    s.itemScroll = 0;
}

// Acts on action 1, the press, so holding Backspace takes off one character and not a run of them.
// The empty check matters because pop_back on an empty string is undefined.
void handleCreativeKey(CreativeScreen& s, Inventory& inv, int key, int, int action) {
    if (!inv.creativeOpen || action != 1) return;
    if (key == 259 && !s.searchText.empty()) {  // Backspace
        s.searchText.pop_back();
        s.blockScroll = 0;
    } else if (key == 256) {  // Escape
        inv.closeCreative();
    }
}

// Areas are tried in a fixed order and the first one hit ends the press, even when the button does
// nothing there. Both lists are rebuilt first, so the count and the entry index below match the
// current search text. Clearing the message keeps it about the latest press.
void handleCreativeMouseButton(CreativeScreen& s, Inventory& inv, double x, double y, int button, int action, int W,
                               int H) {
    if (!inv.creativeOpen) return;
    if (action != 1) return;
    rebuildBlockFilter(s);
    rebuildItemFilter(s);
    s.message.clear();
    const CreativeLayout l = creativeLayout(W, H);
    // The event counts y from the top and the layout from the bottom: with H = 720, y = 100
    // becomes 620.
    const float px = static_cast<float>(x), py = static_cast<float>(H - y);
    const bool left = button == 0;
    // A reference, so the scroll buttons below change the shown tab's own position.
    int& scroll = s.tab == 0 ? s.blockScroll : s.itemScroll;
    const size_t n = s.tab == 0 ? s.blockFilter.size() : s.itemFilter.size();

    if (l.blocksTab.contains(px, py)) {
        if (left) s.tab = 0, s.blockScroll = 0;
        return;
    }
    if (l.itemsTab.contains(px, py)) {
        if (left) s.tab = 1, s.itemScroll = 0;
        return;
    }
    if (l.scrollUp.contains(px, py)) {
        if (left && scroll > 0) --scroll;
        return;
    }
    if (l.scrollDown.contains(px, py)) {
        if (left && scroll < creativeMaxScroll(n)) ++scroll;
        return;
    }
    if (l.close.contains(px, py)) {
        if (left) inv.closeCreative();
        return;
    }
    if (l.bin.contains(px, py)) {
        if (!left) return;
        // The bin empties the hand first and touches the selected slot only when the hand is
        // empty. The range check keeps a selection outside the hotbar from indexing past the
        // slots.
        if (!inv.held.empty())
            inv.held.clear();
        else if (inv.selected >= 0 && inv.selected < Inventory::SLOTS)
            inv.slots[inv.selected].clear();
        return;
    }
    for (int i = 0; i < Inventory::SLOTS; ++i)
        if (l.hotbarFrame(i).contains(px, py)) {
            // One swap covers picking up, putting down and exchanging.
            if (left) std::swap(inv.held, inv.slots[i]);
            if (inv.held.empty()) inv.held.clear();
            return;
        }
    const int entry = l.paletteEntryAt(px, py, scroll);
    // The last row may be part filled: with 23 entries and no scroll, the cell of entry 25 does
    // nothing.
    if (entry < 0 || static_cast<size_t>(entry) >= n) return;

    if (s.tab == 0) {
        const BlockType b = s.blockFilter[entry];
        if (!left && button != 1) return;
        // The hand goes back first; what cannot go back stays in the hand.
        inv.returnHand();
        // Stopping here keeps what is still in the hand from being overwritten by the new stack.
        if (!inv.held.empty()) {
            s.message = "No room in the hotbar.";
            return;
        }
        HotbarSlot stack;
        stack.block = b;
        stack.count = BLOCK_STACK_CAP;
        // A left press fills the first free slot and falls through to the hand when there is none;
        // a right press goes straight to the hand.
        if (left) {
            for (HotbarSlot& slot : inv.slots)
                if (creativeSlotFree(slot)) {
                    slot = stack;
                    return;
                }
        }
        inv.held = stack;
        return;
    }

    if (!left) return;
    const ItemType v = s.itemFilter[entry];
    HotbarSlot* free = nullptr;
    for (HotbarSlot& slot : inv.slots)
        if (creativeSlotFree(slot)) {
            free = &slot;
            break;
        }
    // A full hotbar does not end the press: the item may still be worn below.
    if (free) {
        free->clear();
        free->item = v;
        free->count = 1;
    }
    if (!inv.equipment) return;
    const EquipSlot es = equipSlotFor(itemDef(v).category);
    if (es == SLOT_NONE) return;
    ItemInstance& worn = inv.equipment->slots[es];
    // What was worn goes to the bag; with no room it stays worn.
    if (worn.filled()) {
        // Room is checked before anything moves, so a full bag leaves the worn item where it is.
        if (!inv.bag || !inv.bag->canTake(stackOf(worn))) {
            s.message = "No room in the bag for what you wear.";
            return;
        }
        inv.bag->addInstance(worn);
    }
    // Starting from a fresh instance keeps the old item's enchantments and upgrade level off the
    // new one.
    worn = ItemInstance{};
    worn.item = v;
    worn.count = 1;
}
