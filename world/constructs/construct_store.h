#pragma once
// The construct definitions a world generates with: each placement's file is
// read once, when first needed, and kept, so every chunk sees the same
// contents however the file changes later. A host hands its kept definitions
// to a joining player, who installs them under the same keys.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "world/constructs/construct_def.h"

class ConstructStore {
public:
    using Kept = std::shared_ptr<const ConstructDef>;  // null: the file was missing or refused

    // The definition kept under `key` (a placement's name, the file's path),
    // loading that file on first need. Any thread.
    Kept get(const std::string& key);
    // Everything kept so far, loaded or missing.
    std::map<std::string, Kept> kept() const;
    // Keeps `def` under `key` in place of whatever was there; a definition
    // that cannot be placed is kept as missing (false then).
    bool install(const std::string& key, const ConstructDef* def);
    // Forgets everything (another world).
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, Kept> defs_;
};
