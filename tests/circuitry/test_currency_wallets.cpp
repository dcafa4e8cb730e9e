// Wallets, addresses, transfers, spends and the treasury.
#include <cmath>
#include <limits>

#include "currency_fixture.h"

namespace {

using Wallets = CurrencyTest;

TEST_F(Wallets, AddressesDeriveByTheFixedHashesAndKeysAreHex) {
    const struct {
        std::string key, address;
    } cases[] = {
        {"", "13f1fb8baca6c2bbfd051fcfcce11ccc"},
        {"abc", "1e314bf5c190eb64f143b2a4cc69f4ce"},
        {std::string(64, '0'), "14bc52f382621cd4207629b35bfda8bc"},
    };
    // The expected addresses are fixed values because importing a key finds its balance by
    // deriving the address again. A change to the hashing would cut existing keys off from their
    // coins.
    for (const auto& k : cases) EXPECT_EQ(Circuitry::btcDeriveAddress(k.key), k.address) << k.key;

    // Two wallets of the same millisecond still differ: one seeding a run.
    const auto a = c.btcGenerateWallet(), b = c.btcGenerateWallet();
    EXPECT_NE(a.second, b.second);
    for (const auto& w : {a, b}) {
        EXPECT_EQ(w.second.size(), 64u);
        EXPECT_EQ(w.second.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(w.first.size(), 32u);
        EXPECT_EQ(w.first[0], '1');
        // The pair is address first, key second, and the address must be what the key derives to,
        // or an exported key could not bring the wallet back.
        EXPECT_EQ(w.first, Circuitry::btcDeriveAddress(w.second));
    }
    EXPECT_TRUE(c.walletKeys.empty());  // generating stores nothing
    // The treasury's address is 30 characters long, while a derived one has 32, so no key can
    // derive to it. Sending has to accept it as a special case.
    EXPECT_EQ(Circuitry::TREASURY_ADDRESS.size(), 30u);
    EXPECT_EQ(Circuitry::TREASURY_ADDRESS.rfind("1server0", 0), 0u);
}

TEST_F(Wallets, ImportTwiceKeepsWhatWasEarnedInBetween) {
    const std::string out = btc("wallet import abc");
    EXPECT_EQ(out, "Wallet imported.\nAddress: 1e314bf5c190eb64f143b2a4cc69f4ce\nBalance: 0.00000000 BTC");
    // Coins arrive between the two imports, and a new wallet then takes over as the active one.
    // The second import must therefore switch back and also leave the 7.25 BTC alone instead of
    // starting the entry at zero again.
    c.balances[c.activeAddress] += 7.25;
    btc("wallet new");
    EXPECT_TRUE(has(btc("wallet import abc"), "Balance: 7.25000000 BTC"));
    EXPECT_EQ(c.activeAddress, "1e314bf5c190eb64f143b2a4cc69f4ce");
    EXPECT_EQ(c.activeKey, "abc");
    // The two keys are "abc" and the generated one; importing the same key again added no
    // duplicate.
    EXPECT_EQ(c.walletKeys.size(), 2u);
}

TEST_F(Wallets, WalletAndBalanceWords) {
    EXPECT_EQ(btc("wallet"), "No active wallet.\nCreate one with:  wallet new");
    EXPECT_EQ(btc("balance"), "No active wallet. Use: wallet new\n\nOr: balance <address>");
    EXPECT_EQ(btc("wallet export"), "No active wallet. Use: wallet new");
    EXPECT_EQ(btc("wallet list"), "No wallets. Use: wallet new");

    const std::string made = btc("WALLET NEW");
    ASSERT_EQ(c.walletKeys.size(), 1u);
    const std::string addr = c.activeAddress;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(made.rfind("BTC  NEW WALLET GENERATED\n" + std::string(47, '=') + "\nAddress:     " + addr, 0), 0u);
    EXPECT_TRUE(has(made, "startminer " + addr));
    EXPECT_EQ(bal(addr), 0.0);
    const std::string rule(47, '=');
    EXPECT_EQ(btc("wallet"), "BTC  ACTIVE WALLET\n" + rule + "\nAddress: " + addr + "\nBalance: 0.00000000 BTC\n" + rule);
    EXPECT_EQ(btc("wallet export"), "Export format:\n" + addr + "|" + c.activeKey);

    const std::string other = wallet("abc", 1.5);
    EXPECT_EQ(btc("wallet set " + addr), "Active wallet set to: " + addr);
    EXPECT_TRUE(has(btc("wallet list"), "  " + addr + "  0.00000000 BTC  <- active\n"));
    // The line break straight after BTC shows that the inactive wallet carries no marker.
    EXPECT_TRUE(has(btc("wallet list"), "  " + other + "  1.50000000 BTC\n"));

    // Neither the treasury nor any address not held can be made active.
    for (const std::string& a : {Circuitry::TREASURY_ADDRESS, std::string("1abc")})
        EXPECT_EQ(btc("wallet set " + a), "ERROR: Wallet not found: " + a + "\nImport first: wallet import <privkey>");
    // The refused attempts left the earlier choice in place.
    EXPECT_EQ(c.activeAddress, addr);
    EXPECT_EQ(btc("wallet set"), "Usage: wallet set <address>");
    EXPECT_EQ(btc("wallet import"), "Usage: wallet import <private_key>");
    EXPECT_EQ(btc("wallet frob"), "Usage: wallet new | show | set <addr> | import <privkey> | export | list");

    // Asking about an address without an entry shows zero and adds none.
    const size_t entries = c.balances.size();
    EXPECT_EQ(btc("balance 1nobody"), "BTC  BALANCE\n" + rule + "\nAddress: 1nobody\nBalance: 0.00000000 BTC\n" + rule);
    // Indexing the map with a missing address would insert an entry, so the lookup must not do
    // that.
    EXPECT_EQ(c.balances.size(), entries);
    EXPECT_TRUE(has(btc("balance " + other), "Balance: 1.50000000 BTC"));
    // An empty answer is the signal that the word was not handled, so a currency command must not
    // answer with an empty string.
    EXPECT_EQ(btc("passwd x"), "");  // not a currency word: the shell goes on
}

TEST_F(Wallets, SendMovesTheAmountAndBurnsTheFee) {
    // The balance is the amount to be sent plus the 0.0001 fee. The zero check below is exact: a
    // rounding leftover, or a refusal because the sum came out a hair too large, would fail here.
    const std::string me = wallet("me", 10.0001);
    const std::string friendAddr = Circuitry::btcDeriveAddress("friend");
    // Exactly the balance: it all goes, leaving exactly 0.
    EXPECT_TRUE(has(btc("send " + friendAddr + " 10"), "BTC  TRANSACTION SENT"));
    EXPECT_EQ(active(), 0.0);
    EXPECT_EQ(bal(friendAddr), 10.0);
    ASSERT_EQ(c.pendingTxs.size(), 1u);
    EXPECT_EQ(c.pendingTxs[0].to, friendAddr);
    EXPECT_EQ(c.pendingTxs[0].amount, 10.0);

    c.balances[me] = 3.0;
    const std::string out = btc("send " + me + " 1");
    // The debit and the credit hit the same entry. If the credit were worked out from the balance
    // before the debit, 3 BTC would become 4 and a coin would appear from nothing.
    EXPECT_EQ(active(), 3.0 - 0.0001);  // to oneself: only the fee goes
    EXPECT_TRUE(has(out, "From:   " + me + "\nTo:     " + me + "\nAmount: 1.00000000 BTC\nFee:    0.00010000 BTC\n"
                                           "New Balance: 2.99990000 BTC"));

    // Amounts are read from the front of the token, so "5abc" sends 5. Text without a leading
    // number, nan, infinities and 1e999, which is too large for a double, are invalid, while 0 and
    // -1 parse but are not positive.
    const struct {
        const char* token;
        const char* answer;  // empty: sent
        double sent;
    } cases[] = {
        {"5abc", "", 5.0},
        {"abc", "ERROR: Invalid amount", 0},
        {"0", "ERROR: Amount must be positive", 0},
        {"-1", "ERROR: Amount must be positive", 0},
        {"nan", "ERROR: Invalid amount", 0},
        {"-nan", "ERROR: Invalid amount", 0},
        {"inf", "ERROR: Invalid amount", 0},
        {"-infinity", "ERROR: Invalid amount", 0},
        {"1e999", "ERROR: Invalid amount", 0},
        {"99", "ERROR: Insufficient funds\n  Balance: 9.99990000 BTC\n  Needed:  99.00010000 BTC (incl. 0.00010000 fee)", 0},
    };
    const std::string dest = Circuitry::btcDeriveAddress("dest");
    for (const auto& k : cases) {
        c.balances[me] = 9.9999;
        // The entry is removed before each row, so a count of zero afterwards proves that a
        // refused send did not create one.
        c.balances.erase(dest);
        const std::string r = btc("send " + dest + " " + k.token);
        if (*k.answer) {
            EXPECT_EQ(r, k.answer) << k.token;
            EXPECT_EQ(active(), 9.9999) << k.token;
            EXPECT_EQ(c.balances.count(dest), 0u) << k.token;
        } else {
            EXPECT_EQ(bal(dest), k.sent) << k.token;
            EXPECT_DOUBLE_EQ(active(), 9.9999 - k.sent - 0.0001) << k.token;
        }
    }
    EXPECT_EQ(btc("send " + dest), "Usage: send <to_address> <amount>");
    // Only the active address is cleared. The wallet and its coins still exist, but without an
    // active one there is nothing to send from.
    c.activeAddress.clear();
    EXPECT_EQ(btc("send " + dest + " 1"), "ERROR: No active wallet. Use: wallet new");
}

// A made-up address is refused with its reason before a coin moves: the fee
// is not taken, no entry appears and nothing is journalled.
TEST_F(Wallets, SendRefusesAnAddressThatIsNoAddressOfTheCurrency) {
    const std::string me = wallet("me", 20.0);
    const std::string good = Circuitry::btcDeriveAddress("friend");
    // The edits below write at positions 5 and 9, so the length is confirmed first.
    ASSERT_EQ(good.size(), 32u);
    std::string upper = good;
    // Capital hex digits are refused too: addresses are matched as text, so a different spelling
    // would be a different entry.
    upper[5] = 'A';
    std::string space = good;
    space[9] = '.';
    const struct {
        std::string address;
        std::string reason;  // empty: well-formed, the coins go
    } cases[] = {
        {good, ""},
        {Circuitry::btcDeriveAddress(""), ""},
        {Circuitry::TREASURY_ADDRESS, ""},
        {"1abc", "an address has 32 characters, this one 4"},
        {good + "0", "an address has 32 characters, this one 33"},
        {good.substr(0, 31), "an address has 32 characters, this one 31"},
        {"2" + good.substr(1), "an address starts with 1"},
        {"x" + good, "an address starts with 1"},
        {"abc", "an address starts with 1"},
        {"1" + std::string(31, 'g'), "'g' is not one of 0-9 a-f, the characters after the 1"},
        {upper, "'A' is not one of 0-9 a-f, the characters after the 1"},
        {space, "'.' is not one of 0-9 a-f, the characters after the 1"},
        {"1server0marrowvault00000000001", "an address has 32 characters, this one 30"},
    };
    // The checks run in a fixed order: first character, length, then the remaining characters. So
    // "abc" is told about its first character and not its length. The last row is as long as the
    // treasury's address and begins like it, but only the exact address is exempt.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.address);
        c.balances[me] = 20.0;
        c.balances.erase(k.address);
        // The journal is only compared with its size before the send, because the accepted rows
        // make it grow as the loop goes on.
        const size_t journal = c.pendingTxs.size();
        const double treasury = c.treasuryTotal;
        const std::string r = btc("send " + k.address + " 2");
        // The helper returns the bare reason, or an empty string for a good address, and the send
        // command puts that same reason on the second line of its error.
        EXPECT_EQ(Circuitry::btcAddressProblem(k.address), k.reason);
        if (k.reason.empty()) {
            EXPECT_TRUE(has(r, "BTC  TRANSACTION SENT")) << r;
            EXPECT_DOUBLE_EQ(active(), 20.0 - 2.0 - Circuitry::NETWORK_FEE);
            EXPECT_EQ(c.pendingTxs.size(), journal + 1);
        } else {
            EXPECT_EQ(r, "ERROR: Invalid address: " + k.address + "\n  " + k.reason);
            EXPECT_EQ(active(), 20.0);
            EXPECT_EQ(c.balances.count(k.address), 0u);
            EXPECT_EQ(c.pendingTxs.size(), journal);
            EXPECT_EQ(c.treasuryTotal, treasury);
        }
    }
    // The address is judged before the amount: a bad one with a bad amount
    // names the address.
    EXPECT_EQ(btc("send 1abc abc"), "ERROR: Invalid address: 1abc\n  an address has 32 characters, this one 4");
}

TEST_F(Wallets, SendToTheTreasuryIsAContribution) {
    wallet("me", 5.0);
    // The spend puts 1 BTC in the treasury before the direct send, so the 3 below shows that the
    // send added to the total and did not replace it.
    ASSERT_EQ(c.btcTrySpend(1.0, "buy gold"), "");
    btc("send " + Circuitry::TREASURY_ADDRESS + " 2");
    EXPECT_DOUBLE_EQ(c.treasuryTotal, 3.0);
    EXPECT_DOUBLE_EQ(bal(Circuitry::TREASURY_ADDRESS), 3.0);
    // A later spend keeps what was sent: the entry follows the funds.
    ASSERT_EQ(c.btcTrySpend(0.5, "buy gold"), "");
    // Had the send raised only the balance entry and not the total, this spend would have set the
    // entry back to 1.5.
    EXPECT_DOUBLE_EQ(bal(Circuitry::TREASURY_ADDRESS), 3.5);
    EXPECT_TRUE(has(btc("server"), "Contributions: 3"));
    EXPECT_TRUE(has(btc("server log"), "2.00000000 BTC from " + c.activeAddress + " \xE2\x80\x94 contribution\n"));
}

TEST_F(Wallets, SpendsRefuseWhatIsNoAmountAndLogTheRest) {
    EXPECT_EQ(c.btcTrySpend(1.0, "x"), "ERROR: No active wallet. Use: wallet new");
    // Enough for a spend of 2 and its fee, with nothing left over.
    const std::string me = wallet("me", 2.0001);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    for (double bad : {nan, inf, -inf, -1.0, 0.0}) {
        // A spend of 0 is a fee alone (the bank's purchase of 0 gold).
        if (bad != 0.0) EXPECT_EQ(c.btcTrySpend(bad, "x"), "ERROR: Invalid amount") << bad;
        // Zero is refused by the deduction and by the credit, though the spend above is not tried
        // with it. Comparisons with nan are false, so a check such as "amount greater than
        // balance" would let it through and ruin the balance.
        EXPECT_FALSE(c.btcDeduct(me, bad)) << bad;
        EXPECT_FALSE(c.creditWallet(bad)) << bad;
    }
    EXPECT_EQ(active(), 2.0001);
    EXPECT_TRUE(c.treasuryLog.empty());
    // The whole balance cannot be spent, since the fee is added to it: 2.0001 + 0.0001 = 2.0002.
    EXPECT_EQ(c.btcTrySpend(2.0001, "x"),
              "ERROR: Insufficient BTC\n  Balance: 2.00010000 BTC\n  Needed:  2.00020000 BTC");
    // This asks for 0.00000001 more than the wallet holds, so any slack given for rounding has to
    // be smaller than that.
    EXPECT_FALSE(c.btcDeduct(me, 2.00010001));
    EXPECT_EQ(c.btcTrySpend(2.0, "x"), "");
    EXPECT_EQ(active(), 0.0);
    EXPECT_FALSE(c.btcDeduct("1nobody", 1.0));
    EXPECT_EQ(c.balances.count("1nobody"), 0u);

    EXPECT_EQ(btc("server log"), "=== Treasury Log ===\n  [1700000000000] 2.00000000 BTC from " + me +
                                     " \xE2\x80\x94 x\n");
    c.balances[me] = 100.0;
    for (int i = 2; i <= 11; ++i) {
        // The clock is set to the amount, so each log line carries its own number twice. It also
        // jumps back from the first spend's time, which shows that the log goes by the order of
        // entry and not by time.
        now = i;
        ASSERT_EQ(c.btcTrySpend(i, "buy gold"), "");
    }
    const std::string log = btc("server log");
    // The log prints the last ten entries. Eleven were made, so the first one drops out of the
    // text.
    EXPECT_FALSE(has(log, "[1700000000000]"));
    for (int i = 2; i <= 11; ++i)
        EXPECT_TRUE(has(log, "  [" + std::to_string(i) + "] " + std::to_string(i) + ".00000000 BTC from " + me +
                                 " \xE2\x80\x94 buy gold\n"))
            << i;
    // The summary still covers all eleven: 2 plus the sum of 2 to 11, which is 65, makes 67.
    EXPECT_EQ(btc("server"), "=== Server Treasury ===\n  Address: " + Circuitry::TREASURY_ADDRESS +
                                 "\n  Balance: 67.00000000 BTC\n  Contributions: 11\n  Open proposals: 0\n"
                                 "Use: server log | server proposals");
    // The eleven successful spends were journalled, and the refused ones left no trace.
    EXPECT_EQ(c.pendingTxs.size(), 11u);
    EXPECT_EQ(btc("server frob"), "Usage: server info | log | proposals");
}

}  // namespace
