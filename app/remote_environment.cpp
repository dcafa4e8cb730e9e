/*
 * Lets the host's messages set the weather, calendar, clock and circuits of a joined game. Each
 * handler asks for the hosting role when it is called, so a change of role needs no new install.
 * Weather, season and time are packed again so that they pass through the packet readers.
 */
#include "app/remote_environment.h"

#include "app/environment/weather_step.h"
#include "circuitry/circuitry.h"
#include "net/environment_packets.h"
#include "net/network.h"
#include "world/world.h"

// The handlers keep raw pointers to net and world, so both must outlive them.
void installRemoteEnvironmentHandlers(Network& net, World& world) {
    Network* n = &net;
    World* w = &world;
    net.hooks.weatherHandler = [n](uint8_t type) {
        if (n->isHosting()) return;
        const auto pkt = encodeWeather(type);
        applyHostWeather(pkt.data(), pkt.size());
    };
    // The season follows from the day, whatever the packet's season byte says.
    net.hooks.seasonHandler = [n](uint8_t season, int16_t day) {
        if (n->isHosting()) return;
        const auto pkt = encodeSeason(season, day);
        applyHostCalendar(pkt.data(), pkt.size());
    };
    net.hooks.dayTimeHandler = [n, w](float timeOfDay) {
        if (n->isHosting()) return;
        const auto pkt = encodeDayTime(timeOfDay);
        float t = 0.0f;
        if (readDayTime(pkt.data(), pkt.size(), t)) w->sky.timeOfDay = t;
    };
    net.hooks.circuitStateHandler = [n](const std::vector<uint8_t>& state) {
        if (n->isHosting()) return;
        Circuitry::get().deserialize(state);
    };
}
