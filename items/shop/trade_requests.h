#pragma once
#include <string>
#include <utility>
#include <vector>

#include "items/player_inventory.h"

// Answers, in order, each queued trade request that `takes` accepts: the
// request goes into tradeMessage, `answer` replaces it there with the answer,
// and it leaves the queue. The others stay queued for their own step.
template <class Takes, class Answer>
void answerRequests(PlayerInventory& bag, const Takes& takes, const Answer& answer) {
    std::vector<std::string> queue = std::move(bag.tradeRequests);
    bag.tradeRequests.clear();
    for (std::string& r : queue) {
        if (!takes(r)) {
            bag.tradeRequests.push_back(std::move(r));
            continue;
        }
        bag.tradeMessage = std::move(r);
        answer(bag.tradeMessage);
    }
}

inline bool requestIs(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr int SHOP_SLOTS = 27;
// prefix + an index: the index when the rest is a whole decimal number below
// limit; false for anything else (a sign, letters, nothing, too large).
bool parseTradeCommand(const std::string& message, const char* prefix, int limit, int& index);
// "BUY:" + a row of the shop: every one of its 27 rows.
bool parseBuyCommand(const std::string& message, int& slot);
