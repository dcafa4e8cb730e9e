#include <GL/glew.h>

#include "environment/storm/storm_batches.h"
#include "environment/weather/weather_gl.h"
#include "environment/weather/weather_system.h"

// Both draw inside render(): program and vertex array bound, blending on,
// depth writes off. Only the buffer binding changes.
void WeatherSystem::renderTornados() {
    static std::vector<float> batch;  // reused, so its room is reserved once
    buildTornadoBatch(*this, cameraAxes(view), batch);
    drawPrecipBatch(*this, batch, GL_TRIANGLES);
}

void WeatherSystem::renderComets() {
    static std::vector<float> batch;
    buildCometBatch(*this, cameraAxes(view), batch);
    drawPrecipBatch(*this, batch, GL_TRIANGLES);
}
