/*
 * Gives the state shared by the use keys, the panels and the frame its storage and its idle
 * starting values. resetFishingLine puts the fishing group back to those same values, so a changed
 * default must be changed in both places.
 */
#include "input/use/use_state.h"

uint32_t g_npcMenuTarget = 0;
uint32_t g_nbtTarget = 0;
uint32_t g_playerActionPeer = 0;
float g_playerActionX = 0.0f, g_playerActionY = 0.0f;
uint32_t g_companionPanelTarget = 0;
int g_companionPanelIdx = -1;

glm::ivec3 g_billboardPos{0};
std::string g_billboardText;
glm::ivec3 g_dioramaPos{0};
glm::ivec3 g_actionBlockPos{0};
std::string g_actionBlockLastResponse;
glm::ivec3 g_guildHQPos{0};
bool g_guildHQIsOwner = false;
glm::ivec3 g_oraclePos{0};
std::string g_oracleResponse;

std::vector<HoverPhysBlock> g_hoverBlocks;

FishContest g_fishContest;
int g_fishState = 0;
float g_fishTimer = 0.0f;
float g_fishWaitTime = 0.0f;
bool g_fishBite = false;
glm::vec3 g_bobberPos{0.0f};

void resetFishingLine() {
    g_fishState = 0;
    g_fishTimer = 0.0f;
    g_fishWaitTime = 0.0f;
    g_fishBite = false;
    g_bobberPos = glm::vec3(0.0f);
    // Also returns best to 0 and secondsLeft to 60.
    g_fishContest = FishContest{};
}

int g_fluteBeat = 0, g_kazooBeat = 0;
