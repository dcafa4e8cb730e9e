#pragma once
// The block stations' panels beside the bag: furnace, cauldron, crafting
// table, anvil and enchanting table. Each draws at the panel's lower-left
// corner (x, y) into the bag screen's vertex lists, and takes a press at the
// pointer (px, py), origin bottom-left, with the panel at (sx, by); a click
// returns whether the panel took it. What a press does to the stacks is the
// stations' own (items/stations/).
#include <vector>

#include "items/player_inventory.h"

void drawFurnacePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                      std::vector<float>& glyphs, float x, float y, FurnaceContents* furnace, int W, int H);
bool furnaceClick(PlayerInventory& inv, float px, float py, int button, float sx, float by, FurnaceContents* furnace);

void drawCauldronPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                       std::vector<float>& glyphs, float x, float y, CauldronContents* cauldron, int W, int H);
bool cauldronClick(PlayerInventory& inv, float px, float py, int button, float sx, float by,
                   CauldronContents* cauldron);

void drawCraftingTablePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                            std::vector<float>& glyphs, float x, float y, int W, int H);
bool craftingTableClick(PlayerInventory& inv, float px, float py, int button, float sx, float by);

void drawAnvilPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                    std::vector<float>& glyphs, float x, float y, int W, int H);
bool anvilClick(PlayerInventory& inv, float px, float py, int button, float sx, float by);
// The first effect-list row shown, so that the selected row stays in view.
int anvilFirstRow(int selected);

// The enchanting table.
void drawSpellForgePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                         std::vector<float>& glyphs, float x, float y, int W, int H);
bool spellForgeClick(PlayerInventory& inv, float px, float py, int button, float sx, float by);
