// TEST SEAM: see layout_record.h.
#include "kit/layout_record.h"

#include <algorithm>
#include <string_view>

#include "core/font_fold.h"

LayoutRecord* g_layoutRecord = nullptr;

namespace {

// Cuts an entry to the record's scissor band; false when none of it is seen.
bool clipped(const LayoutRecord& r, LayoutEntry& e) {
    if (!r.clipOn) return true;
    const float x0 = std::max(e.x, r.clip[0]), y0 = std::max(e.y, r.clip[1]);
    const float x1 = std::min(e.x + e.w, r.clip[0] + r.clip[2]), y1 = std::min(e.y + e.h, r.clip[1] + r.clip[3]);
    if (x1 <= x0 || y1 <= y0) return false;
    e.x = x0, e.y = y0, e.w = x1 - x0, e.h = y1 - y0;
    return true;
}

void add(LayoutEntry e, bool yDown) {
    LayoutRecord& r = *g_layoutRecord;
    if (yDown) e.y = r.windowH - e.y - e.h;
    if (clipped(r, e)) r.entries.push_back(std::move(e));
}

}  // namespace

void layoutRecordText(const char* raw, std::size_t n, float x, float y, float advance, float height, bool yDown) {
    if (!raw) return;
    // The run as the font draws it: a character past ASCII takes the cells
    // of its glyphs (a dash one, an ellipsis three), not one a byte.
    const std::string drawn = foldGlyphsForFont8x8(std::string_view(raw, n));
    const char* text = drawn.data();
    n = drawn.size();
    std::size_t a = 0, b = n;
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    if (a == b) return;
    LayoutEntry e;
    e.kind = LayoutKind::Text;
    e.x = x + advance * static_cast<float>(a);
    e.y = y;
    e.w = advance * static_cast<float>(b - a);
    e.h = height;
    e.text.assign(text + a, b - a);
    add(std::move(e), yDown);
}

void layoutRecordBox(LayoutKind kind, float x, float y, float w, float h, bool yDown) {
    if (w <= 0 || h <= 0) return;
    LayoutEntry e;
    e.kind = kind;
    e.x = x, e.y = y, e.w = w, e.h = h;
    add(std::move(e), yDown);
}

void layoutRecordClip(bool on, float x, float y, float w, float h) {
    if (!g_layoutRecord) return;
    g_layoutRecord->clipOn = on;
    g_layoutRecord->clip[0] = x, g_layoutRecord->clip[1] = y, g_layoutRecord->clip[2] = w, g_layoutRecord->clip[3] = h;
}
