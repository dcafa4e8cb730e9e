/*
 * Turns preset names into GraphicsPreset values and back, for the environment variable and the
 * settings file; the upper-case names given out parse again because parsing ignores case.
 */
#include "ui/pause/graphics_preset_choice.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

std::optional<GraphicsPreset> parseGraphicsPreset(const char* text) {
    if (!text) return std::nullopt;
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "low") return GraphicsPreset::Low;
    if (lower == "medium") return GraphicsPreset::Medium;
    if (lower == "high") return GraphicsPreset::High;
    return std::nullopt;
}

std::optional<GraphicsPreset> graphicsPresetFromEnv(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    const std::optional<GraphicsPreset> preset = parseGraphicsPreset(text);
    if (!preset)
        std::fprintf(stderr, "%s=\"%s\" names no graphics preset (low, medium or high): the usual settings stay\n",
                     name, text);
    return preset;
}

const char* graphicsPresetName(GraphicsPreset preset) {
    switch (preset) {
        case GraphicsPreset::Low: return "LOW";
        case GraphicsPreset::Medium: return "MEDIUM";
        case GraphicsPreset::High: return "HIGH";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "?";
}
