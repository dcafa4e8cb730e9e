// A mod's playSound plays the named one-shot through the sound manager, on
// OpenAL Soft's null backend.
#include <gtest/gtest.h>

#include "mods/mod_loader.h"
#include "environment/sound/engine_support.h"

// Each name goes through the static playSound entry point, and the recorder's list of one-shots
// shows which buffer, if any, the sound manager started for it.
TEST(ModSound, NamedSoundsPlayTheirBuffersAndOtherNamesNothing) {
    useDrivers("null");
    SoundManager& sm = *SoundManager::get();
    Recorder rec;
    startRecordedEngine(sm, rec);
    ASSERT_TRUE(sm.initialised);
    struct Case {
        const char* name;
        std::vector<ALuint> buffers;  // any of these; empty: nothing plays
    } cases[] = {
        {"break", {sm.breakSounds.begin(), sm.breakSounds.end()}},
        {"place", {sm.placeSounds.begin(), sm.placeSounds.end()}},
        {"splash", {sm.splashSound}},
        {"eat", {sm.eatClick}},
        {"jump", {sm.jumpSound}},
        {"lava", {sm.lavaSound}},
        {"explosion", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        // Both resets keep a case's count to its own shots: a shot left from "break" would make
        // "place" see two.
        stopOneShots(sm);
        rec.shots.clear();
        ModLoader::s_playSound(c.name, 1.0f, 2.0f, 3.0f);
        if (c.buffers.empty()) {
            EXPECT_TRUE(rec.shots.empty()) << (c.name ? c.name : "(null)");
            continue;
        }
        // Stops here on an empty list, since the next line reads shots[0].
        ASSERT_EQ(rec.shots.size(), 1u) << c.name;
        // Membership is enough: "break" and "place" list a whole set, and any one of its buffers
        // may play.
        EXPECT_NE(std::find(c.buffers.begin(), c.buffers.end(), rec.shots[0].buffer), c.buffers.end()) << c.name;
    }
    // The hook is cleared while rec, a local, still exists.
    sm.onOneShot = nullptr;
    sm.cleanup();
}
