// Paying the treasury, `send`, the `server` word and the dispatcher of the
// currency words.
#include <cmath>
#include <cstdio>

#include "circuitry/circuitry.h"
#include "circuitry/currency_amounts.h"

using namespace currency;

// Not in the form btcDeriveAddress produces, since it has letters outside a-f, so no key leads to
// it. btcAddressProblem has to let it through by name.
const std::string Circuitry::TREASURY_ADDRESS = "1server0marrowvault00000000000";

// treasuryTotal is the real figure and the entry in balances a copy for lookups by address. Change
// the funds through here, or the two drift apart.
void Circuitry::setTreasury(double total) {
    treasuryTotal = total;
    balances[TREASURY_ADDRESS] = treasuryTotal;
}

// Prizes of lotteries already won no longer count as locked. With 10 BTC in total, open prizes of
// 3 and 2 and a won one of 4, the result is 5.
double Circuitry::treasuryAvailable() const {
    double locked = 0.0;
    for (const LotteryEntry& l : lotteries)
        if (!l.won) locked += l.prizeBtc;
    return treasuryTotal - locked;
}

// Pays the treasury from the active wallet. Returns an empty string on success, otherwise an error
// text ready to show, with no balance changed.
std::string Circuitry::btcTrySpend(double amount, const std::string& reason) {
    if (activeAddress.empty()) return "ERROR: No active wallet. Use: wallet new";
    // A spend of 0 still pays the fee: the bank's purchase of 0 gold does.
    if (!std::isfinite(amount) || amount < 0.0) return "ERROR: Invalid amount";
    const double needed = amount + NETWORK_FEE;
    auto it = balances.find(activeAddress);
    // Looked up with find, so a mere check adds no empty entry to balances.
    const double balance = it == balances.end() ? 0.0 : it->second;
    if (needed > balance) {
        return "ERROR: Insufficient BTC\n  Balance: " + fmt("%.8f", balance) + " BTC\n  Needed:  " +
               fmt("%.8f", needed) + " BTC";
    }
    // The debit comes before any credit or log entry: btcDeduct makes its own checks, and if it
    // refuses, the treasury must not have gained anything.
    if (!btcDeduct(activeAddress, needed)) return "ERROR: Deduction failed";
    // The treasury receives the amount alone; the network fee leaves the wallet and is credited to
    // no one.
    setTreasury(treasuryTotal + amount);
    const int64_t now = nowMs();
    treasuryLog.push_back({activeAddress, amount, reason, now});
    // A record only: both balances have already changed, so applying this entry again would pay
    // twice.
    pendingTxs.push_back({activeAddress, TREASURY_ADDRESS, amount, now});
    return "";
}

std::string Circuitry::cmdSendBtc(const std::vector<std::string>& args) {
    if (args.size() < 3) return "Usage: send <to_address> <amount>";
    if (activeAddress.empty()) return "ERROR: No active wallet. Use: wallet new";
    // A mistyped address would take the coins where no key can ever spend them.
    const std::string& to = args[1];
    const std::string problem = btcAddressProblem(to);
    if (!problem.empty()) return "ERROR: Invalid address: " + to + "\n  " + problem;
    const std::optional<double> read = readAmount(args[2]);
    if (!read) return "ERROR: Invalid amount";
    const double amount = *read;
    // Zero is refused here, though btcTrySpend accepts it.
    if (amount <= 0.0) return "ERROR: Amount must be positive";
    const double fee = NETWORK_FEE;
    const double needed = amount + fee;
    auto it = balances.find(activeAddress);
    const double balance = it == balances.end() ? 0.0 : it->second;
    // Sending to oneself must pass this test too: with a balance of 5, sending 5 to the same
    // wallet is refused, although only the fee would be taken.
    if (needed > balance) {
        return "ERROR: Insufficient funds\n  Balance: " + fmt("%.8f", balance) + " BTC\n  Needed:  " +
               fmt("%.8f", needed) + " BTC (incl. " + fmt("%.8f", fee) + " fee)";
    }
    // To oneself only the fee goes, exactly: taking the sum and giving the
    // amount back would round.
    if (!btcDeduct(activeAddress, to == activeAddress ? fee : needed)) return "ERROR: Deduction failed";
    const int64_t now = nowMs();
    if (to == TREASURY_ADDRESS) {
        // The treasury's entry only mirrors its funds: money sent there is a
        // contribution, or the next change of the funds would wipe it.
        setTreasury(treasuryTotal + amount);
        treasuryLog.push_back({activeAddress, amount, "contribution", now});
    } else if (to != activeAddress) {
        // The index operator creates an entry starting at 0 for an address not seen before, so
        // coins can wait there until its key is imported.
        balances[to] += amount;
    }
    pendingTxs.push_back({activeAddress, to, amount, now});
    return "BTC  TRANSACTION SENT\n" + rule() + "\nFrom:   " + activeAddress + "\nTo:     " + to + "\nAmount: " +
           fmt("%.8f", amount) + " BTC\nFee:    " + fmt("%.8f", fee) + " BTC\nNew Balance: " +
           fmt("%.8f", balances[activeAddress]) + " BTC\n" + rule();
}

std::string Circuitry::cmdServer(const std::vector<std::string>& args) {
    const std::string sub = args.size() >= 2 ? lower(args[1]) : "info";
    if (sub == "info") {
        int open = 0;
        for (const Proposal& p : proposals)
            if (!p.funded) ++open;
        // The balance shown is the whole treasury, with locked lottery prizes included, so it can
        // be more than a proposal may draw on. Contributions counts log entries, which include
        // fees paid through btcTrySpend.
        return "=== Server Treasury ===\n  Address: " + TREASURY_ADDRESS + "\n  Balance: " + fmt("%.8f", treasuryTotal) +
               " BTC\n  Contributions: " + std::to_string(treasuryLog.size()) +
               "\n  Open proposals: " + std::to_string(open) + "\nUse: server log | server proposals";
    }
    if (sub == "log") {
        if (treasuryLog.empty()) return "Treasury log is empty.";
        std::string out = "=== Treasury Log ===\n";
        // Shows the last ten entries, oldest first: with 23 in the log it starts at index 13. The
        // size test keeps the unsigned subtraction from wrapping on a shorter log.
        const size_t from = treasuryLog.size() > 10 ? treasuryLog.size() - 10 : 0;
        for (size_t i = from; i < treasuryLog.size(); ++i) {
            const TreasuryEntry& e = treasuryLog[i];
            // The escaped bytes are an em dash in UTF-8. The space after them matters: a hex digit
            // there would be read as part of the last escape.
            out += "  [" + std::to_string(e.timeMs) + "] " + fmt("%.8f", e.amount) + " BTC from " + e.from + " \xE2\x80\x94 " + e.reason + "\n";
        }
        return out;
    }
    if (sub == "proposals") {
        if (proposals.empty()) return "No proposals. Use: propose <category> <btc_cost> <title>";
        std::string out = "=== Proposals ===\n";
        for (const Proposal& p : proposals) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "  #%d [", p.id);
            out += buf + p.category + "] \"" + p.title + "\"";
            std::snprintf(buf, sizeof buf, "  For:%d Against:%d  ", p.yesVotes, p.noVotes);
            // The line so far was copied into out before buf was filled again, so reusing the
            // buffer loses nothing.
            out += buf + fmt("%.4f", p.cost) + " BTC" + (p.funded ? " [FUNDED]" : "") + "\n";
        }
        return out;
    }
    return "Usage: server info | log | proposals";
}

std::string Circuitry::cmdBlockchain(ComputerData& computer, const std::string& word,
                                     const std::vector<std::string>& args) {
    if (word == "send") return cmdSendBtc(args);
    if (word == "wallet") return cmdWallet(args);
    if (word == "balance") return cmdBalance(args);
    if (word == "stopminer") return cmdStopMiner(computer, args);
    if (word == "startminer") return cmdStartMiner(computer, args);
    if (word == "minerstatus") return cmdMinerStatus(args);
    if (word == "server") return cmdServer(args);
    if (word == "vote") return cmdVote(args);
    if (word == "propose") return cmdPropose(args);
    if (word == "lottery") return cmdLottery(computer, args);
    // An empty answer means the word is none of the above.
    return "";
}
