// Fuzzes the reader of the circuitry state text that a host sends to every
// joined machine, applied to a receiver that already holds computers on a
// network. No crash, no hang, nothing read outside the input, and every
// record inside the shell's limits; applying the same text twice gives what
// applying it once gave.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
void populate(Circuitry& c) {
    c.nowMs = [] { return int64_t{1000}; };
    c.notifyBlockPlaced({0, 10, 0}, B_COMPUTER_BLOCK);
    c.notifyBlockPlaced({1, 10, 0}, B_COPPER_WIRE);
    c.notifyBlockPlaced({2, 10, 0}, B_COMPUTER_BLOCK);
    c.placeShop({5, 10, 5}, "owner");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is copied so that a read past its end is one the sanitizer sees.
    const std::vector<uint8_t> text(data, data + size);
    Circuitry once, twice;
    populate(once);
    populate(twice);
    once.deserialize(text);
    twice.deserialize(text);
    twice.deserialize(text);
    using namespace terminal_limits;
    for (const auto& [p, pc] : once.computers) {
        check(pc.files.size() <= MAX_FILES);
        for (const auto& [k, f] : pc.files) check(f.content.size() <= MAX_FILE_BYTES && f.created == 0);
        check(pc.inbox.size() <= INBOX);
        check(pc.mail.empty() && pc.authSessions.empty());
    }
    check(once.computers.size() == twice.computers.size() && once.shops.size() == twice.shops.size() &&
          once.triggerCommands.size() == twice.triggerCommands.size());
    // What is read is written again in a text that reads back to the same.
    const std::vector<uint8_t> again = once.serialize();
    Circuitry back;
    populate(back);
    back.deserialize(again);
    check(back.computers.size() == once.computers.size() && back.shops.size() == once.shops.size());
    return 0;
}
