#pragma once
#include <cstdint>

class Circuitry;
class Network;
struct PktCircuitCommand;

// How far from a computer a player may stand and still type at it: the
// reach of a block edit and a margin for a position that arrives late.
constexpr float TERMINAL_COMMAND_REACH = 6.0f + 2.0f;

// A terminal command typed on another machine (packet 14): runs it on the
// computer at the packet's position, with its reply discarded. Nothing runs
// for a text without a tab, a packet without a position, a position without
// a computer, a line longer than a terminal
// takes, a line that spends a wallet, or (on the host) a sender standing
// out of reach of the computer. True when it ran, so the host passes it on.
bool circuitCommandHandler(Circuitry& circuitry, const Network& net, uint32_t sender, const PktCircuitCommand& p);

// Puts the handler for this circuitry into the endpoint's type-14 slot.
void installCircuitCommandHandler(Network& net, Circuitry& circuitry);
