#pragma once
// Helpers for the creature builder tests: run a builder on an identity
// matrix, compare vectors, and read one box in another box's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "box_decoder.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

using Builder = void (*)(std::vector<float>&, const NPC&, glm::mat4, float);

inline std::vector<DecodedBox> build(Builder b, const NPC& n, float anim = 0.0f, glm::mat4 M = glm::mat4(1.0f)) {
    std::vector<float> batch;
    b(batch, n, M, anim);
    return decodeBoxes(batch);
}

inline std::vector<float> rawBatch(Builder b, const NPC& n, float anim = 0.0f) {
    std::vector<float> batch;
    b(batch, n, glm::mat4(1.0f), anim);
    return batch;
}

inline bool sameBatch(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

inline void expectNear(glm::vec3 got, glm::vec3 want, const std::string& what, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

inline glm::vec3 unit(glm::vec3 v) { return v / glm::length(v); }
inline glm::vec3 axisX(const DecodedBox& b) { return unit(b.ex); }
inline glm::vec3 axisY(const DecodedBox& b) { return unit(b.ey); }
inline glm::vec3 axisZ(const DecodedBox& b) { return unit(b.ez); }

// A direction given in the frame of ref (its box axes).
inline glm::vec3 dirIn(glm::vec3 d, const DecodedBox& ref) {
    return {glm::dot(d, axisX(ref)), glm::dot(d, axisY(ref)), glm::dot(d, axisZ(ref))};
}
// A point given in the frame of ref, whose box is centred on its frame origin.
inline glm::vec3 pointIn(glm::vec3 p, const DecodedBox& ref) { return dirIn(p - ref.centre, ref); }

inline float angleBetween(glm::vec3 a, glm::vec3 b) {
    return std::atan2(glm::length(glm::cross(unit(a), unit(b))), glm::dot(unit(a), unit(b)));
}

inline NPC withTint(float r, float g, float b) {
    NPC n;
    n.tint[0] = r, n.tint[1] = g, n.tint[2] = b;
    return n;
}

// A trot: hip k turns by g_k * swing about x with g = (+1, -1, -1, +1), the
// knee below it a further share of that. Upper and lower leg boxes of leg k
// sit at first + stride * k and one after it.
inline void expectTrot(const std::vector<DecodedBox>& b, size_t first, size_t stride, float swing, float kneeShare) {
    const float g[4] = {1, -1, -1, 1};
    for (size_t leg = 0; leg < 4; ++leg) {
        const float hip = swing * g[leg], knee = hip * (1.0f + kneeShare);
        const size_t at = first + stride * leg;
        ASSERT_LT(at + 1, b.size());
        expectNear(axisY(b[at]), {0, std::cos(hip), std::sin(hip)}, "upper leg " + std::to_string(leg));
        expectNear(axisY(b[at + 1]), {0, std::cos(knee), std::sin(knee)}, "lower leg " + std::to_string(leg));
    }
}

// The NPC pass for one NPC alone at the origin (female: no male enlargement)
// draws what builder b draws under the kind's plain scale with this anim.
inline void expectPassDrawsWith(Builder b, NPC n, float anim) {
    n.gender = 1;
    NPCManager mgr;
    mgr.admit(n);
    std::vector<float> pass, direct;
    CreatureRenderer(mgr).buildRenderBatch(pass);
    const float s = NPCManager::DESC[kindIndex(n.kind)].scale;
    b(direct, mgr.npcs.back(), glm::scale(glm::mat4(1.0f), glm::vec3(s)), anim);
    EXPECT_FALSE(pass.empty()) << "kind " << kindIndex(n.kind);
    EXPECT_TRUE(sameBatch(pass, direct)) << "kind " << kindIndex(n.kind);
}

// Turns read back from a box's axes: about the model's x (pitch) and z (roll),
// and about the x, y and z axes of another box's frame.
inline float pitchOf(const DecodedBox& b) { return std::atan2(axisY(b).z, axisY(b).y); }
inline float rollOf(const DecodedBox& b) { return std::atan2(axisX(b).y, axisX(b).x); }
inline float pitchIn(const DecodedBox& b, const DecodedBox& ref) {
    const glm::vec3 y = dirIn(axisY(b), ref);
    return std::atan2(y.z, y.y);
}
inline float yawIn(const DecodedBox& b, const DecodedBox& ref) {
    const glm::vec3 x = dirIn(axisX(b), ref);
    return std::atan2(-x.z, x.x);
}
inline float rollIn(const DecodedBox& b, const DecodedBox& ref) {
    const glm::vec3 x = dirIn(axisX(b), ref);
    return std::atan2(x.y, x.x);
}
