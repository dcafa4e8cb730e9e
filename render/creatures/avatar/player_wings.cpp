// Two flapping two-panel wings behind a body frame.
#include <cmath>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/part_frame.h"

void CreatureRenderer::renderPlayerWings(std::vector<float>& batch, const glm::mat4& body, float time) {
    const float flap = 0.610865235f * std::sin(time);  // 35 degrees either way
    constexpr float UPPER_REST = 0.261799395f, LOWER_REST = 0.139626339f;  // 15 and 8 degrees
    constexpr float UPPER_SWEEP = -0.34906585f, LOWER_SWEEP = -0.43633231f;  // -20 and -25 degrees
    for (float k : {-1.0f, 1.0f}) {
        // The flap is mirrored by side, so both wings rise together; the sweep is not.
        const glm::mat4 upper = Ry(Rz(T(body, 0.2f * k, 1.25f, -0.13f), k * (flap + UPPER_REST)), UPPER_SWEEP);
        pushBox(batch, {0.28f * k, 0.3f, 0.0f}, {0.55f, 0.75f, 0.04f}, upper, 0.85f, 0.9f, 1.0f);
        const glm::mat4 lower =
            Ry(Rz(T(body, 0.18f * k, 0.95f, -0.12f), k * (0.7f * flap + LOWER_REST)), LOWER_SWEEP);
        pushBox(batch, {0.18f * k, 0.1f, 0.0f}, {0.35f, 0.45f, 0.03f}, lower, 0.7f, 0.75f, 0.95f);
    }
}
