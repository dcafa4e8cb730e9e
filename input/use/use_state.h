#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "npc/combat/siege_state.h"  // the siege engine manned and the arrow slit's reload
#include "npc/villages/territory.h"  // the obelisk the use key starts channelling
#include "world/block_type.h"

// What the use keys (E and the right button) set for the panels, the frame
// and the devices they start. The panels, the frame steps and the devices'
// own rules read these; the keys only open, start and aim them.

// The creatures and players the NPC and player panels are about (NPC ids, 0 none).
extern uint32_t g_npcMenuTarget;
extern uint32_t g_nbtTarget;  // the NPC wand editor's creature
extern uint32_t g_playerActionPeer;
extern float g_playerActionX, g_playerActionY;  // menu anchor, overlay pixels
extern uint32_t g_companionPanelTarget;         // NPC id, 0 none
extern int g_companionPanelIdx;                 // its place in the NPC list, -1 none

// Block panels: the cell each one is about.
extern glm::ivec3 g_billboardPos;
extern std::string g_billboardText;
extern glm::ivec3 g_dioramaPos;
extern glm::ivec3 g_actionBlockPos;
extern std::string g_actionBlockLastResponse;
extern glm::ivec3 g_guildHQPos;
extern bool g_guildHQIsOwner;
extern glm::ivec3 g_oraclePos;
extern std::string g_oracleResponse;

// A loose hover block: on the ground, carried in front of the eye (held) or
// thrown. The frame moves it.
struct HoverPhysBlock {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool alive = true;
    bool held = false;
    float spin = 0.0f;  // degrees
};
extern std::vector<HoverPhysBlock> g_hoverBlocks;

// The fishing contest started at a contest board; the frame runs it.
struct FishContest {
    bool active = false;
    float secondsLeft = 60.0f;
    int caught = 0;
    int best = 0;
    glm::vec3 board{0.0f};
};
extern FishContest g_fishContest;

// The fishing rod's line: the rod's click casts and reels in, the frame times the bite.
extern int g_fishState;          // 0 idle, 1 bobber flying, 2 in the water waiting
extern float g_fishTimer;        // seconds the bobber has waited
extern float g_fishWaitTime;     // the wait before the bite, chosen when the bobber lands
extern bool g_fishBite;          // a fish is on the line
extern glm::vec3 g_bobberPos;

// The line back in and no contest running, as a fresh process starts.
void resetFishingLine();

// The flute's and the kazoo's next note (never reset).
extern int g_fluteBeat, g_kazooBeat;
