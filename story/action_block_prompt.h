#pragma once
#include <functional>
#include <string>

class OllamaAI;

// An action block's stored template with {PLAYER} and {NPC} filled, and the
// block's model named in front. The callback always runs once ("" offline).
void fireActionBlockPrompt(OllamaAI& ai, const std::string& promptTemplate, const std::string& modelName,
                           const std::string& npcName, const std::string& playerName,
                           std::function<void(const std::string&)> callback);
void fireActionBlockPrompt(const std::string& promptTemplate, const std::string& modelName,
                           const std::string& npcName, const std::string& playerName,
                           std::function<void(const std::string&)> callback);

// Fills the use keys' action-block slot; the local player is the one who fires it.
void installActionBlockPrompt();
