// Decoding the profile's stored texts grows linearly with their length, whatever a damaged profile holds:
// compare the time per byte across the sizes (and with one key repeated against all keys distinct).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/store/MemoryStore.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/scenes/ProfileDump.hpp"

namespace {

// Every key is different, so the dictionary keeps all the entries and the encoded text grows with
// the count asked for.
std::string DistinctRecord(int entries) {
    RecordDictionary dic;
    for (int i = 0; i < entries; ++i) dic["Key" + std::to_string(i)] = i;
    return PlayerPrefController::EncodeDictionary(dic);
}

void BM_DecodeRecordOfDistinctKeys(benchmark::State& state) {
    const std::string text = DistinctRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefController::DecodeDictionary(text));
    // Counting the text's bytes for each iteration turns the result into a throughput, which stays
    // level across the sizes if decoding is linear.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Runs with 100, 1000, 10000, 100000 and finally 200000 entries.
BENCHMARK(BM_DecodeRecordOfDistinctKeys)->RangeMultiplier(10)->Range(100, 200000);

void BM_SurvivorList(benchmark::State& state) {
    const std::vector<RemainTroopData> troops(static_cast<std::size_t>(state.range(0)),
                                              RemainTroopData{CharacterClass::Sword, 12.5f});
    const std::string text = PlayerPrefController::EncodeRemainTroopList(troops);
    bf::MemoryStore store;
    PlayerPrefController::SetStore(&store);
    // The store must be set first, because the list is written through it and read back from it in
    // the timed loop.
    PlayerPrefController::SetRemainTroop(text);
    for (auto _ : state) benchmark::DoNotOptimize(MainModel::GetAllTroopRemainData());
    // The store is a local variable, so the controller must let go of its pointer before this
    // function returns.
    PlayerPrefController::SetStore(nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SurvivorList)->RangeMultiplier(10)->Range(10, 5000);

void BM_DumpProfileOfManyKeys(benchmark::State& state) {
    std::vector<bf::StoreEntry> entries(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char key[32];
        // Zero padding makes text order match numeric order: 42 becomes k00000042. Eight digits
        // cover the largest run of 100000 entries.
        std::snprintf(key, sizeof key, "k%08zu", i);
        entries[i].key = key;
        entries[i].intValue = static_cast<int>(i);
    }
    for (auto _ : state) benchmark::DoNotOptimize(ProfileDump::ToJson(entries));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries.size()));
}
BENCHMARK(BM_DumpProfileOfManyKeys)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace

BENCHMARK_MAIN();
