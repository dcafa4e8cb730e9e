#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/pending_callbacks.h"
#include "story/ollama_ai.h"
#include "support/fake_model_server.h"

// The persona every prompt starts with, as the game writes it.
inline const std::string PERSONA =
    "You are a narrative AI for a voxel-based fantasy RPG game. \n"
    "Your role is to generate immersive, concise dialogue and story elements.\n"
    "Keep responses brief (1-3 sentences for dialogue, 2-4 for events).\n"
    "Style: Medieval fantasy, engaging but not verbose.\n"
    "Avoid: Modern references, overly complex sentences, breaking immersion.";

inline const std::vector<std::string> MERCHANT_LINES = {
    "I have the finest goods in the region.", "Looking for something special? I might have just the thing.",
    "Prices are fair, quality is guaranteed.", "Browse my wares. You never know what you might find!"};
inline const std::vector<std::string> WARRIOR_LINES = {
    "Stay sharp. Danger lurks everywhere.", "The roads aren't safe these days.",
    "You look like you can handle yourself. Good.", "I've seen many come and go. Few survive long."};
inline const std::vector<std::string> ELDER_LINES = {
    "I've seen much in my years. The world changes.", "There are old stories about this place...",
    "Wisdom comes with age. What do you seek to know?", "The land remembers what people forget."};
inline const std::vector<std::string> GREETINGS = {
    "Greetings, traveler!", "Welcome! What brings you here?", "Hello there! Care to trade?",
    "Good day! The weather's been strange lately.", "Ah, a visitor! We don't get many around here."};

inline bool among(const std::vector<std::string>& lines, const std::string& s) {
    for (const std::string& l : lines)
        if (l == s) return true;
    return false;
}

// A port on 127.0.0.1 with nothing listening: a server that is not there.
inline int deadPort() {
    FakeModelServer probe;
    return probe.port();  // closed again when `probe` goes
}

// The frame's drain, run until `done` holds (each pass is one frame).
inline bool drainUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        drainPendingCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A client on 127.0.0.1:`port`, as the tests point it at a fake server.
inline OllamaConfig loopbackConfig(int port) {
    OllamaConfig c;
    c.host = "127.0.0.1";
    c.port = port;
    return c;
}

// Starts the client and waits (10 s at most) for its probe; returns what the
// probe printed.
inline std::string startAndProbe(OllamaAI& ai, const OllamaConfig& c) {
    testing::internal::CaptureStdout();
    ai.initialize(c);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ai.probeDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return testing::internal::GetCapturedStdout();
}

// A client of its own against a fake server, probed and ready.
struct ClientTest : testing::Test {
    std::unique_ptr<FakeModelServer> server = std::make_unique<FakeModelServer>();
    std::unique_ptr<OllamaAI> ai = std::make_unique<OllamaAI>();

    void SetUp() override {
        reopenPendingCallbacks();
        drainPendingCallbacks();
        ASSERT_TRUE(server->listening());
    }
    void TearDown() override {
        ai.reset();
        server.reset();
        // Twice: a reply's callback may queue its effect for the next drain,
        // and that effect still points into this test's objects.
        drainPendingCallbacks();
        drainPendingCallbacks();
    }
    OllamaConfig config(int port) const { return loopbackConfig(port); }
    // Starts the client and waits for its probe; returns what the probe printed.
    std::string start(int port, bool enabled = true) {
        OllamaConfig c = config(port);
        c.enabled = enabled;
        return startAndProbe(*ai, c);
    }
    std::string startOnline() { return start(server->port()); }

    // The prompt of a recorded generate body.
    static std::string promptOf(const std::string& body) {
        return nlohmann::json::parse(body).at("prompt").get<std::string>();
    }
};
