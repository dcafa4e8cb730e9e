#pragma once
// A circuitry object with its Script Terminal editor open at one block, a
// subscription table of the test's own in the mod loader's slot, and the
// televisions' broadcasts recorded.
#include <string>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>

#include "circuitry/circuitry_hooks.h"
#include "circuitry/circuitry_rules.h"
#include "circuitry_fixture.h"
#include "ui/circuitry/script_editor_keys.h"

struct ScriptTerminalTest : CircuitryTest {
    ScriptSubscriptionMap table;
    std::vector<std::pair<glm::ivec3, std::string>> broadcasts;
    glm::ivec3 terminal{4, 70, -9};

    ScriptTerminalTest() {
        g_circuitryHooks.scriptSubscriptions = [this] { return &table; };
        g_circuitryRules.tvBroadcast = [this](Circuitry&, glm::ivec3 p, const std::string& text) {
            broadcasts.emplace_back(p, text);
        };
        place(terminal, B_SCRIPT_TERMINAL);
        c.tryInteract(terminal, B_SCRIPT_TERMINAL);
    }
    ~ScriptTerminalTest() override {
        g_circuitryHooks.scriptSubscriptions = CircuitryHooks{}.scriptSubscriptions;
        g_circuitryRules = CircuitryRules{};
    }
    // Puts the text into the editor as the player would have typed it.
    void setText(const std::vector<std::string>& lines) {
        c.editorLines = lines.empty() ? std::vector<std::string>{""} : lines;
        c.editorCursorLine = 0;
        c.editorLineText = c.editorLines[0];
    }
    void run(const std::vector<std::string>& lines) {
        setText(lines);
        c.runScript();
    }
    void key(int k) { scriptEditorScreenKey(c, k, GLFW_PRESS, 0); }
    void type(const std::string& s) { c.editorLineText += s; }
};
