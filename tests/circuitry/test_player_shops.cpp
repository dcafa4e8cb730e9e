// Player shops: purchases that move money and goods together, the shops
// file, the shop command and who may manage a shop.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "items/player_inventory.h"
#include "support/temp_home.h"

namespace {

// Drives Circuitry's shop functions directly and checks replies, stock, prices, balances and the
// buyer's bag after each call. The Shops fixture puts one stocked shop at SHOP and gives BUYER a
// small balance; tests then change that shop through the pointer getShopChest returns and read it
// back the same way. A purchase reports through its reply string, where an empty one means
// success. ShopsFile adds a temporary folder for saving and loading, and the last tests go through
// cmdShop, which applies the owner check before a price or name changes.
const glm::ivec3 SHOP{5, 64, 5};
const std::string OWNER = "1OwnerAddr", BUYER = "1BuyerAddr";

// Opened in binary so line endings compare byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readWhole(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// GoogleTest builds a new fixture for each test, so shops, balances and bag never carry over
// between tests. Inside one test they do, which is why table-driven tests reset them by hand.
struct Shops : ::testing::Test {
    Circuitry c;
    PlayerInventory bag;
    Shops() {
        // Pins the clock that Circuitry reads through nowMs, so no result depends on when the
        // tests run.
        c.nowMs = [] { return int64_t{1000}; };
        stock();
    }
    // Clears the shops first because placeShop leaves an existing shop alone: without that, a
    // second call would keep a closed flag or changed price. It resets only the buyer's balance
    // and does not touch the bag, so a caller that needs those fresh must do it itself.
    void stock() {
        c.shops.clear();
        c.placeShop(SHOP, OWNER);
        // Points into c.shops, so a reference like this must not be kept across shops.clear() or
        // another stock() call.
        ShopChestData& s = *c.getShopChest(SHOP);
        s.slots[0] = ChestSlot{B_STONE, 3, IT_NONE};
        s.slots[1] = ChestSlot{B_AIR, 4, static_cast<ItemType>(7)};  // an item alone
        s.slots[2] = ChestSlot{B_DIRT, 10, IT_NONE};
        // Zero means no price set, so this slot has goods that cannot be bought. The other slots
        // keep the 10 that placeShop gave them.
        s.prices[2] = 0;
        // The fraction matters: the refusal message shows this as 12, so the amount is cut down,
        // not rounded to 13.
        c.balances[BUYER] = 12.75;
    }
    // Adds up all stacks of the block, so the result does not depend on how a purchase was spread
    // over bag slots.
    int bagCount(BlockType b) const {
        int n = 0;
        for (const BagSlot& s : bag.bag)
            if (!s.empty() && s.block == b) n += s.count;
        return n;
    }
    // Leaves neither a free slot nor a stack of another block with room, so bought stone has
    // nowhere to go. The block is set before cap() is asked, so the limit is taken from the slot's
    // new content.
    void fillBag() {
        for (BagSlot& s : bag.bag) {
            s.clear();
            s.block = B_GLASS;
            s.count = s.cap();
        }
    }
};

// The default name is built from x and z only; in "Shop--5_12" the second hyphen is the minus sign
// of -5.
TEST_F(Shops, PlacementNamesTheShopAndKeepsAnExistingOne) {
    c.placeShop({-5, 64, 12}, "");
    const ShopChestData* s = c.getShopChest({-5, 64, 12});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Shop--5_12");
    EXPECT_EQ(s->owner, "");
    EXPECT_TRUE(s->open);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(s->prices[i], 10);
    // Renamed before the second placement, so both the name and the owner would show an overwrite.
    c.getShopChest(SHOP)->name = "Mine";
    c.placeShop(SHOP, "someone else");
    EXPECT_EQ(c.getShopChest(SHOP)->name, "Mine");
    EXPECT_EQ(c.getShopChest(SHOP)->owner, OWNER);
}

// The refusals in the order the rule checks them; each leaves everything as it was.
TEST_F(Shops, RefusalsComeInOrderAndChangeNothing) {
    // One refused purchase: setup runs after the reset and may spoil the shop or bag, and withBag
    // false passes a null bag.
    struct Row {
        const char* what;
        std::function<void()> setup;
        glm::ivec3 pos;
        int slot, qty;
        bool withBag;
        std::string reply;
    };
    // Several rows break more than one rule, and the reply shows which is checked first. Five
    // units of slot 0 would cost 50, beyond the 12.75 held, yet stock is reported. Two units at
    // 2,000,000,000 cost 4,000,000,000, past the 32-bit limit of 2,147,483,647, and that is
    // reported before the short balance. The row without a bag asks for one unit at 10, which the
    // buyer can pay, so only the bag is lacking.
    const std::vector<Row> rows = {
        {"no shop", [] {}, {1, 1, 1}, 0, 1, true, "No shop at that location."},
        // Closed before slot and quantity are looked at.
        {"closed", [&] { c.getShopChest(SHOP)->open = false; }, SHOP, 99, -4, true, "This shop is closed."},
        {"slot 27", [] {}, SHOP, 27, 1, true, "Invalid slot."},
        {"slot -1", [] {}, SHOP, -1, 1, true, "Invalid slot."},
        {"quantity 0", [] {}, SHOP, 0, 0, true, "Invalid quantity."},
        {"item-only slot", [] {}, SHOP, 1, 1, true, "That slot is empty."},
        {"empty slot", [] {}, SHOP, 5, 1, true, "That slot is empty."},
        {"5 of 3", [] {}, SHOP, 0, 5, true, "Not enough stock (only 3 available)."},
        {"price 0", [] {}, SHOP, 2, 1, true, "This item has no price set."},
        {"12.75 for 20", [] {}, SHOP, 0, 2, true, "Insufficient Gold (need 20, have 12)."},
        {"past 32 bits", [&] { c.getShopChest(SHOP)->prices[0] = 2'000'000'000; }, SHOP, 0, 2, true,
         "That purchase costs more than any wallet can hold."},
        {"a terminal has no bag", [] {}, SHOP, 0, 1, false, "Buy at the shop chest."},
        {"full bag", [&] { fillBag(); }, SHOP, 0, 1, true, "No room in your bag."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Everything is rebuilt before setup, otherwise one row's closed shop, huge price or full
        // bag would decide the next row's reply.
        stock();
        c.balances = {{BUYER, 12.75}};
        for (BagSlot& s : bag.bag) s.clear();
        r.setup();
        // Copies, taken after setup, so the comparison below sees only what shopBuy itself
        // changed.
        const ShopChestData before = *c.getShopChest(SHOP);
        const std::vector<BagSlot> bagBefore(bag.bag, bag.bag + PlayerInventory::BAG_SLOTS);
        EXPECT_EQ(c.shopBuy(r.pos, r.slot, r.qty, BUYER, r.withBag ? &bag : nullptr), r.reply);
        const ShopChestData& after = *c.getShopChest(SHOP);
        EXPECT_EQ(after.open, before.open);
        for (int i = 0; i < 27; ++i) {
            EXPECT_EQ(after.slots[i].block, before.slots[i].block);
            EXPECT_EQ(after.slots[i].count, before.slots[i].count);
            EXPECT_EQ(after.prices[i], before.prices[i]);
        }
        // Comparing the whole map also catches a stray account: even a zero entry created for the
        // owner during a refused purchase would fail here.
        EXPECT_EQ(c.balances, (std::unordered_map<std::string, double>{{BUYER, 12.75}}));
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) {
            EXPECT_EQ(bag.bag[i].block, bagBefore[i].block);
            EXPECT_EQ(bag.bag[i].count, bagBefore[i].count);
        }
    }
}

// Three units at 7 cost 21, so the buyer goes from 100 to 79 and the owner gets 21. The emptied
// slot returns to air with no item, but its price stays for the next restock.
TEST_F(Shops, BuyingTheLastUnitsEmptiesTheSlotKeepsThePriceAndFillsTheBag) {
    c.balances[BUYER] = 100.0;
    c.getShopChest(SHOP)->prices[0] = 7;
    EXPECT_EQ(c.shopBuy(SHOP, 0, 3, BUYER, &bag), "");
    const ShopChestData& s = *c.getShopChest(SHOP);
    EXPECT_EQ(s.slots[0].block, B_AIR);
    EXPECT_EQ(s.slots[0].count, 0);
    EXPECT_EQ(s.slots[0].item, IT_NONE);
    EXPECT_EQ(s.prices[0], 7);
    EXPECT_EQ(bagCount(B_STONE), 3);
    EXPECT_DOUBLE_EQ(c.balances[BUYER], 79.0);
    EXPECT_DOUBLE_EQ(c.balances[OWNER], 21.0);
}

// When buyer and owner are the same account, the debit and the credit must both land on it: 50 -
// 20 + 20 = 50. The goods still move, two of the three stones going to the bag.
TEST_F(Shops, OwnerBuyingFromTheOwnShopAndAShopWithoutOwner) {
    c.balances[OWNER] = 50.0;
    EXPECT_EQ(c.shopBuy(SHOP, 0, 2, OWNER, &bag), "");
    EXPECT_DOUBLE_EQ(c.balances[OWNER], 50.0);  // paid and received the same 20
    EXPECT_EQ(c.getShopChest(SHOP)->slots[0].count, 1);
    EXPECT_EQ(bagCount(B_STONE), 2);

    // A shop whose owner is cleared still sells; the 10 paid is booked under that cleared owner
    // name instead of disappearing.
    c.getShopChest(SHOP)->owner.clear();
    c.balances[BUYER] = 30.0;
    EXPECT_EQ(c.shopBuy(SHOP, 0, 1, BUYER, &bag), "");
    EXPECT_DOUBLE_EQ(c.balances[""], 10.0);
    EXPECT_DOUBLE_EQ(c.balances[BUYER], 20.0);
}

// Over a run of purchases, successful and refused, no coin and no block is
// made or lost: the two balances keep their sum, and every kind's count in
// the shop and the bag together stays the same.
TEST_F(Shops, PurchasesConserveMoneyAndGoods) {
    ShopChestData& s = *c.getShopChest(SHOP);
    s.slots[3] = ChestSlot{B_GLASS, 64, IT_NONE};
    s.prices[3] = 3;
    s.slots[4] = ChestSlot{B_STONE, 20, IT_NONE};
    s.prices[4] = 1;
    c.balances = {{BUYER, 500.5}, {OWNER, 40.25}};
    // Counts units per block over shop and bag together. Slots with no units are skipped, because
    // a leftover zero entry would make two otherwise equal maps differ once a slot sells out. The
    // item-only slot holds air and is left out as well.
    auto total = [&] {
        std::map<int, int> n;
        for (const ChestSlot& k : c.getShopChest(SHOP)->slots)
            if (k.block != B_AIR && k.count > 0) n[k.block] += k.count;
        for (const BagSlot& b : bag.bag)
            if (!b.empty() && b.block != B_AIR) n[b.block] += b.count;
        return n;
    };
    const auto goods = total();
    const double money = c.balances[BUYER] + c.balances[OWNER];
    // Five of these succeed: slot 0 for 1, slot 3 for 64, slot 4 for 5 and then 15, slot 0 for 2.
    // The others ask for more than is left, hit the zero price, or find the slot sold out or
    // item-only. Stone in the bag ends at 1 + 5 + 15 + 2 = 23.
    const struct {
        int slot, qty;
    } buys[] = {{0, 1}, {3, 64}, {4, 5}, {0, 5}, {2, 1}, {4, 15}, {0, 2}, {4, 1}, {3, 1}, {1, 1}};
    int done = 0;
    for (const auto& b : buys) {
        // An empty reply is success, so the comparison adds 1 for each completed purchase.
        done += c.shopBuy(SHOP, b.slot, b.qty, BUYER, &bag).empty();
        EXPECT_EQ(total(), goods);
        EXPECT_DOUBLE_EQ(c.balances[BUYER] + c.balances[OWNER], money);
    }
    EXPECT_EQ(done, 5);
    EXPECT_EQ(bagCount(B_GLASS), 64);
    EXPECT_EQ(bagCount(B_STONE), 23);
}

TEST_F(Shops, SetPriceAndSyncInventory) {
    // A slot outside 0 to 26, or a position without a shop, is ignored silently. The loop below
    // proves no price moved; slot 2 is 0 from stock().
    c.shopSetPrice(SHOP, 27, 100);
    c.shopSetPrice(SHOP, -1, 100);
    c.shopSetPrice({0, 0, 0}, 0, 100);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(c.getShopChest(SHOP)->prices[i], i == 2 ? 0 : 10);
    // Negative prices are stored as 0, which buyers then see as no price set.
    c.shopSetPrice(SHOP, 4, -5);
    EXPECT_EQ(c.getShopChest(SHOP)->prices[4], 0);
    c.shopSetPrice(SHOP, 4, 33);
    EXPECT_EQ(c.getShopChest(SHOP)->prices[4], 33);
    std::array<ChestSlot, 27> stock{};
    stock[8] = ChestSlot{B_GLASS, 9, IT_NONE};
    // Syncing replaces all 27 slots, so those left at their defaults become empty, slot 0 among
    // them. Prices are kept apart from the goods and survive.
    c.shopSyncInventory(SHOP, stock);
    EXPECT_EQ(c.getShopChest(SHOP)->slots[8].count, 9);
    EXPECT_EQ(c.getShopChest(SHOP)->slots[0].count, 0);
    EXPECT_EQ(c.getShopChest(SHOP)->prices[4], 33);
}

// ---- The shops file ----

struct ShopsFile : Shops {
    // Must stay declared above path, since members are initialised in declaration order and path
    // is built from home.root.
    TempHome home{"dm_shops_"};
    std::string path = (home.root / "w.vxl.shops").string();
};

TEST_F(ShopsFile, RoundTripKeepsEveryField) {
    // Negative and large coordinates and a blank owner field must all survive the text format.
    c.placeShop({-7, 3, 900000}, "");
    ShopChestData& a = *c.getShopChest(SHOP);
    a.name = "Corner Store";
    a.open = false;
    a.prices[26] = -3;  // a file keeps what it was given
    // Slot 26 is the last one, so a loop that stops short when writing or reading would lose this
    // stack or its price.
    a.slots[26] = ChestSlot{static_cast<BlockType>(500), 2, IT_NONE};
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(c.saveShops(path));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[Circuitry::saveShops] 2 shops \xE2\x86\x92 " + path + "\n");
    // Saving goes through this temporary file, and a finished save must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const auto saved = c.shops;
    c.shops.clear();
    // If loading merged instead of replacing, this shop would make the count three.
    c.placeShop({1, 1, 1}, "stale");
    ::testing::internal::CaptureStdout();
    c.loadShops(path);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[Circuitry::loadShops] loaded 2 shops from " + path + "\n");
    ASSERT_EQ(c.shops.size(), saved.size());
    for (const auto& [p, s] : saved) {
        const ShopChestData* b = c.getShopChest(p);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->pos, s.pos);
        EXPECT_EQ(b->name, s.name);
        EXPECT_EQ(b->owner, s.owner);
        EXPECT_EQ(b->open, s.open);
        for (int i = 0; i < 27; ++i) {
            EXPECT_EQ(b->slots[i].block, s.slots[i].block) << i;
            EXPECT_EQ(b->slots[i].count, s.slots[i].count) << i;
            EXPECT_EQ(b->slots[i].item, s.slots[i].item) << i;
            EXPECT_EQ(b->prices[i], s.prices[i]) << i;
        }
    }
}

TEST_F(ShopsFile, LoadingReplacesTheShopsEvenWithoutAFile) {
    // The header's count is only an upper bound: with 2147483647 announced, reading still has to
    // stop at the end of the text. In the row without bars, the bad line uses up one of the two
    // announced shops and the good line the other, which leaves one.
    struct Row {
        const char* what;
        const char* text;  // null: no file
        size_t shops;
    } rows[] = {
        {"no file", nullptr, 0},
        {"SHOPS:0", "SHOPS:0\n", 0},
        {"not a shops file", "hello\nSHOPS:1\n", 0},
        // Cut short inside the second shop's slots line: what was read stays.
        {"truncated", "SHOPS:3\n1,2,3|A|o|1\n0,0,0|10 1,5,0|10\n4,5,6|B|o|0\n", 2},
        // A line without "|" counts, and its slots line is not consumed.
        {"line without bars", "SHOPS:2\nrubbish\n4,5,6|B|o|1\n", 1},
        {"count past the end", "SHOPS:2147483647\n4,5,6|B|o|1\n\n", 1},
        {"count not a number", "SHOPS:x\n4,5,6|B|o|1\n\n", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Removes the previous row's file, so a row with null text really runs without one.
        std::filesystem::remove(path);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadShops opens the file.
        if (r.text) std::ofstream(path, std::ios::binary) << r.text;
        c.shops.clear();
        c.placeShop({9, 9, 9}, "from the last world");
        ::testing::internal::CaptureStdout();
        c.loadShops(path);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.shops.size(), r.shops);
        EXPECT_EQ(c.getShopChest({9, 9, 9}), nullptr);
    }
    // The truncated file's second shop: its slots as far as they were read.
    std::ofstream(path, std::ios::binary) << "SHOPS:1\n4,5,6|B|o|0\n1,7,0|3 2,5\n";
    ::testing::internal::CaptureStdout();
    c.loadShops(path);
    ::testing::internal::GetCapturedStdout();
    // Each slot entry reads block,count,item|price, so "1,7,0|3" is seven stone at 3. The
    // incomplete second entry leaves slot 1 empty, with the default price of 10.
    const ShopChestData* b = c.getShopChest({4, 5, 6});
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->open);
    EXPECT_EQ(b->slots[0].block, B_STONE);
    EXPECT_EQ(b->slots[0].count, 7);
    EXPECT_EQ(b->prices[0], 3);
    EXPECT_EQ(b->slots[1].count, 0);  // "2,5" has no item and price
    EXPECT_EQ(b->prices[1], 10);
}

TEST_F(ShopsFile, AnUnwritablePathKeepsTheOldFile) {
    ASSERT_TRUE(c.saveShops(path));
    const std::string old = readWhole(path);
    // Makes the shop in memory differ from the saved file, so any write that got through would
    // show when the file is read again.
    c.getShopChest(SHOP)->name = "Changed";
    // The temporary file's place is taken (a folder with something in it):
    // nothing can be written, also for a privileged user.
    std::filesystem::create_directories(path + ".tmp/in");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(c.saveShops(path));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(err.rfind("[Circuitry::saveShops] cannot open ", 0), 0u) << err;
    EXPECT_NE(err.find(path), std::string::npos);
    EXPECT_EQ(readWhole(path), old);
    std::filesystem::remove_all(path + ".tmp");
    // A directory in the file's place: the write fails whole, nothing half-written.
    const std::string dirPath = (home.root / "d.shops").string();
    // A file cannot take the place of a folder by renaming, so the save has to report failure and
    // also remove its temporary file.
    std::filesystem::create_directories(dirPath);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(c.saveShops(dirPath));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(dirPath));
    EXPECT_FALSE(std::filesystem::exists(dirPath + ".tmp"));
}

// ---- The shop command ----

TEST_F(Shops, ShopCommandReplies) {
    c.activeAddress = BUYER;
    // A block number without a known name is listed as "?" by the info command.
    c.getShopChest(SHOP)->slots[3] = ChestSlot{static_cast<BlockType>(420), 2, IT_NONE};  // a mod's block
    // Subcommands are case-sensitive, and a wrong number of arguments gets the same reply as an
    // unknown word. 99999999999 does not fit an int and counts as not a number. Buying one unit at
    // 10 passes the stock and balance checks and stops at the missing bag, so the command line
    // cannot complete a purchase.
    const struct {
        const char* line;
        std::string reply;
    } rows[] = {
        {"shop", "Usage: shop list|info|buy|setprice|setname\n"},
        {"shop LIST", "Unknown shop subcommand.\n"},
        {"shop Info 1 2 3", "Unknown shop subcommand.\n"},
        {"shop info 1 2", "Unknown shop subcommand.\n"},
        {"shop buy 5 64 5 0", "Unknown shop subcommand.\n"},
        {"shop frob", "Unknown shop subcommand.\n"},
        {"shop list", "Player Shops:\n  Shop-5_5 at (5,64,5) [OPEN]\n"},
        {"shop info 5 64 6", "No shop at that position.\n"},
        {"shop info 5 64 5",
         "Shop: Shop-5_5\nOwner: 1OwnerAddr\n  [0] Stone x3 @ 10 Gold\n  [2] Dirt x10 @ 0 Gold\n  [3] ? x2 @ 10 Gold\n"},
        {"shop info x 64 5", "Not a number: x\n"},
        {"shop info 99999999999 64 5", "Not a number: 99999999999\n"},
        {"shop buy 5 64 5 0 0", "Buy failed: Invalid quantity.\n"},
        {"shop buy 5 64 5 0 1", "Buy failed: Buy at the shop chest.\n"},
        {"shop buy 5 64 5 q 1", "Not a number: q\n"},
        {"shop buy 1 1 1 0 1", "Buy failed: No shop at that location.\n"},
    };
    for (const auto& r : rows) {
        // cmdShop expects only what follows the word "shop", so the first word is dropped; a bare
        // "shop" gives it an empty list.
        const std::vector<std::string> words = Circuitry::splitWords(r.line);
        EXPECT_EQ(c.cmdShop(std::vector<std::string>(words.begin() + 1, words.end())), r.reply) << r.line;
    }
    // No row, including the buy attempts, may have moved money or stock.
    EXPECT_DOUBLE_EQ(c.balances[BUYER], 12.75);
    EXPECT_EQ(c.getShopChest(SHOP)->slots[0].count, 3);
    c.getShopChest(SHOP)->open = false;
    EXPECT_EQ(c.cmdShop({"list"}), "Player Shops:\n  Shop-5_5 at (5,64,5) [CLOSED]\n");
    c.shops.clear();
    EXPECT_EQ(c.cmdShop({"list"}), "No player shops.\n");
}

TEST_F(Shops, OnlyTheOwnerRepricesAndRenamesAndNoNameShiftsAField) {
    // Splits the line as typed, so quoting rules are tested along with the command itself.
    auto run = [&](const std::string& line) {
        const std::vector<std::string> w = Circuitry::splitWords(line);
        return c.cmdShop(std::vector<std::string>(w.begin() + 1, w.end()));
    };
    c.activeAddress = BUYER;  // another wallet
    EXPECT_EQ(run("shop setprice 5 64 5 0 99"), "Only the shop's owner can change it.\n");
    EXPECT_EQ(run("shop setname 5 64 5 Mine"), "Only the shop's owner can change it.\n");
    // With no active wallet and no owner the two strings are equal, and that must not count as
    // owning the shop.
    c.activeAddress.clear();
    c.getShopChest(SHOP)->owner.clear();
    EXPECT_EQ(run("shop setname 5 64 5 Mine"), "Only the shop's owner can change it.\n");
    c.getShopChest(SHOP)->owner = OWNER;
    EXPECT_EQ(c.getShopChest(SHOP)->prices[0], 10);
    EXPECT_EQ(c.getShopChest(SHOP)->name, "Shop-5_5");

    c.activeAddress = OWNER;
    EXPECT_EQ(run("shop setprice 5 64 6 0 99"), "No shop there.\n");
    EXPECT_EQ(run("shop setprice 5 64 5 27 100"), "Invalid slot.\n");
    EXPECT_EQ(run("shop setprice 5 64 5 -1 100"), "Invalid slot.\n");
    // The negative price is accepted and stored as 0, so the reply is the same as for a normal
    // change.
    EXPECT_EQ(run("shop setprice 5 64 5 0 -5"), "Price updated.\n");
    EXPECT_EQ(c.getShopChest(SHOP)->prices[0], 0);
    EXPECT_EQ(run("shop setprice 5 64 5 0 25"), "Price updated.\n");
    EXPECT_EQ(c.getShopChest(SHOP)->prices[0], 25);
    EXPECT_EQ(run("shop setname 5 64 6 X"), "No shop there.\n");
    // Without quotes the name is split at the blank and only its first word is used; quotes keep
    // it as one argument.
    EXPECT_EQ(run("shop setname 5 64 5 My Shop"), "Name updated.\n");
    EXPECT_EQ(c.getShopChest(SHOP)->name, "My");
    EXPECT_EQ(run("shop setname 5 64 5 \"My Shop\""), "Name updated.\n");
    EXPECT_EQ(c.getShopChest(SHOP)->name, "My Shop");

    // A name that would move the owner field in the shops file and the state text.
    for (const std::string name : {"X|1attacker", "a\nb", "a\rb", "|"}) {
        // Called with ready-made words, so a line break reaches the name check whatever the
        // splitter would do with it.
        EXPECT_EQ(c.cmdShop({"setname", "5", "64", "5", name}), "A shop name may not hold \"|\" or a line break.\n");
        EXPECT_EQ(c.getShopChest(SHOP)->name, "My Shop");
    }
    // The same refusal has to hold for a quoted name that has come through the splitter.
    EXPECT_EQ(run("shop setname 5 64 5 \"X|1attacker\""), "A shop name may not hold \"|\" or a line break.\n");
    EXPECT_EQ(c.getShopChest(SHOP)->owner, OWNER);
}

}  // namespace
