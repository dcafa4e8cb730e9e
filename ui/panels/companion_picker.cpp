/*
 * Builds the picture of a paged picker in which the player chooses a companion animal. Each build
 * clamps the page, works out which card lies under the pointer, and fills separate vertex lists
 * for the head, for each card and for the CONFIRM button. The page, the chosen animal and the
 * hovered one live in globals that outlast a frame; the build reads the choice and rewrites the
 * page and the hover. Choices are indices into three parallel tables of kinds, names and
 * descriptions.
 */
#include "ui/panels/companion_picker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/card_grid.h"
#include "kit/widgets/framed_window.h"

// The three tables share one index, so an animal added, removed or moved here must change at the
// same place in the other two. Index 21, for instance, is Velociraptor here, "Raptor" in the names
// and "Fast predator" in the descriptions.
const MobKind COMPANION_CHOICES[COMPANION_CHOICE_COUNT] = {
    MobKind::Wolf,     MobKind::Bear,         MobKind::Cat,      MobKind::Horse,    MobKind::Bunny,
    MobKind::Dingo,    MobKind::Sheep,        MobKind::Pig,      MobKind::Goat,     MobKind::Kangaroo,
    MobKind::Raccoon,  MobKind::BearCub,      MobKind::Beaver,   MobKind::Chipmunk, MobKind::Squirrel,
    MobKind::Giraffe,  MobKind::Bird,         MobKind::Crow,     MobKind::Penguin,  MobKind::Seal,
    MobKind::Snail,    MobKind::Velociraptor, MobKind::TRex,     MobKind::Dragon,   MobKind::Bee,
    MobKind::Ant,
};

// The array size is fixed by the count, so a missing entry compiles and leaves a null pointer at
// the end, which the card would then pass on as its text.
const char* const COMPANION_NAMES[COMPANION_CHOICE_COUNT] = {
    "Wolf",     "Bear",     "Cat",    "Horse",  "Bunny",  "Dingo",  "Sheep",   "Pig",      "Goat",
    "Kangaroo", "Raccoon",  "Bear Cub", "Beaver", "Chipmunk", "Squirrel", "Giraffe", "Bird", "Crow",
    "Penguin",  "Seal",     "Snail",  "Raptor", "T-Rex",  "Dragon", "Bee",     "Ant",
};

const char* const COMPANION_DESC[COMPANION_CHOICE_COUNT] = {
    "Fierce & loyal. Strong attacker.",
    "Powerful brute. High HP tank.",
    "Nimble & clever. Quick strikes.",
    "Swift & brave. Great mobility.",
    "Small but quick. High dodge.",
    "Cunning canine. Pack tactics.",
    "Fluffy friend. Calm & steady.",
    "Jolly oink. Surprisingly tough.",
    "Stubborn & sure-footed.",
    "Bouncy & fast. Great dodger.",
    "Sneaky scavenger. Tricky fighter.",
    "Adorable & growing. Future tank.",
    "Dam builder. Sturdy swimmer.",
    "Tiny & zippy. Lightning reflexes.",
    "Tree-climber. Unpredictable.",
    "Gentle giant. Intimidates foes.",
    "Aerial scout. Swift & evasive.",
    "Dark & cunning. Steals drops.",
    "Waddles but bites hard.",
    "Slippery & tough. Sucker punch.",
    "Slow but armored. Tanky crawl.",
    "Fast predator. Leap & slash.",
    "Apex predator. Unstoppable force.",
    "Ancient beast. Fire & fury.",
    "Tiny stinger. Swarm tactics.",
    "Colony soldier. Strength in numbers.",
};

// Counts pages, not pixels or rows. It may be out of range between frames; the next build clamps
// it.
int g_companionPickScroll = 0;
// An index into the tables, not a position on the page, so a choice survives paging. -1 means none
// yet and keeps CONFIRM dim.
int g_companionPickChosen = -1;
// Overwritten by each build with the table index under the pointer, or -1.
int g_companionPickHover = -1;
int g_companionPickShownScroll = 0;
float g_companionPickOrbit = 0.0f;

// The last page may be short: with 26 animals and a first index of 24 only 2 cards remain. Loops
// over the cards must use this count, or they would read past the end of the tables.
int CompanionPickerLayout::cards() const { return std::min(6, COMPANION_CHOICE_COUNT - first()); }

// Accepts any page number: the clamp means a layout always describes an existing page, and callers
// can read the corrected number back from it.
CompanionPickerLayout companionPickerLayout(int w, int h, int scroll) {
    CompanionPickerLayout l;
    l.ox = (static_cast<float>(w) - CompanionPickerLayout::PANEL_W) / 2.0f;
    l.oy = (static_cast<float>(h) - CompanionPickerLayout::PANEL_H) / 2.0f;
    l.scroll = std::clamp(scroll, 0, COMPANION_PICK_PAGES - 1);
    return l;
}

// Turns a position on the page into a table index: card 2 on a page that starts at 6 gives 8. The
// gaps between cards give -1.
int companionPickerCardAt(const CompanionPickerLayout& l, float mx, float my) {
    for (int k = 0; k < l.cards(); ++k)
        if (l.card(k).contains(mx, my)) return l.first() + k;
    return -1;
}

namespace {

using Lists = CompanionPickerFrame::Lists;

// Characters of the description at scale 0.85 that fit the card less its
// 6-pixel margins.
constexpr int DESC_CHARS = 29;

void rect(Lists& o, const PmBtn& b, float r, float g, float bl, float a) {
    pm_pushRect(o.rects, b.x, b.y, b.w, b.h, r, g, bl, a);
}
void text(Lists& o, const char* s, float x, float y, float scale, float r, float g, float b) {
    pm_pushText(o.glyphs, s, x, y, scale, r, g, b, 1.0f);
}

// The head: a plain ground, a bar 44 high ruled along its lower edge, the
// title; no close box (the picker closes on CONFIRM only).
const FramedWindowLook PICKER_FRAME{
    .edge = FramedWindowLook::Edge::None, .ground = {0.1f, 0.08f, 0.16f, 0.98f},
    .barHeight = 44, .bar = {0.14f, 0.1f, 0.22f}, .ruleHeight = 2, .rule = {0.55f, 0.35f, 0.9f},
    .titleScale = 1.3f, .titleDx = 12, .titleDrop = 32, .title = {1.0f, 0.9f, 0.6f}, .closeSize = 0};

// "<" and ">": flat, lit under the pointer.
const ButtonFace ARROW_FACE{.fill = {0.22f, 0.18f, 0.35f, 0.9f}, .bevel = false, .litOnHover = true,
                            .hoverFill = {0.35f, 0.28f, 0.5f, 0.9f}, .textScale = 1.4f, .centred = false,
                            .textDx = 6, .textDy = 14};

// CONFIRM: flat, its label centred across and 10 up; dim until a candidate
// is chosen, then lit under the pointer.
ButtonFace confirmFace(bool any) {
    // A face that is not centred takes its text offset from the button's left edge, so the
    // centring is done here against the button's width of 160. A change of that width or of the
    // text scale must be made in both places.
    ButtonFace f{.bevel = false, .textScale = 1.1f, .centred = false, .textDx = (160 - textWidth("CONFIRM", 1.1f)) / 2,
                 .textDy = 10};
    const float dim[4] = {0.1f, 0.08f, 0.06f, 0.97f}, off[4] = {0.22f, 0.18f, 0.04f, 0.97f},
                lit[4] = {0.35f, 0.28f, 0.06f, 0.97f};
    const float dimText[3] = {0.4f, 0.38f, 0.4f}, offText[3] = {0.9f, 0.75f, 0.1f}, litText[3] = {1, 0.9f, 0.1f};
    std::copy(any ? off : dim, (any ? off : dim) + 4, f.fill);
    // While nothing is chosen the hover colours are the dim ones too, so the button gives no sign
    // of being usable.
    std::copy(any ? lit : dim, (any ? lit : dim) + 4, f.hoverFill);
    f.litOnHover = any;
    std::copy(any ? offText : dimText, (any ? offText : dimText) + 3, f.text);
    std::copy(any ? litText : dimText, (any ? litText : dimText) + 3, f.hoverText);
    return f;
}

// Builds one card from its position k on the page. The box comes from the same l.card(k) that
// companionPickerCardAt tests, so the lit card is also the one reported as hovered.
Lists card(const CompanionPickerLayout& l, int k, float mx, float my) {
    Lists o;
    const int i = l.first() + k;
    const PmBtn c = l.card(k);
    const bool chosen = i == g_companionPickChosen, hovered = c.contains(mx, my);
    if (chosen)
        rect(o, c, 0.2f, 0.16f, 0.3f, 0.97f);
    else if (hovered)
        rect(o, c, 0.16f, 0.12f, 0.22f, 0.97f);
    else
        rect(o, c, 0.1f, 0.07f, 0.14f, 0.97f);
    // The border follows the same precedence as the ground: a chosen card keeps its gold edge
    // while the pointer is on it.
    float br = 0.25f, bg = 0.2f, bb = 0.35f;
    if (chosen)
        br = 0.9f, bg = 0.7f, bb = 0.2f;
    else if (hovered)
        br = 0.6f, bg = 0.5f, bb = 0.9f;
    rect(o, {c.x, c.y, 210, 2}, br, bg, bb, 1);
    rect(o, {c.x, c.y + 198, 210, 2}, br, bg, bb, 1);
    rect(o, {c.x, c.y, 2, 200}, br, bg, bb, 1);
    rect(o, {c.x + 208, c.y, 2, 200}, br, bg, bb, 1);
    const char* name = COMPANION_NAMES[i];
    text(o, name, c.x + (210 - textWidth(name, 1.1f)) / 2, c.y + 170, 1.1f, 1, 0.9f, 0.7f);
    // A description wider than the card (the longest run to 36 characters,
    // 251 pixels) would spill into its neighbour: it takes two lines then.
    const std::vector<std::string> lines = wrapText(COMPANION_DESC[i], DESC_CHARS);
    // A single line sits 18 above the card's foot; when wrapped, the first line rises to 24 and
    // the second lands at 13, so the pair stays around the same height.
    if (lines.size() == 1) {
        text(o, lines[0].c_str(), c.x + 6, c.y + 18, 0.85f, 0.7f, 0.7f, 0.8f);
    } else {
        for (size_t n = 0; n < lines.size(); ++n)
            text(o, lines[n].c_str(), c.x + 6, c.y + 24 - 11.0f * n, 0.85f, 0.7f, 0.7f, 0.8f);
    }
    return o;
}

}  // namespace

CompanionPickerFrame buildCompanionPicker(int w, int h, float mx, float my) {
    CompanionPickerFrame f;
    const CompanionPickerLayout l = f.layout = companionPickerLayout(w, h, g_companionPickScroll);
    // Writes the clamped page back, so that a step past either end does not pile up and need as
    // many steps to undo. The hover below must use this same layout.
    g_companionPickScroll = g_companionPickShownScroll = l.scroll;
    g_companionPickHover = companionPickerCardAt(l, mx, my);

    Lists& o = f.head;
    WidgetPanel head{o.rects, o.glyphs, PointerState{mx, my, false}};
    const float x = l.ox, y = l.oy;
    // Darkens the whole window. It is pushed first so that the frame lies over it.
    pm_pushRect(o.rects, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0, 0, 0.72f);
    framedWindow(head, PmBtn{x, y, CompanionPickerLayout::PANEL_W, CompanionPickerLayout::PANEL_H},
                 "Choose Your Companion Animal", PICKER_FRAME);
    text(o, "This animal will fight alongside you in battle.", x + 12, y + 508, 1, 0.75f, 0.75f, 0.85f);
    if (l.hasLeft()) button(head, l.leftArrow(), "<", ARROW_FACE);
    if (l.hasRight()) button(head, l.rightArrow(), ">", ARROW_FACE);
    char page[16];
    std::snprintf(page, sizeof page, "%d / %d", l.scroll + 1, COMPANION_PICK_PAGES);
    // Beside CONFIRM, level with its label: above it, the counter ran into
    // the button's top edge.
    text(o, page, l.confirm().x + l.confirm().w + 20, pm_textMiddle(l.confirm(), 0.9f), 0.9f, 0.6f, 0.6f, 0.75f);

    // The cards: three to a row, 10 apart, each into its own lists.
    const CardGridLayout grid{PmBtn{x + 25, y + 60, 650, 410}, 3, 210, 200, 10, 10};
    // The lists must exist before the grid runs, since the callback assigns to them by index.
    f.cards.resize(static_cast<size_t>(l.cards()));
    cardGrid(head, grid, f.cards.size(), [&](size_t k, const PmBtn&, bool) {
        f.cards[k] = card(l, static_cast<int>(k), mx, my);
    });

    Lists& c = f.confirm;
    WidgetPanel confirm{c.rects, c.glyphs, PointerState{mx, my, false}};
    const PmBtn b = l.confirm();
    const bool any = g_companionPickChosen >= 0;
    button(confirm, b, "CONFIRM", confirmFace(any));
    if (any) rect(c, {b.x, b.y, 160, 2}, 0.8f, 0.6f, 0.1f, 1);
    else rect(c, {b.x, b.y, 160, 2}, 0.3f, 0.25f, 0.1f, 1);
    return f;
}

// Advances by 0.7 for each unit of dt, so the speed does not depend on the frame rate: two steps
// of 0.5 add the same 0.7 as one step of 1.
void stepCompanionPicker(float dt) { g_companionPickOrbit += 0.7f * dt; }
