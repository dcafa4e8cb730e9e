// The exchange offers file: exact lines, full-precision round trips, and a
// reader that drops every damaged line while keeping the good ones.
#include <gtest/gtest.h>

#include <filesystem>

#include "items/exchange/ge_file.h"
#include "items/item_defs.h"
#include "world/block_type.h"
#include "world/persistence/temp_dir.h"

namespace {

using Offer = PlayerInventory::GEOffer;

Offer offer(int id, int itemIndex, int total, double price) {
    Offer o;
    o.id = id;
    o.name = "LocalPlayer";
    o.itemIndex = itemIndex;
    o.qtyTotal = total;
    o.price = price;
    o.isBuy = false;
    return o;
}

void expectSame(const Offer& a, const Offer& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.itemIndex, b.itemIndex);
    EXPECT_EQ(a.qtyTotal, b.qtyTotal);
    EXPECT_EQ(a.qtyFilled, b.qtyFilled);
    EXPECT_EQ(a.price, b.price);  // bit for bit
    EXPECT_EQ(a.isBuy, b.isBuy);
    EXPECT_EQ(a.btcToCollect, b.btcToCollect);
    EXPECT_EQ(a.itemsToCollect, b.itemsToCollect);
    EXPECT_EQ(a.cancelled, b.cancelled);
}

const char* GOOD = "3|LocalPlayer|86|20|0|0.05|0|0|0|0";

}  // namespace

TEST(GEFile, SpeedPotionOfferIsWrittenAsOneExactLine) {
    const std::vector<Offer> offers{offer(3, IT_SPEED_POTION, 20, 0.05), Offer{}};
    EXPECT_EQ(formatGEOffers(offers, 4), std::string("GE_OFFERS:1\n") + GOOD + "\nGE_NEXT_ID:4\n");
}

TEST(GEFile, RoundTripKeepsEveryFieldToFullPrecision) {
    Offer buy = offer(7, 177 + B_STONE, 64, 0.1 + 0.2);
    buy.isBuy = true;
    buy.qtyFilled = 30;
    buy.itemsToCollect = 30;
    Offer sold = offer(9, IT_COIN, 50, 1.5e-05);
    sold.qtyFilled = 50;
    sold.btcToCollect = 1.0 / 3.0;
    sold.cancelled = true;
    const std::vector<Offer> in{buy, Offer{}, sold};
    std::vector<Offer> out{offer(1, 1, 1, 1.0)};
    int next = 1;
    ASSERT_TRUE(parseGEOffers(formatGEOffers(in, 12), out, next));
    ASSERT_EQ(out.size(), 2u);  // the empty row is not written
    expectSame(out[0], buy);
    expectSame(out[1], sold);
    EXPECT_EQ(next, 12);
}

// Each bad line sits between two good ones; only the bad line goes.
TEST(GEFile, DamagedLinesAreDroppedAndTheOthersKept) {
    const struct {
        const char* what;
        const char* line;
    } bad[] = {
        {"item index past the blocks", "5|LocalPlayer|9999|20|0|0.05|0|0|0|0"},
        {"negative item index", "5|LocalPlayer|-5|20|0|0.05|0|0|0|0"},
        {"item with no name", "5|LocalPlayer|149|20|0|0.05|0|0|0|0"},
        {"negative total", "5|LocalPlayer|86|-20|0|0.05|0|0|0|0"},
        {"negative filled", "5|LocalPlayer|86|20|-1|0.05|0|0|0|0"},
        {"filled beyond total", "5|LocalPlayer|86|20|21|0.05|0|0|0|0"},
        {"negative items to collect", "5|LocalPlayer|86|20|0|0.05|0|0|-3|0"},
        {"price nan", "5|LocalPlayer|86|20|0|nan|0|0|0|0"},
        {"price infinite", "5|LocalPlayer|86|20|0|inf|0|0|0|0"},
        {"negative price", "5|LocalPlayer|86|20|0|-0.05|0|0|0|0"},
        {"currency nan", "5|LocalPlayer|86|20|0|0.05|0|nan|0|0"},
        {"negative currency", "5|LocalPlayer|86|20|0|0.05|0|-1|0|0"},
        {"truncated line", "5|LocalPlayer|86|20"},
        {"empty last field", "5|LocalPlayer|86|20|0|0.05|0|0|0|"},
        {"not a number", "5|LocalPlayer|abc|20|0|0.05|0|0|0|0"},
        {"integer overflow", "5|LocalPlayer|86|99999999999|0|0.05|0|0|0|0"},
        {"empty line", ""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string("GE_OFFERS:3\n") + GOOD + "\n" + c.line +
                                 "\n4|LocalPlayer|178|64|10|2|1|0.5|10|0\nGE_NEXT_ID:6\n";
        std::vector<Offer> out;
        int next = 1;
        ASSERT_TRUE(parseGEOffers(text, out, next));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].id, 3);
        EXPECT_EQ(out[1].id, 4);
        EXPECT_EQ(out[1].itemIndex, 178);
        EXPECT_TRUE(out[1].isBuy);
        EXPECT_EQ(next, 6);  // the bad line still counted toward N
    }
}

TEST(GEFile, HeaderAndNextIdCases) {
    std::vector<Offer> keep{offer(1, IT_COIN, 5, 1.0)};
    int next = 2;
    // Not an exchange file: nothing changes.
    for (const char* text : {"", "GARBAGE\n", "GE_OFFER:1\n"}) {
        EXPECT_FALSE(parseGEOffers(text, keep, next));
        EXPECT_EQ(keep.size(), 1u);
        EXPECT_EQ(next, 2);
    }
    // A count without a number means no offers; the next id is still read.
    ASSERT_TRUE(parseGEOffers("GE_OFFERS:x\nGE_NEXT_ID:9\n", keep, next));
    EXPECT_TRUE(keep.empty());
    EXPECT_EQ(next, 9);
    // Three announced, two present: the next-id line is taken as the third
    // offer line, skipped, and the next id stays as it was.
    std::vector<Offer> out;
    next = 20;
    ASSERT_TRUE(parseGEOffers(std::string("GE_OFFERS:3\n") + GOOD + "\n" + GOOD + "\nGE_NEXT_ID:50\n", out, next));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(next, 20);
    // A next id at or below one in use would post a duplicate id.
    next = 1;
    ASSERT_TRUE(parseGEOffers(std::string("GE_OFFERS:1\n") + GOOD + "\nGE_NEXT_ID:2\n", out, next));
    EXPECT_EQ(next, 4);
    // Windows line ends and a missing final newline are read alike.
    ASSERT_TRUE(parseGEOffers(std::string("GE_OFFERS:1\r\n") + GOOD + "\r\nGE_NEXT_ID:8", out, next));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].cancelled, false);
    EXPECT_EQ(next, 8);
}

TEST(GEFile, SaveAndLoadBesideTheWorld) {
    TempDir dir;
    const std::string path = dir.file("w.dmw.ge");
    PlayerInventory::geOffers = {offer(1, IT_SPEED_POTION, 20, 0.05)};
    PlayerInventory::geNextOfferId = 2;
    ASSERT_TRUE(PlayerInventory::saveGEOffers(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    PlayerInventory::geOffers.clear();
    PlayerInventory::geNextOfferId = 1;
    PlayerInventory::geSelectedSlot = 40;
    PlayerInventory::loadGEOffers(path);
    ASSERT_EQ(PlayerInventory::geOffers.size(), 2u);  // the offer and the trailing empty row
    EXPECT_EQ(PlayerInventory::geOffers[0].itemIndex, IT_SPEED_POTION);
    EXPECT_EQ(PlayerInventory::geOffers[1].itemIndex, 0);
    EXPECT_EQ(PlayerInventory::geNextOfferId, 2);
    EXPECT_EQ(PlayerInventory::geSelectedSlot, 1);

    // A missing or foreign file leaves the offers alone.
    PlayerInventory::loadGEOffers(dir.file("absent.ge"));
    writeFile(dir.file("foreign.ge"), "hello\n");
    PlayerInventory::loadGEOffers(dir.file("foreign.ge"));
    EXPECT_EQ(PlayerInventory::geOffers.size(), 2u);

    // Another world starts empty; its missing file then keeps it so.
    PlayerInventory::geReset();
    PlayerInventory::loadGEOffers(dir.file("other.ge"));
    EXPECT_TRUE(PlayerInventory::geOffers.empty());
    EXPECT_EQ(PlayerInventory::geNextOfferId, 1);

    // A save that cannot be written fails and leaves nothing half-written.
    EXPECT_FALSE(PlayerInventory::saveGEOffers(dir.file("no/such/dir/x.ge")));
    PlayerInventory::geOffers.clear();
    PlayerInventory::geNextOfferId = 1;
    PlayerInventory::geSelectedSlot = 0;
}

// An offered item's upgrades and a mod's block come back from the file; a
// line written by an older game, or one whose extras are damaged, still loads.
TEST(GEFile, UpgradesAndModBlocksSurviveTheFile) {
    Offer sword = offer(4, IT_MITHRIL_SWORD, 1, 0.5);
    sword.extras.upgradeLevel = 3;
    sword.extras.imbueBits = 1u << 5;
    sword.extras.enchants[1] = {ENCHANT_SHARP, 2};
    sword.extras.badge = 4;
    Offer wand = offer(5, IT_LEGENDARY_WAND, 1, 2.0);
    wand.extras.gems[0] = IT_DIAMOND;
    wand.extras.gemCount = 1;
    setSpellName(wand.extras.spellName, "Storm | of Ages");
    g_dynBlockNames = {"Mod Glass", "Mod Lamp"};
    const Offer modBlock = offer(6, 177 + BUILTIN_BLOCK_COUNT + 1, 30, 0.01);
    std::vector<Offer> out;
    int next = 1;
    const std::string text = formatGEOffers({sword, wand, modBlock}, 7);
    const bool parsed = parseGEOffers(text, out, next);
    g_dynBlockNames.clear();
    ASSERT_TRUE(parsed);
    ASSERT_EQ(out.size(), 3u);
    expectSame(out[0], sword);
    EXPECT_TRUE(out[0].extras.stacksWith(sword.extras));
    EXPECT_EQ(out[0].extras.badge, 4);
    EXPECT_TRUE(out[1].extras.stacksWith(wand.extras));
    EXPECT_STREQ(out[1].extras.spellName, "Storm | of Ages");
    expectSame(out[2], modBlock);

    // Without the mod its block is unknown and the line is dropped as before.
    ASSERT_TRUE(parseGEOffers(text, out, next));
    EXPECT_EQ(out.size(), 2u);

    const struct {
        const char* what;
        const char* line;
        int upgrade;
    } cases[] = {
        {"older line without extras", GOOD, 0},
        {"extras cut short", "3|LocalPlayer|86|20|0|0.05|0|0|0|0|0 0 3", 0},
        {"extras out of range", "3|LocalPlayer|86|20|0|0.05|0|0|0|0|-5 99 5000 0 9 200 0 0 0 77 1 0 0 0 0|x", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(parseGEOffers(std::string("GE_OFFERS:1\n") + c.line + "\nGE_NEXT_ID:4\n", out, next));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].qtyTotal, 20);
        EXPECT_FALSE(out[0].cancelled);
        EXPECT_EQ(out[0].extras.upgradeLevel, c.upgrade);
        EXPECT_LE(out[0].extras.badge, 15);
        EXPECT_LE(out[0].extras.gemCount, MAX_GEMS);
        EXPECT_EQ(out[0].extras.gems[0], 0);
        EXPECT_EQ(out[0].extras.enchants[0].type, 0);
    }
}
