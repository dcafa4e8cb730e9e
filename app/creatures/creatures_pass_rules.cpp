/*
 * Turns the pass's records into visibility, poses, colours and vertices without calling GL. The
 * tether, beam and bobber builders append to a list the caller owns and flushes, while the fishing
 * line fills a fixed array. Time is passed in and nothing is remembered between calls; only
 * collectHoverBlocks reads a global, the list of loose blocks.
 */
#include "app/creatures/creatures_pass_rules.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "input/use/use_state.h"
#include "render/creatures/box_batch.h"
#include "render/fx/glow_batch.h"

// The limit is inclusive: an update at 100 s still shows at 105 s and no longer at 105.1 s.
bool remotePlayerShown(double lastUpdate, double now) { return now - lastUpdate <= 5.0; }

// A +z front turned by r about the y axis points along (sin r, cos r), so r = 90 degrees - yaw
// gives (cos yaw, sin yaw). Yaw 0 turns the figure by 90 degrees, to face +x.
float remotePlayerBodyYaw(float viewYawDegrees) { return glm::half_pi<float>() - glm::radians(viewYawDegrees); }

void ageRemoteEmote(RemotePlayerView& p, float dt) {
    // A timer that has already ended returns here, so the emote is cleared once, on the frame the
    // time runs out.
    if (p.emoteTime <= 0.0f) return;
    p.emoteTime -= dt;
    if (p.emoteTime <= 0.0f) {
        p.emoteTime = 0.0f;
        p.emote = -1;
    }
}

ArmorVisuals remotePlayerArmor(const RemotePlayerView& p) {
    ArmorVisuals a;
    // Both tables must follow the order of the pieces array: head, chest, legs, feet, hands. A
    // swap in one of them would put a piece's colour on another part.
    bool* worn[5] = {&a.headWorn, &a.chestWorn, &a.legsWorn, &a.feetWorn, &a.handsWorn};
    glm::vec3* colour[5] = {&a.headColor, &a.chestColor, &a.legsColor, &a.feetColor, &a.handsColor};
    for (int i = 0; i < 5; ++i) {
        *worn[i] = p.pieces[i].visible;
        *colour[i] = glm::vec3(p.pieces[i].r, p.pieces[i].g, p.pieces[i].b);
    }
    a.clothesOverride = false;
    a.shirtColor = glm::vec3(0.25f, 0.45f, 0.8f);
    a.sleeveColor = glm::vec3(0.25f, 0.45f, 0.8f);
    a.trouserColor = glm::vec3(0.2f, 0.2f, 0.55f);
    return a;
}

HoverTilt hoverTilt(glm::vec3 vel) {
    HoverTilt t;
    const float h2 = vel.x * vel.x + vel.z * vel.z;
    const float speed = glm::length(vel);
    // At a level speed of 0.1 or less there is hardly a direction to normalize, and at 0 none, so
    // the default +x axis stays.
    if (h2 <= 0.01f) {
        t.angle = 0.04f * speed;
        return t;
    }
    // A speed of 5 gives 0.2 rad; the cap is reached at 10.
    t.angle = std::min(0.04f * speed, 0.4f);
    // Level and at right angles to the motion: moving along +x gives the axis +z.
    t.axis = glm::normalize(glm::vec3(-vel.z, 0.0f, vel.x));
    return t;
}

glm::mat4 hoverBlockModel(const HoverBlockView& h) {
    const HoverTilt tilt = hoverTilt(h.vel);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), h.pos);
    m = glm::rotate(m, glm::radians(h.spinDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    // Matrices apply from right to left: the block tilts, then spins, then moves to its place, so
    // the spin carries the tilt axis round with it.
    return glm::rotate(m, tilt.angle, tilt.axis);
}

glm::vec3 fallingBlockShake(glm::vec3 pos, float shake, float t) {
    if (shake > 0.0f) {
        // The two axes run at different rates, so the block jitters instead of circling. A shake
        // of 0.5 moves it at most 0.04 along each axis.
        pos.x += std::sin(30.0f * t) * 0.08f * shake;
        pos.z += std::cos(27.0f * t) * 0.08f * shake;
    }
    return pos;
}

namespace {
void pushGlowVertex(std::vector<float>& out, glm::vec3 p, glm::vec3 c, float brightness) {
    out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, brightness});
}
}  // namespace

void buildIslandTethers(std::vector<float>& out, const std::vector<SkyIsland>& islands, glm::vec3 camPos) {
    const glm::vec3 colour(0.3f, 0.3f, 0.32f);
    for (const SkyIsland& is : islands) {
        if (!is.visible) continue;
        const glm::vec3 A(is.pos.x, is.pos.y - 2.0f, is.pos.z);
        // tetherEnd is an offset from the island's position, not a point in the world.
        const glm::vec3 B = is.pos + is.tetherEnd;
        if (glm::length(A - camPos) > 80.0f) continue;
        auto at = [&](float t) {
            // A straight line from A to B with a sideways bow in x: the extra term is 0 at both
            // ends and 2.8 * 0.25 = 0.7 halfway.
            return glm::vec3((1.0f - t) * A.x + t * B.x + 2.8f * t * (1.0f - t), (1.0f - t) * A.y + t * B.y,
                             (1.0f - t) * A.z + t * B.z);
        };
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 s = at(static_cast<float>(i) / 8.0f), e = at(static_cast<float>(i + 1) / 8.0f);
            const glm::vec3 toCam = camPos - s;
            // With the camera exactly on this point there is no direction to normalize.
            if (glm::dot(toCam, toCam) <= 0.0f) continue;
            const glm::vec3 cr = glm::cross(e - s, glm::normalize(toCam));
            // A segment seen end-on has no sideways direction, and normalizing the zero cross
            // product would give NaN vertices.
            if (glm::dot(cr, cr) <= 0.0f) continue;
            const glm::vec3 side = glm::normalize(cr) * 0.05f;
            // Two triangles share the diagonal from s - side to e + side, making a strip 0.1 wide.
            pushGlowVertex(out, s - side, colour, 1.0f);
            pushGlowVertex(out, s + side, colour, 1.0f);
            pushGlowVertex(out, e + side, colour, 1.0f);
            pushGlowVertex(out, s - side, colour, 1.0f);
            pushGlowVertex(out, e + side, colour, 1.0f);
            pushGlowVertex(out, e - side, colour, 1.0f);
        }
    }
}

void buildMirrorBeam(std::vector<float>& out, const MirrorPuzzle& m) {
    const glm::vec3 c = m.solved ? glm::vec3(1.0f, 0.9f, 0.05f) : glm::vec3(1.0f, 0.4f, 0.05f);
    for (const MirrorPuzzle::Segment& s : m.beam) {
        const glm::vec3 v = s.to - s.from;
        const float L2 = glm::dot(v, v);
        // Segments shorter than 0.01 are dropped before the division by their length.
        if (L2 < 0.0001f) continue;
        const float L = std::sqrt(L2);
        const glm::vec3 d = v / L;
        // The cross product needs a helper axis that is not parallel to the beam: y normally, x
        // once the beam is within about 26 degrees of vertical.
        const glm::vec3 a = glm::normalize(glm::cross(d, std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        const glm::vec3 b = glm::cross(d, a);
        glm::mat4 frame(1.0f);
        // The columns map the box's z axis onto the beam and its centre onto the midpoint, so the
        // half extent along z is half the length: 2 for a beam 4 long.
        frame[0] = glm::vec4(a, 0.0f);
        frame[1] = glm::vec4(b, 0.0f);
        frame[2] = glm::vec4(d, 0.0f);
        frame[3] = glm::vec4(0.5f * (s.from + s.to), 1.0f);
        pushBox(out, glm::vec3(0.0f), glm::vec3(0.06f, 0.06f, 0.5f * L), frame, c.r, c.g, c.b);
    }
}

glm::vec3 bobberPoint(const FishingLineView& f, float t) {
    const float bob = f.bite ? 0.07f * std::sin(8.0f * t) : 0.0f;
    return f.bobber + glm::vec3(0.0f, bob, 0.0f);
}

void buildBobber(std::vector<float>& out, const FishingLineView& f, float t, const glm::mat4& view) {
    const glm::vec3 q = bobberPoint(f, t);
    pushProjBillboard(out, q + glm::vec3(0.0f, 0.055f, 0.0f), 0.055f, 1.0f, 0.12f, 0.12f, 1.2f, view);
    pushProjBillboard(out, q - glm::vec3(0.0f, 0.025f, 0.0f), 0.055f, 1.0f, 1.0f, 1.0f, 1.2f, view);
}

void buildFishingLine(float out[28], glm::vec3 T, glm::vec3 Q) {
    // The middle point hangs 0.4 below halfway: ends at heights 10 and 8 give 8.6. It appears
    // twice below because GL_LINES takes points in pairs.
    const glm::vec3 M((T.x + Q.x) / 2.0f, (T.y + Q.y) / 2.0f - 0.4f, (T.z + Q.z) / 2.0f);
    const glm::vec3 pts[4] = {T, M, M, Q};
    for (int i = 0; i < 4; ++i) {
        const float v[7] = {pts[i].x, pts[i].y, pts[i].z, 0.85f, 0.85f, 0.7f, 0.9f};
        std::copy(v, v + 7, out + 7 * i);
    }
}

void collectHoverBlocks(std::vector<HoverBlockView>& out) {
    // Dead blocks are copied too, and the pass skips them when it draws. The values are positional
    // and must match the field order of HoverBlockView.
    for (const HoverPhysBlock& b : g_hoverBlocks) out.push_back({b.position, b.velocity, b.alive, b.held, b.spin});
}
