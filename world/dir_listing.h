#pragma once
#include <string>
#include <vector>

// Every entry directly in `dir` whose extension is exactly `ext` (case
// matters), as the walk yields its path, sorted byte-wise; an unreadable
// folder gives what was found so far.
std::vector<std::string> listWithExtension(const std::string& dir, const std::string& ext);
