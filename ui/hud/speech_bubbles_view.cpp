#include "ui/hud/speech_bubbles_view.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "npc/mob_desc.h"
#include "npc/npc_manager.h"
#include "render/project_to_screen.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"
#include "kit/world_label.h"

namespace {

constexpr size_t BUBBLE_MAX_CHARS = 48;
// The player's own line, and the room its box keeps either side of it.
constexpr float OWN_BUBBLE_SCALE = 0.9f;
constexpr float OWN_BUBBLE_MARGIN = 3.0f;
// A villager's line, and the room its box keeps either side of it; the dark
// frame stands one pixel out around the box.
constexpr float NPC_BUBBLE_SCALE = 0.85f;
constexpr float NPC_BUBBLE_MARGIN = 5.0f;
constexpr float NPC_SPEECH_RANGE = 20.0f;
constexpr uint8_t SCHOLAR_TRAIT = 6;

// An element of height e placed t below the top edge, in overlay y.
float fromTop(int h, float t, float e) { return static_cast<float>(h) - t - e; }

bool moveKeyHeld() {
    const InputSeam& seam = inputSeam();
    for (int key : {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D})
        if (seam.keyDown(g_window, key)) return true;
    return false;
}

}  // namespace

std::string bubbleShownText(const std::string& text) {
    return cutWithMark(text, BUBBLE_MAX_CHARS, "...", MarkPlace::After);
}

void ageSpeechBubbles(std::vector<SpeechBubble>& bubbles, const std::string& localName, bool moving, float dt) {
    if (moving)
        std::erase_if(bubbles, [&](const SpeechBubble& b) { return b.action && b.speaker == localName; });
    for (SpeechBubble& b : bubbles) b.secondsLeft -= dt;
    std::erase_if(bubbles, [](const SpeechBubble& b) { return b.secondsLeft <= 0.0f; });
}

void buildOwnBubbles(const std::vector<SpeechBubble>& bubbles, const std::string& localName, float sx, float syTop,
                     int h, std::vector<float>& rects, std::vector<float>& glyphs) {
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const SpeechBubble& b = bubbles[i];
        if (b.speaker != localName) continue;
        const float fade = b.duration < 1.0f / 300.0f ? 0.001f : 0.3f * b.duration;
        const float alpha = std::min(b.secondsLeft / fade, 1.0f);
        const std::string shown = bubbleShownText(b.text);
        // The box stands centred over the head and the line centred in it.
        const float boxW = textWidth(shown, OWN_BUBBLE_SCALE) + 2.0f * OWN_BUBBLE_MARGIN;
        const float boxX = sx - boxW / 2.0f;
        const float row = 18.0f * static_cast<float>(i);
        pm_pushRect(rects, boxX, fromTop(h, syTop - row - 26.0f, 18.0f), boxW, 18.0f, 0.95f, 0.95f, 0.95f,
                    0.82f * alpha);
        const float r = b.action ? 0.9f : 0.1f, g = b.action ? 0.5f : 0.1f, bl = b.action ? 0.1f : 0.1f;
        pm_pushText(glyphs, shown.c_str(), boxX + OWN_BUBBLE_MARGIN,
                    fromTop(h, syTop - row - 22.0f, 8.0f * OWN_BUBBLE_SCALE), OWN_BUBBLE_SCALE, r, g, bl, alpha);
    }
}

bool buildNpcBubble(const ScreenProjection& s, const glm::vec3& eye, const NpcSpeechLabel& npc, int h,
                    std::vector<float>& rects, std::vector<float>& glyphs) {
    float sx = 0.0f, sy = 0.0f;
    const glm::vec3 head = npc.position + glm::vec3(0.0f, 0.6f + npc.headHeight, 0.0f);
    if (!projectToScreen(s, head, sx, sy)) return false;
    const float dist = glm::length(npc.position - eye);
    if (!(dist <= NPC_SPEECH_RANGE)) return false;
    const float alpha = std::min({npc.speechTimer, 1.0f, 1.0f - 0.2f * std::max(dist - 15.0f, 0.0f)});
    const std::string shown = bubbleShownText(npc.text);
    // The box stands centred over the head and the line centred in it.
    const float boxW = textWidth(shown, NPC_BUBBLE_SCALE) + 2.0f * NPC_BUBBLE_MARGIN;
    const float boxX = sx - boxW / 2.0f;
    const float boxY = fromTop(h, sy - 23.0f, 18.0f);
    pm_pushRect(rects, boxX, boxY, boxW, 18.0f, 0.98f, 0.97f, 0.8f, 0.88f * alpha);
    pm_pushRect(rects, boxX - 1.0f, fromTop(h, sy - 24.0f, 20.0f), boxW + 2.0f, 20.0f, 0.3f, 0.25f, 0.1f, 0.6f * alpha);
    pm_pushRect(rects, boxX, boxY, boxW, 18.0f, 0.98f, 0.97f, 0.8f, 0.88f * alpha);
    if (!npc.title.empty()) {
        // A name from a mod or a host is cut; the scholar's mark stays whole.
        const std::string name = worldLabelText(npc.title);
        const std::string title = npc.scholar ? name + " [Scholar]" : name;
        const float tx = sx - textWidth(title, 0.75f) / 2;
        if (npc.scholar)
            pm_pushText(glyphs, title.c_str(), tx, fromTop(h, sy - 33.0f, 6.0f), 0.75f, 0.55f, 0.75f, 0.95f,
                        0.8f * alpha);
        else
            pm_pushText(glyphs, title.c_str(), tx, fromTop(h, sy - 33.0f, 6.0f), 0.75f, 0.65f, 0.5f, 0.15f,
                        0.8f * alpha);
    }
    pm_pushText(glyphs, shown.c_str(), boxX + NPC_BUBBLE_MARGIN, fromTop(h, sy - 18.0f, 8.0f * NPC_BUBBLE_SCALE),
                NPC_BUBBLE_SCALE, 0.15f, 0.1f, 0.05f, alpha);
    return true;
}

void buildSpeechBubbles(int w, int h, float dt, std::vector<float>& rects, std::vector<float>& glyphs) {
    (void)w;
    ageSpeechBubbles(g_speechBubbles, g_localUsername, moveKeyHeld(), dt);
    const ScreenProjection& s = g_screenProjection;
    if (g_camera) {
        const glm::vec3 head = g_camera->eye() + glm::vec3(0.0f, 1.8f, 0.0f);
        float sx = 0.0f, sy = 0.0f;
        if (projectToScreen(s, head, sx, sy)) buildOwnBubbles(g_speechBubbles, g_localUsername, sx, sy, h, rects, glyphs);
    }
    // While the player types at the console, the villagers' chatter stays
    // quiet.
    if (!g_npcs || g_consoleOpen) return;
    const glm::vec3 eye = g_camera ? g_camera->eye() : glm::vec3(0.0f);
    for (const NPC& n : g_npcs->npcs) {
        // Speech time first: most villagers are silent, and they cost no projection.
        if (n.dead || n.speechTimer <= 0.0f || n.speechLine.empty()) continue;
        NpcSpeechLabel label;
        label.position = n.pos;
        label.headHeight = mobDesc(n.kind).height;
        label.text = n.speechLine;
        label.speechTimer = n.speechTimer;
        label.title = n.name;
        label.scholar = n.trait == SCHOLAR_TRAIT;
        buildNpcBubble(s, eye, label, h, rects, glyphs);
    }
}

void drawSpeechBubbles(int w, int h, float dt) {
    std::vector<float> rects, glyphs;
    buildSpeechBubbles(w, h, dt, rects, glyphs);
    if (!rects.empty() || !glyphs.empty()) pm_flush(rects, glyphs, w, h);
}
