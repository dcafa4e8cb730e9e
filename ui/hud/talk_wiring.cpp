/*
 * Assigns both drawing functions to g_hudPassHooks; calling again repeats the same assignments.
 */
#include "ui/hud/talk_wiring.h"

#include "core/hud_pass_hooks.h"
#include "ui/hud/chat_view.h"
#include "ui/hud/speech_bubbles_view.h"

void installTalkViews() {
    g_hudPassHooks.speechBubbles = drawSpeechBubbles;
    g_hudPassHooks.chat = drawChat;
}
