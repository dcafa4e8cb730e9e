/*
 * Announces a festival with two notices and gives each living human a timed mood, emote and
 * greeting.
 */
#include "environment/weather/festival_greetings.h"

#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "npc/npc_manager.h"

void celebrateFestival(NPCManager& npcs, const FestivalInfo& f) {
    // The description takes the festival colour at 80 percent, so it looks dimmer than the title.
    notifyFront(f.description, 7.0f, 0.8f * f.r, 0.8f * f.g, 0.8f * f.b);
    notifyFront(f.title, 7.0f, f.r, f.g, f.b);
    for (NPC& n : npcs.npcs) {
        if (n.dead || n.kind != MobKind::Human) continue;
        n.mood = 1;
        n.moodTimer = 800.0f;
        n.emote = 2;
        n.emoteTimer = 3.0f;
        n.speechLine = std::string("Happy ") + f.name + "!";
        n.speechTimer = 12.0f;
    }
}

void celebrateFestivalInGame(const FestivalInfo& f) {
    if (g_npcs) celebrateFestival(*g_npcs, f);
}
