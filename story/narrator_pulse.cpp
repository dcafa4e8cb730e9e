/*
 * Feeds the narrator and shows what it brings back. The world state is put into one line of text
 * and pushed as an event. The frame step loads the world's story, then decides whether a prompt is
 * due, and only then collects a finished beat, so a reply may be shown many frames after its
 * prompt went out.
 */
#include "story/narrator_pulse.h"

#include <cstdio>

#include "core/game_globals.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "npc/combat/kills.h"
#include "items/player.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/narrator_ai.h"
#include "story/quest_log.h"

namespace {

bool storyPerson(const NPC& n) {
    return !n.dead && !n.name.empty() &&
           (n.kind == MobKind::Human || n.kind == MobKind::Goblin || n.kind == MobKind::Skeleton);
}

const char* seasonName(int s) {
    static const char* const names[] = {"Spring", "Summer", "Autumn", "Winter"};
    return s >= 0 && s < 4 ? names[s] : "Unknown";
}

const char* weatherName(int w) {
    switch (w) {
        case WT_RAINY: return "Rainy";
        case WT_STORMY: return "Stormy";
        case WT_SNOWY: return "Snowy";
        case WT_BLIZZARD: return "Blizzard";
        default: return "Clear";  // cloudy and sandstorm skies read as clear
    }
}

std::string currentSavePath() { return g_savePath ? *g_savePath : std::string(); }

}  // namespace

std::string narratorWorldStateText() {
    std::string names;
    int taken = 0;
    if (g_npcs && g_camera) {
        for (const NPC& n : g_npcs->npcs) {
            // Names are taken in list order, not by distance: with eight people in range, the
            // first five in the list are used.
            if (taken == 5) break;
            if (!storyPerson(n) || glm::length(n.pos - g_camera->position) >= 30.0f) continue;
            // The count is tested before it rises, so the first name gets no comma in front.
            if (taken++) names += ", ";
            names += n.name;
        }
    }
    if (names.empty()) names = "none";
    char buf[256];
    std::snprintf(buf, sizeof buf, "Season: %s, Weather: %s, Player level: %d, Nearby NPCs: [%s]",
                  seasonName(SeasonSystem::get()->season), weatherName(WeatherSystem::get()->currentType),
                  g_player ? g_player->totalLevel : 1, names.c_str());
    return buf;
}

void narratorWorldState() { NarratorAI::get().pushWorldState(narratorWorldStateText()); }

void narratorFrameStep(float dt) {
    NarratorAI& nar = NarratorAI::get();
    // Achievements unlocked anywhere this frame reach the story, each once.
    tellNarratorAchievements();
    const std::string savePath = currentSavePath();
    // Must come before the prompt checks: a story read back from the log is no longer empty, so a
    // continued world waits for the countdown instead of prompting at once.
    nar.loadLogFor(savePath);

    nar.promptCountdown -= dt;
    if (nar.promptCountdown <= 0.0f) {
        nar.promptCountdown = NarratorAI::PROMPT_PERIOD;
        nar.waitForCountdown = false;
        nar.firePrompt(savePath);
    }
    // While there is no story yet, the first event prompts without waiting for the countdown.
    if (!nar.timeline.empty() && !nar.requestInFlight && nar.story.empty() && !nar.waitForCountdown)
        nar.firePrompt(savePath);

    const std::string beat = nar.takePendingNarration();
    if (beat.empty()) return;
    notifyFront("Narrator: " + beat, 8.0f, 1.0f, 0.78f, 0.2f);
    if (!g_npcs || !g_camera) return;
    int told = 0;
    for (NPC& n : g_npcs->npcs) {
        if (told == 3) break;
        if (!storyPerson(n) || glm::length(n.pos - g_camera->position) > 40.0f) continue;
        n.dialogueLines.insert(n.dialogueLines.begin(), beat);
        // The new beat went in at the front, so the trim drops lines from the back.
        if (n.dialogueLines.size() > 12) n.dialogueLines.resize(12);
        ++told;
    }
}
