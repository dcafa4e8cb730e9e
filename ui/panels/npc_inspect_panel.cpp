/*
 * Draws the read-only sheet about one NPC and handles a click on its close box. The target is
 * looked up by id for each drawing, its fields are turned into lists of rectangles and glyphs, and
 * one flush puts both on the screen. A live companion animal gets a second sheet to the right,
 * built into the same lists. Drawing and clicking take the panel's place from the same function,
 * so the X is hit where it is shown as long as both get the same window size.
 */
#include "ui/panels/npc_inspect_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "items/item_defs.h"
#include "kit/widgets/framed_window.h"
#include "npc/companions/pet_power.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_tier_names.h"

// Indexed directly by the power number, so the order of the entries matters. The bound of 8 in
// inspectPowerName has to change together with this size.
const char* const INSPECT_POWER_NAMES[8] = {"None",           "Tackle", "GrabThrow", "LivestockRaid",
                                            "BefriendAnimal", "Growl",  "Pounce",    "Sing"};

// The clamp matters only for numbers outside the table: it keeps the cast within 0..255, so -3
// asks petPowerName for power 0 and 300 asks for power 255.
const char* inspectPowerName(int power) {
    if (power >= 0 && power < 8) return INSPECT_POWER_NAMES[power];
    return petPowerName(static_cast<PetPower>(std::clamp(power, 0, 255)));
}

// Marriage is tested first and hides the number. The other tests run downward, so each needs only
// its lower bound: 80 is Close Friend, 79 still Friend, 40 Neutral and 19 Hostile. affinityColour
// repeats these bounds and has to move with them.
const char* affinityLabel(int a, bool married) {
    if (married) return "Spouse";
    if (a > 79) return "Close Friend";
    if (a >= 60) return "Friend";
    if (a >= 40) return "Neutral";
    if (a >= 20) return "Unfriendly";
    return "Hostile";
}

// runNpcOrder hands out the roles 9, 10 and 7, which show up here as Guild Builder, Mentor and
// Spy.
const char* npcRoleLabel(int role) {
    switch (role) {
        case 1: return "Herder";
        case 2: return "Raptor Hunter";
        case 3: return "Guard";
        case 7: return "Spy";
        case 8: return "Tourist";
        case 9: return "Guild Builder";
        case 10: return "Mentor";
        case 11: return "Travelling Merchant";
        case 23: return "Rival Adventurer";
        default: return "Wanderer";
    }
}

namespace {

// Indexed by petKind, which the sheet caps at 3, so a larger number reads as Parrot.
const char* const PET_NAMES[4] = {"None", "Kitten", "Lizard", "Parrot"};

// Writes three floats into c. There are four colours for the five unmarried labels: everything
// below 40 is red, so Unfriendly and Hostile look alike. Marriage plays no part here, so a
// spouse's row is coloured by the number alone.
void affinityColour(int a, float c[3]) {
    const float rows[4][3] = {{0.3f, 1.0f, 0.9f}, {0.3f, 1.0f, 0.3f}, {0.85f, 0.75f, 0.3f}, {1.0f, 0.3f, 0.3f}};
    const int i = a > 79 ? 0 : a >= 60 ? 1 : a >= 40 ? 2 : 3;
    std::copy(rows[i], rows[i] + 3, c);
}

// Matches by id, since animalIndex holds an id and not a position in the list. A dead match ends
// the search with null, which leaves the second sheet out. The result points into npcs and is good
// only while that list stays unchanged.
const NPC* companionOf(const NPC& npc, const NpcList& npcs) {
    if (npc.animalIndex == NO_NPC) return nullptr;
    for (const NPC& c : npcs)
        if (c.id == npc.animalIndex) return c.dead ? nullptr : &c;
    return nullptr;
}

// One column of text: x and the colour stay fixed while the caller gives the height of each row.
// It holds a reference to the glyph list, so it must not outlive that list.
struct Lines {
    std::vector<float>& glyphs;
    float x;
    float r, g, b;
    void put(float y, const char* text) { pm_pushText(glyphs, text, x, y, 0.95f, r, g, b, 1.0f); }
};

// The companion's sheet beside the inspect sheet: its ruled green look, no
// close box (the inspect sheet's closes both).
const FramedWindowLook INSPECT_COMPANION_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                               .ground = {0.05f, 0.07f, 0.05f, 0.97f},
                                               .edgeColour = {0.2f, 0.7f, 0.3f},
                                               .cornerArm = 6,
                                               .barHeight = 26,
                                               .bar = {0.07f, 0.12f, 0.07f},
                                               .ruleHeight = 2,
                                               .rule = {0.2f, 0.7f, 0.3f},
                                               .cornersOverBar = true,
                                               .titleScale = 1.0f,
                                               .titleDx = 6,
                                               .titleDrop = 20,
                                               .title = {0.4f, 1.0f, 0.5f},
                                               .closeSize = 0};

// Heights count upward from the lower edge y0, so the rows go down in steps of 17. Everything
// below the Powers heading hangs from y, which moves with the number of powers. With two powers y
// ends at y0 + 112, which puts the divider at y0 + 110, the Storage heading at y0 + 102 and the
// first slot at y0 + 85.
void companionSheet(const NPC& c, float x1, float y0, std::vector<float>& rects, std::vector<float>& glyphs) {
    char buf[256];
    WidgetPanel frame{rects, glyphs};
    framedWindow(frame, PmBtn{x1, y0, 220, 310}, "COMPANION", INSPECT_COMPANION_FRAME);
    Lines l{glyphs, x1 + 10, 0.75f, 0.9f, 0.75f};
    std::snprintf(buf, sizeof buf, "Animal: %s", mobDesc(c.kind).name);
    l.put(y0 + 268, buf);
    std::snprintf(buf, sizeof buf, "Comp.Level: %d", c.companionLevel);
    l.put(y0 + 251, buf);
    std::snprintf(buf, sizeof buf, "HP: %.0f / %.0f", c.hp, c.maxHp);
    l.put(y0 + 234, buf);
    std::snprintf(buf, sizeof buf, "Damage: %.1f", c.damage);
    l.put(y0 + 217, buf);
    std::snprintf(buf, sizeof buf, "Comp.XP: %d", c.companionXp);
    l.put(y0 + 200, buf);
    // A maxHp of zero gives an empty bar instead of a division by zero, and the clamp keeps the
    // fill inside its 200 wide track. At 10 of 40 hp f is 0.25: the fill is 50 wide with red 0.65
    // and green 0.175, against 0.2 and 0.7 at full health.
    const float f = c.maxHp > 0.0f ? std::clamp(c.hp / c.maxHp, 0.0f, 1.0f) : 0.0f;
    pm_pushRect(rects, x1 + 10, y0 + 171, 200, 8, 0.15f, 0.15f, 0.15f, 0.9f);
    if (f > 0.0f) pm_pushRect(rects, x1 + 10, y0 + 171, 200 * f, 8, 0.2f + 0.6f * (1 - f), 0.7f * f, 0.1f, 1.0f);
    pm_pushText(glyphs, "Powers:", x1 + 10, y0 + 163, 0.95f, 0.6f, 0.9f, 0.6f, 1.0f);
    float y = y0 + 146;
    for (size_t i = 0; i < c.powers.size() && i < 4; ++i, y -= 17) {
        std::snprintf(buf, sizeof buf, "  %d. %s", static_cast<int>(i) + 1, inspectPowerName(c.powers[i]));
        l.put(y, buf);
    }
    pm_pushRect(rects, x1 + 6, y - 2, 208, 1, 0.2f, 0.5f, 0.2f, 0.5f);
    pm_pushText(glyphs, "Storage:", x1 + 10, y - 10, 0.95f, 0.6f, 0.9f, 0.6f, 1.0f);
    float sy = y - 27;
    int shown = 0;
    for (const ShopSlot& s : c.storage) {
        if (shown >= 5) break;
        // Skipped before shown is raised, so empty slots use up none of the five rows and a
        // storage of nothing but empty slots still reads "(empty)".
        if (s.count == 0 || (s.block == 0 && s.item == 0)) continue;
        // The item number decides: a slot that holds one is listed by its name, or as "Item" when
        // the definition has none, and a pure block slot shows only its count.
        if (s.item != 0) {
            const char* name = itemDef(s.item).name;
            std::snprintf(buf, sizeof buf, "  %s x%d", name ? name : "Item", s.count);
        } else {
            std::snprintf(buf, sizeof buf, "  Block x%d", s.count);
        }
        l.put(sy, buf);
        sy -= 17;
        ++shown;
    }
    if (shown == 0) l.put(sy, "  (empty)");
}

const FramedWindowLook INSPECT_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                     .ground = {0.06f, 0.05f, 0.1f, 0.97f},
                                     .edgeColour = {0.45f, 0.28f, 0.75f},
                                     .cornerArm = 6,
                                     .barHeight = 26,
                                     .bar = {0.1f, 0.07f, 0.16f},
                                     .ruleHeight = 2,
                                     .rule = {0.4f, 0.25f, 0.7f},
                                     .cornersOverBar = true,
                                     .titleScale = 1.0f,
                                     .titleDx = 6,
                                     .titleDrop = 20,
                                     .title = {0.8f, 0.7f, 1.0f},
                                     .closeSize = 20,
                                     .closeRight = 26,
                                     .closeDrop = 24,
                                     .close = {.fill = {0.5f, 0.1f, 0.1f, 0.9f},
                                               .bevel = false,
                                               .textScale = 1.1f,
                                               .centred = false,
                                               .textDx = 5,
                                               .textDy = 4}};

// The sheet: 260 x 310, centred 140 left of the window's middle.
PmBtn inspectPanel(int w, int h) {
    // For a 1280 x 720 window cx is 510, so the sheet starts at x 370 and y 205.
    const float cx = (static_cast<float>(w) - 260.0f) / 2.0f;
    return {cx - 140, (static_cast<float>(h) - 310.0f) / 2.0f, 260, 310};
}
}  // namespace

PmBtn inspectCloseBox(int w, int h) { return framedWindowLayout(inspectPanel(w, h), INSPECT_FRAME).close; }

// Appends to rects and glyphs without clearing them, so the caller starts with empty lists. The
// rows down to Aggression have fixed heights; the ones after it depend on the NPC.
void buildNpcInspectPanel(int w, int h, const NPC& npc, const NpcList& npcs, std::vector<float>& rects,
                          std::vector<float>& glyphs) {
    const float cx = (static_cast<float>(w) - 260.0f) / 2.0f;
    const PmBtn panel = inspectPanel(w, h);
    const float x0 = panel.x, y0 = panel.y;
    char buf[256];
    WidgetPanel widgets{rects, glyphs};
    framedWindow(widgets, panel, "INSPECT", INSPECT_FRAME);

    Lines l{glyphs, x0 + 10, 0.85f, 0.85f, 0.85f};
    std::snprintf(buf, sizeof buf, "Name: %s", foldForFont8x8(npcDisplayName(npc)).c_str());
    l.put(y0 + 268, buf);
    std::snprintf(buf, sizeof buf, "Species: %s", mobDesc(npc.kind).name);
    l.put(y0 + 251, buf);
    std::snprintf(buf, sizeof buf, "Gender: %s", npc.gender == 1 ? "Female" : "Male");
    l.put(y0 + 234, buf);
    std::snprintf(buf, sizeof buf, "Tier: %s", NPC_TIER_NAMES[npcTierIndex(npc.tier)]);
    l.put(y0 + 217, buf);
    std::snprintf(buf, sizeof buf, "Role: %s", npcRoleLabel(npc.role));
    l.put(y0 + 200, buf);
    std::snprintf(buf, sizeof buf, "Age: %d years", npc.age);
    l.put(y0 + 183, buf);
    std::snprintf(buf, sizeof buf, "Level: %d", npc.level);
    l.put(y0 + 166, buf);
    std::snprintf(buf, sizeof buf, "HP: %.0f / %.0f", npc.hp, npc.maxHp);
    l.put(y0 + 149, buf);
    std::snprintf(buf, sizeof buf, "Damage: %.1f", npc.damage);
    l.put(y0 + 132, buf);
    std::snprintf(buf, sizeof buf, "Aggression: %.2f", npc.genome.genes[0]);
    l.put(y0 + 115, buf);
    // From here each optional row lowers y by 17 and the rest follows. A provoked, married Human
    // uses three rows, so y goes from y0 + 98 to y0 + 47: the divider lies at y0 + 45, the pet at
    // y0 + 37 and its HP at y0 + 20.
    float y = y0 + 98;
    if (npc.disposition == Hostile) {
        pm_pushText(glyphs, "!! PROVOKED !!", x0 + 10, y, 0.95f, 1.0f, 0.25f, 0.2f, 1.0f);
        y -= 17;
    }
    // Only these two kinds show an affinity, and the marriage row is nested here, so it cannot
    // appear for another kind.
    if (npc.kind == MobKind::Human || npc.kind == MobKind::Goblin) {
        float c[3];
        affinityColour(npc.affinity, c);
        std::snprintf(buf, sizeof buf, "Affinity: %d/100 (%s)", npc.affinity, affinityLabel(npc.affinity, npc.married));
        pm_pushText(glyphs, buf, x0 + 10, y, 0.95f, c[0], c[1], c[2], 1.0f);
        y -= 17;
        if (npc.married) {
            const std::string m = foldForFont8x8("\u2665 Married to you");
            pm_pushText(glyphs, m.c_str(), x0 + 10, y, 0.95f, 1.0f, 0.65f, 0.8f, 1.0f);
            y -= 17;
        }
    }
    pm_pushRect(rects, x0 + 6, y - 2, 248, 1, 0.4f, 0.3f, 0.6f, 0.5f);
    // The copy keeps the folded text alive for the c_str() call in the next statement.
    const std::string petName = npc.hasPet ? foldForFont8x8(npc.petName) : std::string("(deceased)");
    std::snprintf(buf, sizeof buf, "Pet: %s  \"%s\"", PET_NAMES[std::min<int>(npc.petKind, 3)], petName.c_str());
    l.put(y - 10, buf);
    if (npc.hasPet) {
        std::snprintf(buf, sizeof buf, "Pet HP: %.0f / %.0f", npc.petHp, npc.petMaxHp);
        l.put(y - 27, buf);
    }
    // The main sheet ends at cx + 120, so starting at cx + 128 leaves a gap of 8 between the two.
    if (const NPC* c = companionOf(npc, npcs)) companionSheet(*c, cx + 128, y0, rects, glyphs);
}

// Holding an id instead of a pointer lets the target vanish between two drawings: the lookup then
// fails and nothing is drawn, while g_npcInspectOpen stays as it was.
void drawNpcInspectPanel(int w, int h) {
    if (!g_npcs || !g_npcInspectTarget) return;
    const NPC* n = g_npcs->find(g_npcInspectTarget);
    if (!n) return;
    std::vector<float> rects, glyphs;
    buildNpcInspectPanel(w, h, *n, g_npcs->npcs, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}

// ev must carry the same framebuffer size the sheet was drawn with, or the box tested is not the
// one on the screen. The target id is kept; npcInspect overwrites it at the next opening.
void npcInspectClick(const ClickEvent& ev) {
    if (!inspectCloseBox(ev.fbW, ev.fbH).contains(ev.mx, ev.my)) return;
    g_npcInspectOpen = false;
    updateCursorMode();
}
