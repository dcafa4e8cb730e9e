// The object's starting values, the kind tables, the tick and the
// right-click: terminal banner, levers, triggers and the script editor.
#include "circuitry_fixture.h"

// get() hands out one shared object, so its address must not change between calls. The starting
// values are read from a local Circuitry instead, which nothing else can have altered before the
// checks run.
TEST(CircuitryState, OneObjectWithConstructionValues) {
    Circuitry& a = Circuitry::get();
    EXPECT_EQ(&a, &Circuitry::get());
    Circuitry c;
    EXPECT_TRUE(c.blockTypes.empty() && c.computers.empty() && c.activationTimers.empty());
    EXPECT_EQ(c.world, nullptr);
    EXPECT_EQ(c.readWorld, nullptr);
    EXPECT_EQ(c.blueprintSelected, -1);
    EXPECT_EQ(c.terminalSelected, -1);
    for (int32_t n : {c.nextCameraId, c.nextHandycamId, c.nextSatelliteId, c.nextProposalId, c.nextLotteryId})
        EXPECT_EQ(n, 1);
    EXPECT_EQ(c.portalCounter, 0);
    EXPECT_FLOAT_EQ(c.handycamLastKeyTime, -10.0f);
    EXPECT_EQ(c.viewProjection, glm::mat4(1.0f));
    EXPECT_FLOAT_EQ(c.clock, 0.0f);
    EXPECT_TRUE(c.arcades.empty() && c.televisions.empty() && c.shops.empty() && c.cameras.empty() &&
                c.handycams.empty() && c.satellites.empty() && c.gateways.empty() && c.portalsA.empty() &&
                c.lotteries.empty() && c.proposals.empty() && c.miners.empty());
    // Device records at creation.
    ArcadeData arcade;
    EXPECT_EQ(arcade.cartridge, "snake");
    // The first and last elements are checked, so a fill that stopped short of the end would show
    // here.
    EXPECT_EQ(arcade.screen.front(), 0xFF000000u);
    EXPECT_EQ(arcade.screen.back(), 0xFF000000u);
    EXPECT_EQ(CameraData{}.lookDir, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(HandycamData{}.fov, 75.0f);
    EXPECT_EQ(TelevisionData{}.gridSize, glm::ivec3(1));
    EXPECT_EQ(DisplayCaseData{}.count, 1);
    EXPECT_FLOAT_EQ(SatelliteData{}.orbitRadius, 3000.0f);
    ComputerData d;
    EXPECT_TRUE(d.ip.empty() && d.mac.empty() && d.files.empty() && d.mail.empty());
    // Slot 26 means the inventory holds at least 27 slots; block 0 is its starting value.
    EXPECT_EQ(d.inventory[26].block, 0);
    // The fields are filled by position, so this pins their declaration order: id, from, subject,
    // body, time, read. Swapping two of the strings would still compile but would change the
    // joined text checked below.
    InboxMessage m{"ftp-1", "me", "hi", "body", 99, true};
    InboxMessage copy = m;
    EXPECT_EQ(copy.id + copy.from + copy.subject + copy.body, "ftp-1mehibody");
    EXPECT_EQ(copy.time, 99);
    EXPECT_TRUE(copy.read);
}

TEST(CircuitryState, CircuitryBlockTable) {
    // Each pair is the first and last kind of a range, both included; a range of one kind repeats
    // its number.
    const int ranges[][2] = {{186, 194}, {251, 254}, {295, 295}, {325, 325}, {345, 355}};
    for (auto& r : ranges) {
        EXPECT_TRUE(Circuitry::isCircuitryBlock(static_cast<BlockType>(r[0]))) << r[0];
        EXPECT_TRUE(Circuitry::isCircuitryBlock(static_cast<BlockType>(r[1]))) << r[1];
    }
    // The kinds just outside each range must be refused: 185 and 195 around 186 to 194, for
    // example. An off-by-one at either end of a range fails here.
    for (int t : {185, 195, 250, 255, 294, 296, 324, 326, 344, 356, 397, 500, 0, 1})
        EXPECT_FALSE(Circuitry::isCircuitryBlock(static_cast<BlockType>(t))) << t;
}

using CircuitryTick = CircuitryTest;

TEST_F(CircuitryTick, TimersButtonsAndClock) {
    // The lever is never placed, so nothing feeds the two lit wires and only the timers set below
    // decide whether they stay lit. A timer of -1 has no countdown; a positive one is the seconds
    // left.
    const glm::ivec3 lever{0, 10, 0}, wire{1, 10, 0}, timed{5, 10, 5}, button{9, 10, 9};
    place(wire, B_COPPER_WIRE_LIT);
    place(timed, B_COPPER_WIRE_LIT);
    place(button, B_BUTTON_BLOCK);
    c.activationTimers[wire] = -1.0f;
    c.activationTimers[timed] = 2.0f;
    c.buttonTimers[button] = 1.0f;
    (void)lever;
    // Three ticks make 1.5 s. The button's 1.0 s ran out after the second tick, and the third must
    // leave it at 0 instead of taking it to -0.5.
    for (int i = 0; i < 3; ++i) c.update(0.5f);
    EXPECT_EQ(kind(timed), B_COPPER_WIRE_LIT);  // 1.5 s: still on
    EXPECT_FLOAT_EQ(c.buttonTimers.at(button), 0.0f);
    c.update(0.5f);  // the sum reaches 2.0: off in this tick
    EXPECT_EQ(kind(timed), B_COPPER_WIRE);
    EXPECT_FALSE(hasTimer(timed));
    // These 116 ticks bring the total to 120, or 60 s. A spent button timer keeps its entry at 0,
    // whereas the spent wire timer above was erased, and the -1 timer must not have moved in all
    // that time.
    for (int i = 4; i < 120; ++i) c.update(0.5f);
    EXPECT_FLOAT_EQ(timer(wire), -1.0f);
    EXPECT_EQ(kind(wire), B_COPPER_WIRE_LIT);
    ASSERT_TRUE(c.buttonTimers.count(button));
    EXPECT_FLOAT_EQ(c.buttonTimers.at(button), 0.0f);
    EXPECT_FLOAT_EQ(c.clock, 60.0f);
}

using CircuitryInteract = CircuitryTest;

TEST_F(CircuitryInteract, TerminalBannerAndReopening) {
    const glm::ivec3 pc{0, 10, 0};
    const std::vector<std::string> banner = {
        "==============================================", "  Cobaltix Terminal v1.0", "  IP: 192.168.1.1",
        "  Type 'help' for available commands.", "==============================================",
    };
    // A computer the registry never heard of, with a record already stored:
    // the click registers it and keeps the record.
    c.computers[pc].pos = pc;
    c.computers[pc].files["a"] = {"a", "x", 1, 1};
    // Only this click can give the computer its address, because the block was never placed
    // through the registry. The banner below shows that the address is assigned before the text is
    // built.
    ASSERT_TRUE(c.tryInteract(pc, B_COMPUTER_BLOCK));
    EXPECT_TRUE(c.terminalOpen);
    EXPECT_EQ(c.terminalPos, pc);
    EXPECT_EQ(c.terminalIp, "192.168.1.1");
    EXPECT_EQ(c.terminalLines, banner);
    // From here both kinds of state are dirtied. Inbox, mail and files belong to the computer and
    // must outlast a second click; the typed line, half-written input and tab belong to the open
    // terminal and must be reset.
    c.computers[pc].inbox.push_back({});
    c.computers[pc].mail.push_back({"m", 1});
    c.terminalLines.push_back("typed");
    c.terminalInput = "half";
    c.terminalTab = 2;
    ASSERT_TRUE(c.tryInteract(pc, B_COMPUTER_BLOCK));
    EXPECT_EQ(c.terminalLines, banner);
    EXPECT_TRUE(c.terminalInput.empty());
    EXPECT_EQ(c.terminalTab, 0);
    EXPECT_EQ(c.computers[pc].files.size(), 1u);
    EXPECT_EQ(c.computers[pc].inbox.size(), 1u);
    EXPECT_EQ(c.computers[pc].mail.size(), 1u);
}

TEST_F(CircuitryInteract, UnassignedComputerBanner) {
    // Registered with a record but never numbered by a rebuild (as after a
    // received state): no address yet.
    const glm::ivec3 pc{0, 10, 0};
    // The kind is written straight into the map, so the click finds the computer already
    // registered and assigns no address. In the test above the kind was missing, and that is what
    // led to one.
    c.blockTypes[pc] = B_COMPUTER_BLOCK;
    c.computers[pc].pos = pc;
    ASSERT_TRUE(c.tryInteract(pc, B_COMPUTER_BLOCK));
    EXPECT_EQ(c.terminalLines.at(2), "  IP: (unassigned)");
}

TEST_F(CircuitryInteract, LeversTriggersAndButtons) {
    const glm::ivec3 lever{0, 10, 0}, lamp{4, 10, 0};
    place(lever, B_LEVER_BLOCK);
    // Three wires fill x = 1 to 3, so the lamp at x = 4 lights only if the signal passes through
    // all of them.
    line({1, 10, 0}, {1, 0, 0}, 3, B_COPPER_WIRE);
    place(lamp, B_COPPER_LAMP);
    EXPECT_TRUE(c.tryInteract(lever, B_LEVER_BLOCK));
    EXPECT_EQ(kind(lever), B_LEVER_ACTIVE);
    EXPECT_EQ(kind(lamp), B_COPPER_LAMP_LIT);
    // The second argument is the kind being clicked, so it has to follow the lever's change to
    // B_LEVER_ACTIVE.
    EXPECT_TRUE(c.tryInteract(lever, B_LEVER_ACTIVE));
    EXPECT_EQ(kind(lever), B_LEVER_BLOCK);
    EXPECT_EQ(kind(lamp), B_COPPER_LAMP);
    EXPECT_EQ(kind({1, 10, 0}), B_COPPER_WIRE);

    // A trigger without a command lights the lamp and mails nothing.
    const glm::ivec3 trig{0, 20, 0}, pc{2, 20, 0}, lamp2{0, 21, 0};
    // The lamp sits directly above the trigger and the computer behind one wire. The lit lamp
    // proves that a signal went out, so the empty mailbox cannot be put down to a trigger that did
    // nothing.
    place(trig, B_TRIGGER_BLOCK);
    place({1, 20, 0}, B_COPPER_WIRE);
    place(pc, B_COMPUTER_BLOCK);
    place(lamp2, B_COPPER_LAMP);
    EXPECT_TRUE(c.tryInteract(trig, B_TRIGGER_BLOCK));
    EXPECT_EQ(kind(lamp2), B_COPPER_LAMP_LIT);
    EXPECT_TRUE(c.computers.at(pc).mail.empty());

    // A button: pressed for 1.0 s, its wire powered for 2.0 s.
    const glm::ivec3 button{0, 30, 0}, w{1, 30, 0};
    place(button, B_BUTTON_BLOCK);
    place(w, B_COPPER_WIRE);
    EXPECT_TRUE(c.tryInteract(button, B_BUTTON_BLOCK));
    EXPECT_FLOAT_EQ(c.buttonTimers.at(button), 1.0f);
    EXPECT_FLOAT_EQ(timer(w), 2.0f);

    // An unregistered wire is registered and the click is not taken.
    const glm::ivec3 stray{50, 10, 50};
    // False does not mean that nothing happened: the wire is now in blockTypes. Stone also returns
    // false but must leave no entry.
    EXPECT_FALSE(c.tryInteract(stray, B_COPPER_WIRE));
    EXPECT_EQ(kind(stray), B_COPPER_WIRE);
    EXPECT_FALSE(c.tryInteract({60, 10, 60}, B_STONE));
    EXPECT_FALSE(c.blockTypes.count({60, 10, 60}));
}

TEST_F(CircuitryInteract, ScriptEditorSources) {
    const glm::ivec3 term{0, 10, 0};
    place(term, B_SCRIPT_TERMINAL);
    ASSERT_TRUE(c.tryInteract(term, B_SCRIPT_TERMINAL));
    ASSERT_EQ(c.editorLines.size(), 8u);
    EXPECT_EQ(c.editorLines[3], "  let msg = \"Line \" + i");
    EXPECT_EQ(c.editorLines[7], "print \"Done!\"");
    EXPECT_EQ(c.editorLineText, "# Hello World");
    EXPECT_EQ(c.editorCursorLine, 0);
    const struct {
        const char* src;
        std::vector<std::string> lines;
    } cases[] = {{"a\nb\n", {"a", "b"}}, {"", {""}}, {"x", {"x"}}, {"\n\n", {"", ""}}};
    for (const auto& k : cases) {
        c.scriptSources[term] = k.src;
        c.editorOutput = "old";
        c.tryInteract(term, B_SCRIPT_TERMINAL);
        EXPECT_EQ(c.editorLines, k.lines) << k.src;
        EXPECT_EQ(c.editorLineText, k.lines[0]);
        EXPECT_TRUE(c.editorOutput.empty());
    }
}

TEST_F(CircuitryInteract, ComputerByIpUntilBroken) {
    const glm::ivec3 pc{0, 10, 0};
    place(pc, B_COMPUTER_BLOCK);
    ASSERT_NE(c.getComputerByIp("192.168.1.1"), nullptr);
    EXPECT_EQ(c.getComputerByIp("192.168.1.1")->pos, pc);
    EXPECT_EQ(c.getComputerByIp("192.168.1.2"), nullptr);
    // Breaking the block must also drop its address, so that the lookup gives null and not a
    // computer that is gone.
    c.notifyBlockBroken(pc);
    EXPECT_EQ(c.getComputerByIp("192.168.1.1"), nullptr);
}
