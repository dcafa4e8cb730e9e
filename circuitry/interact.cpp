// Right-click on a smart block: triggers fire, computers open their
// terminal, levers flip, buttons press and script terminals open the editor.
#include <optional>

#include "circuitry/circuitry.h"
#include "world/world.h"

// Answers true when the click was used up. A position in blockTypes is handled by its recorded
// kind, whatever `clicked` says. An unrecorded one is adopted first, so a false from the switch's
// default can still leave a new record behind.
bool Circuitry::tryInteract(glm::ivec3 pos, BlockType clicked) {
    // The click's own block change and the walk it starts re-mesh each
    // touched chunk once.
    std::optional<World::RemeshBatch> batch;
    if (world) batch.emplace(*world);
    BlockType kind;
    auto it = blockTypes.find(pos);
    if (it != blockTypes.end()) {
        kind = it->second;
    } else {
        if (!isCircuitryBlock(clicked)) return false;
        // A block the registry never heard of (it came with the world):
        // registered as it stands, keeping whatever record it already has.
        kind = clicked;
        if (readWorld) {
            const BlockType seen = readWorld->getBlock(pos.x, pos.y, pos.z);
            // The world's block wins over the clicked kind when the two differ, but only if it is
            // itself a circuitry block; otherwise `clicked` stands.
            if (isCircuitryBlock(seen)) kind = seen;
        }
        adopt(pos, kind);
        if (kind == B_COPPER_TORCH) propagateSignal(pos, "");
        // An adopted member has no network number until this runs. It comes before the switch, so
        // the signal or terminal below already finds the block numbered.
        if (isNetworkMember(kind)) rebuildNetworks();
    }
    switch (kind) {
        case B_TRIGGER_BLOCK: {
            auto cmd = triggerCommands.find(pos);
            propagateSignal(pos, cmd == triggerCommands.end() ? std::string() : cmd->second);
            return true;
        }
        case B_COMPUTER_BLOCK:
            openTerminal(pos);
            return true;
        case B_LEVER_BLOCK:
        case B_LEVER_ACTIVE: {
            // A lever with no entry gets one here, starting at false, so its first click switches
            // it on.
            bool& on = leverStates[pos];
            on = !on;
            setKind(pos, on ? B_LEVER_ACTIVE : B_LEVER_BLOCK);
            if (on)
                propagateSignal(pos, "");
            else
                deactivateNetwork(pos);
            return true;
        }
        case B_BUTTON_BLOCK:
            // Assigned, not added: a second press while the button is still down sets the timer
            // back to 1.0 instead of lengthening it to 2.0.
            buttonTimers[pos] = 1.0f;
            propagateSignal(pos, "");
            return true;
        case B_SCRIPT_TERMINAL:
            openScriptEditor(pos);
            return true;
        default:
            return false;
    }
}

void Circuitry::openTerminal(glm::ivec3 pos) {
    terminalOpen = true;
    terminalPos = pos;
    // Only a computer without a record needs the rebuild, since addresses are handed out there.
    // The record has to exist first, because rebuildNetworks gives addresses only to positions
    // found in `computers`. The address is read after it and may still be empty, which the banner
    // shows as unassigned.
    if (!computers.count(pos)) {
        computers[pos].pos = pos;
        rebuildNetworks();
    }
    terminalIp = computers[pos].ip;
    terminalLines = {
        "==============================================",
        "  Cobaltix Terminal v1.0",
        "  IP: " + (terminalIp.empty() ? std::string("(unassigned)") : terminalIp),
        "  Type 'help' for available commands.",
        "==============================================",
    };
    terminalInput.clear();
    terminalTab = 0;
    rebuildPeriphTabs();
}

void Circuitry::openScriptEditor(glm::ivec3 pos) {
    editorOpen = true;
    editorPos = pos;
    editorOutput.clear();
    // What its subscribed scripts printed while the editor was elsewhere.
    if (auto pending = pendingEventOutput.find(pos); pending != pendingEventOutput.end()) {
        editorOutput = std::move(pending->second);
        pendingEventOutput.erase(pending);
    }
    editorError.clear();
    editorLines.clear();
    auto src = scriptSources.find(pos);
    if (src != scriptSources.end()) {
        const std::string& s = src->second;
        size_t start = 0;
        // Splits at line feeds, and a closing one adds no empty row: "a\nb\n" gives "a" and "b",
        // as start reaches 4, the size, and the loop ends. An empty row in the middle is kept.
        while (start < s.size()) {
            const size_t nl = s.find('\n', start);
            if (nl == std::string::npos) {
                editorLines.push_back(s.substr(start));
                break;
            }
            editorLines.push_back(s.substr(start, nl - start));
            start = nl + 1;
        }
        // A stored but empty source opens as one blank row; the sample program appears only when
        // the position has no entry at all.
        if (editorLines.empty()) editorLines.push_back("");
    } else {
        editorLines = {"# Hello World",      "let i = 0",     "while i < 5 do", "  let msg = \"Line \" + i",
                       "  print msg",        "  let i = i + 1", "end",         "print \"Done!\""};
    }
    editorCursorLine = 0;
    editorLineText = editorLines.empty() ? std::string() : editorLines[0];
}

ComputerData* Circuitry::getComputerByIp(const std::string& ip) {
    auto it = ipToPos.find(ip);
    if (it == ipToPos.end()) return nullptr;
    auto c = computers.find(it->second);
    return c == computers.end() ? nullptr : &c->second;
}
