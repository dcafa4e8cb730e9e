/*
 * Lays out the panel of the block held in circ.periphType and circ.periphPos and takes the presses
 * on it. In each frame drawPeriphUI has layoutPeriphUI turn the block's recorded state into a
 * title, a status and a button label, and those into quads and glyphs in fresh batches, which circ
 * then draws. periphUIHandleClick keeps no record of the picture: it works out the same centred
 * rectangle from the window size, so both must be given the same winW and winH. The flag
 * periphOpen gates drawing, layout and presses, and the handler clears it to shut the panel.
 */
#include "ui/circuitry/periph_panel.h"

#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "ui/circuitry/screen_close_box.h"

namespace {
constexpr float kW = 360.0f, kH = 420.0f;

struct Rgb {
    float r, g, b;
};
// What the switch over the block's kind has to decide; everything else in the panel is the same
// for all kinds. The cases fill it by position, so the order of the fields matters.
struct PanelText {
    std::string title;
    Rgb titleColour;
    std::string status;
    Rgb statusColour;
    std::string button;  // empty: no button
};

// The panel in the middle of the window, y down: a bordered ground, a
// 40-pixel bar ruled along its lower edge, the peripheral's title in its own
// colour and the red close box.
FramedWindowLook periphFrameLook(Rgb title) {
    return FramedWindowLook{.edge = FramedWindowLook::Edge::Border,
                            .ground = {0.04f, 0.06f, 0.08f, 0.97f},
                            .edgeColour = {0, 0.85f, 0.45f},
                            .barHeight = 40,
                            .bar = {0.02f, 0.12f, 0.07f},
                            .ruleHeight = 2,
                            .rule = {0, 0.85f, 0.45f},
                            .titleScale = 1.5f,
                            .titleDx = 14,
                            .titleDrop = 26,
                            .title = {title.r, title.g, title.b},
                            .closeSize = 24,
                            .closeRight = 30,
                            .closeDrop = 30,
                            .close = screenCloseFace(0.55f, 1.5f, 6, 6),
                            .yDown = true};
}

// Half of the space left over goes on each side: in a 1280 x 720 window the corner is at (460,
// 150). A window smaller than the panel gives a negative corner, and the panel then runs off both
// sides alike.
PmBtn periphWindowRect(int winW, int winH) {
    return PmBtn{(static_cast<float>(winW) - kW) * 0.5f, (static_cast<float>(winH) - kH) * 0.5f, kW, kH};
}
}  // namespace

PmBtn periphCloseBox(int winW, int winH) {
    // The title's colour has no part in the geometry, so an empty one will do. Going through the
    // same look as the drawing keeps the pressed box on the drawn one.
    return framedWindowLayout(periphWindowRect(winW, winH), periphFrameLook({})).close;
}

void layoutPeriphUI(Circuitry& circ, int winW, int winH, Circuitry::ScreenBatches& out) {
    if (!circ.periphOpen) return;
    const float W = static_cast<float>(winW), H = static_cast<float>(winH);
    const float px = (W - kW) * 0.5f, py = (H - kH) * 0.5f;
    Circuitry::TermBatch& q = out.solid;
    Circuitry::TermBatch& t = out.text;
    auto quad = [&](float x, float y, float w, float h, float r, float g, float b, float a) {
        Circuitry::termPushQuad(q, x, y, w, h, 0, 0, 0, 0, r, g, b, a);
    };
    auto text = [&](const std::string& s, float x, float y, float scale, Rgb c) {
        Circuitry::termDrawText(t, s, x, y, scale, c.r, c.g, c.b, 1.0f);
    };

    const glm::ivec3 pos = circ.periphPos;
    // An entry in activationTimers marks a block that is active for now. It makes a lamp count as
    // lit even when its type is the dark one, and it alone tells a pressed button or an active
    // torch from an idle one.
    const bool timed = circ.activationTimers.count(pos) > 0;
    // What stays for a kind without a case below: a general title, the type's number as status and
    // no button.
    PanelText p{"PERIPHERAL", {0, 1, 0.55f}, "type:" + std::to_string(static_cast<int>(circ.periphType)),
                {0.7f, 0.9f, 0.7f}, ""};
    switch (circ.periphType) {
        case B_COPPER_WIRE: p = {"COPPER WIRE", {0, 1, 0.55f}, "SIGNAL: INACTIVE", {0.5f, 0.5f, 0.5f}, ""}; break;
        case B_COPPER_WIRE_LIT: p = {"COPPER WIRE", {0, 1, 0.55f}, "SIGNAL: ACTIVE", {0.3f, 1, 0.4f}, ""}; break;
        case B_COPPER_LAMP:
        case B_COPPER_LAMP_LIT:
            if (circ.periphType == B_COPPER_LAMP_LIT || timed)
                p = {"COPPER LAMP", {0.9f, 0.8f, 0.2f}, "STATE: ON (lit)", {1, 0.9f, 0.2f}, "[ TURN OFF ]"};
            else
                p = {"COPPER LAMP", {0.9f, 0.8f, 0.2f}, "STATE: OFF (dark)", {0.5f, 0.5f, 0.5f}, "[ TURN ON  ]"};
            break;
        case B_COPPER_TORCH:
            p = {"COPPER TORCH", {0.9f, 0.7f, 0.3f}, timed ? "STATE: ACTIVE" : "STATE: IDLE", {0.7f, 0.9f, 0.7f}, ""};
            break;
        case B_TRIGGER_BLOCK: {
            auto cmd = circ.triggerCommands.find(pos);
            p = {"TRIGGER", {1, 0.6f, 0.2f}, "CMD: " + (cmd == circ.triggerCommands.end() ? "(none)" : cmd->second),
                 {0.7f, 0.9f, 0.7f}, "[ FIRE ]"};
            break;
        }
        case B_LEVER_BLOCK:
        case B_LEVER_ACTIVE: {
            auto st = circ.leverStates.find(pos);
            // The state comes from leverStates and not from the block type, which is why both
            // lever types share this case. A lever without an entry reads as OFF.
            if (st != circ.leverStates.end() && st->second)
                p = {"LEVER", {0, 1, 0.55f}, "STATE: ON  (lever up)", {0.3f, 1, 0.4f}, "[ FLIP OFF ]"};
            else
                p = {"LEVER", {0, 1, 0.55f}, "STATE: OFF (lever down)", {0.55f, 0.55f, 0.55f}, "[ FLIP ON  ]"};
            break;
        }
        case B_BUTTON_BLOCK:
            p = {"BUTTON", {0, 1, 0.55f}, timed ? "STATE: PRESSED" : "STATE: IDLE",
                 timed ? Rgb{1, 0.4f, 0.4f} : Rgb{0.55f, 0.55f, 0.4f}, "[ PRESS ]"};
            break;
        case B_ZIP_FOLDER: {
            // The block shows the folder attached to it, and the pointer is null when there is
            // none, so it is tested before the name and the file count are read.
            const ZipFolderData* z = circ.findAttachedZipFolder(pos);
            p = {"ZIP FOLDER", {0.9f, 0.85f, 0.3f},
                 z ? z->name + "  (" + std::to_string(z->files.size()) + " files)" : std::string("(empty)"),
                 {0.7f, 0.9f, 0.7f}, ""};
            break;
        }
        case B_SATELLITE_RECEIVER: {
            auto n = circ.networkIds.find(pos);
            // A receiver without an entry in networkIds belongs to network 0.
            const bool linked = circ.hasSatelliteOnNetwork(n == circ.networkIds.end() ? 0 : n->second);
            p = {"SAT RECEIVER", {0.5f, 0.8f, 1}, linked ? "LINKED  range:5000" : "NO SIGNAL",
                 linked ? Rgb{0.3f, 1, 0.5f} : Rgb{0.8f, 0.4f, 0.4f}, ""};
            break;
        }
        case B_HANDYCAM: {
            auto hc = circ.handycams.find(pos);
            // A handycam block may have no record; it then gets no button, as there is no
            // recording state to name on it.
            if (hc == circ.handycams.end()) {
                p = {"HANDYCAM", {0, 1, 0.55f}, "(not registered)", {0.7f, 0.9f, 0.7f}, ""};
            } else {
                const bool rec = hc->second.recording;
                p = {"HANDYCAM  " + hc->second.name, {0.8f, 0.5f, 1}, rec ? "RECORDING" : "IDLE",
                     rec ? Rgb{1, 0.3f, 0.3f} : Rgb{0.55f, 0.55f, 0.55f},
                     rec ? "[ STOP RECORDING  ]" : "[ START RECORDING ]"};
            }
            break;
        }
        default: break;
    }

    quad(0, 0, W, H, 0, 0, 0, 0.5f);
    // A glow made of four nested quads, each 4 pixels wider on every side than the next. The
    // outermost reaches 16 pixels out at alpha 0.07 / 4 = 0.0175, the innermost 4 pixels at 0.07,
    // so the overlaps add up towards the edge. It is pushed before the window, whose ground then
    // covers the middle.
    for (int n = 4; n >= 1; --n) {
        const float f = static_cast<float>(n);
        quad(px - 4 * f, py - 4 * f, kW + 8 * f, kH + 8 * f, 0, 0.85f, 0.45f, 0.07f / f);
    }
    // A title too long for the bar (a handycam's name) is cut with "..."
    // before the close box.
    WidgetPanel window = screenWidgetPanel(q, t);
    const FramedWindow frame =
        framedWindow(window, periphWindowRect(winW, winH), p.title, periphFrameLook(p.titleColour));
    const PmBtn& close = frame.close;
    quad(close.x, close.y, close.w, 2, 0.9f, 0.3f, 0.3f, 0.7f);  // its lit top edge
    text("POS  X:" + std::to_string(pos.x) + " Y:" + std::to_string(pos.y) + " Z:" + std::to_string(pos.z), px + 14,
         py + 62, 1.0f, {0.5f, 0.65f, 0.55f});
    quad(px + 14, py + 82, 332, 1, 0, 0.55f, 0.3f, 0.5f);
    text(p.status, px + 14, py + 90, 1.5f, p.statusColour);
    if (!p.button.empty()) {
        // This 200 x 36 box at (80, 180) is written out again as bounds in periphUIHandleClick;
        // move both together.
        quad(px + 80, py + 180, 200, 36, 0.04f, 0.2f, 0.1f, 1);
        quad(px + 80, py + 180, 200, 2, 0, 0.8f, 0.4f, 0.85f);
        text(p.button, px + 80 + (200 - textWidth(p.button, 1.0f)) / 2, py + 194, 1.0f, {0, 1, 0.5f});
    }
    text("(or click tab in computer terminal)", px + 14, py + 224, 1.0f, {0.3f, 0.45f, 0.35f});
}

bool periphUIHandleClick(Circuitry& circ, double mouseX, double mouseY, int winW, int winH) {
    if (!circ.periphOpen) return false;
    const double px = (winW - kW) * 0.5, py = (winH - kH) * 0.5;
    const double x = mouseX, y = mouseY;
    // The close box and the action button lie inside the panel, so they are tested before the
    // catch-all for the panel's area, which would otherwise swallow their presses.
    if (periphCloseBox(winW, winH).contains(static_cast<float>(x), static_cast<float>(y))) {
        circ.periphOpen = false;
        return true;
    }
    // The area of the action button, x 80 to 280 and y 180 to 216 from the panel's corner. It is
    // tested for every kind, whether or not a button label is drawn.
    if (x >= px + 80 && x <= px + 280 && y >= py + 180 && y <= py + 216) {
        circ.pressPeripheralButton();
        return true;
    }
    // A press on the bare panel is taken and does nothing, so it neither closes the panel nor goes
    // on to what lies behind.
    if (x >= px && x <= px + kW && y >= py && y <= py + kH) return true;
    circ.periphOpen = false;
    return true;
}

void drawPeriphUI(Circuitry& circ, int winW, int winH, float) {
    if (!circ.periphOpen) return;
    Circuitry::ScreenBatches b;
    layoutPeriphUI(circ, winW, winH, b);
    if (!circ.termShader) return;  // nothing to draw with; the batches just go
    circ.drawScreenBatches(b, winW, winH);
}
