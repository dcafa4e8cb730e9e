#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/overlay.h"
#include "ui/frontend/mod_consent_hooks.h"
#include "world/world_config.h"

struct GLFWwindow;

// Spawn setting of one construct file on the STRUCTURES tab.
struct ConstructSpawnSetting {
    bool enabled = false;
    float rarity = 0.5f;  // slider 0..1, 1 in 10..1000 chunks
    int biome = 0;        // index into kConstructBiomeNames
};
constexpr int kConstructBiomeCount = 14;
extern const char* const kConstructBiomeNames[kConstructBiomeCount];

// One draw call of a front-end frame. Frames are built as a list of these
// without touching GL, then flushed in order.
struct MenuBatch {
    enum Kind { Plain, Background, Font, ScissorOn, ScissorOff };
    Kind kind = Plain;
    std::vector<float> verts;           // overlay vertices, 8 floats each
    float clip[4] = {0, 0, 0, 0};       // ScissorOn rectangle x, y, w, h
};

// What a front-end press can land on.
enum class MenuControl {
    TitlePlay, TitleConstruct, TitleLoad, TitleMultiplayer, TitleSettings, TitleQuit,
    CreateTab, SeedField, NameField, CreateWorld, CreateBack, TerrainSlider, StructureSlider, StarterSwitch,
    DungeonsSwitch, ConstructToggle, ConstructRarity, ConstructBiome, ConstructUp, ConstructDown,
    HostServer, IpField, PortField, Connect, MultiplayerBack,
    SaveRow, LoadButton, LoadBack, LoadUp, LoadDown,
    HostButton, HostBack, HostNewWorld, HostRow, HostUp, HostDown,
    SettingsScrollbar, SettingsSlider, ParallaxButton, VulkanButton, SettingsBack,
    ConsentLoad, ConsentSkip,
};

// A control's rectangle as the screen was laid out (y from the bottom), with
// the entry it stands for (tab, slider, row; 0 when it has none).
struct MenuTarget {
    PmBtn rect;
    MenuControl control;
    int index = 0;
};

// The front end: title, create-world, multiplayer, load-world, host-server and
// settings screens, shown before a world exists, and ahead of them one
// consent screen per workshop mod that waits for the player's word.
//
// Use: Menu::initGL once (after the world's block atlas exists), then
// runFrontEnd (ui/menu_loop.h) or, per frame, Menu::draw with the callbacks of
// ui/frontend/menu_callbacks.h installed. When `finished` is set, read in this order:
// loadRequested (chosenSavePath), joinRequested (ipText, portText),
// hostRequested (hostSavePath, empty = new world), constructMode, otherwise a
// new world; getWorldConfig() gives the settings of a new world.
class Menu {
public:
    enum Screen { TITLE = 0, CREATE = 1, MULTIPLAYER = 2, LOAD = 3, HOST = 4, SETTINGS = 5, CONSENT = 6 };
    enum Field { NO_FIELD = -1, SEED = 0, IP = 1, PORT = 2, NAME = 3 };
    enum TerrainEntry {
        T_SCALE, T_HEIGHT_MULT, T_WATER_LEVEL, T_MAX_HEIGHT, T_PLAINS, T_EROSION, T_RIDGE_PEAKS,
        T_RIDGE_SMOOTH, T_FOOTHILLS, T_TERRACING, T_DOMAIN_WARP, T_BIOME_SIZE, T_LAND_OCEAN, TERRAIN_COUNT
    };
    enum StructureEntry {
        S_PYRAMID, S_CATACOMB, S_CITADEL, S_GUARD_TOWER, S_ROOK_KEEP, S_LIGHTHOUSE, S_SUNKEN_SHIP,
        S_PIRATE_SHIP, S_VILLAGE, S_RUNE_TEMPLE, S_SKY_CRATERS, S_GEODE_SPIRES, S_SKYLAND_GROVES,
        STRUCTURE_COUNT
    };
    enum SettingsEntry { G_CHUNK_RADIUS, G_FOG_START, G_FOG_END, G_SHADOW_SHARP, G_SHADOW_INTENSITY, SETTINGS_COUNT };

    int screen = TITLE;
    std::string worldName;
    std::string seedText = "1337";
    std::string ipText = "127.0.0.1";
    std::string portText = "25565";
    int focusedField = NO_FIELD;
    float terrain[TERRAIN_COUNT] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    float structures[STRUCTURE_COUNT] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                         0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    bool starterStructures = true;
    bool dungeonsAndRuins = true;
    int createTab = 0;     // 0 TERRAIN, 1 DUNGEONS, 2 STRUCTURES
    int activeSlider = -1; // terrain e, structure 100 + e, construct 500 + i, settings 20 + s
    // Settings sliders 0..1; loaded from the graphics settings each time the
    // settings screen opens.
    float settings[SETTINGS_COUNT] = {0.3333f, 0.6f, 1.0f, 0.5f, 0.85f};
    int settingsDragSlider = -1;
    float settingsScroll = 0.0f;
    bool scrollbarDragging = false;
    float scrollbarGrabY = 0.0f;
    float scrollbarGrabScroll = 0.0f;
    double mouseX = 0.0, mouseY = 0.0;  // window pixels, y from the top
    bool finished = false;
    bool quitRequested = false;
    bool hostRequested = false;
    bool joinRequested = false;
    bool loadRequested = false;
    bool constructMode = false;
    // Why the last game ended at the title screens (a kick, a refused or
    // failed join, a server that could not start); shown on a red strip
    // along the bottom of the title and multiplayer screens. Empty: no strip.
    std::string leftReason;
    static constexpr float LEFT_REASON_Y = 24.0f;
    static constexpr float LEFT_REASON_HEIGHT = 40.0f;
    // Back from a game that could not go on: the multiplayer screen, with the
    // reason, and the last choice cleared so the front end runs again.
    void returnWithReason(const std::string& reason);
    std::vector<std::string> saveFiles;
    int selectedSave = -1;
    std::string chosenSavePath;
    int saveScroll = 0;
    std::vector<std::string> constructFiles;
    int constructScroll = 0;
    std::vector<ConstructSpawnSetting> constructSettings;
    int hostSelectedSave = -1;
    std::string hostSavePath;
    int hostSaveScroll = 0;
    // The workshop mods still to be asked about; the first is on screen.
    std::vector<WaitingModPackage> consentQueue;
    size_t consentAnswered = 0;  // for "MOD 2 OF 3"
    unsigned program = 0, fontTexture = 0, backgroundTexture = 0, vao = 0, vbo = 0;
    int windowWidth = 1280, windowHeight = 720;

    // The last built frame, in drawing order.
    std::vector<MenuBatch> frame;
    // Where the last built frame put its controls, in drawing order (the last
    // is on top). A press tests these, never positions of its own.
    std::vector<MenuTarget> targets;

    // ---- GL (main thread, context current) ----
    // Creates the program, vertex array and buffer; borrows the kit's font and the
    // world's block atlas (0: a plain backdrop instead of dirt tiles).
    void initGL(unsigned blockAtlasTexture);
    // Builds and flushes one frame for a W x H framebuffer.
    void draw(int W, int H);
    void flushFrame();
    void cleanup();

    // ---- Frame building (no GL) ----
    // `now` is the clock in seconds for the blinking caret.
    void buildFrame(int W, int H, double now);
    void drawRect(float x, float y, float w, float h, float r, float g, float b, float a);
    void drawText(const std::string& text, float x, float y, float scale, float r, float g, float b, float a);
    bool drawButton(const std::string& label, float x, float y, float w, float h);
    // `shown` replaces the printed value where the setting is not min + (max - min) * value.
    float drawSlider(float& value, float x, float y, float width, float min, float max, const std::string& label,
                     int id, const char* shown = nullptr);
    // A one-line field over r, with its press target on the same box.
    void drawTextField(const std::string& text, const PmBtn& r, bool focused, MenuControl control);
    void drawTab(float x, const std::string& label, int tab);
    // Records a control's rectangle for the clicks, cut to the scroll band
    // while one is set.
    void addTarget(MenuControl control, int index, float x, float y, float w, float h);

    // ---- Lists (ui/frontend/menu_lists.cpp) ----
    void refreshSaveList();
    void refreshConstructList();
    static std::string saveDisplayName(const std::string& path);
    static std::string constructDisplayName(const std::string& path);

    // ---- Mod consent (ui/frontend/menu_consent.cpp) ----
    // Takes the waiting packages from g_modConsentHooks; while any waits,
    // the consent screen shows in place of the title.
    void askModConsent();
    // The player's LOAD (true) or SKIP (false) for the package on screen;
    // the next one follows, then the title.
    void answerConsent(bool load);

    // ---- World settings of a new world ----
    WorldConfig getWorldConfig() const;

    // ---- Input (ui/frontend/menu_input.cpp); cursor y from the top, as GLFW reports it ----
    void handleMouseButton(double x, double yTop, int button, int action);
    void handleCursor(double x, double yTop);
    void handleKey(int key, int action);
    void handleChar(unsigned codepoint);
    void handleScroll(double yOffset);
    // Opens the settings screen with its sliders showing the current settings.
    void openSettings();

    // Geometry shared by drawing and clicks.
    struct CreateGeometry {
        float X, Y, B, colLeft, colRight;
        float columnX(int entry) const { return entry < 7 ? colLeft : colRight; }
        float barY(int entry) const;
        int visibleConstructRows() const;
    };
    CreateGeometry createGeometry() const;
    // Settings screen: scroll range, track height, thumb height.
    float settingsScrollMax() const;
    // Maps between a settings slider (0..1) and its graphics setting.
    void applySetting(int s) const;
    float settingFromGlobals(int s) const;

    // Slider labels and value texts of the create-world screen.
    static std::string terrainLabel(int entry);
    static std::string structureLabel(int entry);
    std::string structureValueText(int entry) const;
    static const char* terrainHelp(int entry);

private:
    void drawTitle();
    void drawCreateWorld();
    void drawTerrainTab(const CreateGeometry& g);
    void drawDungeonsTab(const CreateGeometry& g);
    void drawStructuresTab(const CreateGeometry& g);
    void drawTerrainTooltip(const CreateGeometry& g);
    void drawMultiplayer();
    void drawLeftReason();
    void drawLoadWorld();
    void drawHostServer();
    void drawSettings();
    void drawSaveRow(const std::string& path, float t, bool selected);
    void drawConsent();
    MenuBatch& batch(MenuBatch::Kind kind);
    bool over(float x, float y, float w, float h) const;
    double caretClock = 0.0;

    bool targetClip = false;  // the settings screen's scroll band is in force
    float clipBottom = 0.0f, clipTop = 0.0f;
    void press(const MenuTarget& t, float x, float y, double yTop);
    void sliderPress(const PmBtn& r, float x, float& value, int id);
};

extern Menu* g_menu;
