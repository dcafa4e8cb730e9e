#include "ui/readouts/boss_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/npc_manager.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"

int chooseWorldBoss(const std::vector<WorldBossRow>& rows, const NpcList& npcs, const glm::vec3& from) {
    int chosen = -1;
    float best = BOSS_BAR_RANGE;
    for (size_t i = 0; i < rows.size(); ++i) {
        const NPC* n = liveBossNpc(rows[i], npcs);
        if (!n) continue;
        const float d = glm::length(n->pos - from);
        if (d < best) {
            best = d;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

glm::vec3 bossFillColour(float f) {
    if (f <= 0.5f) return {1.0f, 0.8f * 2.0f * f, 0.05f};
    return {2.0f * (1.0f - f), 0.8f, 0.05f};
}

namespace {

struct PhaseLook {
    glm::vec3 line, text;
};

PhaseLook phaseLook(int phase) {
    if (phase == 1) return {{0.3f, 0.6f, 0.1f}, {0.3f, 0.9f, 0.2f}};
    if (phase == 2) return {{1.0f, 0.5f, 0.05f}, {1.0f, 0.8f, 0.15f}};
    return {{1.0f, 0.15f, 0.05f}, {1.0f, 0.45f, 0.15f}};
}

// Health as the read-out prints it: whole points, a broken value as 0.
int wholePoints(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

}  // namespace

void buildBossBar(int W, int H, const NPC& boss, int phase, float t, std::vector<float>& rects,
                  std::vector<float>& glyphs) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const float L = (w - 400.0f) / 2.0f;
    float f = boss.maxHp > 0.0f ? boss.hp / boss.maxHp : 0.0f;
    if (!std::isfinite(f)) f = 0.0f;
    f = std::clamp(f, 0.0f, 1.0f);
    glm::vec3 fill = bossFillColour(f);
    if (phase > 2) fill.r *= 0.85f + 0.15f * std::sin(6.0f * t);
    const PhaseLook look = phaseLook(phase);

    pm_pushRect(rects, L - 2, h - 82, 404, 46, 0.05f, 0.05f, 0.1f, 0.88f);
    pm_pushRect(rects, L - 1, h - 61, 402, 22, 0.08f, 0.08f, 0.08f, 1.0f);
    pm_pushRect(rects, L, h - 60, 400, 20, 0.15f, 0.05f, 0.05f, 1.0f);
    pm_pushRect(rects, L, h - 60, 400.0f * f, 20, fill.r, fill.g, fill.b, 1.0f);
    char hp[32];
    std::snprintf(hp, sizeof hp, "%d / %d  [Phase %d]", wholePoints(boss.hp), wholePoints(boss.maxHp), phase);
    const float hpX = L + 200 - textWidth(hp, 1.0f) / 2;
    // The phase ticks at a third and two thirds of the bar; where the health
    // line passes a tick it stops short above and below the line's 8 pixels.
    for (const float tickX : {L + 263, L + 131}) {
        if (tickX + 2 <= hpX || tickX >= hpX + textWidth(hp, 1.0f)) {
            pm_pushRect(rects, tickX, h - 60, 2, 20, 1.0f, 1.0f, 1.0f, 0.5f);
        } else {
            pm_pushRect(rects, tickX, h - 60, 2, 3, 1.0f, 1.0f, 1.0f, 0.5f);
            pm_pushRect(rects, tickX, h - 47, 2, 7, 1.0f, 1.0f, 1.0f, 0.5f);
        }
    }
    pm_pushRect(rects, L, h - 40, 400, 2, look.line.r, look.line.g, look.line.b, 1.0f);

    // Names come from NPC records (and over the network): never trusted to
    // fit. Kept to the buffer, then cut with a mark to the bar's width (a
    // 63-character name is three quarters as wide again as the bar).
    char name[64];
    std::snprintf(name, sizeof name, "%s", boss.name.c_str());
    const std::string shown = fitToWidth(name, BOSS_BAR_NAME_WIDTH, 1.2f);
    pm_pushText(glyphs, shown, L + 200 - textWidth(shown, 1.2f) / 2, h - 76, 1.2f, look.text.r, look.text.g,
                look.text.b, 1.0f);

    pm_pushText(glyphs, hp, hpX, h - 56, 1.0f, 0.9f, 0.9f, 0.9f, 1.0f);
}

void drawBossHpBar(int width, int height, PmFlushFn flush) {
    if (!g_npcs || !g_camera) return;
    const std::vector<WorldBossRow> rows = readWorldBosses();
    const int k = chooseWorldBoss(rows, g_npcs->npcs, g_camera->position);
    if (k < 0) return;
    std::vector<float> rects, glyphs;
    buildBossBar(width, height, g_npcs->npcs[static_cast<size_t>(rows[k].npcIndex)], rows[k].phase,
                 static_cast<float>(glfwGetTime()), rects, glyphs);
    flush(rects, glyphs, width, height);
}
