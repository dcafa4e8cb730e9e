#pragma once
// The eight scuttling legs of the Scorpion and the Crab. Each leg fans out
// about y, then lifts about its own length on its own clock; the lift has the
// same sign on both sides, so equal clocks rock the body side to side.
#include <cmath>
#include <vector>

#include "npc/npc.h"
#include "render/creatures/builder_kit.h"

struct EightLegs {
    float hipX, hipY, frontZ, stepZ;                           // hip of leg i: (s hipX, hipY, frontZ - stepZ i)
    float fan;                                                 // outward turn about y, s fan
    float liftAmp, liftRate;                                   // lift a = liftAmp sin(liftRate phase + legPhase[k])
    float kneeX;                                               // the lower leg hangs at s kneeX in the leg frame
    float kneeBend;                                            // and turns back by kneeBend a
    glm::vec3 upperCentre, upperSize, lowerCentre, lowerSize;  // centres at +x; x mirrors with s
    glm::vec3 upperColour, lowerColour;
};

// The -x legs first, front to back on legPhase 4..7, then the +x legs on 0..3.
inline void pushEightLegs(std::vector<float>& out, const NPC& npc, const glm::mat4& M, float phase,
                          const EightLegs& e) {
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i) {
            const float a = e.liftAmp * std::sin(e.liftRate * phase + npc.legPhase[(s < 0 ? 4 : 0) + i]);
            const glm::mat4 L =
                Rz(Ry(T(M, s * e.hipX, e.hipY, e.frontZ - e.stepZ * static_cast<float>(i)), s * e.fan), a);
            const glm::vec3 mirror(s, 1.0f, 1.0f);
            box(out, L, e.upperCentre * mirror, e.upperSize, e.upperColour);
            box(out, Rz(T(L, s * e.kneeX, 0, 0), -e.kneeBend * a), e.lowerCentre * mirror, e.lowerSize, e.lowerColour);
        }
}
