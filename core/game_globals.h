#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

// Process-wide pointers to the objects of a running game and the few values
// every subsystem shares. All pointers are null until start-up publishes the
// objects that the running game owns; every reader tolerates null.
class World;
struct Camera;
struct Inventory;
class Menu;
class NPCManager;
class Player;
class PlayerHUD;
class PlayerInventory;
class EquipmentManager;
class SocialArena;
struct GLFWwindow;

extern Camera* g_camera;
extern World* g_mainWorld;               // the same world as g_world
extern Inventory* g_inventory;
extern Menu* g_menu;
extern NPCManager* g_npcs;
extern GLFWwindow* g_window;
extern Player* g_player;
extern PlayerHUD* g_playerHud;
extern PlayerInventory* g_playerInv;
extern EquipmentManager* g_equipment;
extern SocialArena* g_socialArena;       // only while the workshop screen runs
extern std::string* g_savePath;          // the running game's save path, once play begins

extern std::string g_gameMode;           // "survival", "creative" or "navi"
extern std::string g_localUsername;      // "Player" until the login names someone
extern glm::vec3 g_spawnPoint;           // where a dead player comes back
extern std::string g_magicWandText;     // the hologram text of the magic wand ("HOLOGRAM!")
extern glm::vec3 g_guardPlayerPos;       // the camera position, copied each frame for guards and rivals
extern double g_coinsPerBtc;             // gold per BTC, the exchange's rate (1000 at start)
extern double g_btcPerCoin;              // its inverse (0.001 at start)
extern std::vector<double> g_vcHistory;  // past rates, oldest first, at most 40 (the bank's chart)
