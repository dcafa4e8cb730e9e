#pragma once
#include <vector>

#include <glm/glm.hpp>

class NPCManager;
struct NPC;
struct ArmorVisuals;

// The drawing half of the creatures: the NPC pass, the single-creature
// preview, player figures, vehicles, shadows, combat particles and popups.
// It keeps the light the creatures are drawn in and the batches reused from
// frame to frame, and reads the manager's NPCs; the pass writes back only
// what drawing leaves on them (the level-up glow's tint, the foot dust of a
// charge) and the popups' clock. The character programs live in
// render/creatures/box_draw_gl.cpp, one set per GL context.
class CreatureRenderer {
public:
    explicit CreatureRenderer(NPCManager& npcs) : manager(npcs) {}
    CreatureRenderer(const CreatureRenderer&) = delete;
    CreatureRenderer& operator=(const CreatureRenderer&) = delete;

    NPCManager& manager;
    // The sun and the ambient light every batch is lit by.
    glm::vec3 sunDir{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{1.0f, 1.0f, 1.0f};
    float ambient = 0.4f;

    // ---- boxes built on the CPU, one draw per batch (render/creatures/)

    // Both character programs with their arrays, buffers and uniform
    // locations; GL context required. releaseGL deletes them.
    void initGL();
    void releaseGL();
    // Draws the batch with the lit character program (through the draw
    // backend) under mvp, then empties it; capacity is kept.
    void flush(std::vector<float>& batch, const glm::mat4& mvp);
    // Every NPC in list order, posed, in one batch and one draw.
    void render(const glm::mat4& viewProj);
    // One creature at the origin turned by angle, in its neutral pose.
    void renderSingleNPC(const glm::mat4& viewProj, const NPC& npc, float angle);
    // Appends what render would draw, without drawing it.
    void buildRenderBatch(std::vector<float>& batch);
    static void buildSingleNPC(std::vector<float>& batch, const NPC& npc, float angle);

    // Creature builders: append boxes for npc under model; anim is the
    // limb swing (or the raw animation phase, per the dispatch table).
    static void renderHuman(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderRaccoon(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    // The meadow: Bird (and Crow) take the raw animation phase, the rest the limb swing.
    static void renderSheep(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderHorse(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBunny(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderWolf(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderPig(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderSquirrel(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderChipmunk(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderCat(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBird(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    // Night and dungeon: the humanoids take the limb swing, the Cave Bat the raw
    // animation phase, and the blobs no animation argument at all (their body
    // moves on its own wobble clock and landing squash).
    static void renderGoblin(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderSkeleton(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderElf(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderRanger(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderMadWizard(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderCaveBat(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBlobBody(std::vector<float>& out, const NPC& npc, glm::mat4 model, float r, float g, float b);
    static void renderWaterBlob(std::vector<float>& out, const NPC& npc, glm::mat4 model);
    static void renderLavaBlob(std::vector<float>& out, const NPC& npc, glm::mat4 model);
    // Ice, snow, mountains, sand and the forest floor: Scorpion, Crab, Bee and
    // Ant take the raw animation phase, the Seal ignores its argument.
    static void renderSeal(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderPenguin(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderGoat(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBearCub(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBear(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderDingo(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderScorpion(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderCrab(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBee(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderAnt(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    // Sea, shore, swamps and jungle: Sunfish, Starfish, Snail and GiantBee take the
    // raw animation phase; Fish (and Clownfish), Goldfish and the rays ignore it;
    // Velociraptor also draws the T-Rex.
    static void renderSunfish(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderStarfish(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderSnail(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderStingray(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderMantaRay(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderGoldfish(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderFish(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderBeaver(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderKangaroo(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderVelociraptor(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderGiraffe(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderGiantBee(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    // The Human body of a default (male, dry, bare) NPC of the given tint in the
    // land pose, each arm posed on its own: the +x arm at Rx(armPlus), the -x
    // arm at Rx(armMinus); the legs at Rx(+legSwing) and Rx(-legSwing).
    static void renderHumanPosed(std::vector<float>& out, glm::vec3 tint, const glm::mat4& model, float legSwing,
                                 float armPlus, float armMinus);

    // ---- player figures and vehicles (render/creatures/avatar/)
    // A remote player or a diorama ghost: coloured body posed by the walk or an
    // emote (0..9 of the emote wheel while emoteTime > 0), armour, clothes and
    // wings, in one batch and one draw.
    void renderCharacter(const glm::mat4& viewProj, glm::vec3 pos, float yaw, float walkPhase, float r, float g,
                         float b, bool wings, float wingTime, const ArmorVisuals* visuals, int emote,
                         float emoteTime);
    // Appends what renderCharacter draws, without drawing it.
    static void buildCharacter(std::vector<float>& batch, glm::vec3 pos, float yaw, float walkPhase, glm::vec3 color,
                               bool wings, float wingTime, const ArmorVisuals* visuals, int emote, float emoteTime);
    // Two flapping two-panel wings (four boxes) behind the body frame.
    static void renderPlayerWings(std::vector<float>& batch, const glm::mat4& body, float time);
    // One box with texture coordinates per face corner (top, bottom, +x, -x,
    // +z, -z; corners a, b, c, d), five floats a vertex.
    static void pushBoxUV(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part,
                          const float uv[6][4][2]);
    // The local player in its painted 64 x 32 skin: wings (one draw), the body
    // (one textured draw), then the first four armour pieces (one draw).
    void renderCharacterTextured(const glm::mat4& viewProj, glm::vec3 pos, float yaw, float walkPhase, bool wings,
                                 float wingTime, unsigned skinTexture, const ArmorVisuals* visuals, int emote,
                                 float emoteTime);
    // The five vehicles, one batch and one draw each.
    void renderQuadcopter(const glm::mat4& viewProj, glm::vec3 pos, float heading, float rotorClock);
    void renderSurfboard(const glm::mat4& viewProj, glm::vec3 pos, float heading, float clock, float charge);
    void renderRowboat(const glm::mat4& viewProj, glm::vec3 pos, float heading, float clock);
    void renderMinecart(const glm::mat4& viewProj, glm::vec3 pos, float heading, float wheelAngle);
    void renderHotAirBalloon(const glm::mat4& viewProj, glm::vec3 pos, float heading, float clock);
    static void buildQuadcopter(std::vector<float>& batch, glm::vec3 pos, float heading, float rotorClock);
    static void buildSurfboard(std::vector<float>& batch, glm::vec3 pos, float heading, float clock, float charge);
    static void buildRowboat(std::vector<float>& batch, glm::vec3 pos, float heading, float clock);
    static void buildMinecart(std::vector<float>& batch, glm::vec3 pos, float heading, float wheelAngle);
    static void buildHotAirBalloon(std::vector<float>& batch, glm::vec3 pos, float heading, float clock);
    // Shadows into one cascade: an upright 0.6 x 1.8 x 0.6 box per living NPC
    // and one for the living player, all in one batch and one draw.
    void renderShadows(const glm::mat4& lightMVP, glm::vec3 playerFeet, float playerYaw);
    // One shadow box drawn at once.
    void renderCharacterShadow(const glm::mat4& lightMVP, glm::vec3 feet, float yaw, float scale);
    // Appends the shadow boxes renderShadows draws.
    void buildShadowBatch(std::vector<float>& batch, glm::vec3 playerFeet, float playerYaw) const;
    static void pushShadowBox(std::vector<float>& batch, glm::vec3 feet, float yaw, float scale);
    // Giants and bosses: the Snowman also draws the Stone Golem, Sand Colossus and
    // Ancient Treant; the Shark the Kraken and Sea Serpent (it ignores anim); the
    // Dragon the Frost Wyrm (anim is the raw phase); the Fire Golem its own.
    static void renderSnowman(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderShark(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderDragon(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);
    static void renderFireGolem(std::vector<float>& out, const NPC& npc, glm::mat4 model, float anim);


    // Combat particles (render/creatures/particle_draw.cpp): the manager's
    // live particles as boxes; drawParticles flushes them.
    void buildParticleBatch(std::vector<float>& batch) const;
    void drawParticles(const glm::mat4& viewProj);

    // Ages, prunes and draws every damage number and label over the scene
    // (render/fx/popups_gl.cpp); ages by the real time since the last call.
    void drawDmgNumbers(const glm::mat4& proj, const glm::mat4& view, int screenW, int screenH);

private:
    // Kept from frame to frame so a crowded frame does not regrow them.
    std::vector<float> passBatch;
    std::vector<float> particleBatch;
    std::vector<float> shadowBatch;
};

// The running game's creature renderer, beside g_npcs; null until the game's
// objects are published.
extern CreatureRenderer* g_creatureRenderer;
