// The inv command: a computer's own 27 slots of blocks.
#include "circuitry/circuitry.h"

// Lists the slots with a nonzero block type and a positive count under their array index, 0 to 26,
// and puts the number of such slots in the header.
std::string Circuitry::cmdInventory(ComputerData& computer) {
    std::string lines;
    int used = 0;
    for (size_t i = 0; i < computer.inventory.size(); ++i) {
        const auto& s = computer.inventory[i];
        if (s.block == 0 || s.count <= 0) continue;
        ++used;
        lines += "  [" + std::to_string(i) + "] type=" + std::to_string(s.block) + " x" + std::to_string(s.count) + "\n";
    }
    return "=== Inventory (" + std::to_string(used) + "/27 slots) ===\n" + (used ? lines : std::string("  (empty)\n"));
}
