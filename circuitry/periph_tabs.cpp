// The peripherals of a computer's network as terminal tabs, the opening of
// a smart block's panel (and of a television's computer, arcade or camera),
// and the lamp and lever switch that the panel and the tabs share.
#include <map>

#include "circuitry/circuitry.h"

namespace {
// The kind string is what pressPeriphTab compares to pick an action, so the two must change
// together. The prefix starts the label and is also the key that the tabs are counted by.
struct TabKind {
    const char* kind;
    const char* prefix;
};

TabKind tabKind(BlockType t) {
    switch (t) {
        case B_COPPER_LAMP:
        case B_COPPER_LAMP_LIT: return {"lamp", "LAMP"};
        case B_COPPER_TORCH: return {"torch", "CTORCH"};
        case B_TRIGGER_BLOCK: return {"trigger", "TRIGGER"};
        case B_LEVER_BLOCK:
        case B_LEVER_ACTIVE: return {"lever", "LEVER"};
        case B_BUTTON_BLOCK: return {"button", "BUTTON"};
        case B_ZIP_FOLDER: return {"zip", "ZIP"};
        case B_SATELLITE_RECEIVER: return {"sat_recv", "SATRECV"};
        case B_HANDYCAM: return {"handycam", "HC"};
        case B_CAMERA: return {"camera", "CAM"};
        // All kinds without a case share one BLOCK numbering, and pressPeriphTab does nothing for
        // "block".
        default: return {"block", "BLOCK"};
    }
}

// The kinds whose panel this opens: the others keep their own right-click
// and E-key actions (script terminal, arcade, cartridges, relays, wireless
// blocks, display cases, dioramas).
bool panelKind(BlockType t) {
    // Both ranges rest on the order of BlockType: a kind inserted between their ends gets a panel
    // too, and reordering the enum changes what opens here.
    return (t >= B_COPPER_WIRE && t <= B_BUTTON_BLOCK) || (t >= B_ZIP_FOLDER && t <= B_HANDYCAM);
}
}  // namespace

// Builds a snapshot for the computer at terminalPos. The old list is cleared first, so a computer
// without an IP or a network ends with no tabs.
void Circuitry::rebuildPeriphTabs() {
    periphTabs.clear();
    if (terminalIp.empty()) return;
    auto net = networkIds.find(terminalPos);
    // An id of zero or below counts as no network, so blocks sharing such an id are not listed
    // together.
    if (net == networkIds.end() || net->second <= 0) return;
    std::map<std::string, int> counters;
    // Numbers follow the registry's iteration order, so "LAMP-1" is not a lasting name for one
    // lamp; the tab's pos is what identifies it.
    for (const auto& [pos, type] : blockTypes) {
        auto n = networkIds.find(pos);
        if (n == networkIds.end() || n->second != net->second) continue;
        if (type == B_COMPUTER_BLOCK || type == B_COPPER_WIRE || type == B_COPPER_WIRE_LIT) continue;
        const TabKind k = tabKind(type);
        // The count goes up before a camera's or handycam's own name replaces the label. With a
        // named camera met first and one without a record second, the second is "CAM-2", not
        // "CAM-1".
        std::string label = std::string(k.prefix) + "-" + std::to_string(++counters[k.prefix]);
        if (type == B_CAMERA) {
            auto cam = cameras.find(pos);
            if (cam != cameras.end()) label = cam->second.name;
        } else if (type == B_HANDYCAM) {
            auto hc = handycams.find(pos);
            if (hc != handycams.end()) label = hc->second.name;
        }
        periphTabs.push_back({label, k.kind, pos, type});
    }
}

// Returns true when the click was used, by a panel, a camera view, a terminal or an arcade
// request; false leaves the block to its own actions.
bool Circuitry::tryOpenPeriphUI(glm::ivec3 pos, BlockType type) {
    // A request lives only as long as the click that made it: only E takes
    // it, so a right press must not leave one behind for a later E.
    arcadeRequest = false;
    auto openPanel = [&](BlockType kind) {
        periphOpen = true;
        periphPos = pos;
        periphType = kind;
    };
    if (type == B_TELEVISION) {
        auto net = networkIds.find(pos);
        // A television outside any network has no computer or cabinet to stand for, so it shows
        // its own panel.
        if (net == networkIds.end()) {
            openPanel(B_TELEVISION);
            return true;
        }
        // The first computer or cabinet met on the television's network wins. With both present
        // the registry's order decides, not the distance.
        for (const auto& [p, kind] : blockTypes) {
            if (kind != B_COMPUTER_BLOCK && kind != B_ARCADE_CABINET) continue;
            auto n = networkIds.find(p);
            if (n == networkIds.end() || n->second != net->second) continue;
            if (kind == B_ARCADE_CABINET) {
                // The game is not started here: the request waits until takeArcadeStart collects
                // it.
                arcadeRequest = true;
                arcadeRequestPos = p;
                periphOpen = false;
                return true;
            }
            const glm::ivec3 computer = p;  // rebuildNetworks may rehash the registry
            terminalOpen = true;
            terminalPos = computer;
            // A computer block may be registered without a record. It gets one here, and the
            // networks are rebuilt before its IP is read. The loop must not go on after that, as
            // its iterators may no longer hold; the return below sees to it.
            if (!computers.count(computer)) {
                computers[computer].pos = computer;
                rebuildNetworks();
            }
            terminalIp = computers[computer].ip;
            // The banner is written only into an empty terminal, so earlier output survives
            // reopening.
            if (terminalLines.empty()) {
                const std::string rule = "==============================================";
                terminalLines = {rule, "  Cobaltix Terminal v1.0  [via TV]",
                                 "  IP: " + (terminalIp.empty() ? std::string("(unassigned)") : terminalIp),
                                 "  Type 'help' for available commands.", rule};
            }
            terminalInput.clear();
            terminalTab = 0;
            // Must follow the setting of terminalPos and terminalIp, since the list is built from
            // both.
            rebuildPeriphTabs();
            periphOpen = false;
            return true;
        }
        openPanel(B_TELEVISION);
        return true;
    }
    if (type == B_CAMERA) {
        auto cam = cameras.find(pos);
        // An enabled camera shows its picture instead of a panel; one that is disabled or has no
        // record falls through to the panel.
        if (cam != cameras.end() && cam->second.enabled) {
            cameraViewOpen = true;
            cameraViewName = cam->second.name;
            periphOpen = false;
            return true;
        }
        openPanel(type);
        cameraViewOpen = false;
        return true;
    }
    if (!panelKind(type)) return false;
    openPanel(type);
    cameraViewOpen = false;
    return true;
}

// A request can be taken once: the flag is cleared with the read, so a second call returns false.
// The cabinet is written only on true.
bool Circuitry::takeArcadeStart(glm::ivec3& cabinet) {
    if (!arcadeRequest) return false;
    arcadeRequest = false;
    cabinet = arcadeRequestPos;
    return true;
}

// Returns the kind the block has after the switch, which both callers store in place of their old
// one. Kinds other than lamps and levers come back unchanged.
BlockType Circuitry::switchPeripheral(glm::ivec3 pos, BlockType type) {
    if (type == B_LEVER_BLOCK || type == B_LEVER_ACTIVE) {
        // The stored state decides, not the type passed in. A lever without an entry gets one that
        // starts as false, so its first switch turns it on.
        bool& on = leverStates[pos];
        on = !on;
        const BlockType now = on ? B_LEVER_ACTIVE : B_LEVER_BLOCK;
        setKind(pos, now);
        if (on)
            propagateSignal(pos, "");
        else
            deactivateNetwork(pos);
        return now;
    }
    if (type == B_COPPER_LAMP || type == B_COPPER_LAMP_LIT) {
        // The registry knows whether the lamp is lit now; a tab's type may be
        // older than that.
        const BlockType kind = kindAt(pos);
        auto timer = activationTimers.find(pos);
        // A running timer counts as lit even when the registered kind is still the unlit lamp, so
        // the press then turns it off.
        const bool lit = kind == B_COPPER_LAMP_LIT || timer != activationTimers.end();
        if (!lit) {
            propagateSignal(pos, "");
            return kindAt(pos);
        }
        // A lever's power is permanent: the wires it lit go dark with the lamp.
        const bool leverLit = timer != activationTimers.end() && timer->second < 0.0f;
        // The timer was examined before this call because deactivateBlock may drop its entry. A
        // negative time marks a lever's power: at -1 the whole network is switched off, at 0.5
        // only this lamp.
        deactivateBlock(pos);
        if (leverLit) deactivateNetwork(pos);
        return kindAt(pos);
    }
    return type;
}

void Circuitry::pressPeriphTab(PeriphTab& tab) {
    const glm::ivec3 pos = tab.pos;
    if (tab.kind == "lamp" || tab.kind == "lever") {
        // Storing the new kind keeps the tab right without rebuilding the list.
        tab.type = switchPeripheral(pos, tab.type);
    } else if (tab.kind == "button") {
        propagateSignal(pos, "");
        buttonTimers[pos] = 1.0f;
    } else if (tab.kind == "trigger") {
        auto cmd = triggerCommands.find(pos);
        // A trigger without a stored command still fires, with an empty one, as a button does.
        propagateSignal(pos, cmd == triggerCommands.end() ? std::string() : cmd->second);
    } else if (tab.kind == "camera") {
        auto cam = cameras.find(pos);
        if (cam != cameras.end()) cam->second.enabled = !cam->second.enabled;
    } else if (tab.kind == "handycam") {
        toggleHandycamRecording(pos);
    }
}

// Acts on the position and kind that openPanel stored, with the same effects as pressPeriphTab. A
// camera has no case here, so it is enabled and disabled from its tab only.
void Circuitry::pressPeripheralButton() {
    const glm::ivec3 pos = periphPos;
    switch (periphType) {
        case B_COPPER_LAMP:
        case B_COPPER_LAMP_LIT:
        case B_LEVER_BLOCK:
        case B_LEVER_ACTIVE: periphType = switchPeripheral(pos, periphType); break;
        case B_TRIGGER_BLOCK: {
            auto cmd = triggerCommands.find(pos);
            propagateSignal(pos, cmd == triggerCommands.end() ? std::string() : cmd->second);
            break;
        }
        case B_BUTTON_BLOCK:
            propagateSignal(pos, "");
            buttonTimers[pos] = 1.0f;
            break;
        case B_HANDYCAM: toggleHandycamRecording(pos); break;
        default: break;
    }
}
