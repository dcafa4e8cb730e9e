#include <gtest/gtest.h>

#include <set>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "app/mod_list_check.h"
#include "app/remote_world_wiring.h"
#include "body/camera.h"
#include "loopback.h"
#include "world/known_block.h"
#include "world/world.h"
#include "net/wire_bytes.h"

extern char** environ;

// The hostile program against a host that keeps a world, through the
// handlers the game's start-up wiring installs (app/, so this binary stays
// out of the sanitizer builds; the handlers' readers are fuzzed there).
namespace {

// Runs the hostile program against the loopback host until it leaves.
bool runHostile(Loopback& net, int& status) {
    const std::string port = std::to_string(net.port());
    const char* args[] = {HOSTILE_CLIENT_EXE, port.c_str(), "5", nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, HOSTILE_CLIENT_EXE, nullptr, nullptr, const_cast<char**>(args), environ) != 0) return false;
    bool done = false;
    net.pumpUntil([&] { return done = waitpid(pid, &status, WNOHANG) == pid; }, 60.0);
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return done;
}

}  // namespace

// The same program against a host that keeps a world: only edits that pass
// the host's checks reach its world and the other players, and its mod check
// holds against any list.
TEST(HostileClient, OnlyCheckedEditsReachTheHostsWorldAndThePlayers) {
    Loopback net;
    World world{WorldThreads::None};
    Camera camera;
    camera.position = glm::vec3(5, 70, 5);
    installRemoteWorldHandlers(net.host, world, camera);
    installModListCheck(net.host, [] { return std::vector<std::string>{}; });
    uint32_t annId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    ann.received.clear();
    // Every edit the host's world takes: a known block, y in range, within
    // reach of where its sender last said it stood.
    size_t applied = 0;
    auto place = net.host.hooks.blockPlaceHandler;
    auto brk = net.host.hooks.blockBreakHandler;
    auto inReach = [&](glm::ivec3 cell) {
        for (const auto& [id, rp] : net.host.remotePlayers)
            if (rp.name == "Eve")
                return glm::length(glm::vec3(cell) + 0.5f - glm::vec3(rp.x, rp.y, rp.z)) <= Network::EDIT_REACH;
        return false;
    };
    net.host.hooks.blockPlaceHandler = [&](const PktBlockPlace& p) {
        EXPECT_EQ(knownBlock(p.block), p.block);
        EXPECT_TRUE(p.y >= 0 && p.y <= 255);
        EXPECT_TRUE(inReach({p.x, p.y, p.z}));
        ++applied;
        place(p);
    };
    net.host.hooks.blockBreakHandler = [&](int32_t x, int32_t y, int32_t z) {
        EXPECT_TRUE(y >= 0 && y <= 255);
        EXPECT_TRUE(inReach({x, y, z}));
        ++applied;
        brk(x, y, z);
    };
    int status = 0;
    ASSERT_TRUE(runHostile(net, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_GE(applied, 2u);  // the honest placement and break
    EXPECT_EQ(world.getBlock(6, 70, 5), B_AIR);
    for (const Bytes& b : ann.ofType(PKT_BLOCK_PLACE)) {
        PktBlockPlace p;
        ASSERT_TRUE(decodeBlockPlace(ByteSpan(b), p));
        EXPECT_EQ(knownBlock(p.block), p.block);
        EXPECT_TRUE(p.y >= 0 && p.y <= 255);
    }
    EXPECT_EQ(ann.ofType(PKT_BLOCK_PLACE).size() + ann.ofType(PKT_BLOCK_BREAK).size(), applied);
    EXPECT_TRUE(net.host.isRegistered(annId));
}
