#pragma once
#include <functional>

#include "script/script_subscription.h"

// The circuitry's upward seam: the script subscriptions belong to the mod
// loader above, which fills its slot at start-up. The circuitry's own device
// rules and shell rows are in circuitry/circuitry_rules.h.
struct CircuitryHooks {
    // The mod loader's table of script-event subscriptions, which the Script
    // Terminal's "/on" blocks fill and its editor counts; null when the game
    // has no mod loader (the answer until the loader fills it).
    std::function<ScriptSubscriptionMap*()> scriptSubscriptions = []() -> ScriptSubscriptionMap* { return nullptr; };
};

extern CircuitryHooks g_circuitryHooks;
