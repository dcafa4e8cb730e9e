// TREE tab: the skill picker, and one skill's five tiers with their states.
#include <cstdio>
#include <string>

#include "items/player.h"
#include "items/skill_tree.h"
#include "kit/text_layout.h"
#include "ui/hud/character_layout.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"

// Shows either a grid of skills to pick from or the tiers of one skill, depending on the player's
// treeViewSkill. tierState decides how far the player is with a tier: a node already held wins
// over everything, then the level is checked, then the tier before it and, from the third tier on,
// the branch. drawSkill colours each plate and words its status from that answer. The rectangles
// come from small helpers shared by drawing and hover tests, with y growing upward from the bottom
// of the window.
TierState tierState(const Player& p, int s, int t) {
    if (p.node(s, t)) return TierState::Unlocked;
    if (p.level[s] < SKILL_TREE_TIER_REQS[t]) return TierState::ShortOfLevel;
    // The first tier has no predecessor; settling it here keeps t - 1 below from going negative.
    if (t == 0) return TierState::Available;
    // T2 is shared and needs only T1; later tiers also need the branch.
    if (p.node(s, t - 1) && (t == 1 || p.branch[s] != 0)) return TierState::Available;
    // The level suffices but something before it is missing. For t = 2 that is either T2 not held
    // or no branch chosen yet.
    return TierState::Waiting;
}

// Three columns with gaps of 6 pixels across and 4 down. Skill 7 is column 1 of row 2, so its cell
// starts at x0 + 219.33 and ty - 126.
HudRect treePickerCell(const CharacterScreenBox& b, int s) {
    const int c = s % 3, r = s / 3;
    return {b.x0 + 219.3333f * c, b.ty - 36.0f * r - 54, 213.3333f, 32};
}

HudRect treeBackButton(const CharacterScreenBox& b) { return {b.x0, b.ty - 26, 60, 22}; }

// Five rows share the height left under a 100 pixel allowance, 65.6 each at h 428. Below h 400 the
// pitch stays at 60, the value the formula also gives at exactly 400, so the layout doesn't jump
// there.
float treeRowPitch(float h) { return h < 400 ? 60.0f : (h - 100) * 0.2f; }

HudRect treeTierPlate(const CharacterScreenBox& b, int t) {
    const float p = treeRowPitch(b.h);
    // The base of row t, computed as in drawSkill; the two must stay equal, or the plate parts
    // from the texts drawn on it. Taking 4 off the pitch leaves that much space between plates.
    const float w = b.ty - 94 - p * t;
    return {b.x0 + 58.68f, w + 2, 534.64f, p - 4};
}

namespace {

void drawPicker(std::vector<float>& shapes, std::vector<float>& glyphs, const CharacterScreenBox& b, const Player& p,
                float mx, float my) {
    const float x0 = b.x0, top = b.ty;
    PlayerHUD::pushRect(shapes, x0, top - 26, 652, 24, 0.1f, 0.08f, 0.05f, 1);
    const std::string head = "SELECT A SKILL TO VIEW ITS TREE";
    PlayerHUD::pushText(glyphs, head, x0 + 326 - textWidth(head, 1.0f) / 2, top - 22, 1, 0.95f, 0.85f, 0.4f);
    for (int i = 0; i < SKILL_COUNT; ++i) {
        const HudRect cell = treePickerCell(b, i);
        if (cell.y < b.y0) break;
        // Adding 54 undoes the offset in treePickerCell, so v is the row's origin, ty - 36r, and
        // the offsets below count down from it.
        const float u = cell.x, v = cell.y + 54;
        const float* k = SKILL_COLORS[i];
        PlayerHUD::pushRect(shapes, cell.x, cell.y, cell.w, cell.h, 0.18f * k[0], 0.18f * k[1], 0.18f * k[2],
                            cell.contains(mx, my) ? 1.0f : 0.75f);
        PlayerHUD::pushRect(shapes, u + 2, v - 47, 18, 18, k[0], k[1], k[2], 0.9f);
        const std::string name = SKILL_NAMES[i];
        PlayerHUD::pushText(glyphs, name, u + 24, v - 45, 1, k[0], k[1], k[2]);
        int unlocked = 0;
        for (int t = 0; t < SKILL_TREE_NODES; ++t) unlocked += p.node(i, t) ? 1 : 0;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d/5", unlocked);
        const std::string count = buf;
        // Aligned by its right edge, 8 pixels inside the cell, whatever the width of the count.
        const float cx = u + 205.3333f - textWidth(count, 0.9f);
        if (unlocked == SKILL_TREE_NODES) PlayerHUD::pushText(glyphs, count, cx, v - 45, 0.9f, 1.0f, 0.85f, 0.2f);
        else PlayerHUD::pushText(glyphs, count, cx, v - 45, 0.9f, 0.65f, 0.65f, 0.65f);
        const int br = p.branch[i];
        if (br == 1 || br == 2) {
            // The names lie in pairs, two per skill: branch 2 of skill 3 is entry 2 * 3 + 2 - 1 =
            // 7. Branch 0 would land on the previous skill's pair, or before the table for skill
            // 0, hence the test above.
            const std::string bn = SKILL_BRANCH_NAMES[2 * i + br - 1];
            // The tag follows the name, which starts at u + 24, so its plate begins 4 pixels after
            // the name's end.
            const float o = u + textWidth(name, 1.0f);
            PlayerHUD::pushRect(shapes, o + 28, v - 46, textWidth(bn, 0.8f) + 4, 14, 0.3f * k[0], 0.3f * k[1],
                                0.3f * k[2], 0.9f);
            PlayerHUD::pushText(glyphs, bn, o + 30, v - 43, 0.8f, k[0], k[1], k[2]);
        }
    }
}

// Indexes several tables by s without a test of its own; drawTabSkillTree passes only valid
// skills.
void drawSkill(std::vector<float>& shapes, std::vector<float>& glyphs, const CharacterScreenBox& b, const Player& p,
               int s, float mx, float my) {
    const float x0 = b.x0, top = b.ty;
    const float* k = SKILL_COLORS[s];
    const int L = p.level[s];
    const HudRect back = treeBackButton(b);
    PlayerHUD::pushRect(shapes, back.x, back.y, back.w, back.h, 0.14f, 0.12f, 0.1f, 1);
    PlayerHUD::pushText(glyphs, "< BACK", x0 + 4, top - 22, 1, 0.8f, 0.7f, 0.5f);
    PlayerHUD::pushRect(shapes, x0 + 68, top - 26, 584, 22, 0.2f * k[0], 0.2f * k[1], 0.2f * k[2], 1);
    PlayerHUD::pushRect(shapes, x0 + 68, top - 27, 584, 2, k[0], k[1], k[2], 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s  SKILL TREE", SKILL_NAMES[s]);
    const std::string title = buf;
    PlayerHUD::pushText(glyphs, title, x0 + 360 - textWidth(title, 1.1f) / 2, top - 22, 1.1f, k[0], k[1], k[2]);

    std::snprintf(buf, sizeof buf, "Lv %d", L);
    PlayerHUD::pushText(glyphs, buf, x0, top - 50, 1.2f, 0.95f, 0.85f, 0.4f);
    PlayerHUD::pushBevelRect(shapes, x0 + 44, top - 54, 608, 10, 0.05f, 0.05f, 0.05f, 0.9f, true);
    PlayerHUD::pushBar(shapes, x0 + 45, top - 53, 606, 8, skillProgress(L, p.xp[s]), k[0], k[1], k[2], 0.08f, 0.08f,
                       0.08f);

    const int br = p.branch[s];
    // A chosen branch is named whatever the level. Without one, the line tells a player of level
    // 20 or more to choose and the others what level to reach.
    if (br == 1 || br == 2) {
        std::snprintf(buf, sizeof buf, "Branch: %s", SKILL_BRANCH_NAMES[2 * s + br - 1]);
        const std::string line = buf;
        PlayerHUD::pushRect(shapes, x0, top - 74, textWidth(line, 1.05f) + 8, 18, 0.25f * k[0], 0.25f * k[1],
                            0.25f * k[2], 1);
        PlayerHUD::pushText(glyphs, line, x0 + 4, top - 72, 1.05f, k[0], k[1], k[2]);
    } else if (L >= 20) {
        PlayerHUD::pushText(glyphs, "Choose a branch! (see SKILLS tab)", x0, top - 72, 0.95f, 1.0f, 0.85f, 0.2f);
    } else {
        PlayerHUD::pushText(glyphs, "Reach Lv 20 to choose a branch", x0, top - 72, 0.95f, 0.55f, 0.55f, 0.55f);
    }

    const float pitch = treeRowPitch(b.h), q = pitch / 2;
    // With no branch chosen yet, the texts of the first branch stand in for the later tiers.
    const int bi = br == 2 ? 1 : 0;
    for (int t = 0; t < SKILL_TREE_NODES; ++t) {
        const float w = top - 94 - pitch * t;
        // In a low box the last tiers are dropped: at h 300 the pitch is 60 and only four rows are
        // drawn, the fourth with its base at y0 + 26.
        if (w < b.y0 + 4) break;
        const int req = SKILL_TREE_TIER_REQS[t];
        const SkillNodeText& n = SKILL_TREE[s][bi][t];
        const TierState st = tierState(p, s, t);
        // Kept apart from the tier's state, because a node already held reports Unlocked even when
        // the level is below its requirement. The level tag greys by level alone.
        const bool shortOfLevel = L < req;
        PlayerHUD::pushRect(shapes, x0 + 20.68f, w + q - 10, 34, 20, shortOfLevel ? 0.08f : 0.15f,
                            shortOfLevel ? 0.08f : 0.12f, shortOfLevel ? 0.08f : 0.05f, 1);
        std::snprintf(buf, sizeof buf, "Lv%d", req);
        if (shortOfLevel) PlayerHUD::pushText(glyphs, buf, x0 + 22.68f, w + q - 7, 0.95f, 0.4f, 0.4f, 0.4f);
        else PlayerHUD::pushText(glyphs, buf, x0 + 22.68f, w + q - 7, 0.95f, 0.95f, 0.85f, 0.35f);
        // A connector from this row's base to the middle of the next row, so the last tier has
        // none. The next plate is drawn later and goes over its lower part.
        if (t < SKILL_TREE_NODES - 1)
            PlayerHUD::pushRect(shapes, x0 + 325, w - q, 2, q + 2, 0.4f * k[0], 0.4f * k[1], 0.4f * k[2], 0.5f);

        const HudRect plate = treeTierPlate(b, t);
        if (st == TierState::Unlocked) {
            PlayerHUD::pushRect(shapes, plate.x, plate.y, plate.w, plate.h, k[0], k[1], k[2], 1);
        } else if (st == TierState::Available) {
            // Only an available tier answers the mouse; hovering raises its brightness from 0.55
            // to 0.715 of the skill's colour.
            const float f = 0.55f * (plate.contains(mx, my) ? 1.3f : 1.0f);
            PlayerHUD::pushRect(shapes, plate.x, plate.y, plate.w, plate.h, f * k[0], f * k[1], f * k[2], 0.85f);
        } else {
            PlayerHUD::pushRect(shapes, plate.x, plate.y, plate.w, plate.h, 0.12f, 0.12f, 0.12f, 0.5f);
        }
        PlayerHUD::pushRect(shapes, x0 + 62.68f, w + 6, 20, 16, 0.5f * k[0], 0.5f * k[1], 0.5f * k[2], 0.9f);
        std::snprintf(buf, sizeof buf, "T%d", t + 1);
        PlayerHUD::pushText(glyphs, buf, x0 + 63.68f, w + 9, 0.9f, 1.0f, 0.95f, 0.85f);
        if (st == TierState::Unlocked) PlayerHUD::pushText(glyphs, n.name, x0 + 86.68f, w + 7, 1.15f, 1, 0.95f, 0.4f);
        else if (st == TierState::Available)
            PlayerHUD::pushText(glyphs, n.name, x0 + 86.68f, w + 7, 1.15f, 0.85f, 0.8f, 0.3f);
        else PlayerHUD::pushText(glyphs, n.name, x0 + 86.68f, w + 7, 1.15f, 0.45f, 0.45f, 0.45f);
        const float dg = st == TierState::Unlocked ? 0.85f : 0.5f;
        PlayerHUD::pushText(glyphs, n.description, x0 + 86.68f, w + 22, 0.88f, dg, dg, dg);

        // The first two tiers are the ones tierState grants without a branch. Later tiers carry
        // the branch name once it is chosen and no tag before that.
        if (t < 2) {
            PlayerHUD::pushRect(shapes, x0 + 544.92f, w + 7, 42.4f, 13, 0.2f, 0.2f, 0.2f, 0.8f);
            PlayerHUD::pushText(glyphs, "SHARED", x0 + 546.92f, w + 10, 0.8f, 0.65f, 0.65f, 0.65f);
        } else if (br == 1 || br == 2) {
            const std::string bn = SKILL_BRANCH_NAMES[2 * s + br - 1];
            const float tx = x0 + 585.32f - textWidth(bn, 0.8f);
            PlayerHUD::pushRect(shapes, tx - 2, w + 7, textWidth(bn, 0.8f) + 4, 13, 0.25f * k[0], 0.25f * k[1],
                                0.25f * k[2], 0.85f);
            PlayerHUD::pushText(glyphs, bn, tx, w + 10, 0.8f, k[0], k[1], k[2]);
        }

        std::string status;
        float sr = 0, sg = 0, sb = 0;
        switch (st) {
            case TierState::Unlocked: status = "UNLOCKED", sr = 0.4f, sg = 1.0f, sb = 0.4f; break;
            case TierState::Available: status = "CLICK TO UNLOCK", sr = 0.4f, sg = 0.9f, sb = 0.4f; break;
            case TierState::ShortOfLevel:
                std::snprintf(buf, sizeof buf, "Need Lv%d", req);
                status = buf, sr = 0.55f, sg = 0.4f, sb = 0.3f;
                break;
            // Leaves the status empty, so a waiting tier shows no text there.
            case TierState::Waiting: break;
        }
        if (!status.empty())
            PlayerHUD::pushText(glyphs, status, x0 + 585.32f - textWidth(status, 0.85f), w + 24, 0.85f, sr, sg, sb);
    }
}

}  // namespace

void PlayerHUD::drawTabSkillTree(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                                 const Player& p, int windowHeight) const {
    const CharacterScreenBox b{x0 - 14, y0 - 34, x0, y0, h, y0 + h};
    const float mx = static_cast<float>(mouseX), my = static_cast<float>(windowHeight - mouseY);
    const int s = p.treeViewSkill;
    // Any value outside the skill range opens the picker, which also keeps drawSkill from indexing
    // its tables out of bounds.
    if (s < 0 || s >= SKILL_COUNT) drawPicker(shapes, glyphs, b, p, mx, my);
    else drawSkill(shapes, glyphs, b, p, s, mx, my);
}
