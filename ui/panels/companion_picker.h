#pragma once
#include <cstdint>
#include <vector>

#include "core/mob_kind.h"
#include "kit/overlay.h"

class CreatureRenderer;

// The modal screen on which a new game's player chooses a first companion
// animal from 26 kinds, three to a row, six to a page, each card with a
// turning 3D preview.

constexpr int COMPANION_CHOICE_COUNT = 26;
constexpr int COMPANION_PICK_PAGES = 8;
// The same index in all three tables.
extern const MobKind COMPANION_CHOICES[COMPANION_CHOICE_COUNT];
extern const char* const COMPANION_NAMES[COMPANION_CHOICE_COUNT];
extern const char* const COMPANION_DESC[COMPANION_CHOICE_COUNT];

// The picker's state; whoever opens the picker resets it.
extern int g_companionPickScroll;  // the first shown row: candidates 3 x scroll onward, 0..7
extern int g_companionPickChosen;  // the chosen candidate, -1 none
extern int g_companionPickHover;   // the candidate under the pointer, -1 none (rewritten each frame)
// The page last drawn: a click acts on the page the player saw, even when an
// earlier click of the same slow frame has already turned the page.
extern int g_companionPickShownScroll;
extern float g_companionPickOrbit;  // the turn of the candidates' views

// Every rectangle of the picker for a w x h window at a page (overlay
// pixels, y up); the screen draws them and the picker's clicks test them.
struct CompanionPickerLayout {
    static constexpr float PANEL_W = 700.0f, PANEL_H = 560.0f;
    float ox = 0, oy = 0;
    int scroll = 0;  // clamped to 0..7
    int first() const { return 3 * scroll; }
    // The cards shown: six, five on the last page.
    int cards() const;
    // Card k (0..5) of the page, for candidate first() + k.
    PmBtn card(int k) const {
        return {ox + 25.0f + 220.0f * (k % 3), oy + (k < 3 ? 270.0f : 60.0f), 210.0f, 200.0f};
    }
    // The card's inset view.
    PmBtn preview(int k) const {
        const PmBtn c = card(k);
        return {c.x + 10.0f, c.y + 36.0f, 190.0f, 130.0f};
    }
    bool hasLeft() const { return scroll > 0; }
    bool hasRight() const { return scroll <= COMPANION_PICK_PAGES - 2; }
    // The arrows stand in the margins beside the cards: 26 wide, they ran 5
    // pixels under the outer cards, whose edges then turned the page.
    PmBtn leftArrow() const { return {ox + 4.0f, oy + 240.0f, 20.0f, 50.0f}; }
    PmBtn rightArrow() const { return {ox + 676.0f, oy + 240.0f, 20.0f, 50.0f}; }
    PmBtn confirm() const { return {ox + 270.0f, oy + 12.0f, 160.0f, 36.0f}; }
};
// A scroll outside 0..7 is clamped.
CompanionPickerLayout companionPickerLayout(int w, int h, int scroll);
// The candidate whose card holds (mx, my), or -1 (the empty sixth place of
// the last page included).
int companionPickerCardAt(const CompanionPickerLayout& l, float mx, float my);

// One frame's lists: the head (dim, panel, title, arrows, page counter),
// each card's own lists (each flushed before its preview), and CONFIRM.
struct CompanionPickerFrame {
    struct Lists {
        std::vector<float> rects, glyphs;
    };
    CompanionPickerLayout layout;
    Lists head;
    std::vector<Lists> cards;  // card k of the page
    Lists confirm;
};
// Builds the frame with the pointer at (mx, my) and stores the clamped
// scroll and the hover back into the globals.
CompanionPickerFrame buildCompanionPicker(int w, int h, float mx, float my);

// The picker's frame: the lists and a preview per card. Leaves the viewport
// on the whole window, the scissor test and depth test off.
void drawCompanionPicker(int w, int h, CreatureRenderer& creatures);

// The turn of the previews: 0.7 radians a second while the picker is open.
void stepCompanionPicker(float dt);
