#pragma once
#include <deque>
#include <mutex>
#include <string>

class OllamaAI;

enum class NarratorEventType : int32_t { QuestAccepted = 0, QuestProgress = 1, QuestCompleted = 2, Achievement = 3, WorldState = 4 };

struct NarratorEvent {
    int32_t type = 0;  // NarratorEventType
    std::string title;
    std::string detail;
    std::string npcNames;
    float gameTime = 0.0f;  // g_gameTime when pushed; kept, not printed
};

// The story teller: what the player does goes into a short timeline, the
// language model turns it into story beats, each beat is kept in a log beside
// the world file and shown to the player. Main thread only, but for the
// hand-over of a finished beat under narrationMutex.
class NarratorAI {
public:
    static constexpr size_t MAX_EVENTS = 20;
    static constexpr size_t MAX_BEATS = 6;
    static constexpr float PROMPT_PERIOD = 300.0f;

    static NarratorAI& get();

    void pushQuestAccepted(const std::string& title, const std::string& detail, const std::string& npcNames);
    void pushQuestStepDone(const std::string& title, const std::string& detail, const std::string& npcNames);
    void pushQuestCompleted(const std::string& title, const std::string& npcNames);
    void pushAchievement(const std::string& name, const std::string& description);
    void pushWorldState(const std::string& detail);

    // The text firePrompt sends for the present timeline and story.
    std::string buildPrompt() const;
    // Sends one prompt to the language model unless the timeline is empty or
    // a prompt is already out. The reply's beat is logged beside savePath.
    void firePrompt(const std::string& savePath);
    // What the reply handler does with the model's answer (main thread).
    void takeReply(const std::string& reply, const std::string& savePath);
    // Appends one beat a line to the log beside the world file; nothing for
    // an empty save path or text. Never creates a directory.
    static void appendLog(const std::string& savePath, const std::string& text);
    // The world's log file: beside the world file, never in its place.
    static std::string logPath(const std::string& savePath);
    // Reads the story back once per save path (the last 6 non-empty lines).
    void loadLogFor(const std::string& savePath);
    // The newest beat not yet shown, cleared; "" when none.
    std::string takePendingNarration();

    std::deque<NarratorEvent> timeline;
    std::deque<std::string> story;
    std::string lastNarration;
    std::string pendingNarration;  // guarded by narrationMutex
    std::mutex narrationMutex;
    bool requestInFlight = false;
    float promptCountdown = PROMPT_PERIOD;
    // Set when an empty reply came back: the next prompt waits for the
    // countdown even while the story is still empty, so a game without a
    // model does not build a prompt every frame.
    bool waitForCountdown = false;
    bool logLoaded = false;
    std::string logDirectory;  // the save path whose log was read back

    // The client prompts go to; null: the game's own (OllamaAI::get()).
    OllamaAI* client = nullptr;

private:
    void push(NarratorEventType type, std::string title, std::string detail, std::string names);
};
