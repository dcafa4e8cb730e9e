// Wallets: the key generator, address derivation, the guarded debit, the
// first wallet of a run and the `wallet` and `balance` words.
#include <cinttypes>
#include <cstdio>
#include <random>

#include "circuitry/circuitry.h"
#include "circuitry/currency_amounts.h"

using namespace currency;

namespace {

// "1" and 31 hex digits.
constexpr size_t BTC_ADDRESS_SIZE = 32;

// 64-bit FNV-1a; the multiplication wraps on purpose. Bytes are read as unsigned, so those above
// 127 give the same hash whether or not char is signed. Addresses depend on each step: any change
// would make existing keys derive to other addresses.
uint64_t fnv1a64(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

// The finalizer of MurmurHash3. It mixes the bits of one hash into a second, different-looking
// half, and different inputs give different results.
uint64_t fmix64(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

// Padding with zeros makes the result 32 digits for any input, which btcDeriveAddress relies on
// for its fixed length: 1 and 2 give fifteen zeros and a 1, then fifteen zeros and a 2.
std::string hexPair(uint64_t a, uint64_t b) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016" PRIx64 "%016" PRIx64, a, b);
    return buf;
}

}  // namespace

// Returns the address first, then the key. Nothing is stored here: the caller has to enter the
// pair in walletKeys, or the key is lost.
std::pair<std::string, std::string> Circuitry::btcGenerateWallet() {
    // Seeded once for the process: two wallets made in the same millisecond
    // must still differ.
    static std::mt19937_64 engine(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)) ^
                                  static_cast<uint64_t>(nowMs()));
    std::string key;
    // Four draws of 16 padded digits make a key of 64 hex digits.
    for (int i = 0; i < 4; ++i) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%016" PRIx64, static_cast<uint64_t>(engine()));
        key += buf;
    }
    return {btcDeriveAddress(key), key};
}

// The same key gives the same address each time, which is how an import finds its wallet again.
// The first hash yields 32 digits that are put before the key, and the hash of that longer text
// yields the address.
std::string Circuitry::btcDeriveAddress(const std::string& key) {
    const uint64_t h1 = fnv1a64(key);
    const std::string t = hexPair(h1, fmix64(h1)) + key;
    const uint64_t h2 = fnv1a64(t);
    std::string address = "1";
    // Takes 31 of the 32 digits, so with the leading 1 the address has the size btcAddressProblem
    // demands.
    address.append(hexPair(h2, fmix64(h2)), 0, BTC_ADDRESS_SIZE - 1);
    return address;
}

// Returns an empty string for a well-formed address, otherwise the reason to show. Only the form
// is judged, not whether a wallet exists. Capital A-F is refused because derived addresses are in
// lower case.
std::string Circuitry::btcAddressProblem(const std::string& address) {
    // Has to come first: the treasury's address would fail the tests below.
    if (address == TREASURY_ADDRESS) return "";
    if (address.empty() || address[0] != '1') return "an address starts with 1";
    if (address.size() != BTC_ADDRESS_SIZE)
        return "an address has " + std::to_string(BTC_ADDRESS_SIZE) + " characters, this one " +
               std::to_string(address.size());
    for (size_t i = 1; i < address.size(); ++i) {
        const char ch = address[i];
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')))
            return std::string("'") + ch + "' is not one of 0-9 a-f, the characters after the 1";
    }
    return "";
}

// Takes the full amount or nothing, and never leaves a balance below zero. Crediting the other
// side is up to the caller, after a true result.
bool Circuitry::btcDeduct(const std::string& address, double amount) {
    if (!validAmount(amount)) return false;
    auto it = balances.find(address);
    const double balance = it == balances.end() ? 0.0 : it->second;
    if (amount > balance) return false;
    it->second = balance - amount;
    return true;
}

// The starting 50 BTC are given only while no wallet is active, so calling this again adds
// nothing.
void Circuitry::ensureWallet() {
    if (!activeAddress.empty()) return;
    auto [address, key] = btcGenerateWallet();
    activeAddress = address;
    activeKey = key;
    walletKeys[address] = key;
    balances[address] += 50.0;
}

// Adds coins without debiting anyone, so a caller that pays out of the treasury must lower its
// funds as well. False means nothing was credited.
bool Circuitry::creditWallet(double amount) {
    if (activeAddress.empty() || !validAmount(amount)) return false;
    balances[activeAddress] += amount;
    return true;
}

std::string Circuitry::cmdWallet(const std::vector<std::string>& args) {
    const std::string sub = args.size() >= 2 ? lower(args[1]) : "show";
    auto balanceOf = [this](const std::string& a) {
        auto it = balances.find(a);
        return it == balances.end() ? 0.0 : it->second;
    };
    if (sub == "new") {
        auto [address, key] = btcGenerateWallet();
        // Earlier wallets stay in walletKeys, so "wallet set" can go back to them.
        walletKeys[address] = key;
        activeAddress = address;
        activeKey = key;
        balances.try_emplace(address, 0.0);  // a wallet that exists keeps its money
        return "BTC  NEW WALLET GENERATED\n" + rule() + "\nAddress:     " + address + "\nPrivate Key: " + key +
               "\n\n  Save your private key! It cannot be recovered.\n\nTo start mining:\n  startminer " + address +
               "\nTo check balance:\n  balance\n" + rule();
    }
    if (sub == "show") {
        if (activeAddress.empty()) return "No active wallet.\nCreate one with:  wallet new";
        return "BTC  ACTIVE WALLET\n" + rule() + "\nAddress: " + activeAddress + "\nBalance: " +
               fmt("%.8f", balanceOf(activeAddress)) + " BTC\n" + rule();
    }
    if (sub == "set") {
        if (args.size() < 3) return "Usage: wallet set <address>";
        auto it = walletKeys.find(args[2]);
        if (it == walletKeys.end())
            return "ERROR: Wallet not found: " + args[2] + "\nImport first: wallet import <privkey>";
        activeAddress = it->first;
        // Address and key change together, here as in the other branches: export prints them as a
        // pair.
        activeKey = it->second;
        return "Active wallet set to: " + activeAddress;
    }
    if (sub == "import") {
        if (args.size() < 3) return "Usage: wallet import <private_key>";
        // The key is hashed exactly as typed, so a letter in the other case leads to a different
        // wallet.
        const std::string address = btcDeriveAddress(args[2]);
        walletKeys[address] = args[2];
        activeAddress = address;
        activeKey = args[2];
        // Keeps coins that were sent to this address before its key was imported.
        balances.try_emplace(address, 0.0);
        return "Wallet imported.\nAddress: " + address + "\nBalance: " + fmt("%.8f", balances[address]) + " BTC";
    }
    if (sub == "export") {
        if (activeAddress.empty()) return "No active wallet. Use: wallet new";
        return "Export format:\n" + activeAddress + "|" + activeKey;
    }
    if (sub == "list") {
        if (walletKeys.empty()) return "No wallets. Use: wallet new";
        std::string out = "BTC  WALLETS\n" + rule() + "\n";
        for (const auto& [address, key] : walletKeys) {
            out += "  " + address + "  " + fmt("%.8f", balanceOf(address)) + " BTC";
            if (address == activeAddress) out += "  <- active";
            out += "\n";
        }
        return out;
    }
    return "Usage: wallet new | show | set <addr> | import <privkey> | export | list";
}

std::string Circuitry::cmdBalance(const std::vector<std::string>& args) {
    // The address need not belong to a wallet held here; one without an entry reads as 0.
    const std::string address = args.size() >= 2 ? args[1] : activeAddress;
    if (address.empty()) return "No active wallet. Use: wallet new\n\nOr: balance <address>";
    auto it = balances.find(address);
    const double b = it == balances.end() ? 0.0 : it->second;
    return "BTC  BALANCE\n" + rule() + "\nAddress: " + address + "\nBalance: " + fmt("%.8f", b) + " BTC\n" + rule();
}
