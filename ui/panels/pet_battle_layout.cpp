/*
 * Centres the battle panel in the window and finds the button or bag slot under the pointer.
 */
#include "ui/panels/pet_battle_layout.h"

#include <algorithm>

PetBattleLayout petBattleLayout(int w, int h, int powers) {
    PetBattleLayout l;
    l.ox = (static_cast<float>(w) - PetBattleLayout::PANEL_W) / 2.0f;
    l.oy = (static_cast<float>(h) - PetBattleLayout::PANEL_H) / 2.0f;
    l.powers = std::max(0, powers);
    // Four powers make six buttons and keep 118, as 780 / 6 is 130; five make seven and shrink the
    // pitch to about 111.4.
    l.pitch = std::min(118.0f, PetBattleLayout::PANEL_W / static_cast<float>(l.buttonCount()));
    l.buttonW = l.pitch - 6.0f;
    return l;
}

int petBattleButtonAt(const PetBattleLayout& l, float mx, float my) {
    for (int i = 0; i < l.buttonCount(); ++i)
        if (l.button(i).contains(mx, my)) return i;
    return -1;
}

int petBattleBagSlotAt(const PetBattleLayout& l, float mx, float my) {
    for (int k = 0; k < 9; ++k)
        if (l.bagSlot(k).contains(mx, my)) return k;
    return -1;
}
