#pragma once
#include <array>
#include <functional>
#include <string>

class OllamaAI;

// A keyword a line of conversation may hold, and the prompt it fills.
struct KeywordPrompt {
    const char* keyword;
    const char* prompt;  // placeholders {NPC}, {ROLE}, {SPEAKER}, {MSG}
};
// In match order: the first keyword found anywhere in the line wins.
extern const std::array<KeywordPrompt, 12> KW_TABLE;

// Replaces every `from` left to right, going on after each insertion.
std::string replaceEvery(std::string text, const std::string& from, const std::string& to);
// A reply handler that hands the reply on through the queue once more, so
// `callback` runs at the drain after the one that delivered the reply.
std::function<void(const std::string&)> forwardReply(std::function<void(const std::string&)> callback);

// A line said to an NPC: when it holds a keyword (any case), asks the model
// for the NPC's reaction. The callback runs at most once, one drain after the
// reply arrives; never when the client is offline or no keyword matches.
void tryNPCKeywordActivation(OllamaAI& ai, const std::string& npcName, const std::string& role,
                             const std::string& speaker, const std::string& message,
                             std::function<void(const std::string&)> callback);
void tryNPCKeywordActivation(const std::string& npcName, const std::string& role, const std::string& speaker,
                             const std::string& message, std::function<void(const std::string&)> callback);
