#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/speech_bubbles.h"

struct ScreenProjection;
class NPCManager;

// Speech over heads: the local player's own bubbles stacked over the eye and
// what villagers say over theirs. Labels lie out from the top edge, as
// projectToScreen gives it, and go to the overlay flipped.

// Texts longer than 48 characters show their first 48 and "...".
std::string bubbleShownText(const std::string& text);

// One frame of the bubbles' life: while the player moves the player's own
// action bubbles go at once; then all age by dt and the expired ones go, the
// others keeping their order.
void ageSpeechBubbles(std::vector<SpeechBubble>& bubbles, const std::string& localName, bool moving, float dt);

// The local player's bubbles with the head at (sx, syTop) in an h-pixel
// window, each stacked by its index in the whole list.
void buildOwnBubbles(const std::vector<SpeechBubble>& bubbles, const std::string& localName, float sx, float syTop,
                     int h, std::vector<float>& rects, std::vector<float>& glyphs);

// What a talking villager's bubble needs.
struct NpcSpeechLabel {
    glm::vec3 position{0.0f};  // feet
    float headHeight = 1.8f;   // the kind's collision height
    std::string text;
    float speechTimer = 0.0f;
    std::string title;
    bool scholar = false;
};
// One villager's bubble; false (and nothing built) when its head is off
// screen or it stands more than 20 blocks from the eye. It fades from 15
// blocks out to nothing at 20.
bool buildNpcBubble(const ScreenProjection& s, const glm::vec3& eye, const NpcSpeechLabel& npc, int h,
                    std::vector<float>& rects, std::vector<float>& glyphs);

// The whole step of the HUD pass without drawing: cancels, ages, then builds
// the own bubbles (with a camera) and every talking villager's (with NPCs)
// through the frame's projection.
void buildSpeechBubbles(int w, int h, float dt, std::vector<float>& rects, std::vector<float>& glyphs);
// The same, put on screen in one flush.
void drawSpeechBubbles(int w, int h, float dt);
