#pragma once
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "circuitry_fixture.h"
#include "ui/circuitry/terminal_keys.h"

// Two computers A and B joined by a wire (one network), and a lone computer
// L on a network of its own.
struct TerminalTest : CircuitryTest {
    const glm::ivec3 A{0, 10, 0}, B{2, 10, 0}, L{20, 10, 0};
    TerminalTest() {
        place(A, B_COMPUTER_BLOCK);
        place({1, 10, 0}, B_COPPER_WIRE);
        place(B, B_COMPUTER_BLOCK);
        place(L, B_COMPUTER_BLOCK);
    }
    ComputerData& pc(glm::ivec3 p) { return c.computers.at(p); }
    std::string ip(glm::ivec3 p) { return pc(p).ip; }
    // A line typed at computer p.
    std::string run(const std::string& line, glm::ivec3 p) { return c.runCommand(pc(p), ip(p), line); }
    std::string run(const std::string& line) { return run(line, A); }
    // The open terminal of A, with the line typed and Enter pressed.
    void submit(const std::string& line) {
        c.terminalOpen = true;
        c.terminalPos = A;
        c.terminalIp = ip(A);
        c.terminalInput = line;
        terminalScreenKey(c, GLFW_KEY_ENTER, GLFW_PRESS, 0);
    }
};
