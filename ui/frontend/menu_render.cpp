#include <algorithm>
#include <cstdio>

#include "ui/frontend/menu.h"
#include "core/font_fold.h"
#include "kit/overlay.h"
#include "kit/layout_record.h"
#include "kit/text_layout.h"
#include "kit/widgets/text_field.h"

// Front-end drawing primitives. Each call appends to the frame's batch list;
// consecutive calls of the same kind share one batch (drawn in order, so the
// picture is the same as one draw call per element).

MenuBatch& Menu::batch(MenuBatch::Kind kind) {
    if (frame.empty() || frame.back().kind != kind) frame.push_back(MenuBatch{kind, {}, {0, 0, 0, 0}});
    return frame.back();
}

bool Menu::over(float x, float y, float w, float h) const {
    const double my = windowHeight - mouseY;
    return mouseX >= x && mouseX <= x + w && my >= y && my <= y + h;
}

void Menu::addTarget(MenuControl control, int index, float x, float y, float w, float h) {
    float y0 = y, y1 = y + h;
    if (targetClip) {
        y0 = std::max(y0, clipBottom);
        y1 = std::min(y1, clipTop);
        if (y1 < y0) return;  // scrolled out of sight
    }
    targets.push_back(MenuTarget{PmBtn{x, y0, w, y1 - y0}, control, index});
}

void Menu::drawRect(float x, float y, float w, float h, float r, float g, float b, float a) {
    pm_pushRect(batch(MenuBatch::Plain).verts, x, y, w, h, r, g, b, a);
}

void Menu::drawText(const std::string& text, float x, float y, float scale, float r, float g, float b, float a) {
    const float S = 8.0f * scale;
    layoutNoteText(text, x, y, S, S);
    // A run with no glyph to draw opens no font batch; a character past
    // ASCII is drawn with the font's glyphs for it (an ellipsis alone is three).
    const std::string drawn = foldGlyphsForFont8x8(text);
    if (std::none_of(drawn.begin(), drawn.end(), [](unsigned char c) { return c >= 32 && c <= 127; })) return;
    // The front-end font keeps a glyph's top row in texel row 0.
    pm_pushGlyphs(batch(MenuBatch::Font).verts, drawn, x, y, S, r, g, b, a, {PmGlyphRows::TopRowFirst});
}

bool Menu::drawButton(const std::string& label, float x, float y, float w, float h) {
    const bool hovered = over(x, y, w, h);
    drawRect(x + 3, y - 3, w, h, 0, 0, 0, 0.6f);
    const float body = hovered ? 0.55f : 0.35f;
    drawRect(x, y, w, h, body, body, body, 1);
    const float edge = hovered ? 0.9f : 0.6f;
    drawRect(x, y + h - 2, w, 2, edge, edge, edge, 1);
    drawRect(x, y, w, 2, edge, edge, edge, 1);
    drawRect(x, y, 2, h, edge, edge, edge, 1);
    drawRect(x + w - 2, y, 2, h, edge, edge, edge, 1);
    drawText(label, x + (w - textWidth(label, 2)) / 2.0f, y + (h - 16.0f) / 2.0f, 2, 0, 0, 0,
             1);
    return hovered;
}

float Menu::drawSlider(float& value, float x, float y, float width, float min, float max, const std::string& label,
                       int id, const char* shown) {
    drawRect(x, y, width, 10, 0.2f, 0.2f, 0.2f, 1);
    drawRect(x, y, width * value, 10, 0.3f, 0.6f, 0.3f, 1);
    const float k = x + width * value;
    const double my = windowHeight - mouseY;
    const bool lit = (mouseX >= k - 9 && mouseX <= k + 9 && my >= y - 4 && my <= y + 14) || activeSlider == id;
    const float knob = lit ? 0.9f : 0.7f;
    drawRect(k - 9, y - 4, 18, 18, knob, knob, knob, 1);
    // The press band: the knob's height and a little more above and below.
    if (id >= 0 && id < TERRAIN_COUNT)
        addTarget(MenuControl::TerrainSlider, id, x, y - 9, width, 28);
    else if (id >= 20 && id < 20 + SETTINGS_COUNT)
        addTarget(MenuControl::SettingsSlider, id - 20, x, y - 9, width, 28);
    else if (id >= 100 && id < 100 + STRUCTURE_COUNT)
        addTarget(MenuControl::StructureSlider, id - 100, x, y - 9, width, 28);
    else if (id >= 500)
        addTarget(MenuControl::ConstructRarity, id - 500, x, y - 9, width, 28);
    drawText(label, x, y - 22, 2, 0.9f, 0.9f, 0.9f, 1);
    const float m = min + (max - min) * value;
    char buf[32];
    std::snprintf(buf, sizeof buf, (max - min > 5.0f) ? "%.0f" : "%.3f", m);
    const std::string text(shown ? shown : buf);
    // Centred on the bar, just above the knob's reach (y + 14), so the knob
    // never covers it.
    drawText(text, x + (width - textWidth(text, 1.5f)) / 2.0f, y + 14, 1.5f, 0.8f, 0.8f, 0.8f, 1);
    return m;
}

namespace {

// The front end's fields: the kit's plain look (edged all round, the edge
// brightening while typed into), and a field left alone still shows the end
// of its text.
const TextFieldLook MENU_FIELD_LOOK{.endWhenIdle = true};

}  // namespace

void Menu::drawTextField(const std::string& text, const PmBtn& r, bool focused, MenuControl control) {
    std::vector<float> rects, glyphs;
    // The front-end font keeps a glyph's top row in texel row 0.
    WidgetPanel field{rects, glyphs, PointerState{}, PmTextStyle{PmGlyphRows::TopRowFirst}};
    const bool caret = focused && static_cast<long long>(2.0 * caretClock) % 2 == 0;
    textField(field, r, text, focused, caret, MENU_FIELD_LOOK);
    std::vector<float>& plain = batch(MenuBatch::Plain).verts;
    plain.insert(plain.end(), rects.begin(), rects.end());
    if (!glyphs.empty()) {
        std::vector<float>& font = batch(MenuBatch::Font).verts;
        font.insert(font.end(), glyphs.begin(), glyphs.end());
    }
    // The press lands on the box the field drew.
    addTarget(control, 0, r.x, r.y, r.w, r.h);
}

void Menu::drawTab(float x, const std::string& label, int tab) {
    // Ten below where the title's scale-3.5 line would run into it.
    const float H = static_cast<float>(windowHeight);
    const bool active = createTab == tab;
    const bool hovered = over(x, H - 86, 140, 34);
    addTarget(MenuControl::CreateTab, tab, x, H - 86, 140, 34);
    const float a = hovered ? 1.0f : 0.85f;
    if (active)
        drawRect(x, H - 86, 140, 34, 0.15f, 0.45f, 0.65f, a);
    else
        drawRect(x, H - 86, 140, 34, 0.07f, 0.2f, 0.3f, a);
    if (active)
        drawRect(x, H - 86 + 34 - 2, 140, 2, 0.3f, 0.85f, 1, 1);
    else
        drawRect(x, H - 86 + 34 - 2, 140, 2, 0.1f, 0.4f, 1, 1);
    const float lx = x + 70 - textWidth(label, 1.6f) / 2;
    if (active)
        drawText(label, lx, H - 86 + 17 - 6, 1.6f, 1, 1, 1, 1);
    else
        drawText(label, lx, H - 86 + 17 - 6, 1.6f, 0.7f, 0.8f, 1, 1);
}

void Menu::buildFrame(int W, int H, double now) {
    windowWidth = W;
    windowHeight = H;
    caretClock = now;
    frame.clear();
    targets.clear();
    targetClip = false;
    // Backdrop: the dirt tile (middle tile of block kind 2) of the block
    // atlas, 64 x 64 pixels each, or plain earth when there is no atlas.
    if (backgroundTexture) {
        MenuBatch& bg = batch(MenuBatch::Background);
        for (int x = 0; x < W; x += 64)
            for (int y = 0; y < H; y += 64)
                pm_pushQuad(bg.verts, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 64),
                            static_cast<float>(y + 64), 1.0f / 3.0f, 32.0f / 6352.0f, 2.0f / 3.0f, 48.0f / 6352.0f,
                            1, 1, 1, 1);
    } else {
        drawRect(0, 0, static_cast<float>(W), static_cast<float>(H), 0.36f, 0.25f, 0.16f, 1);
    }
    drawRect(0, 0, static_cast<float>(W), static_cast<float>(H), 0, 0, 0, 0.52f);
    switch (screen) {
        case TITLE: drawTitle(); break;
        case CREATE: drawCreateWorld(); break;
        case MULTIPLAYER: drawMultiplayer(); break;
        case LOAD: drawLoadWorld(); break;
        case HOST: drawHostServer(); break;
        case SETTINGS: drawSettings(); break;
        case CONSENT: drawConsent(); break;
        default: break;
    }
    if (screen == TITLE || screen == MULTIPLAYER) drawLeftReason();
}

void Menu::drawLeftReason() {
    if (leftReason.empty()) return;
    const float W = static_cast<float>(windowWidth);
    // Scale 2 glyphs are 16 px wide: what does not fit the window is cut.
    const std::string shown = clipText(leftReason, std::max<size_t>(1, glyphsThatFit(W - 32.0f, 2)));
    drawRect(0, LEFT_REASON_Y, W, LEFT_REASON_HEIGHT, 0.55f, 0.08f, 0.08f, 0.92f);
    drawText(shown, W / 2.0f - textWidth(shown, 2) / 2.0f, LEFT_REASON_Y + 12.0f, 2, 1, 0.9f, 0.85f, 1);
}
