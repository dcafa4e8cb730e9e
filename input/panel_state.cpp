/*
 * Gives the in-game panels' shared state its storage and starting values; there is no logic here.
 * A screen's open flag is a ScreenFlag built with the ScreenId it stands for, so flag and screen
 * stack speak of the same screen, while modes such as g_naviMode and g_arcadeActive are plain
 * bools. The header declares the same variables extern, so a type changed here must change there
 * too.
 */
#include "input/panel_state.h"

double g_mouseX = 0.0, g_mouseY = 0.0;
double g_lastCursorX = 0.0, g_lastCursorY = 0.0;
uint8_t g_cursorIcon = 0;

bool g_naviMode = false;
glm::vec3 g_naviBodyPos{0.0f};

ScreenFlag g_emoteWheelOpen{ScreenId::EmoteWheel};
int g_emoteHovered = -1;
ScreenFlag g_rosterOpen{ScreenId::Roster};
ScreenFlag g_guideOpen{ScreenId::Guide};
glm::vec2 g_mapCenter{0.0f};
ScreenFlag g_skinEditorOpen{ScreenId::SkinEditor};
bool g_skinMouseDown = false;
int g_skinCanvasZoom = 6;
int g_skinHovSwatch = -1;
float g_statsScrollY = 0.0f;

bool g_arcadeActive = false;
glm::ivec3 g_arcadePos{0};

ScreenFlag g_chatOpen{ScreenId::Chat};
std::string g_chatLine;
int g_chatMode = 0;
std::string g_chatWhisperTarget;
ScreenFlag g_consoleOpen{ScreenId::Console};
std::string g_consoleLine;

ScreenFlag g_npcMenuOpen{ScreenId::NpcMenu};
int g_npcActionHover = -1;
float g_npcActionScroll = 0.0f;
ScreenFlag g_dialogueOpen{ScreenId::Dialogue};
// Kept apart from the open flag: without a dialogue key handler, panelKeys lets the first Escape
// end the typing and a second one close the dialogue.
bool g_dialogueEditing = false;
std::string g_dialogueInput;
float g_dialogueScroll = 0.0f;
uint32_t g_dialogueNPC = 0;
int g_dialogueLine = 0;
ScreenFlag g_npcInspectOpen{ScreenId::NpcInspect};
ScreenFlag g_questPanelOpen{ScreenId::QuestOffer};
uint32_t g_questPanelNPC = 0;
float g_questPanelScroll = 0.0f;
bool g_questAIGenerating = false;
ScreenFlag g_nbtOpen{ScreenId::NpcEditor};
int g_nbtTab = 0;
int g_nbtField = 0;
int g_nbtScrollOff = 0;
bool g_nbtEditing = false;
std::string g_nbtInput;
int g_questField = 0;
bool g_questEditing = false;
std::string g_questInput;
ScreenFlag g_petBattleOpen{ScreenId::PetBattle};
ScreenFlag g_companionPickerOpen{ScreenId::CompanionPicker};
ScreenFlag g_companionPanelOpen{ScreenId::CompanionPanel};
ScreenFlag g_builderPanelOpen{ScreenId::Builder};
uint32_t g_builderPanelNPC = 0;
ScreenFlag g_renameCompanionOpen{ScreenId::RenameCompanion};
std::string g_renameCompanionBuf;
uint32_t g_renameCompanionId = 0;
// Starts at -1, not 0, because 0 is a valid index into the stored list.
int g_renameCompanionStoreIdx = -1;
ScreenFlag g_npcShopOpen{ScreenId::NpcShop};
uint32_t g_npcInspectTarget = 0;
uint32_t g_npcShopTarget = 0;

ScreenFlag g_bankOpen{ScreenId::Bank};
// The typed text and the number below start as the same amount, so change both together.
std::string g_bankAmountStr = "100";
int g_bankAmount = 100;
ScreenFlag g_playerActionOpen{ScreenId::PlayerAction};
ScreenFlag g_guildHQOpen{ScreenId::GuildHQ};
ScreenFlag g_guildCreateOpen{ScreenId::GuildCreate};
bool g_guildCreateEditing = false;
std::string g_guildCreateName;

ScreenFlag g_billboardOpen{ScreenId::Billboard};
bool g_billboardIsOwner = false;
std::string g_billboardEditBuf;
ScreenFlag g_actionBlockOpen{ScreenId::ActionBlock};
std::string g_actionBlockBuf;
ScreenFlag g_dioramaOpen{ScreenId::Diorama};
bool g_dioramaIsOwner = false;
std::string g_dioramaCaptionBuf;
ScreenFlag g_oracleOpen{ScreenId::Oracle};
bool g_oracleWaiting = false;
std::string g_oracleInput;
ScreenFlag g_bookOpen{ScreenId::Book};
