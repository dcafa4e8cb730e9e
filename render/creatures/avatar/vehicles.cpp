// The ridden vehicles as coloured boxes: drone, surfboard, rowboat, minecart
// and hot-air balloon. Each call builds one batch and draws it once.
#include <cmath>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/part_frame.h"

namespace {
constexpr float HALF_PI = 1.5707963f;

// The turn comes after the move, so a vehicle spins about its own vertical axis and stays at
// `pos`.
glm::mat4 placed(glm::vec3 pos, float heading) { return Ry(glm::translate(glm::mat4(1.0f), pos), heading); }

// Builds into a batch kept between calls and draws it once.
template <typename Build>
void drawVehicle(CreatureRenderer& m, const glm::mat4& viewProj, size_t reserve, Build build) {
    // Each render method passes its own lambda type, so each gets its own instance of this
    // template and its own static batch; the vehicles do not share one buffer.
    static std::vector<float> batch;
    // Just a starting capacity: the vector still grows if a model needs more, and once it is that
    // large the call does nothing.
    batch.reserve(reserve);
    build(batch);
    m.flush(batch, viewProj);
}
}  // namespace

// The clock is used directly as the rotor angle in radians; the body itself neither bobs nor
// tilts.
void CreatureRenderer::buildQuadcopter(std::vector<float>& out, glm::vec3 pos, float heading, float c) {
    const glm::mat4 D = placed(pos, heading);
    box(out, D, {}, {0.18f, 0.08f, 0.18f}, {0.25f, 0.25f, 0.28f});
    box(out, D, {0, -0.02f, 0.1f}, {0.06f, 0.06f, 0.04f}, {0.15f, 0.35f, 0.85f});
    box(out, D, {0.06f, 0.05f, 0.05f}, glm::vec3(0.02f), {0.95f, 0.1f, 0.1f});
    for (int i = 0; i < 4; ++i) {
        // Starts at an eighth of a turn, which puts the rotors on the diagonals at 45, 135, 225
        // and 315 degrees.
        const float a = 0.7853982f + static_cast<float>(i) * HALF_PI;
        const float ca = std::cos(a), sa = std::sin(a);
        box(out, Ry(T(D, 0.19f * ca, 0, 0.19f * sa), a), {}, {0.22f, 0.03f, 0.04f}, {0.3f, 0.3f, 0.32f});
        // Two equal crossed blades look the same after each quarter turn, so the quarter-turn
        // offsets leave all four rotors looking in step.
        const glm::mat4 rotor = Ry(T(D, 0.3f * ca, 0.02f, 0.3f * sa), c + static_cast<float>(i) * HALF_PI);
        box(out, rotor, {}, {0.16f, 0.01f, 0.02f}, {0.55f, 0.55f, 0.58f});
        box(out, rotor, {}, {0.02f, 0.01f, 0.16f}, {0.55f, 0.55f, 0.58f});
        // Placed in the body frame, not the rotor's, so the hub stays still while the blades turn.
        box(out, D, {0.3f * ca, 0.01f, 0.3f * sa}, glm::vec3(0.03f), {0.2f, 0.2f, 0.22f});
    }
}

void CreatureRenderer::buildSurfboard(std::vector<float>& out, glm::vec3 pos, float heading, float c, float q) {
    // Bob and pitch run at different rates (1 and 0.7), so the motion does not repeat with each
    // bob. Every part below hangs from this frame and moves with the board.
    const glm::mat4 S = Rx(placed(pos + glm::vec3(0, 0.04f * std::sin(c), 0), heading), 0.03f * std::sin(0.7f * c));
    box(out, S, {}, {0.55f, 0.06f, 1.7f}, {0.72f, 0.52f, 0.28f});
    box(out, S, {0.26f, 0.05f, 0}, {0.03f, 0.04f, 1.68f}, {0.45f, 0.3f, 0.15f});
    box(out, S, {-0.26f, 0.05f, 0}, {0.03f, 0.04f, 1.68f}, {0.45f, 0.3f, 0.15f});
    box(out, S, {0, -0.1f, 0.7f}, {0.04f, 0.12f, 0.18f}, {0.35f, 0.22f, 0.1f});
    box(out, S, {0, 0.07f, 0.65f}, {0.14f, 0.08f, 0.2f}, {0.3f, 0.3f, 0.32f});
    // Six radians per unit of clock, much faster than the bob that the same clock drives.
    const glm::mat4 spinner = Ry(T(S, 0, -0.06f, 0.65f), 6.0f * c);
    box(out, spinner, {}, {0.3f, 0.02f, 0.04f}, {0.55f, 0.55f, 0.58f});
    box(out, spinner, {}, {0.04f, 0.02f, 0.3f}, {0.55f, 0.55f, 0.58f});
    // The charge gauge grows forward from z = -0.4; an empty board shows none.
    if (q > 0.0125f) {
        // The gauge is green from a charge of 0.3 upwards and red below it.
        const glm::vec3 colour = q >= 0.3f ? glm::vec3(0.1f, 0.7f, 0.1f) : glm::vec3(0.9f, 0.1f, 0.1f);
        // The centre moves by half of what the length gains, which pins the rear end. A charge of
        // 0.5 gives length 0.4 and centre -0.2, so the bar runs from -0.4 to 0; a full charge
        // reaches 0.4.
        box(out, T(S, 0, 0.09f, 0.4f * q - 0.4f), {}, {0.1f, 0.02f, 0.8f * q}, colour);
    }
    box(out, S, {0, 0.08f, -0.82f}, {0.12f, 0.04f, 0.06f}, {0.55f, 0.38f, 0.18f});
}

void CreatureRenderer::buildRowboat(std::vector<float>& out, glm::vec3 pos, float heading, float c) {
    // Heave of at most 0.035 and pitch of at most 0.04 radians; the hull, rails and oars all share
    // this frame.
    const glm::mat4 R = Rx(placed(pos + glm::vec3(0, 0.035f * std::sin(c), 0), heading), 0.04f * std::sin(0.6f * c));
    const glm::vec3 side(0.54509807f, 0.62f, 0.28f), end(0.27450982f, 0.45f, 0.18f), rail(0.65f, 0.42f, 0.16f);
    box(out, R, {0, -0.1f, 0}, {0.55f, 0.06f, 1.3f}, {0.39607844f, 0.55f, 0.22f});
    box(out, R, {0.28f, 0.05f, 0}, {0.07f, 0.26f, 1.26f}, side);
    box(out, R, {-0.28f, 0.05f, 0}, {0.07f, 0.26f, 1.26f}, side);
    box(out, R, {0, 0, 0.68f}, {0.55f, 0.26f, 0.1f}, end);
    box(out, R, {0, 0, -0.68f}, {0.55f, 0.26f, 0.1f}, end);
    box(out, R, {0.28f, 0.2f, 0}, {0.04f, 0.04f, 1.26f}, rail);
    box(out, R, {-0.28f, 0.2f, 0}, {0.04f, 0.04f, 1.26f}, rail);
    box(out, R, {0, 0.2f, 0.1f}, {0.52f, 0.05f, 0.12f}, {0.72f, 0.52f, 0.26f});
    // Mirrored oars: both blades rise and fall together.
    const float o = 0.25f * std::sin(1.3f * c);
    for (float k : {1.0f, -1.0f}) {
        // The pivot sits at the height of the side rail. Both the angle and the offsets along the
        // oar take the side's sign; flipping only one of them would raise one blade while the
        // other sinks.
        const glm::mat4 oar = Rz(T(R, 0.28f * k, 0.2f, 0), k * o);
        box(out, oar, {0.55f * k, 0, 0}, {0.85f, 0.04f, 0.04f}, {0.6f, 0.4f, 0.18f});
        box(out, oar, {1.4f * k, 0, 0}, {0.26f, 0.06f, 0.18f}, {0.5f, 0.32f, 0.12f});
    }
}

// `w` is the wheel angle in radians and reaches nothing but the wheels; the tub follows position
// and heading alone.
void CreatureRenderer::buildMinecart(std::vector<float>& out, glm::vec3 pos, float heading, float w) {
    const glm::mat4 C = placed(pos, heading);
    const glm::vec3 iron(0.2f, 0.2f, 0.24f), rim(0.38f, 0.38f, 0.44f), axle(0.16f, 0.16f, 0.2f);
    box(out, C, {}, {0.5f, 0.06f, 0.8f}, iron);
    box(out, C, {0.26f, 0.16f, 0}, {0.06f, 0.28f, 0.8f}, iron);
    box(out, C, {-0.26f, 0.16f, 0}, {0.06f, 0.28f, 0.8f}, iron);
    box(out, C, {0, 0.16f, 0.42f}, {0.54f, 0.28f, 0.06f}, iron);
    box(out, C, {0, 0.16f, -0.42f}, {0.54f, 0.28f, 0.06f}, iron);
    // The walls end at 0.30 and the rim starts at 0.29, so the two overlap slightly and no gap
    // opens between them.
    box(out, C, {0.26f, 0.32f, 0}, {0.07f, 0.06f, 0.84f}, rim);
    box(out, C, {-0.26f, 0.32f, 0}, {0.07f, 0.06f, 0.84f}, rim);
    box(out, C, {0, 0.32f, 0.44f}, {0.56f, 0.06f, 0.07f}, rim);
    box(out, C, {0, 0.32f, -0.44f}, {0.56f, 0.06f, 0.07f}, rim);
    // The axles share the wheel hubs' height and z, and their 0.6 length ends at the hub centres
    // at x = -0.3 and 0.3. Move both together.
    box(out, C, {0, -0.14f, 0.3f}, {0.6f, 0.05f, 0.05f}, axle);
    box(out, C, {0, -0.14f, -0.3f}, {0.6f, 0.05f, 0.05f}, axle);
    for (float j : {-1.0f, 1.0f}) {
        for (float k : {0.3f, -0.3f}) {
            // Disc and spokes turn with the wheel; the rim studs stay put.
            const glm::mat4 hub = T(C, 0.3f * j, -0.14f, k), turning = Rx(hub, w);
            box(out, turning, {}, {0.05f, 0.2f, 0.2f}, {0.15f, 0.15f, 0.18f});
            // The spokes are a little thicker and longer than the disc, so they stand 0.005 out of
            // its faces and 0.01 past its edge instead of lying flush.
            box(out, turning, {}, {0.06f, 0.22f, 0.04f}, {0.28f, 0.28f, 0.32f});
            box(out, turning, {}, {0.06f, 0.04f, 0.22f}, {0.28f, 0.28f, 0.32f});
            box(out, hub, {0, 0.2f, 0}, {0.06f, 0.04f, 0.06f}, rim);
            box(out, hub, {0, -0.2f, 0}, {0.06f, 0.04f, 0.06f}, rim);
            box(out, hub, {0, 0, 0.2f}, {0.06f, 0.06f, 0.04f}, rim);
            box(out, hub, {0, 0, -0.2f}, {0.06f, 0.06f, 0.04f}, rim);
        }
    }
}

void CreatureRenderer::buildHotAirBalloon(std::vector<float>& out, glm::vec3 pos, float heading, float c) {
    // Roll and pitch use different rates and a phase offset, so the sway wanders instead of
    // rocking along one line. Basket, flame, ropes and envelope all hang from this frame and tilt
    // as one rigid body about `pos`.
    const glm::mat4 H = Rx(Rz(placed(pos, heading), 0.03f * std::sin(c)), 0.02f * std::sin(1.3f * c + 0.5f));
    const glm::vec3 wicker(0.65f, 0.48f, 0.22f), trim(0.42f, 0.35f, 0.14f);
    box(out, H, {0, -0.05f, 0}, {0.52f, 0.06f, 0.52f}, wicker);
    box(out, H, {0.26f, 0.18f, 0}, {0.06f, 0.4f, 0.56f}, wicker);
    box(out, H, {-0.26f, 0.18f, 0}, {0.06f, 0.4f, 0.56f}, wicker);
    box(out, H, {0, 0.18f, 0.26f}, {0.48f, 0.4f, 0.06f}, trim);
    box(out, H, {0, 0.18f, -0.26f}, {0.48f, 0.4f, 0.06f}, trim);
    box(out, H, {0, 0.42f, 0}, {0.58f, 0.05f, 0.58f}, trim);
    box(out, H, {0, 0.1f, 0}, {0.6f, 0.06f, 0.6f}, trim);
    const float flicker = std::sin(7.3f * c);
    // The centre rises by half of the height's gain, so the flame's foot stays at 0.50 while its
    // height varies between 0.08 and 0.16.
    box(out, T(H, 0, 0.56f + 0.02f * flicker, 0), {}, {0.08f, 0.12f + 0.04f * flicker, 0.08f}, {1.0f, 0.55f, 0.05f});
    // Each rope is 1.78 long around 1.31, so it runs from the basket's top trim at 0.42 to the
    // lowest envelope layer at 2.2.
    for (float x : {0.22f, -0.22f})
        for (float z : {0.22f, -0.22f}) box(out, T(H, x, 1.31f, z), {}, {0.025f, 1.78f, 0.025f}, {0.3f, 0.22f, 0.1f});
    const struct {
        float y;
        glm::vec3 size, colour;
    } layers[5] = {
        {2.2f, {0.28f, 0.2f, 0.28f}, {0.18f, 0.14f, 0.1f}}, {2.7f, {0.6f, 0.55f, 0.6f}, {0.85f, 0.2f, 0.1f}},
        {3.35f, {0.8f, 0.7f, 0.8f}, {0.95f, 0.75f, 0.1f}},  {4.0f, {0.68f, 0.7f, 0.68f}, {0.85f, 0.2f, 0.1f}},
        {4.65f, {0.28f, 0.55f, 0.28f}, {0.14f, 0.12f, 0.12f}},
    };
    for (const auto& l : layers) box(out, T(H, 0, l.y, 0), {}, l.size, l.colour);
    for (int m = 0; m < 4; ++m) {
        const float a = 1.5708f * static_cast<float>(m);  // the stored step, not exactly pi/2
        const glm::vec3 colour = m % 2 == 0 ? glm::vec3(0.15f, 0.4f, 0.8f) : glm::vec3(0.9f, 0.75f, 0.1f);
        // Panels sit at +z, +x, -z and -x in turn, blue on the z sides and yellow on the x sides.
        // Their outer faces reach 0.378: inside the widest layer's 0.4, but proud of the
        // neighbouring layers' 0.3 and 0.34, so they show above and below the middle. Their square
        // base needs no turning.
        box(out, T(H, 0.288f * std::sin(a), 3.35f, 0.288f * std::cos(a)), {}, {0.18f, 1.4f, 0.18f}, colour);
    }
}

void CreatureRenderer::renderQuadcopter(const glm::mat4& viewProj, glm::vec3 pos, float heading, float rotorClock) {
    // Capturing by reference works because drawVehicle runs the lambda before it returns; the same
    // holds for the methods below.
    drawVehicle(*this, viewProj, 512, [&](std::vector<float>& b) { buildQuadcopter(b, pos, heading, rotorClock); });
}
void CreatureRenderer::renderSurfboard(const glm::mat4& viewProj, glm::vec3 pos, float heading, float clock,
                                       float charge) {
    drawVehicle(*this, viewProj, 512, [&](std::vector<float>& b) { buildSurfboard(b, pos, heading, clock, charge); });
}
void CreatureRenderer::renderRowboat(const glm::mat4& viewProj, glm::vec3 pos, float heading, float clock) {
    drawVehicle(*this, viewProj, 512, [&](std::vector<float>& b) { buildRowboat(b, pos, heading, clock); });
}
void CreatureRenderer::renderMinecart(const glm::mat4& viewProj, glm::vec3 pos, float heading, float wheelAngle) {
    drawVehicle(*this, viewProj, 512, [&](std::vector<float>& b) { buildMinecart(b, pos, heading, wheelAngle); });
}
void CreatureRenderer::renderHotAirBalloon(const glm::mat4& viewProj, glm::vec3 pos, float heading, float clock) {
    // The builder only appends to the vector it is given, so the geometry can also be made without
    // drawing it.
    drawVehicle(*this, viewProj, 1024, [&](std::vector<float>& b) { buildHotAirBalloon(b, pos, heading, clock); });
}
