/*
 * Renders a list of weather scenes over a small flat world and returns one picture per scene. The
 * world, its renderer and the weather system are set up once; then for each scene setWeather
 * overwrites the shared WeatherSystem, the sky and world are drawn, and the weather pass goes on
 * top. Scenes run in order and share the world, so the stone wall is added or removed only when a
 * scene differs from the one before. The global graphics settings are restored at the end.
 */
#include "render_snapshot/weather_snapshot.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "common/gl_offscreen.h"
#include "core/graphics_settings.h"
#include "environment/weather/cloud_layers.h"
#include "environment/weather/weather_gl.h"
#include "environment/weather/weather_system.h"
#include "render/mesh_upload.h"
#include "render/world_renderer.h"
#include "world/block_type.h"
#include "world/sky.h"
#include "world/world.h"

namespace {

constexpr int W = 480, H = 270;
constexpr int RADIUS = 2;

std::vector<uint8_t> readFrame() {
    std::vector<uint8_t> raw(static_cast<size_t>(W) * H * 4), flipped(raw.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    for (int y = 0; y < H; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * W * 4], &raw[static_cast<size_t>(H - 1 - y) * W * 4], W * 4);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

// Rebuilds every chunk, not just changed ones, so it is called once at the start and again only
// when the wall changes.
void meshAll(World& w) {
    for (auto& kv : w.chunks) {
        Chunk* c = kv.second;
        World::claimBlocking(c);
        w.buildMesh(*c);
        c->release();
        uploadFullMesh(w, *c);
    }
}

// The centre of the cloud of archetype k nearest the origin at drift 0.
glm::vec2 nearestCloud(int k, float cover) {
    const float c = CLOUD_ARCHETYPES[k].cellSize;
    // Searches square rings of cells outward from cell (0, 0), so a hit comes from the closest
    // ring that has a cloud. Eight rings cover 15 x 15 cells.
    for (int ring = 0; ring < 8; ++ring)
        for (int cz = -ring; cz <= ring; ++cz)
            for (int cx = -ring; cx <= ring; ++cx) {
                // Keeps only the border of the square, as the inside was tried in earlier rings:
                // ring 1 tests 8 of its 9 cells, ring 2 tests 16 of 25.
                if (std::max(std::abs(cx), std::abs(cz)) != ring) continue;
                CloudShape s;
                if (placeCloud(k, cx, cz, cloudSpawnChance(k, cover), 0.0f, 0.0f, s)) return {s.centre.x, s.centre.z};
            }
    // No cloud in any ring: fall back to the point half a cell from the origin on both axes.
    return {0.5f * c, 0.5f * c};
}

// The weather system outlives a scene, so particles, caches, tornados and comets are all reset
// here; a field left out would carry over into the next picture.
void setWeather(const WeatherScene& sc, const glm::vec3& eye, const glm::vec3& dropsFrom) {
    WeatherSystem& ws = *WeatherSystem::get();
    ws.forceWeather(sc.weather);
    // A negative rain or fog keeps what forceWeather set. The overrides come after that call so
    // that they have the last word.
    if (sc.rain >= 0.0f) ws.rain = sc.rain;
    if (sc.fog >= 0.0f) ws.fogDensity = sc.fog;
    ws.featuredArchetype = sc.featured;
    ws.featuredAlpha = 1.0f;
    ws.daylight = sc.night ? 0.0f : 1.0f;
    ws.wind = 0.0f;
    ws.cloudScrollX = 2.125f * sc.drift;  // 2.5 x 0.85 units a second at wind 0
    ws.cloudScrollZ = 0.375f * sc.drift;
    ws.playerPos = eye;
    // Empty caches make the clouds get built for this scene's archetype, drift and camera instead
    // of reusing the last scene's.
    ws.cloudCaches[0] = ws.cloudCaches[1] = CloudLayerCache{};
    ws.cloudBudgetMs = 1e9f;  // one picture, built at once
    ws.rainRipples.clear();
    ws.rainSplashes.clear();
    ws.snowPiles.clear();
    ws.snowParticles.clear();
    ws.activeSnowCount = 0;
    ws.rainParticles.clear();
    // The positions are fixed by the index, so pictures are repeatable. Drop 100 has remainders
    // 26, 2 and 1, giving an offset of about (1.62, 0.89, 0.91). The pattern repeats only after 37
    // * 9 * 11 = 3663 drops.
    for (int i = 0; i < sc.drops; ++i) {
        WeatherSystem::Particle p;
        // A block of drops 8 wide, 4 high and 10 deep.
        p.pos = dropsFrom + glm::vec3(8.0f * static_cast<float>(i % 37) / 37.0f - 4.0f,
                                      4.0f * static_cast<float>((i / 37) % 9) / 9.0f,
                                      10.0f * static_cast<float>(i % 11) / 11.0f);
        p.life = p.maxLife = 1.0f;
        ws.rainParticles.push_back(p);
    }
    // Kept equal to the number of particles pushed above.
    ws.activeRainCount = sc.drops;
    g_cloudsEnabled = sc.clouds;
    ws.tornados.clear();
    ws.comets.clear();
    if (sc.tornado) {
        // Thirty blocks ahead on the ground, at full strength.
        ws.spawnTornado(glm::vec3(eye.x, dropsFrom.y - 1.0f, eye.z + 30.0f));
        Tornado& t = ws.tornados.back();
        t.intensity = 1.0f;
        t.radius = 12.0f;
    }
    if (sc.comet) {
        // Twelve blocks ahead, just below the line of sight, falling toward the ground.
        ws.spawnComet(glm::vec3(eye.x, dropsFrom.y - 0.5f, eye.z + 12.0f), 1.0f);
        Comet& c = ws.comets.back();
        // Replaces the spawned position and velocity. The forward view drops 0.15 per block, 1.8
        // at twelve blocks, so a comet 1 below the eye appears a little above the middle of the
        // picture.
        c.pos = glm::vec3(eye.x, eye.y - 1.0f, eye.z + 12.0f);
        c.vel = glm::vec3(0.0f, -40.0f, 0.0f);
    }
}

}  // namespace

bool renderWeatherScenes(const std::vector<WeatherScene>& scenes, WeatherShots& out, std::string& error) {
    bool ok = false;
    GLFWwindow* window = openOffscreenWindow(W, H, 3, "weather snapshot", ok, error);
    if (!window) return false;
    // These four globals are changed here or in setWeather; the restore at the end runs whether or
    // not drawing took place.
    const int savedRd = g_renderDist;
    const bool savedLod = g_lodEnabled, savedClouds = g_cloudsEnabled, savedGrass = g_grassEnabled;
    if (ok) {
        g_grassEnabled = false;  // grass clumps would stand between the camera and the sky
        g_renderDist = RADIUS + 1;
        g_lodEnabled = false;
        World w(WorldThreads::None);
        w.config.flatWorld = true;
        WorldRenderer wr;
        wr.initGL(w);
        for (int cx = -RADIUS; cx <= RADIUS; ++cx)
            for (int cz = -RADIUS; cz <= RADIUS; ++cz) w.ensureChunkGenerated(cx, cz);
        int ground = 64;
        w.getSurfaceBlock(0, 0, &ground);
        // Has to come before the first setWeather, which dereferences WeatherSystem::get(), and
        // needs the GL context.
        initWeather();
        const glm::mat4 proj = glm::perspective(glm::radians(80.0f), static_cast<float>(W) / H, 0.1f, 1200.0f);
        const glm::vec3 eye(0.5f, static_cast<float>(ground) + 2.5f, 0.5f);
        // The drops fill z from 6 to about 15, with the camera at z = 0.5, so a wall at z = 3
        // stands between them.
        const glm::vec3 dropsFrom(0.5f, static_cast<float>(ground) + 1.0f, 6.0f);
        bool wallBuilt = false;
        meshAll(w);
        for (const WeatherScene& sc : scenes) {
            // Changing the wall means remeshing the whole world, so scenes with the same wall
            // setting are cheapest side by side.
            if (sc.wall != wallBuilt) {
                // A wall across the view 3 blocks ahead, in front of the drops.
                for (int x = -24; x <= 24; ++x)
                    for (int y = ground + 1; y <= ground + 24; ++y) w.setBlock(x, y, 3, sc.wall ? B_STONE : B_AIR);
                wallBuilt = sc.wall;
                meshAll(w);
            }
            glm::vec3 camPos = eye;
            glm::mat4 view;
            if (sc.lookUp) {
                // Only archetypes 0 to 3 are accepted; any other value looks at archetype 2.
                const int k = sc.featured >= 0 && sc.featured <= 3 ? sc.featured : 2;
                const glm::vec2 c = nearestCloud(k, 1.0f);
                camPos = glm::vec3(c.x, 80.0f, c.y);
                // The view runs along +y, so the usual (0, 1, 0) up vector would be parallel to it
                // and give no valid matrix; +z serves as up instead.
                view = glm::lookAt(camPos, camPos + glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
            } else {
                view = glm::lookAt(camPos, camPos + glm::vec3(0.0f, -0.15f, 1.0f), glm::vec3(0, 1, 0));
            }
            setWeather(sc, camPos, dropsFrom);
            w.sky = skyAtTime(sc.night ? 0.875f : 0.375f);
            glViewport(0, 0, W, H);
            // With a black backdrop the sky and world are skipped as well, so only the weather
            // pass can leave colour in the picture.
            if (sc.blackBackdrop)
                glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            else
                glClearColor(w.sky.skyColor.r, w.sky.skyColor.g, w.sky.skyColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            if (!sc.blackBackdrop) {
                wr.drawSkyObjects(view, proj, w.sky);
                wr.render(w, proj, view, camPos, w.sky, nullptr);
            }
            if (sc.weatherPass) {
                WeatherSystem& ws = *WeatherSystem::get();
                // The weather pass takes its camera from these fields, so they must be set for
                // each scene before render. It runs after the world, whose depth is then in the
                // buffer.
                ws.viewProj = proj * view;
                ws.view = view;
                ws.render();
            }
            glFinish();
            // Appended without clearing, so pictures[i] matches scenes[i] only if the caller
            // passes an empty out.
            out.pictures.push_back(readFrame());
        }
        out.width = W;
        out.height = H;
        // Weather and world GL objects are freed while the window's context still exists.
        freeWeatherGL();
        wr.cleanupGL(w);
    }
    g_renderDist = savedRd;
    g_lodEnabled = savedLod;
    g_cloudsEnabled = savedClouds;
    g_grassEnabled = savedGrass;
    closeOffscreenWindow(window);
    return ok;
}
