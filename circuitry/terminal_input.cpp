// Clicks, keys and the wheel on the open terminal window.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "circuitry/circuitry.h"

bool Circuitry::terminalHandleClick(double x, double y, int W, int H) {
    if (!terminalOpen) return false;
    if (x >= W - 70 && x <= W - 42 && y >= 40 && y <= 68) {
        terminalOpen = false;
        return true;
    }
    if (y >= 72 && y <= 95) {
        const int tabCount = 2 + static_cast<int>(periphTabs.size());
        const float tabW = static_cast<float>(W - 72) / static_cast<float>(tabCount);
        const double rel = (x - 36.0) / static_cast<double>(tabW);
        // Truncated towards zero: a click just left of the first tab still selects it.
        const int i = static_cast<int>(rel);
        if (i < 0 || i >= tabCount) return true;
        terminalTab = i;
        if (i >= 2) {
            PeriphTab& tab = periphTabs[static_cast<size_t>(i - 2)];
            const glm::ivec3 pos = tab.pos;
            if (tab.kind == "lamp" || tab.kind == "lever") {
                tab.type = switchPeripheral(pos, tab.type);
            } else if (tab.kind == "button") {
                propagateSignal(pos, "");
                buttonTimers[pos] = 1.0f;
            } else if (tab.kind == "trigger") {
                auto cmd = triggerCommands.find(pos);
                propagateSignal(pos, cmd == triggerCommands.end() ? std::string() : cmd->second);
            } else if (tab.kind == "camera") {
                auto cam = cameras.find(pos);
                if (cam != cameras.end()) cam->second.enabled = !cam->second.enabled;
            } else if (tab.kind == "handycam") {
                toggleHandycamRecording(pos);
            }
        }
        return true;
    }
    if (terminalTab == 0) {
        const int n = static_cast<int>(terminalLines.size());
        const int rows = (H - 167) / 19;
        const double contentH = H - 167;
        if (rows >= n) return true;
        if (x >= W - 255 && x <= W - 227 && y >= 95 && y <= H - 72) {
            // Rounded, not truncated: y = 95 belongs to the tab strip, so the
            // bar's first pixel row must already reach the oldest lines.
            const int s = static_cast<int>(std::lround((1.0 - (y - 95) / contentH) * (n - rows)));
            terminalScroll = std::clamp(s, 0, n - rows);
        } else if (x >= 36 && x <= W - 250 && y >= 95 && y <= H - 72) {
            if (y < 95 + contentH / 2)
                terminalScroll = std::min(terminalScroll + rows, n - rows);
            else
                terminalScroll = std::max(terminalScroll - rows, 0);
        }
        return true;
    }
    if (terminalTab == 1 && !terminalViewFlag) {
        auto it = computers.find(terminalPos);
        if (it == computers.end() || it->second.inbox.empty()) return true;
        std::vector<InboxMessage>& inbox = it->second.inbox;
        const int n = static_cast<int>(inbox.size());
        const int rows = (H - 206) / 19;
        const int first = std::max(n - rows - terminalListScroll, 0);
        const int last = std::min(first + rows, n);
        for (int v = 0; v < last - first; ++v) {
            if (y < 134 + 19 * v || y >= 153 + 19 * v) continue;
            const int index = first + v;
            if (index == terminalSelected) {
                terminalViewFlag = true;
                inbox[static_cast<size_t>(index)].read = true;
            } else {
                terminalSelected = index;
            }
            break;
        }
    }
    return true;
}

bool Circuitry::terminalKey(int key, int action, int) {
    if (!terminalOpen) return false;
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    switch (key) {
        case GLFW_KEY_ESCAPE:
            if (terminalTab == 1 && terminalViewFlag)
                terminalViewFlag = false;
            else
                terminalOpen = false;
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: terminalSubmit(); break;
        case GLFW_KEY_BACKSPACE:
            if (!terminalInput.empty()) terminalInput.pop_back();
            break;
        case GLFW_KEY_PAGE_UP: terminalScroll += 10; break;
        case GLFW_KEY_PAGE_DOWN: terminalScroll = std::max(terminalScroll - 10, 0); break;
        case GLFW_KEY_UP:
            if (terminalInput.empty()) ++terminalScroll;
            break;
        case GLFW_KEY_DOWN:
            if (terminalInput.empty()) terminalScroll = std::max(terminalScroll - 1, 0);
            break;
        case GLFW_KEY_HOME: terminalScroll = static_cast<int32_t>(terminalLines.size()); break;
        case GLFW_KEY_END: terminalScroll = 0; break;
        case GLFW_KEY_DELETE: {
            // The inbox hint offers Delete: it erases the selected message.
            if (terminalTab != 1) break;
            auto it = computers.find(terminalPos);
            if (it == computers.end()) break;
            auto& inbox = it->second.inbox;
            if (terminalSelected < 0 || terminalSelected >= static_cast<int>(inbox.size())) break;
            inbox.erase(inbox.begin() + terminalSelected);
            terminalSelected = -1;
            terminalViewFlag = false;
            break;
        }
        default: break;
    }
    return true;
}

void Circuitry::scrollTerminal(int notches) {
    // Wheel up moves back through older lines; drawing clamps the top end.
    if (terminalTab == 1)
        terminalListScroll = std::max(terminalListScroll + notches, 0);
    else
        terminalScroll = std::max(terminalScroll + notches, 0);
}
