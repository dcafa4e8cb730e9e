/*
 * Lays out and draws the performance panel from a snapshot of frame times, triangle counts and
 * chunk counts, plus the live graphics settings. Small pure functions turn a figure into a band,
 * colour, bar width or tip; buildPerfMenu formats each line and places it in one of two columns.
 * The layout function is shared with the click code, which needs the close button's place without
 * drawing. Building also records that button in g_perfClose.
 */
#include "ui/pause/perf_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/graphics_settings.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "ui/pause/pause_menu.h"
#include "world/world.h"

// The limits belong to the upper band: 29.9 is red, 30 is yellow, 59.9 is yellow and 60 is green.
FpsBand fpsBand(float fpsAvg) {
    if (fpsAvg < 30.0f) return FpsBand::Red;
    if (fpsAvg < 60.0f) return FpsBand::Yellow;
    return FpsBand::Green;
}

PerfColour fpsTextColour(FpsBand band) {
    switch (band) {
        case FpsBand::Red: return {1.0f, 0.3f, 0.3f};
        case FpsBand::Yellow: return {1.0f, 0.9f, 0.3f};
        default: return {0.4f, 1.0f, 0.3f};
    }
}

// The bar has its own, darker shades of the text's three colours. A new band needs a case in both
// functions, or it falls to green through the default.
PerfColour fpsBarColour(FpsBand band) {
    switch (band) {
        case FpsBand::Red: return {0.9f, 0.27f, 0.2f};
        case FpsBand::Yellow: return {0.9f, 0.81f, 0.2f};
        default: return {0.36f, 0.9f, 0.2f};
    }
}

float fpsBarFill(float fpsAvg, float trackWidth) {
    if (!(fpsAvg > 0.0f)) return 0.0f;  // also a NaN
    // On the panel's 428 pixel track, 60 frames a second fills 214. Anything above 120 is held at
    // the full width, so the bar cannot leave its track.
    return trackWidth * std::min(fpsAvg / 120.0f, 1.0f);
}

// The upper limit is 50 here, not the 60 of fpsBand, so 55 frames a second shows a yellow figure
// together with the "good" tip.
PerfTip perfTip(float fpsAvg) {
    if (fpsAvg < 30.0f) return {"Low FPS: try Graphics > LOW preset or reduce render dist", {1.0f, 0.5f, 0.3f}};
    if (fpsAvg < 50.0f) return {"Moderate FPS: reduce render distance or weather quality", {1.0f, 0.85f, 0.3f}};
    return {"Performance is good. Raise render dist for better view!", {0.4f, 1.0f, 0.4f}};
}

PerfColour pendingMeshColour(int pendingMesh) {
    if (pendingMesh > 20) return {1.0f, 0.4f, 0.4f};
    return {0.9f, 0.9f, 0.4f};
}

namespace {
// The layout and the drawing both take this one look. A change to the bar or close box here moves
// the drawn box and the pressed one together.
const FramedWindowLook& perfWindowLook() {
    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::Border,
                                       .ground = {0.06f, 0.08f, 0.12f, 0.97f},
                                       .edgeColour = {0.8f, 0.5f, 0.1f},
                                       .bar = {0.14f, 0.12f, 0.08f},
                                       .title = {1.0f, 0.75f, 0.2f},
                                       .close = closeBoxFace(0.65f, 7)};
    return look;
}
}  // namespace

PerfPanelLayout perfPanelLayout(int w, int h) {
    PerfPanelLayout l;
    // X and Y are a base point for the contents, not the panel's corner, which lies 20 to the
    // right and 10 below. At 1280 by 720 the base is (410, 120), the panel starts at (430, 110),
    // and the columns stand at 446 and 669.2.
    l.X = (static_cast<float>(w) - 460.0f) / 2.0f;
    l.Y = (static_cast<float>(h) - 480.0f) / 2.0f;
    l.xa = l.X + 36;
    // Column B drops the indent of column A; a line too long for its
    // column is drawn smaller (buildPerfMenu).
    l.xb = l.X + 259.2f;
    l.panel = PmBtn{l.X + 20, l.Y - 10, 460, 480};
    l.close = framedWindowLayout(l.panel, perfWindowLook()).close;
    return l;
}

void buildPerfMenu(int w, int h, const PerfSnapshot& s, const WorldConfig* world, std::vector<float>& rects,
                   std::vector<float>& glyphs) {
    const PerfPanelLayout l = perfPanelLayout(w, h);
    const float Y = l.Y, xa = l.xa, xb = l.xb;
    WidgetPanel panel{rects, glyphs};
    g_perfClose = framedWindow(panel, l.panel, "BENCHMARK & PERFORMANCE", perfWindowLook()).close;

    // One buffer serves every line: text() draws whatever was formatted last, so each snprintf or
    // figure() call must come directly before its text() call.
    char buf[128];
    // A rule starts 16 pixels inside the panel's left edge, and its 428 pixels end 16 short of the
    // right edge.
    auto rule = [&](float y) { pm_pushRect(rects, xa, Y + y, 428, 1, 0.3f, 0.3f, 0.3f, 0.6f); };
    // A title 9.6 pixels high stands 10 below its rule: at 8 the rule ran
    // through the top row of its capitals.
    auto title = [&](const char* t, float y) { pm_pushText(glyphs, t, xa, Y + y - 2, 1.2f, 0.8f, 0.7f, 0.3f, 1); };
    // A line keeps its column's place and shrinks below scale 1.1 when its
    // figures would run into the next column or past the panel's edge (a
    // frame of seconds reads "60000.00 ms").
    auto text = [&](float x, float y, PerfColour c) {
        const float room = (x < xb ? xb : l.panel.x + l.panel.w) - 8.0f - x;
        const float wide = textWidth(buf, 1.0f);
        const float scale = std::min(1.1f, room / wide);
        pm_pushText(glyphs, buf, x, Y + y, scale, c.r, c.g, c.b, 1);
    };
    const PerfColour plain{0.9f, 0.9f, 0.9f};

    const FpsBand band = fpsBand(s.fpsAvg);
    rule(420);
    title("FRAME RATE", 412);
    // Before any frame is measured there is no figure to give: "--", not a
    // best frame of 0.00 ms.
    const bool measured = s.framesMeasured > 0;
    auto figure = [&](const char* label, float value, int decimals, const char* unit) {
        // The star takes the number of decimals from the argument: 16.667 with 2 and " ms" ends in
        // "16.67 ms". The label stays in both cases, so the lines hold their place when figures
        // arrive.
        if (measured) std::snprintf(buf, sizeof buf, "%s%.*f%s", label, decimals, static_cast<double>(value), unit);
        else std::snprintf(buf, sizeof buf, "%s--", label);
    };
    figure("  FPS (avg):     ", s.fpsAvg, 1, "");
    text(xa, 390, fpsTextColour(band));
    figure("Frame (avg):   ", s.frameMsAvg, 2, " ms");
    text(xb, 390, plain);
    figure("  Frame (best):  ", s.frameMsBest, 2, " ms");
    text(xa, 368, {0.5f, 1.0f, 0.5f});
    figure("Frame (worst): ", s.frameMsWorst, 2, " ms");
    text(xb, 368, {1.0f, 0.55f, 0.3f});
    pm_pushRect(rects, xa, Y + 350, 428, 10, 0.15f, 0.15f, 0.15f, 0.8f);
    const PerfColour bar = fpsBarColour(band);
    const float fill = fpsBarFill(s.fpsAvg, 428);
    // The dark track above is drawn at full width every time; at a fill of zero it is left bare.
    if (fill > 0.0f) pm_pushRect(rects, xa, Y + 350, fill, 10, bar.r, bar.g, bar.b, 1);

    rule(332);
    title("GEOMETRY (triangles)", 324);
    // Thousands are cut, not rounded: 1999 triangles read "1 K" and 999 read "0 K".
    std::snprintf(buf, sizeof buf, "  Total:   %lld K", static_cast<long long>(s.trisTotal / 1000));
    text(xa, 302, {1.0f, 0.9f, 0.5f});
    std::snprintf(buf, sizeof buf, "Draw calls: %d", static_cast<int>(s.drawCalls));
    text(xb, 302, plain);
    std::snprintf(buf, sizeof buf, "  Main mesh: %lld K", static_cast<long long>(s.trisMain / 1000));
    text(xa, 280, {0.7f, 0.9f, 0.7f});
    std::snprintf(buf, sizeof buf, "Water:     %lld K", static_cast<long long>(s.trisWater / 1000));
    text(xb, 280, {0.4f, 0.7f, 1.0f});
    std::snprintf(buf, sizeof buf, "  Glass:    %lld K", static_cast<long long>(s.trisGlass / 1000));
    text(xa, 258, {0.7f, 0.9f, 1.0f});
    std::snprintf(buf, sizeof buf, "LOD:      %lld K", static_cast<long long>(s.trisLod / 1000));
    text(xb, 258, {0.7f, 0.7f, 0.5f});

    rule(244);
    title("CHUNKS", 236);
    std::snprintf(buf, sizeof buf, "  Loaded:     %d", static_cast<int>(s.chunksLoaded));
    text(xa, 214, {0.7f, 1.0f, 0.7f});
    // There is no cast here, unlike the lines around it, so chunkRamMB has to remain a size_t to
    // match %zu.
    std::snprintf(buf, sizeof buf, "Chunk RAM:  ~%zu MB", s.chunkRamMB);
    text(xb, 214, {0.9f, 0.8f, 0.6f});
    std::snprintf(buf, sizeof buf, "  Pending mesh: %d", static_cast<int>(s.pendingMesh));
    text(xa, 192, pendingMeshColour(s.pendingMesh));
    std::snprintf(buf, sizeof buf, "Pending gen:  %d", static_cast<int>(s.pendingGen));
    text(xb, 192, {0.8f, 0.8f, 0.8f});

    rule(178);
    title("ACTIVE SETTINGS", 170);
    std::snprintf(buf, sizeof buf, "  Render dist:  %d chunks", g_renderDist);
    text(xa, 148, {0.8f, 0.9f, 1.0f});
    // Any value other than 0 and 1 reads as "ON".
    std::snprintf(buf, sizeof buf, "Water detail: %s",
                  g_waterDetail == 0 ? "OFF" : g_waterDetail == 1 ? "HALF" : "ON");
    text(xb, 148, {0.4f, 0.7f, 1.0f});
    // The quality is a fraction: 0.5 is shown as "50%".
    std::snprintf(buf, sizeof buf, "  Weather FX:   %.0f%%", 100.0f * g_weatherQuality);
    text(xa, 126, {0.8f, 0.7f, 1.0f});
    if (world) {
        std::snprintf(buf, sizeof buf, "Grass radius: %.0f blk", world->grassRadius);
        text(xb, 126, {0.6f, 1.0f, 0.6f});
    }

    rule(112);
    title("TIPS", 104);
    // A tip is wider than the panel at this size: it wraps under its indent.
    const PerfTip tip = perfTip(s.fpsAvg);
    // Y grows upwards, so each further part of the tip goes 18 lower: two parts stand at 82 and
    // 64.
    float y = 82;
    for (const std::string& part : wrapText(tip.text, 46)) {
        std::snprintf(buf, sizeof buf, "  %s", part.c_str());
        text(xa, y, tip.colour);
        y -= 18;
    }
}

void drawPerfMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    // World settings are read from g_world at each draw; without a world a null pointer is passed
    // and the grass line drops out.
    buildPerfMenu(w, h, g_perfSnap, g_world ? &g_world->config : nullptr, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}
