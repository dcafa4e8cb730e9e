#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Network;

// Host-owned console lines typed on a client: the client sends them as type
// 40; the host runs them for the sender's name and role and sends the
// answers back as type 41, which the client writes to its console.
inline constexpr size_t HOST_LINE_MAX_BYTES = 256;
inline constexpr int HOST_LINES_PER_SECOND = 5;
inline constexpr const char* HOST_LINE_TOO_LONG = "Dropped: a command line is at most 256 bytes";
inline constexpr const char* HOST_LINES_TOO_MANY = "Dropped: at most 5 command lines a second";

// Sends the lines to one joined player as one type-41 answer (joined by line
// feeds), which its console writes line by line.
void sendHostReply(Network& net, uint32_t to, const std::vector<std::string>& lines);

// The host's handler of type 40 and the client's of type 41 on this endpoint.
void installHostCommands(Network& net);
// The last step of a leave (see installNetworkHandlers): the leaver's line
// budget goes.
void forgetCommandBudget(uint32_t id);
// The console's way to the host (g_consoleHooks.sendToHost).
void installHostCommandWiring();
