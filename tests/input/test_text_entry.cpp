// Typed characters reach exactly one field, with its cap and filter.
#include <functional>
#include <string>
#include <vector>

#include "input_fixture.h"
#include "items/exchange/ge_typing.h"
#include "items/shop/shop_rules.h"
#include "npc/npc_file_format.h"

namespace {

// Feeds characters one at a time through charCallback and checks which text buffer takes them,
// which it refuses and how many it keeps. The tests set open flags, focused fields or hooks first,
// type, then compare the buffers, so the routing between open panels is seen only by where text
// lands. These flags and buffers are shared globals, so a test that runs several setups in a row
// has to reset them in between.
class TextEntry : public InputGame {
protected:
    // The exchange open with one of its fields taking the keys, empty.
    void openExchangeField(int field) {
        // The field numbers are those of the cap table: 1 is the search, 2 the price, 3 the
        // quantity. The shop price also uses 2, but with exchangeOpen false, which selects the
        // other cap.
        bag.open = bag.exchangeOpen = true;
        bag.focusedField = field;
    }
};

// The cast to unsigned char keeps a byte above 127 from being sign-extended into a huge code point
// where char is signed.
void typeChars(const std::string& s) {
    for (char c : s) charCallback(nullptr, static_cast<unsigned char>(c));
}

// The panel is opened by a stored function, not while the table is built, so that each row's flags
// are set only after the reset for that row.
struct CapCase {
    const char* name;
    std::function<void()> open;
    std::string* field;
    size_t cap;
    // What is typed: a number field takes digits only.
    char typed = 'x';
};

TEST_F(TextEntry, EachFieldStopsAtItsCap) {
    const std::vector<CapCase> cases = {
        {"companion name", [] { g_renameCompanionOpen = true; }, &g_renameCompanionBuf, 24},
        {"billboard", [] { g_billboardOpen = g_billboardIsOwner = true; }, &g_billboardEditBuf, 256},
        {"diorama caption", [] { g_dioramaOpen = g_dioramaIsOwner = true; }, &g_dioramaCaptionBuf, 120},
        {"action block", [] { g_actionBlockOpen = true; }, &g_actionBlockBuf, 512},
        {"guild name", [] { g_guildCreateOpen = g_guildCreateEditing = true; }, &g_guildCreateName, 40},
        {"dialogue", [] { g_dialogueOpen = g_dialogueEditing = true; }, &g_dialogueInput, 128},
        {"chat", [] { g_chatOpen = true; }, &g_chatLine, 200},
        {"oracle", [] { g_oracleOpen = true; }, &g_oracleInput, 120},
        {"NPC editor value", [] { g_nbtOpen = g_nbtEditing = true; }, &g_nbtInput, npcfile::MAX_STRING},
        {"NPC editor quest value", [] { g_nbtOpen = g_questEditing = true; }, &g_questInput, npcfile::MAX_STRING},
        {"exchange search", [this] { openExchangeField(1); }, &PlayerInventory::geSearchStr, GE_SEARCH_MAX},
        {"exchange quantity", [this] { openExchangeField(3); }, &bag.geQtyText, GE_QTY_DIGITS, '4'},
        {"exchange price", [this] { openExchangeField(2); }, &bag.priceText, GE_PRICE_WHOLE_DIGITS, '9'},
        {"shop price", [this] { bag.open = true, bag.focusedField = 2; }, &bag.priceText, SHOP_PRICE_DIGITS, '7'},
    };
    for (const CapCase& c : cases) {
        resetInputState();
        bag.open = bag.exchangeOpen = false;
        bag.focusedField = 0;
        // The exchange and shop price rows share bag.priceText, so digits left by the first would
        // count towards the cap of the second.
        bag.priceText.clear();
        bag.geQtyText.clear();
        PlayerInventory::geSearchStr.clear();
        c.open();
        // Five characters too many are typed: the companion name gets 29 and must keep 24.
        typeChars(std::string(c.cap + 5, c.typed));
        EXPECT_EQ(c.field->size(), c.cap) << c.name;
    }
    resetInputState();
    g_consoleOpen = true;
    typeChars(std::string(1000, 'y'));
    EXPECT_EQ(g_consoleLine.size(), 1000u);  // the console has no cap
}

TEST_F(TextEntry, OnlyPrintableAsciiIsStored) {
    g_chatOpen = true;
    // These are control characters up to 31, the last one below the space, then 127 just above the
    // tilde, and two code points beyond ASCII. The space and tilde typed next are the ends of the
    // accepted range, 32 and 126.
    for (unsigned cp : {9u, 10u, 13u, 31u, 127u, 0xE9u, 0x20ACu}) charCallback(nullptr, cp);
    EXPECT_EQ(g_chatLine, "");
    typeChars(" ~A");
    EXPECT_EQ(g_chatLine, " ~A");
}

TEST_F(TextEntry, OpenFieldDropsWhatItRefusesInsteadOfPassingOn) {
    g_billboardOpen = true;  // not the owner: takes nothing, passes nothing
    g_chatOpen = true;
    typeChars("abc");
    EXPECT_EQ(g_billboardEditBuf, "");
    EXPECT_EQ(g_chatLine, "abc");  // row 2 needs the owner, so chat is first
    resetInputState();
    g_bankOpen = true;
    g_chatOpen = true;
    // Digits would suit the bank's amount as well, so this shows that the chat takes them first
    // and the amount keeps its "100".
    typeChars("12");
    EXPECT_EQ(g_chatLine, "12");
    EXPECT_EQ(g_bankAmountStr, "100");
}

TEST_F(TextEntry, ExchangePriceTakesOneDotAndDigits) {
    bag.open = bag.exchangeOpen = true;
    bag.focusedField = 2;
    // The letter and the second dot are dropped one by one, and the 3 after them is still taken:
    // "1.5", then "1.53".
    typeChars("1.5a.3");
    EXPECT_EQ(bag.priceText, "1.53");
    bag.focusedField = 3;
    typeChars("4x2");
    EXPECT_EQ(bag.geQtyText, "42");
    // The number follows the text as it is typed, with no separate step to commit it.
    EXPECT_EQ(bag.geDraftQty, 42);
    EXPECT_TRUE(creative.searchText.empty());
    // Four decimals at most, however many whole digits came before.
    bag.focusedField = 2;
    // The text is still "1.53", so two nines fill the four decimals and the other three are
    // dropped.
    typeChars("99999");
    EXPECT_EQ(bag.priceText, "1.5399");
}

TEST_F(TextEntry, BankAmountRefusesDigitsPastItsBound) {
    g_bankOpen = true;
    // The field does not start empty: it holds "100", and the typed 25 would be added to that.
    g_bankAmountStr.clear();
    typeChars("25");
    EXPECT_EQ(g_bankAmount, 25);
    typeChars("99999999999");
    EXPECT_EQ(g_bankAmountStr, "259999999");  // the next digit would pass 1,000,000,000
    EXPECT_EQ(g_bankAmount, 259999999);
}

TEST_F(TextEntry, WaitingOracleLetsTextThroughToTheCreativeSearch) {
    g_oracleOpen = g_oracleWaiting = true;
    inventory.creativeOpen = true;
    // A scroll other than zero is needed to see that typing in the search moves the list back to
    // its start.
    creative.blockScroll = 5;
    typeChars("ore");
    EXPECT_EQ(g_oracleInput, "");
    EXPECT_EQ(creative.searchText, "ore");
    EXPECT_EQ(creative.blockScroll, 0);
    // With the wait over, the oracle comes before the creative search again, although both are
    // still open.
    g_oracleWaiting = false;
    typeChars("?");
    EXPECT_EQ(g_oracleInput, "?");
}

TEST_F(TextEntry, BagWithoutFieldsPassesOnAndCreativeSearchCaps) {
    bag.open = true;  // neither exchange nor a price edit
    inventory.creativeOpen = true;
    typeChars(std::string(30, 's'));
    EXPECT_EQ(creative.searchText.size(), 24u);
}

TEST_F(TextEntry, CircuitryFieldsThroughTheirHooks) {
    std::string name, line;
    bool nameActive = false;
    screenStack().open(ScreenId::BlueprintEditor);
    // A null pointer means the open editor has no active name field. The hook is asked again as
    // characters arrive, so flipping nameActive takes effect without refiling it. It refers to
    // locals of this test and must not be called after the test ends.
    g_inputHooks.blueprintName = [&]() -> std::string* { return nameActive ? &name : nullptr; };
    screenStack().open(ScreenId::Terminal);
    g_inputHooks.terminalInput = [&] { return &line; };
    typeChars("ab");
    EXPECT_EQ(name, "");  // inactive name field drops
    EXPECT_EQ(line, "");  // and does not pass on
    nameActive = true;
    // The slash is refused by the name filter while the letters on either side are kept.
    typeChars("a/b");
    EXPECT_EQ(name, "ab");
}

TEST_F(TextEntry, TerminalLineStopsAt1024Bytes) {
    std::string line;
    screenStack().open(ScreenId::Terminal);
    g_inputHooks.terminalInput = [&] { return &line; };
    typeChars(std::string(1030, 'z'));
    EXPECT_EQ(line, std::string(1024, 'z'));
    // The line drops to 1023 bytes, so the a fits and the b is refused.
    line.erase(0, 1);  // a backspace makes room for exactly one more
    typeChars("ab");
    EXPECT_EQ(line.size(), 1024u);
    EXPECT_EQ(line.back(), 'a');
}

}  // namespace
