#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "items/player_inventory.h"

// The exchange offers beside a saved world, as text:
//   GE_OFFERS:<N>
//   N lines id|name|itemIndex|qtyTotal|qtyFilled|price|isBuy|btcToCollect|itemsToCollect|cancelled
//   GE_NEXT_ID:<next offer id>
// Empty rows (item index 0) are not written. Prices keep full precision.
std::string formatGEOffers(const std::vector<PlayerInventory::GEOffer>& offers, int nextId);

// Reads that text. False, with nothing changed, when the first line is not
// "GE_OFFERS:". Otherwise offers is replaced by the good lines (a bad line is
// dropped and still counts toward N) and nextId is set from "GE_NEXT_ID:"
// when present, never at or below an id already in use.
bool parseGEOffers(std::string_view text, std::vector<PlayerInventory::GEOffer>& offers, int& nextId);

// Whether a read offer can be trusted: a known item or block (or an empty
// row), sensible quantities and finite, non-negative amounts.
bool geOfferSane(const PlayerInventory::GEOffer& o);
