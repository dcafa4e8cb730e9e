#pragma once

// The two kinds of periodic timer the frame uses.

// Game time: accumulates the frame's dt (so slow motion slows it) and fires
// when it reaches its period, then starts again from 0.
struct GameTimer {
    float period;
    float accum = 0.0f;
    explicit GameTimer(float p) : period(p) {}
    bool tick(float dt) {
        accum += dt;
        if (accum < period) return false;
        accum = 0.0f;
        return true;
    }
};

// Wall-clock send stamp: network traffic keeps its pace in slow motion.
// Fires when more than (or, with atLeast, at least) the period has passed
// since the last firing, and remembers the time.
struct SendStamp {
    double period;
    bool atLeast;
    double last = 0.0;
    SendStamp(double p, bool inclusive) : period(p), atLeast(inclusive) {}
    bool due(double now) {
        const double gap = now - last;
        if (atLeast ? gap < period : gap <= period) return false;
        last = now;
        return true;
    }
};
