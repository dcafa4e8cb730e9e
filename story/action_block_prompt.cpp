/*
 * Fills the names into an action block's template and sends the text to the language model, whose
 * reply comes back through the callback. A use key enters by the installed hook, passes through
 * the overload that takes the shared client, and ends in the overload that is given a client,
 * where the prompt is built. installActionBlockPrompt must run before the hook leads here.
 */
#include "story/action_block_prompt.h"

#include "core/game_globals.h"
#include "input/use/use_hooks.h"
#include "story/keyword_prompts.h"
#include "story/ollama_ai.h"

void fireActionBlockPrompt(OllamaAI& ai, const std::string& promptTemplate, const std::string& modelName,
                           const std::string& npcName, const std::string& playerName,
                           std::function<void(const std::string&)> callback) {
    std::string prompt = replaceEvery(promptTemplate, "{PLAYER}", playerName);
    prompt = replaceEvery(prompt, "{NPC}", npcName);
    // The model is named in the text only; the request uses the client's own.
    if (!modelName.empty()) prompt = "[Use model: " + modelName + "] " + prompt;
    ai.requestAsync(prompt, forwardReply(std::move(callback)));
}

void fireActionBlockPrompt(const std::string& promptTemplate, const std::string& modelName,
                           const std::string& npcName, const std::string& playerName,
                           std::function<void(const std::string&)> callback) {
    fireActionBlockPrompt(*OllamaAI::get(), promptTemplate, modelName, npcName, playerName, std::move(callback));
}

void installActionBlockPrompt() {
    // Captures nothing and reads g_localUsername at each firing, so a name changed after
    // installation still reaches the prompt.
    g_useHooks.fireActionBlockPrompt = [](const std::string& prompt, const std::string& model,
                                          const std::string& npcName,
                                          std::function<void(const std::string&)> onReply) {
        fireActionBlockPrompt(prompt, model, npcName, g_localUsername, std::move(onReply));
    };
}
