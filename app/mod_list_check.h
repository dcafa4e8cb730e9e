#pragma once
#include <functional>
#include <string>
#include <vector>

class Network;

// Both sides of the join's mod check: the client compares the host's
// required mods with its own and answers with its list or leaves; the host
// compares the list a client answered with and kicks one that lacks a mod.
// ownMods gives this machine's loaded mods, in load order.
void installModListCheck(Network& net, std::function<std::vector<std::string>()> ownMods);

// The names of `required` that `have` lacks, in required's order (exact,
// case-sensitive, whole names).
std::vector<std::string> missingMods(const std::vector<std::string>& required, const std::vector<std::string>& have);
