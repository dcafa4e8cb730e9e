/*
 * Keeps the shared bubble list, searching it by speaker before appending so that a speaker never
 * gets two.
 */
#include "core/speech_bubbles.h"

std::vector<SpeechBubble> g_speechBubbles;

void addSpeechBubble(const std::string& speaker, const std::string& text, bool action) {
    for (SpeechBubble& b : g_speechBubbles) {
        if (b.speaker != speaker) continue;
        b.text = text;
        b.action = action;
        // Restarts from the bubble's own duration, not the constant, so the two fields stay in
        // step.
        b.secondsLeft = b.duration;
        return;
    }
    g_speechBubbles.push_back({speaker, text, SPEECH_BUBBLE_SECONDS, SPEECH_BUBBLE_SECONDS, action});
}
