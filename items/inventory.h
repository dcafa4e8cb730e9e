#pragma once
#include <string>
#include <vector>

#include "core/screen_stack.h"
#include "items/item_stack.h"
#include "kit/overlay.h"
#include "world/block_type.h"

class EquipmentManager;
class PlayerInventory;

// The vertex lists of one frame of the hotbar (and of the creative screen
// when it is open), built apart from drawing them so that the layout runs
// without a GL context. Eight floats a vertex: x, y, u, v, r, g, b, a.
struct HotbarFrame {
    std::vector<float> shapes;
    std::vector<float> blockIcons;
    std::vector<float> glyphs;
    std::vector<float> itemIcons;
    std::vector<float> heldShapes;  // the creative hand at the cursor, drawn last
    std::vector<float> heldBlockIcons;
    std::vector<float> heldItemIcons;
    void clear();
};

// The hotbar: nine quick slots at the bottom of the screen and the creative
// palette that fills them for free (the screen's HotbarGL in ui/ draws both).
// One instance, owned by the running game and published as g_inventory.
struct Inventory {
    // Display names of the built-in block kinds; entry 314 is empty.
    static const char* const BLOCK_NAMES[BUILTIN_BLOCK_COUNT];

    static constexpr int SLOTS = 9;
    HotbarSlot slots[SLOTS];
    int selected = 0;
    ScreenFlag creativeOpen{ScreenId::Creative};  // its place on the screen stack
    EquipmentManager* equipment = nullptr;  // holds the item icon atlas; may be null
    HotbarSlot held;                        // the creative hand
    // Where the creative palette puts a worn item it replaces; may be null.
    PlayerInventory* bag = nullptr;

    // Adds blocks: tops up stacks of the same block, then fills empty slots.
    // Returns how many did not fit (0 for Air).
    int addBlock(BlockType block, int count);
    // Puts a whole stack (block or item, with its upgrades) into the hotbar:
    // tops up stacks it may share, then fills empty slots. Returns the count
    // that did not fit.
    int addStack(const HotbarSlot& stack);
    // Takes one from the selected slot; the slot empties at zero.
    void consumeSelected();

    // 2D renderer operations (vertex lists in window pixels, origin bottom-left).
    static void pushTex(std::vector<float>& list, float x, float y, float w, float h, float uMin, float vMin,
                        float uMax, float vMax, float r, float g, float b, float a) {
        pm_pushQuad(list, x, y, x + w, y + h, uMin, vMin, uMax, vMax, r, g, b, a);
    }

    // The creative hand (the screen's own state and presses are in ui/items/).
    // Gives the hand back to the hotbar; the hand keeps what does not fit.
    void returnHand();
    // Closing the screen (close button, Escape, the I key): the hand goes back
    // to the hotbar; what does not fit stays in the hand for the next opening.
    void closeCreative();
};

// Texture rectangle of a block's icon in the block atlas (one 16-pixel row per
// block, middle face). Rows of a few look-alike blocks are shared.
struct BlockIconUV {
    float uMin, vMin, uMax, vMax;
};
BlockIconUV blockIconUV(BlockType block);

// Display name of any block value: built-in table, then mod names; "" when unknown.
const char* blockName(BlockType b);

// Blocks into the hotbar first, then the bag (either may be null). Returns
// how many fitted in neither.
int addBlockHotbarThenBag(Inventory* hotbar, PlayerInventory* bag, BlockType block, int count);
