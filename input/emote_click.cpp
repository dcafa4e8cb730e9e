#include "input/emote_click.h"

#include "core/emotes.h"
#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "net/network.h"

constexpr float EMOTE_SECONDS = 3.0f;

void performWheelEmote(int i) {
    if (isEmote(i)) {
        // The player's own action line over the head; moving cancels it.
        addSpeechBubble(g_localUsername, "* " + g_localUsername + " " + EMOTES[i].action + " *", true);
        if (g_camera) {
            g_camera->emote = i;
            g_camera->emoteTime = EMOTE_SECONDS;
        }
        // The other players see the pose and the line too.
        Network::get().sendEmote(static_cast<uint8_t>(i));
    }
    g_emoteWheelOpen = false;
    g_emoteHovered = -1;
    updateCursorMode();
}
