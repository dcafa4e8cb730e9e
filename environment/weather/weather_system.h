#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "environment/storm/comet.h"
#include "environment/storm/fire_cell.h"
#include "environment/storm/tornado.h"
#include "environment/weather/cloud_layers.h"
#include "environment/weather/lightning_bolt.h"

class World;
class BlockAccess;

// 0 Clear, 1 Cloudy, 2 Rainy, 3 Stormy, 4 Snowy, 5 Blizzard, 6 Sandstorm;
// any other value is "Unknown" and behaves as Clear.
using WeatherType = int32_t;
enum : WeatherType { WT_CLEAR, WT_CLOUDY, WT_RAINY, WT_STORMY, WT_SNOWY, WT_BLIZZARD, WT_SANDSTORM };

struct WeatherParams {
    float rain, snow, fogDensity, skyTintR, skyTintG, skyTintB;
};

struct RainRipple {
    glm::vec3 pos{0.0f};
    float age = 0.0f, life = 0.0f, radius = 0.0f;
};
struct RainSplash {
    glm::vec3 pos{0.0f}, vel{0.0f};
    float age = 0.0f, life = 0.0f;
};
struct SnowPile {
    glm::vec3 pos{0.0f};
    float age = 0.0f, life = 0.0f, halfWidth = 0.0f, height = 0.0f;
};

// The weather a choice gives for a climate zone, a season and one draw u.
WeatherType chooseWeather(int zone, int season, float u);

// The one weather of the game (heap singleton, never freed).
class WeatherSystem {
public:
    struct Particle {
        glm::vec3 pos{0.0f}, vel{0.0f};
        float life = 0.0f, maxLife = 0.0f;
        float groundY = -9999.0f;  // below -999: not found yet
        bool respawn = false;
    };

    static WeatherSystem* get();
    static WeatherParams paramsFor(WeatherType t);
    static const char* nameOf(WeatherType t);

    void forceWeather(WeatherType t);
    // One weather step; only sunDir.y is read. world may be null.
    void update(float dt, World* world, const glm::vec3& sunDir);
    // The same over a block seam (null: no block work).
    void updateOver(float dt, BlockAccess* blocks, const glm::vec3& sunDir);
    std::string getWeatherDescription() const;

    // The steps of update, in order.
    void chooseNext();
    void applyOverrides();
    void stepBlend(float dt);
    void stepWind(float dt);
    void stepFeatured(float dt);
    void stepRain(float dt, BlockAccess* blocks);
    void stepSnow(float dt, BlockAccess* blocks);
    void updateActiveCounts();
    void stepWhiteoutAndSand(float dt);
    void stepHeatWave(float dt);
    // Fills both particle pools around the world origin (the CPU half of initWeather).
    void fillPools();

    // Fire: sets the cell burning for `seconds` (capped at 30 s) without ever
    // spreading; nothing when the cell already burns or the edit routine
    // refuses it. Spells and fire projectiles call it.
    void igniteBlockTimed(int x, int y, int z, World* world, float seconds);
    void igniteBlockTimed(int x, int y, int z, BlockAccess* blocks, float seconds);
    void stepFire(float dt, BlockAccess* blocks);
    void stepEmbers(float dt);
    void stepSand(float dt, BlockAccess* blocks);
    void stepIce(float dt, BlockAccess* blocks);
    // Lightning (at most one new bolt a frame), then its strike.
    void trySpawnLightning(float dt, BlockAccess* blocks);
    void updateBolts(float dt, BlockAccess* blocks);
    void buildBolt(LightningBolt& bolt, glm::vec3 from, glm::vec3 to, int depth, float displacement);
    // Tornados: spawnTornado does nothing while three exist; forceSpawnTornado
    // first drops the oldest (with what it carries), so it always adds one.
    void spawnTornado(glm::vec3 pos);
    void forceSpawnTornado(glm::vec3 pos);
    void updateTornados(float dt, BlockAccess* blocks);
    // Comets: any number; each flies to its target and blasts a crater there.
    void spawnComet(glm::vec3 target, float size);
    void updateComets(float dt, BlockAccess* blocks);
    // Drawn inside render(), with the precipitation program and vertex array bound.
    void renderTornados();
    void renderComets();

    // Rebuilds cloudCaches[pass] now, from the current drift and player position.
    void buildCloudPass(int pass, float cover, bool stormy, bool snowy);
    // The inputs a build of cloudCaches[pass] reads, copied.
    CloudLayerInput cloudInput(int pass, float cover, bool stormy, bool snowy) const;
    // Draws clouds, rain, snow, bolts, tornados, embers and comets over the finished world;
    // viewProj and view must hold this frame's matrices.
    void render();
    // The staleness step of render: rebuilds stale layers, here or on a
    // worker when the last build of the layer ran over cloudBudgetMs.
    void refreshCloudLayers(float cover, bool stormy, bool snowy);

    float changeInterval = 120.0f;
    WeatherType currentType = WT_CLEAR;
    WeatherType targetType = WT_CLEAR;
    float blend = 1.0f;
    float blendDuration = 8.0f;
    float rain = 0.0f, snow = 0.0f, fogDensity = 0.0f;
    float daylight = 1.0f;
    float whiteout = 0.0f, sandFactor = 0.0f;
    float skyTintR = 1.0f, skyTintG = 1.0f, skyTintB = 1.0f;
    bool heatWave = false;
    float heatWaveIntensity = 0.0f, dryTime = 0.0f, heatWaveTime = 0.0f;
    float wind = 0.0f, windTarget = 0.0f;
    float weatherTimer = 0.0f;
    uint32_t precipProgram = 0, precipVao = 0, precipVbo = 0;
    glm::mat4 viewProj{1.0f}, view{1.0f};
    int32_t activeRainCount = 0, activeSnowCount = 0;
    std::vector<Particle> rainParticles, snowParticles;
    std::vector<RainRipple> rainRipples;
    std::vector<RainSplash> rainSplashes;
    std::vector<SnowPile> snowPiles;
    glm::vec3 playerPos{0.0f};
    int32_t climateZone = 0;  // 0 temperate, 1 desert, 2 snow zone
    uint32_t cloudProgram = 0, cloudVao = 0, cloudVbo = 0;
    float cloudScrollX = 0.0f, cloudScrollZ = 0.0f;
    int32_t featuredArchetype = -1;
    float featuredTimer = 0.0f, featuredAlpha = 1.0f;
    bool cloudsReady = false;
    CloudLayerCache cloudCaches[2];
    std::vector<LightningBolt> bolts;
    std::vector<Particle> embers;
    std::vector<Comet> comets;
    std::vector<Tornado> tornados;
    std::vector<FireCell> fireCells;
    float lightningTimer = 0.0f, tornadoTimer = 0.0f, sandTimer = 0.0f, iceTimer = 0.0f;
    // Blocks tornados took, set down again, and lost (refused landing, dropped
    // with their tornado): taken = placed + lost + still carried.
    int64_t tornadoTaken = 0, tornadoPlaced = 0, tornadoLost = 0;
    // Draw calls issued by the last render (for the tests and the benchmark panel).
    int renderDrawCalls = 0;
    // Last build time of each layer; unknown counts as slow, so the first
    // build of a layer also runs on the worker.
    float cloudBuildMs[2] = {1e6f, 1e6f};
    float cloudBudgetMs = 8.0f;
    // Counted since start: every rebuild of a stale layer, those that did
    // real work (not an early return), and those sent to the worker.
    int cloudLayerBuilds = 0, cloudFullBuilds = 0, cloudWorkerBuilds = 0;
    // Set by the frame loop while it imposes an island's own weather: the
    // climate and season overrides stand aside, so the two never fight.
    bool islandImposed = false;
    // Surface probes made by the last update (rain, snow).
    int rainProbes = 0, snowProbes = 0;

    static constexpr size_t MAX_RIPPLES = 512, MAX_SPLASHES = 2048, MAX_PILES = 2048;
    // A forest fire stops spreading, and throws no more embers, at these sizes.
    static constexpr size_t MAX_FIRE_CELLS = 4096, MAX_EMBERS = 4096;

private:
    static WeatherSystem* s_instance;
};

