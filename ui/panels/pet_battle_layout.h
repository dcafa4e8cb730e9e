#pragma once

#include "kit/overlay.h"

// Where everything of the pet battle screen lies for a window of w x h
// pixels (overlay pixels: origin bottom-left, y up). The screen draws these
// rectangles and the click handler tests the same ones, so what is drawn is
// what is clicked.
struct PetBattleLayout {
    static constexpr float PANEL_W = 780.0f, PANEL_H = 520.0f;
    float ox = 0, oy = 0;  // the panel's lower-left corner
    int powers = 0;        // the player's animal's power count
    float pitch = 118.0f;  // from one button's left edge to the next
    float buttonW = 112.0f;

    PmBtn panel() const { return {ox, oy, PANEL_W, PANEL_H}; }
    PmBtn foeBox() const { return {ox + 24.0f, oy + 250.0f, 230.0f, 210.0f}; }
    PmBtn playerBox() const { return {ox + 526.0f, oy + 250.0f, 230.0f, 210.0f}; }
    // The inset 3D views: the boxes less a 4-pixel margin.
    PmBtn foeView() const { return {ox + 28.0f, oy + 254.0f, 222.0f, 202.0f}; }
    PmBtn playerView() const { return {ox + 530.0f, oy + 254.0f, 222.0f, 202.0f}; }
    int buttonCount() const { return powers + 2; }
    // Button i: the powers in list order, then RUN (i = powers), then BAG.
    PmBtn button(int i) const {
        return {ox + (PANEL_W - pitch * buttonCount()) / 2.0f + pitch * i, oy + 48.0f, buttonW, 32.0f};
    }
    int runButton() const { return powers; }
    int bagButton() const { return powers + 1; }
    PmBtn bagPanel() const { return {ox + 230.0f, oy + 88.0f, 320.0f, 200.0f}; }
    // Bag slot k (0..8, the hotbar's slots) in rows of six.
    PmBtn bagSlot(int k) const {
        return {ox + 242.0f + 50.0f * (k % 6), oy + 246.0f - 50.0f * (k / 6), 46.0f, 46.0f};
    }
    PmBtn closeButton() const { return {ox + 346.0f, oy + 216.0f, 88.0f, 30.0f}; }
};

// The layout for a player's animal with `powers` powers. When the powers,
// RUN and BAG do not fit the panel at a pitch of 118, the pitch shrinks to
// 780 / (powers + 2) with buttons 6 narrower, so the first button never lies
// left of the panel.
PetBattleLayout petBattleLayout(int w, int h, int powers);
// The button under (mx, my), or -1.
int petBattleButtonAt(const PetBattleLayout& l, float mx, float my);
// The bag slot under (mx, my), or -1.
int petBattleBagSlotAt(const PetBattleLayout& l, float mx, float my);
