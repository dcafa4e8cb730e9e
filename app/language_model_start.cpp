#include "app/language_model_start.h"

#include "story/action_block_prompt.h"
#include "story/ollama_ai.h"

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
}

void stopLanguageModel() { OllamaAI::get()->stop(); }
