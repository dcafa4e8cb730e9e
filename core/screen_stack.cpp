#include "core/screen_stack.h"

#include <algorithm>

void ScreenStack::open(ScreenId s) {
    // Kept in drawing order: the new screen goes above every screen drawn
    // before it and under every screen drawn after it.
    const auto at = std::lower_bound(open_.begin(), open_.end(), s);
    if (at != open_.end() && *at == s) return;
    open_.insert(at, s);
}

void ScreenStack::close(ScreenId s) {
    const auto at = std::find(open_.begin(), open_.end(), s);
    if (at != open_.end()) open_.erase(at);
}

void ScreenStack::closeAll() { open_.clear(); }

bool ScreenStack::isOpen(ScreenId s) const { return std::find(open_.begin(), open_.end(), s) != open_.end(); }

std::optional<ScreenId> ScreenStack::top() const {
    if (open_.empty()) return std::nullopt;
    return open_.back();
}

ScreenStack& screenStack() {
    static ScreenStack stack;
    return stack;
}
