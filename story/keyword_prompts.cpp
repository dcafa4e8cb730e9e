/*
 * Turns a line said to an NPC into a model request when it holds a known keyword. The line is
 * lowered for matching, the first fitting table row supplies a template, and its placeholders are
 * filled from the names and the original line. The reply then passes through the pending-callback
 * queue before it reaches the caller.
 */
#include "story/keyword_prompts.h"

#include "core/pending_callbacks.h"
#include "story/ollama_ai.h"

// Keywords must be lower case, since they are searched in a lowered copy of the line. Row order
// decides ties: "hello, can you help" takes the "help" row. Matches may lie inside longer words,
// so "explore" triggers "lore" and "goodbye" triggers "bye".
const std::array<KeywordPrompt, 12> KW_TABLE = {{
    {"help", "You are {NPC}, a villager. {SPEAKER} asks for help: \"{MSG}\". Reply in 1-2 sentences."},
    {"trade", "You are {NPC}, a merchant. {SPEAKER} wants to trade: \"{MSG}\". Respond in 1-2 sentences."},
    {"attack", "You are {NPC}. {SPEAKER} threatens you: \"{MSG}\". React with alarm in 1-2 sentences."},
    {"quest", "You are {NPC}. {SPEAKER} asks about a quest: \"{MSG}\". Describe a short task in 1-2 sentences."},
    {"lore", "You are {NPC}, a wise elder. {SPEAKER} asks: \"{MSG}\". Share world history in 1-2 sentences."},
    {"guild",
     "You are {NPC}. {SPEAKER} mentions a guild: \"{MSG}\". React as a potential member in 1-2 sentences."},
    {"danger", "You are {NPC}. Warn {SPEAKER} about nearby danger in 1-2 sentences."},
    {"gossip", "You are {NPC} gossiping with {SPEAKER}: \"{MSG}\". Share a rumour in 1-2 sentences."},
    {"hello", "You are {NPC}. Greet {SPEAKER} warmly in 1 sentence, mentioning your role."},
    {"bye", "You are {NPC}. Bid farewell to {SPEAKER} in 1 sentence."},
    {"thief", "You are {NPC}. {SPEAKER} is a known thief. Confront them in 1-2 sentences."},
    {"bounty", "You are {NPC}. There is a bounty on {SPEAKER}. Warn or threaten in 1-2 sentences."},
}};

std::string replaceEvery(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so without this check the loop would never end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text. Replacing "a" by "aa" therefore ends, where
    // rescanning the insertion would go on forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::function<void(const std::string&)> forwardReply(std::function<void(const std::string&)> callback) {
    return [callback = std::move(callback)](const std::string& reply) { queuePendingCallback(reply, callback); };
}

void tryNPCKeywordActivation(OllamaAI& ai, const std::string& npcName, const std::string& role,
                             const std::string& speaker, const std::string& message,
                             std::function<void(const std::string&)> callback) {
    if (!ai.available.load()) return;
    std::string lower = message;
    // Lowers ASCII letters only; the bytes of UTF-8 characters pass unchanged.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const KeywordPrompt& row : KW_TABLE) {
        if (lower.find(row.keyword) == std::string::npos) continue;
        std::string prompt = replaceEvery(row.prompt, "{NPC}", npcName);
        prompt = replaceEvery(prompt, "{ROLE}", role);
        prompt = replaceEvery(prompt, "{SPEAKER}", speaker);
        // The message goes in last and in its original case, so a "{NPC}" typed by the player
        // stays as typed.
        prompt = replaceEvery(prompt, "{MSG}", message);
        // Moving the callback inside the loop is sound only because the return follows: at most
        // one row sends a request.
        ai.requestAsync(prompt, forwardReply(std::move(callback)));
        return;
    }
}

void tryNPCKeywordActivation(const std::string& npcName, const std::string& role, const std::string& speaker,
                             const std::string& message, std::function<void(const std::string&)> callback) {
    tryNPCKeywordActivation(*OllamaAI::get(), npcName, role, speaker, message, std::move(callback));
}
