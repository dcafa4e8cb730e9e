#pragma once
#include <string>
#include <vector>

#include "ui/panels/pet_battle_layout.h"

class CreatureRenderer;
struct Inventory;
struct NPC;

// The modal pet battle: a dimmed window, a 780 x 520 panel with both
// fighters in inset 3D views (foe left, the player's animal right), name
// plates, health bars, status tags, evolution marks, hover cards, the log
// bar, and by phase the move buttons with RUN and BAG (and the bag), or the
// result banner with CLOSE. The lists are built apart from the flushes so
// that they can be read back without GL.

struct PetBattleLists {
    std::vector<float> rects, glyphs;
};

// The hotbar the battle bag shows and uses: the one the player's bag points
// to (the running game's hotbar when the bag has none); null without a bag.
Inventory* battleBagHotbar();

// The name plates' texts: the foe's title, the player's animal's own name
// (its title when it has none), else the species name; "?" for a kind
// outside the species table.
std::string battleFoeName(const NPC& foe);
std::string battlePlayerName(const NPC& mine);

// The red flicker of the foe's view: |sin(40 x turn timer)| / 2 while a turn
// plays out, else 0.
float battleFoeFlash();

// The statistics card of a fighter at (x, y).
void pushBattleHoverCard(PetBattleLists& out, const NPC& npc, float x, float y);
// The first batch: dim, the framed window (ground, edge, title bar and
// title, no close box), both boxes and the divider.
void buildPetBattleBackdrop(int w, int h, PetBattleLists& out);
// The second batch, drawn over the views, with the pointer at (mx, my)
// (overlay pixels, y up); `hotbar` is what the bag shows (may be null).
void buildPetBattleOverlay(int w, int h, const NPC& foe, const NPC& mine, float mx, float my,
                           const Inventory* hotbar, PetBattleLists& out);

// One frame of the screen; nothing when a fighter is gone. Leaves the
// viewport on the whole window, the scissor test and depth test off.
void drawPetBattleScreen(int w, int h, CreatureRenderer& creatures);

// A left press on the open battle screen (overlay pixels, y up, in a w x h
// window): moves, RUN, BAG, the bag's items, and CLOSE with the write-back.
void handlePetBattleClick(float mx, float my, int w, int h);
