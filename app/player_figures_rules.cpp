// The clocks and fades of the player figures and vehicles, apart from their GL.
#include <cmath>

#include "app/player_figures.h"

void advanceVehicleClocks(VehicleClocks& c, float dt, float cartSpeed) {
    c.surf += 1.4f * dt;
    c.rowboat += 0.9f * dt;
    c.balloon += 0.8f * dt;
    c.wheel += 3.0f * std::fabs(cartSpeed) * dt;
}

float dioramaGhostFade(float replayTime) {
    const float m = std::fmod(replayTime, 8.0f);
    if (m < 1.5f) return 0.6666667f * m;
    if (m > 6.5f) return 0.6666667f * (8.0f - m);
    return 1.0f;
}
