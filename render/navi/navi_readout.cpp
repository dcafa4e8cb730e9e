// The readout beside an inspected creature: a tinted box with its name,
// level and disposition, in screen pixels from the top-left corner.
#include <algorithm>
#include <string>

#include "npc/guide/navi.h"
#include "render/fx/hud_overlay.h"
#include "render/navi/navi_geometry.h"

namespace {

// One centred line: cells of cw x ch advancing by `advance`.
void line(std::vector<float>& out, const std::string& text, float sx, float y, float cw, float ch, float advance,
          float margin, glm::vec3 color, float a) {
    const float width = advance * static_cast<float>(text.size()) - margin;
    drawHudCells(out, text, sx - width / 2.0f, y, cw, ch, advance, color, a);
}

}  // namespace

bool buildNaviReadout(std::vector<float>& out, const Navi& n, const glm::mat4& view, const glm::mat4& proj, int width,
                      int height) {
    const float t = n.readoutTimer;
    if (!(t > 0.0f)) return false;
    const float a = t < 1.25f ? 0.8f * t : 1.0f;
    // Anchored above the guide's plain position, without trick offset or bob.
    const glm::vec4 clip = proj * view * glm::vec4(n.position + glm::vec3(0.0f, 0.8f, 0.0f), 1.0f);
    if (!(clip.w > 0.0f)) return false;
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float sx = (clip.x / clip.w + 1.0f) * W / 2.0f;
    const float sy = (1.0f - (clip.y / clip.w + 1.0f) / 2.0f) * H;
    const float N = static_cast<float>(n.nameLabel.size()), M = static_cast<float>(n.levelLabel.size()),
                K = static_cast<float>(n.dispositionLabel.size());
    const float bw = std::max({16.0f * N - 2.0f, 11.5f * M - 1.5f, 11.5f * K - 1.5f}) + 20.0f;
    const glm::vec3 k = n.color;
    hudRect(out, sx - bw / 2.0f, sy, bw, 65.0f, 0.15f * k.r, 0.15f * k.g, 0.15f * k.b, 0.7f * a);
    line(out, n.nameLabel, sx, sy + 40.0f, 14.0f, 20.0f, 16.0f, 2.0f, k, a);
    line(out, n.levelLabel, sx, sy + 22.0f, 10.0f, 14.0f, 11.5f, 1.5f, k, 0.85f * a);
    const glm::vec3 disposition = n.targetHostile ? glm::vec3(1.0f, 0.1f, 0.1f) : glm::vec3(0.2f, 1.0f, 0.3f);
    line(out, n.dispositionLabel, sx, sy + 6.0f, 10.0f, 14.0f, 11.5f, 1.5f, disposition, a);
    return true;
}
