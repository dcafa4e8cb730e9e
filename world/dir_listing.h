#pragma once
#include <string>
#include <vector>

// Every entry directly in `dir` whose name ends in exactly `ext` (case
// matters; a name that is the extension alone, ".vcs", counts), as the walk
// yields its path, sorted byte-wise; an unreadable folder gives what was
// found so far.
std::vector<std::string> listWithExtension(const std::string& dir, const std::string& ext);
