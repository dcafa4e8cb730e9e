#include <cmath>
#include <cstring>

#include "environment/weather/season_system.h"
#include "world/whole_file.h"

// Layout, little-endian: "DMCL", version byte 2, int32 day, float dayTime,
// int32 festival, float festivalTimeLeft, float snowAccum, byte melting,
// uint32 snow count, float the world's time of day, then count cells of
// three int32, and last, when the weather was given, "WTHR", int32 weather
// type and float seconds since it changed. Version 1 (read, never written)
// has no time of day; a reader that knows no weather stops before it.
// The world file's layout is fixed, so the world's clock travels here, beside
// the calendar it is read with: a load gives back the hour it was saved at.
namespace {
constexpr char CALENDAR_MAGIC[4] = {'D', 'M', 'C', 'L'};
constexpr uint8_t VERSION = 2;
constexpr size_t HEAD_V1 = 4 + 1 + 4 * 5 + 1 + 4;
constexpr size_t HEAD = HEAD_V1 + 4;
constexpr size_t MAX_FILE = 64u << 20;
constexpr char WEATHER_TAG[4] = {'W', 'T', 'H', 'R'};
constexpr size_t WEATHER_BYTES = 4 + 4 + 4;
constexpr int32_t WEATHER_TYPES = 7;  // clear .. sandstorm

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putF(std::string& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}
uint32_t get32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}
float getF(const std::string& in, size_t at) {
    const uint32_t v = get32(in, at);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
float inRange(float v, float lo, float hi) {
    if (!std::isfinite(v) || v < lo) return lo;
    return v > hi ? hi : v;
}
}  // namespace

std::string encodeCalendar(const SeasonSystem& s, float timeOfDay, const CalendarWeather* weather) {
    std::string out(CALENDAR_MAGIC, 4);
    out.push_back(static_cast<char>(VERSION));
    put32(out, static_cast<uint32_t>(s.day));
    putF(out, s.dayTime);
    put32(out, static_cast<uint32_t>(s.festival));
    putF(out, s.festivalTimeLeft);
    putF(out, s.snowAccum);
    out.push_back(s.melting ? 1 : 0);
    put32(out, static_cast<uint32_t>(s.placedSnow.size()));
    putF(out, timeOfDay);
    for (const glm::ivec3& c : s.placedSnow) {
        put32(out, static_cast<uint32_t>(c.x));
        put32(out, static_cast<uint32_t>(c.y));
        put32(out, static_cast<uint32_t>(c.z));
    }
    if (weather) {
        out.append(WEATHER_TAG, 4);
        put32(out, static_cast<uint32_t>(weather->type));
        putF(out, weather->secondsSinceChange);
    }
    return out;
}

bool decodeCalendar(SeasonSystem& s, const std::string& in, float* timeOfDay, std::optional<CalendarWeather>* weather) {
    s.day = 0;
    s.season = 0;
    s.festival = -1;
    s.festivalTimeLeft = 0.0f;
    s.dayTime = 0.0f;
    s.snowAccum = 0.0f;
    s.melting = false;
    s.placedSnow.clear();
    s.meltTimer = s.placeTimer = 0.0f;
    if (in.size() < HEAD_V1 || std::memcmp(in.data(), CALENDAR_MAGIC, 4) != 0) return false;
    const uint8_t version = static_cast<uint8_t>(in[4]);
    if (version != 1 && !(version == VERSION && in.size() >= HEAD)) return false;
    const int32_t day = static_cast<int32_t>(get32(in, 5));
    s.day = ((day % 360) + 360) % 360;
    s.season = s.day / 90;
    s.dayTime = inRange(getF(in, 9), 0.0f, std::nextafter(SeasonSystem::DAY_SECONDS, 0.0f));
    const int32_t fest = static_cast<int32_t>(get32(in, 13));
    s.festival = fest >= 0 && fest < 4 ? fest : -1;
    s.festivalTimeLeft = s.festival < 0 ? 0.0f : inRange(getF(in, 17), 0.0f, SeasonSystem::DAY_SECONDS);
    s.snowAccum = inRange(getF(in, 21), 0.0f, 1e9f);
    s.melting = in[25] != 0;
    const uint32_t count = get32(in, 26);
    bool hasTime = false;
    if (version == VERSION) {
        const float t = getF(in, HEAD_V1);
        hasTime = std::isfinite(t) && t >= 0.0f && t < 1.0f;
        if (hasTime && timeOfDay) *timeOfDay = t;
    }
    size_t at = version == VERSION ? HEAD : HEAD_V1;
    for (uint32_t i = 0; i < count && at + 12 <= in.size(); ++i, at += 12) {
        const glm::ivec3 c(static_cast<int32_t>(get32(in, at)), static_cast<int32_t>(get32(in, at + 4)),
                           static_cast<int32_t>(get32(in, at + 8)));
        if (c.y >= 0 && c.y <= 255) s.placedSnow.push_back(c);
    }
    if (version == VERSION && in.size() - at >= WEATHER_BYTES && std::memcmp(in.data() + at, WEATHER_TAG, 4) == 0) {
        const int32_t type = static_cast<int32_t>(get32(in, at + 4));
        if (type >= 0 && type < WEATHER_TYPES && weather)
            *weather = CalendarWeather{type, inRange(getF(in, at + 8), 0.0f, 1e6f)};
    }
    return hasTime;
}

bool saveCalendar(const SeasonSystem& s, float timeOfDay, const std::string& file, const CalendarWeather* weather) {
    const std::string bytes = encodeCalendar(s, timeOfDay, weather);
    return writeWholeFile(file, {bytes}).ok();
}

bool loadCalendar(SeasonSystem& s, const std::string& file, float* timeOfDay,
                  std::optional<CalendarWeather>* weather) {
    std::string bytes;
    const bool read = readWholeFile(file, MAX_FILE, bytes);
    decodeCalendar(s, read ? bytes : std::string(), timeOfDay, weather);
    return read;
}
