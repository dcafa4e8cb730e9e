/*
 * Runs the weather renderer against a real GL context and checks what it hands the GPU and what GL
 * state it leaves. The fixture resets the shared WeatherSystem, builds its GL objects, empties the
 * particle pools and sets the state a world pass would leave, so a test draws only what it adds.
 * Draw calls come from the renderer's own counter, while primitives come from a GL query around
 * the call. Other tests capture the GL state before and after, to show which parts a render may
 * change.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "core/graphics_settings.h"
#include "environment/weather/weather_batches.h"
#include "environment/weather/weather_gl.h"
#include "environment/weather/weather_system.h"
#include "support/gl_test_context.h"

namespace {

// The state the world pass leaves behind.
void worldPassState() {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Life equals maxLife, so the particle is at the very start of its life.
WeatherSystem::Particle drop(glm::vec3 pos) {
    WeatherSystem::Particle p;
    p.pos = pos;
    p.life = p.maxLife = 1.0f;
    return p;
}

struct WeatherRenderGL : ::testing::Test {
    GLTestContext gl;
    WeatherSystem& ws = *WeatherSystem::get();
    // Saved when the fixture is constructed, before SetUp switches the global off, and put back in
    // TearDown.
    bool clouds = g_cloudsEnabled;
    void SetUp() override {
        if (!gl.open(320, 240, 3, 3)) DM_GL_UNAVAILABLE(gl.whyNot);
        // Assigns through the reference, so the shared object itself is reset. This has to come
        // before initWeather, which fills the object with the GL names of the new context.
        ws = WeatherSystem{};
        testing::internal::CaptureStdout();
        initWeather();
        testing::internal::GetCapturedStdout();
        ws.cloudBudgetMs = 1e9f;  // build clouds on this thread
        ws.viewProj = glm::perspective(1.2f, 4.0f / 3.0f, 0.1f, 1000.0f) *
                      glm::lookAt(glm::vec3(0, 70, 10), glm::vec3(0, 70, 0), glm::vec3(0, 1, 0));
        ws.view = glm::lookAt(glm::vec3(0, 70, 10), glm::vec3(0, 70, 0), glm::vec3(0, 1, 0));
        ws.playerPos = {0, 70, 10};
        // Nothing but what each test adds.
        ws.rainParticles.clear();
        ws.snowParticles.clear();
        ws.activeRainCount = ws.activeSnowCount = 0;
        ws.rain = ws.snow = 0.0f;
        g_cloudsEnabled = false;
        worldPassState();
    }
    void TearDown() override {
        g_cloudsEnabled = clouds;
        // TearDown also runs after SetUp has given up on opening a context, and then there are no
        // GL objects to free.
        if (!gl.window) return;
        freeWeatherGL();
        gl.close();
    }
    // Triangles or lines the GPU was handed during one render.
    GLuint renderCounting() {
        GLuint q = 0;
        glGenQueries(1, &q);
        // This query counts primitives before clipping, so the result does not depend on what is
        // visible on screen.
        glBeginQuery(GL_PRIMITIVES_GENERATED, q);
        ws.render();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint prims = 0;
        // Asking for the result waits until the GPU has finished the counted draws.
        glGetQueryObjectuiv(q, GL_QUERY_RESULT, &prims);
        glDeleteQueries(1, &q);
        return prims;
    }
};

TEST_F(WeatherRenderGL, OneDrawCallPerNonEmptyBatch) {
    struct Case {
        const char* what;
        float rain, snow;
        int drops, splashes, flakes, piles, boltSegments, embers;
        int draws;
        GLuint prims;
    };
    // The last two columns are the expected draw calls and primitives. A streak, splash, bolt
    // segment or ember adds 2 primitives, a flake 6 and a pile 10. Streaks and droplets: 3 * 2 + 2
    // * 2 = 10 in two draws. With one of each, six batches give 24.
    const Case cases[] = {
        {"clear sky", 0.0f, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0},
        {"streaks only", 1.0f, 0.0f, 3, 0, 0, 0, 0, 0, 1, 6},
        {"streaks and droplets", 1.0f, 0.0f, 3, 2, 0, 0, 0, 0, 2, 10},
        {"flakes and tufts", 0.0f, 1.0f, 0, 0, 2, 1, 0, 0, 2, 2 * 6 + 10},
        {"bolt lines and embers", 0.0f, 0.0f, 0, 0, 0, 0, 3, 2, 2, 6 + 4},
        {"everything", 1.0f, 1.0f, 1, 1, 1, 1, 1, 1, 6, 2 + 2 + 6 + 10 + 2 + 2},
    };
    // The cases share one fixture, so each one refills every pool, including those it leaves
    // empty.
    for (const Case& c : cases) {
        ws.rain = c.rain;
        ws.snow = c.snow;
        ws.rainParticles.assign(static_cast<size_t>(c.drops), drop({0, 70, 0}));
        // Pool size and active count are separate values, so both are set to the number of drops.
        ws.activeRainCount = c.drops;
        ws.rainSplashes.assign(static_cast<size_t>(c.splashes), RainSplash{{0, 70, 0}, {0, 0, 0}, 0.0f, 1.0f});
        ws.snowParticles.assign(static_cast<size_t>(c.flakes), drop({0, 70, 0}));
        ws.activeSnowCount = c.flakes;
        ws.snowPiles.assign(static_cast<size_t>(c.piles), SnowPile{{0, 69, 0}, 0.5f, 1.0f, 0.3f, 0.1f});
        ws.bolts.clear();
        if (c.boltSegments) {
            LightningBolt b;
            b.life = 0.5f;
            // The segments join end to end going down: the first runs from 80 to 79, the next from
            // 79 to 78.
            for (int s = 0; s < c.boltSegments; ++s) b.segments.push_back({{0, 80.0f - s, 0}, {0, 79.0f - s, 0}});
            ws.bolts.push_back(b);
        }
        ws.embers.assign(static_cast<size_t>(c.embers), drop({0, 70, 0}));
        const GLuint prims = renderCounting();
        EXPECT_EQ(ws.renderDrawCalls, c.draws) << c.what;
        EXPECT_EQ(prims, c.prims) << c.what;
        // Each case must start from the world pass state, not from what the last render left.
        worldPassState();
    }
    EXPECT_TRUE(gl.takeErrors().empty());
}

TEST_F(WeatherRenderGL, CloudLayersAreDrawnAndCountedWhenSwitchedOn) {
    ws.featuredArchetype = 0;
    g_cloudsEnabled = true;
    ws.render();
    EXPECT_EQ(ws.renderDrawCalls, 2) << "both layers, nothing else";
    EXPECT_FALSE(ws.cloudCaches[0].vertices.empty());
    EXPECT_FALSE(ws.cloudCaches[1].vertices.empty());
    g_cloudsEnabled = false;
    // Moving the scroll would make the cached layer out of date. Unchanged vertices and an anchorX
    // still at 0 show that no rebuild took place.
    ws.cloudScrollX += 100.0f;  // stale, but switched off: neither built nor drawn
    const std::vector<float> kept = ws.cloudCaches[0].vertices;
    ws.render();
    EXPECT_EQ(ws.renderDrawCalls, 0);
    EXPECT_EQ(ws.cloudCaches[0].vertices, kept);
    EXPECT_EQ(ws.cloudCaches[0].anchorX, 0.0f);
    EXPECT_TRUE(gl.takeErrors().empty());
}

// Clouds, rain and snow piles are all drawn, so the renderer passes through several state changes
// before it returns. Afterwards blending, depth, culling and polygon offset match the world pass
// state and no vertex array is bound. The precipitation program stays in use, so later passes must
// select their own.
TEST_F(WeatherRenderGL, TheStateOnReturn) {
    ws.featuredArchetype = 1;
    g_cloudsEnabled = true;
    ws.rain = ws.snow = 1.0f;
    ws.rainParticles.assign(4, drop({0, 70, 0}));
    ws.activeRainCount = 4;
    ws.snowPiles.assign(1, SnowPile{{0, 69, 0}, 0.5f, 1.0f, 0.3f, 0.1f});
    ws.render();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    // GL would leave these untouched if a query failed, and -1 cannot be mistaken for the expected
    // 0.
    GLint vao = -1, prog = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
    EXPECT_EQ(vao, 0);
    EXPECT_EQ(static_cast<GLuint>(prog), ws.precipProgram);
    EXPECT_TRUE(gl.takeErrors().empty());
}

// The part of the GL state the weather passes could disturb. The defaulted comparison covers every
// field, so a field added here must also be filled in captureState, or it stays zero in both
// copies.
struct GLState {
    GLboolean blend, cull, depthTest, offsetFill, depthMask;
    GLint vao, program, buffer, blendSrc, blendDst;
    GLfloat lineWidth, offsetFactor;
    bool operator==(const GLState&) const = default;
};

GLState captureState() {
    GLState s{};
    s.blend = glIsEnabled(GL_BLEND);
    s.cull = glIsEnabled(GL_CULL_FACE);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.offsetFill = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vao);
    glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.buffer);
    glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDst);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
    return s;
}

TEST_F(WeatherRenderGL, WithoutTheProgramNothingIsTouched) {
    g_cloudsEnabled = true;
    ws.rain = 1.0f;
    ws.rainParticles.assign(4, drop({0, 70, 0}));
    ws.activeRainCount = 4;
    // An unusual state, so any change shows.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(3.0f, 2.0f);
    glUseProgram(ws.cloudProgram);
    glBindVertexArray(ws.cloudVao);
    glBindBuffer(GL_ARRAY_BUFFER, ws.cloudVbo);
    const GLState before = captureState();
    // The name is kept and put back below, so that TearDown frees the real program.
    const uint32_t program = ws.precipProgram;
    ws.precipProgram = 0;
    ws.render();
    EXPECT_TRUE(captureState() == before);
    EXPECT_EQ(ws.renderDrawCalls, 0);
    EXPECT_TRUE(ws.cloudCaches[0].dirty) << "no cloud built either";
    ws.precipProgram = program;
    glBindVertexArray(0);
    glUseProgram(0);
    EXPECT_TRUE(gl.takeErrors().empty());
}

TEST_F(WeatherRenderGL, TornadosAndCometsDrawOnceEachAndChangeOnlyTheBufferBinding) {
    // The state render() has set up when it reaches them.
    glUseProgram(ws.precipProgram);
    glBindVertexArray(ws.precipVao);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const GLState before = captureState();
    // Resets the draw counter on each use, so renderDrawCalls afterwards belongs to the last call
    // alone.
    auto prims = [&](auto draw) {
        ws.renderDrawCalls = 0;
        GLuint q = 0;
        glGenQueries(1, &q);
        glBeginQuery(GL_PRIMITIVES_GENERATED, q);
        draw();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint n = 0;
        glGetQueryObjectuiv(q, GL_QUERY_RESULT, &n);
        glDeleteQueries(1, &q);
        return n;
    };
    // Nothing to draw: not even the buffer is bound.
    EXPECT_EQ(prims([&] { ws.renderTornados(); }), 0u);
    EXPECT_EQ(prims([&] { ws.renderComets(); }), 0u);
    EXPECT_EQ(ws.renderDrawCalls, 0);
    EXPECT_TRUE(captureState() == before);

    for (float x : {-20.0f, 20.0f, 0.0f}) ws.spawnTornado({x, 50.0f, -30.0f});
    for (Tornado& t : ws.tornados) t.intensity = 1.0f;
    ws.tornados[2].intensity = 0.005f;  // too faint to draw
    ws.spawnComet({0.0f, 60.0f, 0.0f}, 1.0f);
    // Two of the three tornados are drawn, 1280 primitives each and 2560 in all, in one draw call.
    // Drawing the faint one too would give 3840.
    EXPECT_EQ(prims([&] { ws.renderTornados(); }), 2u * 640u * 2u);
    EXPECT_EQ(ws.renderDrawCalls, 1);
    EXPECT_EQ(prims([&] { ws.renderComets(); }), (4u + 6u) * 2u);
    EXPECT_EQ(ws.renderDrawCalls, 1);
    GLState after = captureState();
    EXPECT_EQ(static_cast<GLuint>(after.buffer), ws.precipVbo);
    // The buffer binding is the one allowed change. With it set back, a single comparison covers
    // all the rest.
    after.buffer = before.buffer;
    EXPECT_TRUE(after == before);
    glBindVertexArray(0);
    EXPECT_TRUE(gl.takeErrors().empty());
}

}  // namespace
