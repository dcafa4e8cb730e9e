/*
 * Checks in a real GL context that initWeather builds what weather drawing needs: two linked
 * shader programs, the vertex layouts that feed them and the cloud buffer. The single test reads
 * these back from GL, then calls freeWeatherGL before closing the context, since GL names can only
 * be deleted while their context is current.
 */
#include <cstdio>
#include <string>

#include "environment/weather/weather_gl.h"
#include "environment/weather/weather_system.h"
#include "support/gl_test_context.h"

namespace {

struct Attrib {
    GLint enabled, size, stride;
    GLintptr offset;
};

// Reads from whichever vertex array is bound, so bind the one to inspect first. The pointer GL
// returns is a byte offset into the attribute's buffer, hence the cast.
Attrib attrib(GLuint index) {
    Attrib a{};
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
    void* p = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &p);
    a.offset = reinterpret_cast<GLintptr>(p);
    return a;
}

TEST(WeatherGL, InitWeatherLinksBothProgramsWithTheirLayouts) {
    GLTestContext gl;
    if (!gl.open(320, 240, 3, 3)) DM_GL_UNAVAILABLE(gl.whyNot);
    testing::internal::CaptureStdout();
    initWeather();
    initWeather();  // a second call changes nothing
    const std::string out = testing::internal::GetCapturedStdout();
    // An exact match, so a second line printed by the repeated call would fail.
    EXPECT_EQ(out, "[WeatherSystem] Initialized.\n");

    WeatherSystem& ws = *WeatherSystem::get();
    EXPECT_TRUE(ws.cloudsReady);
    EXPECT_EQ(ws.rainParticles.size(), 3000u);
    EXPECT_EQ(ws.snowParticles.size(), 2000u);
    for (GLuint prog : {ws.precipProgram, ws.cloudProgram}) {
        ASSERT_NE(prog, 0u);
        GLint linked = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        // GL gives location -1 for a uniform the linked program does not use.
        EXPECT_GE(glGetUniformLocation(prog, "uMVP"), 0);
        EXPECT_GE(glGetUniformLocation(prog, "uDayLight"), 0);
    }
    EXPECT_EQ(glGetAttribLocation(ws.precipProgram, "aPos"), 0);
    EXPECT_EQ(glGetAttribLocation(ws.precipProgram, "aColor"), 1);
    EXPECT_EQ(glGetAttribLocation(ws.cloudProgram, "aPos"), 0);
    EXPECT_EQ(glGetAttribLocation(ws.cloudProgram, "aBright"), 1);
    EXPECT_GE(glGetUniformLocation(ws.cloudProgram, "uScrollDelta"), 0);
    EXPECT_GE(glGetUniformLocation(ws.cloudProgram, "uColor"), 0);

    // Seven floats make a 28-byte vertex; the four colour floats start after 3 * 4 = 12 bytes of
    // position.
    glBindVertexArray(ws.precipVao);
    Attrib a0 = attrib(0), a1 = attrib(1);
    EXPECT_EQ(a0.enabled, 1);
    EXPECT_EQ(a0.size, 3);
    EXPECT_EQ(a0.stride, 28);
    EXPECT_EQ(a0.offset, 0);
    EXPECT_EQ(a1.enabled, 1);
    EXPECT_EQ(a1.size, 4);
    EXPECT_EQ(a1.stride, 28);
    EXPECT_EQ(a1.offset, 12);

    glBindVertexArray(ws.cloudVao);
    a0 = attrib(0);
    a1 = attrib(1);
    EXPECT_EQ(a0.size, 3);
    EXPECT_EQ(a0.stride, 16);
    EXPECT_EQ(a1.size, 1);
    EXPECT_EQ(a1.stride, 16);
    EXPECT_EQ(a1.offset, 12);
    // A vertex array does not record the GL_ARRAY_BUFFER binding, so it is set here. 8388608 bytes
    // hold 524288 vertices of 16 bytes.
    glBindBuffer(GL_ARRAY_BUFFER, ws.cloudVbo);
    GLint64 bytes = 0;
    glGetBufferParameteri64v(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 8388608);
    glBindVertexArray(0);

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(gl.errors.empty()) << gl.errors.front();
    freeWeatherGL();
    EXPECT_EQ(ws.precipProgram, 0u);
    EXPECT_FALSE(ws.cloudsReady);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    gl.close();
}

}  // namespace
