// Mining: miners bound to computers, paid by the wall-clock time they ran,
// with the reward halving every 210,000 blocks of the shared chain height.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "circuitry/circuitry.h"
#include "circuitry/currency_amounts.h"

using namespace currency;

namespace {

struct Yield {
    double seconds = 0.0;
    uint64_t hashes = 0;
    int64_t blocks = 0;
    double reward = 0.0;
};

constexpr int32_t LAST_PAYING_HEIGHT = 64 * 210000 - 1;

// Works only from its arguments, so status and stop get the same figures from the same inputs. The
// whole run is priced at the one height passed in, even if its own blocks cross a halving. For 150
// s at 1000 H/s: 150,000 hashes, floor(2.5) = 2 blocks, so 100 BTC at height 0 and 50 BTC at
// height 210,000.
Yield yieldOf(const MinerRecord& m, int64_t nowMs, int32_t height) {
    Yield y;
    // A clock set back below the start counts as no time at all, never as
    // negative work.
    y.seconds = std::max(0.0, (static_cast<double>(nowMs) - static_cast<double>(m.startMs)) * 0.001);
    const double h = y.seconds * m.hashRate;
    // Casting a double too large for the integer type is undefined, so the limit is tested before
    // the cast. As a double the literal rounds to 2^64, the first value that no longer fits.
    y.hashes = h >= 18446744073709551615.0 ? UINT64_MAX : static_cast<uint64_t>(h);
    const double blocks = std::floor(y.seconds * 0.016666666666666666);
    y.blocks = blocks >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int64_t>(blocks);
    // The integer division gives the number of halvings and ldexp applies them exactly: height
    // 420,000 gives 2, so 12.5 BTC a block. Past the last paying height the reward keeps its
    // default of 0.
    if (height <= LAST_PAYING_HEIGHT) y.reward = static_cast<double>(y.blocks) * std::ldexp(50.0, -(height / 210000));
    return y;
}

}  // namespace

std::string Circuitry::cmdStartMiner(ComputerData& computer, const std::vector<std::string>& args) {
    if (args.size() < 2) return "Usage: startminer <wallet_address> [computer_ip ...]";
    const std::string& wallet = args[1];
    // The reward goes to this address when the miner stops, without a second check, so the wallet
    // has to be known here first.
    if (!walletKeys.count(wallet)) return "ERROR: Wallet not found: " + wallet + "\n\nCreate one with: wallet new";
    std::vector<std::string> targets(args.begin() + 2, args.end());
    if (targets.empty()) targets.push_back(computer.ip);
    // The rate follows the number of targets named, not the number that pass the checks below.
    const double rate = targets.size() > 1 ? 1500.0 : 1000.0;
    std::string out = "BTC  MINER START\n" + rule() + "\n";
    const int64_t now = nowMs();
    for (const std::string& ip : targets) {
        // Only a real computer of this terminal's own network can mine: the
        // reward comes from time alone, so each named machine must exist.
        const ComputerData* target = ip.empty() ? nullptr : getComputerByIp(ip);
        if (!target || computer.ip.empty() || target->networkId != computer.networkId) {
            out += "  " + ip + "  ERROR: No computer with this IP on this network\n";
            continue;
        }
        // Replacing a running record would lose its start time, and with it all the unpaid work.
        // An IP named twice in one command is caught here the second time.
        if (miners.count(ip)) {
            out += "  " + ip + "  Already mining (stop first)\n";
            continue;
        }
        miners[ip] = MinerRecord{wallet, 0.0, 0, now, rate};
        out += "  + " + ip + "  " + fmt("%.0f", rate) + " H/s\n";
    }
    return out + rule() + "\nMining to: " + wallet + "\nUse 'minerstatus' to check progress.";
}

std::string Circuitry::cmdStopMiner(ComputerData& computer, const std::vector<std::string>& args) {
    // The min keeps the start of the range inside an empty args.
    std::vector<std::string> targets(args.begin() + std::min<size_t>(1, args.size()), args.end());
    if (targets.empty()) targets.push_back(computer.ip);
    std::string out = "BTC  MINER STOP\n" + rule() + "\n";
    for (const std::string& ip : targets) {
        auto it = miners.find(ip);
        if (it == miners.end()) {
            out += "  " + ip + "  Not mining\n";
            continue;
        }
        MinerRecord& m = it->second;
        // Priced at the height before this miner's own blocks are added. Stopping at 209,999 with
        // 2 blocks pays 50 BTC for both; the next target in the same command then sees 210,001 and
        // gets 25 a block.
        const Yield y = yieldOf(m, nowMs(), chainHeight);
        m.hashes = y.hashes;
        m.realized += y.reward;
        balances[m.wallet] += y.reward;
        // Added in 64 bits, so the sum can't overflow before it is capped.
        chainHeight = static_cast<int32_t>(std::min<int64_t>(int64_t{chainHeight} + y.blocks, INT32_MAX));
        char buf[64];
        std::snprintf(buf, sizeof buf, " BTC  |  %" PRIu64 " hashes\n", y.hashes);
        out += "  + " + ip + "  earned " + fmt("%.8f", y.reward) + buf;
        // Ends the life of m, so it comes after the last use of the record.
        miners.erase(it);
    }
    return out + rule();
}

std::string Circuitry::cmdMinerStatus(const std::vector<std::string>& args) {
    if (miners.empty()) return "No active miners.\n\nStart with: startminer <wallet_addr>";
    std::string out = "BTC  MINER STATUS\n" + rule() + "\n";
    const int64_t now = nowMs();
    for (const auto& [ip, m] : miners) {
        if (args.size() >= 2 && ip != args[1]) continue;
        const Yield y = yieldOf(m, now, chainHeight);
        char buf[96];
        std::snprintf(buf, sizeof buf, "  Hashes:  %" PRIu64 "\n", y.hashes);
        // Progress is the part of the current minute already run: 150 s leaves 30, shown as 50.0%.
        // Nothing is credited here, so asking for the status doesn't change what a stop will pay.
        out += "  IP:      " + ip + "\n  Wallet:  " + m.wallet + "\n  Rate:    " + fmt("%.0f", m.hashRate) +
               " H/s\n" + buf + "  Uptime:  " + fmt("%.0f", y.seconds) + "s\n  Progress to next block: " +
               fmt("%.1f", std::fmod(y.seconds, 60.0) * 1.6666666666666667) + "%\n  Accrued (unrealized):   " +
               fmt("%.8f", y.reward) + " BTC\n  Total mined (realized): " + fmt("%.8f", m.realized) + " BTC\n";
    }
    return out + "Use 'stopminer' to realize earnings.\n" + rule();
}
