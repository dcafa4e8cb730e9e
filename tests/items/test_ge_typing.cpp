// What the exchange's typed fields and the shop owner's price take, a
// character at a time, at their limits.
#include <gtest/gtest.h>

#include <string>

#include "items/exchange/ge_typing.h"
#include "items/shop/shop_rules.h"

namespace {

// One row asks a field's rule whether it accepts one more character after the text already there.
// The rule gets the text before the character is added, so a limit shows as a refusal at full
// length.
struct TypedCase {
    const char* field;
    bool (*takes)(const std::string&, char);
    std::string text;
    char typed;
    bool taken;
};

TEST(TypedFieldRules, EachFieldTakesUpToItsLimit) {
    // The two strings sit on either side of the limit: 31 characters take one more, 32 do not.
    const std::string search31(31, 's'), search32(32, 's');
    // Limits are tested in pairs, the last accepted length and the first refused one. For the
    // price, whole digits and decimals are counted apart: 99999 refuses a digit but takes a dot,
    // and 99999.999 still takes its fourth decimal.
    const TypedCase cases[] = {
        {"search below its limit", geSearchTakes, search31, 'a', true},
        {"search at its limit", geSearchTakes, search32, 'a', false},
        {"search takes any printable", geSearchTakes, "iron", ' ', true},
        {"quantity: five digits take a sixth", geQtyTakes, "99999", '9', true},
        {"quantity: six digits take no seventh", geQtyTakes, "999999", '9', false},
        {"quantity: no dot", geQtyTakes, "12", '.', false},
        {"quantity: no letter", geQtyTakes, "", 'x', false},
        {"price: four whole digits take a fifth", gePriceTakes, "9999", '9', true},
        {"price: five whole digits take no sixth", gePriceTakes, "99999", '9', false},
        {"price: five whole digits take the dot", gePriceTakes, "99999", '.', true},
        {"price: one dot only", gePriceTakes, "1.5", '.', false},
        {"price: three decimals take a fourth", gePriceTakes, "99999.999", '9', true},
        {"price: four decimals take no fifth", gePriceTakes, "0.0109", '9', false},
        {"price: no letter", gePriceTakes, "1", 'e', false},
        {"shop price: four digits take a fifth", shopPriceTakes, "9999", '9', true},
        {"shop price: five digits take no sixth", shopPriceTakes, "99999", '9', false},
        {"shop price: whole gold only", shopPriceTakes, "5", '.', false},
    };
    for (const TypedCase& c : cases) EXPECT_EQ(c.takes(c.text, c.typed), c.taken) << c.field;
}

}  // namespace
