// Smart blocks placed and broken, blocks that came with the world, and the
// slots the circuitry fills at start-up.
#include <GLFW/glfw3.h>

#include "circuitry/pass_screens.h"
#include "ui/circuitry/blueprint_editor_screen.h"
#include "ui/circuitry/circuitry_screens.h"
#include "ui/circuitry/script_editor_screen.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/circuitry_rules.h"
#include "circuitry/install_circuitry.h"
#include "core/shop_hooks.h"
#include "world/save_all.h"
#include "circuitry_fixture.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "core/station_hooks.h"
#include "input/console/console_commands.h"
#include "input/construct_keys.h"
#include "edit/interact_hooks.h"
#include "input/panel_keys.h"
#include "input/text_entry.h"
#include "input/use/use_hooks.h"
#include "support/temp_home.h"
#include "support/world_fixture.h"

using CircuitryBlocks = CircuitryTest;

// Each check first plants a value that a fresh placement would not leave, then places the same
// kind in the same cell again. What is read back tells whether placement overwrote the record or
// kept it.
TEST_F(CircuitryBlocks, PlacementRecords) {
    const glm::ivec3 p{0, 10, 0};
    // Kinds whose record placement overwrites, and kinds that keep theirs.
    place(p, B_LEVER_BLOCK);
    // Placement starts a lever at false, so true marks the old record. If the second placement
    // kept it, the next check would still read true.
    c.leverStates[p] = true;
    place(p, B_LEVER_BLOCK);
    EXPECT_FALSE(c.leverStates.at(p));
    place(p, B_BUTTON_BLOCK);
    c.buttonTimers[p] = 0.7f;
    place(p, B_BUTTON_BLOCK);
    EXPECT_FLOAT_EQ(c.buttonTimers.at(p), 0.0f);
    place(p, B_COMPUTER_BLOCK);
    c.computers[p].files["f"] = {};
    place(p, B_COMPUTER_BLOCK);
    EXPECT_TRUE(c.computers.at(p).files.empty());
    EXPECT_EQ(c.computers.at(p).pos, p);

    const glm::ivec3 r{5, 10, 0};
    place(r, B_MECHANICAL_RELAY_ON);
    EXPECT_TRUE(c.relayStates.at(r));
    // Placing the switched-on kind seeds true, so false is the value that shows a difference. Had
    // the second placement written the state again, it would be true once more.
    c.relayStates[r] = false;
    place(r, B_MECHANICAL_RELAY_ON);
    EXPECT_FALSE(c.relayStates.at(r));  // an existing state stays
    const glm::ivec3 tx{7, 10, 0}, rx{9, 10, 0};
    place(tx, B_WIRELESS_TRANSMITTER);
    place(rx, B_WIRELESS_RECEIVER);
    EXPECT_EQ(c.wirelessChannels.at(tx), 0);
    EXPECT_TRUE(c.wirelessReceivers.count(rx));
    // Channels start at 0 and one cycle leads to 1. Reading 1 after the receiver is placed again
    // shows that the channel outlives a second placement.
    c.wirelessCycleChannel(rx);
    place(rx, B_WIRELESS_RECEIVER);
    EXPECT_EQ(c.wirelessGetChannel(rx), 1);

    // A plain block is not kept in the registry.
    place({20, 10, 0}, B_STONE);
    EXPECT_FALSE(c.blockTypes.count({20, 10, 0}));

    // Removal drops every record of the cell.
    c.triggerCommands[p] = "x";
    // The cell holds a computer by now, so lever, button and timer entries are written in by hand.
    // With them the cell has a record in each map checked below, and a map that removal forgot
    // would show up.
    c.leverStates[p] = false;
    c.buttonTimers[p] = 0.0f;
    c.activationTimers[p] = 2.0f;
    c.notifyBlockBroken(p);
    for (bool held : {c.blockTypes.count(p) > 0, c.computers.count(p) > 0, c.triggerCommands.count(p) > 0,
                      c.leverStates.count(p) > 0, c.buttonTimers.count(p) > 0, c.activationTimers.count(p) > 0,
                      c.networkIds.count(p) > 0})
        EXPECT_FALSE(held);
    // These three cells hold the remaining relay and wireless records, so the maps must be empty
    // afterwards. An entry left behind under another key would be caught as well.
    for (glm::ivec3 q : {r, tx, rx}) c.notifyBlockBroken(q);
    EXPECT_TRUE(c.relayStates.empty() && c.wirelessChannels.empty() && c.wirelessReceivers.empty());
}

// Two wires stand at x = 0 and x = 2 with a gap between them, which makes two networks. A member
// kind set at x = 1 touches both and leaves one network, and breaking it gives two again.
TEST_F(CircuitryBlocks, NetworksFollowEveryMemberKind) {
    const BlockType members[] = {B_COPPER_WIRE,   B_COPPER_WIRE_LIT, B_COPPER_LAMP,     B_COPPER_LAMP_LIT,
                                 B_COPPER_TORCH,  B_TRIGGER_BLOCK,   B_COMPUTER_BLOCK,  B_LEVER_BLOCK,
                                 B_BUTTON_BLOCK,  B_ZIP_FOLDER,      B_SATELLITE_RECEIVER, B_HANDYCAM,
                                 B_CAMERA,        B_SHOP_CHEST,      B_CINEMA_CAMERA,   B_LEVER_ACTIVE,
                                 B_SCRIPT_TERMINAL, B_TELEVISION,    B_ARCADE_CABINET};
    for (BlockType k : members) {
        // A new registry for each kind keeps the blocks and network numbers of the previous round
        // out of the count.
        Circuitry d;
        d.notifyBlockPlaced({0, 10, 0}, B_COPPER_WIRE);
        d.notifyBlockPlaced({2, 10, 0}, B_COPPER_WIRE);
        d.notifyBlockPlaced({1, 10, 0}, k);
        // The map is keyed by network id, so its size is the number of networks and not of member
        // blocks.
        EXPECT_EQ(d.networkMembers.size(), 1u) << k;
        d.notifyBlockBroken({1, 10, 0});
        EXPECT_EQ(d.networkMembers.size(), 2u) << k;
    }
}

namespace {
// The circuitry's slots as the game fills them, emptied again afterwards.
struct Installed {
    // Fills the global hook tables, so a test holding this object reaches the circuitry by the
    // same function slots as the game does.
    Installed() {
        installCircuitry();
        installCircuitryScreenInput();
    }
    // The tables are globals and outlive the test, so whatever stays filled here would be called
    // by later tests in the same process. Being a destructor, it also runs when a failed ASSERT
    // leaves the test early.
    ~Installed() {
        // A freshly built table supplies the default value of the slot. The interact table is
        // reset slot by slot, while tables such as the use hooks are replaced whole. A slot newly
        // filled by the installers needs its reset here too.
        g_interactHooks.circuitryBlockPlaced = InteractHooks{}.circuitryBlockPlaced;
        g_interactHooks.circuitryBlockBroken = InteractHooks{}.circuitryBlockBroken;
        g_useHooks = UseHooks{};
        g_blockEditHooks = BlockEditHooks{};
        g_stationDeviceHooks = StationDeviceHooks{};
        g_inputHooks = InputHooks{};
        g_interactHooks.terminalClick = g_interactHooks.peripheralClick = pressNotTaken;
        g_interactHooks.scriptEditorClick = InteractHooks{}.scriptEditorClick;
        g_interactHooks.blueprintEditorClick = InteractHooks{}.blueprintEditorClick;
        g_hudPassHooks = HudPassHooks{};
        g_consoleHooks.lottery = nullptr;
        g_shopChestHooks = ShopChestHooks{};
        g_saveHooks = SaveAllHooks{};
        g_interactHooks.placerAddress = nullptr;
        g_circuitryHooks = CircuitryHooks{};
        // The registry is a singleton, while the world it points to is a local of the test.
        // Without this the next test would start with pointers to a world that is gone.
        Circuitry::get().world = Circuitry::get().readWorld = nullptr;
    }
};
}  // namespace

// Runs on the shared registry that the slots lead to, not on a fixture's own. What is placed here
// therefore has to be broken again before the test ends.
TEST(CircuitryWiring, SlotsReachTheCircuitry) {
    Installed installed;
    World world{WorldThreads::None};
    addChunk(world, 0, 0);
    Circuitry& c = Circuitry::get();
    setCircuitryWorld(world);
    EXPECT_EQ(c.world, &world);
    EXPECT_EQ(c.readWorld, &world);

    // A player's wire, and a lamp generated with the world: an edit without
    // a player may not replace the registered wire, but takes the lamp.
    const glm::ivec3 wire{3, 40, 3}, lamp{5, 40, 3};
    EditRequest hand;
    hand.actor = "me";
    hand.playerActs = true;
    hand.checkBodies = false;
    hand.handlesRecords = true;  // as the break and place clicks do
    // Verdicts come back in the order of the edits, one for each, so index 0 belongs to the single
    // wire.
    ASSERT_EQ(applyEdits(world, hand, {{wire, B_COPPER_WIRE}})[0], EditVerdict::Accepted);
    EXPECT_EQ(c.blockTypes.at(wire), B_COPPER_WIRE);
    EXPECT_TRUE(g_blockEditHooks.smartKind(B_COMPUTER_BLOCK));
    EXPECT_FALSE(g_blockEditHooks.smartKind(B_COPPER_LAMP));
    // Written straight into the world, so the registry has no entry for this lamp. That is the
    // difference between it and the wire in the edit that follows.
    poke(world, lamp.x, lamp.y, lamp.z, B_COPPER_LAMP_LIT);
    EditRequest system;
    system.checkBodies = false;
    // Both cells go into one call on purpose. The refusal of the registered wire must not stop the
    // lamp beside it in the list from being removed.
    const auto v = applyEdits(world, system, {{wire, B_AIR}, {lamp, B_AIR}});
    EXPECT_EQ(v[0], EditVerdict::Record);
    EXPECT_EQ(v[1], EditVerdict::Accepted);
    EXPECT_EQ(world.getBlock(wire.x, wire.y, wire.z), B_COPPER_WIRE);

    // Use keys: a relay toggled, a channel cycled, a broadcast, the tick.
    const glm::ivec3 relay{8, 40, 8}, tx{10, 40, 8}, tube{12, 40, 8};
    // The placed slot is called without an edit to the world before it. The switched-on relay read
    // from the world further down must therefore have been written by the toggle itself.
    g_interactHooks.circuitryBlockPlaced(relay, B_MECHANICAL_RELAY);
    g_interactHooks.circuitryBlockPlaced(tx, B_WIRELESS_TRANSMITTER);
    g_interactHooks.circuitryBlockPlaced(tube, B_VACUUM_TUBE);
    EXPECT_TRUE(g_useHooks.isCircuitryBlock(B_MECHANICAL_RELAY));
    EXPECT_FALSE(g_useHooks.isCircuitryBlock(B_SHOP_CHEST));
    g_useHooks.toggleRelay(relay);
    EXPECT_TRUE(g_useHooks.relayOn(relay));
    EXPECT_EQ(world.getBlock(relay.x, relay.y, relay.z), B_MECHANICAL_RELAY_ON);
    g_useHooks.wirelessCycleChannel(tx);
    EXPECT_EQ(g_useHooks.wirelessChannel(tx), 1);
    EXPECT_FALSE(g_useHooks.tubePowered(tube));
    g_interactHooks.circuitryBlockPlaced(tube + glm::ivec3(0, 0, 1), B_WIRELESS_RECEIVER);
    // Takes the receiver from channel 0 to 1, where one cycle has already put the transmitter.
    // Without this step the two would be on different channels and the broadcast would not reach
    // the tube.
    g_useHooks.wirelessCycleChannel(tube + glm::ivec3(0, 0, 1));
    g_useHooks.wirelessBroadcast(tx, "hello");  // the receiver powers the tube beside it
    EXPECT_TRUE(g_useHooks.tubePowered(tube));
    // The shared registry may already have run for a while, so the tick is measured against the
    // clock's present value and not against zero.
    const float clock = c.clock;
    g_stationDeviceHooks.circuitry(0.25f);
    EXPECT_FLOAT_EQ(c.clock, clock + 0.25f);

    // A lever set down and used by hand, then broken by hand.
    const glm::ivec3 lever{3, 40, 2};
    ASSERT_EQ(applyEdits(world, hand, {{lever, B_LEVER_BLOCK}})[0], EditVerdict::Accepted);
    EXPECT_TRUE(g_useHooks.tryInteract(lever, B_LEVER_BLOCK));
    EXPECT_EQ(world.getBlock(wire.x, wire.y, wire.z), B_COPPER_WIRE_LIT);
    ASSERT_EQ(applyEdits(world, hand, {{lever, B_AIR}})[0], EditVerdict::Accepted);
    EXPECT_FALSE(c.blockTypes.count(lever));
    // Breaking a lever that is switched on has to take the power away too. The wire must go dark
    // in the registry and in the world, since the two hold the kind separately.
    EXPECT_EQ(c.blockTypes.at(wire), B_COPPER_WIRE);
    EXPECT_EQ(world.getBlock(wire.x, wire.y, wire.z), B_COPPER_WIRE);
    // The registry is shared between tests, so blocks left here would turn up in the networks of
    // the next one.
    for (glm::ivec3 p : {wire, relay, tx, tube, tube + glm::ivec3(0, 0, 1)}) c.notifyBlockBroken(p);

    // Typing goes into the terminal's own input line.
    ASSERT_TRUE(g_inputHooks.terminalInput);
    // Comparing addresses shows that the slot hands out the registry's own string. A copy with
    // equal text would pass a comparison of contents, yet typed characters would be lost.
    EXPECT_EQ(g_inputHooks.terminalInput(), &c.terminalInput);
}

// The terminal window and the peripheral panel as the game's input and
// 2D pass reach them.
TEST(CircuitryWiring, ScreensThroughTheirSlots) {
    Installed installed;
    Circuitry& c = Circuitry::get();
    const glm::ivec3 comp{100, 40, 100}, wire{101, 40, 100}, lever{102, 40, 100}, tv{100, 41, 100};
    for (auto [p, t] : {std::pair{comp, B_COMPUTER_BLOCK}, {wire, B_COPPER_WIRE}, {lever, B_LEVER_BLOCK}, {tv, B_TELEVISION}})
        g_interactHooks.circuitryBlockPlaced(p, t);
    EXPECT_FALSE(screenStack().isOpen(ScreenId::Terminal));
    EXPECT_FALSE(terminalScreenOpen());

    // Right press on the computer: the terminal with its tabs (the lever, the television).
    ASSERT_TRUE(g_useHooks.tryInteract(comp, B_COMPUTER_BLOCK));
    EXPECT_TRUE(screenStack().isOpen(ScreenId::Terminal));
    EXPECT_TRUE(terminalScreenOpen());
    ASSERT_EQ(c.periphTabs.size(), 2u);
    drawTerminalScreens(1280, 720, 0.0f);  // no program: laid out, nothing drawn
    EXPECT_EQ(c.termDrawCalls, 0);

    // Keys: typed text, Enter, the wheel.
    *g_inputHooks.terminalInput() = "help";
    // Counted before Enter because opening the terminal may already have printed lines. The test
    // asks for growth, not for the exact wording of the help text.
    const size_t lines = c.terminalLines.size();
    EXPECT_TRUE(g_inputHooks.terminalKeys(GLFW_KEY_ENTER, GLFW_PRESS, 0));
    EXPECT_GT(c.terminalLines.size(), lines);
    g_inputHooks.scrollTerminal(1);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 1);

    // A click on the lever's tab flips it; the close box reports the change of cursor state.
    size_t k = c.periphTabs[0].pos == lever ? 0 : 1;
    ClickEvent ev;
    ev.action = 1;
    ev.fbW = 1280;
    ev.fbH = 720;
    // The width between the 36 pixel margins is cut into four slots of (1280 - 72) / 4 = 302. Tab
    // k lies in slot k + 2, and the extra half aims at its middle: 791 for k = 0 and 1093 for k =
    // 1.
    ev.cx = 36 + (1280 - 72) / 4.0 * (static_cast<double>(k) + 2.5);
    ev.cy = 80;
    EXPECT_FALSE(g_interactHooks.terminalClick(ev));
    // Looked up in the registry, as this test gives the circuitry no world to read the block from.
    EXPECT_EQ(c.blockTypes.at(lever), B_LEVER_ACTIVE);
    ev.cx = 1280 - 60;
    ev.cy = 50;
    EXPECT_TRUE(g_interactHooks.terminalClick(ev));
    EXPECT_FALSE(c.terminalOpen);
    // Opened again by the flag alone, so that Escape has a terminal to close. Escape is tested
    // apart from the close box, which has just shut it.
    c.terminalOpen = true;
    EXPECT_TRUE(g_inputHooks.terminalKeys(GLFW_KEY_ESCAPE, GLFW_PRESS, 0));
    EXPECT_FALSE(screenStack().isOpen(ScreenId::Terminal));

    // The panel: opened, clicked outside, closed by Escape's cascade.
    EXPECT_TRUE(g_useHooks.tryOpenPeriphUI(wire, B_COPPER_WIRE_LIT));
    EXPECT_TRUE(screenStack().isOpen(ScreenId::Peripheral));
    ev.cx = 5;
    ev.cy = 5;
    EXPECT_TRUE(g_interactHooks.peripheralClick(ev));
    EXPECT_FALSE(screenStack().isOpen(ScreenId::Peripheral));
    // Nothing was placed in that cell, and an arcade cabinet is a kind that has no panel. The
    // refusal must also leave no start request behind, which takeArcadeStart confirms below.
    EXPECT_FALSE(g_useHooks.tryOpenPeriphUI(lever + glm::ivec3(0, 5, 0), B_ARCADE_CABINET));
    EXPECT_TRUE(g_useHooks.tryOpenPeriphUI(wire, B_COPPER_WIRE));
    g_inputHooks.closePeripheral();
    EXPECT_FALSE(c.periphOpen);
    glm::ivec3 cab{0};
    EXPECT_FALSE(g_useHooks.takeArcadeStart(cab));
    c.releaseGL();                                        // nothing made: nothing to release

    // Blocks, output lines and tabs live in the shared registry. They are taken out by hand so
    // that later tests find it empty of them.
    for (glm::ivec3 p : {comp, wire, lever, tv}) c.notifyBlockBroken(p);
    c.terminalOpen = false;
    c.terminalLines.clear();
    c.periphTabs.clear();
}

// The script editor and the blueprint editor over it, driven through the
// game's own key, character and click roads and drawn by the 2D pass's slots.
TEST(CircuitryWiring, EditorsThroughTheirSlots) {
    Installed installed;
    TempHome home("dm_editor_wiring_");
    World world{WorldThreads::None};
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(world, cx, cz);
    setCircuitryWorld(world);
    Circuitry& c = Circuitry::get();
    const glm::ivec3 term{6, 40, 6};
    g_interactHooks.circuitryBlockPlaced(term, B_SCRIPT_TERMINAL);
    EXPECT_FALSE(screenStack().isOpen(ScreenId::ScriptEditor));
    ASSERT_TRUE(g_useHooks.tryInteract(term, B_SCRIPT_TERMINAL));
    EXPECT_TRUE(screenStack().isOpen(ScreenId::ScriptEditor));
    EXPECT_TRUE(scriptEditorScreenOpen());
    EXPECT_TRUE(typingFieldOpen());

    // Keys run the default program; a click on CLEAR empties the editor.
    EXPECT_TRUE(panelKeys(GLFW_KEY_F5, 0, GLFW_PRESS, 0));
    EXPECT_EQ(c.editorOutput, "Line 0\nLine 1\nLine 2\nLine 3\nLine 4\nDone!\n");
    ClickEvent ev;
    ev.action = 1;
    ev.fbW = 1280;
    ev.fbH = 800;
    // The click position is worked out from the screen's own layout function, so the test follows
    // when the window or its buttons move.
    const ScriptIDELayout l = scriptIDELayout(1280, 800);
    ev.cx = l.buttonX(2) + ScriptIDELayout::BUTTON_W[2] / 2;  // CLEAR
    ev.cy = l.py + l.H - 20;
    g_interactHooks.scriptEditorClick(ev);
    EXPECT_EQ(c.editorOutput, "");
    // A cleared editor holds one empty line, not an empty list, so there is still a line to type
    // into.
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{""}));
    // Typed text reaches the editor's line.
    for (char ch : std::string("print 2")) charCallback(nullptr, static_cast<unsigned>(ch));
    EXPECT_EQ(*g_inputHooks.scriptEditLine(), "print 2");
    EXPECT_TRUE(panelKeys(GLFW_KEY_F5, 0, GLFW_PRESS, 0));
    EXPECT_EQ(c.editorOutput, "2\n");
    // One repeat and six presses make seven deletions, exactly the length of "print 2". A held key
    // must therefore count like a press, or one character would stay and spoil the command typed
    // next.
    EXPECT_TRUE(panelKeys(GLFW_KEY_BACKSPACE, 0, GLFW_REPEAT, 0));
    for (int i = 0; i < 6; ++i) panelKeys(GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0);
    EXPECT_EQ(c.editorLineText, "");
    drawScriptEditorScreen(1280, 800, 0.0f);  // no program: laid out, nothing drawn
    EXPECT_EQ(c.termDrawCalls, 0);

    // "/blueprint" and Enter: the blueprint editor takes keys, characters and clicks.
    for (char ch : std::string("/blueprint")) charCallback(nullptr, static_cast<unsigned>(ch));
    EXPECT_TRUE(panelKeys(GLFW_KEY_ENTER, 0, GLFW_PRESS, 0));
    EXPECT_TRUE(screenStack().isOpen(ScreenId::BlueprintEditor));
    EXPECT_TRUE(blueprintEditorScreenOpen());
    // The selection lives in globals outside the circuitry. Setting them does not reach the
    // blueprint editor until its draw call copies them, so the draw has to come before the
    // capture.
    g_sel1 = {1, 40, 1};
    g_sel2 = {3, 41, 2};
    g_sel1Set = g_sel2Set = true;
    drawBlueprintEditorScreen(1280, 800, 0.0f);  // copies the corners in
    EXPECT_EQ(c.blueprintCornerB, g_sel2);
    EXPECT_TRUE(c.blueprintCornerASet && c.blueprintCornerBSet);
    const BlueprintLayout b = blueprintLayout(c, 1280, 800);
    ev.cx = b.rx + 5;
    ev.cy = b.by + 90;  // the name field
    // The click gives the name field the keyboard. Of the four characters typed next the slash is
    // dropped, so "h/ut" becomes "hut".
    g_interactHooks.blueprintEditorClick(ev);
    for (char ch : std::string("h/ut")) charCallback(nullptr, static_cast<unsigned>(ch));
    EXPECT_EQ(c.blueprintName, "hut");
    EXPECT_EQ(c.editorLineText, "") << "the script editor below gets nothing";
    ev.cy = b.by + 120;  // CAPTURE
    g_interactHooks.blueprintEditorClick(ev);
    EXPECT_EQ(c.blueprintStatus, "Captured: hut");
    // One Escape closes one editor, the upper one first. The third finds nothing open and must
    // return false, which leaves the key free for others.
    EXPECT_TRUE(panelKeys(GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0));
    EXPECT_FALSE(screenStack().isOpen(ScreenId::BlueprintEditor));
    EXPECT_TRUE(screenStack().isOpen(ScreenId::ScriptEditor));
    EXPECT_TRUE(panelKeys(GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0));
    EXPECT_FALSE(screenStack().isOpen(ScreenId::ScriptEditor));
    EXPECT_FALSE(panelKeys(GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0));

    // The terminal block, its stored script and the selection flags are shared state that outlives
    // this test, so they are put back by hand.
    c.notifyBlockBroken(term);
    c.scriptSources.clear();
    g_sel1Set = g_sel2Set = false;
}

// A fixture whose blocks are poked into the world without telling the registry, as when a stored
// world is loaded. The circuitry has to discover them from the world when a block is used.
struct CircuitryLoadedWorld : CircuitryTest {
    World world{WorldThreads::None};
    CircuitryLoadedWorld() {
        addChunk(world, 0, 0);
        c.world = c.readWorld = &world;
    }
    BlockType at(glm::ivec3 p) { return world.getBlock(p.x, p.y, p.z); }
    // Lays a straight row along x at z = 2: the lever at 2, wires from 3 to 6 and the lamp at 7.
    // The caller picks the kinds, so the same row can start dark or lit.
    void pokeRow(BlockType lever, BlockType wire, BlockType lamp) {
        poke(world, 2, 40, 2, lever);
        for (int x = 3; x <= 6; ++x) poke(world, x, 40, 2, wire);
        poke(world, 7, 40, 2, lamp);
    }
};

// The one click on the lever must find four wires and a lamp that were not reported to the
// registry. Checking each wire shows where the walk stopped if it did.
TEST_F(CircuitryLoadedWorld, LeverLightsItsUnreportedWires) {
    pokeRow(B_LEVER_BLOCK, B_COPPER_WIRE, B_COPPER_LAMP);
    EXPECT_TRUE(c.tryInteract({2, 40, 2}, B_LEVER_BLOCK));
    EXPECT_EQ(at({2, 40, 2}), B_LEVER_ACTIVE);
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(at({x, 40, 2}), B_COPPER_WIRE_LIT) << x;
    EXPECT_EQ(at({7, 40, 2}), B_COPPER_LAMP_LIT);
}

// The row starts lit and the registry has not seen it. The lever must be taken as on at the first
// click, or it would need a second one to go dark.
TEST_F(CircuitryLoadedWorld, ActiveLeverGoesDarkInOneClick) {
    pokeRow(B_LEVER_ACTIVE, B_COPPER_WIRE_LIT, B_COPPER_LAMP_LIT);
    EXPECT_TRUE(c.tryInteract({2, 40, 2}, B_LEVER_ACTIVE));
    EXPECT_EQ(at({2, 40, 2}), B_LEVER_BLOCK);
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(at({x, 40, 2}), B_COPPER_WIRE) << x;
    EXPECT_EQ(at({7, 40, 2}), B_COPPER_LAMP);
}

TEST_F(CircuitryLoadedWorld, LoneLitLampStaysLitAndStoredComputerKeepsFiles) {
    poke(world, 9, 40, 9, B_COPPER_LAMP_LIT);
    EXPECT_FALSE(c.tryInteract({9, 40, 9}, B_COPPER_LAMP_LIT));
    // Twenty steps of half a second let ten seconds pass. A lit lamp with no source beside it must
    // not be switched off by the tick.
    for (int i = 0; i < 20; ++i) c.update(0.5f);
    EXPECT_EQ(at({9, 40, 9}), B_COPPER_LAMP_LIT);

    const glm::ivec3 pc{12, 40, 12};
    poke(world, pc.x, pc.y, pc.z, B_COMPUTER_BLOCK);
    // The record is put in by hand while the block stays out of the registry. Placing a computer
    // empties its files, so the first use must register this one without treating it as newly
    // placed.
    c.computers[pc].pos = pc;
    c.computers[pc].files["notes"] = {"notes", "keep me", 1, 1};
    EXPECT_TRUE(c.tryInteract(pc, B_COMPUTER_BLOCK));
    EXPECT_EQ(c.computers.at(pc).files.at("notes").content, "keep me");
    // Having an address shows that the first use also brought the computer into a network.
    EXPECT_EQ(c.terminalIp, "192.168.1.1");
}

TEST_F(CircuitryLoadedWorld, OneRemeshPerChunkForAWalkAndItsSwitchOff) {
    // A lever and a wire line across four chunks.
    for (int cx = 0; cx < 4; ++cx) addChunk(world, cx, 0);
    place({0, 40, 1}, B_LEVER_BLOCK);
    // Goes into the registry directly, which avoids the network rebuild that a reported placement
    // brings. The line ends at x = 63, the last column of the fourth chunk.
    for (int x = 1; x < 64; ++x) c.blockTypes[{x, 40, 1}] = B_COPPER_WIRE;
    MeshCounter meshes;
    meshes.install(world);
    c.tryInteract({0, 40, 1}, B_LEVER_BLOCK);
    EXPECT_EQ(at({63, 40, 1}), B_COPPER_WIRE_LIT);
    // The walk changes sixty-three wires and the lever, about sixteen cells in each chunk. One
    // build per chunk shows that the changes are gathered first and the mesh is rebuilt once.
    ASSERT_EQ(meshes.builds.size(), 4u);
    for (auto& kv : meshes.builds) EXPECT_EQ(kv.second, 1) << kv.first.first;
    // Emptied so that the switch-off is counted by itself. Otherwise its builds would add to those
    // of the first click.
    meshes.builds.clear();
    c.tryInteract({0, 40, 1}, B_LEVER_ACTIVE);
    EXPECT_EQ(at({63, 40, 1}), B_COPPER_WIRE);
    ASSERT_EQ(meshes.builds.size(), 4u);
    for (auto& kv : meshes.builds) EXPECT_EQ(kv.second, 1) << kv.first.first;
}

TEST_F(CircuitryBlocks, DeviceRulesRunForTheirKindsAndInOrder) {
    std::vector<std::string> calls;
    CircuitryRules& h = g_circuitryRules;
    // Makes a rule that logs its name followed by the number of the kind, so gold through "gate"
    // logs "gate133". The name is captured by value because the outer parameter is gone by the
    // time the rule runs.
    auto placeRule = [&](const char* name) {
        return [&calls, name](Circuitry&, glm::ivec3, BlockType t) {
            calls.push_back(std::string(name) + std::to_string(t));
        };
    };
    auto removeRule = [&](const char* name) {
        return [&calls, name](Circuitry&, glm::ivec3) { calls.push_back(name); };
    };
    h.placeGoldOrGateway = placeRule("gate");
    h.placePortal = placeRule("portal");
    h.placeSatelliteReceiver = placeRule("sat");
    h.placeCameraDevice = placeRule("cam");
    h.placeShopChest = placeRule("shop");
    h.placeExhibit = placeRule("exhibit");
    h.placeArcadePiece = placeRule("arcade");
    // An empty call means that no device rule may run for that kind. The expected texts contain
    // the numeric block values, so renumbering a kind means changing its row as well.
    const struct {
        BlockType kind;
        const char* call;
    } rows[] = {{B_GOLD_BLOCK, "gate133"},      {B_GATEWAY_BLOCK, "gate208"},  {B_PORTAL_A, "portal206"},
                {B_WARP_PORTAL_B, "portal216"}, {B_ZIP_FOLDER, ""},      {B_SATELLITE_RECEIVER, "sat252"},
                {B_HANDYCAM, "cam253"},         {B_CAMERA, "cam254"},          {B_TELEVISION, "cam346"},
                {B_SHOP_CHEST, "shop294"},      {B_EXHIBIT_DIORAMA, "exhibit347"}, {B_DISPLAY_CASE, "exhibit355"},
                {B_ARCADE_CABINET, "arcade348"}, {B_GAME_CARTRIDGE, "arcade349"}, {B_COPPER_WIRE, ""},
                {B_STONE, ""}};
    for (const auto& r : rows) {
        // The log is emptied for each row, so a rule that runs twice, or a second rule for the
        // same kind, makes the comparison fail.
        calls.clear();
        place({0, 10, 0}, r.kind);
        EXPECT_EQ(calls, r.call[0] ? std::vector<std::string>{r.call} : std::vector<std::string>{}) << r.kind;
        // The zip folder's record is the circuitry's own, not a device rule.
        if (r.kind == B_ZIP_FOLDER) EXPECT_EQ(c.zipFolders.count({0, 10, 0}), 1u);
    }
    // The last row left stone in the cell, a kind without a placement rule. Breaking it must still
    // run the eight removal rules in the listed order, so removal does not choose by kind.
    h.removeTelevision = removeRule("tv");
    h.removeArcadePiece = removeRule("arcade");
    h.removeExhibit = removeRule("exhibit");
    h.removeShop = removeRule("shop");
    h.removeSatelliteReceiver = removeRule("sat");
    h.removeCameraDevice = removeRule("cam");
    h.removePortals = removeRule("portals");
    h.removeGateway = removeRule("gateway");
    calls.clear();
    c.notifyBlockBroken({0, 10, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"tv", "arcade", "exhibit", "shop", "sat", "cam", "portals",
                                               "gateway"}));
    EXPECT_TRUE(c.zipFolders.empty());
    // The rules hold a reference to the local call log. Left in the global table, they would write
    // to a destroyed vector at the next placement in another test.
    g_circuitryRules = CircuitryRules{};
}
