#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Connection settings of the local language-model server (Ollama HTTP API).
struct OllamaConfig {
    std::string host = "127.0.0.1";
    int port = 11434;
    std::string model = "tinyllama";
    float temperature = 0.8f;
    int numPredict = 256;
    bool enabled = true;
};

// The one client of the optional local model server. Whether the server is
// there is decided once by a probe at start-up, which counts only a well-formed
// model list as an answer; a transfer that fails gives it up for the rest of
// the run, while a reply that is merely slow falls back for its own request. Every answer reaches the main thread
// through the pending-callback queue, never inside the call that asked.
class OllamaAI {
public:
    using ReplyFn = std::function<void(const std::string&)>;

    // The game's instance, created on first use and never destroyed (workers
    // may still be finishing while the process exits).
    static OllamaAI* get();

    OllamaAI() = default;
    // Tests make their own clients: stops and joins the threads.
    ~OllamaAI();
    OllamaAI(const OllamaAI&) = delete;
    OllamaAI& operator=(const OllamaAI&) = delete;

    // Copies the settings and starts the availability probe; does not wait for it.
    void initialize(const OllamaConfig& config);
    // Main thread only. The callback runs exactly once, at a later drain of the
    // queue, with the reply; "" means no model answered.
    void requestAsync(const std::string& prompt, ReplyFn callback);
    // Main thread only: `work` runs on the worker (it may call generate) and
    // its result reaches the callback at a later drain. Dropped at shutdown.
    void runAsync(std::function<std::string()> work, ReplyFn callback);
    // The oracle's answer to a question, scrambled for the signal strength;
    // never empty (story/oracle.cpp).
    void oracleQueryAsync(const std::string& question, float signal, ReplyFn callback);
    // An arcade program written from a description; a built-in one offline or
    // when the model brings nothing back (story/arcade_generation.cpp).
    void generateArcadeGame(const std::string& description, ReplyFn callback);
    // Blocking (worker threads): the framed prompt's reply, or a stock line.
    std::string generateDialogue(const std::string& npcName, const std::string& role, const std::string& context,
                                 const std::string& playerMessage);
    static std::string getFallbackDialogue(const std::string& npcName, const std::string& role);
    // The framed text generateDialogue sends.
    std::string framePrompt(const std::string& npcName, const std::string& role, const std::string& context,
                            const std::string& playerMessage) const;
    // The generate exchange itself: the trimmed reply text, "" when none.
    std::string generate(const std::string& framedPrompt);

    // Shutdown: a running transfer aborts, waiting requests are dropped and no
    // worker queues anything any more. Main thread only: joins the client's
    // threads, which end at once then.
    void stop();
    // True once the probe (if any) has ended; for tests and the start-up wait.
    // Main thread only: an ended probe's thread is joined here (reapProbe).
    bool probeDone() {
        reapProbe();
        return probeFinished.load();
    }

    // The configuration, copied by initialize; read-only afterwards.
    std::string host = "127.0.0.1";
    int port = 11434;
    std::string model = "tinyllama";
    float temperature = 0.8f;
    int numPredict = 256;
    bool enabled = true;
    std::string systemPrompt;
    // How long one generate exchange may take before its request falls back;
    // tests shorten it. Set before the first request.
    long replyTimeoutMs = 30000;

    std::atomic<bool> available{false};
    std::atomic<bool> initialized{false};
    std::mutex requestMutex;  // held for one whole generate exchange

private:
    struct Job {
        ReplyFn callback;
        // What the worker runs for the reply: a framed prompt's exchange
        // (requestAsync), or the caller's own work (runAsync).
        std::function<std::string()> work;
    };
    void probe();
    void workerLoop();
    // Joins the probe's thread once it has ended: a thread left joinable after
    // its probe would keep its stack until the next probe or the stop.
    void reapProbe() {
        if (probeFinished.load() && probeThread.joinable()) probeThread.join();
    }

    std::atomic<bool> stopping{false};
    std::atomic<bool> probeFinished{false};
    std::thread probeThread;
    std::thread worker;  // one persistent worker, started by the first request
    std::mutex jobsMutex;
    std::condition_variable jobsCv;
    std::deque<Job> jobs;  // guarded by jobsMutex
    // The socket of the transfer under way, so stop() can cut it at once.
    std::mutex socketMutex;
    int liveSocket = -1;  // guarded by socketMutex

    friend struct OllamaTransfer;
};
