// Torches found around the camera and the vertices each one adds.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "effects_scene.h"
#include "render/torch_flames.h"

TEST(TorchFlames, FoundWithinTwentyBlocksAtAnyCoordinates) {
    World w(WorldThreads::None);
    const glm::vec3 cam(-7.5f, 70.2f, -20.5f);  // block (-8, 70, -21)
    struct Case {
        glm::ivec3 at;
        BlockType kind;
        bool found;
    } cases[] = {
        {{-8 + 12, 70 + 16, -21}, B_TORCH, true},          // squared offset exactly 400
        {{-8 + 12, 70 - 16, -21 + 1}, B_TORCH, false},     // 401
        {{-9, 70, -22}, B_COPPER_TORCH, true},
        {{-30, 64, -40}, B_TORCH_UNIQUE, false},
        {{-20, 68, -33}, B_TORCH_UNIQUE, true},
        {{-3, 69, -17}, B_LAMP, false},                    // a light, not a torch
    };
    for (const Case& c : cases) poke(w, c.at.x, c.at.y, c.at.z, c.kind);
    for (int cx = -3; cx <= 0; ++cx)
        for (int cz = -4; cz <= -1; ++cz) meshAndUpload(w, cx, cz);
    const std::vector<glm::ivec3> found = findTorches(w, cam);
    for (const Case& c : cases)
        EXPECT_EQ(std::count(found.begin(), found.end(), c.at), c.found ? 1 : 0) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_EQ(found.size(), 3u);
    // A torch broken since the last mesh is not drawn.
    Chunk* c = w.chunks.at({-1, -2});
    c->set(cellIndex(-9 & 15, 70, -22 & 15), B_AIR);
    EXPECT_EQ(findTorches(w, cam).size(), 2u);
}

TEST(TorchFlames, VerticesPerTorchAndFlicker) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 72, 0), glm::vec3(5, 70, 4), glm::vec3(0, 1, 0));
    TorchBatches b;
    appendTorch(b, {3, 70, 2}, view, 1.25f);
    EXPECT_EQ(b.stick.size(), size_t(TORCH_STICK_VERTICES * TORCH_VERTEX_FLOATS));
    EXPECT_EQ(b.glow.size(), size_t(TORCH_GLOW_VERTICES * TORCH_VERTEX_FLOATS));
    appendTorch(b, {-4, 70, -9}, view, 1.25f);
    EXPECT_EQ(b.stick.size(), size_t(2 * TORCH_STICK_VERTICES * TORCH_VERTEX_FLOATS));
    EXPECT_EQ(b.glow.size(), size_t(2 * TORCH_GLOW_VERTICES * TORCH_VERTEX_FLOATS));
    // Stick: brown, 0.58 tall from the block's floor, on the column centre.
    for (int v = 0; v < TORCH_STICK_VERTICES; ++v) {
        const float* p = &b.stick[v * TORCH_VERTEX_FLOATS];
        EXPECT_NEAR(p[0], 3.5f, 0.06f);
        EXPECT_TRUE(p[1] >= 69.99f && p[1] <= 70.59f);
        EXPECT_EQ(p[3], 0.28f);
        EXPECT_TRUE(p[6] == 1.0f || p[6] == 0.9f);
    }
    // The same torch at the same time flickers the same; two torches differ.
    TorchBatches again;
    appendTorch(again, {3, 70, 2}, view, 1.25f);
    EXPECT_TRUE(std::equal(again.glow.begin(), again.glow.end(), b.glow.begin()));
    const float size1 = b.glow[1 * TORCH_VERTEX_FLOATS] - b.glow[0];  // outer glow width of torch 1
    const float* second = &b.glow[TORCH_GLOW_VERTICES * TORCH_VERTEX_FLOATS];
    const float size2 = second[TORCH_VERTEX_FLOATS] - second[0];
    EXPECT_NE(size1, size2);
}
