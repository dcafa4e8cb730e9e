#pragma once
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/frame_steps.h"
#include "ui/hud/quest_notices.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/console.h"
#include "input/console_steps.h"
#include "input/cursor_mode.h"
#include "core/input_hooks.h"
#include "body/input_seam.h"
#include "input/key_dispatch.h"
#include "input/panel_state.h"
#include "net/trade/trade_state.h"
#include "input/pointer.h"
#include "input/screen_hotkey_steps.h"
#include "input/text_entry.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "ui/items/creative_screen.h"
#include "ui/items/creative_screen_wiring.h"
#include "ui/pause/pause_menu.h"
#include "ui/skin/skin_editor_steps.h"

// Every open screen, panel flag, text field and hook the input code reads, back to start.
inline void resetInputState() {
    g_inputHooks = InputHooks{};
    g_screenHotkeySteps = ScreenHotkeySteps{};
    g_consoleSteps = ConsoleSteps{};
    g_skinEditorSteps = SkinEditorSteps{};
    installPauseMenu();  // as the game's start-up does
    installCreativeScreen();
    creativeScreen() = CreativeScreen{};
    resetInputSeam();
    screenStack().closeAll();
    bool* flags[] = {&g_skinMouseDown, &g_dialogueEditing, &g_nbtEditing, &g_questEditing, &g_guildCreateEditing,
                     &g_billboardIsOwner, &g_dioramaIsOwner, &g_oracleWaiting, &g_naviMode, &g_arcadeActive};
    for (bool* f : flags) *f = false;
    std::string* texts[] = {&g_chatLine, &g_chatWhisperTarget, &g_consoleLine, &g_dialogueInput, &g_nbtInput,
                            &g_questInput, &g_renameCompanionBuf, &g_guildCreateName, &g_billboardEditBuf,
                            &g_actionBlockBuf, &g_dioramaCaptionBuf, &g_oracleInput};
    for (std::string* t : texts) t->clear();
    g_bankAmountStr = "100";
    g_bankAmount = 100;
    g_chatMode = 0;
    g_emoteHovered = g_npcActionHover = g_skinHovSwatch = -1;
    g_skinCanvasZoom = 8;
    g_nbtTab = g_nbtScrollOff = g_questField = 0;
    g_dialogueScroll = g_npcActionScroll = g_questPanelScroll = g_statsScrollY = 0.0f;
    g_builderPanelNPC = 0;
    g_cursorIcon = 0;
    g_mapZoom = 4.0f;
    g_mapDirty = false;
    g_gameMode = "survival";
    g_localUsername = "Player";
    g_questNotifs.clear();
    g_consoleHistory.clear();
    g_consoleScroll = 0;
    g_pauseClickSteps = PauseClickSteps{};
    keyEventForTyping();
}

// A screen's open flag or a plain one (the bag's, the creative screen's),
// read and set alike.
class OpenFlag {
public:
    OpenFlag(bool& plain) : plain_(&plain) {}
    OpenFlag(ScreenFlag& screen) : screen_(&screen) {}
    OpenFlag& operator=(bool open) {
        if (plain_)
            *plain_ = open;
        else
            *screen_ = open;
        return *this;
    }
    operator bool() const { return plain_ ? *plain_ : static_cast<bool>(*screen_); }

private:
    bool* plain_ = nullptr;
    ScreenFlag* screen_ = nullptr;
};

// A running game's input side without a window: the hotbar, the bag, the
// body, a fake cursor capture and the stand-by network (single player).
struct InputGame : ::testing::Test {
    Inventory inventory;
    CreativeScreen& creative = creativeScreen();  // the creative screen the input reaches
    PlayerInventory bag;
    Camera camera;
    bool captured = true;
    double cursorX = 0.0, cursorY = 0.0;
    int placedX = -1, placedY = -1;

    void SetUp() override {
        resetInputState();
        g_inventory = &inventory;
        g_playerInv = &bag;
        g_camera = &camera;
        g_window = reinterpret_cast<GLFWwindow*>(this);  // never dereferenced: the seam is faked
        InputSeam& s = inputSeam();
        s.cursorCaptured = [this] { return captured; };
        s.setCursorCaptured = [this](bool c) { captured = c; };
        s.cursorPos = [this](double& x, double& y) {
            x = cursorX;
            y = cursorY;
        };
        s.setCursorPos = [this](double x, double y) {
            placedX = static_cast<int>(x);
            placedY = static_cast<int>(y);
        };
        s.framebufferSize = [](int& w, int& h) {
            w = 1280;
            h = 720;
        };
    }
    void TearDown() override {
        resetInputState();
        g_inventory = nullptr;
        g_playerInv = nullptr;
        g_camera = nullptr;
        g_window = nullptr;
    }

    static void press(int key) { keyCallback(nullptr, key, 0, GLFW_PRESS, 0); }
    static void repeat(int key) { keyCallback(nullptr, key, 0, GLFW_REPEAT, 0); }
    // A key as GLFW delivers it: the key event, then its character.
    static void typeKey(int key, char c) {
        press(key);
        charCallback(nullptr, static_cast<unsigned char>(c));
    }
    static void typeText(const std::string& text) {
        for (char c : text) {
            int key = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
            if (c == ' ') key = GLFW_KEY_SPACE;
            typeKey(key, c);
        }
    }
};

// This game as a player joined to a host (role from the hooks).
struct JoinedClient {
    Network net;
    Network* before;
    JoinedClient() : before(g_networkInstance) {
        net.serverPeer = reinterpret_cast<ENetPeer*>(&net);  // only tested for null
        g_networkInstance = &net;
    }
    ~JoinedClient() {
        net.serverPeer = nullptr;
        g_networkInstance = before;
    }
};
