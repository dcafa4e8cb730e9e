/*
 * Turns the distance from the world's origin into a danger tier from 0 to 5 and tells the player
 * when that tier changes. The last tier is kept between calls, so staying inside one ring stays
 * silent.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "app/environment/weather_step.h"
#include "core/notices.h"

namespace {
int s_lastDangerTier = 0;

constexpr const char* ZONE_NAMES[6] = {"", "Borderlands", "Wildlands", "Deep Wilds", "The Abyss", "End of the World"};
constexpr float ZONE_R[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.7f, 0.9f};
constexpr float ZONE_G[6] = {0.0f, 0.8f, 0.5f, 0.2f, 0.1f, 0.1f};
constexpr float ZONE_B[6] = {0.0f, 0.3f, 0.1f, 0.1f, 0.9f, 0.3f};
}  // namespace

int dangerTierAt(float x, float z) {
    // In double, so a far-flung position cannot overflow the squares.
    const double d = std::sqrt(static_cast<double>(x) * x + static_cast<double>(z) * z) * 0.000625;
    // Written as a negation so that NaN also lands in tier 5 instead of reaching the cast. A
    // distance of 4000 gives 2.5, hence tier 2.
    if (!(d < 5.0)) return 5;
    return static_cast<int>(d);
}

void noteDangerRegion(float x, float z) {
    const int tier = dangerTierAt(x, z);
    if (tier == s_lastDangerTier) return;
    if (tier >= 1) {
        const std::string text = tier > s_lastDangerTier ? std::string("Entering: ") + ZONE_NAMES[tier]
                                                         : std::string("Leaving: ") + ZONE_NAMES[s_lastDangerTier];
        // The colour is that of the tier entered, even when the text names the one left.
        notifyFront(text, 5.0f, ZONE_R[tier], ZONE_G[tier], ZONE_B[tier]);
    } else {
        notifyFront("Returned to safe lands.", 4.0f, 0.4f, 0.9f, 0.4f);
    }
    s_lastDangerTier = tier;
}

void resetDangerRegion() { s_lastDangerTier = 0; }
