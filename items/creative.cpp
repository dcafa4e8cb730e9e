// The creative palette: every block and item, filtered by the search text,
// put into the hotbar for free; and the hand that carries one stack.
#include <algorithm>
#include <cctype>

#include "items/creative_layout.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"

namespace {

// Changes only A to Z; other bytes, such as those of accented letters, pass through unchanged.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The needle must already be lower case, since only the name is lowered here. A null name passes
// only while the search is empty.
bool passes(const std::string& needle, const char* name) {
    return needle.empty() || (name && lower(name).find(needle) != std::string::npos);
}

bool slotFree(const HotbarSlot& s) { return s.empty(); }

// Gives the hand back to the hotbar; the hand keeps what does not fit.
void returnHand(Inventory& inv) {
    if (inv.held.empty()) {
        inv.held.clear();
        return;
    }
    // addStack returns how many did not fit, and that number stays in the hand.
    const int left = inv.addStack(inv.held);
    if (left == 0)
        inv.held.clear();
    else
        inv.held.count = left;
}

}  // namespace

// Ten entries fill a row and a partly filled row counts whole: 45 entries give (45 + 9) / 10 = 5
// rows. The result is how many of them lie beyond the visible ones, or 0 if all fit.
int creativeMaxScroll(size_t entries) {
    const int rows = static_cast<int>((entries + 9) / 10);
    return std::max(0, rows - CREATIVE_ROWS);
}

// Starts at 1 to leave out block 0. Blocks added at run time are numbered straight after the
// built-in ones, so name i belongs to block BUILTIN_BLOCK_COUNT + i.
void Inventory::rebuildFilter() {
    blockFilter.clear();
    const std::string needle = lower(searchText);
    for (int b = 1; b < BUILTIN_BLOCK_COUNT; ++b)
        if (passes(needle, BLOCK_NAMES[b])) blockFilter.push_back(static_cast<BlockType>(b));
    for (size_t i = 0; i < g_dynBlockNames.size(); ++i)
        if (passes(needle, g_dynBlockNames[i].c_str())) blockFilter.push_back(static_cast<BlockType>(BUILTIN_BLOCK_COUNT + i));
}

void Inventory::rebuildItemFilter() {
    itemFilter.clear();
    const std::string needle = lower(searchText);
    for (int v = 1; v < ITEM_TYPE_COUNT; ++v) {
        const ItemDef& d = itemDef(v);
        // Items without a sprite never show in the palette.
        if (d.sprite != 0 && passes(needle, d.name)) itemFilter.push_back(static_cast<ItemType>(v));
    }
}

// A stack the hotbar has no room for stays in held after the palette closes.
void Inventory::closeCreative() {
    returnHand(*this);
    creativeOpen = false;
}

void Inventory::toggleCreative() {
    if (creativeOpen)
        closeCreative();
    else
        creativeOpen = true;
    blockScroll = 0;
    itemScroll = 0;
}

void Inventory::handleCreativeKey(int key, int, int action) {
    if (!creativeOpen || action != 1) return;
    if (key == 259 && !searchText.empty()) {  // Backspace
        searchText.pop_back();
        blockScroll = 0;
    } else if (key == 256) {  // Escape
        closeCreative();
    }
}

// Tests the areas one after another, and the first one hit ends the click, even if the button does
// nothing there. The pointer position is stored for every action, not just presses.
void Inventory::handleCreativeMouseButton(double x, double y, int button, int action, int W, int H) {
    if (!creativeOpen) return;
    mouseX = x;
    mouseY = y;
    if (action != 1) return;
    // Rebuilt before the click is resolved, so that an entry number means the same block or item
    // as the current search text gives.
    rebuildFilter();
    rebuildItemFilter();
    creativeMessage.clear();
    const CreativeLayout l = creativeLayout(W, H);
    // The layout counts y from the bottom, the pointer from the top: at H = 720, y = 700 becomes
    // 20.
    const float px = static_cast<float>(x), py = static_cast<float>(H - y);
    const bool left = button == 0;
    int& scroll = creativeTab == 0 ? blockScroll : itemScroll;
    const size_t n = creativeTab == 0 ? blockFilter.size() : itemFilter.size();

    if (l.blocksTab.contains(px, py)) {
        if (left) creativeTab = 0, blockScroll = 0;
        return;
    }
    if (l.itemsTab.contains(px, py)) {
        if (left) creativeTab = 1, itemScroll = 0;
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
    if (l.closeHit.contains(px, py)) {
        if (left) closeCreative();
        return;
    }
    if (l.bin.contains(px, py)) {
        if (!left) return;
        // The bin empties the hand first; only with an empty hand does it clear the selected
        // hotbar slot.
        if (!held.empty())
            held.clear();
        else if (selected >= 0 && selected < SLOTS)
            slots[selected].clear();
        return;
    }
    for (int i = 0; i < SLOTS; ++i)
        if (l.hotbarFrame(i).contains(px, py)) {
            // One swap covers picking up, putting down and exchanging.
            if (left) std::swap(held, slots[i]);
            if (held.empty()) held.clear();
            return;
        }
    const int entry = l.paletteEntryAt(px, py, scroll);
    // Also drops clicks on places past the end of a filtered list, which would index outside it.
    if (entry < 0 || static_cast<size_t>(entry) >= n) return;

    if (creativeTab == 0) {
        const BlockType b = blockFilter[entry];
        if (!left && button != 1) return;
        // The hand goes back first; what cannot go back stays in the hand.
        returnHand(*this);
        if (!held.empty()) {
            creativeMessage = "No room in the hotbar.";
            return;
        }
        HotbarSlot stack;
        stack.block = b;
        stack.count = BLOCK_STACK_CAP;
        // Left puts a full stack in the first free slot and falls through to the hand when there
        // is none; button 1 goes straight to the hand.
        if (left) {
            for (HotbarSlot& s : slots)
                if (slotFree(s)) {
                    s = stack;
                    return;
                }
        }
        held = stack;
        return;
    }

    if (!left) return;
    const ItemType v = itemFilter[entry];
    HotbarSlot* free = nullptr;
    for (HotbarSlot& s : slots)
        if (slotFree(s)) {
            free = &s;
            break;
        }
    // With a full hotbar this step is skipped, but the item can still be worn below.
    if (free) {
        free->clear();
        free->item = v;
        free->count = 1;
    }
    if (!equipment) return;
    const EquipSlot es = equipSlotFor(itemDef(v).category);
    // SLOT_NONE is -1, so it must be turned away before it is used as an index.
    if (es == SLOT_NONE) return;
    ItemInstance& worn = equipment->slots[es];
    // What was worn goes to the bag; with no room it stays worn.
    if (worn.filled()) {
        if (!bag || !bag->canTake(stackOf(worn))) {
            creativeMessage = "No room in the bag for what you wear.";
            return;
        }
        // The worn piece is stored before its slot is overwritten, or it would be lost.
        bag->addInstance(worn);
    }
    worn = ItemInstance{};
    worn.item = v;
    worn.count = 1;
}
