#include <cmath>
#include <cstring>

#include "environment/weather/season_system.h"
#include "world/whole_file.h"

// Layout, little-endian: "DMCL", version byte 1, int32 day, float dayTime,
// int32 festival, float festivalTimeLeft, float snowAccum, byte melting,
// uint32 snow count, then count cells of three int32.
namespace {
constexpr char MAGIC[4] = {'D', 'M', 'C', 'L'};
constexpr uint8_t VERSION = 1;
constexpr size_t HEAD = 4 + 1 + 4 * 5 + 1 + 4;
constexpr size_t MAX_FILE = 64u << 20;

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

std::string encodeCalendar(const SeasonSystem& s) {
    std::string out(MAGIC, 4);
    out.push_back(static_cast<char>(VERSION));
    put32(out, static_cast<uint32_t>(s.day));
    putF(out, s.dayTime);
    put32(out, static_cast<uint32_t>(s.festival));
    putF(out, s.festivalTimeLeft);
    putF(out, s.snowAccum);
    out.push_back(s.melting ? 1 : 0);
    put32(out, static_cast<uint32_t>(s.placedSnow.size()));
    for (const glm::ivec3& c : s.placedSnow) {
        put32(out, static_cast<uint32_t>(c.x));
        put32(out, static_cast<uint32_t>(c.y));
        put32(out, static_cast<uint32_t>(c.z));
    }
    return out;
}

void decodeCalendar(SeasonSystem& s, const std::string& in) {
    s.day = 0;
    s.season = 0;
    s.festival = -1;
    s.festivalTimeLeft = 0.0f;
    s.dayTime = 0.0f;
    s.snowAccum = 0.0f;
    s.melting = false;
    s.placedSnow.clear();
    s.meltTimer = s.placeTimer = 0.0f;
    if (in.size() < HEAD || std::memcmp(in.data(), MAGIC, 4) != 0 || static_cast<uint8_t>(in[4]) != VERSION) return;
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
    size_t at = HEAD;
    for (uint32_t i = 0; i < count && at + 12 <= in.size(); ++i, at += 12) {
        const glm::ivec3 c(static_cast<int32_t>(get32(in, at)), static_cast<int32_t>(get32(in, at + 4)),
                           static_cast<int32_t>(get32(in, at + 8)));
        if (c.y >= 0 && c.y <= 255) s.placedSnow.push_back(c);
    }
}

bool saveCalendar(const SeasonSystem& s, const std::string& file) {
    const std::string bytes = encodeCalendar(s);
    return writeWholeFile(file, {bytes}).ok();
}

bool loadCalendar(SeasonSystem& s, const std::string& file) {
    std::string bytes;
    const bool read = readWholeFile(file, MAX_FILE, bytes);
    decodeCalendar(s, read ? bytes : std::string());
    return read;
}
