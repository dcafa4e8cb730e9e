#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/hook_flags.h"
#include "items/item_stack.h"
#include "net/block_packets.h"
#include "world/block_type.h"

class Player;
class PlayerInventory;
struct Inventory;
struct RaycastHit;
struct ChestSlot;
struct FurnaceContents;
struct CauldronContents;

// One mouse-button event with the coordinates every panel test uses: the
// cursor as GLFW reports it (window units, y from the top), the framebuffer
// size, and mx, my in the overlay's frame (y from the bottom).
struct ClickEvent {
    int button = 0;  // 0 left, 1 right, 2 middle, higher: other buttons
    int action = 0;  // 1 press, 0 release
    double cx = 0.0, cy = 0.0;
    int fbW = 0, fbH = 0;
    float mx = 0.0f, my = 0.0f;
    bool leftPress() const { return button == 0 && action == 1; }
    bool rightPress() const { return button == 1 && action == 1; }
    bool press() const { return action == 1; }
};

// What reaches the creative screen from the keyboard and the pointer: a
// mouse button, a key, a typed character and the wheel while it is open,
// and the I key that opens or closes it (the pointer it reads where input
// keeps it).
struct CreativeEvent {
    enum class Kind : uint8_t { Button, Key, Char, Wheel, Toggle };
    Kind kind = Kind::Button;
    ClickEvent click;                       // Button
    int key = 0, scancode = 0, action = 0;  // Key
    char typed = 0;                         // Char
    int rows = 0;                           // Wheel: palette rows, negative towards the top

    static CreativeEvent of(Kind kind) {
        CreativeEvent e;
        e.kind = kind;
        return e;
    }
    static CreativeEvent button(const ClickEvent& click) {
        CreativeEvent e = of(Kind::Button);
        e.click = click;
        return e;
    }
    static CreativeEvent keyEvent(int key, int scancode, int action) {
        CreativeEvent e = of(Kind::Key);
        e.key = key;
        e.scancode = scancode;
        e.action = action;
        return e;
    }
    static CreativeEvent typedChar(char c) {
        CreativeEvent e = of(Kind::Char);
        e.typed = c;
        return e;
    }
    static CreativeEvent wheel(int rows) {
        CreativeEvent e = of(Kind::Wheel);
        e.rows = rows;
        return e;
    }
};

// The panels whose own clicks belong to the subsystems that build them; the
// click routing only hands them their presses.
enum class ClickPanel : int {
    Guide,
    Billboard,
    Diorama,
    Oracle,
    Book,
    ActionBlock,
    PlayerAction,
    GuildCreate,
    GuildHQ,
    Trade,
    NpcMenu,
    Dialogue,
    NpcInspect,
    QuestOffer,
    Builder,
    CompanionPanel,
    Bank,
    PetBattle,
    CompanionPicker,
    NpcEditor,
    Count
};

// A guild as the clicks need it.
struct GuildRef {
    std::string id;
    std::string name;
};

// Seams through which the mouse buttons reach the panels, roads and
// managers of subsystems that plug in later (circuitry, mods, sound, NPCs,
// guilds, the character screen, combat, spells, fishing, siege engines).
// Each slot is set once by the code that owns the rule; until then it holds
// the answer of a game without that subsystem, which has nothing to say (no
// press taken, no smart block to tell, no sound to play).
// The game's own random source of drops and startled birds: std::rand.
int interactStdRand();
// A press no screen or road of a missing subsystem takes.
inline bool pressNotTaken(const ClickEvent&) { return false; }
// An aim at nothing a missing subsystem answers for: the press goes on.
inline bool aimNotTaken(glm::vec3, glm::vec3) { return false; }
// A held item nothing uses: not eaten, no spell, no held-item road.
inline bool itemNotUsed(ItemType) { return false; }
// A panel that has its creature until its owner says otherwise.
inline bool panelHasItsCreature() { return true; }

struct InteractHooks {
    using Flag = std::function<bool()>;

    // Panels' own clicks (a panel that is open takes its events even when
    // its handler is not installed yet).
    std::function<void(const ClickEvent&)> panelClick[static_cast<int>(ClickPanel::Count)];
    std::function<void(const ClickEvent&)> skinEditorClick = [](const ClickEvent&) {};
    std::function<void(const ClickEvent&)> mapClick = [](const ClickEvent&) {};
    // The minimap: true when the press hit it (and opened the full map).
    std::function<bool(const ClickEvent&)> minimapClick = pressNotTaken;
    // The HUD companion list: true when the press landed on a row.
    std::function<bool(const ClickEvent&)> companionListClick = pressNotTaken;
    // The quest offer and companion panels act only with their NPC set.
    Flag questPanelHasNpc = panelHasItsCreature, companionPanelHasTarget = panelHasItsCreature;

    // Circuitry screens.
    std::function<void(const ClickEvent&)> blueprintEditorClick = [](const ClickEvent&) {},
                                           scriptEditorClick = [](const ClickEvent&) {};
    // True: cursor state changed.
    std::function<bool(const ClickEvent&)> terminalClick = pressNotTaken, peripheralClick = pressNotTaken;
    // The character screen (every event while it is open).
    std::function<void(const ClickEvent&, Player&)> characterClick = [](auto&&...) {};
    // The level-20 branch chooser (each event while a choice waits and no
    // screen over it took the event): true when a branch was chosen.
    std::function<bool(const ClickEvent&, Player&)> branchChooserClick = [](auto&&...) { return false; };
    // The bag screen (every event while it is open), with the chest, furnace or
    // cauldron it shows beside the bag (null when none).
    std::function<void(const ClickEvent&, PlayerInventory&, std::array<ChestSlot, 27>*, FurnaceContents*,
                       CauldronContents*)>
        bagClick = [](auto&&...) {};
    // The creative screen (its events, with the hotbar it fills).
    std::function<void(const CreativeEvent&, Inventory&)> creativeInput = [](auto&&...) {};

    // Roads of other subsystems: each returns true when it took the press.
    std::function<bool(glm::vec3 eye, glm::vec3 dir)> leftAttack = aimNotTaken;  // creatures and players
    Flag fireSiege = answerNo;  // a manned, ready engine
    std::function<bool(ItemType item)> useConsumable = itemNotUsed;  // nothing eaten
    std::function<bool(ItemType item)> castSpell = itemNotUsed;      // items 106-112; false: empty hand
    std::function<bool(ItemType item)> useHeldItem = itemNotUsed;    // the held-item chain
    std::function<bool(glm::vec3 eye, glm::vec3 dir)> creatureUnderCrosshair = aimNotTaken;

    // Managers.
    std::function<void(glm::ivec3 cell, BlockType block)> circuitryBlockPlaced = [](auto&&...) {};
    std::function<void(glm::ivec3 cell)> circuitryBlockBroken = [](glm::ivec3) {};
    std::function<void(glm::ivec3 cell, glm::vec3 dir)> circuitryCameraLookDir = [](auto&&...) {};
    // The wallet address this player pays and is paid with: a Shop Chest's
    // placement carries it to the other players as the shop's owner.
    std::function<std::string()> placerAddress;
    // A Shop Chest another machine's player set down: its shop pays that
    // wallet (run before circuitryBlockPlaced, which keeps a shop it finds).
    std::function<void(glm::ivec3 cell, const std::string& wallet)> shopPlacedFor =
        [](auto&&...) {};
    std::function<void(int x, int y, int z, uint16_t block)> modBlockPlaced = [](auto&&...) {},
                                                             modBlockBroken = [](auto&&...) {},
                                                             modCropHarvest = [](auto&&...) {};
    // A held item used on a cell (0, 0, 0 when it was used on no cell).
    std::function<void(uint16_t item, int x, int y, int z)> modItemUsed = [](auto&&...) {};
    std::function<void()> soundBlockBreak = [] {};
    std::function<void(float x, float y, float z, uint16_t item)> modFishCaught = [](auto&&...) {};
    std::function<void(glm::vec3 eye, const std::string& action)> teachMentors = [](auto&&...) {};
    std::function<std::optional<GuildRef>(const std::string& player)> guildOf = [](const std::string&) {
        return std::optional<GuildRef>();  // no guilds in the game: nobody's
    };
    std::function<void(const std::string& guildId, glm::ivec3 cell)> registerTradePost =
        [](auto&&...) {};
    std::function<void(glm::ivec3 cell)> removeTradePost = [](glm::ivec3) {};
    // Test seam: where a hand-made block edit goes to the other players (the
    // game's own: the network's reliable send).
    std::function<void(const uint8_t* data, size_t length)> sendToPeers = sendToOtherPlayers;
    // Test seam: the random source of drops and startled birds (the game's
    // own: std::rand).
    std::function<int()> rand = interactStdRand;
};

extern InteractHooks g_interactHooks;

// rand() through the seam.
int interactRand();
// A reliable message to the other players through the seam (sendToPeers, the
// network in the game); nowhere in a single-player game.
void interactSend(const uint8_t* data, size_t length);
