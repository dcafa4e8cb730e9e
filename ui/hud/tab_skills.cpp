// SKILLS tab: the fifteen skills, two to a line, with level, experience bar
// and branch.
#include <cstdio>
#include <string>

#include "items/player.h"
#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"
#include "ui/hud/skill_look.h"

void PlayerHUD::drawTabSkills(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                              const Player& p) {
    const float py = y0 - 34, ty = y0 + h;
    for (int k = 0; k < SKILL_COUNT; ++k) {
        const int c = k % 2, r = k / 2;
        const float x = x0 + 330.0f * c, y = ty - 34.0f * (r + 1);
        if (y - 4 < py) break;
        const float* col = SKILL_COLORS[k];
        pushRect(shapes, x - 2, y - 2, 324, 30, 0.09f, 0.09f, 0.11f, 0.75f);
        pushBevelRect(shapes, x, y + 2, 18, 18, 0.6f * col[0], 0.6f * col[1], 0.6f * col[2], 1, false);
        pushRect(shapes, x + 2, y + 4, 14, 14, col[0], col[1], col[2], 0.9f);
        // The longer names would run under the level box at full size: they
        // shrink to the 68 pixels before it.
        const std::string name = SKILL_NAMES[k];
        pushText(glyphs, name, x + 22, y + 8, scaleToFit(name.size(), 68, 1.1f), col[0], col[1], col[2]);
        pushBevelRect(shapes, x + 92, y + 3, 32, 17, 0.12f, 0.10f, 0.06f, 1, false);
        char lv[16];
        std::snprintf(lv, sizeof lv, "%d", p.level[k]);
        const std::string level = lv;
        // Three digits and more shrink to stay inside the level box.
        pushText(glyphs, level, x + 96, y + 6, scaleToFit(level.size(), 27, 1.2f), 0.95f, 0.85f, 0.4f);
        pushBevelRect(shapes, x + 126, y + 5, 129, 15.5f, 0.05f, 0.05f, 0.05f, 0.9f, true);
        pushBar(shapes, x + 127, y + 6, 127, 13.5f, skillProgress(p.level[k], p.xp[k]), col[0], col[1], col[2],
                0.08f, 0.08f, 0.08f);
        const int b = p.branch[k];
        if (b == 1 || b == 2) {
            const std::string n = SKILL_BRANCH_NAMES[2 * k + b - 1];
            const float tw = textWidth(n, 0.85f);
            const float tx = x + 322 - tw;
            pushRect(shapes, tx - 8, y + 4, tw + 6, 14, 0.4f * col[0], 0.4f * col[1], 0.4f * col[2], 0.85f);
            pushText(glyphs, n, tx - 6, y + 7, 0.85f, col[0], col[1], col[2]);
        } else if (p.level[k] >= 20) {
            pushRect(shapes, x + 266.4f, y + 4, 53.6f, 14, 0.9f, 0.6f, 0.1f, 0.9f);
            pushText(glyphs, "BRANCH!", x + 268.4f, y + 7, 0.85f, 1.0f, 0.95f, 0.3f);
        }
    }
}
