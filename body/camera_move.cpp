// One frame of keyboard-driven movement: flight, walking with carried
// momentum and bunny hops, the runner hat, wings, swimming, ladders and wall
// climbing. Keys are polled; nothing here consumes key events.
#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "body/camera.h"
#include "body/input_seam.h"
#include "world/world.h"

namespace {

// normalise() that leaves a zero vector zero instead of producing NaN.
glm::vec2 flatDir(float x, float z) {
    const float len = std::sqrt(x * x + z * z);
    // Written as a negated greater-than so that a NaN length also gives the zero vector.
    if (!(len > 1e-6f)) return glm::vec2(0.0f);
    return glm::vec2(x / len, z / len);
}

glm::vec3 safeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    if (!(len > 1e-6f)) return glm::vec3(0.0f);
    return v / len;
}

constexpr int GEM_SAPPHIRE = 99;

}  // namespace

// Horizontal motion is carried out here through moveAxis. Vertical motion is mostly left as
// verticalVelocity for applyGravityAndCollision to apply, apart from flight and ladders, which
// move the body here. The inWater flag read below is the one applyGravityAndCollision last stored.
void Camera::processKeyboard(GLFWwindow* window, float dt, World* world) {
    InputSeam& seam = inputSeam();
    auto down = [&](int key) { return seam.keyDown(window, key); };

    // 1. Tab state and the view-mode cycle, once for each F5 press: the
    // presses the key events counted, or a fresh press the poll sees (the
    // same press counts once either way) unless a screen took it.
    tabHeld = down(GLFW_KEY_TAB);
    const bool f5 = down(GLFW_KEY_F5);
    // The larger of the two counts is used, not their sum. Two taps in one slow frame with the key
    // still down give max(2, 1) = 2, so mode 0 goes to 2.
    const int steps = std::max(f5Presses, f5 && !prevF5 && !f5Taken ? 1 : 0);
    for (int i = 0; i < steps; ++i) viewMode = (viewMode == 0) ? 1 : (viewMode == 1) ? 2 : 0;
    f5Presses = 0;
    f5Taken = false;
    // Stored even when a screen took the press, so a key still held next frame is not fresh once
    // f5Taken is cleared.
    prevF5 = f5;

    // Typing mutes only keys read through this helper; Tab and F5 above are read directly and
    // still work.
    auto move = [&](int key) { return !keysTyping && down(key); };
    const bool kW = move(GLFW_KEY_W), kS = move(GLFW_KEY_S), kA = move(GLFW_KEY_A), kD = move(GLFW_KEY_D);
    const bool kSpace = move(GLFW_KEY_SPACE), kShift = move(GLFW_KEY_LEFT_SHIFT);

    // 2.
    const glm::vec3 right = safeNormalize(glm::cross(front, up));

    // 3. Free flight: no collision, no gravity.
    if (!walking) {
        isMoving = false;
        onGround = false;
        const float s = dt * flySpeed;
        if (kW) position += front * s;
        if (kS) position -= front * s;
        if (kA) position -= right * s;
        if (kD) position += right * s;
        if (kSpace) position.y += s;
        if (kShift) position.y -= s;
        // Adds to W rather than replacing it: Control alone flies at 4 times flySpeed, with W at 5
        // times.
        if (move(GLFW_KEY_LEFT_CONTROL)) position += front * (4.0f * s);
        return;
    }

    // 4. Walk displacement of this frame.
    const float base = inWater ? 3.0f : 5.0f;
    // Flattened to unit length, so looking up or down does not shorten the walking step.
    const glm::vec2 fwd = flatDir(front.x, front.z);
    const glm::vec2 rgt = flatDir(right.x, right.z);
    const float sp = dt * walkSpeedMul * base;
    // A displacement in blocks, not a speed: m.x runs along world x and m.y along world z.
    // Opposite keys cancel to zero.
    glm::vec2 m(0.0f);
    if (kW) m += fwd * sp;
    if (kS) m -= fwd * sp;
    if (kA) m -= rgt * sp;
    if (kD) m += rgt * sp;

    // 5. Animation.
    isMoving = glm::dot(m, m) > 1e-6f;
    if (isMoving) {
        // Radians measured from +z towards +x: walking along +z gives 0, along +x gives pi/2.
        facing = std::atan2(m.x, m.y);
        if (inWater) {
            swimPhase += 5.0f * dt;
            // In water this is a swing held within 1.2 either way, while on land it is a growing
            // phase.
            limbPhase = 1.2f * std::sin(swimPhase);
        } else {
            limbPhase += 8.0f * dt;
        }
        emote = -1;
        emoteTime = 0.0f;
    } else {
        if (inWater) swimPhase += 2.0f * dt;
        limbPhase *= 0.85f;
        if (emoteTime > 0.0f) {
            emoteTime -= dt;
            if (emoteTime <= 0.0f) {
                emote = -1;
                emoteTime = 0.0f;
            }
        }
    }

    if (!world) {
        onLadder = false;
        return;
    }

    // 6. Runner hat: extra speed, a ground jump of 10, one air jump, air dash.
    if (runnerHat && !inWater) {
        if (isMoving) {
            // Full speed takes 22 / 40 = 0.55 s to build and 22 / 25 = 0.88 s to fade once the
            // keys are released.
            runnerSpeed = std::min(runnerSpeed + 40.0f * dt, 22.0f);
            if (runnerSpeed > 0.01f) {
                // The division is sound because isMoving means the squared length of m is above
                // 1e-6.
                const glm::vec2 dir = m / glm::length(m);
                const glm::vec2 extra = dir * (runnerSpeed * dt);
                moveAxis(0, extra.x, world);
                moveAxis(2, extra.y, world);
            }
        } else {
            runnerSpeed = std::max(runnerSpeed - 25.0f * dt, 0.0f);
        }
        if (kSpace) {
            if (onGround) {
                verticalVelocity = 10.0f;
                // Cleared at once so that the ground jump of step 7 does not replace this 10 with
                // its 8 in the same frame.
                onGround = false;
                doubleJumpUsed = false;
            } else if (!doubleJumpUsed && !spacePrev) {
                verticalVelocity = 9.0f;
                doubleJumpUsed = true;
            }
        } else if (onGround) {
            doubleJumpUsed = false;
        }
        // Updated after the test above: the press that left the ground, still held next frame, is
        // not fresh and cannot spend the air jump.
        spacePrev = kSpace;

        dashCooldown = std::max(dashCooldown - dt, 0.0f);
        if (kShift && !shiftPrev && !onGround && dashCooldown <= 0.0f) {
            // A single displacement along the view, not a lasting speed: 1.2 blocks at dt = 1/60.
            // Movement keys do not steer it.
            const glm::vec2 dir = flatDir(front.x, front.z) * (72.0f * dt);
            moveAxis(0, dir.x, world);
            moveAxis(2, dir.y, world);
            verticalVelocity = std::max(verticalVelocity, 2.0f);
            dashCooldown = 0.8f;
        }
        shiftPrev = kShift;
    }

    // 7. Vertical control.
    if (inWater) {
        if (kSpace) verticalVelocity = std::min(verticalVelocity + 12.0f * dt, 3.0f);
        if (kShift) verticalVelocity = std::max(verticalVelocity - 12.0f * dt, -2.0f);
    } else if (hasWings) {
        // Stays false for a body idling on the ground, which therefore gets no glide displacement
        // below.
        bool glideMove = false;
        auto groundIdle = [&] {
            flapping = false;
            glideSpeed = 0.0f;
            wingPhase += 0.5f * dt;
        };
        // The starting values let a take-off begin from 10 and 0 while flight carries on from its
        // current speeds. Pitch splits the thrust: at 30 degrees up the lift is 14 * 0.5 = 7, just
        // above the pull of 6 that applyGravityAndCollision applies when flapping at zero glide
        // speed.
        auto flap = [&](float startV, float startGlide) {
            const float p = glm::radians(pitch);
            flapping = true;
            verticalVelocity = std::clamp(startV + 14.0f * std::sin(p) * dt, -14.0f, 14.0f);
            glideSpeed = std::min(startGlide + 18.0f * std::cos(p) * dt, 16.0f);
            wingPhase += (10.0f + 4.0f * std::fabs(std::sin(p))) * dt;
            glideMove = true;
        };
        if (!kSpace) {
            spacePrevWings = false;
            if (onGround) {
                groundIdle();
            } else {
                flapping = false;
                wingPhase += 1.2f * dt;
                // Exponential decay gives the same result at any frame rate; about a fifth of the
                // speed is left after one second.
                glideSpeed *= std::exp(-1.625189f * dt);
                // Lift is full above 12 and proportional below it, so a glide speed of 6 gives 4.
                // Gravity is subtracted later, in applyGravityAndCollision.
                if (glideSpeed > 12.0f)
                    verticalVelocity += 8.0f * dt;
                else
                    verticalVelocity += glideSpeed / 12.0f * 8.0f * dt;
                glideMove = true;
            }
        } else if (spacePrevWings) {
            // Held from before: standing stays standing, flying keeps flapping.
            if (onGround)
                groundIdle();
            else
                flap(verticalVelocity, glideSpeed);
        } else {
            spacePrevWings = true;
            if (onGround) {
                flap(10.0f, 0.0f);
                onGround = false;
            } else {
                flap(verticalVelocity, glideSpeed);
            }
        }
        if (glideMove && glideSpeed > 0.1f) {
            const glm::vec2 g = flatDir(front.x, front.z) * (glideSpeed * dt);
            // The step g is already fixed, so a hit on x slows later frames but not this frame's z
            // move. Hitting both axes leaves 0.09 of the speed.
            if (moveAxis(0, g.x, world)) glideSpeed *= 0.3f;
            if (moveAxis(2, g.y, world)) glideSpeed *= 0.3f;
        }
    } else {
        bool airAccel = true;
        if (kSpace && onGround) {
            verticalVelocity = 8.0f;
            onGround = false;
            doubleJumpUsed = false;
            // A hop needs a key step above 0.01 block on x or z and an open window.
            // applyGravityAndCollision sets the window to 0.35 - dt when a downward move meets the
            // ground.
            const bool hop = (std::fabs(m.x) > 0.01f || std::fabs(m.y) > 0.01f) && hopWindow > 0.0f;
            if (hop) {
                hopCount += 1;
                const float s = std::sqrt(momentumX * momentumX + momentumZ * momentumZ);
                // Each hop adds 1.5 up to a limit of 18: 10 becomes 11.5, 17 becomes 18, and 18 or
                // more is kept. At 0.01 or less the target stays equal to s, which also avoids
                // dividing by zero.
                float target = s;
                if (s > 16.5f && s < 18.0f)
                    target = 18.0f;
                else if (s > 0.01f && s <= 16.5f)
                    target = s + 1.5f;
                if (target != s) {
                    momentumX *= target / s;
                    momentumZ *= target / s;
                }
                // Pays from the fifth hop on: 3, then 4.5, then 6.
                if (hopCount > 4) hopXp += 3.0f + static_cast<float>(hopCount - 5) * 1.5f;
            } else {
                hopCount = 1;
            }
            // Closed here rather than left to run out, because applyGravityAndCollision resets
            // hopCount when an open window expires in the air. The chain thus survives the flight.
            hopWindow = 0.0f;
        } else if (kSpace) {
            if (!spacePrevDJ && !doubleJumpUsed && powerHat && powerGem == GEM_SAPPHIRE) {
                verticalVelocity = 7.0f;
                doubleJumpUsed = true;
            }
        } else if (onGround) {
            doubleJumpUsed = false;
            spacePrevDJ = false;
            airAccel = false;
        }
        if (airAccel) {
            spacePrevDJ = kSpace;
            glm::vec2 wish(0.0f);
            if (kW) wish += fwd;
            if (kD) wish += rgt;
            if (kA) wish -= rgt;
            if (kS) wish -= fwd;
            wish *= 8.0f * dt;
            if (glm::dot(wish, wish) > 1e-6f) {
                const glm::vec2 d = wish / glm::length(wish);
                // Only the momentum along the wished direction is limited to 16. With p = 15.95
                // and dt = 1/60 the gain is 0.05 instead of 0.133; sideways momentum is untouched,
                // so the total speed can exceed 16.
                const float p = d.x * momentumX + d.y * momentumZ;
                float gain = 0.0f;
                if (p + 8.0f * dt <= 16.0f)
                    gain = 8.0f * dt;
                else if (p < 16.0f)
                    gain = 16.0f - p;
                momentumX += gain * d.x;
                momentumZ += gain * d.y;
            }
        }
    }

    // 8. Friction on the carried momentum, which then joins the displacement.
    const float M = onGround ? 6.0f : 1.5f;
    // At M * dt of 1 or more the factor would reach zero or turn negative and reverse the body. At
    // dt = 1/60 the ground keeps 0.9 and the air 0.975; a jump this frame already counts as air.
    if (M * dt < 1.0f) {
        const float keep = 1.0f - M * dt;
        momentumX *= keep;
        momentumZ *= keep;
        if (std::fabs(momentumX) < 0.05f)
            momentumX = 0.0f;
        else
            m.x += momentumX * dt;
        if (std::fabs(momentumZ) < 0.05f)
            momentumZ = 0.0f;
        else
            m.y += momentumZ * dt;
    } else {
        momentumX = momentumZ = 0.0f;
    }

    // 9. Horizontal move, x then z; a blocked axis loses its momentum.
    if (m.x != 0.0f && moveAxis(0, m.x, world)) momentumX = 0.0f;
    // Starts from where the x move ended, so a body pushed diagonally into a wall slides along it.
    if (m.y != 0.0f && moveAxis(2, m.y, world)) momentumZ = 0.0f;

    // 10. Ladders.
    if (playerOnLadder(position, bodyWidth, bodyHeight, world)) {
        onLadder = true;
        const float c = 4.0f * dt;
        if (kW || kSpace) {
            // Moved directly, since applyGravityAndCollision returns on a ladder without moving
            // the body.
            moveAxis(1, c, world);
            verticalVelocity = 0.0f;
        }
        if (kS) {
            moveAxis(1, -c, world);
            verticalVelocity = -4.0f;
        }
        if (!kW && !kSpace && !kS) verticalVelocity = 0.0f;
        return;
    }
    onLadder = false;

    // 11.
    if (inWater) return;

    // 12. Wall climbing.
    if (onGround) {
        climbing = false;
        climbGrace = 0.0f;
        climbStamina = std::min(climbStamina + 2.0f * dt, 1.0f);
        return;
    }
    const glm::vec2 dir = flatDir(front.x, front.z);
    // The probe reaches 0.35 beyond the box: 0.65 from the centre at the default width.
    const float d = bodyWidth * 0.5f + 0.35f;
    const int bx = static_cast<int>(std::floor(position.x + dir.x * d));
    const int by = static_cast<int>(std::floor(position.y));
    const int bz = static_cast<int>(std::floor(position.z + dir.y * d));
    const bool wallLow = world->isSolid(bx, by, bz) || world->isSolid(bx, by + 1, bz);
    const bool wallHigh = world->isSolid(bx, by + 2, bz);
    const bool strafe = kA || kD;
    if (kSpace && wallLow) {
        // Starting a climb takes W and stamina; carrying on needs only Space and the wall.
        if (kW && climbStamina > 0.0f) {
            climbing = true;
            climbGrace = 0.18f;
        } else if (climbing) {
            climbGrace = 0.18f;
        }
    } else if (climbing) {
        // With Space held, this keeps the climb going for up to 0.18 s after the low wall ends. At
        // 5.5 that is about 0.99 block, enough to rise past an edge.
        climbGrace -= dt;
        if (wallLow) climbGrace = 0.18f;
        if (climbGrace <= 0.0f) climbing = false;
    }
    if (climbing && (!kSpace || strafe || climbStamina <= 0.0f)) climbing = false;
    if (climbing) {
        verticalVelocity = 3.2f;
        // A full bar lasts 1 / 0.28, about 3.6 s, and refills only on the ground.
        climbStamina = std::max(climbStamina - 0.28f * dt, 0.0f);
        // No block at the third cell means the top is near, so the body is pushed up faster.
        if (!wallHigh) verticalVelocity = 5.5f;
    }
}
