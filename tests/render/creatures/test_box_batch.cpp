// The coloured box batch: corner order, face shades, mirroring and the flush.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "box_decoder.h"
#include "capture_draws.h"
#include "core/lanterns.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"

namespace {

TEST(BoxBatch, OneRecordABoxHoldsPartCentreSizeAndColour) {
    std::vector<float> batch;
    // The turn applies first and the move second. Centre and size are stored untransformed beside
    // this matrix, which is why the record can be compared exactly with the arguments.
    const glm::mat4 part = glm::rotate(glm::translate(glm::mat4(1.0f), {3, 4, 5}), 0.7f, glm::vec3(0, 1, 0));
    pushBox(batch, {0.1f, 0.2f, 0.3f}, {1, 2, 3}, part, 0.8f, 0.6f, 0.4f);
    ASSERT_EQ(batch.size(), static_cast<size_t>(BOX_FLOATS));
    const BoxRecord r = readBox(batch.data());
    EXPECT_EQ(r.part, part);
    EXPECT_EQ(r.centre, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(r.size, glm::vec3(1, 2, 3));
    EXPECT_EQ(r.color, glm::vec3(0.8f, 0.6f, 0.4f));
    // The corners read back are the ones the part matrix gives directly.
    glm::vec3 fromRecord[8], direct[8];
    recordCorners(batch.data(), fromRecord);
    boxCorners({0.1f, 0.2f, 0.3f}, {1, 2, 3}, part, direct);
    // The comparison is exact, so recordCorners and boxCorners must agree to the last bit. The
    // same maths in another order could round differently and fail.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fromRecord[i], direct[i]) << "corner " << i;
}

TEST(BoxBatch, UnitBoxTrianglesFacesInOrderWithTheirShades) {
    std::vector<float> batch;
    pushBox(batch, glm::vec3(0.0f), glm::vec3(1.0f), glm::mat4(1.0f), 0.8f, 0.6f, 0.4f);
    // The loops below read 6 faces x 6 vertices x 6 floats, three of position and then three of
    // colour: 216 floats in all.
    float tri[BOX_TRIANGLE_FLOATS];
    expandBoxTriangles(batch.data(), tri);
    // Face, the coordinate all its six vertices share, and its shade.
    struct Face {
        int axis;
        float at, shade;
    };
    // The order is +y, -y, +x, -x, +z, -z. Every face has its own shade, so swapping two faces
    // shows in the colour as well as the position: red on -x is 0.8 x 0.75 = 0.6.
    const Face faces[6] = {{1, 0.5f, 1.0f}, {1, -0.5f, 0.5f}, {0, 0.5f, 0.85f},
                           {0, -0.5f, 0.75f}, {2, 0.5f, 0.9f}, {2, -0.5f, 0.7f}};
    for (int f = 0; f < 6; ++f) {
        for (int v = 0; v < 6; ++v) {
            const float* p = &tri[(f * 6 + v) * 6];
            EXPECT_FLOAT_EQ(p[faces[f].axis], faces[f].at) << "face " << f << " vertex " << v;
            EXPECT_FLOAT_EQ(p[3], 0.8f * faces[f].shade) << "face " << f;
            EXPECT_FLOAT_EQ(p[4], 0.6f * faces[f].shade);
            EXPECT_FLOAT_EQ(p[5], 0.4f * faces[f].shade);
        }
    }
    // The top's first triangle is corners 3, 2, 6: (-,+,-), (+,+,-), (+,+,+).
    EXPECT_EQ(glm::vec3(tri[0], tri[1], tri[2]), glm::vec3(-0.5f, 0.5f, -0.5f));
    EXPECT_EQ(glm::vec3(tri[6], tri[7], tri[8]), glm::vec3(0.5f, 0.5f, -0.5f));
    EXPECT_EQ(glm::vec3(tri[12], tri[13], tri[14]), glm::vec3(0.5f, 0.5f, 0.5f));
}

TEST(BoxBatch, PartMatrixPlacesAndMirrors) {
    std::vector<float> batch;
    // The scale applies before the move, so the centre (0, 1, 0) becomes (0, 2, 0) and then (3, 6,
    // 5), and each edge doubles.
    const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1.0f), {3, 4, 5}), {2, 2, 2});
    pushBox(batch, {0, 1, 0}, {0.5f, 1, 2}, placed, 1, 1, 1);
    // A negative scale on one axis moves the centre from x = 1 to x = -1 and reverses the
    // handedness of the box's axes, which mirrored() must report.
    pushBox(batch, {1, 0, 0}, {1, 1, 1}, glm::scale(glm::mat4(1.0f), {-1, 1, 1}), 1, 1, 1);
    ASSERT_EQ(batch.size(), 2u * BOX_FLOATS);
    const auto boxes = decodeBoxes(batch);
    EXPECT_EQ(boxes[0].centre, glm::vec3(3, 6, 5));
    EXPECT_EQ(boxes[0].size(), glm::vec3(1, 2, 4));
    EXPECT_FALSE(boxes[0].mirrored());
    EXPECT_EQ(boxes[1].centre, glm::vec3(-1, 0, 0));
    EXPECT_TRUE(boxes[1].mirrored());
}

TEST(BoxBatch, FlushHandsOverEverythingThenEmptiesKeepingCapacity) {
    CaptureDraws cap;
    NPCManager m;
    CreatureRenderer draw{m};
    draw.sunDir = {0, -1, 0};
    draw.ambient = 0.25f;
    g_lanterns.assign(10, Lantern{});
    // Each lantern carries its index as x, so reading 7 in slot 7 shows that the list is cut after
    // the eighth entry and not reordered.
    for (int i = 0; i < 10; ++i) g_lanterns[i].position.x = static_cast<float>(i);
    std::vector<float> batch;
    for (int i = 0; i < 3; ++i) pushBox(batch, glm::vec3(static_cast<float>(i)), glm::vec3(1), glm::mat4(1), 1, 0, 0);
    // The copy has to be taken before the flush, which empties the batch and would leave nothing
    // to compare with.
    const std::vector<float> sent = batch;
    const size_t cap0 = batch.capacity();
    const glm::mat4 mvp = glm::translate(glm::mat4(1.0f), {1, 2, 3});
    draw.flush(batch, mvp);
    ASSERT_EQ(cap.draws.size(), 1u);
    EXPECT_EQ(cap.draws[0].floats, sent);
    EXPECT_EQ(cap.draws[0].draw.mvp, mvp);
    EXPECT_EQ(cap.draws[0].draw.lighting.sunDir, glm::vec3(0, -1, 0));
    EXPECT_EQ(cap.draws[0].draw.lighting.ambient, 0.25f);
    // Ten lanterns: the first eight light.
    EXPECT_EQ(cap.draws[0].draw.lighting.numLanterns, 8);
    EXPECT_EQ(cap.draws[0].draw.lighting.lanterns[7].position.x, 7.0f);
    EXPECT_TRUE(batch.empty());
    // Keeping the capacity lets the same vector be filled again without a new allocation.
    EXPECT_EQ(batch.capacity(), cap0);
    // An empty batch makes no call at all.
    draw.flush(batch, mvp);
    EXPECT_EQ(cap.draws.size(), 1u);
    // The list is a global, so it is emptied here to keep these ten lanterns out of later tests.
    g_lanterns.clear();
}

}  // namespace
