/*
 * Keeps the graphics settings in a JSON file between runs. Tables tie keys to settings variables,
 * and both graphicsSettingsJson and applyGraphicsSettingsJson walk them, so a row added once is
 * saved and loaded alike. Loading skips an entry of the wrong type or outside its range and leaves
 * that setting as it was. Grass values belong to a world's config, so g_graphicsChoice holds them
 * until applyChosenGrass copies them into one.
 */
#include "ui/pause/graphics_settings_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/graphics_settings.h"
#include "ui/pause/graphics_preset_choice.h"
#include "world/whole_file.h"
#include "world/world_config.h"

GraphicsChoice g_graphicsChoice;

namespace {

using json = nlohmann::json;

// 65536 bytes; a larger file is refused by loadGraphicsSettings.
constexpr size_t MAX_SETTINGS_BYTES = 64u << 10;

// One setting of the file: its key, and where its value lives with the
// range the graphics panel lets it take.
struct FloatSetting {
    const char* key;
    float* value;
    float lo, hi;
};
struct IntSetting {
    const char* key;
    int* value;
    int lo, hi;
};
struct FlagSetting {
    const char* key;
    bool* value;
};

const FloatSetting kFloats[] = {
    {"fogEnd", &g_fogEndFrac, 0.3f, 1.0f},
    {"fogStart", &g_fogStartFrac, 0.0f, 1.0f},
    {"weatherQuality", &g_weatherQuality, 0.0f, 1.0f},
    {"parallaxDepth", &g_parallaxStrength, 0.0f, 0.06f},
    {"normalStrength", &g_normalStrength, 0.0f, 1.0f},
    {"specularStrength", &g_specularStrength, 0.0f, 1.0f},
};
const IntSetting kInts[] = {
    {"renderDistance", &g_renderDist, 4, 40},
    {"waterDetail", &g_waterDetail, 0, 2},
};
const FlagSetting kFlags[] = {
    {"clouds", &g_cloudsEnabled},         {"reflections", &g_reflEnabled},  {"lessWaves", &g_lessWaves},
    {"grassShaders", &g_grassEnabled},    {"distantLod", &g_lodEnabled},    {"shadows", &g_shadowsEnabled},
    {"fog", &g_fogEnabled},               {"frustumCulling", &g_frustumEnabled}, {"parallax", &g_parallax},
    {"normalMap", &g_normalMap},          {"specularMap", &g_specularMap},  {"vsync", &g_vsyncEnabled},
};
constexpr float GRASS_RADIUS_MIN = 10.0f, GRASS_RADIUS_MAX = 80.0f;
constexpr float GRASS_FADE_MIN = 5.0f, GRASS_FADE_MAX = 75.0f;

// Gives a number only when the key exists, is numeric and lies within lo..hi, both ends included.
// Out-of-range values are dropped, not clamped: a grassRadius of 90 counts as absent.
std::optional<float> numberIn(const json& doc, const char* key, float lo, float hi) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace

std::string graphicsSettingsPath() {
    const char* home = std::getenv("HOME");
    // Without HOME the file is sought in the current directory.
    if (!home || !*home) return "settings.json";
    return std::string(home) + "/.config/Brackenhold/settings.json";
}

json graphicsSettingsJson() {
    json doc = json::object();
    for (const FloatSetting& s : kFloats) doc[s.key] = *s.value;
    for (const IntSetting& s : kInts) doc[s.key] = *s.value;
    for (const FlagSetting& s : kFlags) doc[s.key] = *s.value;
    doc["shadowResolution"] = g_shadowRes;
    // Optional choices are written only once set, so a missing key means that the player never
    // chose one.
    if (g_graphicsChoice.preset) doc["preset"] = graphicsPresetName(*g_graphicsChoice.preset);
    if (g_graphicsChoice.grassRadius) doc["grassRadius"] = *g_graphicsChoice.grassRadius;
    if (g_graphicsChoice.grassFade) doc["grassFade"] = *g_graphicsChoice.grassFade;
    return doc;
}

// Writes variables only: unlike a press on the panel, it neither sets the swap interval nor
// rebuilds the shadow map.
bool applyGraphicsSettingsJson(const json& doc) {
    if (!doc.is_object()) return false;
    for (const FloatSetting& s : kFloats)
        if (const std::optional<float> v = numberIn(doc, s.key, s.lo, s.hi)) *s.value = *v;
    for (const IntSetting& s : kInts) {
        const auto it = doc.find(s.key);
        if (it != doc.end() && it->is_number_integer()) {
            // Range-checked as long long before narrowing, so a huge number cannot wrap into a
            // valid int.
            const long long v = it->get<long long>();
            if (v >= s.lo && v <= s.hi) *s.value = static_cast<int>(v);
        }
    }
    for (const FlagSetting& s : kFlags) {
        const auto it = doc.find(s.key);
        if (it != doc.end() && it->is_boolean()) *s.value = it->get<bool>();
    }
    if (const auto it = doc.find("shadowResolution"); it != doc.end() && it->is_number_integer()) {
        const long long res = it->get<long long>();
        if (res == 512 || res == 1024 || res == 2048 || res == 4096) g_shadowRes = static_cast<int>(res);
    }
    // The preset is only remembered, not applied, so it cannot overwrite the single settings read
    // above.
    if (const auto it = doc.find("preset"); it != doc.end() && it->is_string())
        if (const std::optional<GraphicsPreset> p = parseGraphicsPreset(it->get<std::string>().c_str()))
            g_graphicsChoice.preset = p;
    if (const std::optional<float> r = numberIn(doc, "grassRadius", GRASS_RADIUS_MIN, GRASS_RADIUS_MAX))
        g_graphicsChoice.grassRadius = r;
    if (const std::optional<float> f = numberIn(doc, "grassFade", GRASS_FADE_MIN, GRASS_FADE_MAX))
        g_graphicsChoice.grassFade = f;
    return true;
}

bool saveGraphicsSettings(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An error here is not checked, since a folder that could not be made shows up as a failed
    // write below. A bare file name has no parent folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::string text = graphicsSettingsJson().dump(2) + "\n";
    const WholeFileResult r = writeWholeFile(path, {text});
    if (!r.ok()) return reportWholeFileFailure("Graphics settings:", path, r);
    return true;
}

bool loadGraphicsSettings(const std::string& path) {
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_SETTINGS_BYTES, text, &tooLarge)) {
        // Only an oversized file gets a message here; other read failures, such as a missing file,
        // just return false.
        if (tooLarge) std::fprintf(stderr, "Graphics settings: %s is too large; the usual settings stay\n", path.c_str());
        return false;
    }
    // With exceptions off, malformed text yields a discarded value, which is no object, so the
    // check below rejects it too.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!applyGraphicsSettingsJson(doc)) {
        std::fprintf(stderr, "Graphics settings: %s is no settings file; the usual settings stay\n", path.c_str());
        return false;
    }
    return true;
}

// A value never chosen leaves the world's own setting in place.
void applyChosenGrass(WorldConfig& worldSettings) {
    if (g_graphicsChoice.grassRadius) worldSettings.grassRadius = *g_graphicsChoice.grassRadius;
    if (g_graphicsChoice.grassFade) worldSettings.grassFade = *g_graphicsChoice.grassFade;
}
