/*
 * Captures what a panel draws and empties the social state around each test. A draw function given
 * recordFlush adds one entry per flush to a shared list, which allTexts and allBoxes decode in
 * drawing order. The list grows until it is cleared, so a test clears it before the draw it wants
 * to inspect.
 */
#pragma once
// The roster and the guild panels through the game's start-up wiring,
// headless: drawing read back from the flushed vertex lists, presses through
// the click list and keys through the key callback.
#include <string>
#include <vector>

#include "app/social_panels_wiring.h"
#include "core/hud_pass_hooks.h"
#include "guilds/block_perms.h"
#include "guilds/guild_registry.h"
#include "ui/hud/hud_probe.h"
#include "net/leaderboard.h"
#include "input/use/use_fixture.h"

// Each flush of a panel, in order.
struct Flushed {
    std::vector<float> rects, glyphs;
};
inline std::vector<Flushed>& flushes() {
    static std::vector<Flushed> f;
    return f;
}
inline void recordFlush(const std::vector<float>& rects, const std::vector<float>& glyphs, int, int) {
    flushes().push_back({rects, glyphs});
}
inline std::vector<Text> allTexts() {
    std::vector<Text> out;
    for (const Flushed& f : flushes())
        for (const Text& t : textsOf(f.glyphs)) out.push_back(t);
    return out;
}
inline std::vector<Box> allBoxes() {
    std::vector<Box> out;
    for (const Flushed& f : flushes())
        for (const Box& b : boxesOf(f.rects)) out.push_back(b);
    return out;
}
// The result points into bs, so the vector must outlive it; nullptr means no match.
inline const Box* findBox(const std::vector<Box>& bs, float x, float y, float w, float h) {
    for (const Box& b : bs)
        if (near(b.x, x) && near(b.y, y) && near(b.w, w) && near(b.h, h)) return &b;
    return nullptr;
}

struct SocialGame : UseGame {
    void SetUp() override {
        UseGame::SetUp();
        installSocialPanels();
        flushes().clear();
        // The registries outlive a test, so each is replaced or cleared here.
        GuildManager::get() = GuildManager{};
        BlockPermManager::get().clear();
        g_leaderboard = Leaderboard{};
        Network::get().remotePlayers.clear();
        g_guildHQOpen = g_guildCreateOpen = g_guildCreateEditing = g_guildHQIsOwner = false;
        g_guildCreateName.clear();
        g_rosterOpen = false;
    }
    void TearDown() override {
        g_guildHQOpen = g_guildCreateOpen = g_guildCreateEditing = g_guildHQIsOwner = false;
        g_guildCreateName.clear();
        GuildManager::get() = GuildManager{};
        BlockPermManager::get().clear();
        g_leaderboard = Leaderboard{};
        Network::get().remotePlayers.clear();
        flushes().clear();
        UseGame::TearDown();
    }
    // Presses the middle of a button. Boxes have y upward and clicks have it downward, hence 720
    // minus y, which fits a window 720 high.
    void press(const PmBtn& b) { click(0, 1, b.x + b.w / 2, 720 - (b.y + b.h / 2)); }
};
