#pragma once
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "app/block_panels_wiring.h"
#include "circuitry/circuitry.h"
#include "core/hud_pass_hooks.h"
#include "ui/hud/hud_probe.h"
#include "input/key_dispatch.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "input/use/use_fixture.h"
#include "world/world.h"

// The use game with the block panels installed as the game installs them;
// each test opens a panel with E on its block.
struct BlockPanelGame : UseGame {
    static constexpr int Y = InteractGame::FLOOR_Y;
    const glm::ivec3 CELL{0, Y + 1, 3};
    std::vector<glm::ivec3> claims;

    void SetUp() override {
        UseGame::SetUp();
        installBlockPanels();
        g_useHooks.claimCell = [this](glm::ivec3 c) { claims.push_back(c); };
        Circuitry::get().ghostReplays.clear();
        g_billboardOpen = g_dioramaOpen = g_actionBlockOpen = false;
        g_billboardEditBuf.clear();
        g_billboardText.clear();
        g_dioramaCaptionBuf.clear();
        g_actionBlockBuf.clear();
        g_actionBlockLastResponse.clear();
        g_cursorIcon = 0;
        g_mouseX = g_mouseY = 0.0;
    }
    void TearDown() override {
        for (ClickPanel p : {ClickPanel::Billboard, ClickPanel::Diorama, ClickPanel::ActionBlock})
            g_interactHooks.panelClick[static_cast<int>(p)] = nullptr;
        Circuitry::get().ghostReplays.clear();
        g_billboardOpen = g_dioramaOpen = g_actionBlockOpen = false;
        g_cursorIcon = 0;
        UseGame::TearDown();
    }

    // Puts the block in front of the player and presses E on it, the key
    // and then its character, as a keyboard sends them.
    void openOn(BlockType b, glm::ivec3 cell) {
        if (at(cell.x, cell.y, cell.z) != b) put(cell, b);
        lookAtCell(cell, {0.5f, 0.5f, 0.01f});
        keyCallback(nullptr, GLFW_KEY_E, 0, GLFW_PRESS, 0);
        charCallback(nullptr, 'e');
        keyCallback(nullptr, GLFW_KEY_E, 0, GLFW_RELEASE, 0);
    }
    void openOn(BlockType b) { openOn(b, CELL); }
    static void key(int k, int mods = 0) { keyCallback(nullptr, k, 0, GLFW_PRESS, mods); }
    static void type(const std::string& s) {
        for (char ch : s) {
            keyEventForTyping();
            charCallback(nullptr, static_cast<unsigned>(static_cast<unsigned char>(ch)));
        }
    }
    // A left press in the middle of a control (y from the bottom).
    void press(const PmBtn& b) { click(0, 1, b.x + b.w / 2, 720 - (b.y + b.h / 2)); }

    static std::vector<Text> withColour(const std::vector<Text>& ts, float r, float g, float b) {
        std::vector<Text> out;
        for (const Text& t : ts)
            if (near(t.r, r) && near(t.g, g) && near(t.b, b)) out.push_back(t);
        return out;
    }
    static bool shows(const std::vector<Text>& ts, const std::string& s) { return findText(ts, s) != nullptr; }
};
