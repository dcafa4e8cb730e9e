#pragma once
// A bag screen with the exchange open over a clean offer list, for the
// exchange's trade and panel tests.
#include <gtest/gtest.h>

#include "items/player_inventory.h"

// Someone else's offer: nothing filled, nothing to collect.
inline PlayerInventory::GEOffer geOffer(int itemIndex, int qty, double price, bool isBuy) {
    PlayerInventory::GEOffer o;
    o.id = 90;
    o.name = "Trader";
    o.itemIndex = itemIndex;
    o.qtyTotal = qty;
    o.price = price;
    o.isBuy = isBuy;
    return o;
}

struct ExchangeFixture : ::testing::Test {
    PlayerInventory inv;
    bool wallet = true;
    void SetUp() override {
        PlayerInventory::geOffers.clear();
        PlayerInventory::geNextOfferId = 1;
        PlayerInventory::geSelectedSlot = -1;
        inv.walletActive = [this] { return wallet; };
        inv.openExchange();  // leaves the trailing empty row
    }
    void TearDown() override {
        PlayerInventory::geOffers.clear();
        PlayerInventory::geNextOfferId = 1;
        PlayerInventory::geSelectedSlot = 0;
        PlayerInventory::geScrollRow = 0;
        PlayerInventory::geSearchStr.clear();
    }
};
