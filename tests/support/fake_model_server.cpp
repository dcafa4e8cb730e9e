/*
 * Serves one HTTP request per connection over loopback sockets, with an accept thread and a thread
 * for each connection. The constructor binds and starts acceptLoop, which hands each socket to
 * serve; serve reads and records the request, then answers, holds or drops it. The request log,
 * the script and the hold flags are shared under m_, and cv_ announces changes both to tests
 * waiting for requests and to held connections. Shutdown has a fixed order: raise stopping_, wake
 * the waiters, join the threads, then close the descriptors.
 */
#include "support/fake_model_server.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that has hung up
// into an error return; without it SIGPIPE would end the test process.
bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

std::string response(int status, const std::string& contentType, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// When a step fails, the constructor returns with listenFd_ still -1, so listening() is false and
// no thread was started.
FakeModelServer::FakeModelServer(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0 || pipe(wakePipe_) != 0) {
        close(fd);
        return;
    }
    socklen_t len = sizeof addr;
    // With port 0 the system picks the port at bind, so the real number has to be read back.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listenFd_ = fd;
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// The accept thread is joined first because it alone adds to and erases from connections_; only
// then can the list be walked here. A connection still sleeping out its delay holds the destructor
// up for the rest of it.
FakeModelServer::~FakeModelServer() {
    stopping_ = true;
    releaseStalls();
    if (wakePipe_[1] >= 0) {
        const char b = 1;
        (void)!write(wakePipe_[1], &b, 1);
    }
    if (acceptThread_.joinable()) acceptThread_.join();
    for (Connection& c : connections_)
        if (c.thread.joinable()) c.thread.join();
    if (listenFd_ >= 0) close(listenFd_);
    for (int fd : wakePipe_)
        if (fd >= 0) close(fd);
}

void FakeModelServer::script(std::vector<Answer> answers) {
    std::lock_guard<std::mutex> lk(m_);
    script_ = std::move(answers);
    scriptNext_ = 0;
}

void FakeModelServer::setDefault(Answer answer) {
    std::lock_guard<std::mutex> lk(m_);
    default_ = std::move(answer);
}

void FakeModelServer::releaseStalls() {
    std::lock_guard<std::mutex> lk(m_);
    stallsReleased_ = true;
    cv_.notify_all();
}

std::vector<FakeModelServer::Request> FakeModelServer::requests() const {
    std::lock_guard<std::mutex> lk(m_);
    return requests_;
}

std::vector<std::string> FakeModelServer::generateBodies() const {
    std::vector<std::string> bodies;
    for (const Request& r : requests())
        if (r.path == "/api/generate") bodies.push_back(r.body);
    return bodies;
}

int FakeModelServer::generateCount() const {
    std::lock_guard<std::mutex> lk(m_);
    return generates_;
}

// serve notifies cv_ for each request it records. The count runs from the server's start, so after
// 2 requests a test that wants one more passes 3. Returns false when the timeout passes first.
bool FakeModelServer::waitForGenerates(int n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lk(m_);
    return cv_.wait_for(lk, timeout, [&] { return generates_ >= n; });
}

// Taking an entry and advancing happen under one lock, so two concurrent requests cannot get the
// same scripted entry.
FakeModelServer::Answer FakeModelServer::nextAnswer() {
    std::lock_guard<std::mutex> lk(m_);
    return scriptNext_ < script_.size() ? script_[scriptNext_++] : default_;
}

void FakeModelServer::acceptLoop() {
    while (!stopping_.load()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // The 200 ms limit lets the loop join finished connections even when no client arrives;
        // the pipe ends the wait at once on shutdown.
        if (poll(fds, 2, 200) < 0) continue;
        // Finished connections are joined as they go, so a long run of
        // requests keeps the thread count flat.
        for (auto it = connections_.begin(); it != connections_.end();) {
            if (it->done.load()) {
                it->thread.join();
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
        if (stopping_.load() || !(fds[0].revents & POLLIN)) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // A std::list keeps its elements in place, so the reference the thread holds stays valid
        // while other connections are added or erased.
        Connection& c = connections_.emplace_back();
        c.thread = std::thread([this, fd, &c] {
            serve(fd);
            close(fd);
            // Set last: once it is true, acceptLoop joins this thread and erases c.
            c.done = true;
        });
    }
}

void FakeModelServer::serve(int fd) {
    // A client that stays silent for 5 seconds makes recv fail, so its thread ends and can be
    // joined.
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string in;
    char buf[4096];
    size_t headEnd;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        in.append(buf, static_cast<size_t>(n));
    }
    Request req;
    size_t length = 0;
    bool expectContinue = false;
    {
        const std::string head = in.substr(0, headEnd);
        const size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        // For "POST /api/generate HTTP/1.1" the spaces are at 4 and 18, so the path is the 13
        // characters from 5 on.
        const size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
        req.method = first.substr(0, sp1);
        req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (at < head.size()) {
            size_t end = head.find("\r\n", at);
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(at, end - at);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                const std::string name = lowerCase(line.substr(0, colon));
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                if (name == "content-length") length = std::stoul(value);
                if (name == "content-type") req.contentType = value;
                if (name == "expect" && lowerCase(value) == "100-continue") expectContinue = true;
            }
            at = end + 2;
        }
    }
    in.erase(0, headEnd + 4);
    // A client that sent this header may hold its body back until told to go on; if the body is
    // already here, no interim reply is needed.
    if (expectContinue && in.size() < length && !sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return;
    while (in.size() < length) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        in.append(buf, static_cast<size_t>(n));
    }
    req.body = in.substr(0, length);
    const bool generate = req.path == "/api/generate";
    {
        // Recorded before the answer goes out, so waitForGenerates can return while the request is
        // still stalled or delayed.
        std::lock_guard<std::mutex> lk(m_);
        requests_.push_back(req);
        if (generate) ++generates_;
        cv_.notify_all();
    }

    if (req.method == "GET" && req.path == "/api/tags") {
        Answer tags;
        {
            std::unique_lock<std::mutex> lk(m_);
            if (holdTags_) cv_.wait(lk, [this] { return stallsReleased_ || stopping_.load(); });
            // Read after the hold, so an answer set in the meantime is the one sent.
            tags = tags_;
        }
        sendAll(fd, response(tags.status, "application/json", tags.text));
        return;
    }
    if (!generate) {
        sendAll(fd, response(404, "text/plain", "404 page not found"));
        return;
    }

    const int now = ++inFlight_;
    // Raises the maximum without a lock. With now 3 and seen 2 it tries to swap 2 for 3; if
    // another thread has stored 4 by then, the swap fails, seen becomes 4 and the loop ends.
    for (int seen = maxInFlight_.load(); now > seen && !maxInFlight_.compare_exchange_weak(seen, now);) {
    }
    const Answer a = nextAnswer();
    if (a.delay.count() > 0) std::this_thread::sleep_for(a.delay);
    switch (a.kind) {
        case Answer::Text: {
            nlohmann::json body = {{"model", "tinyllama"}, {"created_at", "2026-01-01T00:00:00Z"},
                                   {"response", a.text}, {"done", true}};
            --inFlight_;  // before the answer: the client may send its next one at once
            sendAll(fd, response(200, "application/json", body.dump()));
            return;
        }
        case Answer::Raw:
            --inFlight_;
            sendAll(fd, response(a.status, "application/json", a.text));
            return;
        case Answer::Stall: {
            std::unique_lock<std::mutex> lk(m_);
            // The wait gives up m_, so other connections carry on. Once released, the request
            // still gets no answer: the socket is closed just as for Drop.
            cv_.wait(lk, [this] { return stallsReleased_ || stopping_.load(); });
            break;
        }
        case Answer::Drop:
            break;
    }
    --inFlight_;
}
