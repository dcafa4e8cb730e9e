#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "items/item_stack.h"
#include "core/npc_types.h"
#include "core/screen_stack.h"
#include "world/block_entities.h"

struct Inventory;

// How the crafting grid's current output was found; decides what taking it
// consumes.
enum class CraftMatch : uint8_t { None, Shaped, BreakDown, TreasureMap };

// The survival bag with its 3 x 3 crafting grid, the stack carried by the
// pointer, and the state of whichever block station the player has opened.
// One instance, owned by the running game and published as g_playerInv.
class PlayerInventory {
public:
    static constexpr int BAG_SLOTS = 36;
    static constexpr int GRID_SLOTS = 9;

    // One Grand Exchange offer. Item index 1-176 is an item, 177 and up a
    // block + 177.
    struct GEOffer {
        int id = 0;
        std::string name;
        int itemIndex = 0;
        int qtyTotal = 0;
        int qtyFilled = 0;
        double price = 0.0;
        bool isBuy = true;
        double btcToCollect = 0.0;
        int itemsToCollect = 0;
        bool cancelled = false;
        // What the offered item carried beyond its kind (upgrades, enchants,
        // gems, spell, scroll level, badge): returned units get it back.
        // Its block, item and count mean nothing.
        ItemStack extras;
    };
    static std::vector<GEOffer> geOffers;
    static int geSelectedSlot;
    static int geNextOfferId;  // id of the next offer posted
    // The ".ge" file beside the world: written whole; a file that cannot be
    // read, or is not an exchange file, changes nothing.
    static bool saveGEOffers(const std::string& path);
    static void loadGEOffers(const std::string& path);
    // No offers, ids from 1: each world starts so before its own file is read.
    static void geReset();
    // The draft posted and matched against the open offers of the other
    // side; then the draft is dropped. A sell offer takes its units from the
    // draft bag slot; a buy offer pays quantity x price from the wallet
    // first (refused without a wallet or enough in it), and gets back what
    // it saves when it trades below its price.
    void gePost();
    // A bag slot as the offer being drafted, its whole count as the quantity:
    // for selling, that stack; for buying, more of its kind.
    void geDraft(int slot);
    // Which side the post area drafts; changing it drops the draft.
    void geChooseSide(bool buy);
    // A buy draft of an offer's kind (exchange item index), qty units.
    void geDraftBuy(int itemIndex, int qty);
    static std::string geSearchStr;  // typed into the search box
    static int geScrollRow;          // first listed match, moved by the wheel
    // How many offers the exchange's list shows at once.
    static constexpr int GE_LIST_ROWS = 6;
    // Name shown for an offer's item index: the item's or block's, "?" otherwise.
    static std::string geOfferName(int itemIndex);
    // Indices into geOffers of the rows the list shows now: the matches of
    // the search from geScrollRow (clamped so the last six can be reached), at most six.
    static std::vector<int> geListedRows();
    // Every row whose name holds the search text, and the first of them the
    // list shows when there are `matches`.
    static std::vector<int> geMatchingRows();
    static int geFirstListed(int matches);
    // Settles offer index: a cancelled offer closes out, items go into the
    // bag (what does not fit stays), currency is requested for the wallet
    // only while one is active; a settled row is removed.
    void geCollect(int index);
    // Whether the player has a wallet to take collected currency, and paying
    // a buy offer from it (true when paid); filled by the currency's start-up
    // wiring (until then: no wallet).
    std::function<bool()> walletActive = [] { return false; };
    std::function<bool(double btc)> walletPay;
    // Requests to the frame ("COLLECT_BTC:...", "BUY:" + row, "SELL:" + bag
    // slot), each answered in order within the frame; tradeMessage then holds
    // the last answer. What no open screen takes is dropped with the frame.
    std::vector<std::string> tradeRequests;

    // Screen and station flags: the bag's is its place on the screen stack;
    // the stations are pages of the bag and keep their own.
    ScreenFlag open{ScreenId::Bag};
    bool chestOpen = false;
    bool furnaceOpen = false;
    bool anvilOpen = false;
    bool spellForgeOpen = false;
    bool cauldronOpen = false;
    bool exchangeOpen = false;
    bool shopOpen = false;
    bool shopOwner = false;
    bool merchantShopOpen = false;
    bool craftingTableOpen = false;
    glm::ivec3 shopPos{0};
    int selectedListing = -1;
    // The shop screen's copy of the stock it shows (a merchant's or a shop
    // chest's), filled by whoever opens it and kept in step by the trades.
    static constexpr int SHOP_ROWS = 27;
    std::string shopTitle;
    std::string shopOwnerName;  // wallet that owns the shop chest
    ShopSlot shopStock[SHOP_ROWS];
    int32_t shopPrices[SHOP_ROWS] = {};
    bool shopTrading = false;
    bool listingDraft = false;
    int listingSlot = -1;  // bag slot the owner's listing box is for
    int geDraftSlot = -1;
    int geDraftQty = 0;
    bool geBuying = false;  // the post area drafts a buy offer
    int geBuyItem = 0;      // exchange item index of the buy draft, 0 none
    std::string geQtyText;
    std::string priceText;
    int focusedField = 0;
    std::string tradeMessage;
    glm::ivec3 chestPos{0};  // the chest shown while chestOpen
    glm::ivec3 furnacePos{0};
    glm::ivec3 cauldronPos{0};
    std::string cauldronStatus;

    BagSlot bag[BAG_SLOTS];
    BagSlot craftGrid[GRID_SLOTS];  // row by row from the top-left
    BagSlot craftOutput;
    std::string craftOutputName;
    BagSlot uncraftGrid[GRID_SLOTS];  // the crafting table's DECONSTRUCT grid
    // What the crafting table last made, for the mentors; read and emptied
    // by the frame.
    std::string lastCraftedName;
    CraftMatch craftMatch = CraftMatch::None;
    ItemInstance anvilItem, anvilHammer, anvilGem;
    int anvilImbueRow = 0;
    ItemInstance enchantItem;     // on the enchanting table
    ItemInstance enchantGems[5];  // its gem sockets
    std::string anvilStatus;
    std::string forgeStatus;
    std::string geStatus;

    // Bag screen.
    BagSlot cursor;
    Inventory* hotbar = nullptr;
    std::string bagMessage;  // why the last click was refused; shown on the bag panel

    // Putting things into the bag. Blocks and plain items top up matching
    // stacks first, then fill empty slots.
    int addBlock(BlockType block, int count);  // returns how many did not fit
    bool addItem(ItemType item, int count);    // true when all fitted
    // As addItem, but says how many did not fit, so that the caller keeps
    // exactly that many wherever they came from.
    int addItemRemainder(ItemType item, int count);
    // Each stack into an empty slot of its own with the badge; no top-up.
    int addItemFlagged(ItemType item, int count, uint8_t badge);
    // A whole stack with its upgrades; shares a slot only with an identical
    // stack. Returns how many did not fit.
    int addStack(const BagSlot& stack);
    // An upgraded item (anvil, equipment) back into the bag; remainder as above.
    int addInstance(const ItemInstance& inst);
    // Whether a stack would fit whole, without changing anything.
    bool canTake(const BagSlot& stack) const;
    // Total of one item in the bag, without overflow.
    int64_t countItem(ItemType item) const;

    // Stations: each open gives back what the previous station held.
    void openCraftingTable();
    void openFurnace(glm::ivec3 pos);
    void openAnvil();
    void openSpellForge();
    void openCauldron(glm::ivec3 pos);
    void openShop(glm::ivec3 pos, bool owner);
    void openExchange();
    // Give the station's contents back to the bag. What the bag cannot take
    // stays in the station's slot; false then.
    bool closeAnvil();
    bool closeCraftingTable();
    // The enchanting table's item and gems back to the bag; what does not fit
    // stays on the table.
    bool returnEnchantTable();
    // Calls off a running brew of the world's cauldron (g_world keeps the
    // cauldrons) and gives both herbs back; clears cauldronOpen.
    bool closeCauldron();
    static void geEnsureTrailingEmpty();
    // The cursor stack into the bag; what does not fit stays on the cursor.
    // True when the cursor is empty afterwards.
    bool returnCursor();
    // The anvil, the grid and the cursor stack back into the bag; what does
    // not fit stays where it was. True when everything went back.
    bool returnHeldToBag();
    // The T key: opens or closes the bag whatever happens, giving back what
    // the stations and the cursor held as far as the bag takes it.
    void toggleFromKeyboard();
    // The bag's close button: stations give their contents back and the
    // cursor stack goes into the bag. When something does not fit the bag
    // stays open with a message and nothing is lost; returns whether it closed.
    bool closeScreen();

    // Crafting: recomputes craftOutput from the grid; takes the output.
    void updateCraftOutput();
    // Puts the output into the bag and consumes the ingredients, only when the
    // bag can hold all of it; otherwise says "No space in bag!" and changes
    // nothing. Returns whether it crafted.
    bool takeCraftOutput();

    // Descriptions.
    std::string getTooltip(const BagSlot& s) const;
    std::string getTooltip(const ChestSlot& c) const;

    // The crafting table's output onto the cursor; false when the cursor
    // holds something it cannot stack with.
    bool takeCraftOutputToCursor();
    // Takes apart one whole output batch of the first filled DECONSTRUCT
    // slot; the ingredients go to the bag, what does not fit stays in the grid.
    bool uncraft();
    // Whether the owner's listing box shows over the bag panel.
    bool listingBoxShown() const { return shopOpen && shopOwner && listingDraft && listingSlot >= 0; }
    // The shop's rule for a right click on bag slot i; false leaves it to the bag.
    bool shopBagRightClick(int i);
    // Commits what the owner's price field holds: the price of the row being
    // priced, or else the listing of the chosen bag slot into the first free
    // row of 0-8. The box closes either way. CREATE LISTING and Enter call it.
    void commitListing();
};

// Tops up stacks in slots[0..n) that `stack` may share (when topUp), then
// fills empty slots with copies of it, upgrades and all. Returns how many
// did not fit.
int placeStack(BagSlot* slots, int n, const BagSlot& stack, bool topUp);
