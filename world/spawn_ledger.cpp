/*
 * Keeps a mutex-guarded set of structure keys. claim tests and inserts under one lock, so when
 * several threads race for a new key exactly one gets true.
 */
#include "world/spawn_ledger.h"

#include <algorithm>
#include <tuple>

bool SpawnLedger::claim(const StructureKey& k) {
    std::lock_guard<std::mutex> lk(mutex_);
    return keys_.insert(k).second;
}

bool SpawnLedger::contains(const StructureKey& k) const {
    std::lock_guard<std::mutex> lk(mutex_);
    return keys_.count(k) != 0;
}

size_t SpawnLedger::size() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return keys_.size();
}

void SpawnLedger::clear() {
    std::lock_guard<std::mutex> lk(mutex_);
    keys_.clear();
}

void SpawnLedger::replace(const std::vector<StructureKey>& keys) {
    // Built before locking, so the lock covers just the swap; the old keys are freed after it is
    // released. Duplicates collapse.
    std::unordered_set<StructureKey, StructureKeyHash> fresh(keys.begin(), keys.end());
    std::lock_guard<std::mutex> lk(mutex_);
    keys_.swap(fresh);
}

std::vector<StructureKey> SpawnLedger::sortedKeys() const {
    std::vector<StructureKey> out;
    {
        std::lock_guard<std::mutex> lk(mutex_);
        out.assign(keys_.begin(), keys_.end());
    }
    // Set order is unspecified, so the copy is sorted, outside the lock.
    std::sort(out.begin(), out.end(), [](const StructureKey& a, const StructureKey& b) {
        return std::tie(a.kind, a.anchor.x, a.anchor.y, a.anchor.z) <
               std::tie(b.kind, b.anchor.x, b.anchor.y, b.anchor.z);
    });
    return out;
}
