/*
 * Gives the process-wide pointers and shared values their starting state, with no object published
 * yet.
 */
#include "core/game_globals.h"

Camera* g_camera = nullptr;
World* g_mainWorld = nullptr;
Inventory* g_inventory = nullptr;
Menu* g_menu = nullptr;
NPCManager* g_npcs = nullptr;
GLFWwindow* g_window = nullptr;
Player* g_player = nullptr;
PlayerHUD* g_playerHud = nullptr;
PlayerInventory* g_playerInv = nullptr;
EquipmentManager* g_equipment = nullptr;
SocialArena* g_socialArena = nullptr;
std::string* g_savePath = nullptr;

std::string g_gameMode = "survival";
std::string g_localUsername = "Player";
glm::vec3 g_spawnPoint{0.0f};
std::string g_magicWandText = "HOLOGRAM!";
glm::vec3 g_guardPlayerPos{0.0f};
// This and g_btcPerCoin are inverses and must change together: 1 / 1000 = 0.001.
double g_coinsPerBtc = 1000.0;
double g_btcPerCoin = 0.001;
std::vector<double> g_vcHistory;
