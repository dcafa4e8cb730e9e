#pragma once
#include <vector>

#include "kit/overlay.h"

struct NPC;
struct Inventory;
class PlayerInventory;
struct ClickEvent;

// The sheet of one of the player's companions: the player's bag and hotbar on
// the left, the companion's stats, storage and emote buttons on the right.
// It always follows g_companionPanelTarget (a stable id); a panel whose
// creature is gone or no longer the player's companion closes.

struct CompanionPanelLayout {
    float x0 = 0, y0 = 0;
    // The player's side, and the companion's sheet with its close box.
    PmBtn playerSide() const { return {x0, y0, 466, 524}; }
    PmBtn sheet() const { return {x0 + 486, y0, 420, 420}; }
    PmBtn close() const;
    PmBtn bagSlot(int g) const { return {x0 + 8 + 44.0f * (g % 9), y0 + 8 + 44.0f * (g / 9), 40, 40}; }
    // The hotbar stands under the "PLAYER INVENTORY" title bar (y0 + 496).
    PmBtn hotbarSlot(int i) const { return {x0 + 8 + 44.0f * i, y0 + 428, 40, 40}; }
    PmBtn storageSlot(int k) const { return {x0 + 498 + 52.0f * (k % 5), k < 5 ? y0 + 66 : y0 + 14, 44, 44}; }
    // Three to a row in the EMOTES box, which stands under the sheet's header
    // and beside the stats.
    PmBtn emote(int i) const { return {x0 + 740 + 54.0f * (i % 3), y0 + 344 - 30.0f * (i / 3), 50, 26}; }
    PmBtn rightHalf() const { return {x0 + 486, y0, 420, 420}; }
};
CompanionPanelLayout companionPanelLayout(int w, int h);

struct CompanionEmote {
    const char* label;
    float r, g, b;
    int id;
};
extern const CompanionEmote COMPANION_EMOTES[6];

// The panel's creature: the player's own companion named by
// g_companionPanelTarget, or null.
NPC* companionPanelNpc();

// The moves between the player's slots and the companion's storage. Each
// returns true when something moved. A stack carrying instance data
// (upgrades, enchantments, gems, badges) is refused: storage keeps only kind
// and count, and stripping the stack would destroy it.
bool companionStoreBag(PlayerInventory& bag, int slot, NPC& c);
bool companionStoreHotbar(Inventory& hotbar, int slot, NPC& c);
bool companionStoreCursor(PlayerInventory& bag, int storageSlot, NPC& c);
bool companionWithdraw(NPC& c, int storageSlot, Inventory& hotbar);

// Everything the panel draws but the icons: rectangles and glyphs, plus the
// block and item icon quads of its own sprite pass. `t` is the game clock in
// seconds (the badges' pulse).
struct CompanionPanelFrame {
    std::vector<float> rects, glyphs, blockIcons, itemIcons;
};
void buildCompanionPanel(int w, int h, const NPC& c, const PlayerInventory* bag, const Inventory* hotbar,
                         float mx, float my, float t, CompanionPanelFrame& out);
// The icon pass: the overlay program with the block atlas for the block
// icons and the item atlas for the item icons; restores depth test on and
// blending off.
void renderCompanionIcons(const CompanionPanelFrame& f, int w, int h, unsigned blockAtlas, unsigned itemAtlas);
void drawCompanionPanel(int w, int h);
// A left press while the panel is open.
void companionPanelClick(const ClickEvent& ev);
