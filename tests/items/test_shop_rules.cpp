// The shop's rules: the trading level a stock row asks for and the price a
// typed listing reads as.
#include <gtest/gtest.h>

#include "items/shop/shop_rules.h"

TEST(ShopRules, RowLevelsAndListingPrices) {
    EXPECT_EQ(shopRowLevel(0), 1);
    EXPECT_EQ(shopRowLevel(2), 1);
    EXPECT_EQ(shopRowLevel(3), 5);
    EXPECT_EQ(shopRowLevel(11), 5);
    EXPECT_EQ(shopRowLevel(12), 10);
    EXPECT_EQ(shopRowLevel(26), 10);
    struct Case {
        const char* text;
        int price;
    };
    for (const Case& c : {Case{"7.9", 7}, Case{"5", 5}, Case{"0", 0}, Case{"", 1}, Case{"abc", 1}, Case{"-3", 1},
                          Case{"nan", 1}, Case{"1e400", 1}, Case{"99999999999", 2147483647}})
        EXPECT_EQ(listingPrice(c.text), c.price) << c.text;
}
