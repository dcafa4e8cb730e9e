// The circuitry's batches without a GL context, the peripheral tabs, and
// the panel's opening and routes. The terminal window's and the panel's
// layout and presses: tests/ui/circuitry.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <map>

#include "circuitry_fixture.h"
#include "screen_batches.h"
#include "ui/circuitry/periph_panel.h"

using Batch = Circuitry::TermBatch;

TEST(CircuitryBatches, TextAndQuads) {
    Batch b;
    Circuitry::termDrawText(b, "A\nB", 10, 20, 1, 1, 0, 0, 1);
    ASSERT_EQ(b.size(), 2u * 48u);
    const auto q = quadsOf(b);
    EXPECT_EQ(q[0].x, 10);
    EXPECT_EQ(q[1].x, 26) << "B sits 16 pixels after A: the newline leaves a blank cell";
    EXPECT_EQ(q[0].w, 8);
    EXPECT_FLOAT_EQ(q[0].u0, ('A' - 32) / 96.0f);
    EXPECT_FLOAT_EQ(q[0].u1, ('A' - 31) / 96.0f);
    EXPECT_EQ(q[0].v0, 0) << "v runs from 0 at the top";
    EXPECT_EQ(q[0].v1, 1);

    // Byte 127 draws; every byte outside 32..127 only moves the pen.
    for (int c = 0; c < 256; ++c) {
        Batch t;
        Circuitry::termDrawText(t, std::string(1, static_cast<char>(c)) + "Z", 0, 0, 2, 1, 1, 1, 1);
        const bool drawn = c >= 32 && c <= 127;
        ASSERT_EQ(t.size(), (drawn ? 2u : 1u) * 48u) << c;
        EXPECT_EQ(quadsOf(t).back().x, 16) << c;
    }

    // The six vertices of a quad: TL, TR, BR, TL, BR, BL with their uv.
    Batch p;
    Circuitry::termPushQuad(p, 1, 2, 10, 20, 0, 1, 1, 0, 0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_EQ(p.size(), 48u);
    const float want[6][4] = {{1, 2, 0, 1}, {11, 2, 1, 1}, {11, 22, 1, 0}, {1, 2, 0, 1}, {11, 22, 1, 0}, {1, 22, 0, 0}};
    for (int v = 0; v < 6; ++v) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p[v * 8 + k], want[v][k]) << v << "," << k;
        EXPECT_FLOAT_EQ(p[v * 8 + 4], 0.1f);
        EXPECT_FLOAT_EQ(p[v * 8 + 7], 0.4f);
    }

    // An empty batch goes without a GL call (there is no context here: a
    // call would fault) and without counting a draw.
    Circuitry c;
    Batch empty;
    float ortho[16];
    Circuitry::termOrtho(ortho, 640, 360);
    c.termFlush(empty, 0, ortho, false, false);
    EXPECT_EQ(c.termDrawCalls, 0);
    EXPECT_FLOAT_EQ(ortho[0], 2.0f / 640);
    EXPECT_FLOAT_EQ(ortho[5], -2.0f / 360);
    EXPECT_EQ(ortho[12], -1);
    EXPECT_EQ(ortho[13], 1);
}

namespace {
// A computer at the origin of a wire run with devices hung off it.
struct Tabs : CircuitryTest {
    const glm::ivec3 computer{0, 10, 0};
    int next = 1;
    glm::ivec3 hang(BlockType t) {
        // One unbroken wire run; the devices stand apart from each other.
        place({next, 10, 0}, B_COPPER_WIRE);
        place({next + 1, 10, 0}, B_COPPER_WIRE);
        const glm::ivec3 d{next, 11, 0};
        place(d, t);
        next += 2;
        return d;
    }
    void open() {
        place(computer, B_COMPUTER_BLOCK);
        c.terminalPos = computer;
        c.terminalIp = c.computers.at(computer).ip;
        c.rebuildPeriphTabs();
    }
};
}  // namespace

TEST_F(Tabs, LabelsCountPerPrefixInRegistryOrder) {
    hang(B_COPPER_LAMP);
    hang(B_LEVER_BLOCK);
    hang(B_COPPER_LAMP);
    hang(B_COPPER_LAMP_LIT);
    const glm::ivec3 cam = hang(B_CAMERA);
    c.cameras[cam].name = "CAM-002";
    hang(B_TELEVISION);
    hang(B_ARCADE_CABINET);
    hang(B_CAMERA);
    c.cameras.erase(glm::ivec3{next - 2, 11, 0});
    open();

    // Expected from the registry's own order.
    std::map<std::string, int> count;
    std::vector<std::pair<std::string, std::string>> want;
    for (const auto& [p, t] : c.blockTypes) {
        if (t == B_COMPUTER_BLOCK || t == B_COPPER_WIRE || t == B_COPPER_WIRE_LIT) continue;
        std::string prefix = t == B_COPPER_LAMP || t == B_COPPER_LAMP_LIT ? "LAMP"
                             : t == B_LEVER_BLOCK                         ? "LEVER"
                             : t == B_CAMERA                              ? "CAM"
                                                                          : "BLOCK";
        std::string label = prefix + "-" + std::to_string(++count[prefix]);
        if (p == cam) label = "CAM-002";
        want.emplace_back(label, prefix == "LAMP" ? "lamp" : prefix == "LEVER" ? "lever" : prefix == "CAM" ? "camera" : "block");
    }
    ASSERT_EQ(c.periphTabs.size(), want.size());
    std::vector<std::string> labels;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(c.periphTabs[i].label, want[i].first);
        EXPECT_EQ(c.periphTabs[i].kind, want[i].second);
        labels.push_back(c.periphTabs[i].label);
    }
    for (const char* l : {"LAMP-1", "LAMP-2", "LAMP-3", "LEVER-1", "BLOCK-1", "BLOCK-2", "CAM-002"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), l), labels.end()) << l;
    // The camera with a record used up CAM number 1 wherever it stood.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "CAM-1") + std::count(labels.begin(), labels.end(), "CAM-2"), 1);

    // No address, no network or network 0: no tabs.
    c.terminalIp.clear();
    c.rebuildPeriphTabs();
    EXPECT_TRUE(c.periphTabs.empty());
    c.terminalIp = "192.168.1.1";
    c.networkIds[computer] = 0;
    c.rebuildPeriphTabs();
    EXPECT_TRUE(c.periphTabs.empty());
    c.networkIds.erase(computer);
    c.rebuildPeriphTabs();
    EXPECT_TRUE(c.periphTabs.empty());
}

TEST_F(CircuitryTest, OpeningThePanel) {
    struct Case {
        BlockType t;
        bool opens;
    };
    const Case cases[] = {{B_COPPER_WIRE, true},     {B_COPPER_LAMP, true},        {B_COMPUTER_BLOCK, true},
                          {B_BUTTON_BLOCK, true},    {B_ZIP_FOLDER, true},         {B_HANDYCAM, true},
                          {B_CAMERA, true},          {B_CINEMA_CAMERA, false},     {B_LEVER_ACTIVE, false},
                          {B_SCRIPT_TERMINAL, false}, {B_EXHIBIT_DIORAMA, false},  {B_ARCADE_CABINET, false},
                          {B_GAME_CARTRIDGE, false}, {B_VACUUM_TUBE, false},       {B_MECHANICAL_RELAY, false},
                          {B_WIRELESS_TRANSMITTER, false}, {B_WIRELESS_RECEIVER, false}, {B_MECHANICAL_RELAY_ON, false},
                          {B_DISPLAY_CASE, false}};
    for (const Case& k : cases) {
        // Each case a fresh game: the panel's open state is the screen
        // stack's, which the registry only views.
        screenStack().closeAll();
        Circuitry d;
        d.cameraViewOpen = true;
        EXPECT_EQ(d.tryOpenPeriphUI({4, 5, 6}, k.t), k.opens) << k.t;
        EXPECT_EQ(d.periphOpen, k.opens) << k.t;
        if (k.opens) {
            EXPECT_EQ(d.periphType, k.t);
            EXPECT_EQ(d.periphPos, glm::ivec3(4, 5, 6));
            EXPECT_FALSE(d.cameraViewOpen);
        }
    }

    // An enabled camera asks for its view instead.
    place({1, 10, 0}, B_CAMERA);
    c.cameras[glm::ivec3(1, 10, 0)].name = "CAM-007";
    c.periphOpen = true;
    EXPECT_TRUE(c.tryOpenPeriphUI({1, 10, 0}, B_CAMERA));
    EXPECT_TRUE(c.cameraViewOpen);
    EXPECT_EQ(c.cameraViewName, c.cameras.at({1, 10, 0}).name);
    EXPECT_FALSE(c.periphOpen);
}

TEST_F(CircuitryTest, TelevisionRoutes) {
    // On no network: the panel, as a peripheral of kind 346.
    c.televisions[{50, 10, 0}];
    c.blockTypes[{50, 10, 0}] = B_TELEVISION;
    EXPECT_TRUE(c.tryOpenPeriphUI({50, 10, 0}, B_TELEVISION));
    EXPECT_TRUE(c.periphOpen);
    Circuitry::ScreenBatches b;
    layoutPeriphUI(c, 1280, 720, b);
    auto runs = textOf(b.text);
    EXPECT_TRUE(runWith(runs, "PERIPHERAL"));
    EXPECT_TRUE(runWith(runs, "type:346"));

    // With a computer: its terminal, the "[via TV]" banner only when the output was empty.
    place({0, 10, 0}, B_COMPUTER_BLOCK);
    place({1, 10, 0}, B_COPPER_WIRE);
    place({2, 10, 0}, B_TELEVISION);
    place({1, 11, 0}, B_COPPER_LAMP);
    EXPECT_TRUE(c.tryOpenPeriphUI({2, 10, 0}, B_TELEVISION));
    EXPECT_TRUE(c.terminalOpen);
    EXPECT_FALSE(c.periphOpen);
    EXPECT_EQ(c.terminalPos, glm::ivec3(0, 10, 0));
    ASSERT_EQ(c.terminalLines.size(), 5u);
    EXPECT_EQ(c.terminalLines[1], "  Cobaltix Terminal v1.0  [via TV]");
    EXPECT_EQ(c.terminalLines[2], "  IP: " + c.computers.at({0, 10, 0}).ip);
    EXPECT_FALSE(c.periphTabs.empty());
    c.terminalLines = {"kept"};
    c.terminalOpen = false;
    EXPECT_TRUE(c.tryOpenPeriphUI({2, 10, 0}, B_TELEVISION));
    EXPECT_EQ(c.terminalLines, std::vector<std::string>{"kept"});
    glm::ivec3 cab{0};
    EXPECT_FALSE(c.takeArcadeStart(cab));

    // A network whose registry lists an arcade cabinet first: the arcade
    // request, handed out once; a later opening clears an untaken one.
    Circuitry d;
    d.notifyBlockPlaced({0, 10, 0}, B_ARCADE_CABINET);
    d.notifyBlockPlaced({1, 10, 0}, B_TELEVISION);
    d.terminalOpen = false;
    EXPECT_TRUE(d.tryOpenPeriphUI({1, 10, 0}, B_TELEVISION));
    EXPECT_FALSE(d.terminalOpen);
    EXPECT_TRUE(d.takeArcadeStart(cab));
    EXPECT_EQ(cab, glm::ivec3(0, 10, 0));
    EXPECT_FALSE(d.takeArcadeStart(cab));
    EXPECT_TRUE(d.tryOpenPeriphUI({1, 10, 0}, B_TELEVISION));
    d.notifyBlockPlaced({5, 20, 5}, B_COPPER_LAMP);
    EXPECT_TRUE(d.tryOpenPeriphUI({5, 20, 5}, B_COPPER_LAMP));
    EXPECT_FALSE(d.takeArcadeStart(cab)) << "a television click never starts a game at a later E";
}
