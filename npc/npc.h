#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "npc/combat_genome.h"
#include "npc/mob_desc.h"
#include "core/npc_types.h"
#include "npc/quest_def.h"

// Keeps a block the game knows (a mod's while the mod is there) and a named
// item; a slot left with neither is emptied.
void keepKnownContents(ShopSlot& s);

// One creature, villager, boss or companion: a plain value record copied
// freely (renderers, previews, the editor, the pet battle). Links to other
// NPCs are ids (NO_NPC none), so removals elsewhere never redirect them.
// A companion's level stops here, however it is raised (a battle won, a
// sapphire or amethyst fed, a feud's fight) or read back from a file.
constexpr int32_t MAX_COMPANION_LEVEL = 50;

struct NPC {
    // A construction job: fell the listed trees, then place the blocks.
    struct BuildTask {
        struct PlaceOp {
            int32_t x = 0, y = 0, z = 0;
            uint16_t block = 0;  // placed only where the cell is air
        };
        struct Column {
            int32_t x = 0, z = 0;
        };
        uint8_t phase = 0;  // 0 idle, 1..5 the steps of the job
        glm::vec3 site{0.0f};
        glm::vec3 walkTarget{0.0f};
        int32_t treePos[3] = {0, 0, 0};
        float timer = 0.0f;
        int32_t woodGathered = 0;
        int32_t woodNeeded = 0;
        std::vector<PlaceOp> placements;
        std::vector<Column> trees;
        int32_t stuckFrames = 0;
        glm::vec3 lastPos{0.0f};
        std::vector<glm::vec3> path;
        int32_t pathGoal[2] = {0, 0};
        std::string giver;  // the player who ordered the job; its edits are made in that name (empty: none)
    };
    // A guild builder's or camp's blueprint job.
    struct GuildBlueprintTask {
        using PlaceOp = BuildTask::PlaceOp;
        std::vector<PlaceOp> work;       // still to place
        std::vector<PlaceOp> blueprint;  // the whole structure, for repairs
        int32_t supplyChest[3] = {0, 0, 0};
        float actionTimer = 0.0f;
        bool repairing = false;
        bool complete = false;
        float rescanTimer = 0.0f;
        glm::vec3 post{0.0f};
    };

    static constexpr int MAX_MEMORIES = 20;

    // Who and where: read by every pass over the whole list each tick
    // (removal, the neighbour index, feuds, births, speech), so they share
    // the record's first cache lines.
    MobKind kind = MobKind::Human;
    bool dead = false;
    bool downed = false;
    bool persistent = false;
    bool isCompanion = false;
    bool onDisk = false;
    bool sleeping = false;
    bool statue = false;
    int32_t state = Idle;
    glm::vec3 pos{0.0f};
    NpcId id = NO_NPC;  // handed out by the manager when the NPC enters its list
    NpcId herdId = NO_NPC;  // the herd's founder
    NpcId feudTarget = NO_NPC;
    NpcId chaseTarget = NO_NPC;  // the NPC a chase runs at; none: the player
    int32_t owner = OWNER_NONE;  // 0.. a player (0 local); <= -100 the NPC -owner - 100
    uint8_t disposition = Neutral;
    NPCGender gender = 0;
    NPCRole role = 0;
    bool pregnant = false;
    bool grieving = false;
    bool colonist = false;
    bool hordeMember = false;
    bool captive = false;
    float hp = 20.0f;
    float maxHp = 20.0f;
    float mateCooldown = 0.0f;
    float growthScale = 1.0f;
    float bond = 0.0f;
    float speechTimer = 0.0f;
    float speechCooldown = 0.0f;

    // Body and the creature's own update, every tick
    float velY = 0.0f;
    float knockX = 0.0f, knockZ = 0.0f;
    bool onGround = false;
    bool jumpHeld = false;
    bool inWater = false;
    bool tumbling = false;
    bool sidestepping = false;  // slides along sidestepDir instead of taking a blow
    float jumpEnergy = 1.0f;
    float jumpHoldTimer = 0.0f;
    float yaw = 0.0f;  // radians
    glm::vec3 target{0.0f};
    float stateTimer = 0.0f;
    float fleeTimer = 0.0f;
    float hurtTimer = 0.0f;
    float speedScale = 1.0f;
    float walkPhase = 0.0f;
    float animPhase = 0.0f;
    float ageClock = 0.0f;
    int32_t age = 0;
    int32_t tier = 1;
    int32_t level = 1;
    float sightBonus = 0.0f;
    float headShakeTimer = 0.0f;
    glm::vec3 home{0.0f};

    // Status effects wearing off, every tick
    uint8_t mood = 0;
    float battleDodge = 0.0f;
    float stagger = 0.0f;
    float battleSlow = 0.0f;
    float battleWeak = 0.0f;
    float statusTimerA = 0.0f;
    float statusTimerB = 0.0f;
    float battleBurn = 0.0f;
    float noGravityTimer = 0.0f;
    float calmTimer = 0.0f;
    float moodTimer = 0.0f;
    float provokedTimer = 0.0f;  // while above 0 a struck NPC stays hostile
    float poisonTimer = 0.0f;  // this, the provocation and the sidestep are never saved
    float sidestepTimer = 0.0f;
    float sidestepCooldown = 0.0f;
    float tintFlashTimer = 0.0f;
    float tumbleTimer = 0.0f;

    // Expression and idle animation, every tick
    int32_t emote = 0;
    float emoteTimer = 0.0f;
    float idleClock = 0.0f;
    float blinkTimer = 1.5f;
    float eyeOpen = 1.0f;
    float headTilt = 0.0f;
    float earLift = 0.0f;
    float crouch = 0.0f;
    float headTiltTarget = 0.0f;
    float earLiftTarget = 0.0f;
    float crouchTarget = 0.0f;
    float sniffTimer = 0.0f;
    float pantTime = 0.0f;
    float alertness = 0.0f;
    int32_t idleAnim = 0;
    float idleAnimCountdown = 0.0f;
    float idleAnimTime = 0.0f;
    bool idleAnimPlaying = false;
    int32_t companionReaction = 0;
    float companionReactionTimer = 0.0f;

    // Combat
    float attackCooldown = 0.0f;
    float decisionTimer = 0.0f;
    float stamina = 1.0f;
    uint8_t combatMove = 0;
    float moveRecovery = 0.0f;
    glm::vec3 strafeDir{1.0f, 0.0f, 0.0f};
    float spinAngle = 0.0f;
    float rageTimer = 0.0f;
    float bleedTimer = 0.0f;
    float damage = 3.0f;
    float xp = 0.0f;
    float xpToNext = 10.0f;
    float xpBonus = 0.0f;
    float feudCooldown = 0.0f;
    CombatGenome genome;

    // Animation clocks and colour
    float tailPhase = 0.0f;
    float legPhase[8] = {};
    float baseTint[3] = {1.0f, 1.0f, 1.0f};
    float tint[3] = {0.4f, 0.6f, 1.0f};
    float animRate = 8.0f;
    float perchHeight = 0.0f;
    float levelUpGlow = 0.0f;  // this and colorMul: read and written by the render pass
    glm::vec3 colorMul{1.0f, 1.0f, 1.0f};

    // Herds, play, births and growth
    bool isChild = false;
    float growthAge = 0.0f;
    float gestation = 0.0f;
    int32_t litterSize = 1;
    int32_t groupPlayMode = 0;
    NpcId groupPlayTarget = NO_NPC;
    float groupPlayTimer = 0.0f;
    NpcId groupPlayPeer = NO_NPC;
    NpcId playPartner = NO_NPC;
    float playTimer = 0.0f;
    float followTimer = 0.0f;
    bool saddled = false;
    bool upset = false;
    float upsetTimer = 0.0f;
    NpcId animalIndex = NO_NPC;  // this villager's companion animal
    float petCareTimer = 0.0f;
    float dragonTimer = 0.0f;
    float downedTimer = 0.0f;
    glm::vec3 downedPos{0.0f};
    glm::vec3 tumbleVel{0.0f};
    glm::vec3 sidestepDir{0.0f};  // never saved
    NpcId riding = NO_NPC;    // the creature this one rides
    NpcId riddenBy = NO_NPC;  // the creature riding this one
    uint16_t heldBlock = 0;   // BlockType
    bool battlePet = false;
    MobKind battlePetKind = MobKind::Human;
    glm::vec3 cagePos{0.0f};
    bool hasHome = false;
    bool deathProtected = false;  // a killing blow leaves it at 1 hp
    bool immortal = false;
    int32_t defencesWitnessed = 0;  // player kills of hostiles this villager saw; never saved

    // Companion
    int32_t companionXp = 0;
    int32_t companionLevel = 1;  // 0 .. MAX_COMPANION_LEVEL
    std::vector<PetPower> powers;
    PetPower battleMovePower = 0;
    uint8_t gem = 0;  // ItemType 97..102, 0 none
    int32_t evolutionStage = 0;
    float gemColor[3] = {1.0f, 1.0f, 1.0f};

    // Daily life
    bool lanternLit = false;
    uint8_t schedule[24] = {};
    uint8_t activity = 0;
    int32_t bedPos[3] = {0, 0, 0};
    bool hasBed = false;
    float skillTimer = 0.0f;
    float incomeClock = 0.0f;
    uint8_t trait = 0;
    int32_t affinity = 50;
    int32_t giftCount = 0;
    bool married = false;
    bool blobFrozen = false;
    float blobSquash = 0.0f;
    float blobWobble = 0.0f;
    float adviceTimer = 0.0f;
    float mentorGap = 3.5f;
    bool pendingRoleSet = false;
    uint8_t pendingRole = 0;
    float cooldownReduction = 0.0f;
    float xpMultiplier = 1.0f;

    // Editor trigger and rank
    float triggerRadius = 8.0f;
    bool triggerArmed = true;
    bool triggerAnyEntity = false;
    bool triggerFired = false;
    NPCRank rank = 0;

    // Seldom read: names, speech lines, shop, pet, carried items, storage,
    // the quest, skills, memories and construction jobs
    std::string customName;  // the editor's name; kept by stored companions
    std::string name;  // display name or title; the quest log's key
    std::vector<std::string> dialogueLines;
    std::string speechLine;
    std::string factionTag;
    std::string groupTag;
    std::string triggerDialogue;
    std::string triggerQuest;
    std::string lastAdvice;
    uint8_t petKind = 0;  // 1 Kitten, 2 Lizard, 3 Parrot
    std::string petName;
    float petHp = 0.0f;
    float petMaxHp = 0.0f;
    bool hasPet = false;
    bool hasShop = false;
    bool shopOpen = true;
    int32_t coins = 200;
    uint16_t armorBlocks[4] = {0, 0, 0, 0};
    uint16_t armorSpare = 0;
    ShopSlot inventory[9];
    ShopSlot shop[27];
    int32_t shopPrices[27] = {};
    ShopSlot storage[10];
    float skillXp[15] = {};
    int32_t skillLevel[15] = {};
    std::vector<std::string> memories;  // oldest first, at most 20
    std::vector<std::string> learnedActions;
    QuestDef quest;
    BuildTask buildTask;
    GuildBlueprintTask blueprintTask;

    // Keeps the newest MAX_MEMORIES lines, oldest first.
    void addMemory(const std::string& line);
    // Adds experience to one skill (0..14); true when that raised its level
    // (one level at most; the rest carries over).
    bool npcAddSkillXP(int skill, float amount);
};

// Inserts a line at the front of the NPC's speech history; while the history
// then holds more than `keep` lines the oldest go.
void pushSpeechLine(NPC& npc, std::string line, size_t keep = SIZE_MAX);
