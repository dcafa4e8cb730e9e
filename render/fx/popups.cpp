// Damage numbers and hologram labels laid out over the scene.
#include "render/fx/popups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "npc/npc_manager.h"
#include "kit/world_label.h"
#include "render/fx/hud_overlay.h"

namespace {
// Each background is its text colour times 0.15, the same factor buildPopupList applies to
// holograms.
const glm::vec3 HURT(1.0f, 0.3f, 0.1f), HURT_BACK(0.15f, 0.045f, 0.015f);
const glm::vec3 MILD(0.2f, 1.0f, 0.8f), MILD_BACK(0.03f, 0.15f, 0.12f);
constexpr float LABEL_SCALE = 1.2f;

// Opaque until half a unit of life remains, then linear to nothing: 0.25 gives 0.5.
float fade(float life) { return std::clamp(2.0f * life, 0.0f, 1.0f); }
}  // namespace

bool dmgNumberLook(float amount, PopupLook& out) {
    if (!std::isfinite(amount)) return false;
    const bool hurt = amount > 8.0f;
    out.textColor = hurt ? HURT : MILD;
    out.back = hurt ? HURT_BACK : MILD_BACK;
    // Compared exactly, so the amount must be the constant itself. It is tested before the general
    // case, where -999 would give a negative scale and no popup.
    if (amount == TAMED_AMOUNT) {
        out.text = "TAMED!";
        out.scale = 1.0f;
    } else if (amount == 0.0f) {
        // layoutHudLabel draws the '<' as the heart's square.
        out.text = "<3";
        out.scale = 1.0f;
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::round(amount)));  // halves away from zero
        out.text = buf;
        // The scale grows by 0.05 per point: 10 gives 1.5 and 30 gives 2.5, where the cap takes
        // over without a jump. At -20 it reaches 0, so such amounts are refused below.
        out.scale = amount > 30.0f ? 2.5f : 1.0f + 0.05f * amount;
    }
    return out.scale > 0.0f;
}

bool popupAnchor(const glm::mat4& M, glm::vec3 pos, int screenW, int screenH, glm::vec2& out) {
    const glm::vec4 clip = M * glm::vec4(pos, 1.0f);
    // Written as a negated comparison so that a NaN w is refused too, and tested before the
    // division by w.
    if (!(clip.w > 0.0f) || clip.z / clip.w > 1.0f) return false;
    out.x = (clip.x / clip.w + 1.0f) * static_cast<float>(screenW) / 2.0f;
    // Flipped, since clip space points up and pixels count down: the top edge, 1, becomes 0.
    out.y = (1.0f - (clip.y / clip.w + 1.0f) / 2.0f) * static_cast<float>(screenH);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void buildPopupList(std::vector<float>& out, const NPCManager& npcs, const glm::mat4& M, int screenW, int screenH) {
    // Reused for all numbers; dmgNumberLook sets every field before it returns true, so nothing
    // carries over.
    PopupLook look;
    glm::vec2 at;
    for (const DmgNumber& d : npcs.dmgNumbers) {
        if (!popupAnchor(M, d.pos, screenW, screenH, at) || !dmgNumberLook(d.amount, look)) continue;
        layoutHudLabel(out, look.text, at.x, at.y, look.scale, look.textColor, look.back, fade(d.life));
    }
    for (const Hologram& h : npcs.holograms) {
        if (!popupAnchor(M, h.pos, screenW, screenH, at)) continue;
        const glm::vec3 c(h.r, h.g, h.b);
        // A label from a mod or a host keeps up to 256 bytes: cut to a label's length.
        layoutHudLabel(out, worldLabelText(h.text), at.x, at.y, LABEL_SCALE, c, 0.15f * c, fade(h.life));
    }
}
