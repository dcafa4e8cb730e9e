// The view of a peripheral tab in the computer terminal's content area,
// built without GL: the preview box, the switch-like kinds, the camera and
// handycam pictures, the zip folder and satellite receiver, and the terminal
// drawing the selected tab's view.
#include <cmath>
#include <string>
#include <vector>

#include "circuitry/circuitry_fixture.h"
#include "circuitry/screen_batches.h"
#include "ui/circuitry/periph_tab_view.h"
#include "ui/circuitry/terminal_screen.h"

namespace {
struct TabViews : CircuitryTest {
    // The registry entry and the kind's placement rule, as placement runs them.
    void put(glm::ivec3 p, BlockType b) {
        c.blockTypes[p] = b;
        c.placeCameraDevice(p, b);
    }
    Circuitry::ScreenBatches out;
    std::vector<TextRun> text() const { return textOf(out.text); }
    std::string textAt(float x, float y) const {
        const auto runs = textOf(out.text);
        const TextRun* r = runAt(runs, x, y);
        return r ? r->text : "";
    }
    // The characters drawn on one line starting at x, in order; glyphs at
    // fractional x may differ in width by a rounding step, which the runs
    // of the fixture keep apart.
    std::string lineFrom(float x, float y) const {
        std::string s;
        for (const QuadSeen& q : quadsOf(out.text))
            if (std::fabs(q.y - y) < 0.01f && q.x >= x - 0.01f) s += static_cast<char>(32 + std::lround(q.u0 * 96.0f));
        return s;
    }
    void show(const PeriphTab& t, float W = 1280) {
        out = {};
        layoutPeriphTabView(c, t, W, out);
    }
};
}  // namespace

TEST_F(TabViews, PreviewBoxSizes) {
    EXPECT_NEAR(previewBoxSize(480).x, 168.0f, 1e-3f);
    EXPECT_NEAR(previewBoxSize(480).y, 94.5f, 1e-4f);
    EXPECT_NEAR(previewBoxSize(1280).x, 213.3333f, 1e-3f);
    EXPECT_NEAR(previewBoxSize(1280).y, 120.0f, 1e-4f);
    EXPECT_NEAR(previewBoxSize(525).y, (525 - 312) * 0.5625f, 1e-3f);
}

TEST_F(TabViews, SwitchLikeViews) {
    const glm::ivec3 p{3, 64, -2};
    show({"LAMP-1", "lamp", p, B_COPPER_LAMP_LIT});
    EXPECT_EQ(textAt(56, 115), "LAMP-1");
    EXPECT_EQ(textAt(64, 162), "X:3 Y:64 Z:-2");
    EXPECT_EQ(textAt(56, 184), "STATE");
    EXPECT_EQ(textAt(64, 200), "ON  (lit)");
    EXPECT_EQ(textAt(64, 234), "[ TURN OFF ]");
    show({"LAMP-1", "lamp", p, B_COPPER_LAMP});
    EXPECT_EQ(textAt(64, 200), "OFF (dark)");
    EXPECT_EQ(textAt(64, 234), "[ TURN ON  ]");
    c.activationTimers[p] = 1.0f;
    show({"LAMP-1", "lamp", p, B_COPPER_LAMP});
    EXPECT_EQ(textAt(64, 200), "ON  (lit)");
    show({"BTN-1", "button", p, B_AIR});
    EXPECT_EQ(textAt(64, 200), "PRESSED");
    c.activationTimers.clear();
    show({"BTN-1", "button", p, B_AIR});
    EXPECT_EQ(textAt(64, 200), "IDLE");
    EXPECT_EQ(textAt(56, 264), "(click tab to pulse)");

    show({"LEVER-1", "lever", p, B_AIR});
    EXPECT_EQ(textAt(64, 200), "OFF");
    EXPECT_EQ(textAt(64, 234), "[ FLIP ON  ]");
    c.leverStates[p] = true;
    show({"LEVER-1", "lever", p, B_AIR});
    EXPECT_EQ(textAt(64, 200), "ON");

    show({"TRIG-1", "trigger", p, B_AIR});
    EXPECT_EQ(textAt(56, 184), "COMMAND");
    EXPECT_EQ(textAt(64, 200), "(none)");
    c.triggerCommands[p] = "say hi";
    show({"TRIG-1", "trigger", p, B_AIR});
    const TextRun* cmd = runAt(text(), 64, 200);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->text, "say hi");
    EXPECT_EQ(cmd->cell, 12.0f);  // scale 1.5
    EXPECT_FLOAT_EQ(cmd->g, 0.75f);

    show({"TORCH-1", "torch", p, static_cast<BlockType>(188)});
    EXPECT_EQ(textAt(56, 184), "BLOCK TYPE");
    EXPECT_EQ(textAt(64, 200), "188");
}

TEST_F(TabViews, CameraAndHandycamPictures) {
    const glm::ivec3 cam{0, 64, 0}, hc{4, 64, 0};
    put(cam, B_CAMERA);
    put(hc, B_HANDYCAM);
    c.cameras.at(cam).fov = 74.9f;
    c.cameras.at(cam).motionPoints.resize(3);
    const PeriphTab camTab{"CAM-001", "camera", cam, B_CAMERA}, hcTab{"HC-001", "handycam", hc, B_HANDYCAM};
    const float h = 94.5f, w = 168.0f;

    // Without the preview target: NO SIGNAL in a dark box.
    show(camTab, 480);
    EXPECT_TRUE(out.image.empty());
    EXPECT_EQ(textAt(w / 2 + 16, h / 2 + 180), "NO SIGNAL");
    EXPECT_EQ(textAt(146, h + 206), "FOV: 74  MOTION: 3pts");
    EXPECT_EQ(textAt(56, h + 206), "ACTIVE");
    EXPECT_EQ(textAt(64, h + 240), "[ DISABLE CAMERA ]");

    c.previewTex = 5;  // a name is all the layout looks at
    show(camTab, 480);
    const auto pic = quadsOf(out.image);
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_EQ(pic[0].x, 56.0f);
    EXPECT_EQ(pic[0].y, 184.0f);
    EXPECT_NEAR(pic[0].w, w, 1e-3f);
    EXPECT_NEAR(pic[0].h, h, 1e-3f);
    EXPECT_EQ(pic[0].v0, 1.0f);  // drawn upright
    EXPECT_EQ(pic[0].v1, 0.0f);

    // A disabled camera never pushes the picture.
    c.cameras.at(cam).enabled = false;
    show(camTab, 480);
    EXPECT_TRUE(out.image.empty());
    EXPECT_EQ(textAt(w / 2 + 16, h / 2 + 180), "DISABLED");
    EXPECT_EQ(textAt(64, h + 240), "[ ENABLE CAMERA  ]");

    // A handycam always does while the texture exists, recording or not.
    show(hcTab, 1280);
    EXPECT_EQ(quadsOf(out.image).size(), 1u);
    EXPECT_EQ(textAt(136, 120 + 190), "IDLE");
    c.handycams.at(hc).recording = true;
    c.handycams.at(hc).frames.resize(12);
    show(hcTab, 1280);
    EXPECT_EQ(quadsOf(out.image).size(), 1u);
    EXPECT_EQ(textAt(136, 120 + 190), "RECORDING");
    EXPECT_EQ(textAt(216, 120 + 190), "12/600 frames");
    EXPECT_EQ(textAt(64, 120 + 224), "[ STOP RECORDING  ]");
    c.previewTex = 0;
    show(hcTab, 1280);
    EXPECT_TRUE(out.image.empty());
    EXPECT_EQ(lineFrom(213.33333f / 2 + 20, 60 + 180), "NO SIGNAL");

    // A tab whose record has gone shows only the header.
    show({"CAM-009", "camera", {90, 64, 0}, B_CAMERA});
    EXPECT_EQ(text().size(), 3u);
    EXPECT_TRUE(out.image.empty());
}

TEST_F(TabViews, ZipAndSatelliteViews) {
    const glm::ivec3 computer{0, 64, 0}, zipTabPos{10, 64, 0};
    show({"ZIP-1", "zip", zipTabPos, B_ZIP_FOLDER});
    EXPECT_EQ(textAt(56, 184), "(no zip folder adjacent)");
    ZipFolderData& z = c.zipFolders[zipTabPos + glm::ivec3(1, 0, 0)];
    z.pos = zipTabPos + glm::ivec3(1, 0, 0);
    z.name = "zipfolder_11_64_0";
    z.files["a"] = {"a", "12345", 0, 0};
    z.files["b"] = {"b", "xyz", 0, 0};
    show({"ZIP-1", "zip", zipTabPos, B_ZIP_FOLDER});
    EXPECT_EQ(textAt(64, 200), "zipfolder_11_64_0");
    EXPECT_EQ(textAt(64, 236), "2");
    EXPECT_EQ(textAt(64, 272), "8 B");

    c.terminalPos = computer;
    show({"SAT-1", "sat_recv", {1, 64, 0}, B_SATELLITE_RECEIVER});
    EXPECT_EQ(textAt(64, 220), "NO SIGNAL");
    EXPECT_EQ(textAt(64, 256), "1000 blocks");
    c.networkIds[computer] = 3;
    c.networkMembers[3] = {computer, {1, 64, 0}};
    c.satelliteReceivers.insert({1, 64, 0});
    show({"SAT-1", "sat_recv", {1, 64, 0}, B_SATELLITE_RECEIVER});
    EXPECT_EQ(textAt(64, 220), "LINKED");
    EXPECT_EQ(textAt(64, 256), "5000 blocks");
}

TEST_F(TabViews, TheTerminalDrawsTheSelectedTabsView) {
    const glm::ivec3 lamp{2, 64, 0};
    c.terminalOpen = true;
    c.periphTabs = {{"LAMP-1", "lamp", lamp, B_COPPER_LAMP_LIT}};
    c.terminalTab = 2;
    layoutTerminal(c, 1280, 720, 0.0f, out);
    EXPECT_EQ(textAt(64, 200), "ON  (lit)");
    out = {};
    c.terminalTab = 0;
    layoutTerminal(c, 1280, 720, 0.0f, out);
    EXPECT_EQ(textAt(64, 200), "");
}
