/*
 * Keeps a running story about the world. Game events collect in a bounded timeline, which is
 * turned into a prompt together with the earlier beats; the model's reply becomes the next beat,
 * is appended to a log beside the save and waits until the game takes it for display. One flag
 * allows a single request at a time, and a mutex guards the text that waits. Loading a save's log
 * restores the beats, so the story can go on.
 */
#include "story/narrator_ai.h"

#include <fstream>
#include <vector>

#include "core/frame_state.h"
#include "story/ollama_ai.h"

NarratorAI& NarratorAI::get() {
    static NarratorAI narrator;
    return narrator;
}

// Stamps the event with the current game time. Once the list is longer than MAX_EVENTS the oldest
// entries go, which bounds the prompt too.
void NarratorAI::push(NarratorEventType type, std::string title, std::string detail, std::string names) {
    NarratorEvent e;
    e.type = static_cast<int32_t>(type);
    e.title = std::move(title);
    e.detail = std::move(detail);
    e.npcNames = std::move(names);
    e.gameTime = g_gameTime;
    timeline.push_back(std::move(e));
    while (timeline.size() > MAX_EVENTS) timeline.pop_front();
}

void NarratorAI::pushQuestAccepted(const std::string& title, const std::string& detail, const std::string& npcNames) {
    push(NarratorEventType::QuestAccepted, title, detail, npcNames);
}
void NarratorAI::pushQuestStepDone(const std::string& title, const std::string& detail, const std::string& npcNames) {
    push(NarratorEventType::QuestProgress, title, detail, npcNames);
}
void NarratorAI::pushQuestCompleted(const std::string& title, const std::string& npcNames) {
    push(NarratorEventType::QuestCompleted, title, "All steps finished.", npcNames);
}
void NarratorAI::pushAchievement(const std::string& name, const std::string& description) {
    // The title stays empty and the name goes into the detail, so the prompt line has no quoted
    // part.
    push(NarratorEventType::Achievement, "", name + " \xE2\x80\x94 " + description, "");
}
void NarratorAI::pushWorldState(const std::string& detail) { push(NarratorEventType::WorldState, "", detail, ""); }

namespace {
// The numbers must match the NarratorEventType values, which push stores as plain integers.
const char* label(int32_t type) {
    switch (type) {
        case 0: return "Quest Accepted";
        case 1: return "Quest Progress";
        case 2: return "Quest Completed";
        case 3: return "Achievement";
        case 4: return "World State";
        default: return "Event";
    }
}
}  // namespace

std::string NarratorAI::buildPrompt() const {
    std::string p =
        "You are the living narrator of a voxel world shared by many NPCs. "
        "You speak in 2-3 vivid sentences, weaving the NPCs' names and quest events "
        "into a progressing story. Do not repeat previous beats. Be specific and dramatic.\n\n";
    if (!story.empty()) {
        p += "=== Story So Far ===\n";
        for (const std::string& beat : story) p += "- " + beat + "\n";
        p += "\n";
    }
    p += "=== Recent Events (timeline) ===\n";
    // Oldest event first, with empty parts left out. Title "Q", detail "d" and names "A, B" give:
    // [Quest Progress] "Q" — d (NPCs: A, B).
    for (const NarratorEvent& e : timeline) {
        p += "[";
        p += label(e.type);
        p += "]";
        if (!e.title.empty()) p += " \"" + e.title + "\"";
        if (!e.detail.empty()) p += " \xE2\x80\x94 " + e.detail;
        if (!e.npcNames.empty()) p += " (NPCs: " + e.npcNames + ")";
        p += "\n";
    }
    p += "\n=== Continue the story in 2-3 sentences: ===\n";
    return p;
}

void NarratorAI::firePrompt(const std::string& savePath) {
    if (timeline.empty() || requestInFlight) return;
    // Set before the request goes out: if the callback ran at once, setting it afterwards would
    // leave it true and block every later prompt.
    requestInFlight = true;
    OllamaAI* ai = client ? client : OllamaAI::get();
    // The path is copied into the callback, so the beat goes to the log of the save that asked for
    // it. The narrator itself is held by plain pointer and must outlive the request.
    ai->requestAsync(buildPrompt(), [this, savePath](const std::string& reply) { takeReply(reply, savePath); });
}

void NarratorAI::takeReply(const std::string& reply, const std::string& savePath) {
    if (reply.empty()) {
        // No model answered: ask again only after a whole countdown.
        requestInFlight = false;
        waitForCountdown = true;
        promptCountdown = PROMPT_PERIOD;
        return;
    }
    const size_t first = reply.find_first_not_of(" \n");
    const size_t last = reply.find_last_not_of(" \n");
    const std::string text = first == std::string::npos ? std::string() : reply.substr(first, last - first + 1);
    // Making room before the push keeps the story at no more than MAX_BEATS.
    if (story.size() >= MAX_BEATS) story.pop_front();
    story.push_back(text);
    appendLog(savePath, text);
    {
        std::lock_guard<std::mutex> lk(narrationMutex);
        // Replaces a narration nobody has taken yet; the older text is still in the story.
        pendingNarration = text;
    }
    requestInFlight = false;
}

std::string NarratorAI::logPath(const std::string& savePath) { return savePath + ".narrator_log.txt"; }

void NarratorAI::appendLog(const std::string& savePath, const std::string& text) {
    if (savePath.empty() || text.empty()) return;
    std::ofstream out(logPath(savePath), std::ios::app | std::ios::binary);
    if (!out) return;  // the beat is still told, only its line is lost
    out << text << "\n";
}

void NarratorAI::loadLogFor(const std::string& savePath) {
    // A repeated call for the same path returns here, so the beats told since then are not
    // replaced by the log.
    if (logLoaded && logDirectory == savePath) return;
    logDirectory = savePath;
    // Marked as loaded before the file is opened, so a save without a log is not tried again on
    // each call.
    logLoaded = true;
    if (savePath.empty()) return;
    std::ifstream in(logPath(savePath), std::ios::binary);
    if (!in) return;
    std::deque<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        lines.push_back(line);
        // Drops the oldest line while reading, so only the newest MAX_BEATS are held however long
        // the log is.
        if (lines.size() > MAX_BEATS) lines.pop_front();
    }
    story = std::move(lines);
}

// Hands each narration out once: the waiting text is cleared, a copy stays in lastNarration, and
// the next call gives an empty string until another beat arrives.
std::string NarratorAI::takePendingNarration() {
    std::lock_guard<std::mutex> lk(narrationMutex);
    if (pendingNarration.empty()) return {};
    lastNarration = pendingNarration;
    pendingNarration.clear();
    return lastNarration;
}
