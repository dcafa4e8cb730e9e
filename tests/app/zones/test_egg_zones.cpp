/*
 * Checks that stepEggZones drifts the active zones and sets the sound manager's inEggZone flag
 * from the player's position, using the shared egg and sound managers.
 */
#include <gtest/gtest.h>

#include "environment/zones/egg_zones.h"
#include "environment/sound/sound_manager.h"
#include "world/easter_eggs.h"

namespace {

TEST(EggZones, DriftAndTheMusicFollowsThePlayerInAndOut) {
    EasterEggManager& eggs = EasterEggManager::get();
    eggs.clear();
    EasterEggManager::WeirdZone z;
    z.centre = {0.0f, 70.0f, 0.0f};
    z.radius = 5.0f;
    z.drift = {1.0f, 0.0f, 0.0f};
    eggs.zones.push_back(z);
    EasterEggManager::WeirdZone off = z;
    off.active = false;
    off.centre = {100.0f, 70.0f, 0.0f};
    eggs.zones.push_back(off);
    SoundManager& sound = *SoundManager::get();
    sound.inEggZone = false;

    const glm::vec3 far{20.0f, 70.0f, 0.0f};
    stepEggZones(2.0f, &far);  // the zone drifts 2 blocks toward +x
    // 0 + 1 x 2 seconds = 2.
    EXPECT_FLOAT_EQ(eggs.zones[0].centre.x, 2.0f);
    EXPECT_FLOAT_EQ(eggs.zones[1].centre.x, 100.0f) << "an inactive zone stays";
    EXPECT_FALSE(sound.inEggZone);

    // Measured from the old centre at 0 this would be 6.5, outside the radius of 5, so the drifted
    // centre must be used.
    const glm::vec3 near{6.5f, 70.0f, 0.0f};  // 4.5 from the centre
    stepEggZones(0.0f, &near);
    EXPECT_TRUE(sound.inEggZone);
    stepEggZones(0.0f, nullptr);  // no camera: the state stays
    EXPECT_TRUE(sound.inEggZone);
    // The exact centre of the inactive zone, which must still count as outside.
    const glm::vec3 byInactive{100.0f, 70.0f, 0.0f};
    stepEggZones(0.0f, &byInactive);
    EXPECT_FALSE(sound.inEggZone);
    eggs.clear();
}

}  // namespace
