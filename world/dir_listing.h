#pragma once
#include <string>
#include <vector>

// Every entry directly in `dir` whose name ends in exactly `ext` (case
// matters), as the walk yields its path, sorted byte-wise; an unreadable
// folder gives what was found so far. A name that is the extension alone
// counts only with `bareNameCounts`: a blueprint may be saved as ".vcs",
// while a world always has a name before its ".vxl".
std::vector<std::string> listWithExtension(const std::string& dir, const std::string& ext,
                                           bool bareNameCounts = false);
