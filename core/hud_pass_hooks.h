#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

// What the NPC manager knows of an NPC id: no NPC of its list, a dead
// creature, or a live one.
enum class NpcRecord { Gone, Dead, Alive };

// The panels the NPC menus open only once something draws them (the quest
// panel is drawn from a floor above the menus), and the stand-ins tests put
// in place of the pass's questions and elements. The pass draws every other
// element itself.
struct HudPassHooks {
    using Draw = std::function<void(int w, int h)>;
    // Test seam: what the NPC manager knows of an id (the manager's own
    // record when empty).
    std::function<NpcRecord(uint32_t id)> npcRecord;
    // Test seam: whether the NPC of this id keeps a shop, false when it is
    // gone (the manager's own answer when empty).
    std::function<bool(uint32_t id)> npcKeepsShop;
    // Test seam: whether the NPC of this id is a companion of the local
    // player, false when it is gone (the manager's own answer when empty).
    std::function<bool(uint32_t id)> npcIsPlayersCompanion;
    // Test seam: credits the player's wallet, false when there is none (the
    // circuitry's wallet when empty).
    std::function<bool(double amount)> creditWallet;
    // Test seam: whether the television feeds show on the screen (the
    // circuitry's own answer when empty).
    std::function<bool()> televisionFeedShown;
    Draw builderPanel, companionPanel, npcInspectPanel, petBattleScreen, questPanel;
    // Test seam: stand-ins for the NPC sheets' elements (the panels
    // themselves draw when empty).
    Draw dialoguePanel, nbtPanel;
    // Test seam: a stand-in for the speech bubbles, which age by the frame's
    // dt as they are drawn (the bubbles themselves when empty).
    std::function<void(int w, int h, float dt)> speechBubbles;
    // Test seam: a stand-in for the arcade strip (drawn itself when empty).
    Draw arcadeReadout;
    // Test seam: a stand-in for the minimap, handed the feet (the minimap of
    // the world when empty).
    std::function<void(int w, int h, const glm::vec3& feet)> minimap;
};
extern HudPassHooks g_hudPassHooks;
