#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "core/screen_stack.h"

// Open flags, text buffers and scroll positions of the in-game panels. The
// keyboard, the typed-text routing, the wheel and the cursor capture read and
// write them; each panel's drawing and clicks live with its own subsystem.
// A screen's open flag is its place on the screen stack (core/screen_stack.h).
// Main thread only.

// Pointer.
extern double g_mouseX, g_mouseY;            // latest cursor, window pixels, y from the top
extern double g_lastCursorX, g_lastCursorY;  // saved on capture, restored on release
extern uint8_t g_cursorIcon;                 // software pointer glyph: 0 none, 1 "I", 2 "H", 3 "+"

// Game modes.
extern bool g_naviMode;          // the camera floats; the body waits at g_naviBodyPos
extern glm::vec3 g_naviBodyPos;

// Overlays and screens the keyboard toggles.
extern ScreenFlag g_emoteWheelOpen;
extern int g_emoteHovered;       // -1 none
extern ScreenFlag g_rosterOpen;        // the player roster (does not free the cursor)
extern ScreenFlag g_guideOpen;
extern glm::vec2 g_mapCenter;    // world x and z at the map's centre
extern ScreenFlag g_skinEditorOpen;
extern bool g_skinMouseDown;
extern int g_skinCanvasZoom;     // screen pixels per skin pixel, 2..16
extern int g_skinHovSwatch;      // palette swatch under the pointer, -1 none
extern float g_statsScrollY;

// The arcade cabinet being played (the frame runs its game while set).
extern bool g_arcadeActive;
extern glm::ivec3 g_arcadePos;

// Chat line and console.
extern ScreenFlag g_chatOpen;
extern std::string g_chatLine;
extern int g_chatMode;                // ChatMode: 0 local, 1 shout, 2 whisper, 3 guild
extern std::string g_chatWhisperTarget;
extern ScreenFlag g_consoleOpen;
extern std::string g_consoleLine;

// NPC panels.
extern ScreenFlag g_npcMenuOpen;
extern int g_npcActionHover;          // order row under the pointer, -1 none
extern float g_npcActionScroll;       // 0..1
extern ScreenFlag g_dialogueOpen;
extern bool g_dialogueEditing;
extern std::string g_dialogueInput;
extern float g_dialogueScroll;        // 0..1
extern uint32_t g_dialogueNPC;         // NPC id, 0 none
extern int g_dialogueLine;            // the newest speech line the history shows; NEXT advances it
extern ScreenFlag g_npcInspectOpen;
extern ScreenFlag g_questPanelOpen;
extern uint32_t g_questPanelNPC;       // NPC id, 0 none
extern float g_questPanelScroll;      // 0..1
// A language-model quest is being asked for the quest panel's giver.
extern bool g_questAIGenerating;
extern ScreenFlag g_nbtOpen;                // the NPC editor
extern int g_nbtTab;                  // 0 attributes, 1 quest
extern int g_nbtScrollOff;            // 0..7
extern int g_nbtField;                // the selected attribute row, 0..16
extern bool g_nbtEditing;
extern std::string g_nbtInput;
extern int g_questField;              // 0..15
extern bool g_questEditing;
extern std::string g_questInput;
extern ScreenFlag g_petBattleOpen;
extern ScreenFlag g_companionPickerOpen;
extern ScreenFlag g_companionPanelOpen;
extern ScreenFlag g_builderPanelOpen;
extern uint32_t g_builderPanelNPC;     // NPC id, 0 none
extern ScreenFlag g_renameCompanionOpen;
extern std::string g_renameCompanionBuf;
// What the rename box names: a live companion (its NPC id, 0 none) or a
// stored one (its index in the stored list, -1 none); never both.
extern uint32_t g_renameCompanionId;
extern int g_renameCompanionStoreIdx;
extern ScreenFlag g_npcShopOpen;
// The creatures the inspect sheet and the NPC shop are about (NPC ids, 0 none).
extern uint32_t g_npcInspectTarget;
extern uint32_t g_npcShopTarget;

// Player, guild and economy panels.
extern ScreenFlag g_bankOpen;
extern std::string g_bankAmountStr;   // "100" at start
extern int g_bankAmount;              // 100 at start
// The largest amount the bank's field takes: a digit past it is refused.
constexpr int BANK_AMOUNT_MAX = 1000000000;
extern ScreenFlag g_playerActionOpen;
extern ScreenFlag g_guildHQOpen;
extern ScreenFlag g_guildCreateOpen;
extern bool g_guildCreateEditing;
extern std::string g_guildCreateName;

// Block panels.
extern ScreenFlag g_billboardOpen;
extern bool g_billboardIsOwner;
extern std::string g_billboardEditBuf;
extern ScreenFlag g_actionBlockOpen;
extern std::string g_actionBlockBuf;
extern ScreenFlag g_dioramaOpen;
extern bool g_dioramaIsOwner;
extern std::string g_dioramaCaptionBuf;
extern ScreenFlag g_oracleOpen;
extern bool g_oracleWaiting;
extern std::string g_oracleInput;
extern ScreenFlag g_bookOpen;
