#pragma once
#include <string>
#include <vector>

#include "terminal_fixture.h"

// The terminal's two networked computers and the lone one, with a wall
// clock the test moves, and the currency words typed at computer A.
struct CurrencyTest : TerminalTest {
    int64_t now = 1'700'000'000'000;
    CurrencyTest() {
        c.nowMs = [this] { return now; };
    }
    static std::string lower(std::string s) {
        for (char& ch : s)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        return s;
    }
    // A currency line typed at computer p, as the shell hands it over.
    std::string btc(const std::string& line, glm::ivec3 p) {
        const std::vector<std::string> words = Circuitry::splitWords(line);
        return c.cmdBlockchain(pc(p), lower(words.at(0)), words);
    }
    std::string btc(const std::string& line) { return btc(line, A); }
    double bal(const std::string& address) const {
        auto it = c.balances.find(address);
        return it == c.balances.end() ? 0.0 : it->second;
    }
    double active() const { return bal(c.activeAddress); }
    // A held wallet with the given balance, made active.
    std::string wallet(const std::string& key, double balance) {
        btc("wallet import " + key);
        c.balances[c.activeAddress] = balance;
        return c.activeAddress;
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};
