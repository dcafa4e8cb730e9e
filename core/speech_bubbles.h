#pragma once
#include <string>
#include <vector>

// A short text over a speaker's head: what a player just said, or an action
// line such as an emote. One bubble per speaker; the HUD ages and draws them.
struct SpeechBubble {
    std::string speaker;  // the key: whole string, case-sensitive; may be empty
    std::string text;
    float secondsLeft = 4.0f;
    float duration = 4.0f;  // the full life, fixed at creation
    bool action = false;    // an emote: another colour, cancelled by moving
};

constexpr float SPEECH_BUBBLE_SECONDS = 4.0f;

// In order of creation; no two share a speaker. Main thread only.
extern std::vector<SpeechBubble> g_speechBubbles;

// Makes the speaker's bubble, or renews the one it has in place with the new
// text, flag and a full life.
void addSpeechBubble(const std::string& speaker, const std::string& text, bool action);
