#include <cstdio>
#include <cstring>

#include "items/recipes.h"
#include "mods/known_block_value.h"
#include "mods/mod_loader.h"
#include "world/block_type.h"

uint16_t ModLoader::s_registerBlock(const ModBlockDef* def) {
    ModLoader& l = get();
    // After start-up the mesh threads read the registry: it no longer grows.
    if (!def || !l.blockRegistrationOpen) return 0;
    const size_t next = static_cast<size_t>(FIRST_MOD_BLOCK) + l.blocks.size();
    if (next > 0xFFFF) return 0;
    BlockEntry e;
    e.name = def->name ? def->name : "";
    e.opaque = def->opaque;
    e.id = static_cast<uint16_t>(next);
    l.blocks.push_back(e);
    g_dynBlockNames.push_back(def->name ? def->name : "Mod Block");
    return e.id;
}

uint16_t ModLoader::s_registerItem(const ModItemDef* def) {
    if (!def) return 0;
    ModLoader& l = get();
    ItemEntry e;
    e.name = def->name ? def->name : "Mod Item";
    e.id = static_cast<uint16_t>((FIRST_ITEM + l.items.size()) % 65536u);
    e.extra = def->extra;
    e.value = def->value;
    l.items.push_back(e);
    return e.id;
}

void ModLoader::s_registerRecipe(const uint16_t* grid9, uint16_t outputBlock, int32_t outputCount, const char* name) {
    // A recipe that would hand the player a block no table knows, or nothing, is not taken.
    if (!grid9 || outputBlock == B_AIR || !knownBlockValue(outputBlock) || outputCount <= 0 ||
        outputCount > 64)
        return;
    for (int k = 0; k < 9; ++k)
        if (!knownBlockValue(grid9[k])) return;
    CraftRecipe r;
    std::memcpy(r.grid, grid9, sizeof r.grid);
    r.outputBlock = outputBlock;
    r.outputCount = outputCount;
    r.name = name ? name : "";
    r.outputItem = 0;
    getMutableCraftingRecipes().push_back(r);
}

void ModLoader::s_registerCommand(const char* name, ModCommandHandler handler) {
    if (!name || !handler) return;
    ModLoader& l = get();
    // A later registration of the name wins, whichever mod made it.
    l.commands[name] = Command{handler, l.currentModName()};
}

void ModLoader::s_registerGuiPanel(const char* name, ModGuiPanel* panel) {
    if (!name || !panel) return;
    ModLoader& l = get();
    for (PanelEntry& p : l.panels)
        if (p.name == name) {
            std::memcpy(&p.panel, panel, sizeof(ModGuiPanel));
            return;
        }
    PanelEntry e;
    e.name = name;
    e.owner = l.currentModName();
    std::memcpy(&e.panel, panel, sizeof(ModGuiPanel));
    l.panels.push_back(e);
}

namespace {
ModLoader::PanelEntry* findPanel(const char* name) {
    if (!name) return nullptr;
    for (ModLoader::PanelEntry& p : ModLoader::get().panels)
        if (p.name == name) return &p;
    return nullptr;
}
}  // namespace

void ModLoader::s_openGuiPanel(const char* name) {
    if (PanelEntry* p = findPanel(name)) p->open = true;
}

void ModLoader::s_closeGuiPanel(const char* name) {
    PanelEntry* p = findPanel(name);
    if (!p) return;
    p->open = false;
    // Closed whether or not it was open: the mod's callback runs either way.
    if (!p->panel.onClose) return;
    const auto close = p->panel.onClose;  // the callback may register panels itself
    CurrentMod scope(get(), p->owner);
    close();
}

void ModLoader::s_logMsg(const char* text) {
    if (text) std::fprintf(stderr, "[Mod] %s\n", text);
}
