#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "circuitry/computer_records.h"
#include "core/screen_stack.h"
#include "circuitry/device_records.h"
#include "circuitry/periph_tab.h"
#include "script/script_subscription.h"
#include "world/block_type.h"
#include "world/ivec3_hash.h"

class PlayerInventory;
class StateReader;
class World;

// Everything the world's smart blocks hold: the registry of circuitry
// blocks, signal timers, levers, buttons, relays, wireless links, computers
// and their networks, and the records the circuitry's screens show and edit
// (where a screen is scrolled is the screen's own, in ui/circuitry). One
// object for the run, reached through get(); main thread only.
class Circuitry {
public:
    template <class V>
    using PosMap = std::unordered_map<glm::ivec3, V, IVec3Hash>;
    using PosSet = std::unordered_set<glm::ivec3, IVec3Hash>;
    // The record at pos, made with its position on first use and never
    // replaced: a block met again keeps what its record holds.
    template <class V>
    static V& recordAt(PosMap<V>& map, glm::ivec3 pos) {
        auto [it, fresh] = map.try_emplace(pos);
        if (fresh) it->second.pos = pos;
        return it->second;
    }

    static Circuitry& get();
    // The kinds a player's right-click or E key offers to the circuitry.
    static bool isCircuitryBlock(BlockType t);
    // The kinds the registry keeps: every kind with a placement rule, and the
    // conducting and network-member kinds.
    static bool isRegistryKind(BlockType t);
    static bool isConducting(BlockType t);
    static bool isNetworkMember(BlockType t);
    static bool isSignalSource(BlockType t);
    // Kinds that never stand without a record of their own (not wires,
    // lamps and torches, which structures generate and blasts break).
    static bool carriesRecord(BlockType t);
    static std::string macText(int32_t k);

    Circuitry();
    Circuitry(const Circuitry&) = delete;
    Circuitry& operator=(const Circuitry&) = delete;

    // Drops every record a world's play gave the registry (devices, networks,
    // shops, cameras, satellites, the chain, the portals) and closes its
    // screens, as a fresh process has it; the GL objects and hooks stay.
    void forgetWorld();

    // World access: blocks are written into `world` (skipped while null);
    // a position the registry does not hold is read once from `readWorld`.
    World* world = nullptr;
    World* readWorld = nullptr;

    // Terminal window of a computer (its place on the screen stack).
    ScreenFlag terminalOpen{ScreenId::Terminal};
    glm::ivec3 terminalPos{0};
    std::string terminalIp;
    std::vector<std::string> terminalLines;
    std::string terminalInput;
    int32_t terminalTab = 0;
    int32_t terminalSelected = -1;  // nothing selected: a 0 would open message 0 on the first click

    // Peripheral panel (on the screen stack) and camera view.
    ScreenFlag periphOpen{ScreenId::Peripheral};
    glm::ivec3 periphPos{0};
    BlockType periphType = B_AIR;
    bool arcadeRequest = false;
    glm::ivec3 arcadeRequestPos{0};
    bool cameraViewOpen = false;
    std::string cameraViewName;

    // Handycam carried or thrown.
    bool handycamCarried = false;
    glm::ivec3 handycamCarriedFrom{0};
    std::string handycamCarriedName;
    bool handycamThrown = false;
    glm::vec3 handycamThrowPos{0.0f};
    glm::vec3 handycamThrowVel{0.0f};
    float handycamThrowTime = 0.0f;
    float handycamLastKeyTime = -10.0f;  // the first press never follows an earlier one

    // Device tables.
    PosMap<ArcadeData> arcades;
    PosMap<CartridgeData> cartridges;
    PosMap<GhostReplay> ghostReplays;
    PosMap<DisplayCaseData> displayCases;
    PosSet poweredTubes;
    PosMap<int32_t> wirelessChannels;
    PosSet wirelessReceivers;
    PosMap<bool> relayStates;
    glm::mat4 viewProjection{1.0f};

    // The screens' GL objects (0: none; termShader 0 also when its link failed).
    unsigned termShader = 0, termFontTex = 0, termVAO = 0, termVBO = 0;
    unsigned screenShader = 0, screenVAO = 0, screenVBO = 0;
    unsigned tvFBO = 0, tvTex = 0;
    unsigned mirrorFBO = 0, mirrorTex = 0, mirrorDepthRB = 0;
    unsigned previewFBO = 0, previewTex = 0, previewDepthRB = 0;
    bool mirrorReady = false;
    // Draw calls termFlush has made: the screens' budget is checked on it.
    int64_t termDrawCalls = 0;
    // The peripheral tabs of the open terminal (tab 2 + k shows element k).
    std::vector<PeriphTab> periphTabs;

    // Script editor (on the screen stack).
    ScreenFlag editorOpen{ScreenId::ScriptEditor};
    glm::ivec3 editorPos{0};
    std::vector<std::string> editorLines;
    int32_t editorCursorLine = 0;
    std::string editorLineText;
    std::string editorOutput;
    std::string editorError;
    PosMap<std::string> scriptSources;
    // Event output of terminals the editor is not on, until it opens there.
    PosMap<std::string> pendingEventOutput;

    // Blueprint editor (on the screen stack).
    ScreenFlag blueprintOpen{ScreenId::BlueprintEditor};
    std::vector<std::string> blueprintFiles;
    int32_t blueprintSelected = -1;
    std::string blueprintName;
    std::string blueprintStatus;
    float blueprintPlayerPos[3] = {0.0f, 0.0f, 0.0f};
    glm::ivec3 blueprintCornerA{0}, blueprintCornerB{0};
    bool blueprintCornerASet = false, blueprintCornerBSet = false;
    // What the selected file holds, read when the selection changes (and on
    // REFRESH, DELETE and CAPTURE), never once a frame: a construct may
    // carry 128 MiB of blocks.
    struct BlueprintInfo {
        int32_t index = -2;  // the selection it was read for; -2: read again
        std::string path;
        bool loaded = false;
        int32_t size[3] = {0, 0, 0};
        int32_t anchor[3] = {0, 0, 0};
        uint64_t blocks = 0;
    };
    BlueprintInfo blueprintInfo;

    // Block registry, signals and computers.
    PosMap<BlockType> blockTypes;
    PosMap<TelevisionData> televisions;
    PosMap<float> activationTimers;  // negative: powered until switched off
    PosMap<ComputerData> computers;
    std::unordered_map<std::string, glm::ivec3> ipToPos;
    PosMap<std::string> posToIp;
    PosMap<std::string> terminalLastOutput;
    PosMap<int32_t> networkIds;
    std::unordered_map<int32_t, PosSet> networkMembers;
    std::unordered_map<int32_t, std::string> networkMacs;
    PosMap<std::string> triggerCommands;
    PosMap<bool> leverStates;
    PosMap<float> buttonTimers;

    // Shops, folders, cameras, satellites.
    PosMap<ShopChestData> shops;
    std::string handycamMoveName;
    PosMap<ZipFolderData> zipFolders;
    PosMap<CameraData> cameras;
    std::unordered_map<std::string, glm::ivec3> cameraNames;
    int32_t nextCameraId = 1;
    PosMap<HandycamData> handycams;
    std::unordered_map<std::string, glm::ivec3> handycamNames;
    int32_t nextHandycamId = 1;
    PosSet satelliteReceivers;
    std::vector<SatelliteData> satellites;
    std::unordered_map<std::string, std::string> satelliteLinks;
    int32_t nextSatelliteId = 1;

    // Currency.
    std::unordered_map<std::string, double> balances;
    std::string activeAddress;
    std::string activeKey;
    std::unordered_map<std::string, std::string> walletKeys;
    std::unordered_map<std::string, MinerRecord> miners;
    std::vector<PendingTx> pendingTxs;
    int32_t chainHeight = 0;
    double treasuryTotal = 0.0;
    std::vector<TreasuryEntry> treasuryLog;
    std::vector<Proposal> proposals;
    int32_t nextProposalId = 1;
    std::vector<LotteryEntry> lotteries;
    int32_t nextLotteryId = 1;

    // Portals and gateways, keyed by portalKey.
    std::unordered_map<std::string, PortalEntry> warpPortalsA, warpPortalsB, portalsA, portalsB;
    std::unordered_map<std::string, float> teleportCooldowns;
    // The portal a traveller last came out of, which does not send them back
    // while they stand on it: every look-up at it by that traveller touches
    // the hold, and the tick lets go of one left untouched for a moment
    // (they stepped off, or went elsewhere).
    struct PortalHold {
        std::string key;
        float idle = 0.0f;
        int idleTicks = 0;
    };
    std::unordered_map<std::string, PortalHold> portalHolds;
    int32_t portalCounter = 0;
    std::unordered_map<std::string, GatewayData> gateways;
    std::unordered_map<std::string, std::string> gatewayStrings;
    std::unordered_map<std::string, float> gatewayTimers;
    // Gateways a player arrived at or left through and has not yet stepped
    // away from: player name -> gateway keys. Standing on the arrival gate
    // must not send the player straight back.
    std::unordered_map<std::string, std::unordered_set<std::string>> gatewayHolds;
    float clock = 0.0f;

    // The wall clock in ms since the epoch (tests set their own).
    std::function<int64_t()> nowMs;

    // ---- Currency ----
    // The treasury's address: no key derives to it (too short, and not hex).
    static const std::string TREASURY_ADDRESS;
    static constexpr double NETWORK_FEE = 0.0001;
    // A fresh {address, private key}; changes no state.
    std::pair<std::string, std::string> btcGenerateWallet();
    static std::string btcDeriveAddress(const std::string& key);
    // Why `address` is no address of the currency ("" when it is one: a
    // derived address, "1" and 31 lower-case hex digits, or the treasury's).
    static std::string btcAddressProblem(const std::string& address);
    // Takes `amount` from the address; false (nothing changed) when the
    // balance is short or the amount is no finite number above 0.
    bool btcDeduct(const std::string& address, double amount);
    // Pays `amount` plus the fee from the active wallet into the treasury;
    // empty on success, else the text to show.
    std::string btcTrySpend(double amount, const std::string& reason);
    // The first wallet of the run (50.0) when none is active yet.
    void ensureWallet();
    // Adds `amount` to the active wallet; false without one or for an
    // amount that is no finite number above 0.
    bool creditWallet(double amount);
    // Sets the treasury's funds and its balance entry together.
    void setTreasury(double total);
    // The treasury's funds not locked as the prize of an open lottery.
    double treasuryAvailable() const;
    std::string cmdBlockchain(ComputerData& computer, const std::string& word, const std::vector<std::string>& args);
    std::string cmdWallet(const std::vector<std::string>& args);
    std::string cmdBalance(const std::vector<std::string>& args);
    std::string cmdSendBtc(const std::vector<std::string>& args);
    std::string cmdServer(const std::vector<std::string>& args);
    std::string cmdStartMiner(ComputerData& computer, const std::vector<std::string>& args);
    std::string cmdStopMiner(ComputerData& computer, const std::vector<std::string>& args);
    std::string cmdMinerStatus(const std::vector<std::string>& args);
    std::string cmdPropose(const std::vector<std::string>& args);
    std::string cmdVote(const std::vector<std::string>& args);
    std::string cmdLottery(ComputerData& computer, const std::vector<std::string>& args);
    // The console's road to the lottery: a blank computer record.
    std::string lotteryCommand(const std::vector<std::string>& args);

    // ---- Signals ----
    void propagateSignal(glm::ivec3 pos, const std::string& msg);
    void activateBlock(glm::ivec3 pos, BlockType type, const std::string& msg);
    void deactivateBlock(glm::ivec3 pos);
    void deactivateNetwork(glm::ivec3 pos);
    void toggleRelay(glm::ivec3 pos);
    void wirelessBroadcast(glm::ivec3 pos, const std::string& msg);
    void wirelessCycleChannel(glm::ivec3 pos);
    int32_t wirelessGetChannel(glm::ivec3 pos) const;

    // ---- Networks ----
    void rebuildNetworks();
    std::string resolveNetworkComputerIP(glm::ivec3 pos);
    bool hasSatelliteOnNetwork(int32_t network) const;
    ZipFolderData* findAttachedZipFolder(glm::ivec3 pos);

    // ---- Placement and removal ----
    void notifyBlockPlaced(glm::ivec3 pos, BlockType type);
    void notifyBlockBroken(glm::ivec3 pos);

    // ---- Player shops ----
    // The shop at a position, or null; valid until the record is dropped or
    // the table replaced (block broken, state text received, shops loaded).
    ShopChestData* getShopChest(glm::ivec3 pos);
    // A Shop Chest set down: a fresh shop paying `owner`, unless one is there.
    // The placer's own machine passes its active address; the other machines
    // pass the address that travelled with the placement.
    void placeShop(glm::ivec3 pos, const std::string& owner);
    // Slot 0..26 of an existing shop takes the price (0 for a negative one).
    void shopSetPrice(glm::ivec3 pos, int slot, int price);
    void shopSyncInventory(glm::ivec3 pos, const std::array<ChestSlot, 27>& slots);
    // Buys `quantity` units of a slot for `buyer`: empty on success, else the
    // refusal, with nothing changed. The units go into `bag`; without one (a
    // terminal has no bag to fill) the purchase is refused.
    std::string shopBuy(glm::ivec3 pos, int slot, int quantity, const std::string& buyer, PlayerInventory* bag);
    // The ".shops" file beside a save: written whole or not at all (false
    // then); loading replaces the shops, with none when the file is missing.
    bool saveShops(const std::string& path);
    void loadShops(const std::string& path);
    std::string cmdShop(const std::vector<std::string>& args);

    // ---- State text ----
    // Computers, network MAC texts, shops and trigger commands as one text,
    // which the host sends and a joined machine applies; the addresses are
    // each machine's own, computed by the rebuild that ends deserialize.
    std::vector<uint8_t> serialize() const;
    void deserialize(const std::vector<uint8_t>& bytes);
    // The state text's sections read from `r`, no network rebuild.
    void readStateText(StateReader& r);
    // The same text kept beside a save (".circuits"), so computers' files,
    // inboxes, passwords and triggers outlast a restart.
    bool saveCircuits(const std::string& path);
    void loadCircuits(const std::string& path);
    // The cameras' and handycams' records (names and settings), the numbers
    // the next ones are named by, and the name a handycam in the bag waits
    // to take back: the lines after the state text in the ".circuits" file,
    // so a camera keeps its name, and a television its feed, over a restart.
    std::string cameraRecordsText() const;
    // Replaces those records from the text's lines (after the state text);
    // a file without them leaves no records, as a world without cameras.
    void readCameraRecords(StateReader& r);
    // No camera or handycam records, and numbering from 1: a world without cameras.
    void clearCameraRecords();

    // ---- Tick ----
    void update(float dt);

    // ---- Screens: GL pipeline ----
    using TermBatch = std::vector<float>;  // 8 floats a vertex, 6 vertices a quad
    // The batches of one 2D screen, filled without GL and flushed in this order.
    struct ScreenBatches {
        TermBatch frame, solid, image, text;
    };
    // With failLink the 2D program is made to fail its link (tests).
    void initGL(bool failLink = false);
    void initPreviewFBO();
    void releaseGL();
    static void termPushQuad(TermBatch& batch, float x, float y, float w, float h, float uLeft, float vTop,
                             float uRight, float vBottom, float r, float g, float b, float a);
    static void termDrawText(TermBatch& batch, const std::string& text, float x, float y, float scale, float r,
                             float g, float b, float a);
    // The top-left projection of a W x H target.
    static void termOrtho(float out[16], int W, int H);
    void termFlush(TermBatch& batch, unsigned program, const float (&ortho)[16], bool useTex, bool isFont);
    // One 2D window drawn over whatever the world pass left: the state set,
    // the batches flushed (frame, solid, image, text; an empty one costs no
    // call), and the state the next pass expects restored.
    void drawScreenBatches(ScreenBatches& b, int W, int H);

    // ---- Terminal window (ui/circuitry/terminal_screen draws it, ui/circuitry/terminal_keys takes its keys) ----
    // Delete on the inbox: erases the selected message of the open
    // computer, and nothing is selected then; false (nothing changed)
    // without a selected message.
    bool eraseSelectedMessage();

    // ---- Peripheral tabs and panel: the tabs, opening, what a press does (ui/circuitry draws them) ----
    void rebuildPeriphTabs();
    bool tryOpenPeriphUI(glm::ivec3 pos, BlockType type);
    // Hands out the pending arcade request once.
    bool takeArcadeStart(glm::ivec3& cabinet);
    // The lamp and lever switch shared by the panel and the terminal's tabs;
    // returns the kind the block has afterwards.
    BlockType switchPeripheral(glm::ivec3 pos, BlockType type);
    // A press on a terminal tab: a lamp or lever switches, a button pulses,
    // a trigger fires its command, a camera is enabled or disabled, a
    // handycam starts or stops recording; the other kinds only show.
    void pressPeriphTab(PeriphTab& tab);
    // The panel's action button on the open block (periphPos, periphType).
    void pressPeripheralButton();

    // ---- Script terminal runner ----
    // Stores the editor's text as the source of the terminal being edited.
    void saveScript();
    // Saves, then subscribes the "/on" blocks, removes what "/unsubscribe"
    // lines name and compiles and runs the rest; the results go to
    // editorOutput and editorError.
    void runScript();
    // Adds a block to the table or replaces the same block of the same
    // terminal; the refusal to show when the event is full, else empty.
    static std::string subscribeScript(ScriptSubscriptionMap& table, ScriptSubscription sub);
    // What a subscribed script printed when its event fired: it joins the
    // output of the terminal that subscribed it (shown at once when the
    // editor is on that terminal, else when the editor opens there next).
    void scriptEventOutput(glm::ivec3 terminal, const std::string& text);
    // The most a terminal's event output keeps: the newest bytes stay.
    static constexpr size_t EVENT_OUTPUT_BYTES = 16384;

    // ---- Script editor (ui/circuitry/script_editor_screen draws it, ui/circuitry/script_editor_keys takes its keys) ----
    // The events whose subscriptions the editor counts.
    static const std::vector<std::string> EVENT_NAMES;
    // CLEAR: one empty line, no output and no error.
    void clearScriptEditor();
    // The cursor goes to line `index` (one the editor holds); the line being
    // typed is kept first.
    void pickEditorLine(size_t index);

    // ---- Blueprint editor (ui/circuitry/blueprint_editor_screen draws it, ui/circuitry/blueprint_editor_keys takes its keys) ----
    // Opens the editor on the files as they are now, nothing selected, no
    // name and no status.
    void openBlueprintEditor();
    bool blueprintSelectionValid() const;
    // The selected file's details, read again only when the selection changed.
    const BlueprintInfo& selectedBlueprintInfo();
    // REFRESH LIST: the files read again, nothing selected.
    void refreshBlueprintList();
    // A press on list row `row` (one the list holds) selects its file.
    void selectBlueprint(int32_t row);
    // DELETE: the selected file goes (one already gone is no error) and the
    // list is read again. Call with a valid selection only.
    void deleteSelectedBlueprint();
    // Builds the selected construct at the floor of the player's position
    // as the player's own edit; the status to show.
    std::string placeSelectedBlueprint();
    std::string captureBlueprint();

    // ---- Arcade cabinets and cartridges ----
    static const std::array<const char*, 5> CARTRIDGE_ROMS;  // "snake", "pong", "breakout", "dodge", "oracle"
    // The program text a cartridge name plays (the built-in programs; tests
    // put in programs of their own).
    std::function<std::string(const std::string& cartridge)> romSourceFor;
    // Starts a game on the cabinet for one of `coins`: empty when it started,
    // else the text for the player (the coin is back when it did not start).
    std::string arcadeInsertCoin(glm::ivec3 pos, int& coins);
    // The ROM name of the first cartridge beside pos (+x, -x, +z, -z, +y,
    // -y); a cartridge that came with the world is registered on the way.
    bool findAdjacentCartridge(glm::ivec3 pos, std::string& name);
    // The cartridge's next ROM name (empty without a cartridge at pos); the
    // cabinets beside it take it, stop and go black.
    std::string cycleCartridge(glm::ivec3 pos);
    ArcadeData* getArcade(glm::ivec3 pos);
    // The player quits: the game stops with no refund.
    void stopArcade(glm::ivec3 pos);
    // Runs one frame of every playing cabinet, then refunds the failed games.
    void tickArcades(float dt);
    // The placement and removal rules of cabinets and cartridges.
    void placeArcadePiece(glm::ivec3 pos, BlockType type);
    void removeArcadePiece(glm::ivec3 pos);

    // ---- Cameras, handycams and televisions ----
    // The placement rules of the three kinds (the registry entry is made
    // and the networks rebuilt by notifyBlockPlaced) and their removal rules.
    void placeCameraDevice(glm::ivec3 pos, BlockType type);
    void removeTelevision(glm::ivec3 pos);
    void removeCameraDevice(glm::ivec3 pos);
    // A new camera looks where the player looked when placing it.
    void setCameraLookDir(glm::ivec3 pos, glm::vec3 dir);
    // Joins the televisions touching pos (faces, any depth) into one screen:
    // the group's bounding box.
    void _tvRebuildGrid(glm::ivec3 pos);
    // A computer's text on the televisions of its network, or, without one,
    // on every television within 16 blocks horizontally.
    void tvBroadcast(glm::ivec3 pos, const std::string& text);
    // The tick's television refresh, every 0.25 s: the only writer of the
    // feed fields.
    void tvUpdateLiveFeeds(float dt);
    float tvFeedTimer = 0.0f;
    // The tick's capture step: at most one frame a tick, one per 100 ms of
    // the wall clock, 600 at most.
    void captureHandycamFrames();
    void clearCameraMotion();
    // The E key on a Handycam block, or with no block while one is carried:
    // pick up, throw (a press within 0.35 s of the last) or drop. True when
    // it acted. Blocks go into the circuitry's own `world`.
    bool eKeyHandycam(glm::ivec3 pos, BlockType type, glm::vec3 eye, glm::vec3 dir, float now);
    // The left press: a carried handycam is thrown; false without one.
    bool throwHandycam(glm::vec3 eye, glm::vec3 front);
    // The tick's flight step: the thrown handycam stops at the first solid
    // cell of its path or after 3 s and ends as one Handycam, set down as the
    // player's own block or, where that is refused, in `bag`.
    void stepThrownHandycam(float dt, PlayerInventory* bag);
    // Sets a carried handycam down at `cell` as the player's block: false
    // (nothing changed) when the cell is not Air or the edit is refused.
    bool setDownHandycam(glm::ivec3 cell);
    // Where a carried handycam goes when it cannot be set down: the bag
    // (true), or it stays in hand when the bag is full (false).
    bool returnHandycamToBag(PlayerInventory* bag);
    // The game is ending with a handycam carried or in flight: it goes into
    // `bag`, or when that is full back where it was picked up (or the
    // nearest free cell above), so it is saved as exactly one Handycam.
    // False only when neither took it.
    bool settleCarriedHandycam(PlayerInventory* bag);
    // The panels' record switch: on starts a fresh recording from now (as
    // the handycam command's start does), off stops it keeping its frames.
    void toggleHandycamRecording(glm::ivec3 pos);
    std::string cmdCamera(ComputerData& computer, const std::vector<std::string>& words);
    std::string cmdHandycam(ComputerData& computer, const std::vector<std::string>& words);

    // ---- Portals and warp portals ----
    using PortalTable = std::unordered_map<std::string, PortalEntry>;
    static std::string portalKey(glm::ivec3 p);
    // A portal block set down: its entry, paired with the latest waiting
    // block of the other letter of its kind.
    void placePortal(glm::ivec3 pos, BlockType type);
    void removePortals(glm::ivec3 pos);
    void tryPairPortal(PortalEntry& entry, PortalTable& opposite);
    void breakPortalSide(const std::string& key, PortalTable& own, PortalTable& opposite);
    // A traveller at a portal block: true with where it comes out (above the
    // partner) and its velocity there; false leaves the outputs untouched.
    bool tryPortal(glm::ivec3 pos, const std::string& traveller, glm::vec3 velocity, glm::vec3& outPos,
                   glm::vec3& outVel);
    bool tryWarpPortal(glm::ivec3 pos, const std::string& traveller, glm::vec3 velocity, glm::vec3& outPos,
                       glm::vec3& outVel);
    bool checkPortalAt(glm::ivec3 pos, const std::string& traveller, glm::vec3 velocity, glm::vec3& outPos,
                       glm::vec3& outVel, bool warp);
    void stepTeleportCooldowns(float dt);
    // The ".portals" file beside a world: the portal tables, the gateways
    // and their zones, and the holds. The text replaces every one of them
    // when read (what a line cannot give is passed over); a missing file
    // leaves them empty.
    std::string portalFileText() const;
    void readPortalFileText(std::string_view text);
    // Empties the portal and gateway tables, the counter, cooldowns and holds.
    void clearPortalTables();
    bool savePortals(const std::string& path);
    void loadPortals(const std::string& path);

    // ---- Gateways and player zones ----
    static BiomeTheme gatewayPickTheme();
    // A Gold Block or a Gateway Block set down.
    void placeGoldOrGateway(glm::ivec3 pos, BlockType type);
    void removeGateway(glm::ivec3 pos);
    void checkGatewayGoldFrame(glm::ivec3 pos);
    // The player's zone behind the gateway, built on first use; out is the
    // arrival point (p itself without a world).
    void generatePlayerZone(GatewayData& gateway, const std::string& player, glm::vec3 p, glm::vec3& out);
    void buildCamp(World* w, int x, int y, int z, BiomeTheme theme, std::mt19937& gen);
    // Whether the gateway under key may not act for the player now: it
    // rests, or the player has not left it since arriving or leaving by it.
    bool gatewayResting(const std::string& key, const std::string& player) const;
    // Starts a gateway's rest; a zone's way back also holds the origin
    // gateway for its owner, who arrives beside it.
    void restGateway(const std::string& key, float seconds);
    // Counts the rests down and lets go of the gateways the player (feet at
    // pos) has stepped away from, beyond 1.5 blocks of their centre.
    void stepGatewayTimers(float dt);
    void releaseGatewayHolds(const std::string& player, glm::vec3 pos);

    // ---- Satellites ----
    void placeSatelliteReceiver(glm::ivec3 pos);
    void removeSatelliteReceiver(glm::ivec3 pos);
    SatelliteData* getSatellite(const std::string& name);
    void stepSatellites(float dt);
    std::string cmdSat(ComputerData& computer, const std::vector<std::string>& args);

    // ---- Ghost recorders and display cases ----
    std::string startGhostRecord(glm::ivec3 pos);
    void stopGhostRecord(glm::ivec3 pos);
    // Once a rendered frame: playback steps, then recording of the local
    // player at `eye` looking along `yawRadians`.
    void stepGhostReplays(float dt, glm::vec3 eye, float yawRadians);
    DisplayCaseData* getDisplayCase(glm::ivec3 pos);
    void guildAutoFillExhibits(glm::ivec3 chestPos, World* w);
    void placeExhibit(glm::ivec3 pos, BlockType type);
    void removeExhibit(glm::ivec3 pos);

    // ---- Screens: arcade screens and ghost figures ----
    // Window pixels of a world point; false behind the eye or past the far plane.
    using WorldToScreen = std::function<bool(glm::vec3 world, glm::vec2& screen)>;
    // The face of a cabinet the eye looks at (0 +z, 1 -z, 2 +x, 3 -x), -1 for none.
    static int arcadeFace(glm::ivec3 cabinet, glm::vec3 eye);
    // The batch of one cabinet's screen; false (batch untouched) when it is
    // not drawn this frame.
    static bool buildArcadeBatch(const ArcadeData& a, const WorldToScreen& project, int winW, int winH,
                                 glm::vec3 eye, TermBatch& out);
    // The four rectangles of a ghost figure at window point (sx, sy).
    static void pushGhostFigure(TermBatch& out, float sx, float sy, float phase);
    // The figures of every playing replay.
    void buildGhostBatch(const WorldToScreen& project, TermBatch& out) const;
    void drawArcadeScreens(const WorldToScreen& project, int winW, int winH, glm::vec3 eye);
    void drawGhostReplays(const WorldToScreen& project, int winW, int winH);
    // An overlay batch drawn with depth test and face culling off, blended,
    // in the top-left ortho; the depth test and the culling state come back.
    void drawOverlayBatch(TermBatch& batch, int winW, int winH);

    // ---- Screens: camera views and television screens ----
    // Renders the world from a viewpoint into the framebuffer bound at the
    // call (a camera's target) and leaves that framebuffer bound.
    using PreviewRender = std::function<void(const glm::mat4& viewProj, glm::vec3 eye)>;
    // Where a camera or handycam looks from.
    struct CameraSource {
        glm::vec3 eye{0.0f};
        glm::vec3 look{0.0f, 0.0f, 1.0f};
        float fov = 75.0f;
    };
    // Perspective of a camera: fov degrees vertically, 16 : 9, near 0.1, far 400.
    static glm::mat4 cameraProjection(float fovDegrees);
    static glm::mat4 cameraViewProj(const CameraSource& src);
    // The device the 2D pass previews: the open terminal's camera tab (an
    // enabled camera) or handycam tab, else the first television feed that
    // names an enabled camera or any handycam. False when there is none.
    bool previewSource(CameraSource& out) const;
    // The enabled camera, else the handycam, of that name; false for none
    // (a disabled camera feeds no screen).
    bool feedSource(const std::string& name, CameraSource& out) const;
    // Whether a television shows a camera feed now.
    bool televisionFeedShown() const;
    // Renders the chosen device into the preview target while the terminal
    // window, the only screen that shows it, is open (nothing without one).
    void renderPreviewFBO(const PreviewRender& render);
    // One camera view into `fbo` (w x h): the GL state the callback may
    // change is saved before and restored after.
    static void renderCameraView(unsigned fbo, int w, int h, const CameraSource& src, const PreviewRender& render);

    // A television screen's own camera view (160 x 90), one per device shown.
    struct CameraViewTarget {
        unsigned fbo = 0, tex = 0, depth = 0;
        float renderedAt = -1.0f;  // game time of the last render; < 0: never
        bool rendered = false;
    };
    std::unordered_map<std::string, CameraViewTarget> tvCameraViews;
    static constexpr float TV_VIEW_INTERVAL = 0.1f;
    static constexpr int TV_VIEWS_PER_FRAME = 2;
    // Of the named views, those due at `time` (never rendered, or 0.1 s
    // old), oldest first, at most two.
    std::vector<std::string> cameraViewsDue(const std::vector<std::string>& names, float time) const;

    enum class TvSource : uint8_t { Mirror, Arcade, Camera, Text };
    struct TelevisionLinks {
        std::string cameraName;
        glm::ivec3 computer{0};
        bool arcade = false;
        glm::ivec3 arcadePos{0};
    };
    // One screen this frame would draw.
    struct TelevisionPlan {
        glm::ivec3 origin{0};
        int face = 0;
        glm::vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left seen from outside
        TelevisionLinks links;
        TvSource source = TvSource::Text;
        std::string feed;          // the camera or handycam shown (camera source)
        const std::string* text = nullptr;  // the page of the text source
        bool labelShown = false;
        glm::vec2 labelAt{0.0f};   // the projected top-left corner
    };
    // The face of a screen spanning lo..hi the eye looks at (0 +z, 1 -z, 2 +x, 3 -x), -1 for none.
    static int televisionFace(glm::vec3 lo, glm::vec3 hi, glm::vec3 eye);
    static void televisionCorners(int face, glm::vec3 lo, glm::vec3 hi, glm::vec3 out[4]);
    // The links of every record of the screen whose origin is `origin`.
    TelevisionLinks gatherTelevisionLinks(glm::ivec3 origin) const;
    // A Computer Block beside some block of the screen.
    bool computerBesideScreen(glm::ivec3 origin) const;
    // A camera's or handycam's name beside some block of the screen, or "".
    std::string deviceBesideScreen(glm::ivec3 origin) const;
    // The screens drawn this frame and what each shows (no GL).
    std::vector<TelevisionPlan> planTelevisions(const WorldToScreen& project, glm::vec3 eye, bool canRenderFeeds) const;
    // The 320 x 180 RGBA text page of a television (top row first); `atlas`
    // is the 768 x 8 font (null: the background only).
    static void rasterTextPage(const std::string& text, const uint8_t* atlas, uint8_t* pixels);
    // The arcade picture of the television target: 4 x 4 quads, pixels of
    // alpha 0..2 left out.
    static void buildArcadeTvBatch(const ArcadeData& a, TermBatch& out);
    // Every visible screen, after the world: `project` is the frame's
    // world-to-window mapping (top-left origin), `time` the game time that
    // paces the camera views, `eye` the player's eye; `renderWorld` (null:
    // no camera feeds) renders the world into the camera views. The quads
    // use `viewProjection`.
    void drawTelevisions(int winW, int winH, const WorldToScreen& project, float time, glm::vec3 eye,
                         const PreviewRender* renderWorld);
    void releaseCameraViews();

    // ---- Right-click ----
    bool tryInteract(glm::ivec3 pos, BlockType clicked);
    ComputerData* getComputerByIp(const std::string& ip);

    // ---- Terminal shell ----
    // Enter in the open terminal: echoes the line, sends it to the other
    // players, runs it on the open computer and shows the reply.
    void terminalSubmit();
    // Runs a line on the computer with that address (the open terminal's
    // computer when none has it) and returns the reply.
    std::string executeCommand(const std::string& ip, const std::string& line);
    // Runs a line on this computer; `ip` is the address it was typed under.
    std::string runCommand(ComputerData& computer, const std::string& ip, const std::string& line);
    // Whether a typed line may run on the other machines: the currency words
    // and shop purchases spend this machine's own wallet only.
    static bool replaysToPeers(const std::string& line);
    static std::vector<std::string> splitWords(const std::string& line);
    static const std::string& helpText();
    std::string cmdInventory(ComputerData& computer);
    std::string cmdMail(ComputerData& computer);
    std::string cmdInbox(ComputerData& computer);
    std::string cmdMsg(glm::ivec3 from, const std::string& targetIp, const std::string& text);
    std::string cmdList(ComputerData& computer);
    std::string cmdCat(ComputerData& computer, const std::string& name);
    std::string cmdWrite(ComputerData& computer, const std::string& name, const std::string& content);
    std::string cmdRm(ComputerData& computer, const std::string& name);
    std::string cmdZip(ComputerData& computer, const std::vector<std::string>& words);
    std::string cmdProbe(ComputerData& computer, const std::vector<std::string>& words);
    std::string cmdFtp(ComputerData& computer, const std::vector<std::string>& words);
    // Appends a mail packet, dropping the oldest beyond the queue's cap.
    void queueMail(ComputerData& computer, const std::string& text);
    // Zip Folder records follow their blocks: a placement keeps a record
    // that is there already (the placement rebuilds the networks).
    void placeZipFolder(glm::ivec3 pos);
    void removeZipFolder(glm::ivec3 pos);

    // The registered kind at pos; a circuitry block the registry does not
    // hold yet (one that came with a loaded world) is read from `readWorld`
    // and registered with its records. B_AIR when there is none.
    BlockType kindAt(glm::ivec3 pos);

private:
    // One top-level signal: every walk it starts shares its budget, its
    // visited set and its queue.
    struct SignalRun;
    enum class StepKind : uint8_t { Walk, Activate, Start };
    struct Step {
        glm::ivec3 pos;
        StepKind kind;
        float timer;
        std::shared_ptr<const std::string> msg;
    };
    SignalRun* run_ = nullptr;

    // Registers a block read from the world with the records it implies,
    // keeping any record that exists; no network rebuild.
    void adopt(glm::ivec3 pos, BlockType type);
    // Registers the member blocks of the world that touch registered ones.
    void discoverFromWorld();
    void setKind(glm::ivec3 pos, BlockType type);
    void runSignal(glm::ivec3 pos, const std::shared_ptr<const std::string>& msg);
    void seedWalk(glm::ivec3 pos, const std::shared_ptr<const std::string>& msg);
    void activate(glm::ivec3 pos, BlockType type, const std::shared_ptr<const std::string>& msg);
    void openTerminal(glm::ivec3 pos);
    void openScriptEditor(glm::ivec3 pos);
    std::string cmdMailWords(ComputerData& computer, const std::vector<std::string>& words, const std::string& line);
    std::string cmdGive(ComputerData& computer, const std::vector<std::string>& words);
    std::string cmdTransfer(const std::vector<std::string>& words);
    std::string cmdPasswd(ComputerData& computer, const std::vector<std::string>& words);
    std::string cmdNetworks();
    std::string cmdCinema(const std::string& ip, const std::vector<std::string>& words);
};
