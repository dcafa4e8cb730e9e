// Fuzzes the terminal shell: every line of the input runs on a populated
// circuitry (two networks, files, an inbox, mail and a zip folder), some
// typed at the open terminal, some arriving under an address. No crash, no
// hang, and every record stays inside its cap. A line "*N rest" runs rest
// N times (N up to 2,000), so the caps are reached within one input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "circuitry/circuitry.h"
#include "circuitry/terminal_limits.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkCaps(const Circuitry& c) {
    using namespace terminal_limits;
    for (const auto& [p, pc] : c.computers) {
        check(pc.files.size() <= MAX_FILES);
        for (const auto& [n, f] : pc.files) check(f.content.size() <= MAX_FILE_BYTES);
        check(pc.mail.size() <= MAIL_QUEUE);
        check(pc.inbox.size() <= INBOX);
        for (const auto& s : pc.inventory) check(s.count >= 0 && s.block <= 396);
    }
    for (const auto& [p, z] : c.zipFolders) {
        check(z.files.size() <= MAX_FILES);
        for (const auto& [n, f] : z.files) check(f.content.size() <= MAX_FILE_BYTES);
    }
    check(c.terminalLines.size() <= OUTPUT_LINES);
}

const glm::ivec3 A{0, 10, 0}, B{2, 10, 0}, L{20, 10, 0};

void populate(Circuitry& c) {
    int64_t now = 1000;
    c.nowMs = [now]() mutable { return now++; };
    c.notifyBlockPlaced(A, B_COMPUTER_BLOCK);
    c.notifyBlockPlaced({1, 10, 0}, B_COPPER_WIRE);
    c.notifyBlockPlaced(B, B_COMPUTER_BLOCK);
    c.notifyBlockPlaced(L, B_COMPUTER_BLOCK);
    c.notifyBlockPlaced({0, 10, -1}, B_ZIP_FOLDER);
    ComputerData& a = c.computers.at(A);
    a.files["notes"] = ComputerFile{"notes", "hello world", 1, 1};
    a.files["my file"] = ComputerFile{"my file", "", 1, 1};
    a.inventory[0] = {1, 64};
    a.inventory[1] = {3, 5};
    c.zipFolders.at({0, 10, -1}).files["kept"] = ComputerFile{"kept", "12345", 1, 1};
    ComputerData& b = c.computers.at(B);
    b.inbox.push_back(InboxMessage{"1", a.ip, "(message)", "hi", 1, false});
    b.inbox.push_back(InboxMessage{"ftp-2", a.ip + " [MAC:" + a.mac + "]", "s", "body", 2, true});
    c.queueMail(b, "open");
    c.terminalOpen = true;
    c.terminalPos = A;
    c.terminalIp = a.ip;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // cinema looks under HOME: one that holds nothing.
    setenv("HOME", "/nonexistent-dm-fuzz-home", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Circuitry c;
    populate(c);
    const std::string ips[] = {c.computers.at(A).ip, c.computers.at(B).ip, c.computers.at(L).ip, "", "10.9.9.9"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0, n = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, std::min(end - start, terminal_limits::LINE_BYTES));
        start = end + 1;
        int repeat = 1;
        if (line.size() > 1 && line[0] == '*') {
            size_t i = 1;
            repeat = 0;
            while (i < line.size() && i < 5 && line[i] >= '0' && line[i] <= '9') repeat = repeat * 10 + (line[i++] - '0');
            repeat = std::max(1, std::min(repeat, 2000));
            line.erase(0, i);
        }
        for (int r = 0; r < repeat; ++r, ++n) {
            if (n % 3 == 0) {
                c.terminalInput = line;
                c.terminalSubmit();
                check(c.terminalInput.empty());
            } else {
                const std::string reply = c.executeCommand(ips[n % 5], line);
                (void)reply;
            }
        }
        checkCaps(c);
    }
    return 0;
}
