/*
 * Each test draws over a freshly cleared frame, reads single pixels back and compares their bytes
 * with colours given from 0 to 1.
 */
#pragma once
// A hidden 1280 x 720 window cleared to black, for the panels' pixel checks.
#include <array>
#include <string>

#include "support/gl_test_context.h"

class PanelGL : public GLSuite<1280, 720, 3, 3> {
public:
    static constexpr int W = 1280, H = 720;

protected:
    void SetUp() override {
        GLSuite::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the GL
        // calls would still run.
        if (IsSkipped()) return;
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    static std::array<int, 3> pixel(float x, float y) {
        unsigned char p[4] = {};
        glReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static void expectColour(std::array<int, 3> got, float r, float g, float b, const std::string& what) {
        // The tolerance is in byte steps: 0.5 becomes 127.5, so 124 to 131 pass.
        EXPECT_NEAR(got[0], r * 255, 4) << what;
        EXPECT_NEAR(got[1], g * 255, 4) << what;
        EXPECT_NEAR(got[2], b * 255, 4) << what;
    }
};
