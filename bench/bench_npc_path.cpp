// The worst path search: an open field with the goal walled off, so the
// search fills its whole 97 x 9 x 97 box before it gives up. CPU time per
// search on one thread.
#include <benchmark/benchmark.h>

#include "npc/jobs/path_search.h"
#include "tests/support/world_fixture.h"

namespace {

constexpr int TOP = 60;

void BM_PathSearchUnreachable(benchmark::State& state) {
    World world{WorldThreads::None};
    Scene s{world, {-48, 0, -48}, false};
    s.load(0, 0, 96, 96);
    s.ground(0, 0, 96, 96, TOP, B_STONE, 4);
    // A closed ring two high round the goal.
    s.wall(60, 60, 64, 60, TOP, 2);
    s.wall(60, 64, 64, 64, TOP, 2);
    s.wall(60, 60, 60, 64, TOP, 2);
    s.wall(64, 60, 64, 64, TOP, 2);
    PathSearch search(world);
    const glm::vec3 start = s.pt(48.5f, TOP + 1.0f, 48.5f), goal = s.pt(62.5f, TOP + 1.0f, 62.5f);
    for (auto _ : state) {
        std::vector<glm::vec3> path = search(start, goal);
        if (!path.empty()) state.SkipWithError("the goal was reached");
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathSearchUnreachable)->Unit(benchmark::kMillisecond);

}  // namespace
