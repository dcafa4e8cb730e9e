/*
 * Turns a walk phase or a running emote into one body frame and three limb angles. The walk pose
 * is built first and returned when no emote applies; otherwise the limbs are reset and the emote's
 * case overwrites what it moves, starting from the upright frame B0.
 */
#include "render/creatures/avatar/avatar_pose.h"

#include <cmath>

#include "render/creatures/part_frame.h"

AvatarPose avatarPose(AvatarKind kind, glm::vec3 pos, float yaw, float walkPhase, int emote, float t) {
    const float s = 0.55f * std::sin(walkPhase);
    AvatarPose p;
    const glm::mat4 B0 = Ry(glm::translate(glm::mat4(1.0f), pos), yaw);
    p.body = B0;
    p.armPlus = -s, p.armMinus = s, p.leg = s;
    // Written as a negation, so a NaN time also falls back to the walk.
    if (!(t > 0.0f) || !isEmote(emote)) return p;
    // Cases that leave a limb out, such as the cry, hold it at zero.
    p.armPlus = p.armMinus = p.leg = 0.0f;
    const bool coloured = kind == AvatarKind::Coloured;
    switch (emote) {
    case EMOTE_WAVE: {
        // Swings between -1.2 and -0.4 rad.
        const float wave = -0.8f - 0.4f * std::sin(6.0f * t);
        p.armPlus = coloured ? -0.1f : wave;
        p.armMinus = coloured ? wave : -0.1f;
        break;
    }
    case EMOTE_BOW: {
        // The coloured figure straightens over the last 2.5 s; a lean too small to see is none.
        const float lean = coloured ? 0.55f * (t > 2.5f ? 1.0f : 0.4f * t) : 0.55f;
        // With one second left the coloured lean is 0.55 * 0.4 = 0.22 rad.
        if (lean > 0.001f) p.body = Rx(B0, lean);
        break;
    }
    case EMOTE_DANCE:
        p.body = T(B0, 0, 0.06f * std::sin(10.0f * t), 0);
        p.armPlus = p.armMinus = -0.9f * std::sin(5.0f * t);
        p.leg = 0.7f * std::sin(5.0f * t);
        break;
    case EMOTE_LAUGH:
        p.body = T(B0, 0, 0.02f * std::sin(14.0f * t), 0);
        p.armPlus = p.armMinus = -0.3f * std::sin(14.0f * t);
        p.leg = s;  // the walk goes on under the laugh
        break;
    case EMOTE_CRY: p.body = Rx(B0, 0.15f); break;
    case EMOTE_POINT:
        // The pointing arm rises forward, the way the figure faces.
        p.armPlus = -1.45f;
        p.armMinus = 0.05f;
        break;
    case EMOTE_SHRUG: p.armPlus = p.armMinus = -(0.6f + 0.05f * std::sin(4.0f * t)); break;
    case EMOTE_CHEER:
        // The absolute value turns the sine into hops: the body rises by up to 0.04 and does not
        // dip below its starting height.
        p.body = T(B0, 0, 0.04f * std::fabs(std::sin(8.0f * t)), 0);
        p.armPlus = p.armMinus = -(0.9f + 0.2f * std::sin(8.0f * t));
        p.leg = 0.5f * std::sin(8.0f * t);
        break;
    case EMOTE_SIT:
        p.body = T(B0, 0, -0.38f, 0);
        p.leg = 0.9f;
        break;
    case EMOTE_SALUTE:
        p.armPlus = -0.05f;
        p.armMinus = -1.2f;
        break;
    }
    return p;
}
