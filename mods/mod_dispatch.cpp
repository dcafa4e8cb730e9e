// The game's events as the mods and the Script Terminals hear them: each
// fire operation builds one record on its own stack, hands it to every
// loaded mod through the one dispatch walk, then runs the scripts that
// subscribed to the matching event.
#include <cstdio>
#include <cstring>
#include <exception>

#include "circuitry/circuitry.h"
#include "circuitry/script_natives.h"
#include "core/game_globals.h"
#include "mods/mod_loader.h"
#include "npc/npc_manager.h"
#include "script/compiler.h"
#include "script/vm.h"

namespace {

std::string modFixed6(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
    return buf;
}

// A value the script should read as a number: an optional minus sign, then
// digits with at most one point (at least one digit).
bool numeric(const std::string& v) {
    size_t i = v.empty() || v[0] != '-' ? 0 : 1;
    bool digit = false, point = false;
    if (i == v.size()) return false;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Text between double quotes: a quote or a line break would end the let
// line early and let a value write script of its own.
std::string modQuoted(const std::string& v) {
    std::string out = "\"";
    for (char c : v) out += (c == '"' || c == '\n' || c == '\r') ? ' ' : c;
    return out + "\"";
}

void blockVars(ModLoader::ScriptVars& vars, int32_t x, int32_t y, int32_t z, uint16_t type) {
    vars = {{"ev_x", std::to_string(x)},
            {"ev_y", std::to_string(y)},
            {"ev_z", std::to_string(z)},
            {"ev_type", std::to_string(type)}};
}

}  // namespace

bool ModLoader::dispatchChat(const char* sender, const char* line) {
    bool shown = true;
    forEachMod([&](const ModAPI& api) {
        if (!api.onChat) return;
        // Only bit 0 counts, whatever else the mod's compiler left in the
        // byte: the hook is called as returning a plain byte.
        using RawChat = unsigned char (*)(const char*, const char*);
        const unsigned char raw = reinterpret_cast<RawChat>(api.onChat)(sender, line);
        if ((raw & 1u) == 0) shown = false;
    });
    return shown;
}

void ModLoader::fireBlockEvent(void (*ModAPI::*slot)(const ModBlockEvent*), const char* event, int32_t x,
                               int32_t y, int32_t z, uint16_t type) {
    const ModBlockEvent e{x, y, z, type};
    dispatch(slot, &e);
    if (!hasScriptSubscriber(event)) return;
    ScriptVars vars;
    blockVars(vars, x, y, z, type);
    fireScriptEvent(event, vars);
}

void ModLoader::fireBlockPlaced(int32_t x, int32_t y, int32_t z, uint16_t type) {
    fireBlockEvent(&ModAPI::onBlockPlaced, "blockPlace", x, y, z, type);
}

void ModLoader::fireBlockBroken(int32_t x, int32_t y, int32_t z, uint16_t type) {
    fireBlockEvent(&ModAPI::onBlockBroken, "blockBreak", x, y, z, type);
}

void ModLoader::fireFishCaught(float x, float y, float z, uint16_t item) {
    const ModFishEvent e{x, y, z, item};
    dispatch(&ModAPI::onFishCaught, &e);
    if (!hasScriptSubscriber("fishCaught")) return;
    fireScriptEvent("fishCaught",
                    {{"ev_x", modFixed6(x)}, {"ev_y", modFixed6(y)}, {"ev_z", modFixed6(z)}, {"ev_item", std::to_string(item)}});
}

void ModLoader::fireItemUsed(uint16_t item, int32_t x, int32_t y, int32_t z) {
    const ModItemEvent e{item, x, y, z};
    dispatch(&ModAPI::onItemUsed, &e);
}

void ModLoader::fireCropHarvest(int32_t x, int32_t y, int32_t z, uint16_t type) {
    dispatch(&ModAPI::onCropHarvest, x, y, z, type);
}

void ModLoader::fireNPCDamage(int32_t index, const float* hp) {
    ModNPCEvent e{index, 0.0f, 0.0f, 0.0f, 0, hp ? *hp : 0.0f, 0.0f};
    if (g_npcs && index >= 0 && static_cast<size_t>(index) < g_npcs->npcs.size()) {
        const NPC& n = g_npcs->npcs[static_cast<size_t>(index)];
        e.x = n.pos.x;
        e.y = n.pos.y;
        e.z = n.pos.z;
        e.kind = kindIndex(n.kind);
        e.maxHp = n.maxHp;
    }
    dispatch(&ModAPI::onNPCDamage, &e);
}

void ModLoader::fireNPCSpawned(int32_t index, float x, float y, float z, int32_t kind, float hp, float maxHp) {
    const ModNPCEvent e{index, x, y, z, kind, hp, maxHp};
    dispatch(&ModAPI::onNPCSpawned, &e);
}

void ModLoader::fireNPCKilled(int32_t index, float x, float y, float z, int32_t kind, float hp, float maxHp) {
    const ModNPCEvent e{index, x, y, z, kind, hp, maxHp};
    dispatch(&ModAPI::onNPCKilled, &e);
}

void ModLoader::fireLevelUp(int32_t skill, int32_t level) {
    const ModLevelEvent e{skill, level};
    dispatch(&ModAPI::onLevelUp, &e);
}

bool ModLoader::hasScriptSubscriber(const std::string& event) const {
    if (subscriptions.empty()) return false;
    const auto it = subscriptions.find(event);
    return it != subscriptions.end() && !it->second.empty();
}

std::string ModLoader::scriptPrelude(const ScriptVars& vars) {
    std::string out;
    for (const auto& [name, value] : vars) {
        out += "let " + name + " = ";
        if (!numeric(value)) {
            out += modQuoted(value);
        } else if (value[0] == '-') {
            // The language has no negative literals: "-5" would read the
            // variable "-", so the value is written as a subtraction.
            out += "0 - " + value.substr(1);
        } else {
            out += value;
        }
        out += "\n";
    }
    return out;
}

void ModLoader::fireScriptEvent(const std::string& event, const ScriptVars& vars) {
    if (!hasScriptSubscriber(event)) return;
    // A copy: nothing a script does reaches the table, but the walk stays
    // safe should a later event handler change it.
    const std::vector<ScriptSubscription> subs = subscriptions.at(event);
    const std::string prelude = scriptPrelude(vars);
    Script::Compiler compiler;
    for (const ScriptSubscription& sub : subs) {
        Script::CompileResult compiled;
        try {
            compiled = compiler.compile(prelude + sub.script);
        } catch (const std::exception&) {
            continue;
        }
        // A script that does not compile is skipped without a word: the
        // editor showed the error when the terminal's text was run.
        if (!compiled.error.empty()) continue;
        Script::VM vm;
        installTerminalNatives(vm);
        vm.run(compiled.code);
        if (!vm.output.empty()) Circuitry::get().scriptEventOutput(sub.terminal, vm.output);
    }
}
