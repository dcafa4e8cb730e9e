// The nearest block lights from the chunks' light lists.
#include <gtest/gtest.h>

#include <cmath>

#include "effects_scene.h"
#include "world/mesh/point_lights.h"

namespace {
// Checks which block lights collectLightBlocks returns around a camera: at most 64, nearest first,
// within 24 blocks and from chunks that are near enough. addLight writes straight into a chunk's
// light list, flooring the division so that x -15.9 falls in chunk -1, while the last test lets
// the mesher fill the list.
void addLight(World& w, float x, float y, float z, glm::vec3 col = {1, 1, 1}) {
    Chunk* c = addChunk(w, static_cast<int>(std::floor(x / 16)), static_cast<int>(std::floor(z / 16)));
    c->lights.push_back(ChunkLight{x, y, z, col.r, col.g, col.b});
}
}  // namespace

TEST(PointLights, NearestSixtyFourInOrder) {
    World w(WorldThreads::None);
    const glm::vec3 cam(8.0f, 70.0f, 8.0f);
    // Light i stands 0.3 * i from the camera, on alternating sides, and carries i as its red
    // value. The farthest, 69, is 20.7 away and still in reach, so 64 to 69 are dropped by the
    // count limit alone.
    for (int i = 0; i < 70; ++i) addLight(w, 8.0f + (i % 2 ? 1 : -1) * 0.3f * i, 70.0f, 8.0f, glm::vec3(i, 0, 0));
    std::vector<glm::vec3> pos, col;
    w.collectLightBlocks(cam, pos, col);
    ASSERT_EQ(pos.size(), 64u);
    ASSERT_EQ(col.size(), 64u);
    for (size_t i = 0; i < pos.size(); ++i) {
        EXPECT_EQ(col[i].r, static_cast<float>(i)) << "position and colour stay paired";
        if (i) EXPECT_LE(glm::distance(pos[i - 1], cam), glm::distance(pos[i], cam));
    }
    // Nothing in range: both outputs empty, whatever they held.
    w.collectLightBlocks(glm::vec3(5000, 70, 5000), pos, col);
    EXPECT_TRUE(pos.empty());
    EXPECT_TRUE(col.empty());
}

TEST(PointLights, ReachOfLightsAndChunks) {
    struct Case {
        glm::vec3 light;
        bool found;
        const char* what;
    } cases[] = {
        {{8.0f, 94.0f, 8.0f}, true, "24 blocks straight up"},
        {{8.0f, 94.01f, 8.0f}, false, "24.01 blocks up"},
        {{8.0f, 46.0f, 8.0f}, true, "24 below"},
        {{-15.9f, 70.0f, 8.0f}, true, "23.9 away in a neighbour chunk"},
        // 24 blocks from the eye, but its chunk's centre column is 32 away.
        {{32.0f, 70.0f, 8.0f}, false, "near light in a far chunk"},
        {{31.9f, 70.0f, 8.0f}, true, "the same distance in a near chunk"},
    };
    const glm::vec3 cam(8.0f, 70.0f, 8.0f);
    for (const Case& c : cases) {
        // A fresh world per case, so the count speaks for one light.
        World w(WorldThreads::None);
        addLight(w, c.light.x, c.light.y, c.light.z);
        std::vector<glm::vec3> pos, col;
        w.collectLightBlocks(cam, pos, col);
        EXPECT_EQ(pos.size(), c.found ? 1u : 0u) << c.what;
    }
}

// The mesher's list carries a torch at negative coordinates at its own block.
TEST(PointLights, TorchFromTheMeshersList) {
    World w(WorldThreads::None);
    poke(w, 10, 64, -3, B_TORCH);
    // Block z -3 belongs to chunk -1. The light keeps the block's whole-number corner, not its
    // centre.
    meshAndUpload(w, 0, -1);
    std::vector<glm::vec3> pos, col;
    w.collectLightBlocks(glm::vec3(8, 66, -6), pos, col);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0], glm::vec3(10, 64, -3));
    EXPECT_EQ(col[0], glm::vec3(1.0f, 0.82f, 0.35f));
}
