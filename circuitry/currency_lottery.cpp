// Number lotteries: a hidden winning number, tickets that fill a pot, and a
// prize of BTC locked in the treasury or an item that is only announced.
#include "circuitry/circuitry.h"
#include "circuitry/currency_amounts.h"
#include "circuitry/terminal_limits.h"

using namespace currency;

namespace {

// Runs the lottery subcommands on the shared lotteries list and returns the reply text. create
// checks its words, locks a BTC prize through btcTrySpend and appends an entry; buy charges the
// active wallet, grows that entry's pot and, on the right guess, closes it and pays out. list and
// info only read. Entries are not removed here, so a won lottery drops out of list but can still
// be looked up with info.
std::string prizeText(const LotteryEntry& l) {
    return l.prizeKind == "btc" ? fmt("%.4f", l.prizeBtc) + " BTC" : "1x " + l.prizeItem;
}

// A BTC prize of 5 with a pot of 0.3 reads "5.0000 BTC + 0.3000 BTC pot". The rounding to four
// decimals is for display only.
std::string prizeAndPot(const LotteryEntry& l) {
    if (l.prizeKind == "btc") return fmt("%.4f", l.prizeBtc) + " BTC + " + fmt("%.4f", l.pot) + " BTC pot";
    return "1x " + l.prizeItem + " + " + fmt("%.4f", l.pot) + " BTC pot";
}

}  // namespace

// Runs the command without a real computer. cmdLottery takes only the ip from it, so a lottery
// created this way has an empty creatorIp.
std::string Circuitry::lotteryCommand(const std::vector<std::string>& args) {
    static ComputerData console;
    return cmdLottery(console, args);
}

std::string Circuitry::cmdLottery(ComputerData& computer, const std::vector<std::string>& args) {
    // args[0] is the command word itself. A bare command becomes "help", which matches no branch
    // and falls through to the usage line at the end.
    const std::string sub = args.size() >= 2 ? lower(args[1]) : "help";
    // The result points into lotteries, so it must not be held across anything that adds or
    // removes entries. Null means no such id.
    auto find = [this](int32_t id) -> LotteryEntry* {
        for (LotteryEntry& l : lotteries)
            if (l.id == id) return &l;
        return nullptr;
    };

    if (sub == "create") {
        // Seven words: the command, "create" and five values. Further words are ignored.
        if (args.size() < 7)
            return "Usage: lottery create <min> <max> <winning_num> <ticket_price> btc:<amt>|item:<name>\n"
                   "Example: lottery create 1 100 42 0.1 btc:5.0\n"
                   "         lottery create 1 10 7 0.5 item:diamond";
        if (activeAddress.empty()) return "ERROR: No active wallet. Use: wallet new";
        const auto lo = readCommandInt(args[2]), hi = readCommandInt(args[3]), win = readCommandInt(args[4]);
        if (!lo || !hi || !win) return "ERROR: min/max/winning must be integers";
        // Equal bounds are refused too, so a range holds at least two numbers. Both ends count as
        // valid picks.
        if (*hi <= *lo) return "ERROR: min must be < max";
        if (*win < *lo || *win > *hi) return "ERROR: winning_number must be between min and max";
        // Only the leading number is read, so "0.1abc" gives a price of 0.1.
        const std::optional<double> price = readAmount(args[5]);
        if (!price) return "ERROR: Invalid ticket price";
        if (*price <= 0.0) return "ERROR: Ticket price must be positive";
        // The number is taken before the prize is handled because the lock's note quotes it. A
        // refused prize therefore leaves a gap in the numbering.
        const int32_t id = nextLotteryId++;
        LotteryEntry l;
        const std::string& prize = args[6];
        // The size test sends a bare "btc:" to the error below. The prefix is case-sensitive,
        // unlike the subcommand.
        if (prize.size() > 4 && prize.rfind("btc:", 0) == 0) {
            const std::optional<double> amount = readAmount(prize.substr(4));
            if (!amount) return "ERROR: Invalid BTC prize amount";
            if (*amount <= 0.0) return "ERROR: BTC prize must be positive";
            // This spend is the last step that can refuse. Every check comes before it, so no
            // money is locked for a lottery that is then turned down, and a failed lock adds no
            // entry.
            if (std::string err = btcTrySpend(*amount, "lottery #" + std::to_string(id) + " prize lock"); !err.empty())
                return "Cannot lock prize BTC.\n" + err;
            l.prizeKind = "btc";
            l.prizeBtc = *amount;
        } else if (prize.size() > 5 && prize.rfind("item:", 0) == 0) {
            l.prizeKind = "item";
            l.prizeItem = prize.substr(5);
        } else {
            return "ERROR: Prize must be 'btc:<amount>' or 'item:<itemname>'";
        }
        l.id = id;
        l.creator = activeAddress;
        l.creatorIp = computer.ip;
        l.minNumber = *lo;
        l.maxNumber = *hi;
        l.winningNumber = *win;
        l.ticketPrice = *price;
        lotteries.push_back(l);
        const std::string ids = std::to_string(id);
        return "LOTTERY #" + ids + " CREATED\n" + rule() + "\nRange:        " + std::to_string(*lo) + " - " +
               std::to_string(*hi) + "\nTicket price: " + fmt("%.4f", *price) + " BTC\nPrize:        " +
               prizeText(l) + "\nWinning #:    [hidden]\n\nShare: lottery buy " + ids + " <guess>\nInfo:  lottery info " +
               ids;
    }

    if (sub == "list") {
        std::string out;
        for (const LotteryEntry& l : lotteries) {
            if (l.won) continue;
            out += "  #" + std::to_string(l.id) + "  Range:" + std::to_string(l.minNumber) + "-" +
                   std::to_string(l.maxNumber) + "  Ticket:" + fmt("%.4f", l.ticketPrice) + " BTC  Prize:" +
                   prizeAndPot(l) + "  Sold:" + std::to_string(l.ticketsSold) + "\n";
        }
        if (out.empty()) return "No active lotteries.\nCreate one: lottery create <min> <max> <win> <price> <prize>";
        return "ACTIVE LOTTERIES\n" + rule() + "\n" + out +
               "\nBuy: lottery buy <id> <guess>  |  Info: lottery info <id>";
    }

    if (sub == "info") {
        if (args.size() < 3) return "Usage: lottery info <id>";
        const std::optional<int32_t> id = readCommandInt(args[2]);
        if (!id) return "ERROR: Invalid ID";
        const LotteryEntry* l = find(*id);
        if (!l) return "ERROR: Lottery #" + args[2] + " not found.";
        return "=== LOTTERY #" + std::to_string(l->id) + " ===\n  Range:   " + std::to_string(l->minNumber) + " - " +
               std::to_string(l->maxNumber) + "\n  Ticket:  " + fmt("%.4f", l->ticketPrice) + " BTC\n  Prize:   " +
               prizeAndPot(*l) + "\n  Tickets: " + std::to_string(l->ticketsSold) + " sold\n  Status:  " +
               (l->won ? "WON by " + l->winner : std::string("Open")) + "\n";
    }

    if (sub == "buy") {
        if (args.size() < 4) return "Usage: lottery buy <id> <guess>";
        if (activeAddress.empty()) return "ERROR: No active wallet. Use: wallet new";
        const auto id = readCommandInt(args[2]), guess = readCommandInt(args[3]);
        if (!id || !guess) return "ERROR: id and guess must be integers";
        LotteryEntry* l = find(*id);
        const std::string ids = std::to_string(*id);
        if (!l) return "ERROR: Lottery #" + ids + " not found.";
        if (l->won) return "ERROR: Lottery #" + ids + " already won.";
        // Range, id and won state are all checked before the charge, so a refused guess costs
        // nothing.
        if (*guess < l->minNumber || *guess > l->maxNumber)
            return "ERROR: Guess must be between " + std::to_string(l->minNumber) + " and " +
                   std::to_string(l->maxNumber);
        // The buyer pays the ticket and the network fee, but only the ticket price enters the pot.
        const double needed = l->ticketPrice + NETWORK_FEE;
        if (!btcDeduct(activeAddress, needed)) return "ERROR: Insufficient BTC. Need " + fmt("%.8f", needed) + " BTC";
        l->pot += l->ticketPrice;
        ++l->ticketsSold;
        // One address may buy many tickets; each guess is appended, repeats included.
        l->guesses[activeAddress].push_back(*guess);
        if (*guess != l->winningNumber)
            return "Ticket purchased. Guess: " + std::to_string(*guess) + "\nLottery #" + ids +
                   " \xE2\x80\x94 better luck next time!\nPot is now " + fmt("%.4f", l->pot) + " BTC";
        // From here on the won check above turns away further buyers, so the prize is paid once.
        l->won = true;
        l->winner = activeAddress;
        // The pot already includes the winner's own ticket. With tickets at 0.1, two losing
        // guesses and a prize of 5, the pot is 0.3, the treasury drops by 5 and the winner
        // receives 5.3.
        double paid = l->pot;
        if (l->prizeKind == "btc") {
            // The locked prize leaves the treasury as it reaches the winner;
            // left there as well, it would be money made from nothing.
            setTreasury(treasuryTotal - l->prizeBtc);
            paid += l->prizeBtc;
        }
        balances[activeAddress] += paid;
        std::string out = "WINNER! Lottery #" + ids + "\nYour guess " + std::to_string(*guess) + " is CORRECT!\n";
        if (l->prizeKind == "btc")
            return out + "Prize: " + prizeText(*l) + " + " + fmt("%.4f", l->pot) + " BTC pot credited to your wallet.";
        // Nothing moves items: the item is the creator's promise, only the
        // pot is money.
        return out + "Prize: " + prizeText(*l) + " (announced; the creator hands it over)\n" + fmt("%.4f", l->pot) +
               " BTC pot credited to your wallet.";
    }

    return "Usage: lottery create|list|info|buy";
}
