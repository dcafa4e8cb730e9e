#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "app/hud_strip.h"
#include "circuitry/pass_screens.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "npc/npc_services.h"
#include "render/creatures/creature_renderer.h"
#include "ui/hud/speech_bubbles_view.h"
#include "ui/maps/minimap.h"
#include "ui/panels/builder_panel.h"
#include "ui/panels/companion_panel.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/panels/npc_editor.h"
#include "ui/panels/npc_inspect_panel.h"
#include "ui/panels/pet_battle_screen.h"
#include "ui/readouts/arcade_readout.h"

// The minimap of the running world around the feet.
void drawWorldMinimap(int w, int h, const glm::vec3& feet);

// The questions the 2D pass asks of the game and the elements it draws that
// tests replace: to answer for creatures no manager holds, to watch the
// wallet and to record an element instead of drawing it without a GL
// context. Every member is the game's own, and the pass calls it as it
// stands; a test puts every one back with `g_hudPassSteps = HudPassSteps{};`.
struct HudPassSteps {
    using Draw = std::function<void(int w, int h)>;
    // What the NPC manager knows of an id (asked only while there is a manager).
    std::function<NpcRecord(uint32_t id)> npcRecord = [](uint32_t id) { return npcRecordIn(*g_npcs, id); };
    // Whether the NPC of this id keeps a shop, false when it is gone.
    std::function<bool(uint32_t id)> npcKeepsShop = [](uint32_t id) { return npcKeepsShopIn(*g_npcs, id); };
    // Whether the NPC of this id is a companion of the local player, false
    // when it is gone.
    std::function<bool(uint32_t id)> npcIsPlayersCompanion = [](uint32_t id) {
        return npcIsPlayersCompanionIn(*g_npcs, id);
    };
    // Credits the player's wallet, false when there is none.
    std::function<bool(double amount)> creditWallet = creditPlayerWallet;
    // Whether the television feeds show on the screen.
    std::function<bool()> televisionFeedShown = televisionFeedsShown;
    // The NPC sheets' elements.
    Draw dialoguePanel = [](int w, int h) { drawNpcDialoguePanel(w, h); };
    Draw nbtPanel = drawNbtPanel;
    Draw npcInspectPanel = drawNpcInspectPanel;
    Draw companionPanel = drawCompanionPanel;
    Draw builderPanel = drawBuilderPanel;
    // The pet battle, its two fighters drawn by the game's creature renderer.
    Draw petBattleScreen = [](int w, int h) {
        if (g_creatureRenderer) drawPetBattleScreen(w, h, *g_creatureRenderer);
    };
    // The speech bubbles, which age by the frame's dt as they are drawn.
    std::function<void(int w, int h, float dt)> speechBubbles = drawSpeechBubbles;
    // The character screen and the branch chooser (app/hud_strip.h).
    Draw playerHudScreens = drawPlayerHudScreens;
    // The arcade strip.
    Draw arcadeReadout = [](int w, int h) { drawArcadeReadout(w, h); };
    // The minimap of the world, handed the feet.
    std::function<void(int w, int h, const glm::vec3& feet)> minimap = drawWorldMinimap;
};
extern HudPassSteps g_hudPassSteps;
