#pragma once
#include <string>

class PlayerInventory;
class Player;
struct NPC;

// Merchant trade: the bag screen's "BUY:" + stock row and "SELL:" + bag slot
// carried out between the bag and the merchant whose shop is open.

// One request; returns its answer line, "" for a request that cannot be read
// or without a merchant. Coins leave the bag in slot order; a purchase is
// decided on a copy of the bag, so a COIN slot the payment empties counts as
// room and nothing has to be refunded.
std::string runMerchantCommand(const std::string& request, PlayerInventory& bag, NPC* merchant, Player* player);
// Answers the queued "BUY:" and "SELL:" requests in order; tradeMessage keeps
// the last answer.
void answerMerchantRequests(PlayerInventory& bag, NPC* merchant, Player* player);
