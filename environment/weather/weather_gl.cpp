/*
 * Creates and deletes the GL objects that WeatherSystem holds: a program, vertex array and buffer
 * for precipitation and the same for clouds. Vertices carry their own colour or brightness, which
 * the shaders dim by daylight. initWeather uses cloudsReady as its run-once flag; freeWeatherGL
 * clears it along with the names, so a later initWeather builds everything again.
 */
#include "environment/weather/weather_gl.h"

#include <GL/glew.h>

#include <cstdio>

#include "environment/weather/weather_system.h"
#include "kit/shader_build.h"

namespace {

// The floor of 0.2 keeps precipitation from going black at night: daylight 0.5 leaves 0.6 of the
// colour. Alpha is not dimmed.
const char* const PRECIP_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uMVP;
uniform float uDayLight;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vColor = vec4(aColor.rgb * (0.2 + 0.8 * uDayLight), aColor.a);
}
)";
const char* const PRECIP_FS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const CLOUD_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aBright;
uniform mat4 uMVP;
uniform vec2 uScrollDelta;
uniform vec3 uSunDir;
out float vBright;
void main() {
    vec3 p = aPos + vec3(uScrollDelta.x, 0.0, uScrollDelta.y);
    gl_Position = uMVP * vec4(p, 1.0);
    vBright = aBright;
}
)";
const char* const CLOUD_FS = R"(#version 330 core
in float vBright;
uniform vec4 uColor;
uniform float uDayLight;
out vec4 fragColor;
void main() { fragColor = vec4(uColor.rgb * vBright * (0.15 + 0.85 * uDayLight), uColor.a); }
)";

// Room for 524,288 cloud vertices of 16 bytes. drawClouds fills it with glBufferSubData, which
// cannot enlarge a buffer, so each layer has to fit.
constexpr GLsizeiptr CLOUD_BUFFER_BYTES = 8 * 1024 * 1024;

}  // namespace

void initWeather() {
    WeatherSystem& ws = *WeatherSystem::get();
    if (ws.cloudsReady) return;
    ws.fillPools();

    ws.precipProgram = linkProgram(PRECIP_VS, PRECIP_FS, "weather precipitation");
    glGenVertexArrays(1, &ws.precipVao);
    glGenBuffers(1, &ws.precipVbo);
    glBindVertexArray(ws.precipVao);
    // Must come before the attribute pointers, because each pointer records the buffer bound at
    // that moment in the vertex array. The stride of 7 floats has to match PRECIP_FLOATS.
    glBindBuffer(GL_ARRAY_BUFFER, ws.precipVbo);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);

    ws.cloudProgram = linkProgram(CLOUD_VS, CLOUD_FS, "weather clouds");
    glGenVertexArrays(1, &ws.cloudVao);
    glGenBuffers(1, &ws.cloudVbo);
    glBindVertexArray(ws.cloudVao);
    glBindBuffer(GL_ARRAY_BUFFER, ws.cloudVbo);
    glBufferData(GL_ARRAY_BUFFER, CLOUD_BUFFER_BYTES, nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    ws.cloudsReady = true;
    ws.cloudCaches[0].dirty = ws.cloudCaches[1].dirty = true;
    // A timer at 0 makes the first stepFeatured choose an archetype at once.
    ws.featuredTimer = 0.0f;
    ws.featuredAlpha = 1.0f;
    std::printf("[WeatherSystem] Initialized.\n");
    std::fflush(stdout);
}

void freeWeatherGL() {
    WeatherSystem& ws = *WeatherSystem::get();
    if (ws.precipProgram) glDeleteProgram(ws.precipProgram);
    if (ws.cloudProgram) glDeleteProgram(ws.cloudProgram);
    const GLuint vaos[2] = {ws.precipVao, ws.cloudVao};
    const GLuint vbos[2] = {ws.precipVbo, ws.cloudVbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(2, vbos);
    ws.precipProgram = ws.cloudProgram = 0;
    ws.precipVao = ws.precipVbo = ws.cloudVao = ws.cloudVbo = 0;
    ws.cloudsReady = false;
}
