#pragma once
#include <string>
#include <vector>

#include "ui/workshop/workshop_results.h"

// One thing a workshop frame draws, in drawing order. Frames are built as a
// list of these without touching GL, then flushed in order, one draw call for
// each rectangle and each text.
struct SaDraw {
    enum Kind { Rect, Text, BlendOn, BlendOff, ScissorOn, ScissorOff };
    Kind kind = Rect;
    float x = 0, y = 0, w = 0, h = 0;  // Rect and ScissorOn: the box; Text: the pen's start (w, h unused)
    float color[4] = {1, 1, 1, 1};
    std::string text;                   // Text
    float scale = 2.0f;                 // Text: glyphs of 8 * scale pixels
    const char* tag = nullptr;          // a control's rectangle: what it is ("ENTER WORLD", "name field", ...)
};

// The line beside the tabs over a list the server did not give: the samples
// shown when it cannot be reached.
inline constexpr const char* SA_SAMPLE_FEED_LINE = "Offline: sample posts, the workshop server could not be reached";
inline constexpr const char* SA_SAMPLE_MODS_LINE = "Offline: sample mods, the workshop server could not be reached";

// The sentinel that stands in the password field for the remembered password.
inline constexpr const char* SA_KNOWN_PASSWORD = "$$KNOWN$$";

// Where the local account is kept: HOME + "/.config/Brackenhold/player.json",
// or "./player.json" when HOME is not set. Nothing is created here: the folder
// is made when a login writes the file.
std::string credPath();
// The credentials file's four lines for a name and a password hash.
std::string credentialsFileText(const std::string& name, const std::string& hash);

// The two panels' places for a w x h framebuffer, as drawn and as clicked.
struct SaLoginBox {
    float px, py;  // lower-left corner of the 400 x 280 login panel
};
SaLoginBox saLoginBox(int w, int h);
struct SaArenaBox {
    float pw, ph, ox, oy, top, right;  // the arena panel: size, lower-left corner, top and right edges
};
SaArenaBox saArenaBox(int w, int h);

// The workshop screen shown after the window opens and before the main menu:
// a title card (page 0), the login page (1) and the arena page (2) with the
// news feed and the mod browser. The application shell owns the object,
// publishes it as g_socialArena while the screen runs, creates its GL objects
// (initGL), builds and flushes a frame each loop (buildFrame, flushFrame) and,
// when `finished` is set, takes `loggedInName` as the player's name.
//
// Coordinates are framebuffer pixels with the origin at the bottom-left.
class SocialArena {
public:
    int page = 0;              // 0 title card, 1 login, 2 arena
    bool finished = false;
    float introTime = 0.0f;    // seconds the title card has been shown
    std::string username;      // at most 24 characters
    std::string password;      // at most 64 characters
    std::string savedHash;     // the remembered account
    std::string savedUsername;
    bool hasSavedAccount = false;
    bool usingSavedPassword = false;  // the password field holds SA_KNOWN_PASSWORD from loadCredentials
    int focus = 0;             // 0 user name, 1 password
    std::string status;        // the login page's red line; empty for none
    int tab = 0;               // 0 news feed, 1 mods
    int feedScroll = 0;
    int modScroll = 0;
    std::vector<FeedEntry> feed;
    std::vector<ModEntry> mods;
    bool feedLoaded = false;
    bool modsLoaded = false;
    bool feedIsSample = false;   // the feed shown is the offline sample
    bool modsAreSample = false;  // the mods shown are the offline samples
    int hoverMod = -1;         // the DOWNLOAD button under the cursor in the last built frame (drawn lit)
    double mouseX = 0, mouseY = 0;  // window pixels, y from the top
    int screenW = 1280, screenH = 720;
    std::string loggedInName;  // the successful login's name, or "Player" after ESC
    unsigned program = 0, fontTex = 0, vao = 0, vbo = 0;

    // The last built frame.
    std::vector<SaDraw> frame;

    // ---- the local account ----
    // Reads the remembered account; the page then opens pre-filled.
    void loadCredentials();
    // Checks the fields; on success names the player, remembers the account
    // (rewriting the credentials file) and returns true. Otherwise `status`
    // says why.
    bool tryLogin();

    // ---- input (GLFW's values; the callbacks read the cursor and pass it) ----
    void handleKey(int key, int action);
    void handleChar(unsigned codepoint);
    void handleScroll(double yOffset);
    void handleCursor(double x, double y);
    void handleMouseButton(int button, int action, double cursorX, double cursorY);

    // ---- frame building (no GL) ----
    // Stores the size, advances the title card by dt (at most 0.1 s) on page
    // 0, and builds the page's frame.
    void buildFrame(int w, int h, float dt);
    void drawTitleCard(int w, int h, float dt);
    void drawLogin(int w, int h);
    void drawArena(int w, int h);

    void drawRect(float x, float y, float w, float h, float r, float g, float b, float a = 1.0f,
                  const char* tag = nullptr);
    void drawText(const std::string& text, float x, float y, float scale, float r, float g, float b, float a);
    void drawText(const std::string& text, float x, float y, float r, float g, float b, float a) {
        drawText(text, x, y, 2.0f, r, g, b, a);
    }
    void drawButton(const std::string& label, float x, float y, float w, float h, float r, float g, float b);
    void drawTextField(const std::string& text, float x, float y, bool focused, bool masked, const char* tag);

    // ---- GL (main thread, context current) ----
    void initGL();
    void flushFrame();
    void cleanupGL();

private:
    void enterArena();
    void leave();
    void blend(bool on);
    void takeOverResults();
    void drawFeed(float ox, float pw, float ph);
    void drawMods(float ox, float ph, float cright);
    // The mod whose DOWNLOAD button holds the point (window pixels, y from
    // the bottom), or -1: only a mod that can still be fetched answers.
    int modButtonAt(double x, double y) const;
};

// The vertices (8 floats each, PM layout) of a rectangle and of a text as
// drawText lays it out: two triangles each, glyph u from (c - 32) * 8 / 768,
// v = 1 at the bottom edge.
std::vector<float> saRectVertices(const SaDraw& d);
std::vector<float> saTextVertices(const SaDraw& d);
