#include "world/dir_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> listWithExtension(const std::string& dir, const std::string& ext, bool bareNameCounts) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    const fs::directory_iterator end;
    while (!ec && it != end) {
        const fs::path& p = it->path();
        // By the name's own ending: the path library gives a name that is
        // only a dot and the extension (".vcs") no extension at all.
        const std::string name = p.filename().string();
        const size_t least = bareNameCounts ? ext.size() : ext.size() + 1;
        if (name.size() >= least && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            out.push_back(p.string());
        it.increment(ec);
    }
    std::sort(out.begin(), out.end());
    return out;
}
