// What the profile costs a frame: a burst of sets on the SQLite store and the end-of-frame commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/SqliteStore.hpp"

namespace {

namespace fs = std::filesystem;

class ScratchProfile {
public:
    ScratchProfile() {
        std::string pattern = (fs::temp_directory_path() / "bf-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchProfile() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / "profile.db"; }
    bool Ok() const { return !dir_.empty(); }

private:
    fs::path dir_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("troop." + std::to_string(i) + ".level");
    return keys;
}

// 100 sets cycling through int, float and string values, then CommitIfDirty(), as in a busy frame.
void BM_HundredSetsThenCommit(benchmark::State& state) {
    ScratchProfile scratch;
    if (!scratch.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    auto store = bf::SqliteStore::Open(scratch.File());
    const auto keys = Keys(100);
    const std::string text = "Knight of the northern banner";
    std::int32_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            switch (i % 3) {
                case 0: store->SetInt(keys[i], n + i); break;
                case 1: store->SetFloat(keys[i], 0.5f * static_cast<float>(n + i)); break;
                default: store->SetString(keys[i], text); break;
            }
        }
        store->CommitIfDirty();
        ++n;
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredSetsThenCommit)->Unit(benchmark::kMicrosecond);

// The common frame: one value changed (gold after a kill), then the commit.
void BM_OneSetThenCommit(benchmark::State& state) {
    ScratchProfile scratch;
    if (!scratch.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    auto store = bf::SqliteStore::Open(scratch.File());
    std::int32_t gold = 0;
    for (auto _ : state) {
        store->SetInt("gold", ++gold);
        store->CommitIfDirty();
    }
}
BENCHMARK(BM_OneSetThenCommit)->Unit(benchmark::kMicrosecond);

// A read of a stored key, for comparison with the writes.
void BM_GetInt(benchmark::State& state) {
    ScratchProfile scratch;
    if (!scratch.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    auto store = bf::SqliteStore::Open(scratch.File());
    store->SetInt("gold", 250);
    store->Flush();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("gold"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
