#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame_probe.h"
#include "ui/frontend/menu.h"
#include "ui/frontend/mod_consent_hooks.h"

// The consent screen ahead of the title at 1280 x 720: what it says, where its
// two buttons are, and what a press on each tells the mod loader's slot.

namespace {
constexpr int W = 1280, MENU_CONSENT_H = 720;

// Fills the consent slot with a list of its own and records every answer.
struct FakeLoader {
    std::vector<WaitingModPackage> waiting;
    std::vector<std::pair<std::string, bool>> answers;
    explicit FakeLoader(std::vector<WaitingModPackage> w) : waiting(std::move(w)) {
        g_modConsentHooks.waiting = [this] { return waiting; };
        g_modConsentHooks.answer = [this](const std::string& path, bool load) { answers.push_back({path, load}); };
    }
    ~FakeLoader() { g_modConsentHooks = ModConsentHooks{}; }
};

void consentBuilt(Menu& m) {
    m.mouseX = m.mouseY = -100;  // nothing hovered
    m.buildFrame(W, MENU_CONSENT_H, 0.0);
}
bool shows(const Menu& m, const std::string& text) { return !findText(m, text).empty(); }
void consentClick(Menu& m, float x, float yUp) {
    m.handleMouseButton(x, MENU_CONSENT_H - yUp, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    m.handleMouseButton(x, MENU_CONSENT_H - yUp, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
}
// The button centres: LOAD 430..630, SKIP 650..850, both 200..250 from the bottom.
void clickLoad(Menu& m) { consentClick(m, 530, 225); }
void clickSkip(Menu& m) { consentClick(m, 750, 225); }
}  // namespace

TEST(MenuConsent, ScreenShowsTheNameTheWarningAndTwoButtons) {
    FakeLoader fake({{"good", "/m/good"}, {"second", "/m/second"}});
    Menu m;
    m.askModConsent();
    ASSERT_EQ(m.screen, Menu::CONSENT);
    consentBuilt(m);
    const struct {
        const char* text;
        float x, y, scale;
    } texts[] = {
        {"NEW MOD FROM THE WORKSHOP", 340, 570, 3},
        {"good", 576, 490, 4},
        {"MOD 1 OF 2", 580, 452, 1.5f},
        {"A mod runs as part of the game, with all your rights:", 216, 390, 2},
        {"it can read, change or delete your files.", 312, 358, 2},
        {"Load it only if you trust where it came from.", 280, 316, 2},
        {"LOAD", 498, 217, 2},
        {"SKIP", 718, 217, 2},
        {"SKIP: not loaded now, asked again at the next start.", 328, 150, 1.5f},
    };
    for (const auto& t : texts) {
        const auto hits = findText(m, t.text);
        ASSERT_FALSE(hits.empty()) << t.text;
        bool found = false;
        for (const TextHit& h : hits) found |= near(h.x, t.x) && near(h.y, t.y) && near(h.scale, t.scale);
        EXPECT_TRUE(found) << t.text << " first at " << hits[0].x << ", " << hits[0].y << " scale " << hits[0].scale;
    }
    const auto qs = plainQuads(m);
    EXPECT_TRUE(findQuad(qs, 430, 200, 200, 50).has_value()) << "the LOAD button's face";
    EXPECT_TRUE(findQuad(qs, 650, 200, 200, 50).has_value()) << "the SKIP button's face";
    // The title's buttons are not there to be pressed behind it.
    EXPECT_FALSE(shows(m, "PLAY"));
    ASSERT_EQ(m.targets.size(), 2u);
    EXPECT_EQ(m.targets[0].control, MenuControl::ConsentLoad);
    EXPECT_EQ(m.targets[1].control, MenuControl::ConsentSkip);

    // One package waiting: no count; a name wider than the window is cut short.
    FakeLoader one(std::vector<WaitingModPackage>{{std::string(60, 'N'), "/m/n"}});
    Menu n;
    n.askModConsent();
    consentBuilt(n);
    EXPECT_FALSE(shows(n, "OF"));
    EXPECT_TRUE(shows(n, std::string(34, 'N') + "..."));
    EXPECT_FALSE(shows(n, std::string(35, 'N')));
}

TEST(MenuConsent, LoadAndSkipAnswerThePackageOnScreenThenTheTitleFollows) {
    FakeLoader fake({{"good", "/m/good"}, {"second", "/m/second"}});
    Menu m;
    m.askModConsent();
    clickLoad(m);
    EXPECT_EQ(fake.answers, (std::vector<std::pair<std::string, bool>>{{"/m/good", true}}));
    ASSERT_EQ(m.screen, Menu::CONSENT);
    consentBuilt(m);
    EXPECT_TRUE(shows(m, "second"));
    EXPECT_TRUE(shows(m, "MOD 2 OF 2"));
    EXPECT_FALSE(shows(m, "good"));

    clickSkip(m);
    EXPECT_EQ(fake.answers,
              (std::vector<std::pair<std::string, bool>>{{"/m/good", true}, {"/m/second", false}}));
    EXPECT_EQ(m.screen, Menu::TITLE);
    EXPECT_FALSE(m.finished);
    // The title is live at once: PLAY takes the next click.
    consentClick(m, 640, 492);
    EXPECT_EQ(m.screen, Menu::CREATE);
    EXPECT_EQ(fake.answers.size(), 2u);
}

TEST(MenuConsent, EscapeSkipsOnePackageAndNothingWaitingShowsTheTitle) {
    FakeLoader fake({{"a", "/m/a"}, {"b", "/m/b"}});
    Menu m;
    m.askModConsent();
    m.handleKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    m.handleKey(GLFW_KEY_ESCAPE, GLFW_REPEAT);  // a held key answers no more
    EXPECT_EQ(fake.answers, (std::vector<std::pair<std::string, bool>>{{"/m/a", false}}));
    EXPECT_EQ(m.screen, Menu::CONSENT);
    EXPECT_FALSE(m.quitRequested);
    clickSkip(m);
    EXPECT_EQ(m.screen, Menu::TITLE);

    // A press between the buttons answers nothing.
    FakeLoader again(std::vector<WaitingModPackage>{{"a", "/m/a"}});
    Menu g;
    g.askModConsent();
    consentClick(g, 640, 225);
    EXPECT_TRUE(again.answers.empty());
    EXPECT_EQ(g.screen, Menu::CONSENT);

    FakeLoader none(std::vector<WaitingModPackage>{});
    Menu t;
    t.askModConsent();
    EXPECT_EQ(t.screen, Menu::TITLE);
    g_modConsentHooks = ModConsentHooks{};  // an empty slot: no consent screen either
    Menu e;
    e.askModConsent();
    EXPECT_EQ(e.screen, Menu::TITLE);
}
