#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/hook_flags.h"

class PlayerInventory;

// Seams through which the keyboard, typed text, the wheel and the pointer
// reach panels and rules of subsystems on the floors above input (the
// character screen, the bag's merchant list, the circuitry screens, the
// camera drone, the NPC and block panels' own keys, the pause menu, chat,
// roles, the skin editor).
// Each slot is set once by the code that owns the rule. The questions start
// with a neutral answer (no screen open, no field typed into, the plain
// player's role) and the actions do nothing until their owner fills them;
// the few slots still read "if set" say what their emptiness means.
// No field is being typed into.
inline std::string* noTextField() { return nullptr; }
// An open screen whose own keys are not there claims them all, so no key
// reaches the world behind it.
inline bool keysClaimed(int, int, int) { return true; }
// Keys no field of the screen uses go on.
inline bool keysNotUsed(int, int, int) { return false; }
// Every player plays as PLAYER (1) while nobody keeps the roles.
inline int plainPlayerRole(const std::string&) { return 1; }

struct InputHooks {
    // A panel's own keys: true when the panel claimed the event.
    using KeyHandler = std::function<bool(int key, int action, int mods)>;
    using Flag = std::function<bool()>;
    using Text = std::function<std::string*()>;  // the field being typed, null when none

    // Character screen (skills, stats, quests ... tabs 0-8); whether it is
    // open is the screen stack's (ScreenId::Character).
    std::function<int()> characterTab = [] { return -1; };  // -1: no tab
    std::function<void(int tab)> openCharacter;
    // Closes it; `housekeeping` runs its closing routine (Q, C, L, I do, Escape does not).
    std::function<void(bool housekeeping)> closeCharacter;
    std::function<void(int rows)> scrollQuestLog = [](int) {};                // its quest tab, never below 0
    std::function<void(double x, double y)> characterCursor = [](auto&&...) {};  // its copy of the pointer

    // The bag screen's merchant list: the wheel over it (dy > 0: up), and the
    // pointer's travel (y from the top of an H-high window), which moves the
    // list while its scroll bar is held.
    std::function<void(double dy)> merchantListWheel = [](double) {};
    std::function<void(PlayerInventory& bag, double y, int H)> merchantListDrag = [](auto&&...) {};

    // Circuitry screens (whether the terminal, the peripheral panel, the
    // script editor and the blueprint picker are open is the screen stack's).
    Flag placedCameraView = answerNo;
    Text terminalInput = noTextField;   // the terminal's input line
    Text scriptEditLine = noTextField;  // the script editor's line being edited
    Text blueprintName = noTextField;   // the picker's name text while its name field is active
    std::function<void(int notches)> scrollTerminal = [](int) {};  // +1 wheel up, -1 down
    std::function<void()> closePlacedCameraView = [] {}, closePeripheral = [] {};
    KeyHandler terminalKeys = keysClaimed, scriptEditorKeys = keysClaimed, blueprintPickerKeys = keysClaimed;

    // Camera drone: whether it flies, its yaw and pitch (radians) while it
    // flies, landing.
    Flag droneFlying = answerNo;
    std::function<bool(float*& yaw, float*& pitch)> droneAngles = [](auto&&...) { return false; };
    std::function<void()> landDrone = [] {};
    // Clears the running flags of the arcade cabinet at the block.
    std::function<void(glm::ivec3 cabinet)> stopArcade = [](glm::ivec3) {};

    // The open panels' own keys, in the order the keyboard offers them.
    KeyHandler oracleKeys, billboardKeys, dioramaKeys, bookKeys, renameCompanionKeys, actionBlockKeys,
        guildCreateKeys, npcEditorKeys, dialogueKeys;
    KeyHandler bagFieldKeys = keysNotUsed;

    // Action hotkeys.
    std::function<void()> alignmentAbility = [] {};     // G
    std::function<void(int key)> constructKey = [](int) {};  // F6, F7, F8
    // A construct was saved (F8): the front end's construct list reads the folder again.
    std::function<void()> constructSaved = [] {};
    std::function<void()> pickpocket = [] {};  // F

    // The pause menu: a press while it is open (button, action, x and y from
    // the bottom of a w x h window; it takes every press), and Escape when no
    // other panel claims it.
    std::function<bool(int button, int action, float mx, float my, int w, int h)> pauseMenuPress =
        [](auto&&...) { return false; };
    std::function<void()> pauseMenuEscape = [] {};

    // Chat sending (ChatMode, text, whisper target).
    std::function<void(int mode, const std::string& text, const std::string& target)> sendChat;
    // A player's role (0 banned .. 5 owner); PLAYER (1) until the roles are wired.
    std::function<int(const std::string& name)> roleOf = plainPlayerRole;

    // The pointer over the open skin editor at (x, y) from the top of a W x H
    // window: the swatch it hovers, and painting while the button is held.
    std::function<void(double x, double y, int W, int H)> skinEditorPointer = [](auto&&...) {};
};

extern InputHooks g_inputHooks;
