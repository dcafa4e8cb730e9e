// Proposals to the treasury and the votes that fund them.
#include <unordered_set>

#include "circuitry/circuitry.h"
#include "circuitry/currency_amounts.h"
#include "circuitry/terminal_limits.h"

using namespace currency;

// All checks on the input come before the fee is taken, so a refused proposal costs nothing.
std::string Circuitry::cmdPropose(const std::vector<std::string>& args) {
    if (args.size() < 4)
        return "Usage: propose <category> <btc_cost> <title>\nCategories: feature building storyline economy\n"
               "Example:  propose feature 5.0 New cave biome";
    if (activeAddress.empty()) return "ERROR: No active wallet. Use: wallet new";
    static const std::unordered_set<std::string> validCats = {"feature", "building", "storyline", "economy"};
    const std::string category = lower(args[1]);
    if (!validCats.count(category)) return "ERROR: Category must be: feature building storyline economy";
    const std::optional<double> cost = readAmount(args[2]);
    if (!cost) return "ERROR: Invalid BTC cost";
    if (*cost < 0.0) return "ERROR: BTC cost must be >= 0";
    std::string title;
    for (size_t i = 3; i < args.size(); ++i) {
        if (i > 3) title += ' ';
        title += args[i];
    }
    if (title.size() < 5) return "ERROR: Title must be at least 5 characters";
    // An empty string means the fee was paid; any other text is the error to show. The wallet
    // needs 0.01 BTC plus the network fee. No check follows that could refuse a proposal already
    // paid for.
    if (std::string err = btcTrySpend(0.01, "proposal submission fee"); !err.empty()) return err;
    Proposal p;
    p.id = nextProposalId++;
    p.title = title;
    p.category = category;
    p.proposer = activeAddress;
    p.createdMs = nowMs();
    p.cost = *cost;
    proposals.push_back(std::move(p));
    // Read back from the list because p has been moved from.
    const std::string id = std::to_string(proposals.back().id);
    return "Proposal #" + id + " submitted!\nCategory: " + category + "\nTitle: " + title +
           "\nBTC cost if approved: " + fmt("%.4f", *cost) + " BTC\nSubmission fee: 0.01 BTC paid.\nUse: vote " + id +
           " yes|no";
}

std::string Circuitry::cmdVote(const std::vector<std::string>& args) {
    if (args.size() < 3) return "Usage: vote <proposal_id> yes|no";
    if (activeAddress.empty()) return "ERROR: No active wallet. Use: wallet new";
    const std::optional<int32_t> id = readCommandInt(args[1]);
    if (!id) return "ERROR: Invalid proposal ID";
    // Points into the proposals container, which must not grow or shrink while p is in use; this
    // method only changes the element itself.
    Proposal* p = nullptr;
    for (Proposal& q : proposals)
        if (q.id == *id) {
            p = &q;
            break;
        }
    const std::string idText = std::to_string(*id);
    if (!p) return "ERROR: Proposal #" + idText + " not found.";
    if (p->funded) return "Proposal #" + idText + " is already funded.";
    // Votes are counted per wallet address, so the active wallet decides who is voting.
    if (p->voters.count(activeAddress)) return "You already voted on proposal #" + idText;
    const std::string choice = lower(args[2]);
    if (choice == "yes")
        ++p->yesVotes;
    else if (choice == "no")
        ++p->noVotes;
    else
        return "ERROR: Vote must be 'yes' or 'no'";
    // Entered only after the choice was understood, so a mistyped word doesn't use up the vote.
    p->voters.insert(activeAddress);
    std::string out = "Vote recorded on proposal #" + idText + ": " + choice;
    // Prizes locked for open lotteries are owed to their winners: a proposal
    // is funded only from what the treasury holds beyond them.
    if (p->yesVotes - p->noVotes > 9 && treasuryAvailable() >= p->cost) {
        // Funding needs a lead of at least 10: 12 to 2 passes, 12 to 3 does not. The test runs
        // after each recorded vote, whichever way it went, so a proposal the treasury could not
        // afford earlier may be funded by a later "no" that still leaves a lead of 10.
        setTreasury(treasuryTotal - p->cost);
        // Closes the vote: the check near the top turns later voters away, so the cost is taken
        // once.
        p->funded = true;
        out += "\nProposal APPROVED and funded with " + fmt("%.4f", p->cost) + " BTC!";
    }
    return out;
}
