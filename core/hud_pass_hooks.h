#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

// What the NPC manager knows of an NPC id: no NPC of its list, a dead
// creature, or a live one.
enum class NpcRecord { Gone, Dead, Alive };

// Panels and read-outs of subsystems that do not exist yet, and the questions
// the pass asks them. Empty slots are skipped (an empty question answers no).
struct HudPassHooks {
    using Draw = std::function<void(int w, int h)>;
    std::function<NpcRecord(uint32_t id)> npcRecord;
    // Whether the NPC of this id keeps a shop (false when it is gone).
    std::function<bool(uint32_t id)> npcKeepsShop;
    // Whether the NPC of this id is a companion of the local player (false
    // when it is gone).
    std::function<bool(uint32_t id)> npcIsPlayersCompanion;
    std::function<bool(double amount)> creditWallet;   // false when the player has no wallet
    std::function<void()> syncShopOwnerToggle;        // the shop chest takes the owner's open toggle
    std::function<bool()> terminalOpen;
    std::function<bool()> televisionFeedShown;
    std::function<void()> renderCameraPreview;
    std::function<void(int w, int h, float time)> terminal;  // terminal window, then peripheral panels
    std::function<bool(glm::vec3& position, std::string& name)> handycamInFlight;
    Draw statsPanel, perfMenu, roster;
    Draw guidePanel, billboardPanel, actionBlockPanel, dioramaPanel;
    Draw skinEditor, nbtPanel;
    std::function<std::string(uint32_t peer)> remotePlayerName;  // "" when unknown
    Draw tradeWindow, npcContextMenu, dialoguePanel, npcInspectPanel, companionPanel, builderPanel, questPanel,
        guildHQPanel, guildCreatePanel;
    std::function<int()> partySize;
    Draw partyPanel, petBattleScreen;
    Draw companionPicker, bankPanel, oraclePanel, bookReader;
    std::function<bool()> scriptEditorOpen;
    std::function<void(int w, int h, float time)> scriptEditor;
    std::function<bool()> blueprintEditorOpen;
    std::function<void(int w, int h, float time)> blueprintEditor;  // after its hand-over fields are refreshed
    // Ages the bubbles by the frame's dt as it draws them.
    std::function<void(int w, int h, float dt)> speechBubbles;
    Draw arcadeReadout, companionRoster, merchantTrade;
    std::function<void(int w, int h, const glm::vec3& eye)> minimap, fullMap;
    std::function<int(int block)> blockGoldValue;
    Draw activityReadouts, bossBar, alignmentAndAbility, chat;
};
extern HudPassHooks g_hudPassHooks;
