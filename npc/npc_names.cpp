/*
 * Makes the names NPCs are shown by: random personal names for three kinds, the species name for
 * the rest, and the wording for whoever struck the player. The name tables are picked from by
 * npcRand, and both name functions for mobs fall back to a fixed word when the kind is out of
 * range.
 */
#include "npc/npc_names.h"

#include "core/logger.h"
#include "items/damage_cause.h"
#include "npc/mob_desc.h"
#include "npc/npc.h"
#include "npc/npc_random.h"

// The table sizes are repeated as literals in the modulos below, so change both together; a
// missing entry would be a null pointer, which std::string cannot be built from.
const char* const NPC_MALE_NAMES[26] = {"Aldric", "Corwin", "Erek", "Gorvan", "Ignar", "Kael", "Mord",
                                        "Orin",   "Quill",  "Sven", "Uric",   "Wynn",  "Yorn", "Bram",
                                        "Cael",   "Dorn",   "Edric", "Fenn",  "Holt",  "Jarv", "Leif",
                                        "Nall",   "Pax",    "Ryn",  "Tor",    "Vex"};
const char* const NPC_FEMALE_NAMES[26] = {"Beryl", "Daela", "Faye", "Hilda", "Joss", "Lena", "Nara",
                                          "Petra", "Ryna",  "Tara", "Vael",  "Xara", "Zira", "Aela",
                                          "Cira",  "Dwyn",  "Elva", "Fira",  "Gwel", "Issa", "Kira",
                                          "Myra",  "Ona",   "Syla", "Tova",  "Ysa"};
const char* const NPC_EPITHETS[12] = {"the Elder", "the Swift", "the Brave", "the Wanderer", "the Merchant", "the Wise",
                                      "the Gruff", "the Serene", "", "", "", ""};
const char* const PET_NAMES[20] = {"Pip", "Nib",  "Dot",  "Rux", "Mew",  "Zap",  "Flit", "Cleo", "Mochi", "Bix",
                                   "Yuki", "Dex", "Lumi", "Inky", "Sage", "Nova", "Finn", "Glow", "Twig", "Pebble"};

std::string makeNpcName(MobKind kind, NPCGender gender) {
    const int k = kindIndex(kind);
    if (!validMobKind(k)) {
        Logger::getInstance().error("makeNpcName: kind " + std::to_string(k) + " out of bounds");
        return "Mob";
    }
    // Both draws happen for every valid kind, even one that uses neither, so each such call
    // advances npcRand equally.
    const int r1 = npcRand();
    const int r2 = npcRand();
    const char* species = mobDesc(kind).name;
    std::string result = species ? species : "Mob";
    if (kind == MobKind::Human || kind == MobKind::Goblin || kind == MobKind::Skeleton) {
        // Gender 1 takes the female list, any other value the male one. For a male, r1 = 27 and r2
        // = 14 pick entries 1 and 2: "Corwin the Brave".
        result = gender == 1 ? NPC_FEMALE_NAMES[r1 % 26] : NPC_MALE_NAMES[r1 % 26];
        const std::string epithet = NPC_EPITHETS[r2 % 12];
        if (!epithet.empty()) result += " " + epithet;
    }
    return result;
}

std::string makePetName() { return PET_NAMES[npcRand() % 20]; }

std::string strikerName(const NPC& npc) {
    const bool kindKnown = validMobKind(kindIndex(npc.kind));
    const std::string species = kindKnown ? mobDesc(npc.kind).name : "creature";
    // A custom name wins over the generated one, but either gets the article if it equals the
    // species.
    const std::string& own = !npc.customName.empty() ? npc.customName : npc.name;
    if (own.empty() || own == species) return withArticle(species);
    return own;
}
