#pragma once
#include <functional>

// A panel hook the app has not wired (a test, a tool) answers no.
inline bool hookSaysYes(const std::function<bool()>& f) { return f && f(); }
