// Wars between guilds: declaring them, guard kills, and the war step with its
// pressure, guard waves, end and spoils.
#include <algorithm>
#include <cstdlib>

#include "guilds/guild_registry.h"

namespace {
// Lowers a figure by `by`, never below 0.
void takeFrom(int32_t& figure, int32_t by) { figure = std::max(0, figure - by); }
// std::max needs both arguments of one type, so float figures such as influence get their own
// overload.
void takeFrom(float& figure, float by) { figure = std::max(0.0f, figure - by); }
}  // namespace

const char* warStatusLabel(uint8_t status) {
    switch (status) {
    case WAR_ACTIVE: return "ACTIVE";
    case WAR_ATTACKER_WON: return "VICTORY (attacker)";
    case WAR_DEFENDER_WON: return "VICTORY (defender)";
    // Any other value lands here, 1 for example.
    default: return "TREATY";
    }
}

// Returns an empty string when the war was added, otherwise the reason for the refusal. All checks
// run before the push, so a refused call leaves the list as it was.
std::string GuildManager::declareWar(const std::string& attackerId, const std::string& defenderId) {
    if (attackerId == defenderId) return "Cannot declare war on yourself.";
    if (!findById(attackerId)) return "Attacker guild not found.";
    if (!findById(defenderId)) return "Defender guild not found.";
    // Both directions are compared, since A against B is the same war as B against A. Finished
    // wars are passed over, so the same pair may declare again while the old war still lingers in
    // the list.
    for (const GuildWar& w : wars) {
        if (w.status != WAR_ACTIVE) continue;
        if ((w.attacker == attackerId && w.defender == defenderId) ||
            (w.attacker == defenderId && w.defender == attackerId))
            return "War already active between these guilds.";
    }
    // The other fields keep their defaults: score 0 in a skirmish with both clocks at 0, so the
    // first pressure step is due after 30 s and the first wave after 90 s.
    GuildWar w;
    w.attacker = attackerId;
    w.defender = defenderId;
    wars.push_back(std::move(w));
    return {};
}

// Moves only the score; the phase and the end of the war follow in the next tickWars. The clamp
// holds the score at 10 or -10 until then. A kill counts only when guard and killer belong to the
// two opposite sides of an active war.
void GuildManager::onGuardKilled(const std::string& guardGuildId, const std::string& killerGuildId) {
    // A neutral player fights for nobody.
    if (killerGuildId.empty()) return;
    for (GuildWar& w : wars) {
        if (w.status != WAR_ACTIVE) continue;
        if (w.defender == guardGuildId && w.attacker == killerGuildId)
            w.score = std::min(w.score + 1, WAR_WIN_SCORE);
        else if (w.attacker == guardGuildId && w.defender == killerGuildId)
            w.score = std::max(w.score - 1, -WAR_WIN_SCORE);
    }
}

// Takes each active war through a fixed order: end, phase, pressure, waves. A war that ends skips
// the rest, and the finished ones are removed after the loop so that no index shifts during it.
void GuildManager::tickWars(float dt, const SpawnGuards& spawnGuards) {
    // The handlers may add wars or guilds and so move both vectors: the war is
    // always reached by its index and a guild looked up again after a call.
    for (size_t i = 0; i < wars.size(); ++i) {
        if (wars[i].status != WAR_ACTIVE) {
            // A finished war's clock runs only toward its leaving.
            wars[i].endedTimer += dt;
            continue;
        }
        wars[i].waveTimer += dt;
        wars[i].pressureTimer += dt;
        // Copies, because references into the vector would dangle once a handler makes it grow.
        const std::string attackerId = wars[i].attacker;
        const std::string defenderId = wars[i].defender;
        auto nameOf = [this](const std::string& id, const char* fallback) {
            const Guild* g = findById(id);
            return g ? g->name : std::string(fallback);
        };
        auto announce = [this, i](const std::string& message) {
            // The handler gets a copy of the war, which stays valid even if it adds to the list.
            const GuildWar snapshot = wars[i];
            onWarEvent(snapshot, message);
        };
        // Read once, so a score changed by a handler during this step counts from the next tick.
        const int32_t score = wars[i].score;
        const int32_t m = std::abs(score);

        // The end of the war.
        if (m >= WAR_WIN_SCORE) {
            // The siege is announced while the status is still WAR_ACTIVE; the second announcement
            // below carries the outcome in its snapshot.
            wars[i].phase = 2;
            announce("SIEGE! " + nameOf(attackerId, "Attacker") + " is storming " + nameOf(defenderId, "Defender") +
                     "'s gates!");
            const bool attackerWon = score > 0;
            wars[i].status = attackerWon ? WAR_ATTACKER_WON : WAR_DEFENDER_WON;
            wars[i].endedTimer = 0.0f;
            // A side may no longer be found by its id; the war ends all the same, without that
            // side's loss or gain. A loser with 100 wealth ends at 0, not at -50.
            if (Guild* loser = findById(attackerWon ? defenderId : attackerId)) {
                takeFrom(loser->wealth, 150);
                takeFrom(loser->food, 30);
                takeFrom(loser->influence, 50.0f);
                loser->warPressure = false;
            }
            if (Guild* winner = findById(attackerWon ? attackerId : defenderId)) winner->influence += 40.0f;
            announce(attackerWon ? nameOf(attackerId, "Attacker") + " wins the war!"
                                 : nameOf(defenderId, "Defender") + " repels the war!");
            continue;
        }

        // The phase follows the score; only a rise to battle is announced.
        const uint8_t phase = m >= WAR_BATTLE_SCORE ? 1 : 0;
        // A score falling from 5 to 4 returns the war to a skirmish in silence, and a new rise to
        // 5 is announced again. The phase is stored first so that the snapshot shows it.
        if (phase != wars[i].phase) {
            wars[i].phase = phase;
            if (phase == 1)
                announce("War escalates! " + nameOf(attackerId, "Attacker") + " vs " +
                         nameOf(defenderId, "Defender") + " \u2014 Pitched Battle!");
        }

        // The guild behind pays for it.
        if (wars[i].pressureTimer >= WAR_PRESSURE_SECONDS) {
            // The clock restarts from 0 without keeping a remainder, so a long dt gives one step
            // at most. It restarts on a tied score too, which costs neither side anything.
            wars[i].pressureTimer = 0.0f;
            if (score != 0) {
                // With a score of -6 the attacker is behind in a pitched battle and loses 4 food
                // and 10 wealth.
                const std::string& behindId = score > 0 ? defenderId : attackerId;
                const std::string& aheadId = score > 0 ? attackerId : defenderId;
                if (Guild* behind = findById(behindId)) {
                    takeFrom(behind->food, phase == 1 ? 4 : 2);
                    takeFrom(behind->wealth, phase == 1 ? 10 : 5);
                    behind->warPressure = true;
                }
                if (Guild* ahead = findById(aheadId)) ahead->warPressure = false;
            }
        }

        // Guard waves around both villages.
        const float interval = phase == 1 ? WAR_BATTLE_WAVE_SECONDS : WAR_SKIRMISH_WAVE_SECONDS;
        // The interval follows the current phase: a war that rises to battle with 60 s on its wave
        // clock sends a wave in the same tick, since 60 is past 45.
        if (wars[i].waveTimer >= interval) {
            wars[i].waveTimer = 0.0f;
            const int rank = phase == 1 ? 2 : 1;
            const int times = phase == 1 ? 2 : 1;
            // Looks the guild up on each call, because the spawn callback may have moved the
            // guilds. A village centre of exactly zero counts as not set and gives way to the
            // fallback.
            auto spawnFor = [&](const std::string& id, glm::vec3 fallback) {
                const Guild* g = findById(id);
                if (!g) return;
                glm::vec3 at = g->villageCenter == glm::vec3(0.0f) ? fallback : g->villageCenter;
                // The double remainder keeps the offset within -8 to 7 even for a negative draw:
                // -3 gives 13, then 5. Both draws happen whether or not there is a callback, so
                // the sequence of draws does not depend on it.
                at.x += static_cast<float>(((draw() % 16) + 16) % 16 - 8);
                at.z += static_cast<float>(((draw() % 16) + 16) % 16 - 8);
                if (spawnGuards) spawnGuards(id, at, rank);
            };
            for (int t = 0; t < times; ++t) {
                spawnFor(attackerId, glm::vec3(0.0f, 70.0f, 0.0f));
                spawnFor(defenderId, glm::vec3(8.0f, 70.0f, 8.0f));
            }
            // Announced only when a wave falls due at exactly 5 or -5, which is why the text can
            // name the fixed score; at 6 the wave comes without it.
            if ((score == WAR_BATTLE_SCORE || score == -WAR_BATTLE_SCORE)) {
                const Guild* leader = findById(score > 0 ? attackerId : defenderId);
                announce((leader ? leader->name : std::string("?")) + " is pushing forward! (" +
                         std::to_string(WAR_BATTLE_SCORE) + "/10)");
            }
        }
    }
    std::erase_if(wars, [](const GuildWar& w) {
        return w.status != WAR_ACTIVE && w.endedTimer >= WAR_ENDED_LINGER_SECONDS;
    });
}
