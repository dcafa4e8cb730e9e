#include "app/language_model_start.h"

#include "story/action_block_prompt.h"
#include "story/keyword_prompts.h"
#include "story/ollama_ai.h"
#include "ui/panels/npc_panel_hooks.h"

void startLanguageModel() {
    // A server on this machine's usual port is found without any setting.
    OllamaConfig config;
    config.host = "127.0.0.1";
    config.port = 11434;
    config.model = "tinyllama";
    config.temperature = 0.8f;
    config.numPredict = 256;
    config.enabled = true;
    OllamaAI::get()->initialize(config);
    installActionBlockPrompt();
    installNpcPanelModel();
}

void installNpcPanelModel() {
    g_npcMenuHooks.askModel = [](const std::string& prompt, ReplyCallback onReply) {
        OllamaAI::get()->requestAsync(prompt, std::move(onReply));
    };
    g_npcMenuHooks.stockReply = [](const std::string& npcName, const std::string& role) {
        return OllamaAI::getFallbackDialogue(npcName, role);
    };
    g_npcMenuHooks.keywordPrompt = [](const std::string& npcName, const std::string& role, const std::string& speaker,
                                      const std::string& message, ReplyCallback onReply) {
        tryNPCKeywordActivation(npcName, role, speaker, message, std::move(onReply));
    };
}

void stopLanguageModel() { OllamaAI::get()->stop(); }
