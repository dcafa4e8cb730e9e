// The fake model server as a program, for the end-to-end cases:
//   dm_fake_model_server PORT
// Listens on 127.0.0.1:PORT, prints "listening PORT" once it does, and serves
// until its standard input closes. A port already in use prints "taken PORT"
// and exits with status 3.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "support/fake_model_server.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PORT\n", argv[0]);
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
    char buf[64];
    while (read(0, buf, sizeof buf) > 0) {
    }
    return 0;
}
