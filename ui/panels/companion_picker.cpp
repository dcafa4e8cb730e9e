#include "ui/panels/companion_picker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

const MobKind COMPANION_CHOICES[COMPANION_CHOICE_COUNT] = {
    MobKind::Wolf,     MobKind::Bear,         MobKind::Cat,      MobKind::Horse,    MobKind::Bunny,
    MobKind::Dingo,    MobKind::Sheep,        MobKind::Pig,      MobKind::Goat,     MobKind::Kangaroo,
    MobKind::Raccoon,  MobKind::BearCub,      MobKind::Beaver,   MobKind::Chipmunk, MobKind::Squirrel,
    MobKind::Giraffe,  MobKind::Bird,         MobKind::Crow,     MobKind::Penguin,  MobKind::Seal,
    MobKind::Snail,    MobKind::Velociraptor, MobKind::TRex,     MobKind::Dragon,   MobKind::Bee,
    MobKind::Ant,
};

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

int g_companionPickScroll = 0;
int g_companionPickChosen = -1;
int g_companionPickHover = -1;
int g_companionPickShownScroll = 0;
float g_companionPickOrbit = 0.0f;

int CompanionPickerLayout::cards() const { return std::min(6, COMPANION_CHOICE_COUNT - first()); }

CompanionPickerLayout companionPickerLayout(int w, int h, int scroll) {
    CompanionPickerLayout l;
    l.ox = (static_cast<float>(w) - CompanionPickerLayout::PANEL_W) / 2.0f;
    l.oy = (static_cast<float>(h) - CompanionPickerLayout::PANEL_H) / 2.0f;
    l.scroll = std::clamp(scroll, 0, COMPANION_PICK_PAGES - 1);
    return l;
}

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

void arrow(Lists& o, const PmBtn& b, const char* label, float mx, float my) {
    if (b.contains(mx, my))
        rect(o, b, 0.35f, 0.28f, 0.5f, 0.9f);
    else
        rect(o, b, 0.22f, 0.18f, 0.35f, 0.9f);
    text(o, label, b.x + 6, b.y + 14, 1.4f, 1, 1, 1);
}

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
    text(o, name, c.x + (210 - 8.8f * static_cast<float>(std::strlen(name))) / 2, c.y + 170, 1.1f, 1, 0.9f, 0.7f);
    // A description wider than the card (the longest run to 36 characters,
    // 251 pixels) would spill into its neighbour: it takes two lines then.
    const std::vector<std::string> lines = wrapText(COMPANION_DESC[i], DESC_CHARS);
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
    g_companionPickScroll = g_companionPickShownScroll = l.scroll;
    g_companionPickHover = companionPickerCardAt(l, mx, my);

    Lists& o = f.head;
    const float x = l.ox, y = l.oy;
    pm_pushRect(o.rects, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0, 0, 0.72f);
    rect(o, {x, y, 700, 560}, 0.1f, 0.08f, 0.16f, 0.98f);
    rect(o, {x, y + 516, 700, 44}, 0.14f, 0.1f, 0.22f, 1);
    rect(o, {x, y + 516, 700, 2}, 0.55f, 0.35f, 0.9f, 1);
    text(o, "Choose Your Companion Animal", x + 12, y + 528, 1.3f, 1, 0.9f, 0.6f);
    text(o, "This animal will fight alongside you in battle.", x + 12, y + 508, 1, 0.75f, 0.75f, 0.85f);
    if (l.hasLeft()) arrow(o, l.leftArrow(), "<", mx, my);
    if (l.hasRight()) arrow(o, l.rightArrow(), ">", mx, my);
    char page[16];
    std::snprintf(page, sizeof page, "%d / %d", l.scroll + 1, COMPANION_PICK_PAGES);
    // Beside CONFIRM, level with its label: above it, the counter ran into
    // the button's top edge.
    text(o, page, l.confirm().x + l.confirm().w + 20, pm_textMiddle(l.confirm(), 0.9f), 0.9f, 0.6f, 0.6f, 0.75f);

    for (int k = 0; k < l.cards(); ++k) f.cards.push_back(card(l, k, mx, my));

    Lists& c = f.confirm;
    const PmBtn b = l.confirm();
    const bool any = g_companionPickChosen >= 0, over = b.contains(mx, my);
    if (!any) {
        rect(c, b, 0.1f, 0.08f, 0.06f, 0.97f);
        rect(c, {b.x, b.y, 160, 2}, 0.3f, 0.25f, 0.1f, 1);
        text(c, "CONFIRM", x + 319.2f, y + 22, 1.1f, 0.4f, 0.38f, 0.4f);
    } else {
        if (over)
            rect(c, b, 0.35f, 0.28f, 0.06f, 0.97f);
        else
            rect(c, b, 0.22f, 0.18f, 0.04f, 0.97f);
        rect(c, {b.x, b.y, 160, 2}, 0.8f, 0.6f, 0.1f, 1);
        if (over)
            text(c, "CONFIRM", x + 319.2f, y + 22, 1.1f, 1, 0.9f, 0.1f);
        else
            text(c, "CONFIRM", x + 319.2f, y + 22, 1.1f, 0.9f, 0.75f, 0.1f);
    }
    return f;
}

void stepCompanionPicker(float dt) { g_companionPickOrbit += 0.7f * dt; }
