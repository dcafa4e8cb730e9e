// The currency is conserved: thousands of random lines, hostile amounts
// among them, change the sum of all balances and open pots only by what
// mining, credits, fees and funded proposals are meant to add or take.
#include <cmath>
#include <random>
#include <set>

#include "currency_fixture.h"

namespace {

// total() measures the money there is, while the test keeps its own running figure of what there
// should be. The fixed seed repeats the same run with the same standard library, so a failing step
// can be reached again.
struct Conservation : CurrencyTest {
    std::mt19937 rng{20261213};
    std::vector<std::string> keys = {"k1", "k2", "k3", "k4", "k5"};

    // The list must not be empty, or size() - 1 wraps round. The result refers into the list, so
    // one picked from a temporary must be used within the same expression.
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    }
    int roll(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Money in an open pot has left the balances and is added back here; a won lottery's pot no
    // longer counts.
    double total() const {
        double t = 0.0;
        for (const auto& [a, b] : c.balances) t += b;
        for (const LotteryEntry& l : c.lotteries)
            if (!l.won) t += l.pot;
        return t;
    }
    int64_t tickets() const {
        int64_t n = 0;
        for (const LotteryEntry& l : c.lotteries) n += l.ticketsSold;
        return n;
    }
    // What stopping these miners now must pay, valued as the chain rises.
    double minedBy(std::vector<std::string> targets) const {
        // With no address given, the computer at A is meant. The list is taken by value so that
        // this can be filled in.
        if (targets.empty()) targets.push_back(c.computers.at(A).ip);
        double paid = 0.0;
        int64_t height = c.chainHeight;
        std::set<std::string> stopped;
        for (const std::string& ip : targets) {
            auto it = c.miners.find(ip);
            // An address without a miner, or one named twice, pays nothing more.
            if (it == c.miners.end() || !stopped.insert(ip).second) continue;
            // The test also moves the clock backwards, so a negative running time counts as zero.
            const double s = std::max(0.0, (double(now) - double(it->second.startMs)) * 0.001);
            // One block per 60 s, whole blocks only: 150 s gives 2.
            const double blocks = std::floor(s * 0.016666666666666666);
            // The reward halves every 210,000 blocks: 50 up to height 209,999, then 25. A miner's
            // whole batch is valued at the height before it, and the height then rises for the
            // next miner, so the order of targets matters.
            if (height <= 13439999) paid += blocks * std::ldexp(50.0, -int(height / 210000));
            height += int64_t(blocks);
        }
        return paid;
    }
};

TEST_F(Conservation, RandomLinesMoveMoneyOnlyWhereMeant) {
    const std::vector<std::string> amounts = {"1",   "0.5",  "2.25", "0.001", "100",  "nan",   "inf", "-inf", "-1",
                                              "0",   "1e308", "abc", "5abc",  "0x10", "1e-320", "-nan", "3.75", "0.0001"};
    const std::vector<double> values = {1.0, 0.5, 0.001, 7.5, 0.0, -2.0, std::nan(""), INFINITY, -INFINITY, 1e-9};
    const std::vector<std::string> ips = {ip(A), ip(B), ip(L), "10.0.0.99", "x"};
    const std::string foreign = Circuitry::btcDeriveAddress("a key held elsewhere");
    double expected = 0.0;
    for (int step = 0; step < 6000; ++step) {
        const std::string w = Circuitry::btcDeriveAddress(pick(keys));
        std::vector<std::string> targets;
        // Taken before the line runs, so that the differences afterwards show what this step alone
        // added.
        const size_t txBefore = c.pendingTxs.size();
        const int64_t ticketsBefore = tickets();
        std::set<int32_t> fundedBefore;
        for (const Proposal& p : c.proposals)
            if (p.funded) fundedBefore.insert(p.id);
        double scale = 1.0;
        std::string line;
        switch (roll(0, 13)) {
            case 0: line = "send " + pick(std::vector<std::string>{w, Circuitry::TREASURY_ADDRESS, foreign}) + " " + pick(amounts); break;
            case 1: {
                const double v = pick(values);
                // The expected sum is left alone: what is spent must turn up in another balance,
                // less the fee counted below.
                c.btcTrySpend(v, "buy gold");
                if (std::isfinite(v)) scale += std::fabs(v);
                break;
            }
            case 2: {
                const double v = pick(values);
                if (!c.activeAddress.empty() && std::isfinite(v) && v > 0.0) expected += v;
                EXPECT_EQ(c.creditWallet(v), !c.activeAddress.empty() && std::isfinite(v) && v > 0.0);
                break;
            }
            case 3: line = "propose economy " + pick(amounts) + " a new idea"; break;
            case 4: line = "vote " + std::to_string(roll(1, 3)) + " " + pick(std::vector<std::string>{"yes", "yes", "yes", "no", "maybe"}); break;
            case 5: line = "startminer " + w + (roll(0, 1) ? "" : " " + pick(ips) + " " + pick(ips)); break;
            case 6:
                if (roll(0, 1)) targets = {pick(ips), pick(ips)};
                line = "stopminer";
                for (const std::string& t : targets) line += " " + t;
                // Worked out before the command runs, while the miners and the chain height are
                // still as it will find them.
                expected += minedBy(targets);
                break;
            case 7: now += roll(-30'000, 400'000); break;
            case 8:
                line = "lottery create 1 4 " + std::to_string(roll(1, 4)) + " " + pick(amounts) + " " +
                       pick(std::vector<std::string>{"btc:" + pick(amounts), "btc:1.5", "btc:0.25", "item:gem", "btc:", "BTC:2"});
                break;
            case 9: {
                // Mostly a lottery that exists: failed creates leave gaps in the ids.
                int32_t id = roll(1, 8);
                if (!c.lotteries.empty() && roll(0, 3)) id = c.lotteries[roll(0, int(c.lotteries.size()) - 1)].id;
                line = "lottery buy " + std::to_string(id) + " " + std::to_string(roll(0, 5));
                break;
            }
            case 10: line = "wallet new"; break;
            case 11: line = "wallet set " + w; break;
            case 12: line = "wallet import " + pick(keys); break;
            case 13:
                // ensureWallet adds 50 only when no wallet is active; otherwise it must change
                // nothing.
                if (c.activeAddress.empty()) expected += 50.0;
                c.ensureWallet();
                break;
        }
        if (!line.empty()) btc(line);
        // Each new transaction and each ticket sold costs 0.0001. The unsigned subtraction relies
        // on pendingTxs not shrinking during a step.
        expected -= 0.0001 * double(c.pendingTxs.size() - txBefore) + 0.0001 * double(tickets() - ticketsBefore);
        // A proposal's cost leaves the sum once, in the step that funds it.
        for (const Proposal& p : c.proposals)
            if (p.funded && !fundedBefore.count(p.id)) expected -= p.cost;
        for (const auto& [a, b] : c.balances) {
            // This has to come before the sum is compared: an infinite balance would make the
            // tolerance infinite too, and the comparison could then pass.
            ASSERT_TRUE(std::isfinite(b)) << step << ": " << line << " left " << a << " at " << b;
            scale += std::fabs(b);
        }
        // The tolerance grows with the amounts involved, since rounding errors in doubles do too.
        ASSERT_NEAR(total(), expected, 1e-9 * scale) << "step " << step << ": " << line;
        ASSERT_GE(c.treasuryTotal, -1e-9 * scale) << "step " << step << ": " << line;
    }
    // The run did reach the interesting states.
    EXPECT_GT(c.pendingTxs.size(), 100u);
    EXPECT_GT(c.chainHeight, 0);
    // Without these checks the run could pass because every lottery or proposal had been refused.
    // Only lotteries with a btc prize count as won, as they are the ones that pay out money.
    size_t won = 0, funded = 0;
    for (const LotteryEntry& l : c.lotteries) won += l.won && l.prizeKind == "btc";
    for (const Proposal& p : c.proposals) funded += p.funded;
    EXPECT_GT(won, 0u);
    EXPECT_GT(funded, 0u);
}

}  // namespace
