#include "app/remote_environment.h"

#include <cmath>

#include "circuitry/circuitry.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "net/network.h"
#include "world/world.h"

int seasonDayOf(int day) { return ((day % 360) + 360) % 360; }

void installRemoteEnvironmentHandlers(Network& net, World& world) {
    Network* n = &net;
    World* w = &world;
    net.weatherHandler = [n](uint8_t type) {
        // Seven kinds of weather; any other byte is no weather at all.
        if (n->isHosting() || type > WT_SANDSTORM) return;
        WeatherSystem::get()->forceWeather(static_cast<WeatherType>(type));
    };
    net.seasonHandler = [n](uint8_t, int16_t day) {
        if (n->isHosting()) return;
        // The season follows from the day, whatever the packet's season byte says.
        SeasonSystem& cal = *SeasonSystem::get();
        cal.day = seasonDayOf(day);
        cal.season = cal.day / 90;
    };
    net.dayTimeHandler = [n, w](float timeOfDay) {
        if (n->isHosting() || !std::isfinite(timeOfDay)) return;
        float t = std::fmod(timeOfDay, 1.0f);
        if (t < 0.0f) t += 1.0f;
        w->sky.timeOfDay = t;
    };
    net.circuitStateHandler = [n](const std::vector<uint8_t>& state) {
        if (n->isHosting()) return;
        Circuitry::get().deserialize(state);
    };
}
