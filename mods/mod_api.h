/* The binary interface between Dunmarrow and its native mods, usable from C
 * (C11) and C++.
 *
 * A mod is a Linux x86-64 shared library that exports, with C linkage,
 *     void mod_init(ModAPI* api);
 * The game calls it once at start-up, on the main thread, before the title
 * screens. The table it gets is zero-filled except for the host function
 * slots. In mod_init the mod writes its name, version and description
 * pointers, sets the hook slots it wants and may already call host
 * functions (register blocks, items, recipes, commands and panels).
 *
 * Rules for mod authors:
 *  - The table lives only for the mod_init call: the game copies it when
 *    mod_init returns, so later writes through the pointer change nothing.
 *    Do not keep the pointer; keep the host functions you need instead.
 *  - Only hooks set when mod_init returns are ever called; a null hook slot
 *    is skipped.
 *  - Everything runs on the game's main thread. Host functions must not be
 *    called from threads of your own.
 *  - A command handler returns either NULL or text allocated with malloc;
 *    the game copies it and releases it with free. Never return a literal or
 *    a static buffer.
 *  - Event records passed to hooks are valid only during the call.
 *  - The text returned by loadData and getLocalUsername stays valid only
 *    until the next call of the same function.
 *  - saveData refuses keys and values holding a newline or the byte 0x1F.
 */
#ifndef DUNMARROW_MOD_API_H
#define DUNMARROW_MOD_API_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#define DM_MOD_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define DM_MOD_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

/* ---- event records the game passes to hooks */

typedef struct ModBlockEvent {
    int32_t x, y, z;
    uint16_t type; /* block type */
} ModBlockEvent;

typedef struct ModItemEvent {
    uint16_t item; /* item value of the held item */
    int32_t x, y, z; /* target of the use, else 0, 0, 0 */
} ModItemEvent;

typedef struct ModFishEvent {
    float x, y, z;
    uint16_t item; /* item value of the fish */
} ModFishEvent;

typedef struct ModNPCEvent {
    int32_t index; /* -1 when the NPC is not in the list */
    float x, y, z;
    int32_t kind;
    float hp;
    float maxHp;
} ModNPCEvent;

typedef struct ModLevelEvent {
    int32_t skill;
    int32_t level;
} ModLevelEvent;

typedef struct ModExplosionEvent {
    float x, y, z;
    float radius;
} ModExplosionEvent;

/* ---- records mods pass to the game */

typedef struct ModBlockDef {
    const char* name; /* NULL: listed as "Mod Block" */
    uint8_t opaque;   /* non-zero: hides the faces of its neighbours */
} ModBlockDef;

typedef struct ModItemDef {
    const char* name; /* NULL: "Mod Item" */
    void* reserved;   /* the mod's own */
    float value;      /* kept by the game, not used */
    int32_t extra;    /* kept by the game, not used */
} ModItemDef;

typedef struct ModGuiPanel {
    void* userData[3];    /* the mod's own; stored, never read */
    void (*onClose)(void); /* called when the panel is closed; may be NULL */
} ModGuiPanel;

typedef char* (*ModCommandHandler)(const char* args);

/* ---- the table */

typedef struct ModAPI {
    /* host functions, filled by the game */
    uint16_t (*registerBlock)(const ModBlockDef* def);
    uint16_t (*registerItem)(const ModItemDef* def);
    void (*registerRecipe)(const uint16_t* grid9, uint16_t outputBlock, int32_t outputCount, const char* name);
    void (*registerCommand)(const char* name, ModCommandHandler handler);
    void (*registerGuiPanel)(const char* name, ModGuiPanel* panel);
    void (*logMsg)(const char* text);
    uint16_t (*getBlock)(int32_t x, int32_t y, int32_t z);
    void (*setBlock)(int32_t x, int32_t y, int32_t z, uint16_t type);
    void (*spawnHologram)(float x, float y, float z, const char* text);
    void (*explodeAt)(float x, float y, float z, float radius, bool flag);
    int32_t (*spawnNPC)(int32_t kind, float x, float y, float z);
    void (*killNPC)(int32_t index);
    int32_t (*getNPCCount)(void);
    void (*getNPCPos)(int32_t index, float* x, float* y, float* z);
    void (*setNPCPos)(int32_t index, float x, float y, float z);
    float (*getNPCHP)(int32_t index);
    void (*setNPCHP)(int32_t index, float hp);
    void (*setNPCCompanion)(int32_t index, bool companion);
    void (*getPlayerPos)(float* x, float* y, float* z);
    void (*setPlayerPos)(float x, float y, float z);
    float (*getPlayerHP)(void);
    void (*setPlayerHP)(float hp);
    float (*getPlayerMana)(void);
    void (*setPlayerMana)(float mana);
    int32_t (*getSkillLevel)(int32_t skill);
    void (*addXP)(int32_t skill, float amount);
    int32_t (*getTotalLevel)(void);
    void (*giveItem)(uint16_t block, int32_t count);
    void (*removeItem)(uint16_t block, int32_t count);
    int32_t (*getItemCount)(uint16_t block);
    void (*broadcastChat)(const char* text);
    void (*showTitle)(const char* title, const char* subtitle, float seconds);
    void (*playSound)(const char* name, float x, float y, float z);
    void (*openGuiPanel)(const char* name);
    void (*closeGuiPanel)(const char* name);
    void (*createWaypoint)(const char* name, float x, float y, float z, float r, float g, float b);
    void (*removeWaypoint)(const char* name);
    float (*getDayTime)(void);
    int32_t (*getSeason)(void);
    int32_t (*getWeather)(void);
    void (*setWeather)(int32_t weather);
    void (*saveData)(const char* key, const char* value);
    const char* (*loadData)(const char* key);
    bool (*isMultiplayer)(void);
    bool (*isServer)(void);
    void (*sendModPacket)(const char* channel, const void* data, int32_t length);
    const char* (*getLocalUsername)(void);

    /* written by the mod in mod_init */
    const char* name;
    const char* version;
    const char* description;

    /* hooks, set by the mod; NULL slots are never called */
    void (*onFrame)(float dt);
    void (*onShutdown)(void);
    void (*onBlockPlaced)(const ModBlockEvent* e);
    void (*onBlockBroken)(const ModBlockEvent* e);
    void* reserved1;
    void (*onPlayerDeath)(void);
    void (*onPlayerRespawn)(void);
    void (*onWorldStart)(const char* localUsername);
    void (*onPlayerTick)(const float* pos);
    void (*onItemUsed)(const ModItemEvent* e);
    void* reserved2;
    void (*onLevelUp)(const ModLevelEvent* e);
    void (*onFishCaught)(const ModFishEvent* e);
    void (*onCropHarvest)(int32_t x, int32_t y, int32_t z, uint16_t type);
    /* Every chat line that reaches this machine, with its speaker's name and
       the whole line. Return true to let the line be shown (chat log and
       speech bubble); false hides it on this machine only. Every mod's hook
       is called even after one has said false, and the line shows only when
       all of them returned true. Only bit 0 of the result is read. A mod that
       merely watches the chat returns true. */
    bool (*onChat)(const char* sender, const char* line);
    void (*onNPCDamage)(const ModNPCEvent* e);
    void (*onNPCKilled)(const ModNPCEvent* e);
    void (*onNPCSpawned)(const ModNPCEvent* e);
    void (*onWeatherChange)(const int32_t* weather);
    void (*onSeasonChange)(int32_t season);
    void (*onExplosion)(const ModExplosionEvent* e);
    void (*onChunkEnter)(int32_t chunkX, int32_t chunkZ);
    void* reserved3;
    void (*onAchievement)(int32_t achievement);
    void (*onPlayerJoin)(const char* name);
    void (*onPlayerLeave)(const char* name);
    void (*onServerTick)(float dt);
    void (*onModPacket)(const char* channel, const unsigned char* data, int32_t length);
} ModAPI;

typedef void (*ModInitFn)(ModAPI* api);

/* The layout is fixed: mods built against an older header must keep working. */
DM_MOD_STATIC_ASSERT(sizeof(void*) == 8, "mods are 64-bit");
DM_MOD_STATIC_ASSERT(sizeof(ModAPI) == 624, "ModAPI is 624 bytes");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, registerBlock) == 0, "host slot 0");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, registerItem) == 8, "host slot 1");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, registerRecipe) == 16, "host slot 2");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, registerCommand) == 24, "host slot 3");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, registerGuiPanel) == 32, "host slot 4");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, logMsg) == 40, "host slot 5");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getBlock) == 48, "host slot 6");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setBlock) == 56, "host slot 7");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, spawnHologram) == 64, "host slot 8");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, explodeAt) == 72, "host slot 9");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, spawnNPC) == 80, "host slot 10");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, killNPC) == 88, "host slot 11");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getNPCCount) == 96, "host slot 12");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getNPCPos) == 104, "host slot 13");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setNPCPos) == 112, "host slot 14");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getNPCHP) == 120, "host slot 15");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setNPCHP) == 128, "host slot 16");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setNPCCompanion) == 136, "host slot 17");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getPlayerPos) == 144, "host slot 18");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setPlayerPos) == 152, "host slot 19");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getPlayerHP) == 160, "host slot 20");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setPlayerHP) == 168, "host slot 21");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getPlayerMana) == 176, "host slot 22");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setPlayerMana) == 184, "host slot 23");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getSkillLevel) == 192, "host slot 24");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, addXP) == 200, "host slot 25");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getTotalLevel) == 208, "host slot 26");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, giveItem) == 216, "host slot 27");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, removeItem) == 224, "host slot 28");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getItemCount) == 232, "host slot 29");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, broadcastChat) == 240, "host slot 30");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, showTitle) == 248, "host slot 31");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, playSound) == 256, "host slot 32");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, openGuiPanel) == 264, "host slot 33");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, closeGuiPanel) == 272, "host slot 34");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, createWaypoint) == 280, "host slot 35");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, removeWaypoint) == 288, "host slot 36");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getDayTime) == 296, "host slot 37");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getSeason) == 304, "host slot 38");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getWeather) == 312, "host slot 39");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, setWeather) == 320, "host slot 40");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, saveData) == 328, "host slot 41");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, loadData) == 336, "host slot 42");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, isMultiplayer) == 344, "host slot 43");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, isServer) == 352, "host slot 44");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, sendModPacket) == 360, "host slot 45");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, getLocalUsername) == 368, "host slot 46");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, name) == 376, "name");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, version) == 384, "version");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, description) == 392, "description");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onFrame) == 400, "hook onFrame");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onShutdown) == 408, "hook onShutdown");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onBlockPlaced) == 416, "hook onBlockPlaced");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onBlockBroken) == 424, "hook onBlockBroken");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, reserved1) == 432, "reserved1");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onPlayerDeath) == 440, "hook onPlayerDeath");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onPlayerRespawn) == 448, "hook onPlayerRespawn");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onWorldStart) == 456, "hook onWorldStart");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onPlayerTick) == 464, "hook onPlayerTick");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onItemUsed) == 472, "hook onItemUsed");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, reserved2) == 480, "reserved2");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onLevelUp) == 488, "hook onLevelUp");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onFishCaught) == 496, "hook onFishCaught");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onCropHarvest) == 504, "hook onCropHarvest");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onChat) == 512, "hook onChat");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onNPCDamage) == 520, "hook onNPCDamage");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onNPCKilled) == 528, "hook onNPCKilled");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onNPCSpawned) == 536, "hook onNPCSpawned");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onWeatherChange) == 544, "hook onWeatherChange");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onSeasonChange) == 552, "hook onSeasonChange");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onExplosion) == 560, "hook onExplosion");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onChunkEnter) == 568, "hook onChunkEnter");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, reserved3) == 576, "reserved3");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onAchievement) == 584, "hook onAchievement");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onPlayerJoin) == 592, "hook onPlayerJoin");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onPlayerLeave) == 600, "hook onPlayerLeave");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onServerTick) == 608, "hook onServerTick");
DM_MOD_STATIC_ASSERT(offsetof(ModAPI, onModPacket) == 616, "hook onModPacket");

DM_MOD_STATIC_ASSERT(sizeof(ModBlockEvent) == 16, "ModBlockEvent");
DM_MOD_STATIC_ASSERT(offsetof(ModBlockEvent, type) == 12, "ModBlockEvent.type");
DM_MOD_STATIC_ASSERT(sizeof(ModItemEvent) == 16, "ModItemEvent");
DM_MOD_STATIC_ASSERT(offsetof(ModItemEvent, x) == 4, "ModItemEvent.x");
DM_MOD_STATIC_ASSERT(offsetof(ModItemEvent, z) == 12, "ModItemEvent.z");
DM_MOD_STATIC_ASSERT(sizeof(ModFishEvent) == 16, "ModFishEvent");
DM_MOD_STATIC_ASSERT(offsetof(ModFishEvent, item) == 12, "ModFishEvent.item");
DM_MOD_STATIC_ASSERT(sizeof(ModNPCEvent) == 28, "ModNPCEvent");
DM_MOD_STATIC_ASSERT(offsetof(ModNPCEvent, kind) == 16, "ModNPCEvent.kind");
DM_MOD_STATIC_ASSERT(offsetof(ModNPCEvent, maxHp) == 24, "ModNPCEvent.maxHp");
DM_MOD_STATIC_ASSERT(sizeof(ModLevelEvent) == 8, "ModLevelEvent");
DM_MOD_STATIC_ASSERT(sizeof(ModExplosionEvent) == 16, "ModExplosionEvent");
DM_MOD_STATIC_ASSERT(offsetof(ModExplosionEvent, radius) == 12, "ModExplosionEvent.radius");
DM_MOD_STATIC_ASSERT(offsetof(ModBlockDef, opaque) == 8, "ModBlockDef.opaque");
DM_MOD_STATIC_ASSERT(offsetof(ModItemDef, value) == 16, "ModItemDef.value");
DM_MOD_STATIC_ASSERT(offsetof(ModItemDef, extra) == 20, "ModItemDef.extra");
DM_MOD_STATIC_ASSERT(sizeof(ModGuiPanel) == 32, "ModGuiPanel");
DM_MOD_STATIC_ASSERT(offsetof(ModGuiPanel, onClose) == 24, "ModGuiPanel.onClose");

#ifdef __cplusplus
}
#endif
#undef DM_MOD_STATIC_ASSERT

#endif
