#pragma once
#include <algorithm>

// A budget of `burst` at once, refilled at `rate` a second: what a player may
// send (or the host may log) before the rest waits. The first take starts the
// clock, so a bucket made long before its first use is still full then.
class TokenBucket {
public:
    TokenBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}
    // One from the budget at `now` (seconds of a steady clock); false when empty.
    bool take(double now) {
        if (!started_) {
            started_ = true;
            last_ = now;
        }
        tokens_ = std::min(burst_, tokens_ + std::max(0.0, now - last_) * rate_);
        last_ = now;
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

private:
    double rate_, burst_, tokens_;
    double last_ = 0.0;
    bool started_ = false;
};
