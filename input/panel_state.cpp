#include "input/panel_state.h"

double g_mouseX = 0.0, g_mouseY = 0.0;
double g_lastCursorX = 0.0, g_lastCursorY = 0.0;
uint8_t g_cursorIcon = 0;

bool g_naviMode = false;
glm::vec3 g_naviBodyPos{0.0f};

bool g_emoteWheelOpen = false;
int g_emoteHovered = -1;
bool g_rosterOpen = false;
bool g_guideOpen = false;
glm::vec2 g_mapCenter{0.0f};
bool g_skinEditorOpen = false;
bool g_skinMouseDown = false;
int g_skinCanvasZoom = 6;
int g_skinHovSwatch = -1;
float g_statsScrollY = 0.0f;

bool g_arcadeActive = false;
glm::ivec3 g_arcadePos{0};

bool g_chatOpen = false;
std::string g_chatLine;
int g_chatMode = 0;
std::string g_chatWhisperTarget;
bool g_consoleOpen = false;
std::string g_consoleLine;

bool g_npcMenuOpen = false;
int g_npcActionHover = -1;
float g_npcActionScroll = 0.0f;
bool g_dialogueOpen = false;
bool g_dialogueEditing = false;
std::string g_dialogueInput;
float g_dialogueScroll = 0.0f;
uint32_t g_dialogueNPC = 0;
int g_dialogueLine = 0;
bool g_npcInspectOpen = false;
bool g_questPanelOpen = false;
uint32_t g_questPanelNPC = 0;
float g_questPanelScroll = 0.0f;
bool g_questAIGenerating = false;
bool g_nbtOpen = false;
int g_nbtTab = 0;
int g_nbtField = 0;
int g_nbtScrollOff = 0;
bool g_nbtEditing = false;
std::string g_nbtInput;
int g_questField = 0;
bool g_questEditing = false;
std::string g_questInput;
bool g_petBattleOpen = false;
bool g_companionPickerOpen = false;
bool g_companionPanelOpen = false;
bool g_builderPanelOpen = false;
uint32_t g_builderPanelNPC = 0;
bool g_renameCompanionOpen = false;
std::string g_renameCompanionBuf;
uint32_t g_renameCompanionId = 0;
int g_renameCompanionStoreIdx = -1;
bool g_npcShopOpen = false;
uint32_t g_npcInspectTarget = 0;
uint32_t g_npcShopTarget = 0;

bool g_bankOpen = false;
std::string g_bankAmountStr = "100";
int g_bankAmount = 100;
bool g_playerActionOpen = false;
bool g_guildHQOpen = false;
bool g_guildCreateOpen = false;
bool g_guildCreateEditing = false;
std::string g_guildCreateName;

bool g_billboardOpen = false;
bool g_billboardIsOwner = false;
std::string g_billboardEditBuf;
bool g_actionBlockOpen = false;
std::string g_actionBlockBuf;
bool g_dioramaOpen = false;
bool g_dioramaIsOwner = false;
std::string g_dioramaCaptionBuf;
bool g_oracleOpen = false;
bool g_oracleWaiting = false;
std::string g_oracleInput;
bool g_bookOpen = false;
