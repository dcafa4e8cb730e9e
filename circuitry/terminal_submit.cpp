// Enter in the open terminal: the echo, the replay to the other players, the
// local run and the screen text the televisions show.
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_rules.h"
#include "circuitry/terminal_limits.h"
#include "edit/interact_hooks.h"
#include "net/packets.h"

void Circuitry::terminalSubmit() {
    using namespace terminal_limits;
    if (!terminalOpen) return;
    const std::string line = std::move(terminalInput);
    terminalInput.clear();
    terminalLines.push_back("> " + line);
    if (!line.empty()) {
        // The other machines find the computer by its position: their
        // networks, and so the addresses, may be numbered differently.
        if (replaysToPeers(line)) {
            const Bytes pkt = encodeCircuitCommand(
                PktCircuitCommand{terminalIp + "\t" + line, std::array<int32_t, 3>{terminalPos.x, terminalPos.y, terminalPos.z}});
            interactSend(pkt.data(), pkt.size());
        }
        auto it = computers.find(terminalPos);
        const std::string reply = it == computers.end() ? "ERROR: Computer not found (IP: " + terminalIp + ")"
                                                        : runCommand(it->second, terminalIp, line);
        size_t start = 0;
        while (start < reply.size()) {
            const size_t nl = reply.find('\n', start);
            if (nl == std::string::npos) {
                terminalLines.push_back(reply.substr(start));
                break;
            }
            terminalLines.push_back(reply.substr(start, nl - start));
            start = nl + 1;
        }
    }
    if (terminalLines.size() > OUTPUT_LINES)
        terminalLines.erase(terminalLines.begin(),
                            terminalLines.begin() + static_cast<std::ptrdiff_t>(terminalLines.size() - OUTPUT_LINES));
    if (line.empty()) return;
    std::string screen;
    const size_t from = terminalLines.size() > SCREEN_LINES ? terminalLines.size() - SCREEN_LINES : 0;
    for (size_t i = from; i < terminalLines.size(); ++i) screen += terminalLines[i] + "\n";
    terminalLastOutput[terminalPos] = screen;
    if (posToIp.count(terminalPos) && !televisions.empty()) g_circuitryRules.tvBroadcast(*this, terminalPos, screen);
}
