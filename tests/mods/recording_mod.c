/* A test mod that fills every hook and writes each call, with its arguments,
 * as one line to $HOME/<name>.log; it registers a block, an item, a recipe,
 * a panel and commands that use the host functions and log their results. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "mods/mod_api.h"

#ifndef MOD_NAME
/* The build can define another name. It has to be a string literal, since it is joined at compile
   time with ".log" and with a space below. */
#define MOD_NAME "testmod"
#endif

static ModAPI host; /* a copy: the game's table lives only for mod_init */

/* Opens, appends and closes on each call, so a line is in the file as soon as the hook returns and
   a test can read it while the mod is still loaded. Without HOME the working folder is used; a
   file that cannot be opened loses the line silently. */
static void appendTo(const char* file, const char* prefix, const char* line) {
    const char* home = getenv("HOME");
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", home ? home : ".", file);
    FILE* f = fopen(path, "a");
    if (!f) return;
    fprintf(f, "%s%s\n", prefix, line);
    fclose(f);
}

/* One line to the mod's own log, and with the mod's name to the log all
 * recording mods share (which shows the order between mods). */
static void logLine(const char* fmt, ...) {
    /* vsnprintf cuts a longer line at 2047 characters and still ends it with a zero byte. */
    char line[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    appendTo(MOD_NAME ".log", "", line);
    appendTo("all.log", MOD_NAME " ", line);
}

/* Formats an answer into a fresh heap block, cut at 255 characters. The block belongs to whoever
   receives it, and the game frees a command's answer, so a command must not hand back a literal or
   a static buffer. NULL means that the allocation failed. */
static char* reply(const char* fmt, ...) {
    char* out = malloc(256);
    if (!out) return NULL;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(out, 256, fmt, ap);
    va_end(ap);
    return out;
}

/* ---- hooks */
static void onFrame(float dt) { logLine("onFrame %.3f", dt); }
static void onShutdown(void) {
    /* A harmless blast (radius 0): every mod still loaded hears of it. */
    host.explodeAt(0.0f, 0.0f, 0.0f, 0.0f, false);
    /* Written after the blast, so lines that the blast causes during the call stand before this
       one in the shared log. */
    logLine("onShutdown");
}
static void onBlockPlaced(const ModBlockEvent* e) { logLine("onBlockPlaced %d %d %d %u", e->x, e->y, e->z, e->type); }
static void onBlockBroken(const ModBlockEvent* e) { logLine("onBlockBroken %d %d %d %u", e->x, e->y, e->z, e->type); }
static void onPlayerDeath(void) { logLine("onPlayerDeath"); }
static void onPlayerRespawn(void) { logLine("onPlayerRespawn"); }
static void onWorldStart(const char* name) { logLine("onWorldStart %s", name ? name : "(null)"); }
/* p must point at three floats in a row: x, y and z. */
static void onPlayerTick(const float* p) { logLine("onPlayerTick %.2f %.2f %.2f", p[0], p[1], p[2]); }
static void onItemUsed(const ModItemEvent* e) { logLine("onItemUsed %u %d %d %d", e->item, e->x, e->y, e->z); }
static void onLevelUp(const ModLevelEvent* e) { logLine("onLevelUp %d %d", e->skill, e->level); }
static void onFishCaught(const ModFishEvent* e) { logLine("onFishCaught %.2f %.2f %.2f %u", e->x, e->y, e->z, e->item); }
static void onCropHarvest(int32_t x, int32_t y, int32_t z, uint16_t t) { logLine("onCropHarvest %d %d %d %u", x, y, z, t); }
/* Returning true is this mod's yes to showing the line; a single no from another mod is enough to
   hide it. */
static bool onChat(const char* sender, const char* line) {
    logLine("onChat %s %s", sender, line);
    return true;
}
/* One format for the three NPC hooks, so their lines differ only in the first word. An event for
   no NPC reads, for example, "onNPCDamage -1 0.00 0.00 0.00 0 7.00 0.00": index, position, kind,
   hp, maxHp. */
static void npcLine(const char* hook, const ModNPCEvent* e) {
    logLine("%s %d %.2f %.2f %.2f %d %.2f %.2f", hook, e->index, e->x, e->y, e->z, e->kind, e->hp, e->maxHp);
}
static void onNPCDamage(const ModNPCEvent* e) { npcLine("onNPCDamage", e); }
static void onNPCKilled(const ModNPCEvent* e) { npcLine("onNPCKilled", e); }
static void onNPCSpawned(const ModNPCEvent* e) { npcLine("onNPCSpawned", e); }
static void onWeatherChange(const int32_t* w) { logLine("onWeatherChange %d", *w); }
static void onSeasonChange(int32_t s) { logLine("onSeasonChange %d", s); }
static void onExplosion(const ModExplosionEvent* e) { logLine("onExplosion %.2f %.2f %.2f %.2f", e->x, e->y, e->z, e->radius); }
static void onChunkEnter(int32_t cx, int32_t cz) { logLine("onChunkEnter %d %d", cx, cz); }
static void onAchievement(int32_t a) { logLine("onAchievement %d", a); }
static void onPlayerJoin(const char* name) { logLine("onPlayerJoin %s", name); }
static void onPlayerLeave(const char* name) { logLine("onPlayerLeave %s", name); }
static void onServerTick(float dt) { logLine("onServerTick %.3f", dt); }
static void onModPacket(const char* channel, const unsigned char* data, int32_t length) {
    /* Two digits for each of at most 256 bytes need 512 characters and a zero byte, which fits in
       600. A longer packet is logged with its full length but only its first 256 bytes. The empty
       start value covers a length of 0. */
    char hex[600] = "";
    /* Each pair overwrites the zero byte that ended the one before: bytes 1 and 171 give "01ab". */
    for (int32_t i = 0; i < length && i < 256; ++i) sprintf(hex + 2 * i, "%02x", data[i]);
    logLine("onModPacket %s %d %s", channel, length, data ? hex : "(null)");
}
static void onPanelClose(void) { logLine("onPanelClose"); }

/* ---- commands: each logs what the host answered and returns it */
static char* cmdGetBlock(const char* args) {
    /* Numbers missing from args keep these zeros: "4 5" asks for the block at 4 5 0. */
    int x = 0, y = 0, z = 0;
    sscanf(args, "%d %d %d", &x, &y, &z);
    const unsigned b = host.getBlock(x, y, z);
    logLine("getBlock %d %d %d = %u", x, y, z, b);
    return reply("%u", b);
}
static char* cmdSetBlock(const char* args) {
    int x = 0, y = 0, z = 0;
    unsigned t = 0;
    sscanf(args, "%d %d %d %u", &x, &y, &z, &t);
    /* The type is parsed as unsigned to match %u and then narrowed to 16 bits, so 65537 would
       arrive as 1. */
    host.setBlock(x, y, z, (uint16_t)t);
    return reply("ok");
}
static char* cmdNpcCount(const char* args) {
    (void)args;
    const int n = host.getNPCCount();
    logLine("getNPCCount = %d", n);
    return reply("%d", n);
}
static char* cmdPacket(const char* args) {
    /* "channel bytes": the bytes are sent as they are */
    char channel[128] = "";
    int used = 0;
    /* %n stores how many characters were read so far, and the space before it swallows the whole
       gap: for "ch  ab" used is 4 and bytes is "ab". If no channel is read, used stays 0 and bytes
       starts at args. */
    sscanf(args, "%127s %n", channel, &used);
    const char* bytes = args + used;
    /* The length leaves out the terminating zero. */
    host.sendModPacket(channel, bytes, (int32_t)strlen(bytes));
    logLine("sendModPacket %s %d", channel, (int)strlen(bytes));
    return reply("sent");
}
static char* cmdSave(const char* args) {
    char key[128] = "", value[128] = "";
    /* Each is one word of up to 127 characters, so neither can hold a space. A missing value is
       saved as empty text. */
    sscanf(args, "%127s %127s", key, value);
    host.saveData(key, value);
    return reply("saved");
}
static char* cmdLoad(const char* args) {
    /* The whole of args is the key here, spaces included, unlike in cmdSave. */
    const char* v = host.loadData(args);
    logLine("loadData %s = %s", args, v);
    /* The text is copied into a block of its own, so the game can free the answer without touching
       the string that loadData returned. */
    return reply("%s", v);
}
static char* cmdExplode(const char* args) {
    float x = 0, y = 0, z = 0, r = 0;
    sscanf(args, "%f %f %f %f", &x, &y, &z, &r);
    host.explodeAt(x, y, z, r, false);
    /* The one command without an answer; dispatchCommand turns it into empty text. */
    return NULL;
}

/* "echo x": answers "echo:x" and logs the call and the answer */
static char* cmdEcho(const char* args) {
    char* out = reply("echo:%s", args);
    /* Logged before the return, while the block still belongs to this function. */
    logLine("command echo %s = %s", args, out ? out : "(null)");
    return out;
}
/* answers an empty text: the game cannot tell it from no command at all */
static char* cmdEmpty(const char* args) {
    (void)args;
    /* Unlike NULL this is a real block, holding just the zero byte, and it has to be freed too. */
    return reply("%s", "");
}

void mod_init(ModAPI* api) {
    /* Taken before the hooks are filled in. Hooks and commands run after mod_init has returned, so
       they call the game through this copy and not through api. */
    host = *api;
    /* Has to come before the saveData calls below: values are stored under the name that the table
       holds at that moment. */
    api->name = MOD_NAME;
    api->version = "1.0";
    api->description = "Records every hook call to its log";

    api->onFrame = onFrame;
    api->onShutdown = onShutdown;
    api->onBlockPlaced = onBlockPlaced;
    api->onBlockBroken = onBlockBroken;
    api->onPlayerDeath = onPlayerDeath;
    api->onPlayerRespawn = onPlayerRespawn;
    api->onWorldStart = onWorldStart;
    api->onPlayerTick = onPlayerTick;
    api->onItemUsed = onItemUsed;
    api->onLevelUp = onLevelUp;
    api->onFishCaught = onFishCaught;
    api->onCropHarvest = onCropHarvest;
    api->onChat = onChat;
    api->onNPCDamage = onNPCDamage;
    api->onNPCKilled = onNPCKilled;
    api->onNPCSpawned = onNPCSpawned;
    api->onWeatherChange = onWeatherChange;
    api->onSeasonChange = onSeasonChange;
    api->onExplosion = onExplosion;
    api->onChunkEnter = onChunkEnter;
    api->onAchievement = onAchievement;
    api->onPlayerJoin = onPlayerJoin;
    api->onPlayerLeave = onPlayerLeave;
    api->onServerTick = onServerTick;
    api->onModPacket = onModPacket;

    const ModBlockDef block = {"Test Block", 1};
    /* The returned id is also the recipe's result below, so the block is registered first. */
    const uint16_t blockId = api->registerBlock(&block);
    const ModItemDef item = {"Test Item", NULL, 2.5f, 7};
    const uint16_t itemId = api->registerItem(&item);
    /* Dirt in the four corners: no built-in pattern. */
    const uint16_t grid[9] = {2, 0, 2, 0, 0, 0, 2, 0, 2};
    api->registerRecipe(grid, blockId, 3, "Test Block");
    /* Static, so its address stays good after mod_init returns; block, item and grid are locals
       and end with it. */
    static ModGuiPanel panel = {{NULL, NULL, NULL}, onPanelClose};
    api->registerGuiPanel("testpanel", &panel);
    /* If two loaded mods register the same command name, the one loaded last answers. */
    api->registerCommand("tm_getblock", cmdGetBlock);
    api->registerCommand("tm_setblock", cmdSetBlock);
    api->registerCommand("tm_npcs", cmdNpcCount);
    api->registerCommand("tm_packet", cmdPacket);
    api->registerCommand("tm_save", cmdSave);
    api->registerCommand("tm_load", cmdLoad);
    api->registerCommand("tm_explode", cmdExplode);
    api->registerCommand("echo", cmdEcho);
    api->registerCommand("tm_empty", cmdEmpty);
    api->saveData("from_init", "yes");
    /* The value is the mod's own name, so a test that loads "name" can tell whose data it reached. */
    api->saveData("name", MOD_NAME);
    /* Comes last because it needs both ids. Nothing above logs by itself, so tests expect this as
       the first line of a new log. */
    logLine("mod_init block %u item %u", blockId, itemId);
}
