#include <algorithm>

#include <GLFW/glfw3.h>

#include "ui/workshop/social_arena.h"

// Keys, characters, the wheel and clicks of the workshop screen. The GLFW
// callbacks (workshop_callbacks.cpp) pass their values straight in; the
// mouse-button one reads the cursor first, so these run without a window.

namespace {
bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }
}  // namespace

void SocialArena::enterArena() {
    page = 2;
    g_workshopServerHooks.fetchFeed();
    g_workshopServerHooks.fetchMods();
}

void SocialArena::leave() {
    // Leaving without a login plays as "Player"; a typed but unchecked name never counts.
    if (loggedInName.empty()) loggedInName = "Player";
    finished = true;
}

void SocialArena::handleKey(int key, int action) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    if (page == 0) {
        if (key == GLFW_KEY_ESCAPE) {
            page = 1;
            introTime = 2.3f;
        }
        return;
    }
    if (key == GLFW_KEY_ESCAPE) {
        leave();
        return;
    }
    if (page == 2) {
        if (key == GLFW_KEY_ENTER) finished = true;
        return;
    }
    switch (key) {
        case GLFW_KEY_TAB:
            focus = 1 - focus;
            break;
        case GLFW_KEY_ENTER:
            if (tryLogin()) enterArena();
            break;
        case GLFW_KEY_BACKSPACE:
            if (focus == 0) {
                if (!username.empty()) username.pop_back();
            } else if (usingSavedPassword) {
                // The sentinel goes as a whole: it is no text the player typed.
                password.clear();
                usingSavedPassword = false;
            } else if (!password.empty()) {
                password.pop_back();
            }
            break;
        default:
            break;
    }
}

void SocialArena::handleChar(unsigned codepoint) {
    if (page != 1 || codepoint < 32 || codepoint > 126) return;
    const char c = static_cast<char>(codepoint);
    if (focus == 0) {
        if (username.size() < 24) username += c;
        return;
    }
    if (usingSavedPassword) {
        password.clear();
        usingSavedPassword = false;
    }
    if (password.size() < 64) password += c;
    status.clear();
}

void SocialArena::handleScroll(double yOffset) {
    if (page != 2) return;
    const int step = yOffset < 0 ? 1 : -1;
    if (tab == 0)
        feedScroll = std::clamp(feedScroll + step, 0, std::max(0, static_cast<int>(feed.size()) - 5));
    else
        modScroll = std::clamp(modScroll + step, 0, std::max(0, static_cast<int>(mods.size()) - 6));
}

void SocialArena::handleCursor(double x, double y) {
    mouseX = x;
    mouseY = y;
}

void SocialArena::handleMouseButton(int button, int action, double cursorX, double cursorY) {
    mouseX = cursorX;
    mouseY = cursorY;
    if (button != GLFW_MOUSE_BUTTON_LEFT || action != GLFW_PRESS) return;
    const double x = cursorX;
    const double y = screenH - cursorY;
    if (page == 0) {
        page = 1;
        return;
    }
    if (page == 1) {
        const auto [px, py] = saLoginBox(screenW, screenH);
        if (within(x, px + 20, px + 380) && within(y, py + 166, py + 202)) {
            focus = 0;
        } else if (within(x, px + 20, px + 380) && within(y, py + 96, py + 132)) {
            focus = 1;
        } else if (within(x, px + 110, px + 290) && within(y, py + 44, py + 78)) {
            if (tryLogin()) enterArena();
        }
        return;
    }
    if (page != 2) return;
    const SaArenaBox b = saArenaBox(screenW, screenH);
    const float ox = b.ox, oy = b.oy, top = b.top, right = b.right;
    if (within(x, ox + 20, ox + 160) && within(y, top - 60, top - 34)) {
        tab = 0;
    } else if (within(x, ox + 168, ox + 308) && within(y, top - 60, top - 34)) {
        tab = 1;
    } else if (tab == 1 && modButtonAt(x, y) >= 0) {
        // The button under the press itself, not the one lit in the last
        // frame: on a slow machine the pointer may have come and pressed
        // before any frame was built with it there.
        g_workshopServerHooks.downloadMod(*this, modButtonAt(x, y));
    } else if (within(x, right - 220, right - 20) && within(y, oy + 10, oy + 48)) {
        finished = true;
    }
}
