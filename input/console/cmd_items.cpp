/*
 * Runs the console commands that hand out blocks, clear the hotbar, raise skills and save the
 * world. Typed names are lowered before they are compared with the block and skill name tables, so
 * capitals do not matter. Skill changes all go through raiseSkill, which keeps experience, level
 * and total level in agreement. Saving is done by the g_consoleSteps hook, and the command only
 * reports how it went.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "input/console_steps.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/skills.h"
#include "world/block_type.h"
#include "world/save_all.h"

namespace {
// An exact name wins over a containing one; Air is never given. A fragment
// shorter than three letters names nothing in particular: only exact names.
BlockType findBlock(const std::string& wanted) {
    // Mod blocks follow from FIRST_MOD_BLOCK, one for each name in g_dynBlockNames, so the search
    // covers them too.
    const size_t total = FIRST_MOD_BLOCK + g_dynBlockNames.size();
    const int passes = wanted.size() >= 3 ? 2 : 1;
    // The first pass wants the whole name, the second any name containing the word. Finishing the
    // first pass over every block keeps "stone" from landing on an earlier "cobblestone". Within a
    // pass the lowest number wins.
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t b = 1; b < total && b <= 0xFFFF; ++b) {
            const std::string name = lowerAscii(blockName(static_cast<BlockType>(b)));
            if (name.empty()) continue;
            if (pass == 0 ? name == wanted : name.find(wanted) != std::string::npos) return static_cast<BlockType>(b);
        }
    }
    return B_AIR;
}

// The console's skill words derive from the one skill-name table.
std::string skillWord(int s) { return lowerAscii(SKILL_NAMES[s]); }
std::string skillDisplay(int s) {
    std::string d = skillWord(s);
    // Turns a small first letter into its capital, 'm' into 'M'. This relies on skillWord giving a
    // name that starts with a plain letter a to z.
    d[0] = static_cast<char>(d[0] - 'a' + 'A');
    return d;
}

void logSkillList(bool wrapped) {
    if (!wrapped) {
        std::string all = "Skills:";
        for (int s = 0; s < SKILL_COUNT; ++s) all += " " + skillWord(s);
        consoleLog(all);
        return;
    }
    // The usage form: three rows, the later ones indented under the first.
    const int rows[4] = {0, 6, 11, SKILL_COUNT};
    // Row r runs from rows[r] up to, but not including, rows[r + 1]: skills 0 to 5, then 6 to 10,
    // then 11 to the last.
    for (int r = 0; r < 3; ++r) {
        std::string line = r == 0 ? "Skills:" : "       ";
        for (int s = rows[r]; s < rows[r + 1]; ++s) line += " " + skillWord(s);
        consoleLog(line);
    }
}

void raiseSkill(Player& p, int s, int target) {
    // Skills only go up: a target at or below the present level changes nothing.
    if (p.level[s] >= target) {
        answerf("%s is already level %d.", skillDisplay(s).c_str(), p.level[s]);
        return;
    }
    if (!s_xpTableBuilt) buildXPTable();
    const double need = s_xpTable[target];
    float xp = static_cast<float>(need);
    // The table holds doubles but the player's experience is a float, and rounding down would
    // leave the skill one level short. A need of 16777217 becomes 16777216 as a float, so the next
    // float up, 16777218, is taken.
    if (static_cast<double>(xp) < need) xp = std::nextafter(xp, INFINITY);
    p.xp[s] = xp;
    p.addXP(static_cast<SkillID>(s), 0.0f);  // the level-change effects
    // The level is set from the stored experience after addXP, so the two agree whatever that call
    // did.
    p.level[s] = levelForXP(static_cast<double>(p.xp[s]));
    p.recomputeStats();
    // Rebuilt from all skills rather than adjusted, so it cannot drift from the levels.
    p.totalLevel = 0;
    for (int l : p.level) p.totalLevel += l;
    answerf("%s leveled to %d.", skillDisplay(s).c_str(), p.level[s]);
    notifyFront(skillDisplay(s) + " -> Lv." + std::to_string(p.level[s]), 3.0f, 0.95f, 0.85f, 0.2f);
}
}  // namespace

void cmdGive(const CommandLine& c) {
    if (c.count() < 2) {
        consoleLog("Usage: give <block_name> [count]");
        return;
    }
    if (!g_playerInv && !g_inventory) {
        consoleLog("No inventory.");
        return;
    }
    int count = 1;
    // A count that is missing or unreadable stays 1; others are held to the range, so -3 gives 1
    // and 5000 gives 999.
    if (c.count() >= 3)
        if (const auto n = parseInteger(c.word(2))) count = static_cast<int>(std::clamp(*n, 1LL, 999LL));
    const BlockType b = findBlock(lowerAscii(c.word(1)));
    if (b == B_AIR) {
        consoleLog("Unknown block: " + c.word(1));
        return;
    }
    // The helper returns how many found no room in the hotbar or the bag: asking for 64 with 10
    // left over means 54 were given.
    const int added = count - addBlockHotbarThenBag(g_inventory, g_playerInv, b, count);
    if (added == 0)
        answerf("No room for %s.", blockName(b));
    else if (added < count)
        answerf("Given %d x %s (%d did not fit)", added, blockName(b), count - added);
    else
        answerf("Given %d x %s", added, blockName(b));
}

void cmdClear(const CommandLine&) {
    if (!g_inventory) {
        consoleLog("No inventory.");
        return;
    }
    for (HotbarSlot& s : g_inventory->slots) s.clear();
    consoleLog("Hotbar cleared.");
}

void cmdLevelUp(const CommandLine& c) {
    if (!g_player) {
        consoleLog("No active player.");
        return;
    }
    if (c.count() < 2) {
        consoleLog("Usage: /levelup <skill|all> [level]");
        logSkillList(true);
        return;
    }
    int target = 99;
    if (c.count() >= 3) {
        const auto n = parseInteger(c.word(2));
        // A missing, unreadable or negative level leaves the target at 99, while 0 is raised to 1
        // and large values stop at MAX_SKILL_LEVEL.
        if (n && *n >= 0) target = static_cast<int>(std::clamp(*n, 1LL, static_cast<long long>(MAX_SKILL_LEVEL)));
    }
    const std::string which = lowerAscii(c.word(1));
    if (which == "all") {
        for (int s = 0; s < SKILL_COUNT; ++s) raiseSkill(*g_player, s, target);
        answerf("All skills set to level %d.", target);
        return;
    }
    // Skill words must match in full; unlike block names, a fragment is not enough.
    for (int s = 0; s < SKILL_COUNT; ++s) {
        if (which == skillWord(s)) {
            raiseSkill(*g_player, s, target);
            return;
        }
    }
    consoleLog("Unknown skill: " + c.word(1));
    logSkillList(false);
}

void cmdSave(const CommandLine&) {
    // A null pointer and an empty path both mean that no world has a save slot yet.
    if (!g_savePath || g_savePath->empty()) {
        consoleLog("No active save slot - start a new world first.");
        return;
    }
    const std::string& path = *g_savePath;
    // The hook takes no path; the one read above serves only for the messages.
    if (g_consoleSteps.save()) {
        consoleLog("Saved to " + path);
        notifyFront("World saved.", 2.5f, 0.4f, 0.9f, 0.5f);
        return;
    }
    consoleLog("Save failed: could not write " + path);
    notifyFront("Save failed.", 4.0f, 1.0f, 0.35f, 0.3f);
}
