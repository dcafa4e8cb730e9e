// The build check against 10, 1,000 and 10,000 regions (a cell in the last
// region, which walks them all, and a cell outside every region), and saving
// and loading both group files with 10,000 regions and 1,000 groups of 20.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "guilds/group_perms.h"
#include "world/save_all.h"

namespace {

// `n` regions in a row along x, each of its own group with 20 members; the
// world has other worlds' regions mixed in, as a server that hosted several has.
GroupPerms table(int regions, int groups) {
    GroupPerms gp;
    gp.playedWorld = "Here.vxl";
    for (int g = 0; g < groups; ++g) {
        const std::string name = "group" + std::to_string(g);
        gp.createGroup(name);
        for (int m = 0; m < 20; ++m) gp.addPlayerToGroup("player" + std::to_string(g * 20 + m), name);
    }
    for (int i = 0; i < regions; ++i) {
        gp.playedWorld = i % 4 == 3 ? "Other.vxl" : "Here.vxl";
        gp.addRegion("group" + std::to_string(i % groups), {i * 8, 0, 0}, {i * 8 + 6, 255, 6},
                     "Region number " + std::to_string(i));
    }
    gp.playedWorld = "Here.vxl";
    return gp;
}

void BM_CanBuildAt_LastRegion(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const GroupPerms gp = table(n, std::min(n, 1000));
    // The last region of this world: every region before it is walked.
    int last = n - 1;
    while (!gp.appliesHere(gp.regions[last])) --last;
    const glm::ivec3 cell(last * 8 + 3, 64, 3);
    const std::string member = gp.groupMembers(gp.regions[last].group).back();
    for (auto _ : st) benchmark::DoNotOptimize(gp.canBuildAt(cell, member));
}
BENCHMARK(BM_CanBuildAt_LastRegion)->Arg(10)->Arg(1000)->Arg(10000);

void BM_CanBuildAt_Outside(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const GroupPerms gp = table(n, std::min(n, 1000));
    const glm::ivec3 cell(-100, 64, -100);
    for (auto _ : st) benchmark::DoNotOptimize(gp.canBuildAt(cell, "nobody"));
}
BENCHMARK(BM_CanBuildAt_Outside)->Arg(10)->Arg(1000)->Arg(10000);

std::string scratchFolder() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("dm_bench_perms_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    return dir;
}

// Both files, written whole (each with its flush to disk).
void BM_SaveGroupsAndRegions(benchmark::State& st) {
    const GroupPerms gp = table(10000, 1000);
    const std::string dir = scratchFolder();
    g_serverFilesLoaded = true;  // this process holds its scratch folder
    for (auto _ : st)
        if (!gp.save(dir)) st.SkipWithError("save failed");
    g_serverFilesLoaded = false;
    st.counters["bytes"] = static_cast<double>(gp.groupsText().size() + gp.regionsText().size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGroupsAndRegions)->Unit(benchmark::kMillisecond);

void BM_LoadGroupsAndRegions(benchmark::State& st) {
    const GroupPerms gp = table(10000, 1000);
    const std::string dir = scratchFolder();
    g_serverFilesLoaded = true;
    gp.save(dir);
    g_serverFilesLoaded = false;
    // The count line of every load goes nowhere, not into the report.
    std::fflush(stdout);
    const int savedOut = ::dup(1), devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    for (auto _ : st) {
        GroupPerms back;
        back.load(dir);
        benchmark::DoNotOptimize(back.regions.data());
    }
    std::fflush(stdout);
    ::dup2(savedOut, 1);
    ::close(savedOut);
    ::close(devNull);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadGroupsAndRegions)->Unit(benchmark::kMillisecond);

}  // namespace
