// The fake model server as a program, for the end-to-end cases:
//   dm_fake_model_server PORT [RECORD]
// Listens on 127.0.0.1:PORT, prints "listening PORT" once it does, and serves
// until its standard input closes. A port already in use prints "taken PORT"
// and exits with status 3. With RECORD, the prompts of the generate requests
// received so far are kept in that file as a JSON array, written whole
// (temporary file, then rename) whenever one more has come in.
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "support/fake_model_server.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s PORT [RECORD]\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    FakeModelServer server(port);
    if (!server.listening()) {
        std::printf("taken %d\n", port);
        return 3;
    }
    server.setDefault(FakeModelServer::Answer::reply("The wind carries old songs."));
    std::printf("listening %d\n", server.port());
    std::fflush(stdout);
    const std::string record = argc == 3 ? argv[2] : "";
    size_t written = 0;
    char buf[64];
    for (;;) {
        pollfd in{0, POLLIN, 0};
        const int ready = poll(&in, 1, 50);
        if (ready > 0 && read(0, buf, sizeof buf) <= 0) break;
        if (record.empty()) continue;
        const std::vector<std::string> bodies = server.generateBodies();
        if (bodies.size() == written) continue;
        nlohmann::json prompts = nlohmann::json::array();
        for (const std::string& b : bodies) {
            const nlohmann::json j = nlohmann::json::parse(b, nullptr, false);
            prompts.push_back(j.is_object() && j.contains("prompt") && j["prompt"].is_string() ? j["prompt"] : nlohmann::json());
        }
        const std::string tmp = record + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            const std::string text = prompts.dump();
            const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            if (std::fclose(f) == 0 && ok && std::rename(tmp.c_str(), record.c_str()) == 0) written = bodies.size();
        }
    }
    return 0;
}
