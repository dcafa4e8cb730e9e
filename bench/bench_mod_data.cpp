// One mod's saveData with 10 and with 1,000 values already stored: each save
// rewrites the whole data file (written whole, flushed, then renamed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "mods/mod_loader.h"

namespace {

void BM_SaveData(benchmark::State& st) {
    const auto dir = std::filesystem::temp_directory_path() / ("dm_bench_moddata_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ModLoader& l = ModLoader::get();
    l.data.clear();
    l.dataFilePath = (dir / "moddata.txt").string();
    // Entries as mods keep them: a mod name, a key and a short value each.
    for (int i = 0; i < st.range(0); ++i)
        l.data["somemod\x1fsetting_" + std::to_string(i)] = "value of setting number " + std::to_string(i);
    int n = 0;
    for (auto _ : st) ModLoader::s_saveData("counter", std::to_string(n++).c_str());
    st.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(l.dataFilePath));
    l.data.clear();
    l.dataFilePath.clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveData)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
