#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "ui/workshop/social_arena.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "kit/widgets/text_field.h"

// The workshop screen's frames, built as data: the title card, the login page
// and the arena page with its feed and mod tabs.

SaLoginBox saLoginBox(int w, int h) {
    return SaLoginBox{(static_cast<float>(w) - 400.0f) / 2.0f, (static_cast<float>(h) - 280.0f) / 2.0f};
}

namespace {
// What of the content box the screen shows: the clip its lists draw in, on
// whole pixels.
PmBtn saContentClip(const SaArenaBox& b) {
    return {static_cast<float>(static_cast<int>(b.ox + 20)), static_cast<float>(static_cast<int>(b.oy + 60)),
            static_cast<float>(static_cast<int>(b.pw - 40)), static_cast<float>(static_cast<int>(b.ph - 130))};
}
// The feed's cards, 38 high every 44 down from the content's top, and the
// mods' cards, 32 high every 38: only cards wholly inside the clip show.
ScrollListLayout saFeedList(const SaArenaBox& b) { return {saContentClip(b), b.top - 70 - 58, 44}; }
ScrollListLayout saModList(const SaArenaBox& b) { return {saContentClip(b), b.top - 70 - 54, 38}; }
// Lays the cards of a list scrolled by `scroll` cards; drawCard(i, the card's
// bottom edge) draws one.
void saCards(const ScrollListLayout& list, float pitch, float cardH, int scroll, size_t count,
             const std::function<void(size_t, float)>& drawCard) {
    // The arena draws into its own frame.
    std::vector<float> unusedShapes;
    std::vector<float> unusedGlyphs;
    WidgetPanel panel{unusedShapes, unusedGlyphs};
    scrollList(panel, list, pitch * static_cast<float>(scroll), count, [cardH](size_t) { return cardH; }, drawCard);
}
}  // namespace

SaArenaBox saArenaBox(int w, int h) {
    SaArenaBox b{};
    b.pw = 0.88f * static_cast<float>(w);
    b.ph = 0.82f * static_cast<float>(h);
    b.ox = (static_cast<float>(w) - b.pw) / 2.0f;
    b.oy = (static_cast<float>(h) - b.ph) / 2.0f;
    b.top = b.oy + b.ph;
    b.right = b.ox + b.pw;
    return b;
}

namespace {
// The login fields' text: glyphs of 16 pixels, 8 in from either side.
const TextFieldLook SA_FIELD_LOOK{.textScale = 2.0f, .padX = 8};

// The login window: a plain ground, a gold rule 3 high along its top and a
// grey edge 2 wide just inside it, over the rule, with the title centred 44
// down at glyphs of 24 pixels. Every part is a flat rectangle, so the
// workshop's own records can draw it; no close box.
const FramedWindowLook SA_LOGIN_WINDOW_LOOK{.edge = FramedWindowLook::Edge::Inner,
                                            .ground = {0.10f, 0.08f, 0.18f, 0.97f},
                                            .edgeColour = {0.35f, 0.35f, 0.35f},
                                            .edgeWidth = 2,
                                            .barHeight = 3,
                                            .bar = {0.85f, 0.65f, 0.10f},
                                            .titleScale = 3.0f,
                                            .titleDrop = 44,
                                            .title = {1.0f, 0.82f, 0.25f},
                                            .titleCentred = true,
                                            .closeSize = 0};

// The largest of the font's three sizes (16, 12, 8 pixels a glyph) at which a
// label fits a box of the given width: a label never runs past its box.
float fitScale(const std::string& s, float width) {
    for (float scale : {2.0f, 1.5f}) if (textWidth(s, scale) <= width) return scale;
    return 1.0f;
}
}  // namespace

void SocialArena::blend(bool on) {
    SaDraw d;
    d.kind = on ? SaDraw::BlendOn : SaDraw::BlendOff;
    frame.push_back(d);
}

void SocialArena::drawRect(float x, float y, float w, float h, float r, float g, float b, float a, const char* tag) {
    SaDraw d;
    d.kind = SaDraw::Rect;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.color[0] = r;
    d.color[1] = g;
    d.color[2] = b;
    d.color[3] = a;
    d.tag = tag;
    frame.push_back(d);
}

void SocialArena::drawText(const std::string& text, float x, float y, float scale, float r, float g, float b,
                           float a) {
    // Text blends over what is under it, and leaves blending off behind it.
    blend(true);
    SaDraw d;
    d.kind = SaDraw::Text;
    d.x = x;
    d.y = y;
    d.scale = scale;
    d.text = text;
    d.color[0] = r;
    d.color[1] = g;
    d.color[2] = b;
    d.color[3] = a;
    frame.push_back(d);
    blend(false);
}

void SocialArena::drawButton(const std::string& label, float x, float y, float w, float h, float r, float g,
                             float b) {
    const double cy = screenH - mouseY;
    const bool hovered = mouseX >= x && mouseX <= x + w && cy >= y && cy <= y + h;
    const float v = hovered ? 1.0f : 0.9f;
    const float k = hovered ? 1.3f : 1.0f;
    const float edge = hovered ? 0.85f : 0.45f;
    blend(true);
    drawRect(x + 3, y - 3, w, h, 0, 0, 0, 0.55f);
    drawRect(x, y, w, h, k * r, k * g, k * b, 1.0f, "button");
    frame.back().text = label;  // which button the face is
    drawRect(x, y + h - 2, w, 2, edge, edge, edge);
    drawRect(x, y, w, 2, edge, edge, edge);
    drawRect(x, y, 2, h, edge, edge, edge);
    drawRect(x + w - 2, y, 2, h, edge, edge, edge);
    blend(false);
    const float s = fitScale(label, w - 8.0f);
    drawText(label, x + (w - textWidth(label, s)) / 2.0f, y + (h - 8.0f * s) / 2.0f, s, v, v,
             v, 1.0f);
}

void SocialArena::drawTextField(const std::string& text, float x, float y, bool focused, bool masked,
                                const char* tag) {
    blend(true);
    drawRect(x, y, 360, 36, 0.08f, 0.08f, 0.12f, 0.95f, tag);
    const float t = focused ? 2.0f : 1.0f;
    const float r = focused ? 0.55f : 0.30f, g = focused ? 0.66f : 0.36f, b = focused ? 0.825f : 0.45f;
    drawRect(x, y + 34, 360, t, r, g, b);
    drawRect(x, y, 360, t, r, g, b);
    drawRect(x, y, t, 36, r, g, b);
    drawRect(x + 360 - t, y, t, 36, r, g, b);
    blend(false);
    std::string typed = text;
    if (masked && !text.empty())
        typed = text == SA_KNOWN_PASSWORD ? std::string(8, '*') : std::string(text.size(), '*');
    // Chosen as the kit's text field chooses: typed into, the end and the
    // caret; left, the start cut with "..." (a full name or password ran on
    // past the field).
    const std::string shown = textFieldShown(typed, 360, focused, focused, SA_FIELD_LOOK);
    drawText(shown, x + SA_FIELD_LOOK.padX, y + 10, SA_FIELD_LOOK.textScale, 1, 1, 1, 1);
}

void SocialArena::buildFrame(int w, int h, float dt) {
    screenW = w;
    screenH = h;
    frame.clear();
    if (page == 0)
        drawTitleCard(w, h, dt);
    else if (page == 1)
        drawLogin(w, h);
    else if (page == 2)
        drawArena(w, h);
}

void SocialArena::drawTitleCard(int w, int h, float dt) {
    // A slow frame counts as a tenth of a second, so the card is seen whole.
    introTime += std::min(dt, 0.1f);
    const float t = introTime;
    const float a = t < 0.6f ? t / 0.6f : t < 1.8f ? 1.0f : t < 2.3f ? 1.0f - (t - 1.8f) / 0.5f : 0.0f;
    const std::string title = "DUNMARROW";
    const std::string line = "voxel survival  |  craft  |  explore";
    const float cx = static_cast<float>(w) / 2.0f, cy = static_cast<float>(h) / 2.0f;
    const float half = textWidth(title, 6.0f) / 2;
    drawText(title, cx - half + 2.0f, cy + 18.0f, 6.0f, 0.9f, 0.55f, 0.1f, 0.4f * a);
    drawText(title, cx - half, cy + 20.0f, 6.0f, 1.0f, 0.82f, 0.25f, a);
    drawText(line, cx - textWidth(line, 2.0f) / 2.0f, cy - 10.0f, 2.0f, 0.7f, 0.5f, 0.9f, 0.85f * a);
    if (introTime >= 2.3f) page = 1;
}

void SocialArena::drawLogin(int w, int h) {
    const auto [px, py] = saLoginBox(w, h);
    blend(true);
    drawRect(0, 0, static_cast<float>(w), static_cast<float>(h), 0.04f, 0.02f, 0.08f);
    drawRect(px + 4, py - 4, 400, 280, 0, 0, 0, 0.5f);
    // The window's frame and title as the kit lays them, drawn as records.
    const PmBtn box{px, py, 400, 280};
    for (const FramedWindowPart& part : framedWindowParts(box, SA_LOGIN_WINDOW_LOOK)) {
        const PmBtn& b = part.box;
        const char* tag = part.role == FramedWindowPart::Role::Ground ? "login panel" : nullptr;
        drawRect(b.x, b.y, b.w, b.h, part.colour[0], part.colour[1], part.colour[2], part.colour[3], tag);
    }
    blend(false);
    const FramedWindowTitle title = framedWindowTitle(box, "PLAYER LOGIN", SA_LOGIN_WINDOW_LOOK);
    const float* tc = SA_LOGIN_WINDOW_LOOK.title;
    drawText(title.shown, title.x, title.y, title.scale, tc[0], tc[1], tc[2], 1.0f);
    drawText("Username:", px + 20, py + 202, 0.75f, 0.75f, 0.9f, 1.0f);
    drawTextField(username, px + 20, py + 166, focus == 0, false, "name field");
    drawText("Password:", px + 20, py + 132, 0.75f, 0.75f, 0.9f, 1.0f);
    drawTextField(password, px + 20, py + 96, focus == 1, true, "password field");
    // The status goes in the gap between the password field and the button,
    // where the button cannot hide why a login was refused.
    if (!status.empty()) {
        blend(true);
        drawText(status, px + 20, py + 83, fitScale(status, 360.0f), 1.0f, 0.3f, 0.3f, 1.0f);
        blend(false);
    }
    const std::string hint = "New username? Account is created automatically.";
    const float hs = fitScale(hint, 384.0f);
    drawText(hint, px + (400.0f - textWidth(hint, hs)) / 2.0f, py + 18, hs, 0.55f, 0.55f, 0.7f,
             1.0f);
    drawButton("ENTER WORLD", px + 110, py + 44, 180, 34, 0.15f, 0.25f, 0.15f);
}

void SocialArena::takeOverResults() {
    std::lock_guard<std::mutex> lock(g_fetchMtx);
    if (!feedLoaded && g_feedReady) {
        feed = g_fetchedFeed;
        feedIsSample = g_feedIsSample;
        feedLoaded = true;
    }
    if (!modsLoaded && g_modsReady) {
        mods = g_fetchedMods;
        modsAreSample = g_modsAreSample;
        modsLoaded = true;
    }
    for (const DlUpdate& u : g_dlUpdates) {
        if (u.index < 0 || u.index >= static_cast<int>(mods.size())) continue;
        mods[u.index].state = u.state;
        mods[u.index].failReason = u.reason;
    }
    g_dlUpdates.clear();
}

void SocialArena::drawArena(int w, int h) {
    takeOverResults();
    const SaArenaBox box = saArenaBox(w, h);
    const float pw = box.pw, ph = box.ph, ox = box.ox, oy = box.oy, top = box.top, right = box.right;
    blend(true);
    drawRect(0, 0, static_cast<float>(w), static_cast<float>(h), 0.04f, 0.02f, 0.09f);
    drawRect(ox + 4, oy - 4, pw, ph, 0, 0, 0, 0.45f);
    drawRect(ox, oy, pw, ph, 0.09f, 0.07f, 0.15f, 0.97f, "arena panel");
    drawRect(ox, top - 4, pw, 4, 0.85f, 0.65f, 0.10f);
    drawText("SOCIAL ARENA", ox + (pw - textWidth("SOCIAL ARENA", 3.0f)) / 2.0f, top - 40, 3.0f, 1.0f, 0.82f, 0.25f,
             1.0f);
    if (!loggedInName.empty()) {
        const std::string badge = "[ " + loggedInName + " ]";
        drawText(badge, right - textWidth(badge, 2.0f) - 12, top - 30, 0.55f, 0.85f, 0.55f, 1.0f);
    }
    // From here the plain rectangles draw with blending off, as the text left it.
    const bool feedTab = tab == 0;
    if (feedTab)
        drawRect(ox + 20, top - 60, 140, 26, 0.25f, 0.20f, 0.40f, 1.0f, "feed tab");
    else
        drawRect(ox + 20, top - 60, 140, 26, 0.14f, 0.10f, 0.20f, 1.0f, "feed tab");
    const std::string feedLabel = "Social Feed";
    const float fs = fitScale(feedLabel, 132.0f), fw = textWidth(feedLabel, fs);
    if (feedTab)
        drawText(feedLabel, ox + 20 + (140 - fw) / 2, top - 52, fs, 1, 1, 1, 1);
    else
        drawText(feedLabel, ox + 20 + (140 - fw) / 2, top - 52, fs, 0.7f, 0.7f, 1, 1);
    if (!feedTab)
        drawRect(ox + 168, top - 60, 140, 26, 0.25f, 0.10f, 0.35f, 1.0f, "mods tab");
    else
        drawRect(ox + 168, top - 60, 140, 26, 0.14f, 0.10f, 0.20f, 1.0f, "mods tab");
    const std::string modsLabel = "Mods";
    if (!feedTab)
        drawText(modsLabel, ox + 168 + (140 - textWidth(modsLabel, 2.0f)) / 2, top - 52, 1, 0.7f, 1, 1);
    else
        drawText(modsLabel, ox + 168 + (140 - textWidth(modsLabel, 2.0f)) / 2, top - 52, 0.7f, 0.7f, 0.7f, 1);
    // A player must not take the samples for the server's posts and mods.
    const bool sample = feedTab ? feedLoaded && feedIsSample : modsLoaded && modsAreSample;
    if (sample) {
        const std::string line = feedTab ? SA_SAMPLE_FEED_LINE : SA_SAMPLE_MODS_LINE;
        const float x = ox + 324;
        drawText(line, x, top - 52, fitScale(line, right - 20 - x), 1.0f, 0.7f, 0.3f, 1.0f);
    }
    drawRect(ox + 20, oy + 60, pw - 40, ph - 130, 0.06f, 0.05f, 0.11f, 0.8f, "content box");

    SaDraw clip;
    clip.kind = SaDraw::ScissorOn;
    const PmBtn shown = saContentClip(saArenaBox(screenW, screenH));
    clip.x = shown.x, clip.y = shown.y, clip.w = shown.w, clip.h = shown.h;
    frame.push_back(clip);
    const float cright = right - 20;
    if (feedTab)
        drawFeed(ox, pw, ph);
    else
        drawMods(ox, ph, cright);
    SaDraw unclip;
    unclip.kind = SaDraw::ScissorOff;
    frame.push_back(unclip);

    drawText("ESC  skip  |  scroll = mouse wheel", ox + 20, oy + 10, 0.45f, 0.45f, 0.6f, 1.0f);
    drawButton("ENTER GAME  >", right - 220, oy + 10, 200, 38, 0.15f, 0.28f, 0.15f);
    blend(false);
}

void SocialArena::drawFeed(float ox, float pw, float ph) {
    if (!feedLoaded || feed.empty()) {
        drawText(feedLoaded ? "No posts yet. Be the first!" : "Loading feed...", ox + 32, ph - 160, 0.6f, 0.6f, 0.7f,
                 1.0f);
        return;
    }
    saCards(saFeedList(saArenaBox(screenW, screenH)), 44, 38, feedScroll, feed.size(), [&](size_t i, float card) {
        const float y = card + 28;
        // The card (y - 28 .. y + 10) holds its author over the post: drawn
        // 16 pixels high from y + 2, the name sat across the card's top edge.
        drawRect(ox + 26, y - 28, pw - 52, 38, 0.12f, 0.10f, 0.20f, 0.9f, "post card");
        drawText(feed[i].username, ox + 34, y - 6, 1.2f, 0.55f, 0.85f, 0.55f, 1.0f);
        // Cut to the card's width (12-pixel glyphs), keeping two characters
        // at least, and marked with "..." past the cut.
        const size_t keep = std::max<size_t>(2, glyphsThatFit(pw - 160, 1.5f));
        const std::string text = cutWithMark(feed[i].text, keep, "...", MarkPlace::After);
        drawText(text, ox + 34, y - 22, 1.5f, 0.85f, 0.85f, 0.95f, 1.0f);
    });
}

int SocialArena::modButtonAt(double x, double y) const {
    if (!modsLoaded) return -1;
    const SaArenaBox b = saArenaBox(screenW, screenH);
    const float cright = b.right - 20, bx = cright - 154;
    // The buttons of the cards shown, as drawMods lays them.
    int at = -1;
    saCards(saModList(b), 38, 32, modScroll, mods.size(), [&](size_t i, float card) {
        const float ry = card + 24;
        if (mods[i].state != ModEntry::NotInstalled) return;
        if (x >= bx && x <= cright - 14 && y >= ry - 20 && y <= ry + 8) at = static_cast<int>(i);
    });
    return at;
}

void SocialArena::drawMods(float ox, float ph, float cright) {
    if (!modsLoaded) {
        drawText("Loading mods...", ox + 32, ph - 160, 0.6f, 0.6f, 0.7f, 1.0f);
        return;
    }
    hoverMod = modButtonAt(mouseX, screenH - mouseY);
    const float pw = saArenaBox(screenW, screenH).pw;
    saCards(saModList(saArenaBox(screenW, screenH)), 38, 32, modScroll, mods.size(), [&](size_t i, float card) {
        const float y = card + 24;
        const ModEntry& m = mods[i];
        drawRect(ox + 26, y - 24, pw - 52, 32, 0.10f, 0.08f, 0.18f, 0.9f, "mod card");
        drawText(m.title, ox + 34, y - 10, 0.85f, 0.75f, 1.0f, 1.0f);
        const float bx = cright - 154;
        const bool hovered = hoverMod == static_cast<int>(i);
        struct Look {
            const char* label;
            float face[3], edgeTint[3], text[3], shadow;
        };
        Look look{};
        switch (m.state) {
            case ModEntry::Downloading:
                look = {"DOWNLOADING...", {0.35f, 0.28f, 0.10f}, {0.75f, 0.65f, 0.25f}, {0.95f, 0.85f, 0.3f}, 0.5f};
                break;
            case ModEntry::Installed:
                look = {"INSTALLED", {0.12f, 0.35f, 0.12f}, {0.35f, 0.65f, 0.35f}, {0.5f, 0.9f, 0.5f}, 0.5f};
                break;
            case ModEntry::Failed:
                look = {"FAILED", {0.35f, 0.10f, 0.10f}, {0.75f, 0.25f, 0.25f}, {0.95f, 0.3f, 0.3f}, 0.5f};
                break;
            default:
                if (hovered)
                    look = {"DOWNLOAD", {0.156f, 0.26f, 0.455f}, {0.85f, 0.85f, 0.85f}, {1, 1, 1}, 0.55f};
                else
                    look = {"DOWNLOAD", {0.12f, 0.20f, 0.35f}, {0.45f, 0.45f, 0.45f}, {0.9f, 0.9f, 0.9f}, 0.55f};
                break;
        }
        drawRect(bx + 3, y - 23, 140, 28, 0, 0, 0, look.shadow);
        drawRect(bx, y - 20, 140, 28, look.face[0], look.face[1], look.face[2], 1.0f, "mod button");
        frame.back().text = m.title;  // whose button the face is
        const float* e = look.edgeTint;
        drawRect(bx, y + 6, 140, 2, e[0], e[1], e[2]);
        drawRect(bx, y - 20, 140, 2, e[0], e[1], e[2]);
        drawRect(bx, y - 20, 2, 28, e[0], e[1], e[2]);
        drawRect(bx + 138, y - 20, 2, 28, e[0], e[1], e[2]);
        const std::string label = look.label;
        drawText(label, bx + (140 - textWidth(label, 2.0f)) / 2, y - 14, look.text[0], look.text[1], look.text[2],
                 1.0f);
        // A refused download says why, in 12-pixel glyphs left of its button.
        if (m.state == ModEntry::Failed && !m.failReason.empty())
            drawText(m.failReason, bx - textWidth(m.failReason, 1.5f) - 10, y - 12, 1.5f, 0.95f,
                     0.3f, 0.3f, 1.0f);
    });
}
