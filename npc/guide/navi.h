#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/npc_types.h"

class NPCManager;
struct NPC;

// One mote of the guide's dust. A mote born with life = max life = L lasts
// L * L seconds (its life falls by dt / max life).
struct NaviDust {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};  // units per second
    float life = 0.0f;
    float maxLife = 0.0f;
    float spare = 0.0f;
    glm::vec3 tint{1.0f};
    float size = 0.0f;    // half-extent of its square
    bool drift = false;   // sinks, sways and grows; else flies straight
};

// The small glowing guide beside the player's view. It idles near a resting
// point ahead, above and to the right of the eye, now and then flies to a
// creature the player looks toward, hovers over it while a readout shows its
// name, level and disposition, and flies back. Its colour shows a mood;
// tricks (motion, colour and flap patterns) play on the shell's events.
// Its drawing (render/navi) reads this state.
class Navi {
public:
    // 0 idle, 1 seeking a creature, 2 inspecting it, 3 returning.
    int mode = 0;
    // 0 calm, 1 curious, 2 alarmed, 3 friendly.
    int mood = 0;
    float modeTimer = 0.0f;   // seconds in the current mode
    float scanTimer = 0.0f;   // the idle guide looks for a creature past 12
    glm::vec3 position{0.0f, 70.0f, 0.0f};     // body centre, without trick offset and bob
    glm::vec3 targetPoint{0.0f, 70.0f, 0.0f};  // last steering target while idle or seeking
    NpcId target = NO_NPC;                     // the creature sought or inspected
    std::string nameLabel, levelLabel, dispositionLabel;
    bool targetHostile = false;
    float readoutTimer = 0.0f;  // seconds the readout stays up

    float wingPhase = 0.0f, sparePhase = 0.0f, bobPhase = 0.0f, swayPhase = 0.0f, pulsePhase = 0.0f,
          rayPhase = 0.0f, shimmerPhase = 0.0f;
    glm::vec3 color{0.2f, 0.6f, 1.0f};
    glm::vec3 facing{0.0f, 0.0f, 1.0f};  // smoothed direction of travel
    float bank = 0.0f;
    float pitch = 0.0f;  // within -0.35..0.35

    std::vector<NaviDust> dust;
    float dustAccumulator = 0.0f;  // seconds of emission owed

    int trick = 0;  // 0 none, 1..11
    float trickTimeLeft = 0.0f;
    float trickDuration = 0.0f;
    float trickElapsed = 0.0f;
    bool burstPending = false;
    glm::vec3 trickOffset{0.0f};
    // Trick 3's white flash is laid over the colour for one frame at a time:
    // the colour under it, taken back at the next update.
    glm::vec3 flashBase{0.0f};
    bool flashShown = false;

    glm::vec3 anchor{0.0f};  // the resting point, recomputed every frame
    glm::vec3 wanderOffset{0.0f}, wanderGoal{0.0f};
    float wanderTimer = 0.0f, wanderInterval = 0.8f;
    float clock = 0.0f;

    // The last usable horizontal directions: looking straight up or down, or
    // a facing with no horizontal part, keeps these instead of dividing by 0.
    glm::vec3 viewSide{-1.0f, 0.0f, 0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};

    Navi() = default;
    Navi(const Navi&) = delete;
    Navi& operator=(const Navi&) = delete;

    // One frame, given dt, the player's eye and unit look direction, and the
    // NPCs it may inspect.
    void update(float dt, const glm::vec3& eye, const glm::vec3& look, const NPCManager& npcs);
    // Starts trick `id` for `seconds`, replacing a running one; the next
    // update bursts sparks.
    void startTrick(int id, float seconds);

private:
    void stepPhases(float dt);
    void stepMood(float dt);
    void stepTrick(float dt);
    void stepAnchor(const glm::vec3& eye, const glm::vec3& look);
    void emitDust(float dt);
    void stepDust(float dt);
    void stepMode(float dt, const glm::vec3& eye, const glm::vec3& look, const NPCManager& npcs);
    void stepOrientation(float dt, const glm::vec3& moved);
    void setMode(int m);
    void idle(float dt, const glm::vec3& eye, const glm::vec3& look, const NPCManager& npcs);
    void seek(float dt, const NPCManager& npcs);
    void inspect(float dt, const NPCManager& npcs);
    void returnHome(float dt);
};

// The creature an idle scan chooses: among live NPCs 3 to 25 blocks from the
// eye within 60 degrees of the look direction, the highest (30 - d) * cos;
// the first of equals. NO_NPC when none.
NpcId naviScan(const NPCManager& npcs, const glm::vec3& eye, const glm::vec3& look);

// The readout's three lines for an NPC: its own name, else its kind's
// display name, else "Unknown"; "LV." and the level; "HOSTILE" for a hostile
// kind unless it is a player's companion, else "FRIENDLY".
struct NaviLabels {
    std::string name, level, disposition;
    bool hostile = false;
};
NaviLabels naviLabels(const NPC& npc);
