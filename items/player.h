#pragma once
#include <cstdint>
#include <vector>

#include "items/damage_cause.h"
#include "items/skills.h"
#include "world/item_type.h"

// The derived multipliers of the player, rebuilt every frame from levels,
// skill-tree nodes, buffs and attributes (Player::recomputeStats) and then the
// equipment (EquipmentManager::applyToStats). Never stored.
struct PlayerStats {
    float meleeDamage = 1.0f;
    float rangedDamage = 1.0f;
    float magicDamage = 1.0f;
    float attackSpeed = 1.0f;
    float armor = 0.0f;
    float dodge = 0.0f;
    float block = 0.0f;
    float miningSpeed = 1.0f;
    float woodcuttingSpeed = 1.0f;
    float firemaking = 1.0f;
    float cookingSpeed = 1.0f;
    float moveSpeed = 1.0f;
    float xpBonus = 1.0f;
    float forgingQuality = 0.0f;
    float alchemyYield = 1.0f;
    float manaRegen = 1.0f;
    float spellRange = 1.0f;
};

enum BuffType : int32_t {
    BUFF_MELEE = 1,
    BUFF_SPEED = 2,
    BUFF_ANTIPOISON = 3,
    BUFF_REGEN = 4,  // HP per second
    BUFF_RANGED = 5,
    BUFF_REFLECT = 6,
};

struct Buff {
    BuffType type = BUFF_MELEE;
    float secondsLeft = 0.0f;
    float magnitude = 0.0f;
};

// One row of the abilities tab; the rows belong to the running game.
struct Ability {
    const char* name = nullptr;
    const char* description = nullptr;
    int skill = 0;
    int unlockLevel = 0;
    uint8_t activatable = 0;
    float cooldown = 0.0f;
    float cooldownLeft = 0.0f;
    int flag = 0;
};

// The frame's status timers kept in Player::statusTimers (seconds left each):
// burning hurts, freezing slows, a stun stops the hands, the home buff heals
// and hastens, poison hurts. The other entries are free.
enum StatusTimer : int { STATUS_BURN = 0, STATUS_FREEZE = 1, STATUS_STUN = 2, STATUS_HOME = 3, STATUS_POISON = 4 };

constexpr int SKILL_TREE_NODES = 5;
extern const int SKILL_TREE_TIER_REQS[SKILL_TREE_NODES];

// The local player's vitality and progression. One instance, owned by the
// running game and published as g_player.
class Player {
public:
    static constexpr int MAX_LEVEL = MAX_SKILL_LEVEL;

    float hp = 20.0f;
    float maxHp = 20.0f;
    float hurtFlash = 0.0f;
    float regenTimer = 0.0f;
    float invulnTimer = 0.0f;
    float damageReductionTimer = 0.0f;
    uint8_t guarded = 0;
    int strength = 0, agility = 0, endurance = 0, intellect = 0, luck = 0;
    int attributePoints = 0;
    // The highest multiple of 5 of totalLevel that has paid out points. A new
    // player starts at 0, so the first level change pays the milestones 5, 10
    // and 15 of the starting levels at once.
    int lastPointMilestone = 0;
    uint8_t newPointsFlag = 0;
    int totalLevel = SKILL_COUNT;
    float xp[SKILL_COUNT] = {};
    int level[SKILL_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    uint8_t branch[SKILL_COUNT] = {};
    uint8_t nodes[SKILL_COUNT * SKILL_TREE_NODES] = {};
    int pendingBranchSkill = -1;
    int treeViewSkill = -1;  // the skill the TREE tab shows; -1 its picker
    std::vector<Ability> abilities;
    PlayerStats stats;
    std::vector<Buff> buffs;
    float mana = 10.0f;
    float maxMana = 10.0f;
    float statusTimers[7] = {};
    uint8_t shieldRaised = 0;
    float guardPoints = 0.0f;
    float guardCapacity = 0.0f;
    float guardBrokenTimer = 0.0f;
    float orderAxis = 0.0f;  // -100 chaos .. +100 order
    float lightAxis = 0.0f;  // -100 dark .. +100 light
    // Maximum mana without the MAGIC node 1 bonus; maxMana is derived from it
    // by recomputeStats so that the bonus never accumulates.
    float baseMaxMana = 10.0f;
    // What last took health; the death screen names it.
    DamageCause lastHurtBy;

    void recomputeStats();
    void addBuff(BuffType type, float seconds, float magnitude);
    bool useItem(uint8_t item);
    void heal(float amount);
    // One incoming hit through the guard, dodge, block and armour. Nothing in
    // creative mode.
    void takeDamage(float amount, const DamageCause& cause = {});
    // Health lost outright (a fall, lava, drowning, a boss's slam): no guard
    // or armour. Nothing in creative mode; true when health was taken.
    bool loseHealth(float amount, const DamageCause& cause);
    // Creative mode: nothing lowers health.
    static bool immune();
    void shiftAlignment(float dOrder, float dLight);
    float shopPriceMult() const;
    void addXP(SkillID skill, float amount);

    bool node(int skill, int k) const { return nodes[skill * SKILL_TREE_NODES + k] != 0; }
    // A skill waits for its level-20 branch: the chooser covers the screen.
    bool branchChoicePending() const { return pendingBranchSkill >= 0 && pendingBranchSkill < SKILL_COUNT; }
};
