#pragma once
#include <string>
#include <vector>

#include "world/item_type.h"

class Player;
class PlayerInventory;
struct CharacterScreenBox;

// Rectangles of the character screen's controls, shared by the drawing and
// the clicks so that what the player sees is what reacts. Window pixels,
// origin bottom-left; hit tests include the edges.
struct HudRect {
    float x, y, w, h;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// ---- EQUIP
// The bag slots that take a cell of the YOUR ITEMS grid, in cell order: an
// item with an icon and a count of at least 1, as far as the grid reaches.
std::vector<int> equipGridSlots(const PlayerInventory* bag, float h);
HudRect equipCellOuter(const CharacterScreenBox& b, int cell);
HudRect equipCellInner(const CharacterScreenBox& b, int cell);
HudRect equipItemsPanel(const CharacterScreenBox& b);
HudRect equipSlotBox(const CharacterScreenBox& b, int slot);
// False when the player is below the item's combat level, or below its tool
// level in the skill of its tool kind.
bool playerCanUse(const Player& p, ItemType item);

// ---- ATTRS
constexpr int ATTRIBUTE_COUNT = 5;
extern const char* const ATTR_NAMES[ATTRIBUTE_COUNT];
extern const char* const ATTR_DESCS[ATTRIBUTE_COUNT];
extern const float ATTR_COLORS[ATTRIBUTE_COUNT][3];
extern const int ATTR_SOFT_CAPS[3];
constexpr int ATTRIBUTE_CAP = 100;
// Points the next raise from `value` costs; 0 when the attribute is capped.
int attributeRaiseCost(int value);
int& attributeOf(Player& p, int a);
int attributeOf(const Player& p, int a);
HudRect attributePlusButton(const CharacterScreenBox& b, int a);
// Named band of an alignment value on the order axis or the light axis.
const char* alignmentBand(float v, bool lightAxis);
struct ShopPriceLine {
    std::string text;
    float r, g, b;
};
ShopPriceLine shopPriceLine(float orderAxis, float lightAxis);

// ---- TREE
enum class TierState { Unlocked, Available, ShortOfLevel, Waiting };
TierState tierState(const Player& p, int skill, int tier);
HudRect treePickerCell(const CharacterScreenBox& b, int skill);
HudRect treeBackButton(const CharacterScreenBox& b);
float treeRowPitch(float h);
HudRect treeTierPlate(const CharacterScreenBox& b, int tier);

// ---- ABILITI
HudRect abilitySwitch(const CharacterScreenBox& b, int row);
