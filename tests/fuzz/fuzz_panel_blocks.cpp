// Any text as a ".panelblocks" file: parsing never crashes, and what it reads
// is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/panel_block_file.h"

namespace {
// Ghosts are matched by index, so a writer that reorders them fails too. The size check comes
// first because the loop indexes b with a's count.
bool sameGhosts(const DioramaData& a, const DioramaData& b) {
    if (a.ghosts.size() != b.ghosts.size()) return false;
    for (size_t i = 0; i < a.ghosts.size(); ++i) {
        const DioramaGhost &x = a.ghosts[i], &y = b.ghosts[i];
        if (x.offset != y.offset || x.yaw != y.yaw || x.kind != y.kind || x.emote != y.emote) return false;
    }
    return true;
}
}  // namespace

// The raw input is never compared with the output, since the first parse may drop or normalise
// malformed text. Only what that parse kept must survive formatting and a second parse; abort is
// how the fuzzer learns that it did not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PanelBlockRecords first = parsePanelBlocks(text);
    const PanelBlockRecords again = parsePanelBlocks(formatPanelBlocks(first));
    // Equal counts are settled first, as the loops below index again by first's size.
    if (again.billboards.size() != first.billboards.size() || again.actionBlocks.size() != first.actionBlocks.size() ||
        again.dioramas.size() != first.dioramas.size())
        std::abort();
    for (size_t i = 0; i < first.billboards.size(); ++i) {
        // Strings are compared exactly, with no flattening, so any separator the parser lets into
        // a text must come back from the writer intact.
        const auto &a = first.billboards[i], &b = again.billboards[i];
        if (a.first != b.first || a.second.owner != b.second.owner || a.second.text != b.second.text) std::abort();
    }
    for (size_t i = 0; i < first.actionBlocks.size(); ++i) {
        // The cooldowns have no tolerance: the written number must read back as the same value.
        const auto &a = first.actionBlocks[i], &b = again.actionBlocks[i];
        if (a.first != b.first || a.second.owner != b.second.owner ||
            a.second.promptTemplate != b.second.promptTemplate || a.second.lastResponse != b.second.lastResponse ||
            a.second.cooldown != b.second.cooldown || a.second.cooldownLeft != b.second.cooldownLeft ||
            a.second.enabled != b.second.enabled)
            std::abort();
    }
    for (size_t i = 0; i < first.dioramas.size(); ++i) {
        const auto &a = first.dioramas[i], &b = again.dioramas[i];
        if (a.first != b.first || a.second.owner != b.second.owner || a.second.caption != b.second.caption ||
            a.second.replayTime != b.second.replayTime || !sameGhosts(a.second, b.second))
            std::abort();
    }
    return 0;
}
