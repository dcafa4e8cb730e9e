#include "story/ollama_ai.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/pending_callbacks.h"
#include "story/generate_json.h"

namespace {

const char* const DEFAULT_PERSONA =
    "You are a narrative AI for a voxel-based fantasy RPG game. \n"
    "Your role is to generate immersive, concise dialogue and story elements.\n"
    "Keep responses brief (1-3 sentences for dialogue, 2-4 for events).\n"
    "Style: Medieval fantasy, engaging but not verbose.\n"
    "Avoid: Modern references, overly complex sentences, breaking immersion.";

// The write function of both transfers: keeps every byte it is given.
size_t WriteCallback(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// True when the transfer got as far as sending its request: the time-out,
// if any, was the server's thinking, not a connection that never came.
bool requestSent(CURL* handle) {
    long sent = 0;
    return curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &sent) == CURLE_OK && sent > 0;
}

}  // namespace

// One libcurl transfer of the client. Shutdown must not wait out a 30-s
// time-out: the progress callback aborts once the client stops, and the
// socket is registered so stop() can cut a transfer that is waiting on a
// silent server at once.
struct OllamaTransfer {
    OllamaAI& ai;
    CURL* handle = nullptr;
    std::string body;

    explicit OllamaTransfer(OllamaAI& client) : ai(client), handle(curl_easy_init()) {}
    ~OllamaTransfer() {
        if (handle) curl_easy_cleanup(handle);
    }

    // Settings common to both transfers; `url` and the time-out are the caller's.
    void prepare(const std::string& url, long timeoutMs) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteCallback);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
        // Worker threads must not have libcurl touch signal handlers.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // The server is on this machine: never go through a proxy.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, socketOpened);
        curl_easy_setopt(handle, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, socketClosed);
        curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
    }

    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<OllamaTransfer*>(self)->ai.stopping.load() ? 1 : 0;
    }
    static int socketOpened(void* self, curl_socket_t fd, curlsocktype) {
        OllamaAI& ai = static_cast<OllamaTransfer*>(self)->ai;
        std::lock_guard<std::mutex> lk(ai.socketMutex);
        ai.liveSocket = fd;
        // stop() may have looked for a socket just before this one existed.
        return ai.stopping.load() ? CURL_SOCKOPT_ERROR : CURL_SOCKOPT_OK;
    }
    static int socketClosed(void* self, curl_socket_t fd) {
        OllamaAI& ai = static_cast<OllamaTransfer*>(self)->ai;
        std::lock_guard<std::mutex> lk(ai.socketMutex);
        if (ai.liveSocket == fd) ai.liveSocket = -1;
        return close(fd);
    }
};

OllamaAI* OllamaAI::get() {
    static OllamaAI* const instance = new OllamaAI();
    return instance;
}

OllamaAI::~OllamaAI() {
    stop();
    if (worker.joinable()) worker.join();
    if (probeThread.joinable()) probeThread.join();
}

void OllamaAI::initialize(const OllamaConfig& config) {
    // libcurl's global set-up is not thread-safe: once, here, on the main thread.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    host = config.host;
    port = config.port;
    model = config.model;
    temperature = config.temperature;
    numPredict = config.numPredict;
    enabled = config.enabled;
    if (systemPrompt.empty()) systemPrompt = DEFAULT_PERSONA;
    initialized = true;
    if (probeThread.joinable()) probeThread.join();
    probeFinished = false;
    // Counted from here, not from the thread's first step, so a shutdown
    // right after start-up still waits for it.
    auto guard = std::make_shared<DetachedWork>();
    probeThread = std::thread([this, guard] { probe(); });
}

void OllamaAI::probe() {
    bool up = false;
    {
        OllamaTransfer t(*this);
        if (t.handle) {
            t.prepare("http://" + host + ":" + std::to_string(port) + "/api/tags", 2000L);
            // Only the model list itself counts: any program on the port may
            // answer something, an error page included.
            long status = 0;
            up = curl_easy_perform(t.handle) == CURLE_OK &&
                 curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200 &&
                 modelListWellFormed(t.body);
        }
    }
    if (!stopping.load()) {
        available = up;
        if (up)
            std::printf("[OllamaAI] Connected to %s:%d\n", host.c_str(), port);
        else
            std::printf("[OllamaAI] Ollama not available. Running in offline mode.\n");
        std::fflush(stdout);
    }
    probeFinished = true;
}

std::string OllamaAI::generate(const std::string& framedPrompt) {
    const std::string request = buildGenerateBody(model, framedPrompt, temperature, numPredict);
    std::lock_guard<std::mutex> lk(requestMutex);
    if (!available.load() || stopping.load()) return std::string();
    OllamaTransfer t(*this);
    if (!t.handle) return std::string();
    t.prepare("http://" + host + ":" + std::to_string(port) + "/api/generate", replyTimeoutMs);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(t.handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(t.handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.size()));
    curl_easy_setopt(t.handle, CURLOPT_POSTFIELDS, request.c_str());
    const CURLcode rc = curl_easy_perform(t.handle);
    curl_slist_free_all(headers);
    if (rc != CURLE_OK) {
        // A server that took the request but was slow to answer is still
        // there: this request falls back, the next one asks again. One that
        // cannot be reached or cut the exchange is given up for the run.
        if (!(rc == CURLE_OPERATION_TIMEDOUT && requestSent(t.handle))) available = false;
        return std::string();
    }
    return generateReplyText(t.body);
}

void OllamaAI::requestAsync(const std::string& prompt, ReplyFn callback) {
    if (!initialized.load() || !available.load() || stopping.load()) {
        queuePendingCallback(std::string(), std::move(callback));
        return;
    }
    {
        std::lock_guard<std::mutex> lk(jobsMutex);
        jobs.push_back(Job{std::move(callback), [this, prompt] { return generateDialogue("AI", "Assistant", prompt, ""); }});
        if (!worker.joinable()) {
            auto guard = std::make_shared<DetachedWork>();
            worker = std::thread([this, guard] { workerLoop(); });
        }
    }
    jobsCv.notify_one();
}

void OllamaAI::runAsync(std::function<std::string()> work, ReplyFn callback) {
    {
        std::lock_guard<std::mutex> lk(jobsMutex);
        if (stopping.load()) return;
        jobs.push_back(Job{std::move(callback), std::move(work)});
        if (!worker.joinable()) {
            auto guard = std::make_shared<DetachedWork>();
            worker = std::thread([this, guard] { workerLoop(); });
        }
    }
    jobsCv.notify_one();
}

void OllamaAI::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lk(jobsMutex);
            jobsCv.wait(lk, [this] { return stopping.load() || !jobs.empty(); });
            if (stopping.load()) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        std::string reply = job.work();
        if (stopping.load()) return;  // shutdown drops what is still under way
        queuePendingCallback(std::move(reply), std::move(job.callback));
    }
}

void OllamaAI::stop() {
    stopping = true;
    {
        std::lock_guard<std::mutex> lk(jobsMutex);
        jobs.clear();
    }
    jobsCv.notify_all();
    {
        std::lock_guard<std::mutex> lk(socketMutex);
        if (liveSocket >= 0) shutdown(liveSocket, SHUT_RDWR);
    }
    // With the transfer cut and the queue empty, the worker and the probe end
    // at once: they are joined here, since the game's instance is never
    // destroyed and a thread that ended unjoined is never reclaimed.
    if (worker.joinable()) worker.join();
    if (probeThread.joinable()) probeThread.join();
}
