#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "mods/mod_api.h"
#include "script/script_subscription.h"

// Everything the game knows about native mods: what they registered, the
// loaded libraries with their filled tables, their commands and their stored
// data. One per process (ModLoader::get), main thread only, except that the
// mesh threads read the block registry; blocks are therefore registered only
// while loadAll runs, before any world is meshed.
class ModLoader {
public:
    static constexpr uint16_t FIRST_BLOCK = 397;
    static constexpr uint32_t FIRST_ITEM = 60000;
    static constexpr size_t MAX_PACKET_BYTES = 256;
    // A data file this large is not ours: it is left unread.
    static constexpr size_t MAX_DATA_FILE_BYTES = 64u << 20;

    struct BlockEntry {
        std::string name;  // empty when the mod gave none
        uint8_t opaque = 0;
        uint16_t id = 0;
    };
    struct ItemEntry {
        std::string name;
        uint16_t id = 0;
        int32_t extra = 0;
        float value = 0.0f;
    };
    struct PanelEntry {
        std::string name;
        ModGuiPanel panel{};
        bool open = false;
        std::string owner;  // the mod whose data its close callback sees
    };
    // Script blocks of Script Terminals by event name (the terminal's runner fills it).
    using ScriptSubscription = ::ScriptSubscription;
    struct LoadedMod {
        void* handle = nullptr;
        ModAPI api{};
        std::string name;
    };
    struct Command {
        ModCommandHandler handler = nullptr;
        std::string owner;  // the mod whose data its calls see
    };

    static ModLoader& get();

    // Start-up: the data file, then every mod of the per-user and the local
    // mods folder (and their packages' "linux" folders), each file name once.
    void loadAll();
    // One library: open, mod_init with a fresh table, keep the copy.
    void loadMod(const std::string& path);
    // Shutdown: each mod's onShutdown then its library closed, in load order;
    // the mods and their commands forgotten; the data file written.
    void unloadAll();

    // The folders mods come from, in search order, and the data file's path,
    // for the current HOME (unset: the working folder's "mods" and "moddata").
    static std::vector<std::string> modFolders();
    static std::string dataFilePathForHome();

    // The data file: replaced from disk, written whole from memory.
    void readDataFile();
    bool saveDataFile() const;
    // The file's bytes for these entries, and the entries a file's bytes give.
    static std::string encodeData(const std::unordered_map<std::string, std::string>& entries);
    static std::unordered_map<std::string, std::string> decodeData(const std::string& bytes);

    // The mesher's question: is t a registered opaque mod block?
    bool blockIsOpaque(uint16_t t) const;

    // A mod command's reply ("" when no mod has the command or it answered null).
    std::string dispatchCommand(const std::string& name, const std::string& args);

    // The one walk behind every hook: calls f(api) for every loaded mod in
    // load order, with that mod as the current mod while it runs (its data
    // calls use its name). Walked by position, not over a copy, so a hook
    // costs no allocation; the table is copied before the call because a
    // hook may register things that grow the loader's other lists.
    template <class F>
    void forEachMod(F&& f) {
        for (size_t i = 0; i < mods.size(); ++i) {
            const ModAPI api = mods[i].api;
            CurrentMod scope(*this, mods[i].name);
            f(api);
        }
    }
    // Every loaded mod's hook in that slot, null slots skipped, with the
    // same arguments (a record is built once by the caller).
    template <class Slot, class... Args>
    void dispatch(Slot ModAPI::*slot, const Args&... args) {
        forEachMod([&](const ModAPI& api) {
            if (api.*slot) (api.*slot)(args...);
        });
    }
    // onChat: every mod is asked; true when none of them said no (bit 0).
    bool dispatchChat(const char* sender, const char* line);

    // ---- the game's events (mod_dispatch.cpp); each runs synchronously in
    // the caller, after the action it reports.
    void fireBlockPlaced(int32_t x, int32_t y, int32_t z, uint16_t type);
    void fireBlockBroken(int32_t x, int32_t y, int32_t z, uint16_t type);
    void fireFishCaught(float x, float y, float z, uint16_t item);
    void fireItemUsed(uint16_t item, int32_t x, int32_t y, int32_t z);
    void fireCropHarvest(int32_t x, int32_t y, int32_t z, uint16_t type);
    // The NPC at that list index (-1: none) with the hp read once before the hooks.
    void fireNPCDamage(int32_t index, const float* hp);
    // A spawn or death from the NPC notice queue; index is the list index
    // at delivery (-1 for a death).
    void fireNPCSpawned(int32_t index, float x, float y, float z, int32_t kind, float hp, float maxHp);
    void fireNPCKilled(int32_t index, float x, float y, float z, int32_t kind, float hp, float maxHp);
    void fireLevelUp(int32_t skill, int32_t level);

    using ScriptVars = std::unordered_map<std::string, std::string>;
    // True when some Script Terminal subscribed to the event: callers build
    // their variables only then.
    bool hasScriptSubscriber(const std::string& event) const;
    // Runs every script subscribed to the event, each on a fresh VM with the
    // terminal's natives after one let line per variable; what a script
    // prints goes to the terminal that subscribed it.
    void fireScriptEvent(const std::string& event, const ScriptVars& vars);
    // The let lines ahead of each subscribed script.
    static std::string scriptPrelude(const ScriptVars& vars);

    // The text of a mod packet for channel and bytes ("" when nothing is to
    // be sent), and the game-event handler of the receiving side.
    static std::string modPacketText(const char* channel, const void* data, int32_t length);
    void handleGameEvent(const std::string& text);

    // The key prefix of the data calls made now: the mod being called, or
    // during mod_init the name that mod has written so far.
    std::string currentModName() const;

    // The table every mod gets before its mod_init.
    static ModAPI hostTable();

    // ---- registries and state
    std::vector<BlockEntry> blocks;
    std::vector<ItemEntry> items;
    std::vector<PanelEntry> panels;
    ScriptSubscriptionMap subscriptions;
    std::vector<LoadedMod> mods;
    std::unordered_map<std::string, Command> commands;
    std::unordered_map<std::string, std::string> data;
    std::string dataFilePath;
    std::string loadResult;
    std::string userName;
    // Open only while loadAll runs: the mesh threads read the block registry
    // without a lock.
    bool blockRegistrationOpen = false;
    // How many times the data file was written (for the shutdown's once).
    mutable int dataFileWrites = 0;

    // ---- the host functions of every table
    static uint16_t s_registerBlock(const ModBlockDef* def);
    static uint16_t s_registerItem(const ModItemDef* def);
    static void s_registerRecipe(const uint16_t* grid9, uint16_t outputBlock, int32_t outputCount, const char* name);
    static void s_registerCommand(const char* name, ModCommandHandler handler);
    static void s_registerGuiPanel(const char* name, ModGuiPanel* panel);
    static void s_logMsg(const char* text);
    static uint16_t s_getBlock(int32_t x, int32_t y, int32_t z);
    static void s_setBlock(int32_t x, int32_t y, int32_t z, uint16_t type);
    static void s_spawnHologram(float x, float y, float z, const char* text);
    static void s_explodeAt(float x, float y, float z, float radius, bool flag);
    static int32_t s_spawnNPC(int32_t kind, float x, float y, float z);
    static void s_killNPC(int32_t index);
    static int32_t s_getNPCCount();
    static void s_getNPCPos(int32_t index, float* x, float* y, float* z);
    static void s_setNPCPos(int32_t index, float x, float y, float z);
    static float s_getNPCHP(int32_t index);
    static void s_setNPCHP(int32_t index, float hp);
    static void s_setNPCCompanion(int32_t index, bool companion);
    static void s_getPlayerPos(float* x, float* y, float* z);
    static void s_setPlayerPos(float x, float y, float z);
    static float s_getPlayerHP();
    static void s_setPlayerHP(float hp);
    static float s_getPlayerMana();
    static void s_setPlayerMana(float mana);
    static int32_t s_getSkillLevel(int32_t skill);
    static void s_addXP(int32_t skill, float amount);
    static int32_t s_getTotalLevel();
    static void s_giveItem(uint16_t block, int32_t count);
    static void s_removeItem(uint16_t block, int32_t count);
    static int32_t s_getItemCount(uint16_t block);
    static void s_broadcastChat(const char* text);
    static void s_showTitle(const char* title, const char* subtitle, float seconds);
    static void s_playSound(const char* name, float x, float y, float z);
    static void s_openGuiPanel(const char* name);
    static void s_closeGuiPanel(const char* name);
    static void s_createWaypoint(const char* name, float x, float y, float z, float r, float g, float b);
    static void s_removeWaypoint(const char* name);
    static float s_getDayTime();
    static int32_t s_getSeason();
    static int32_t s_getWeather();
    static void s_setWeather(int32_t weather);
    static void s_saveData(const char* key, const char* value);
    static const char* s_loadData(const char* key);
    static bool s_isMultiplayer();
    static bool s_isServer();
    static void s_sendModPacket(const char* channel, const void* data, int32_t length);
    static const char* s_getLocalUsername();

private:
    // Sets the current mod for one call into a mod and restores the previous
    // one afterwards (hooks of one mod may run inside another's call).
    struct CurrentMod {
        ModLoader& l;
        std::string savedName;
        const ModAPI* savedInit;
        CurrentMod(ModLoader& loader, const std::string& name)
            : l(loader), savedName(loader.current_), savedInit(loader.initTable_) {
            l.current_ = name;
            l.initTable_ = nullptr;
        }
        CurrentMod(ModLoader& loader, const ModAPI* initTable)
            : l(loader), savedName(loader.current_), savedInit(loader.initTable_) {
            l.initTable_ = initTable;
        }
        ~CurrentMod() {
            l.current_ = savedName;
            l.initTable_ = savedInit;
        }
    };

    void loadFolder(const std::string& folder, std::vector<std::string>& seen);
    // A placed or broken block: the mods' hook, then the script event.
    void fireBlockEvent(void (*ModAPI::*slot)(const ModBlockEvent*), const char* event, int32_t x, int32_t y,
                        int32_t z, uint16_t type);

    std::string current_;
    const ModAPI* initTable_ = nullptr;  // the table of the mod_init running now
};
