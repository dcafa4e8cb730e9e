// The canned lines of each villager role.
#include "npc/society/society.h"

// Chooses a villager's stock speech from the role number alone, so two villagers of one role get
// the same lines in the same order, whatever their mood, state or tier. Each call builds a fresh
// vector that belongs to the caller, who may reorder or shorten it without changing the text here.
// Numbers without a list of their own fall to the default, so the result holds at least three
// lines and picking by index modulo size is valid for any role.
std::vector<std::string> roleDialogue(NPCRole role) {
    switch (role) {
        // Role 3 is GUARD in roles.cpp. Its lines are the same in peace and in combat, because the
        // change to Fight happens in actOutRole and is not visible here.
        case 3:
            return {"I keep watch so others can sleep.", "Nothing passes this perimeter.",
                    "The frontier is dangerous — stay close to the walls."};
        case 6:
            return {"These fields won't tend themselves.", "Good soil here — we'll eat well.",
                    "The harvest depends on us."};
        // Role 7 is SPY in roles.cpp. There actOutRole fills in its own ten lines only while
        // dialogueLines is empty, so a spy that already holds these three keeps them.
        case 7: return {"Just... passing through.", "Don't mind me.", "Nothing to see here."};
        case 13:
            return {"There's land beyond that ridge — I'll be the first!", "Every step outward is a step for us all.",
                    "The wilds are harsh, but we must expand.", "I've marked a site for a new camp."};
        case 14:
            return {"These waters belong to the settlement!", "I keep the coastline clear.",
                    "Stay away from the rocks."};
        case 15:
            return {"I barely made it out of that dungeon alive!", "The creatures below are growing bolder.",
                    "I carry news from the depths.", "We need more guards at the entrance."};
        // Roles 17 to 22 also have a plan in workshopBlueprint, matched by the same bare numbers.
        // Nothing ties the two tables together, so renumbering a trade means changing both.
        case 17:
            return {"Steel doesn't shape itself — back to the anvil.",
                    "Bring me iron ore and I'll forge you something useful.",
                    "The furnace needs stoking. No rest for the smith.", "A sharp blade keeps the colony safe."};
        case 18:
            return {"Weary traveller? I've got warm beds and hot stew.",
                    "The inn is open — coin gets you a roof and a meal.", "We keep the hearth burning through the night.",
                    "Adventurers always need a place to rest their boots."};
        case 19:
            return {"These reagents won't mix themselves — careful now.",
                    "I can brew a potion for any ailment. For the right price.",
                    "The cauldron holds answers most dare not seek.",
                    "Knowledge and a steady hand — that's all alchemy requires."};
        case 20:
            return {"Give me timber and I'll give you a village.", "Every building starts at the workbench.",
                    "Wood joins wood — craft what the colony needs.", "Furniture, fences, frames — I build them all."};
        case 21:
            return {"The books hold wisdom the old world left behind.", "Every scroll preserved is a lesson saved.",
                    "Come, read. Knowledge is the colony's greatest resource.", "I catalogue what others overlook."};
        case 22:
            return {"Grain in, flour out — the colony eats because I work.", "The furnace and I are old friends by now.",
                    "Every harvest passes through my hands.", "Without food there is no colony. Remember that."};
        case 24:
            return {"What'll it be? We've got ale, stew, and strong opinions.",
                    "The inn's a safe place — as long as you keep the peace.",
                    "Coin on the counter, friend. First drink's cheap.", "I've heard every story these walls have to offer.",
                    "Sit down, traveller. Rest those boots."};
        case 25:
            return {"Nothing moves in this village without me knowing.",
                    "I've been at this post since dawn. You'd do well to keep moving.",
                    "The tower sees everything. Remember that.", "Quiet night. Let's keep it that way.",
                    "Sound the horn if you spot trouble. I'll be watching."};
        // This stall keeper is role 26. The merchant that refillShop sends to fillCaravanShop is
        // role 11, which has no case here and gets the default lines.
        case 26:
            return {"Fresh goods — best prices in the village!",
                    "Come, have a look. You won't find better stock anywhere.",
                    "I've got what you need. Tell me what you're after.", "Everything's negotiable. Almost.",
                    "My stall, my prices. Take it or leave it."};
        case 27:
            return {"The animals don't tend themselves, you know.",
                    "Good hay and clean water — that's all they ask for.",
                    "I've got feed, rope, and a mean right hook if you bother my animals.",
                    "The barn's full tonight. Good harvest.", "These creatures trust me. I won't let them down."};
        // The note signs, like the dashes in other lists, are outside ASCII. In UTF-8 each takes
        // three bytes, so a line's size() is larger than the number of characters shown.
        case 28:
            return {"♪ A wanderer came to the village one day... ♪", "Every story deserves a song. Even yours.",
                    "The colony lives on in the tales I tell.", "♪ Steel and stone, hearth and home... ♪",
                    "Toss a coin, hear a verse. That's the deal.",
                    "I've sung in dungeons darker than this. It went poorly.",
                    "♪ The tower stands tall, the well runs deep... ♪"};
        // Reached by roles that act in roles.cpp but have no list here, such as herder 1, tourist
        // 8 and mentor 10. Role 23 lands here too, though rival() speaks from its own lines.
        default: return {"Just going about my business.", "Fine day for a walk.", "Heading to the market."};
    }
}
