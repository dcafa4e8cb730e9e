#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "environment/weather/festival_greetings.h"

class World;
class BlockAccess;
class WeatherSystem;

// 0 Spring Equinox, 1 Midsummer, 2 Harvest Festival, 3 Midwinter; -1 none.
using Festival = int32_t;

struct FestivalInfo {
    Festival id;
    int32_t startDay;
    const char* name;
    const char* title;
    const char* description;
    float r, g, b;
};
extern const FestivalInfo FESTIVAL_DEFS[4];

// The game's calendar (heap singleton behind get, never freed): days of
// 800 s, a year of 360 days in four seasons of 90, the festivals, winter
// snow cover around the player and its melt, and the weather's change interval.
class SeasonSystem {
public:
    static SeasonSystem* get();
    static SeasonSystem* s_instance;

    static constexpr float DAY_SECONDS = 800.0f;

    void update(float dt, World* world, WeatherSystem* weather, float px, float py, float pz);
    // The same over a block seam (null: no snow work).
    void updateOver(float dt, BlockAccess* blocks, WeatherSystem* weather, float px, float py, float pz);
    const FestivalInfo* getFestivalInfo(Festival f) const;
    const char* getSeasonName() const;
    // The weather's change interval for a day of the year.
    static float changeIntervalFor(int day);

    // Placement and melt steps.
    void doSnowAccum(float dt, BlockAccess& blocks);
    void doMelt(float dt, BlockAccess& blocks);

    // Test seam: what a festival day's dawn does (tests watch which festivals
    // begin); the game's own greeting otherwise.
    std::function<void(const FestivalInfo&)> festivalCallback = celebrateFestivalInGame;
    int32_t day = 0;
    int32_t season = 0;
    Festival festival = -1;
    float festivalTimeLeft = 0.0f;
    float dayTime = 0.0f;
    float snowAccum = 0.0f;
    bool melting = false;
    std::vector<glm::ivec3> placedSnow;
    float meltTimer = 0.0f;
    float placeTimer = 0.0f;
    float playerX = 0.0f, playerZ = 0.0f, playerY = 0.0f;
};

// The calendar side-car beside a world file (file = save path + ".calendar"):
// written whole or not at all; read tolerantly (values brought into range,
// a damaged tail loses only the snow entries it cannot hold). A missing
// file leaves the calendar at day 0. The file also keeps the world's time of
// day (a fraction in [0, 1)), so the clock and the calendar come back together.
// The weather it was saved in travels with it too: the type (a WeatherType)
// and the seconds since the weather last changed.
struct CalendarWeather {
    int32_t type = 0;
    float secondsSinceChange = 0.0f;
};
bool saveCalendar(const SeasonSystem& s, float timeOfDay, const std::string& file,
                  const CalendarWeather* weather = nullptr);
// False when there was no readable file (the calendar is then reset to day 0).
// The saved time of day is written through `timeOfDay` when the file holds a
// valid one; otherwise it is left untouched. Likewise the weather.
bool loadCalendar(SeasonSystem& s, const std::string& file, float* timeOfDay = nullptr,
                  std::optional<CalendarWeather>* weather = nullptr);
std::string encodeCalendar(const SeasonSystem& s, float timeOfDay, const CalendarWeather* weather = nullptr);
// True when the bytes held a valid time of day (written through `timeOfDay`).
// The weather is set only when the bytes hold a valid one.
bool decodeCalendar(SeasonSystem& s, const std::string& bytes, float* timeOfDay = nullptr,
                    std::optional<CalendarWeather>* weather = nullptr);
