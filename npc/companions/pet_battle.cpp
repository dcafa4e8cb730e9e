// The rules of one pet-battle turn: the player's move, the foe's answer,
// statuses, fainting, the win and what the companion learns from it.
#include "npc/companions/pet_battle.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/game_globals.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

// A log line with its damage, "%.0f" in the format.
std::string withDamage(const char* format, float dmg) {
    // Only the number goes through snprintf, so the text around it may be of any length without
    // being cut to the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(dmg));
    std::string s(format);
    const size_t at = s.find("%.0f");
    if (at != std::string::npos) s.replace(at, 4, buf);
    return s;
}

// Asks the kind, not the NPC itself: recalling a companion sets its own disposition to Neutral,
// which would make any kind look gentle.
bool gentle(const NPC& n) { return mobDesc(n.kind).disposition == Neutral; }

// The power a battle win teaches, by the companion level before the win.
PetPower powerForWin(const NPC& n, int levelBefore) {
    // The cases lie one below a multiple of five because win passes the level before the gain: 4
    // is the win that reaches level 5. The last two powers also need evolution stage 2.
    switch (levelBefore) {
        case 4: return gentle(n) ? PP_SING : PP_POUNCE;
        case 9: return PP_HEADBUTT;
        case 14: return gentle(n) ? PP_BEFRIEND : PP_TAILSWIPE;
        case 19: return PP_DODGE;
        case 24: return n.evolutionStage >= 2 ? PP_TORNADO : PP_NONE;
        case 29: return n.evolutionStage >= 2 ? PP_LIGHTNING : PP_NONE;
        default: return PP_NONE;
    }
}

// Ends the battle and pays the companion. A win raises it by one level at most and drops the
// surplus: at level 1 with no experience, a level 3 foe gives 35, 30 are needed, and the count
// returns to 0.
void win(NPC& me, NPC& foe) {
    // A last blow may take health below zero, which is lifted to 0; a foe that was befriended
    // keeps what it has.
    foe.hp = std::max(foe.hp, 0.0f);
    g_battlePlayerWon = true;
    g_battlePhase = 2;
    me.companionXp += 5 * foe.companionLevel + 20;
    const int before = me.companionLevel;
    if (me.companionXp < 30 * before) return;
    me.companionXp = 0;
    // At the cap the level stays, while the experience has still gone back to 0.
    me.companionLevel = std::min(before + 1, MAX_COMPANION_LEVEL);
    if (me.companionLevel % 5 != 0 || me.powers.size() >= static_cast<size_t>(MAX_PET_POWERS)) return;
    const PetPower p = powerForWin(me, before);
    if (p == PP_NONE || std::find(me.powers.begin(), me.powers.end(), p) != me.powers.end()) return;
    me.powers.push_back(p);
}

// The player's move: true when it won the battle.
bool playerMove(NPC& me, NPC& foe, int moveIndex) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    const bool inList = moveIndex >= 0 && static_cast<size_t>(moveIndex) < me.powers.size();
    const PetPower move = inList ? me.powers[static_cast<size_t>(moveIndex)] : PetPower{PP_TACKLE};
    // Set before the checks below, so the move is shown even when stun or a dodge stops it.
    me.battleMovePower = move;
    me.statusTimerB = BATTLE_MOVE_SHOW_SECONDS;
    // A stunned animal makes no attack, so a waiting dodge is kept for the
    // next one.
    if (me.stagger > 0.0f) {
        g_battleLog = me.name + " is stunned! Can't move.";
        return false;
    }
    // A waiting dodge uses up whatever move comes, even one such as Sing that would only help its
    // user.
    if (foe.battleDodge > 0.0f) {
        g_battleLog = "Dodge! " + foe.name + " evaded the attack.";
        foe.battleDodge = 0.0f;
        return false;
    }
    const int L = me.companionLevel;
    float dmg = 0.0f;
    const char* line = nullptr;
    // Moves that return here skip the shared damage step below; those that break must have set
    // both dmg and line.
    switch (move) {
        case PP_TACKLE: dmg = L + 3; line = "Tackle! %.0f dmg"; break;
        // Integer arithmetic, rounded down: level 4 gives 21 / 2 = 10.
        case PP_GRAB_THROW: dmg = 3 * (L + 3) / 2; line = "GrabThrow! %.0f dmg"; break;
        case PP_LIVESTOCK: dmg = L + 3; line = "Livestock Raid! %.0f dmg"; break;
        case PP_BEFRIEND:
            // Three chances in ten. Success counts as a full win with its experience, though the
            // foe is unhurt.
            if (npcRand() % 10 <= 2) {
                g_battleLog = "Befriend! Battle ended peacefully.";
                return true;
            }
            g_battleLog = "Befriend... had no effect.";
            return false;
        case PP_GROWL:
            foe.battleWeak = 5.0f;
            g_battleLog = "Growl! Enemy attack -20% for 5s.";
            return false;
        case PP_POUNCE:
            // The low two bits are both zero one time in four, which is the miss.
            if ((npcRand() & 3) == 0) {
                g_battleLog = "Pounce missed!";
                return false;
            }
            dmg = 2 * (L + 3);
            line = "Pounce! %.0f dmg";
            break;
        case PP_SING:
            me.hp = std::min(me.hp + 10.0f, me.maxHp);
            g_battleLog = "Sing! Healed 10 HP.";
            return false;
        case PP_HEADBUTT:
            dmg = L + 5;
            // The foe answers after this in the same turn, so the stun already costs it that
            // answer.
            foe.stagger = 1.0f;
            line = "Headbutt! %.0f dmg + stunned 1s!";
            break;
        case PP_TAILSWIPE: dmg = (L + 3) / 2 + 1; line = "Tail Swipe! %.0f dmg sweep."; break;
        case PP_DODGE:
            // Spent by the foe's answer in this same turn, unless stun or slow stops the foe; then
            // it waits for a later one.
            me.battleDodge = 1.5f;
            g_battleLog = "Dodge! Will evade the next hit.";
            return false;
        case PP_TORNADO: dmg = 2 * (L + 3); line = "TORNADO THROW! %.0f dmg AoE wind!"; break;
        case PP_LIGHTNING:
            dmg = 2 * L + 10;
            foe.stagger = 2.0f;
            line = "LIGHTNING STRIKE! %.0f dmg! Paralyzed 2s!";
            break;
        case PP_WHIRLPOOL: dmg = 2 * (L + 3); line = "WHIRLPOOL! %.0f dmg! Enemy pulled in!"; break;
        case PP_FROSTBITE:
            dmg = L + 6;
            foe.battleSlow = 4.0f;
            line = "FROSTBITE! %.0f dmg! Slowed 4s!";
            break;
        case PP_INFERNO:
            dmg = L + 8;
            foe.battleBurn = 3.0f;
            line = "INFERNO ROAR! %.0f dmg + burn 3s!";
            break;
        case PP_EARTHSHTR: dmg = 2 * L + 9; line = "EARTH SHATTER! %.0f dmg! Knockback!"; break;
        case PP_SHADOW: dmg = 2 * L + 8; line = "SHADOW STRIKE! %.0f dmg \xE2\x80\x94 ignores armor!"; break;
        case PP_SONICBOOM:
            dmg = L + 6;
            foe.stagger = 1.5f;
            line = "SONIC BOOM! %.0f dmg! All nearby stunned 1.5s!";
            break;
        default: dmg = L + 3; line = "Attack! %.0f dmg"; break;
    }
    foe.hp -= dmg;
    g_battleLog = withDamage(line, dmg);
    return foe.hp <= 0.0f;
}

// Adds its text to what the log already holds, so the player's line stays in front. Burn and the
// faint check run even when the foe could not act.
void foeAnswer(NPC& me, NPC& foe) {
    // The empty case is split off because the remainder would otherwise divide by zero.
    const PetPower move =
        foe.powers.empty() ? PetPower{PP_TACKLE} : foe.powers[static_cast<size_t>(npcRand()) % foe.powers.size()];
    foe.battleMovePower = move;
    foe.statusTimerB = BATTLE_MOVE_SHOW_SECONDS;
    const int F = foe.companionLevel;
    float dmg = 0.0f;
    std::string text;
    // The order matters: a stunned or slowed foe makes no attack, so the player's dodge is not
    // used up.
    if (foe.stagger > 0.0f) {
        text = " Foe is stunned!";
    } else if (foe.battleSlow > 0.0f) {
        text = " Foe is frozen!";
    } else if (me.battleDodge > 0.0f) {
        text = " " + me.name + " dodged foe's attack!";
        me.battleDodge = 0.0f;
    } else {
        switch (move) {
            case PP_GROWL:
                me.battleWeak = 5.0f;
                text = " Foe Growls! Your attack -20%!";
                break;
            case PP_POUNCE:
                if ((npcRand() & 3) != 0) {
                    dmg = 2 * (F + 3);
                    text = withDamage(" Foe Pounce! %.0f dmg", dmg);
                } else {
                    text = " Foe misses Pounce!";
                }
                break;
            case PP_SING:
                foe.hp = std::min(foe.hp + 10.0f, foe.maxHp);
                text = " Foe Sings!";
                break;
            case PP_HEADBUTT:
                dmg = F + 5;
                me.stagger = 1.0f;
                text = withDamage(" Foe Headbutt! %.0f dmg, you're stunned!", dmg);
                break;
            case PP_LIGHTNING:
                dmg = 2 * F + 10;
                // The stun counts down in seconds. Between copies, a turn takes 0.8 s to resolve,
                // so this one costs the next move if the player chooses within about 1.2 s.
                me.stagger = 2.0f;
                text = withDamage(" Foe LIGHTNING! %.0f dmg + paralyzed!", dmg);
                break;
            case PP_FROSTBITE:
                dmg = F + 6;
                me.battleSlow = 4.0f;
                text = withDamage(" Foe FROSTBITE! %.0f dmg + slowed!", dmg);
                break;
            case PP_INFERNO:
                dmg = F + 8;
                me.battleBurn = 3.0f;
                text = withDamage(" Foe INFERNO! %.0f dmg + burning!", dmg);
                break;
            case PP_SONICBOOM:
                dmg = F + 6;
                me.stagger = 1.5f;
                text = withDamage(" Foe SONIC BOOM! %.0f dmg + stunned!", dmg);
                break;
            default:
                // Powers without a case above land here, Tackle and Tornado among them. Kept as a
                // float for the weakening: a level 3 foe deals 6, or 4.8 when weakened, which the
                // log rounds to 5.
                dmg = static_cast<float>(F + 3);
                if (foe.battleWeak > 0.0f) dmg *= 0.8f;
                text = withDamage(" Foe attacks! %.0f dmg", dmg);
                break;
        }
    }
    // Burn counts foe turns, not seconds. Lit at 3 it ticks in the same turn and goes 3, 2, 1, 0:
    // three ticks, 9 health in all.
    if (me.battleBurn > 0.0f) {
        text += " Burn! 3 dmg.";
        me.hp -= 3.0f;
        me.battleBurn = me.battleBurn < 1.0f ? 0.0f : me.battleBurn - 1.0f;
    }
    // Taken before the faint check together with the burn, so either one can end the battle.
    me.hp -= dmg;
    g_battleLog += text;
    if (me.hp <= 0.0f) {
        // The player's animal faints; a battle never kills it.
        me.hp = 1.0f;
        g_battlePlayerWon = false;
        // stepPetBattle returns the phase to 0 only if it is still 1, so setting 2 here keeps the
        // battle over.
        g_battlePhase = 2;
    }
}

}  // namespace

// The fighters are looked up at each call, so use the pointers at once instead of keeping them. In
// copy mode no list is needed.
BattleFighters battleFighters(NPCManager* npcs) {
    if (g_battleUseAnimalNPCs) return {&g_battlePlayerAnimalNPC, &g_battleEnemyAnimalNPC};
    if (!npcs) return {};
    return {npcs->find(g_petBattlePlayer), npcs->find(g_petBattleEnemy)};
}

void applyBattleMove(int moveIndex) { applyBattleMove(g_npcs, moveIndex); }

void applyBattleMove(NPCManager* npcs, int moveIndex) {
    const BattleFighters f = battleFighters(npcs);
    // With a fighter gone the turn does nothing, and stepPetBattle hands the choice back to the
    // player.
    if (!f.ready()) return;
    // An item turn skips the player's move but not the foe's answer. A win returns first, so a
    // beaten foe cannot strike back.
    if (moveIndex != -1 && playerMove(*f.player, *f.foe, moveIndex)) {
        win(*f.player, *f.foe);
        return;
    }
    foeAnswer(*f.player, *f.foe);
}
