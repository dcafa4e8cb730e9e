#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/screen_stack.h"
#include "items/item_stack.h"
#include "kit/overlay.h"
#include "kit/widgets/widget_panel.h"

class Player;
class EquipmentManager;
class PlayerInventory;
struct CharacterScreenBox;

// The HUD's own 2D renderer, the bottom HUD and the tabbed character screen.
// One instance, owned by the running game and published as g_playerHud.
//
// Vertices are 8 floats {x, y, u, v, r, g, b, a} in window pixels, origin at
// the bottom-left corner. Every drawer builds a shape list (untextured quads)
// and a glyph list (font quads) first and flushes them in a second step, so
// the layouts can be read back without a GL context. HUD quads are wound
// clockwise and drawn with culling off: they go through PlayerHUD::flush only.
class PlayerHUD {
public:
    static constexpr int TAB_COUNT = 9;
    static constexpr int HUD_FLOATS_PER_VERTEX = 8;
    static constexpr int HUD_FLOATS_PER_QUAD = 6 * HUD_FLOATS_PER_VERTEX;

    ScreenFlag open{ScreenId::Character};  // its place on the screen stack
    EquipmentManager* equipment = nullptr;
    // The hand of the EQUIP tab's drag and drop: a whole stack, so nothing
    // it carries is lost on the way back to a slot or the bag.
    ItemStack heldItem;
    int currentTab = 0;
    // The QUESTS tab's list position, stored back clamped as the tab is drawn.
    mutable int questScroll = 0;
    std::set<int> expandedQuests;
    unsigned shader = 0, vao = 0, vbo = 0, fontTex = 0;
    double mouseX = 0.0, mouseY = 0.0;  // window pixels, y from the top edge
    int screenWidth = 1, screenHeight = 1;
    PlayerInventory* bag = nullptr;  // where the hand goes back when its slot is taken

    // ---- drawing primitives (append only; the lists belong to the caller)
    // The kit's pushers in the HUD's way: quads wound clockwise, glyphs from a
    // font texture with the top row first; its plain rects and corner frames
    // are parts of larger shapes, not boxes of their own to the layout record.
    static constexpr PmWinding kWinding = PmWinding::Clockwise;
    static constexpr PmTextStyle kTextStyle{PmGlyphRows::TopRowFirst, kWinding, false};
    static void pushRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                         float a) {
        pm_pushShapeRect(list, x, y, w, h, r, g, b, a, kWinding);
    }
    static void pushText(std::vector<float>& glyphs, const std::string& text, float x, float y, float scale,
                         float r, float g, float b, float a = 1.0f) {
        pm_pushText(glyphs, text, x, y, scale, r, g, b, a, kTextStyle);
    }
    static void pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g,
                              float b, float a, bool inset) {
        pm_pushBevelRect(list, x, y, w, h, r, g, b, a, false, inset, kWinding);
    }
    static void pushPanelCorners(std::vector<float>& list, float x, float y, float w, float h, float r, float g,
                                 float b, float arm) {
        pm_pushPanelCorners(list, x, y, w, h, r, g, b, arm, 1.0f, false, kWinding);
    }
    static void pushBar(std::vector<float>& list, float x, float y, float w, float h, float fraction, float r,
                        float g, float b, float bgR, float bgG, float bgB);
    // The heading band along the top of a character-screen page whose top
    // edge is at `top`: a 652 x 22 band, flat or bevelled, a 2-pixel rule
    // under it and the title centred on the page.
    struct PageHeadingLook {
        bool bevel = false;
        PmRgb band{0.14f, 0.11f, 0.07f};
        PmRgb rule{0.75f, 0.6f, 0.2f};
        float titleScale = 1.0f;
        PmRgb title{0.95f, 0.85f, 0.42f};
    };
    static void pushPageHeading(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float top,
                                const std::string& title, const PageHeadingLook& look);

    // Draws both lists (shapes, then glyphs over them) for a W x H framebuffer
    // and empties them. Touches no GL state when both are empty; otherwise
    // leaves depth testing and culling on and blending off. Returns the number
    // of draw calls made (0, 1 or 2).
    int flush(std::vector<float>& shapes, std::vector<float>& glyphs, int W, int H);

    // The program, vertex array and buffer, and the kit's bold font (GL context
    // current); freeGL leaves the font to the kit.
    void initGL();
    void freeGL();

    // ---- bottom HUD
    static void buildBottomHUD(int W, int H, const Player& p, std::vector<float>& shapes, std::vector<float>& glyphs);
    void drawBottomHUD(int W, int H, const Player& p);

    // ---- character screen
    // The frame, header and tab strip (first layer) and the current tab's
    // content (second layer, drawn over the first).
    void buildPanelFrame(int W, int H, const Player& p, std::vector<float>& shapes, std::vector<float>& glyphs) const;
    void buildTabContent(int W, int H, const Player& p, std::vector<float>& shapes,
                         std::vector<float>& glyphs) const;
    void drawPanel(int W, int H, const Player& p);

    static void drawTabSkills(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                              const Player& p);
    static void drawTabStats(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                             const Player& p);
    static void drawTabAbilities(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0,
                                 float h, const Player& p);
    // EQUIP: paper doll through the equipment, the YOUR ITEMS grid of the bag.
    void drawTabEquip(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                      const Player& p, int windowHeight) const;
    // Every icon of the EQUIP tab (slots, weapon preview, bag grid, the hand
    // at the cursor) as one textured list; empty without an atlas texture.
    void buildItemSprites(int W, int H, std::vector<float>& icons) const;
    void drawItemSprites(int W, int H) const;
    // ACHIEVE: the achievement table (the player is not read); BEASTS: the
    // creature kinds with the player's kills and sightings.
    static void drawTabAchievements(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0,
                                    float h, const Player& p);
    static void drawTabBestiary(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0,
                                float h);
    void drawTabAttributes(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                           const Player& p, int windowHeight) const;
    void drawTabSkillTree(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                          const Player& p, int windowHeight) const;

    // The level-20 branch chooser over the whole screen while a choice waits
    // (pointer y from the bottom, for the hover). Drawing never chooses: a
    // choice comes only from a press the click routing hands the chooser
    // (pressBranchChooser), so a screen drawn over it keeps its presses.
    static void buildBranchOverlay(int W, int H, const Player& p, int mx, int my, std::vector<float>& shapes,
                                   std::vector<float>& glyphs);
    void drawBranchOverlay(int W, int H, const Player& p, int mx, int my);

    // Every mouse-button event while the screen is open (cursor y from the top).
    void handleMouseButton(double mouseX, double mouseY, int button, int action, int W, int H, Player& p);

    // Opening and closing. Every way of closing, and a change of tab, puts
    // a held item back first (see putHandBack).
    void openOn(int tab);
    // Closes the screen (Q, C, L, I and Escape).
    void toggle();
    // A tab chosen on the strip.
    void selectTab(int tab);
    // The held item into its equipment slot when that is empty, else into
    // the bag; it stays in the hand only when neither has room.
    void putHandBack();
};

// The panel origin and the content box of the character screen for a W x H
// framebuffer: every tab is laid out from these.
struct CharacterScreenBox {
    float px, py;      // panel origin (bottom-left)
    float x0, y0, h;   // content box handed to the tabs
    float ty;          // top edge of the content box
    static CharacterScreenBox of(int W, int H);
};
constexpr float CHARACTER_CONTENT_WIDTH = 652.0f;
constexpr float CHARACTER_TAB_PITCH = 680.0f / 9.0f;
constexpr float CHARACTER_TAB_WIDTH = CHARACTER_TAB_PITCH - 2.0f;
extern const char* const CHARACTER_TAB_LABELS[PlayerHUD::TAB_COUNT];
// The character screen's row of tabs: the strip they stand on, and the row
// drawn into the panel's lists (the current tab lit) answering the pointer:
// the tab it pressed, or -1. The drawing and the presses both go through it.
PmBtn characterTabStripBox(const CharacterScreenBox& b);
int characterTabStrip(WidgetPanel& panel, const CharacterScreenBox& b, int currentTab);

// The bestiary's disposition badge: its bevel and its face colour.
struct BestiaryBadge {
    float badge[3], face[3];
};
BestiaryBadge bestiaryBadge(int disposition);
