/*
 * Reads the world view's render scale from the environment at start-up. Parsing is kept apart from
 * applying, so g_renderScale changes only once a text has passed every check.
 */
#include "app/render_scale_start.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/graphics_settings.h"

std::optional<float> parseRenderScale(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    const double v = std::strtod(text, &end);
    // The whole text is the number: "0.5x" or "half" is a typing mistake, not 0.5.
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(v)) return std::nullopt;
    // Both ends are accepted; a value outside, such as 0.2, is refused, not clamped to 0.25.
    if (v < 0.25 || v > 1.0) return std::nullopt;
    return static_cast<float>(v);
}

void applyStartupRenderScale() {
    const char* text = std::getenv("DM_RENDER_SCALE");
    if (!text || !*text) return;
    const std::optional<float> scale = parseRenderScale(text);
    if (!scale) {
        std::fprintf(stderr, "DM_RENDER_SCALE=\"%s\" is no render scale (a fraction from 0.25 to 1): the view keeps "
                             "the window's size\n", text);
        return;
    }
    g_renderScale = *scale;
    std::printf("Render scale %g from DM_RENDER_SCALE\n", static_cast<double>(*scale));
    std::fflush(stdout);
}
