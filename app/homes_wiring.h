#pragma once
#include <string>
#include <vector>

// Homes in the running game: the lock step reads the guests of a home from
// the build groups.
std::vector<std::string> homeGroupMembers(const std::string& group);
