// How every request to the model is framed: as the next words of a named
// character, so the model answers in that character's voice.
#include "story/ollama_ai.h"

std::string OllamaAI::framePrompt(const std::string& npcName, const std::string& role, const std::string& context,
                                  const std::string& playerMessage) const {
    std::string text = systemPrompt;
    text += "\n\n";
    text += "NPC: " + npcName + " (" + role + ")\n";
    text += "Context: " + context + "\n";
    if (!playerMessage.empty()) text += "Player: " + playerMessage + "\n";
    text += npcName + ":";
    return text;
}

std::string OllamaAI::generateDialogue(const std::string& npcName, const std::string& role,
                                       const std::string& context, const std::string& playerMessage) {
    // Without a server nothing is built and no lock is taken.
    if (!enabled || !available.load()) return getFallbackDialogue(npcName, role);
    const std::string reply = generate(framePrompt(npcName, role, context, playerMessage));
    return reply.empty() ? getFallbackDialogue(npcName, role) : reply;
}
