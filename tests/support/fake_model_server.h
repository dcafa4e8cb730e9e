#pragma once
#include <atomic>
#include <condition_variable>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A stand-in for the local model server (the Ollama HTTP API) on a loopback
// port: answers "/api/tags" and "/api/generate", records every request, counts
// the generate requests in flight, and answers each generate request as the
// test scripted it.
class FakeModelServer {
public:
    struct Answer {
        enum Kind { Text, Raw, Stall, Drop } kind = Text;
        std::string text;  // Text: the "response" value; Raw: the whole body
        int status = 200;  // Raw
        std::chrono::milliseconds delay{0};  // before answering

        static Answer reply(std::string t) { return Answer{Text, std::move(t), 200, {}}; }
        static Answer raw(int status, std::string body) { return Answer{Raw, std::move(body), status, {}}; }
        // Holds the connection without a word until released or stopped.
        static Answer stall() { return Answer{Stall, {}, 200, {}}; }
        // Closes the connection without an answer.
        static Answer drop() { return Answer{Drop, {}, 200, {}}; }
    };
    struct Request {
        std::string method, path, contentType, body;
    };

    // port 0: a free port chosen by the system. Listens on 127.0.0.1 only.
    explicit FakeModelServer(int port = 0);
    ~FakeModelServer();
    FakeModelServer(const FakeModelServer&) = delete;
    FakeModelServer& operator=(const FakeModelServer&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    int port() const { return port_; }

    // Answers for the next generate requests, in arrival order; after them
    // every request gets the default answer (a reply of "ok" until set).
    void script(std::vector<Answer> answers);
    void setDefault(Answer answer);
    // Holds "/api/tags" requests too (until releaseStalls): a probe that has not finished.
    void holdTags() {
        std::lock_guard<std::mutex> lk(m_);
        holdTags_ = true;
    }
    // What "/api/tags" answers (a Raw answer: status and body); a model list
    // of one model until set.
    void setTagsAnswer(Answer answer) {
        std::lock_guard<std::mutex> lk(m_);
        tags_ = std::move(answer);
    }
    // Lets every held request go on (for good: later stalls do not hold).
    void releaseStalls();

    std::vector<Request> requests() const;  // every request, in arrival order
    std::vector<std::string> generateBodies() const;
    int generateCount() const;
    int inFlight() const { return inFlight_.load(); }
    int maxInFlight() const { return maxInFlight_.load(); }
    // Waits until `n` generate requests have been received (answered or not).
    bool waitForGenerates(int n, std::chrono::milliseconds timeout) const;

private:
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void acceptLoop();
    void serve(int fd);
    Answer nextAnswer();

    int listenFd_ = -1;
    int port_ = 0;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::list<Connection> connections_;  // the accept thread's own

    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    std::vector<Answer> script_;
    size_t scriptNext_ = 0;
    Answer default_ = Answer::reply("ok");
    std::vector<Request> requests_;
    int generates_ = 0;
    bool stallsReleased_ = false;
    bool holdTags_ = false;
    Answer tags_ = Answer::raw(200, R"({"models":[{"name":"tinyllama:latest"}]})");

    std::atomic<int> inFlight_{0};
    std::atomic<int> maxInFlight_{0};
};
