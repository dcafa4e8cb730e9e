// ACHIEVE tab: the achievement table as plates, with the unlocked count over
// all of it in the header (the box shows the first rows only).
#include <cstdio>
#include <string>

#include "items/achievements.h"
#include "kit/text_layout.h"
#include "ui/hud/player_hud.h"

void PlayerHUD::drawTabAchievements(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0,
                                    float h, const Player&) {
    const float ty = y0 + h;
    const int unlocked = unlockedAchievementCount();
    char header[64];
    std::snprintf(header, sizeof header, "ACHIEVEMENTS  [%d / %d]", unlocked, ACHIEVEMENT_TABLE_SIZE);
    pushPageHeading(shapes, glyphs, x0, ty, header,
                    {.bevel = true,
                     .band = {0.14f, 0.12f, 0.06f},
                     .rule = {0.8f, 0.65f, 0.1f},
                     .titleScale = 1.2f,
                     .title = {0.95f, 0.8f, 0.2f}});

    // Plates start just under the section line and stop where the next would
    // leave the panel's body (14 pixels below the box): nine rows at h 428.
    struct Look {
        float plate[3], strip[3], medal[3], face[3], name[3], desc;
    };
    static const Look unlockedLook{{0.16f, 0.13f, 0.04f}, {0.85f, 0.68f, 0.12f}, {0.57f, 0.468f, 0.06f},
                                   {0.95f, 0.78f, 0.1f},  {0.98f, 0.88f, 0.3f},  0.7f};
    static const Look lockedLook{{0.09f, 0.09f, 0.09f},    {0.25f, 0.25f, 0.25f}, {0.168f, 0.168f, 0.168f},
                                 {0.28f, 0.28f, 0.28f},    {0.45f, 0.45f, 0.45f}, 0.28f};
    float y = ty - 30;
    for (int i = 0; i < ACHIEVEMENT_TABLE_SIZE && y - 42 >= y0 - 14; ++i, y -= 46) {
        const Achievement& a = g_achievements[i];
        const Look& k = a.unlocked ? unlockedLook : lockedLook;
        pushBevelRect(shapes, x0, y - 42, 652, 42, k.plate[0], k.plate[1], k.plate[2], 0.92f, false);
        pushBevelRect(shapes, x0, y - 42, 5, 42, k.strip[0], k.strip[1], k.strip[2], 1, false);
        pushBevelRect(shapes, x0 + 8, y - 34, 22, 22, k.medal[0], k.medal[1], k.medal[2], 1, false);
        pushRect(shapes, x0 + 11, y - 31, 16, 16, k.face[0], k.face[1], k.face[2], 0.9f);
        pushText(glyphs, a.name, x0 + 36, y - 18, 1.1f, k.name[0], k.name[1], k.name[2]);
        pushText(glyphs, a.description, x0 + 36, y - 35, 0.9f, k.desc, k.desc, k.desc);
        if (!a.unlocked) continue;
        pushBevelRect(shapes, x0 + 572, y - 30, 76, 18, 0.18f, 0.14f, 0.04f, 1, false);
        pushText(glyphs, "UNLOCKED", x0 + 576, y - 27, 0.9f, 0.9f, 0.75f, 0.2f);
    }
}
