// The layout checker over small screens built directly with the kit: a clean
// one passes, and each planted fault fails with its own words.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/layout_record.h"
#include "kit/overlay.h"
#include "layout_checker.h"
#include "circuitry/circuitry.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "render/fx/hud_overlay.h"
#include "ui/hud/player_hud.h"
#include "ui/items/bag_prims.h"
#include "ui/items/hotbar_parts.h"
#include "ui/frontend/menu.h"

namespace {

constexpr int CHECKER_W = 640, CHECKER_H = 480;

// A 300 x 200 panel with a title and two 80 x 24 buttons, each label set 4
// pixels in from its button's left edge.
void checkerCleanPanel(std::vector<float>& rects, std::vector<float>& glyphs) {
    pm_pushRect(rects, 100, 100, 300, 200, 0.1f, 0.1f, 0.1f, 0.9f);
    pm_pushPanelCorners(rects, 100, 100, 300, 200, 1, 1, 1, 8);
    pm_pushText(glyphs, "SETTINGS", 120, 270, 2, 1, 1, 1, 1);
    pm_pushBevelRect(rects, 120, 120, 80, 24, 0.3f, 0.3f, 0.3f, 1, false);
    pm_pushText(glyphs, "ABCDEFGHI", 124, 128, 1, 1, 1, 1, 1);  // 72 pixels in 76
    pm_pushBevelRect(rects, 220, 120, 80, 24, 0.3f, 0.3f, 0.3f, 1, false);
    pm_pushText(glyphs, "CLOSE", 224, 128, 1, 1, 1, 1, 1);
}

std::vector<std::string> checkerFaults(const std::function<void(std::vector<float>&, std::vector<float>&)>& build) {
    LayoutRecord rec;
    rec.windowH = CHECKER_H;
    g_layoutRecord = &rec;
    std::vector<float> rects, glyphs;
    build(rects, glyphs);
    g_layoutRecord = nullptr;
    return layout_check::layoutFailures("planted", rec, CHECKER_W, CHECKER_H);
}

std::string checkerJoined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

TEST(LayoutChecker, ACleanPanelPasses) {
    const std::vector<std::string> faults = checkerFaults(checkerCleanPanel);
    EXPECT_TRUE(faults.empty()) << checkerJoined(faults);
}

TEST(LayoutChecker, TheRecordIsOffUnlessATestInstallsIt) {
    ASSERT_EQ(g_layoutRecord, nullptr);
    std::vector<float> rects, glyphs;
    checkerCleanPanel(rects, glyphs);  // no record: nothing noted, nothing breaks
    EXPECT_FALSE(glyphs.empty());
}

TEST(LayoutChecker, TheRecordNotesWhatThePushersPush) {
    LayoutRecord rec;
    rec.windowH = CHECKER_H;
    g_layoutRecord = &rec;
    std::vector<float> rects, glyphs;
    pm_pushText(glyphs, "  OK ", 10, 20, 2, 1, 1, 1, 1);  // blanks at either end are no part of the run
    pm_pushBevelRect(rects, 5, 6, 70, 30, 0.5f, 0.5f, 0.5f, 1, true);
    pm_pushPanelCorners(rects, 1, 2, 300, 200, 1, 1, 1, 6);
    layoutHudLabel(rects, "42", 100, 50, 1, {1, 1, 1}, {0, 0, 0}, 1);
    g_layoutRecord = nullptr;
    ASSERT_EQ(rec.entries.size(), 5u);
    const LayoutEntry& text = rec.entries[0];
    EXPECT_EQ(text.kind, LayoutKind::Text);
    EXPECT_EQ(text.text, "OK");
    EXPECT_FLOAT_EQ(text.x, 42);
    EXPECT_FLOAT_EQ(text.y, 20);
    EXPECT_FLOAT_EQ(text.w, 32);
    EXPECT_FLOAT_EQ(text.h, 16);
    // The bevel and the frame are one box each, not their edges.
    EXPECT_EQ(rec.entries[1].kind, LayoutKind::Button);
    EXPECT_FLOAT_EQ(rec.entries[1].w, 70);
    EXPECT_EQ(rec.entries[2].kind, LayoutKind::Frame);
    EXPECT_FLOAT_EQ(rec.entries[2].h, 200);
    // The popup label counts y down from the top: it is turned over.
    const LayoutEntry& label = rec.entries[4];
    EXPECT_EQ(label.text, "42");
    EXPECT_FLOAT_EQ(label.y, CHECKER_H - (50 - 6.5f) - 13.0f);
    EXPECT_TRUE(layout_check::within(label, rec.entries[3]));
}

// The text pushers outside the kit note their runs the same way: each text
// at (10, 20), each at its own advance; the terminal counts y from the top.
// A run is noted as the font draws it, a character past ASCII as the glyphs
// it is drawn with (a dash one cell, an ellipsis three): noted and drawn
// agree on its width.
TEST(LayoutChecker, ThePushersOutsideTheKitNoteTheirTextsAsDrawn) {
    struct Pusher {
        const char* what;
        std::function<void(std::vector<float>&, const std::string&)> push;
        float y, advance;
    };
    Menu menu;
    const Pusher pushers[] = {
        {"the hotbar's text", [](std::vector<float>& l, const std::string& t) { pushHotbarText(l, t, 10, 20, 1, 1, 1); },
         20, 12},
        {"sized text", [](std::vector<float>& l, const std::string& t) { pushSizedText(l, t, 10, 20, 14, 1, 1, 1, 1); },
         20, 14},
        {"the bag's text", [](std::vector<float>& l, const std::string& t) { pushBagText(l, t, 10, 20, 1.5f, 1, 1, 1); },
         20, 12},
        {"the HUD's text",
         [](std::vector<float>& l, const std::string& t) { PlayerHUD::pushText(l, t, 10, 20, 2, 1, 1, 1, 1); }, 20, 16},
        {"the front end's text",
         [&](std::vector<float>& l, const std::string& t) {
             menu.frame.clear();
             menu.drawText(t, 10, 20, 2, 1, 1, 1, 1);
             for (const MenuBatch& b : menu.frame)
                 if (b.kind == MenuBatch::Font) l.insert(l.end(), b.verts.begin(), b.verts.end());
         },
         20, 16},
        {"the terminal's text",
         [](std::vector<float>& l, const std::string& t) { Circuitry::termDrawText(l, t, 10, 20, 1, 1, 1, 1, 1); },
         CHECKER_H - 20 - 8, 8},
    };
    struct Shown {
        std::string text, drawn;
    };
    const Shown texts[] = {
        {"AB", "AB"},
        {"A\xE2\x80\x94" "B", "A-B"},   // an em dash: one cell, three bytes
        {"\xE2\x80\xA6", "..."},         // an ellipsis alone: three cells
        {"2\xC3\x97" "3", "2x3"},         // a times sign: one cell, two bytes
    };
    for (const Pusher& p : pushers)
        for (const Shown& t : texts) {
            SCOPED_TRACE(std::string(p.what) + ": " + t.drawn);
            LayoutRecord rec;
            rec.windowH = CHECKER_H;
            g_layoutRecord = &rec;
            std::vector<float> list;
            p.push(list, t.text);
            g_layoutRecord = nullptr;
            ASSERT_EQ(rec.entries.size(), 1u);
            const LayoutEntry& e = rec.entries[0];
            EXPECT_EQ(e.text, t.drawn);
            EXPECT_FLOAT_EQ(e.x, 10);
            EXPECT_FLOAT_EQ(e.y, p.y);
            EXPECT_FLOAT_EQ(e.w, static_cast<float>(t.drawn.size()) * p.advance);
            EXPECT_FLOAT_EQ(e.h, p.advance);
            // One glyph quad (six vertices of eight floats) a cell drawn.
            EXPECT_EQ(list.size(), t.drawn.size() * 48);
        }
}

TEST(LayoutChecker, EachPlantedFaultFails) {
    struct Planted {
        const char* what;
        std::function<void(std::vector<float>&, std::vector<float>&)> plant;
        const char* says;
    };
    const Planted cases[] = {
        {"a label one character too long for its button",
         [](std::vector<float>& r, std::vector<float>& g) {
             checkerCleanPanel(r, g);
             pm_pushBevelRect(r, 120, 160, 80, 24, 0.3f, 0.3f, 0.3f, 1, false);
             pm_pushText(g, "ABCDEFGHIJ", 124, 168, 1, 1, 1, 1, 1);  // 80 pixels in 76
         },
         "text \"ABCDEFGHIJ\" [x 124.0 y 168.0  80.0 x 8.0] is cut by the edge of button [x 120.0 y 160.0  80.0 x 24.0]"},
        {"two buttons on one spot",
         [](std::vector<float>& r, std::vector<float>& g) {
             checkerCleanPanel(r, g);
             pm_pushBevelRect(r, 220, 120, 80, 24, 0.3f, 0.3f, 0.3f, 1, false);
         },
         "button [x 220.0 y 120.0  80.0 x 24.0] and button [x 220.0 y 120.0  80.0 x 24.0] stand on one spot"},
        {"a text over another text",
         [](std::vector<float>& r, std::vector<float>& g) {
             checkerCleanPanel(r, g);
             pm_pushText(g, "RUN", 150, 274, 1, 1, 1, 1, 1);
         },
         "text \"SETTINGS\" [x 120.0 y 270.0  128.0 x 16.0] overlaps text \"RUN\" [x 150.0 y 274.0  24.0 x 8.0]"},
        {"a panel past the window's edge",
         [](std::vector<float>& r, std::vector<float>& g) {
             pm_pushPanelCorners(r, 500, 100, 300, 200, 1, 1, 1, 8);
             pm_pushText(g, "BANK", 520, 270, 1, 1, 1, 1, 1);
         },
         "frame [x 500.0 y 100.0  300.0 x 200.0] lies past the window's edge"},
        {"a text past the window's edge",
         [](std::vector<float>& r, std::vector<float>& g) {
             checkerCleanPanel(r, g);
             pm_pushText(g, "MINIMAP", 600, 470, 1, 1, 1, 1, 1);
         },
         "text \"MINIMAP\" [x 600.0 y 470.0  56.0 x 8.0] runs out of the window"},
        {"a button half over another",
         [](std::vector<float>& r, std::vector<float>& g) {
             checkerCleanPanel(r, g);
             pm_pushBevelRect(r, 260, 130, 80, 24, 0.3f, 0.3f, 0.3f, 1, false);
         },
         "button [x 220.0 y 120.0  80.0 x 24.0] partly overlaps button [x 260.0 y 130.0  80.0 x 24.0]"},
    };
    for (const Planted& c : cases) {
        const std::vector<std::string> faults = checkerFaults(c.plant);
        bool said = false;
        for (const std::string& f : faults) said = said || f == std::string("planted: ") + c.says;
        EXPECT_TRUE(said) << c.what << ": wanted \"" << c.says << "\", got:" << checkerJoined(faults);
    }
}

}  // namespace
