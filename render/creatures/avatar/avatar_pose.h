#pragma once
#include <glm/glm.hpp>

#include "core/emotes.h"  // the emote indices a pose takes

// How a player figure stands this frame: the body frame, the rotations about
// x of its two arms (a negative angle swings a hanging arm forward, to +z)
// and of its legs (+x leg at Rx(leg), -x leg at Rx(-leg)). The figure's own
// arms take the emote's angles: no extra arms are drawn over them.
struct AvatarPose {
    glm::mat4 body{1.0f};
    float armPlus = 0.0f;   // +x arm
    float armMinus = 0.0f;  // -x arm
    float leg = 0.0f;
};

enum class AvatarKind { Coloured, Skinned };

// The pose at feet pos turned by yaw, walk phase w, emote (-1 none) with
// emoteTime seconds left. The coloured figure lets a bow straighten over its
// last 2.5 s and waves its -x arm; the skinned one holds the bow and waves +x.
AvatarPose avatarPose(AvatarKind kind, glm::vec3 pos, float yaw, float walkPhase, int emote, float emoteTime);
