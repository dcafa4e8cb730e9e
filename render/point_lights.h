#pragma once
#include <vector>

#include <glm/glm.hpp>

class World;

// Up to 64 block point lights a frame, from the chunks' light lists.
constexpr int MAX_POINT_LIGHTS = 64;
constexpr float LIGHT_REACH = 24.0f;              // a light farther from the eye is left out
constexpr float LIGHT_CHUNK_REACH_SQ = 832.0f;    // chunk centre column within about 28.8 blocks
constexpr float LAMP_SCAN_PERIOD = 2.0f;          // seconds between lamp scans
constexpr int LAMP_SCAN_MOVE = 16;                // or a move of more than this on any axis
// Colour of a lit copper lamp registered with the circuitry.
constexpr glm::vec3 LAMP_COLOR{1.0f, 0.75f, 0.3f};

// The frame's light list: the lamp scan keeps the lit copper lamps and the
// world's nearest block lights, rescanned every 2 s or after a move of more
// than 16 blocks; each frame the transient lights are added on top.
class LampScan {
public:
    // True when a scan is due for this time (seconds) and eye.
    bool due(double now, const glm::vec3& eye) const;
    // Rescans when due; true when it did. litLamps: block positions of the lit copper lamps.
    bool update(World& w, double now, const glm::vec3& eye, const std::vector<glm::ivec3>& litLamps);
    // The kept list plus the transient lights while fewer than 64 are held.
    void compose(const std::vector<glm::vec3>& transientPos, const std::vector<glm::vec3>& transientCol,
                 std::vector<glm::vec3>& outPos, std::vector<glm::vec3>& outCol) const;
    const std::vector<glm::vec3>& keptPositions() const { return pos_; }
    const std::vector<glm::vec3>& keptColors() const { return col_; }

private:
    bool scanned_ = false;
    double lastScan_ = 0.0;
    glm::ivec3 lastPos_{0};
    std::vector<glm::vec3> pos_, col_;
};
