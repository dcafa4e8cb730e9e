#pragma once
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/temp_home.h"
#include "ui/workshop/social_arena.h"
#include "ui/workshop/workshop_results.h"

// A workshop test: a HOME of its own (so no login touches the real one), and
// the published results and server hooks emptied before and after.
class WorkshopTest : public ::testing::Test {
protected:
    TempHome home{"dm_workshop_"};
    std::vector<std::string> serverCalls;

    void SetUp() override { clearShared(); }
    void TearDown() override { clearShared(); }

    static void clearShared() {
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        g_fetchedFeed.clear();
        g_feedReady = false;
        g_feedIsSample = false;
        g_fetchedMods.clear();
        g_modsReady = false;
        g_modsAreSample = false;
        g_dlUpdates.clear();
        g_workshopServerHooks = WorkshopServerHooks{};
    }

    // Records what the screen asks of the workshop server.
    void recordServerCalls() {
        g_workshopServerHooks.fetchFeed = [this] { serverCalls.push_back("feed"); };
        g_workshopServerHooks.fetchMods = [this] { serverCalls.push_back("mods"); };
        g_workshopServerHooks.downloadMod = [this](SocialArena&, int i) {
            serverCalls.push_back("download " + std::to_string(i));
        };
    }

    // As the fetch threads publish; `samples`: the server gave nothing usable.
    static void publish(std::vector<FeedEntry> feed, std::vector<ModEntry> mods, bool samples = false) {
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        g_fetchedFeed = std::move(feed);
        g_feedIsSample = samples;
        g_feedReady = true;
        g_fetchedMods = std::move(mods);
        g_modsAreSample = samples;
        g_modsReady = true;
    }
};

// The drawn items with this tag (and, when given, this text).
inline std::vector<SaDraw> tagged(const SocialArena& a, const std::string& tag, const std::string& text = "") {
    std::vector<SaDraw> out;
    for (const SaDraw& d : a.frame)
        if (d.tag && tag == d.tag && (text.empty() || d.text == text)) out.push_back(d);
    return out;
}

// The texts drawn, with this text exactly.
inline std::vector<SaDraw> textsOf(const SocialArena& a, const std::string& text) {
    std::vector<SaDraw> out;
    for (const SaDraw& d : a.frame)
        if (d.kind == SaDraw::Text && d.text == text) out.push_back(d);
    return out;
}

inline std::vector<FeedEntry> posts(int n) {
    std::vector<FeedEntry> v;
    for (int i = 0; i < n; ++i) v.push_back({"author" + std::to_string(i), "post " + std::to_string(i)});
    return v;
}

inline std::vector<ModEntry> modList(std::vector<int> states) {
    std::vector<ModEntry> v;
    for (size_t i = 0; i < states.size(); ++i) {
        ModEntry m;
        m.title = "Mod " + std::to_string(i);
        m.state = states[i];
        v.push_back(m);
    }
    return v;
}
