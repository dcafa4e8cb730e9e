// Mining, proposals and votes, and lotteries.
#include "currency_fixture.h"

namespace {

using Mining = CurrencyTest;

// Each row sets a height, mines for a stretch of clock time and checks the exact pay. A block
// takes 60000 ms and pays 50 BTC, halved once per 210000 blocks of height, so 125000 ms gives 2
// blocks: 100 BTC from height 0, but 2 x 25 = 50 from height 210000.
TEST_F(Mining, RewardFollowsTimeAndTheHalvingSchedule) {
    const std::string w = wallet("miner", 0.0);
    const struct {
        int32_t height;
        int64_t ms;
        double paid;
        // The last two rows sit on either side of the 64th halving (64 x 210000 = 13440000). The
        // block mined at 13439999 has had 63 halvings and pays 50 / 2^63; from 13440000 on the pay
        // is 0, yet ten minutes still add 10 to the height.
        int32_t heightAfter;
    } cases[] = {
        {0, 59'900, 0.0, 0},
        {0, 125'000, 100.0, 2},
        {210'000, 125'000, 50.0, 210'002},
        {13'439'999, 60'000, 50.0 / 9223372036854775808.0, 13'440'000},
        {13'440'000, 600'000, 0.0, 13'440'010},
    };
    for (const auto& k : cases) {
        c.chainHeight = k.height;
        // The balance goes back to zero for each row, so the exact comparison below sees this
        // run's pay alone and not the sum of earlier rows.
        c.balances[w] = 0.0;
        ASSERT_TRUE(has(btc("startminer " + w), "  + " + ip(A) + "  1000 H/s\n")) << k.height;
        // Only the fixture's clock moves here. Pay, hashes and height are all worked out from
        // elapsed time when the miner stops, so no real waiting is needed.
        now += k.ms;
        const std::string out = btc("stopminer");
        EXPECT_EQ(bal(w), k.paid) << k.height << " " << k.ms;
        EXPECT_EQ(c.chainHeight, k.heightAfter) << k.height << " " << k.ms;
        EXPECT_TRUE(c.miners.empty());
        // 59.9 seconds at 1000 H/s is 59900 hashes, but 59.9 has no exact binary form and the
        // product may be cut to 59899. Both counts are accepted. The pay is zero because no whole
        // block was finished.
        if (k.ms == 59'900) {
            const bool about = has(out, "earned 0.00000000 BTC  |  59900 hashes\n") ||
                               has(out, "earned 0.00000000 BTC  |  59899 hashes\n");
            EXPECT_TRUE(about) << out;
        }
    }
    // A second stop finds no miner on this computer and says so instead of paying again.
    EXPECT_EQ(btc("stopminer"), "BTC  MINER STOP\n" + std::string(47, '=') + "\n  " + ip(A) + "  Not mining\n" +
                                    std::string(47, '='));
}

TEST_F(Mining, TargetsAreComputersOfTheTerminalsOwnNetwork) {
    const std::string w = wallet("miner", 0.0);
    // The same IP is given twice in one command. The first mention starts the miner and the second
    // must be refused, or the start time and rate of a running miner would be overwritten.
    std::string out = btc("startminer " + w + " " + ip(B) + " " + ip(B));
    EXPECT_TRUE(has(out, "  + " + ip(B) + "  1500 H/s\n  " + ip(B) + "  Already mining (stop first)\n")) << out;
    ASSERT_EQ(c.miners.size(), 1u);
    EXPECT_EQ(c.miners.at(ip(B)).hashRate, 1500.0);

    // The lone computer is on another network; the other two exist nowhere.
    out = btc("startminer " + w + " " + ip(L) + " 10.9.9.9 x1");
    // Targets are judged one by one, and a computer that exists on another network gets the same
    // answer as an address that exists nowhere.
    for (const std::string& t : {ip(L), std::string("10.9.9.9"), std::string("x1")})
        EXPECT_TRUE(has(out, "  " + t + "  ERROR: No computer with this IP on this network\n")) << out;
    // The three bad targets added no entry, and the miner on B is still there.
    EXPECT_EQ(c.miners.size(), 1u);
    EXPECT_EQ(btc("startminer 1nothing"), "ERROR: Wallet not found: 1nothing\n\nCreate one with: wallet new");
    EXPECT_EQ(btc("startminer"), "Usage: startminer <wallet_address> [computer_ip ...]");

    // Status, filtered by IP; nothing realised while running.
    now += 90'000;
    // 90 seconds at 1500 H/s make 135000 hashes. At 60 seconds a block that is one and a half
    // blocks: 50 BTC accrued for the whole one and 50.0% progress on the next. The realized total
    // stays 0 until the miner is stopped.
    out = btc("minerstatus");
    EXPECT_TRUE(has(out, "  IP:      " + ip(B) + "\n  Wallet:  " + w + "\n  Rate:    1500 H/s\n  Hashes:  135000\n"
                         "  Uptime:  90s\n  Progress to next block: 50.0%\n  Accrued (unrealized):   50.00000000 BTC\n"
                         "  Total mined (realized): 0.00000000 BTC\n"))
        << out;
    // A filter that matches no running miner still prints the header and footer, unlike the
    // shorter answer further down for when there are no miners at all.
    EXPECT_EQ(btc("minerstatus " + ip(A)), "BTC  MINER STATUS\n" + std::string(47, '=') +
                                               "\nUse 'stopminer' to realize earnings.\n" + std::string(47, '='));

    // A clock set back below the start: no time, no pay, no height.
    now -= 1'000'000;
    // The clock now stands 910000 ms before the miner's start. Elapsed time has to be held at
    // zero, since a negative value would yield negative hashes, pay and height.
    out = btc("stopminer " + ip(B), B);
    EXPECT_TRUE(has(out, "earned 0.00000000 BTC  |  0 hashes")) << out;
    EXPECT_EQ(c.chainHeight, 0);
    EXPECT_EQ(bal(w), 0.0);
    EXPECT_EQ(btc("minerstatus"), "No active miners.\n\nStart with: startminer <wallet_addr>");
}

using Proposals = CurrencyTest;

TEST_F(Proposals, SubmissionChecksAndTheFee) {
    // The missing title is noticed before the missing wallet, so the usage text comes first; the
    // complete line after it gets as far as the wallet check.
    EXPECT_TRUE(has(btc("propose feature 1"), "Usage: propose <category> <btc_cost> <title>"));
    EXPECT_EQ(btc("propose feature 1 hello"), "ERROR: No active wallet. Use: wallet new");
    wallet("me", 1.0);
    const struct {
        const char* line;
        const char* answer;
    } refused[] = {
        {"propose art 1 statue", "ERROR: Category must be: feature building storyline economy"},
        {"propose feature x hello", "ERROR: Invalid BTC cost"},
        {"propose feature nan hello", "ERROR: Invalid BTC cost"},
        {"propose feature inf hello", "ERROR: Invalid BTC cost"},
        {"propose feature -1 hello", "ERROR: BTC cost must be >= 0"},
        {"propose feature 1 abcd", "ERROR: Title must be at least 5 characters"},
    };
    // Each row breaks one rule only, so its answer names that rule. The nan and inf rows matter
    // because they parse as numbers, and a nan would slip past a plain "less than zero" test.
    for (const auto& k : refused) EXPECT_EQ(btc(k.line), k.answer) << k.line;
    EXPECT_TRUE(c.proposals.empty());
    // None of the refusals above charged the submission fee.
    EXPECT_EQ(active(), 1.0);

    // The words after the cost are joined into the title with their space counted, so "ab cd" just
    // reaches the minimum of 5 characters. The category is accepted in any case and stored in
    // lower case.
    EXPECT_EQ(btc("propose Feature 2.5 ab cd"), "Proposal #1 submitted!\nCategory: feature\nTitle: ab cd\n"
                                                "BTC cost if approved: 2.5000 BTC\nSubmission fee: 0.01 BTC paid.\n"
                                                "Use: vote 1 yes|no");
    // The proposer pays the 0.01 submission fee plus the 0.0001 network fee. Only the 0.01 reaches
    // the treasury; the network fee goes to nobody.
    EXPECT_DOUBLE_EQ(active(), 1.0 - 0.01 - 0.0001);
    EXPECT_DOUBLE_EQ(c.treasuryTotal, 0.01);
    EXPECT_EQ(c.treasuryLog.back().reason, "proposal submission fee");
    EXPECT_EQ(btc("server proposals"),
              "=== Proposals ===\n  #1 [feature] \"ab cd\"  For:0 Against:0  2.5000 BTC\n");

    // A fee that cannot be paid makes no proposal and uses no id.
    c.balances[c.activeAddress] = 0.005;
    EXPECT_TRUE(has(btc("propose economy 1 hello"), "ERROR: Insufficient BTC"));
    c.balances[c.activeAddress] = 1.0;
    // The proposal refused for lack of funds did not use up number 2. A cost of exactly 0 is
    // allowed, as only negative costs are turned away.
    EXPECT_TRUE(has(btc("propose economy 0 hello"), "Proposal #2 submitted!"));
}

TEST_F(Proposals, TenYesVotesFundWhatTheTreasuryHolds) {
    wallet("proposer", 10.0);
    ASSERT_TRUE(has(btc("propose building 3 a tall tower"), "Proposal #1"));
    ASSERT_TRUE(has(btc("propose storyline 0 free story"), "Proposal #2"));
    // This replaces the two submission fees collected so far with a round sum, so the balances
    // below are easy to follow.
    c.setTreasury(5.0);
    // Votes are counted per wallet address, so each voter needs a wallet of its own. Making one
    // also makes it the active wallet, which is the one that btc() then votes with.
    auto vote = [&](int voter, const std::string& line) {
        wallet("voter" + std::to_string(voter), 0.0);
        return btc(line);
    };
    // Nine yes votes leave the margin one short of the ten needed, even though the treasury could
    // already pay.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(vote(i, "vote 1 yes"), "Vote recorded on proposal #1: yes");
    EXPECT_FALSE(c.proposals[0].funded);
    // The ninth voter's wallet is still the active one, so this is a repeated vote by the same
    // address.
    EXPECT_EQ(btc("vote 1 yes"), "You already voted on proposal #1");
    // The tenth vote brings the margin to 10 and the 5 BTC held cover the cost of 3, so the same
    // command records the vote and funds the proposal, leaving 2. The id may have leading zeros
    // and the choice may be in capitals.
    EXPECT_EQ(vote(10, "vote 01 YES"), "Vote recorded on proposal #1: yes\nProposal APPROVED and funded with 3.0000 BTC!");
    EXPECT_TRUE(c.proposals[0].funded);
    EXPECT_DOUBLE_EQ(c.treasuryTotal, 2.0);
    // The treasury's total is mirrored by a balance under its own address, and the two have to
    // move together.
    EXPECT_DOUBLE_EQ(bal(Circuitry::TREASURY_ADDRESS), 2.0);
    EXPECT_EQ(vote(11, "vote 1 no"), "Proposal #1 is already funded.");

    // Cost 0 is funded with an empty treasury.
    c.setTreasury(0.0);
    // The same nine wallets may vote again here because the record of who voted is kept per
    // proposal.
    for (int i = 1; i <= 9; ++i) vote(i, "vote 2 yes");
    EXPECT_EQ(vote(10, "vote 2 yes"), "Vote recorded on proposal #2: yes\nProposal APPROVED and funded with 0.0000 BTC!");

    // The proposal is looked up before the choice is read, so an unknown id is reported even when
    // the word is neither yes nor no.
    EXPECT_EQ(btc("vote 5 maybe"), "ERROR: Proposal #5 not found.");
    EXPECT_EQ(btc("vote x yes"), "ERROR: Invalid proposal ID");
    EXPECT_EQ(btc("vote 1"), "Usage: vote <proposal_id> yes|no");
    // The two contributions are the submission fees; setting the treasury directly added no log
    // entry. Both proposals are funded, so none is open.
    EXPECT_EQ(btc("server"), "=== Server Treasury ===\n  Address: " + Circuitry::TREASURY_ADDRESS +
                                 "\n  Balance: 0.00000000 BTC\n  Contributions: 2\n  Open proposals: 0\n"
                                 "Use: server log | server proposals");
}

TEST_F(Proposals, AMarginReachedWhileTheTreasuryIsShortWaitsForTheNextVote) {
    wallet("proposer", 10.0);
    for (int i = 0; i < 4; ++i) btc("propose economy 4 some title");
    ASSERT_EQ(c.proposals.size(), 4u);
    // Proposal 5 is the one the tokens "05 YES" name.
    btc("propose economy 4 fifth title");
    ASSERT_EQ(c.proposals.back().id, 5);
    c.setTreasury(1.0);
    // The tenth and eleventh yes votes both reach the margin, but the cost is 4 and the treasury
    // holds 1. The votes are recorded without the approval line.
    for (int i = 1; i <= 11; ++i) {
        wallet("v" + std::to_string(i), 0.0);
        EXPECT_EQ(btc("vote 05 YES"), "Vote recorded on proposal #5: yes");
    }
    wallet("nay", 0.0);
    EXPECT_EQ(btc("vote 5 no"), "Vote recorded on proposal #5: no");
    // The check for a repeated vote comes before the check of the word, so this wallet hears that
    // it has voted, while the new wallet below hears about the bad word.
    EXPECT_EQ(btc("vote 5 maybe"), "You already voted on proposal #5");
    wallet("undecided", 0.0);
    EXPECT_EQ(btc("vote 5 maybe"), "ERROR: Vote must be 'yes' or 'no'");
    // A vote with a bad word must not mark the wallet as having voted, or its valid vote further
    // down would be refused.
    EXPECT_EQ(c.proposals[4].voters.count(c.activeAddress), 0u);
    EXPECT_FALSE(c.proposals[4].funded);  // margin 10, but the treasury holds 1
    c.setTreasury(4.0);
    // Filling the treasury does not fund anything by itself; funding is tested when a vote
    // arrives. This one makes it 12 yes to 1 no, and the 4 BTC held now cover the cost exactly.
    EXPECT_TRUE(has(btc("vote 5 yes"), "Proposal APPROVED and funded with 4.0000 BTC!"));
    EXPECT_EQ(c.treasuryTotal, 0.0);
}

using Lotteries = CurrencyTest;

TEST_F(Lotteries, CreateChecksThePrizeAndIdsSkipAFailedPrize) {
    EXPECT_EQ(btc("lottery"), "Usage: lottery create|list|info|buy");
    EXPECT_EQ(btc("lottery create 1 2 1 1 btc:1"), "ERROR: No active wallet. Use: wallet new");
    wallet("creator", 10.0);
    const struct {
        const char* args;
        const char* answer;
    } refused[] = {
        {"5 5 5 1 btc:1", "ERROR: min must be < max"},
        {"1 x 5 1 btc:1", "ERROR: min/max/winning must be integers"},
        {"1 9 10 1 btc:1", "ERROR: winning_number must be between min and max"},
        {"1 9 5 x btc:1", "ERROR: Invalid ticket price"},
        {"1 9 5 nan btc:1", "ERROR: Invalid ticket price"},
        {"1 9 5 inf btc:1", "ERROR: Invalid ticket price"},
        {"1 9 5 0 btc:1", "ERROR: Ticket price must be positive"},
        {"1 9 5 1 btc:", "ERROR: Prize must be 'btc:<amount>' or 'item:<itemname>'"},
        {"1 9 5 1 item:", "ERROR: Prize must be 'btc:<amount>' or 'item:<itemname>'"},
        {"1 9 5 1 BTC:5", "ERROR: Prize must be 'btc:<amount>' or 'item:<itemname>'"},
        {"1 9 5 1 btc:x", "ERROR: Invalid BTC prize amount"},
        {"1 9 5 1 btc:nan", "ERROR: Invalid BTC prize amount"},
        {"1 9 5 1 btc:-2", "ERROR: BTC prize must be positive"},
        {"1 9 5 1 btc:50", "Cannot lock prize BTC.\nERROR: Insufficient BTC\n  Balance: 10.00000000 BTC\n"
                           "  Needed:  50.00010000 BTC"},
    };
    // The rows follow the order of the checks: the range, the winning number, the ticket price,
    // then the prize. The last row is well formed but asks for 50 BTC plus the 0.0001 fee from a
    // wallet that holds 10.
    for (const auto& k : refused) EXPECT_EQ(btc(std::string("lottery create ") + k.args), k.answer) << k.args;
    EXPECT_TRUE(c.lotteries.empty());
    EXPECT_EQ(active(), 10.0);
    EXPECT_EQ(c.treasuryTotal, 0.0);

    // Seven of those failed on their prize after the numbers passed.
    const std::string out = btc("lottery create 1 10 7 0.5 item:diamond");
    // The id is taken once the numbers have passed and before the prize is checked. The seven
    // prize failures used 1 to 7, so the first lottery that succeeds is number 8.
    EXPECT_EQ(out, "LOTTERY #8 CREATED\n" + std::string(47, '=') +
                       "\nRange:        1 - 10\nTicket price: 0.5000 BTC\nPrize:        1x diamond\n"
                       "Winning #:    [hidden]\n\nShare: lottery buy 8 <guess>\nInfo:  lottery info 8");
    EXPECT_TRUE(has(btc("lottery create 1 100 42 0.1 btc:5.0"), "LOTTERY #9 CREATED"));
    // The item prize cost its creator nothing. The BTC prize was moved to the treasury at
    // creation, 5 BTC plus the network fee, so that a winner can be paid whatever the creator
    // spends later.
    EXPECT_DOUBLE_EQ(active(), 10.0 - 5.0001);
    EXPECT_DOUBLE_EQ(c.treasuryTotal, 5.0);
    EXPECT_EQ(c.treasuryLog.back().reason, "lottery #9 prize lock");
    EXPECT_EQ(c.lotteries.back().creatorIp, ip(A));
    EXPECT_EQ(btc("lottery list"),
              "ACTIVE LOTTERIES\n" + std::string(47, '=') +
                  "\n  #8  Range:1-10  Ticket:0.5000 BTC  Prize:1x diamond + 0.0000 BTC pot  Sold:0\n"
                  "  #9  Range:1-100  Ticket:0.1000 BTC  Prize:5.0000 BTC + 0.0000 BTC pot  Sold:0\n"
                  "\nBuy: lottery buy <id> <guess>  |  Info: lottery info <id>");
}

TEST_F(Lotteries, TheFirstRightGuessTakesPrizeAndPotFromTheTreasury) {
    wallet("creator", 20.0);
    ASSERT_TRUE(has(btc("lottery create 1 100 42 0.5 btc:5"), "LOTTERY #1"));
    ASSERT_TRUE(has(btc("lottery create 1 10 7 0.25 item:diamond"), "LOTTERY #2"));
    c.setTreasury(c.treasuryTotal + 1.0);  // funds beyond the locked prize
    const std::string player = wallet("player", 3.0);

    // A wrong guess still costs the ticket price, which goes into the pot: 0 + 0.5 = 0.5.
    EXPECT_EQ(btc("lottery buy 1 41"), "Ticket purchased. Guess: 41\nLottery #1 \xE2\x80\x94 better luck next time!\n"
                                       "Pot is now 0.5000 BTC");
    EXPECT_EQ(btc("lottery buy 1 101"), "ERROR: Guess must be between 1 and 100");
    EXPECT_EQ(btc("lottery buy 3 1"), "ERROR: Lottery #3 not found.");
    EXPECT_EQ(btc("lottery buy 1 x"), "ERROR: id and guess must be integers");
    // Exactly the ticket price is not enough, since the network fee comes on top: 0.5001 is
    // needed. The right guess must not win without payment.
    c.balances[player] = 0.5;
    EXPECT_EQ(btc("lottery buy 1 42"), "ERROR: Insufficient BTC. Need 0.50010000 BTC");
    EXPECT_EQ(active(), 0.5);
    c.balances[player] = 3.0;
    EXPECT_EQ(btc("lottery buy 1 42"),
              "WINNER! Lottery #1\nYour guess 42 is CORRECT!\nPrize: 5.0000 BTC + 1.0000 BTC pot credited to your wallet.");
    // The winning ticket's own price is in the pot, so two tickets make 1 BTC. The winner pays
    // 0.5001 and receives the prize of 5 plus that pot.
    EXPECT_DOUBLE_EQ(active(), 3.0 - 0.5001 + 6.0);
    // The treasury went from 6 to 7 with the two tickets and paid out 6, which leaves the extra 1
    // BTC untouched.
    EXPECT_DOUBLE_EQ(c.treasuryTotal, 1.0);
    EXPECT_DOUBLE_EQ(bal(Circuitry::TREASURY_ADDRESS), 1.0);
    // The lottery being over is reported ahead of the guess being out of range.
    EXPECT_EQ(btc("lottery buy 1 500"), "ERROR: Lottery #1 already won.");
    EXPECT_EQ(btc("lottery info 1"), "=== LOTTERY #1 ===\n  Range:   1 - 100\n  Ticket:  0.5000 BTC\n"
                                     "  Prize:   5.0000 BTC + 1.0000 BTC pot\n  Tickets: 2 sold\n  Status:  WON by " +
                                         player + "\n");
    EXPECT_EQ(btc("lottery info 007"), "ERROR: Lottery #007 not found.");
    // Buying reads the id as a number and prints 7, whereas the info command above repeats the
    // text as it was typed.
    EXPECT_EQ(btc("lottery buy 007 1"), "ERROR: Lottery #7 not found.");
    EXPECT_EQ(btc("lottery info x"), "ERROR: Invalid ID");

    // A first ticket that guesses an item lottery: the item is announced,
    // only the pot is credited.
    const std::string out = btc("lottery buy 2 7");
    EXPECT_TRUE(has(out, "WINNER! Lottery #2\nYour guess 7 is CORRECT!\nPrize: 1x diamond")) << out;
    EXPECT_FALSE(has(out, "1x diamond + 0.2500 BTC pot credited")) << out;
    EXPECT_TRUE(has(out, "0.2500 BTC pot credited to your wallet.")) << out;
    // The 0.25 ticket went in and came straight back out as the pot, so the total is unchanged.
    EXPECT_DOUBLE_EQ(c.treasuryTotal, 1.0);
    EXPECT_EQ(btc("lottery list"), "No active lotteries.\nCreate one: lottery create <min> <max> <win> <price> <prize>");
    EXPECT_TRUE(has(btc("lottery info 2"), "Status:  WON by " + player));
}

TEST_F(Lotteries, ALockedPrizeIsNotSpentOnProposals) {
    wallet("creator", 20.0);
    ASSERT_TRUE(has(btc("lottery create 1 2 2 1 btc:5"), "LOTTERY #1"));
    ASSERT_TRUE(has(btc("propose economy 5 spend it all"), "Proposal #1"));
    for (int i = 0; i < 10; ++i) {
        wallet("v" + std::to_string(i), 0.0);
        btc("vote 1 yes");
    }
    EXPECT_FALSE(c.proposals[0].funded);  // 5.01 held, 5 of it owed to the winner
    wallet("winner", 2.0);
    EXPECT_TRUE(has(btc("lottery buy 1 2"), "WINNER!"));
    EXPECT_DOUBLE_EQ(active(), 2.0 - 1.0001 + 6.0);
    // The treasury held 5.01, took 1 for the ticket and paid 6, which leaves the submission fee.
    // The tolerance is for rounding in those sums.
    EXPECT_NEAR(c.treasuryTotal, 0.01, 1e-12);
}

}  // namespace
