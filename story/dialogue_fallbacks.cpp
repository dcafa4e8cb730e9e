// The stock lines that stand in for the model when it cannot answer.
#include <vector>

#include "npc/npc_random.h"
#include "story/ollama_ai.h"

namespace {

// The list is a function-local static, built on the first call and kept until the program ends, so
// the returned reference, and the pointer getFallbackDialogue takes from it, stay valid.
const std::vector<std::string>& merchantLines() {
    static const std::vector<std::string> lines = {
        "I have the finest goods in the region.",
        "Looking for something special? I might have just the thing.",
        "Prices are fair, quality is guaranteed.",
        "Browse my wares. You never know what you might find!",
    };
    return lines;
}

const std::vector<std::string>& warriorLines() {
    static const std::vector<std::string> lines = {
        "Stay sharp. Danger lurks everywhere.",
        "The roads aren't safe these days.",
        "You look like you can handle yourself. Good.",
        "I've seen many come and go. Few survive long.",
    };
    return lines;
}

const std::vector<std::string>& elderLines() {
    static const std::vector<std::string> lines = {
        "I've seen much in my years. The world changes.",
        "There are old stories about this place...",
        "Wisdom comes with age. What do you seek to know?",
        "The land remembers what people forget.",
    };
    return lines;
}

const std::vector<std::string>& genericGreetings() {
    static const std::vector<std::string> lines = {
        "Greetings, traveler!",
        "Welcome! What brings you here?",
        "Hello there! Care to trade?",
        "Good day! The weather's been strange lately.",
        "Ah, a visitor! We don't get many around here.",
    };
    return lines;
}

// Matches the word anywhere in the role: "Shopkeeper" holds "Shop", while "merchant" in lower case
// does not hold "Merchant".
bool has(const std::string& role, const char* word) { return role.find(word) != std::string::npos; }

}  // namespace

// Chooses by role alone; the first argument has no name because nothing reads it. A role that
// matches no word, an empty one included, keeps the generic greetings set before the tests.
std::string OllamaAI::getFallbackDialogue(const std::string&, const std::string& role) {
    // Case-sensitive, first match wins: a "Wise Warrior" is a warrior.
    const std::vector<std::string>* lines = &genericGreetings();
    if (has(role, "Merchant") || has(role, "Shop"))
        lines = &merchantLines();
    else if (has(role, "Warrior") || has(role, "Hunter"))
        lines = &warriorLines();
    else if (has(role, "Elder") || has(role, "Wise"))
        lines = &elderLines();
    // The remainder keeps the index inside whichever list was chosen: with four lines a draw of 10
    // gives index 2, with the five greetings index 0. The lists must therefore never be empty.
    return (*lines)[static_cast<size_t>(npcRand()) % lines->size()];
}
