/*
 * Caches construct definitions by key under one mutex, with null standing for a failed one.
 * Callers share ownership, so a definition they hold outlives its replacement or a clear.
 */
#include "world/constructs/construct_store.h"

#include "world/constructs/construct_loader.h"

ConstructStore::Kept ConstructStore::get(const std::string& key) {
    std::lock_guard<std::mutex> lk(mutex_);
    auto it = defs_.find(key);
    if (it != defs_.end()) return it->second;
    auto def = std::make_shared<ConstructDef>();
    Kept k;
    // The lock stays held during the load, so two threads cannot read the same file twice. A
    // failure is kept as well and not retried.
    if (ConstructLoader::load(key, *def)) k = std::move(def);
    defs_.emplace(key, k);
    return k;
}

std::map<std::string, ConstructStore::Kept> ConstructStore::kept() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return defs_;
}

bool ConstructStore::install(const std::string& key, const ConstructDef* def) {
    const bool usable = def && constructUsable(*def);
    Kept k = usable ? std::make_shared<const ConstructDef>(*def) : nullptr;
    std::lock_guard<std::mutex> lk(mutex_);
    defs_[key] = std::move(k);
    return usable;
}

void ConstructStore::clear() {
    std::lock_guard<std::mutex> lk(mutex_);
    defs_.clear();
}
