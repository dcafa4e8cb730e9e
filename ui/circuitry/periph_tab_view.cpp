/*
 * Turns one peripheral tab of the terminal into quads and glyphs at fixed places in the content
 * area. The shared header comes first, then tab.kind picks the branch: lamp, lever, button and
 * trigger differ only in the words and colours they hand to one common switch view, while the
 * others lay out their own rows. Each branch looks the block's state up afresh in circ's tables,
 * so the view keeps nothing between frames. The boxes are pictures of an action; their hints point
 * to the tab, and no press is handled here.
 */
#include "ui/circuitry/periph_tab_view.h"

#include <cmath>
#include <cstdio>

namespace {
// Colour with alpha, each part from 0 to 1.
struct TabRgba {
    float r, g, b, a;
};
const TabRgba kCaption{0.5f, 0.7f, 0.55f, 1}, kHint{0.35f, 0.5f, 0.4f, 1};

// The words and colours of a kind with one value and one action box. The value is a string of its
// own because a trigger's command is put together at run time; the plain pointers are given
// literals, which outlive the call.
struct Switch {
    const char* caption;
    std::string value;
    TabRgba valueColour, box, edge;
    const char* label;
    TabRgba labelColour;
    const char* hint;
};
}  // namespace

// Both forms meet at the limit: (525.3333 - 312) * 0.5625 = 120, which gives a box 213.3 wide.
// Below it the width comes to W - 312, the same as the header's rule: W = 500 gives 188 x 105.75.
// W has to be above 312 for a box with any area.
glm::vec2 previewBoxSize(float W) {
    // 16 : 9, as tall as the content area allows up to 120 pixels.
    const float h = W > 525.3333f ? 120.0f : (W - 312.0f) * 0.5625f;
    return {h * 1.7777778f, h};
}

void layoutPeriphTabView(Circuitry& circ, const PeriphTab& tab, float W, Circuitry::ScreenBatches& out) {
    auto quad = [&](float x, float y, float w, float h, TabRgba c, Circuitry::TermBatch& b) {
        Circuitry::termPushQuad(b, x, y, w, h, 0, 0, 0, 0, c.r, c.g, c.b, c.a);
    };
    auto text = [&](const std::string& s, float x, float y, float scale, TabRgba c) {
        Circuitry::termDrawText(out.text, s, x, y, scale, c.r, c.g, c.b, c.a);
    };
    Circuitry::TermBatch& q = out.solid;

    text(tab.label, 56, 115, 2, {0, 1, 0.55f, 1});
    // The rule runs from x = 56 to W - 256, so at W = 800 it is 488 pixels long.
    quad(56, 138, W - 312, 2, {0, 0.6f, 0.32f, 0.6f}, q);
    text("POSITION", 56, 146, 1, kCaption);
    text("X:" + std::to_string(tab.pos.x) + " Y:" + std::to_string(tab.pos.y) + " Z:" + std::to_string(tab.pos.z), 64,
         162, 1, {0.7f, 0.9f, 0.7f, 1});

    // Caption, value, action box with a lit top edge, label and hint, all at fixed heights, so the
    // box does not move when the state or the kind changes.
    auto switchView = [&](const Switch& s) {
        text(s.caption, 56, 184, 1, kCaption);
        text(s.value, 64, 200, 1.5f, s.valueColour);
        quad(56, 226, 160, 32, s.box, q);
        quad(56, 226, 160, 2, s.edge, q);
        text(s.label, 64, 234, 1, s.labelColour);
        text(s.hint, 56, 264, 1, kHint);
    };
    const bool timer = circ.activationTimers.count(tab.pos) > 0;

    if (tab.kind == "lamp") {
        // Either sign is enough: the lit block type, or a running timer on a lamp whose type is
        // still the dark one.
        const bool lit = tab.type == B_COPPER_LAMP_LIT || timer;
        switchView({"STATE", lit ? "ON  (lit)" : "OFF (dark)", lit ? TabRgba{1, 0.9f, 0.2f, 1} : TabRgba{0.4f, 0.5f, 0.4f, 1},
                    {0.05f, 0.25f, 0.12f, 1}, {0, 0.8f, 0.4f, 0.8f}, lit ? "[ TURN OFF ]" : "[ TURN ON  ]",
                    {0, 1, 0.5f, 1}, "(click tab to toggle)"});
    } else if (tab.kind == "lever") {
        auto it = circ.leverStates.find(tab.pos);
        // A lever that has no entry yet reads as OFF.
        const bool on = it != circ.leverStates.end() && it->second;
        switchView({"STATE", on ? "ON" : "OFF", on ? TabRgba{0.3f, 1, 0.4f, 1} : TabRgba{0.5f, 0.5f, 0.5f, 1},
                    {0.05f, 0.15f, 0.22f, 1}, {0.2f, 0.6f, 1, 0.8f}, on ? "[ FLIP OFF ]" : "[ FLIP ON  ]",
                    {0.4f, 0.8f, 1, 1}, "(click tab to toggle)"});
    } else if (tab.kind == "button") {
        switchView({"STATE", timer ? "PRESSED" : "IDLE", timer ? TabRgba{1, 0.4f, 0.4f, 1} : TabRgba{0.55f, 0.55f, 0.55f, 1},
                    {0.22f, 0.06f, 0.06f, 1}, {1, 0.3f, 0.3f, 0.8f}, "[ PRESS ]", {1, 0.5f, 0.5f, 1},
                    "(click tab to pulse)"});
    } else if (tab.kind == "trigger") {
        auto it = circ.triggerCommands.find(tab.pos);
        switchView({"COMMAND", it != circ.triggerCommands.end() ? it->second : std::string("(none)"), {1, 0.75f, 0.3f, 1},
                    {0.2f, 0.1f, 0.02f, 1}, {1, 0.6f, 0.1f, 0.8f}, "[ TRIGGER ]", {1, 0.7f, 0.2f, 1},
                    "(click tab to fire)"});
    } else if (tab.kind == "camera") {
        auto it = circ.cameras.find(tab.pos);
        // A camera missing from the table leaves just the header, since everything below needs its
        // record.
        if (it == circ.cameras.end()) return;
        const CameraData& cam = it->second;
        const glm::vec2 box = previewBoxSize(W);
        const float w = box.x, h = box.y;
        // The border is a quad 2 pixels larger on each side than the picture at (56, 184), which
        // leaves its rim showing. It is dimmed while the camera is off.
        quad(54, 182, w + 4, h + 4, {0, 0.7f, 0.4f, cam.enabled ? 0.9f : 0.4f}, q);
        // A disabled camera shows no picture, whatever the preview holds.
        if (circ.previewTex && cam.enabled) {
            // The texture's v runs from 1 at the top to 0 at the bottom, because GL keeps the
            // lowest row first while this screen counts y down. The quad goes into the image
            // batch, apart from the plain shapes.
            Circuitry::termPushQuad(out.image, 56, 184, w, h, 0, 1, 1, 0, 1, 1, 1, 1);
        } else {
            quad(56, 184, w, h, {0.03f, 0.06f, 0.04f, 1}, q);
            text(cam.enabled ? "NO SIGNAL" : "DISABLED", w / 2 + 16, h / 2 + 180, 1, {0.4f, 0.6f, 0.4f, 1});
        }
        // The rows from here on hang from the picture's height, so they move up when it shrinks:
        // with h = 120 the picture ends at 304, the name stands at 310 and the action box at 352.
        text(cam.name, 56, h + 190, 1, {0.4f, 0.9f, 1, 1});
        text(cam.enabled ? "ACTIVE" : "DISABLED", 56, h + 206, 1,
             cam.enabled ? TabRgba{0.3f, 1, 0.4f, 1} : TabRgba{0.6f, 0.4f, 0.4f, 1});
        text("FOV: " + std::to_string(static_cast<int>(cam.fov)) + "  MOTION: " +
                 std::to_string(cam.motionPoints.size()) + "pts",
             146, h + 206, 1, {0.6f, 0.75f, 0.6f, 1});
        quad(56, h + 232, 200, 32, {0.02f, 0.15f, 0.2f, 1}, q);
        quad(56, h + 232, 200, 2, {0.2f, 0.8f, 1, 0.8f}, q);
        text(cam.enabled ? "[ DISABLE CAMERA ]" : "[ ENABLE CAMERA  ]", 64, h + 240, 1, {0.3f, 0.9f, 1, 1});
        text("(click tab to toggle)", 56, h + 270, 1, kHint);
    } else if (tab.kind == "handycam") {
        auto it = circ.handycams.find(tab.pos);
        if (it == circ.handycams.end()) return;
        const HandycamData& hc = it->second;
        const glm::vec2 box = previewBoxSize(W);
        const float w = box.x, h = box.y;
        quad(54, 182, w + 4, h + 4, hc.recording ? TabRgba{0.8f, 0.1f, 0.1f, 0.9f} : TabRgba{0, 0.5f, 0.8f, 0.9f}, q);
        // Unlike a camera, a handycam has no enabled flag to heed: the picture shows whenever a
        // preview texture exists.
        if (circ.previewTex) {
            Circuitry::termPushQuad(out.image, 56, 184, w, h, 0, 1, 1, 0, 1, 1, 1, 1);
        } else {
            quad(56, 184, w, h, {0.05f, 0.03f, 0.06f, 1}, q);
            text("NO SIGNAL", w / 2 + 20, h / 2 + 180, 1, {0.5f, 0.4f, 0.6f, 1});
        }
        if (hc.recording) {
            // The red mark lies just inside the picture's right edge, which is at w + 56, and the
            // word starts 2 pixels beyond that edge.
            quad(w + 38, 188, 10, 10, {1, 0.1f, 0.1f, 1}, q);
            text("REC", w + 58, 189, 1, {1, 0.3f, 0.3f, 1});
        }
        text(hc.name, 56, h + 190, 1, {0.8f, 0.6f, 1, 1});
        text(hc.recording ? "RECORDING" : "IDLE", 136, h + 190, 1,
             hc.recording ? TabRgba{1, 0.3f, 0.3f, 1} : TabRgba{0.5f, 0.5f, 0.5f, 1});
        text(std::to_string(hc.frames.size()) + "/600 frames", 216, h + 190, 1, {0.6f, 0.7f, 0.6f, 1});
        quad(56, h + 216, 200, 32, {0.15f, 0.05f, 0.22f, 1}, q);
        quad(56, h + 216, 200, 2, {0.8f, 0.3f, 1, 0.8f}, q);
        text(hc.recording ? "[ STOP RECORDING  ]" : "[ START RECORDING ]", 64, h + 224, 1, {0.8f, 0.5f, 1, 1});
        text("(E: pick up / double-E: throw)", 56, h + 254, 1, kHint);
    } else if (tab.kind == "zip") {
        const ZipFolderData* zip = circ.findAttachedZipFolder(tab.pos);
        if (!zip) {
            text("(no zip folder adjacent)", 56, 184, 1, {0.5f, 0.4f, 0.4f, 1});
            return;
        }
        // The size is the sum of the file contents alone; the names are not counted.
        size_t bytes = 0;
        for (const auto& [name, file] : zip->files) bytes += file.content.size();
        text("NAME", 56, 184, 1, kCaption);
        text(zip->name, 64, 200, 1.5f, {0.9f, 0.9f, 0.4f, 1});
        text("FILES", 56, 220, 1, kCaption);
        text(std::to_string(zip->files.size()), 64, 236, 1.5f, {0.8f, 0.9f, 0.7f, 1});
        text("SIZE", 56, 256, 1, kCaption);
        text(std::to_string(bytes) + " B", 64, 272, 1.5f, {0.8f, 0.9f, 0.7f, 1});
    } else if (tab.kind == "sat_recv") {
        // The link is looked up on the network of the terminal itself, not at the tab's position;
        // a terminal without an entry counts as network 0.
        auto net = circ.networkIds.find(circ.terminalPos);
        const bool linked = circ.hasSatelliteOnNetwork(net == circ.networkIds.end() ? 0 : net->second);
        text("SATELLITE RECEIVER", 56, 184, 1, kCaption);
        text("SAT LINK", 56, 204, 1, kCaption);
        text(linked ? "LINKED" : "NO SIGNAL", 64, 220, 1.5f,
             linked ? TabRgba{0.3f, 1, 0.5f, 1} : TabRgba{0.8f, 0.4f, 0.4f, 1});
        text("NET RANGE", 56, 240, 1, kCaption);
        text(std::string(linked ? "5000" : "1000") + " blocks", 64, 256, 1.5f, {0.8f, 0.9f, 0.7f, 1});
    } else {
        // Kinds without a view of their own show the number of their block type.
        text("BLOCK TYPE", 56, 184, 1, kCaption);
        text(std::to_string(static_cast<int>(tab.type)), 64, 200, 1.5f, {0.7f, 0.8f, 0.7f, 1});
    }
}
