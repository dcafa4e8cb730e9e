// The level-20 branch chooser: two cards over the whole screen while a
// skill waits for its specialisation.
#include "ui/hud/branch_chooser.h"

#include <cstdio>
#include <string>

#include "edit/interact_hooks.h"
#include "items/player.h"
#include "items/skill_tree.h"
#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"

// Indexed by skill, then by branch 0 or 1, so the rows have to stay in the order of the skill
// numbers. The extern declaration in the header gives this const array external linkage; without
// it the array would be local to this file.
const BranchActive BRANCH_ACTIVES[SKILL_COUNT][2] = {
    {{"Berserker Rage", "Next 3 hits deal +50% dmg", 30}, {"Shield Wall", "Block 80% dmg for 4s", 45}},
    {{"Eagle Eye", "+40% range & crit for 8s", 40}, {"Snare Trap", "Place trap; snares first NPC for 3s", 25}},
    {{"Mana Surge", "Next 3 spells cost 0 mana", 60}, {"Aura Field", "8-block +15% speed aura for 10s", 50}},
    {{"Timber Crash", "Fell up to 5 logs instantly", 20}, {"Grove Bond", "Regrow 3 trees near cursor", 60}},
    {{"Vein Strike", "Mine entire vein at once", 30}, {"Gem Sense", "Highlight gems in 8-block radius 10s", 45}},
    {{"Masterwork", "Next craft has +25% quality", 35}, {"Temper", "Add +5 armor to worn piece", 50}},
    {{"Gadget Craft", "Craft any item in 1 second", 40}, {"Runic Inscription", "Inscribe rune on held item", 60}},
    {{"Turbo Brew", "Brew 5 potions instantly", 30}, {"Venom Coat", "Coat weapon; 10s poison on hit", 25}},
    {{"Feast", "Heal all nearby allies 15HP", 40}, {"Survival Ration", "Ignore hunger 5 min", 60}},
    {{"Inferno", "Fire blast: 20 dmg in 4-block r", 35}, {"Smoke Screen", "Blind nearby NPCs for 5s", 40}},
    {{"Backflip", "Leap 4 blocks back + i-frames", 18}, {"Sprint Burst", "+80% speed for 3s", 22}},
    {{"Deep Cast", "Reel fish in 0.5s window", 15}, {"Pearl Dive", "Breathe water for 30s", 90}},
    {{"Bloom", "Instantly grow all nearby crops", 30}, {"Entangle", "Roots NPC in vines for 4s", 35}},
    {{"Vanish", "Become invisible for 6s", 45}, {"Master Key", "Unlock any locked block", 60}},
    {{"Bulk Deal", "+25% sell price for 30s", 50}, {"Fence", "Sell stolen items at full price", 90}},
};

namespace {

// The branch's ability at the end of the list, unless that same entry is there.
void addBranchAbility(Player& p, int s, int b) {
    const BranchActive& act = BRANCH_ACTIVES[s][b];
    // Compares pointers, not letters. That works because the names added here come straight from
    // BRANCH_ACTIVES, so the same branch yields the same pointer; an ability whose name was copied
    // elsewhere would not match.
    for (const Ability& a : p.abilities)
        if (a.name == act.name) return;
    Ability a;
    a.name = act.name;
    a.description = act.description;
    a.skill = s;
    // The HUD row and the ability switch both compare this with the skill's current level, so the
    // entry stays locked while that level is below 20.
    a.unlockLevel = 20;
    a.activatable = 1;
    a.cooldown = act.cooldown;
    a.cooldownLeft = 0;
    // Starts switched off: the HUD shows no cooldown box for it until the player turns it on in
    // the ability tab.
    a.flag = 0;
    p.abilities.push_back(a);
}

// The cards of a W x H window: their left edges, width, bottom and height.
struct BranchCards {
    // branchCards fills these by position, so the order of the members matters.
    float cw, ch, cy;
    float cx[2];
};
BranchCards branchCards(int W, int H) {
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    // Sizes are shares of the window. At 1000 x 800 the cards are 350 wide and 440 high, start 120
    // from the bottom, and have left edges at 130 and 520, which leaves a gap of 40 and equal
    // margins of 130.
    return {0.35f * fw, 0.55f * fh, 0.15f * fh, {0.13f * fw, 0.13f * fw + 0.39f * fw}};
}

// Whether the pointer is on branch b's button, as the window's whole pixels
// count it.
bool onBranchButton(const BranchCards& c, int b, int mx, int my) {
    const float m = c.cx[b] + c.cw / 2;
    // The button is a fixed 160 x 32, centred on the card and 14 above its bottom, and has to
    // match the rectangle buildBranchOverlay draws. Edges count as inside. At 1000 x 800 the first
    // button spans about 225 to 385 across and 134 to 166 up.
    return static_cast<int>(m - 80) <= mx && mx <= static_cast<int>(m + 80) && static_cast<int>(c.cy + 14) <= my &&
           my <= static_cast<int>(c.cy + 46);
}

}  // namespace

int branchButtonAt(int W, int H, int mx, int my) {
    const BranchCards c = branchCards(W, H);
    // Tested in order, so branch 0 wins if a very narrow window makes the buttons overlap.
    for (int b = 0; b < 2; ++b)
        if (onBranchButton(c, b, mx, my)) return b;
    return -1;
}

bool pressBranchChooser(const ClickEvent& ev, Player& p) {
    if (!ev.leftPress() || !p.branchChoicePending()) return false;
    // The event counts y from the top and the cards from the bottom, hence the flip: in a window
    // 800 high, 650 from the top becomes 150, which is level with the buttons.
    const int b = branchButtonAt(ev.fbW, ev.fbH, static_cast<int>(ev.cx), ev.fbH - static_cast<int>(ev.cy));
    // A press elsewhere on a card or on the backdrop leaves the choice waiting and reports false.
    if (b < 0) return false;
    chooseBranch(p, b);
    return true;
}

void grantBranchAbilities(Player& p) {
    // A stored branch is 0 for none, otherwise 1 or 2, one more than the table index. Other values
    // are skipped, which keeps the index within the two columns.
    for (int s = 0; s < SKILL_COUNT; ++s)
        if (p.branch[s] == 1 || p.branch[s] == 2) addBranchAbility(p, s, p.branch[s] - 1);
}

void chooseBranch(Player& p, int b) {
    const int s = p.pendingBranchSkill;
    // After a choice the waiting skill is -1, so a second call stops here and can't overwrite the
    // first.
    if (s < 0 || s >= SKILL_COUNT || (b != 0 && b != 1)) return;
    p.branch[s] = static_cast<uint8_t>(b + 1);
    // The nodes of all skills lie in one flat array, SKILL_TREE_NODES to a skill, so these are
    // tiers 0 and 1 of skill s.
    p.nodes[SKILL_TREE_NODES * s] = 1;
    p.nodes[SKILL_TREE_NODES * s + 1] = 1;
    p.treeViewSkill = s;
    p.pendingBranchSkill = -1;
    // Runs after the branch and tiers are stored, so that the stats are worked out from the new
    // choice.
    p.recomputeStats();
    addBranchAbility(p, s, b);
}

void PlayerHUD::buildBranchOverlay(int W, int H, const Player& p, int mx, int my, std::vector<float>& shapes,
                                   std::vector<float>& glyphs) {
    const int s = p.pendingBranchSkill;
    // Also keeps s within the colour, name and ability tables read below.
    if (s < 0 || s >= SKILL_COUNT) return;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    const float* k = SKILL_COLORS[s];
    pushRect(shapes, 0, 0, fw, fh, 0, 0, 0, 0.72f);
    char buf[128];
    std::snprintf(buf, sizeof buf, "SKILL BRANCHING UNLOCKED  \xE2\x80\x94  %s  reached level 20!", SKILL_NAMES[s]);
    std::string line = buf;
    pushText(glyphs, line, (fw - textWidth(line, 1.6f)) / 2, 0.85f * fh, 1.6f, 0.98f, 0.88f, 0.4f);
    line = "Choose a specialisation. This choice is PERMANENT.";
    pushText(glyphs, line, (fw - textWidth(line, 1.1f)) / 2, 0.8f * fh, 1.1f, 0.75f, 0.72f, 0.65f);

    const BranchCards cards = branchCards(W, H);
    const float cw = cards.cw, ch = cards.ch, cy = cards.cy;
    for (int b = 0; b < 2; ++b) {
        const float cx = cards.cx[b];
        // The whole card lights up under the pointer, but only its button accepts a press.
        const bool hovered = static_cast<int>(cx) <= mx && mx <= static_cast<int>(cx + cw) &&
                             static_cast<int>(cy) <= my && my <= static_cast<int>(cy + ch);
        const float a = hovered ? 1.0f : 0.8f, a2 = hovered ? 0.7f : 0.56f, body = hovered ? 0.96f : 0.768f;
        const float m = cx + cw / 2, t = cy + ch;
        // The border is a larger rectangle, 3 wider on each side, added first so that the body
        // covers all but its edge.
        pushRect(shapes, cx - 3, cy - 3, cw + 6, ch + 6, 0.5f * k[0], 0.5f * k[1], 0.5f * k[2], a);
        pushRect(shapes, cx, cy, cw, ch, 0.08f, 0.08f, 0.1f, body);
        if (hovered) pushRect(shapes, cx + 2, cy + 2, cw - 4, ch - 4, k[0], k[1], k[2], 0.07f);
        // Two names to a skill in a flat list: skill 3, branch 1 reads entry 7.
        const std::string name = SKILL_BRANCH_NAMES[2 * s + b];
        pushText(glyphs, name, m - textWidth(name, 1.8f) / 2, t - 36, 1.8f, k[0], k[1], k[2], a);
        pushRect(shapes, cx + 10, t - 42, cw - 20, 2, k[0], k[1], k[2], a2);
        for (int l = 0; l < 3; ++l) {
            std::snprintf(buf, sizeof buf, "\xE2\x80\xA2 %s", SKILL_NODE_DESC[6 * s + 3 * b + l]);
            pushText(glyphs, buf, cx + 12, t - 60 - 22.0f * l, 1, 0.88f, 0.85f, 0.75f, a);
        }
        pushRect(shapes, cx + 10, t - 116, cw - 20, 1.5f, 0.5f, 0.5f, 0.5f, 0.5f);
        pushText(glyphs, "ACTIVE ABILITY:", cx + 12, t - 138, 0.95f, 0.7f, 0.7f, 0.4f, a);
        // The card names what choosing grants, so the choice is made knowing it.
        const BranchActive& act = BRANCH_ACTIVES[s][b];
        std::snprintf(buf, sizeof buf, "\xE2\x80\xA2 %s", act.name);
        pushText(glyphs, buf, cx + 12, t - 158, 1.05f, k[0], k[1], k[2], a);
        pushText(glyphs, act.description, cx + 12, t - 176, 0.9f, 0.75f, 0.72f, 0.65f, a);

        // Uses the same test as the press, so the button brightens exactly where a click would
        // choose.
        const bool onButton = onBranchButton(cards, b, mx, my);
        const float f = onButton ? 1.1f : 0.5f;
        pushRect(shapes, m - 80, cy + 14, 160, 32, f * k[0], f * k[1], f * k[2], a);
        line = "CHOOSE THIS PATH";
        pushText(glyphs, line, m - textWidth(line, 1.1f) / 2, cy + 22, 1.1f, 0.98f, 0.95f, 0.85f, a);
    }
}

void PlayerHUD::drawBranchOverlay(int W, int H, const Player& p, int mx, int my) {
    std::vector<float> shapes, glyphs;
    buildBranchOverlay(W, H, p, mx, my, shapes, glyphs);
    flush(shapes, glyphs, W, H);
}
