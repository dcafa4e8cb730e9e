// The Giraffe: a swaying body on four long seven-box legs that pace, a
// two-piece maned neck, a head with ossicones, and a tufted tail. It reads
// its animation argument as a phase for its own gait.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/creature_dispatch.h"

namespace {
struct GiraffeLeg {
    // The hip's x and z in the body frame, the lead added to the gait phase, the hip's rest angle,
    // and how far the knee box sits forward (fore legs) or back (hind legs).
    float x, z, offset, base, kneeZ;
};
// Both legs of one side nearly in phase (a pace), each hind leg 0.3 ahead of
// its fore leg; 3.14159 and 3.44159 as written, not pi.
constexpr GiraffeLeg GIRAFFE_LEGS[4] = {{0.22f, 0.32f, 3.14159f, -0.1f, 0.06f},
                         {-0.22f, 0.32f, 0.0f, -0.1f, 0.06f},
                         {0.22f, -0.32f, 3.44159f, 0.12f, -0.06f},
                         {-0.22f, -0.32f, 0.3f, 0.12f, -0.06f}};
struct Patch {
    glm::vec3 centre, size;
};
constexpr Patch BODY_PATCHES[4] = {{{0.18f, 0.08f, 0.28f}, {0.20f, 0.20f, 0.18f}},
                                   {{-0.20f, 0.12f, 0.05f}, {0.22f, 0.24f, 0.20f}},
                                   {{0.10f, -0.05f, -0.18f}, {0.24f, 0.20f, 0.22f}},
                                   {{-0.14f, 0.06f, -0.30f}, {0.18f, 0.18f, 0.16f}}};
// The x and z of the stage 2 leg gems, 0.04 nearer the centre line than the hips in GIRAFFE_LEGS.
constexpr float RINGS[4][2] = {{0.18f, 0.32f}, {-0.18f, 0.32f}, {0.18f, -0.32f}, {-0.18f, -0.32f}};
}  // namespace

// Builds a chain of frames, body to lower neck to upper neck to head, in which each part inherits
// every turn before it. Tail and legs branch off the body frame, so the body's small roll reaches
// them too.
void CreatureRenderer::renderGiraffe(std::vector<float>& out, const NPC& npc, glm::mat4 M, float phase) {
    const glm::vec3 tint = tintOf(npc), gem = gemOf(npc);
    const glm::vec3 patch = tint * glm::vec3(0.58f, 0.42f, 0.22f), legColour = tint * glm::vec3(0.82f, 0.72f, 0.48f);
    const float sp = std::sin(phase);
    const glm::mat4 B = Rz(T(M, 0, 1.5f, 0), 0.04f * sp);
    box(out, B, {}, {0.62f, 0.52f, 0.92f}, tint);
    box(out, B, {0, 0.22f, 0.30f}, {0.46f, 0.12f, 0.30f}, tint * glm::vec3(0.95f, 0.90f, 0.75f));
    box(out, B, {0, -0.20f, 0}, {0.46f, 0.12f, 0.72f}, tint * glm::vec3(1.05f, 1.02f, 0.95f));
    for (const Patch& p : BODY_PATCHES) box(out, B, p.centre, p.size, patch);
    box(out, B, {0, 0.15f, 0}, {0.14f, 0.16f, 0.14f}, patch * 0.9f);
    // The 0.7 makes the tail swing out of step with the stride. It also means a phase wrapped at 2
    // pi would make the tail jump, while the other terms take whole multiples of the phase and
    // would not.
    const glm::mat4 tail = Rx(T(B, 0, 0.08f, -0.48f), 0.28f + 0.1f * std::sin(0.7f * phase));
    box(out, tail, {0, -0.18f, 0}, {0.05f, 0.36f, 0.05f}, legColour);
    box(out, T(tail, 0, -0.38f, 0), {0, -0.06f, 0}, {0.10f, 0.12f, 0.10f}, patch);

    // Pivots at 1.5 + 0.26 = 1.76, the top of the body box.
    const glm::mat4 neck = Rx(T(B, 0, 0.26f, 0.30f), -0.28f + 0.06f * sp);
    box(out, neck, {0, 0.44f, 0}, {0.28f, 0.88f, 0.26f}, tint);
    box(out, neck, {0, 0.04f, 0}, {0.30f, 0.14f, 0.28f}, tint);
    box(out, neck, {0, 0.55f, 0.04f}, {0.16f, 0.18f, 0.14f}, patch);
    box(out, neck, {0, 0.20f, -0.04f}, {0.18f, 0.16f, 0.14f}, patch);
    // Five mane tufts from 0.10 to 0.82 up the neck; a further step of 0.18 would overshoot its
    // 0.88 length.
    for (int i = 0; i < 5; ++i)
        box(out, Rx(T(neck, 0, 0.10f + 0.18f * static_cast<float>(i), -0.12f), -0.2f), {0, 0.05f, 0},
            {0.08f, 0.10f, 0.06f}, patch);
    // The joint sits at 0.88, exactly where the lower neck box ends, so the two numbers belong
    // together. The cosine of twice the phase makes the upper neck bob twice in each stride.
    const glm::mat4 upper = Rx(T(neck, 0, 0.88f, 0.10f), -0.16f + 0.04f * std::cos(2.0f * phase) + 0.05f * sp);
    box(out, upper, {0, 0.38f, 0}, {0.22f, 0.76f, 0.20f}, tint * glm::vec3(0.97f, 0.94f, 0.80f));
    box(out, upper, {0, 0.40f, 0.04f}, {0.14f, 0.16f, 0.12f}, patch);
    for (int i = 0; i < 4; ++i)
        box(out, Rx(T(upper, 0, 0.08f + 0.18f * static_cast<float>(i), -0.10f), -0.2f), {0, 0.04f, 0},
            {0.06f, 0.09f, 0.05f}, patch);

    // An idle giraffe slowly nods.
    const float nod = npc.state == Idle ? 0.15f * std::sin(npc.idleClock) : 0.0f;
    // Attached at 0.72, a little below the upper neck's end at 0.76, to keep the joint closed as
    // the head turns. The nod runs on idleClock rather than phase and drops to 0 as soon as the
    // state is not Idle.
    const glm::mat4 head = Rz(Rx(T(upper, 0, 0.72f, 0.02f), 0.12f + 0.04f * sp + nod),
                              whileTimer(npc.headShakeTimer, npc.headTilt, 0.06f, 3.0f));
    box(out, head, {0, 0, -0.08f}, {0.26f, 0.24f, 0.32f}, tint * glm::vec3(0.88f, 0.82f, 0.65f));
    box(out, T(head, 0, -0.04f, 0.12f), {0, 0, 0.14f}, {0.22f, 0.18f, 0.28f}, tint * glm::vec3(0.85f, 0.78f, 0.62f));
    for (float s : {-1.0f, 1.0f})
        box(out, T(head, s * 0.065f, -0.10f, 0.38f), {}, {0.04f, 0.03f, 0.03f}, {0.18f, 0.12f, 0.08f});
    // Below 0.2 the eye becomes a fixed slit instead of shrinking to nothing: 0.5 open gives a
    // height of 0.03, 0.1 open gives 0.007.
    const float eyeH = npc.eyeOpen >= 0.2f ? 0.06f * npc.eyeOpen : 0.007f;
    for (float s : {-1.0f, 1.0f}) {
        // Alertness widens the eye, from 0.05 at 0 to 0.06 at 1.
        box(out, T(head, s * 0.14f, 0.06f, 0.02f), {}, {0.05f * (1.0f + 0.2f * npc.alertness), eyeH, 0.07f},
            {0.08f, 0.06f, 0.04f});
        box(out, T(head, s * 0.145f, 0.08f, 0.04f), {}, {0.03f, 0.03f, 0.03f}, {0.90f, 0.88f, 0.80f});
    }
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 ossicone = Rz(T(head, s * 0.09f, 0.18f, -0.05f), s * 0.08f);
        box(out, ossicone, {0, 0.10f, 0}, {0.06f, 0.22f, 0.06f}, tint * glm::vec3(0.72f, 0.62f, 0.40f));
        box(out, T(ossicone, 0, 0.24f, 0), {}, {0.09f, 0.08f, 0.09f}, {0.25f, 0.18f, 0.10f});
    }
    for (float s : {-1.0f, 1.0f}) {
        // As earLift goes from 0 to 1 the sideways lean shrinks from 0.55 to 0.25 and the pitch
        // moves from -0.15 to 0.10, so the ear stands straighter and tips forward.
        const glm::mat4 ear =
            Rx(Rz(T(head, s * 0.17f, 0.13f, -0.02f), s * (0.55f - 0.3f * npc.earLift)), -0.15f + 0.25f * npc.earLift);
        box(out, ear, {s * 0.04f, 0.06f, 0}, {0.09f, 0.16f, 0.05f}, tint);
        box(out, ear, {s * 0.03f, 0.05f, 0.01f}, {0.05f, 0.10f, 0.03f}, {0.85f, 0.58f, 0.52f});
    }

    for (const GiraffeLeg& l : GIRAFFE_LEGS) {
        const float phi = phase + l.offset;
        // Swings 0.3 either way about the rest angle: -0.4 to 0.2 for a fore leg, -0.18 to 0.42
        // for a hind leg.
        const glm::mat4 hip = Rx(T(B, l.x, -0.22f, l.z), l.base + 0.3f * std::sin(phi));
        box(out, hip, {0, -0.40f, 0}, {0.18f, 0.80f, 0.18f}, legColour);
        box(out, hip, {0, -0.22f, 0.04f}, {0.10f, 0.14f, 0.08f}, patch);
        // The cosine runs a quarter cycle ahead of the hip's sine: the knee turn peaks at 0.30 as
        // the hip passes its rest angle and is back at 0.08 when the hip is at either extreme.
        const glm::mat4 knee = Rx(T(hip, 0, -0.82f, 0), 0.08f + 0.22f * std::cos(phi));
        // These factors are legColour's with a shade worked in, here 0.82 x 0.9, 0.72 x 0.85 and
        // 0.48 x 0.7; the two boxes below do likewise, so a new legColour has to be carried into
        // all three.
        box(out, knee, {0, 0.04f, l.kneeZ}, {0.14f, 0.10f, 0.10f}, tint * glm::vec3(0.738f, 0.612f, 0.336f));
        box(out, knee, {0, -0.44f, 0}, {0.13f, 0.88f, 0.13f}, tint * glm::vec3(0.7544f, 0.612f, 0.312f));
        const glm::mat4 fetlock = T(knee, 0, -0.88f, 0);
        box(out, fetlock, {0, -0.04f, 0}, {0.15f, 0.08f, 0.15f}, tint * glm::vec3(0.656f, 0.5184f, 0.264f));
        for (float s : {-1.0f, 1.0f})
            box(out, T(fetlock, s * 0.045f, -0.10f, 0), {0, -0.04f, 0}, {0.08f, 0.09f, 0.14f}, {0.22f, 0.16f, 0.10f});
    }
    // Collar and stage 2 gems are placed on M, not on B or the neck, so they take no part in the
    // sway.
    if (npc.evolutionStage >= 1) gemAccentCollar(out, M, 0, 1.22f, 0.10f, 0.06f, 0.28f, 0.06f, gem.r, gem.g, gem.b);
    if (npc.evolutionStage >= 2) {
        box(out, Rx(T(M, 0, 1.42f, 0.52f), 0.35f), {}, {0.07f, 0.22f, 0.07f}, gem);
        for (const auto& r : RINGS) box(out, T(M, r[0], 0.04f, r[1]), {}, {0.12f, 0.06f, 0.12f}, gem);
    }
}
