/*
 * Times a round trip of a player record: the writer turns it into bytes, and the reader builds a
 * record back from them.
 */
#include <benchmark/benchmark.h>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "platform/testing/CountingAllocator.h"

namespace {

// One save and one load of the player record, as bytes in memory.
void BM_WriteAndReadPlayerRecord(benchmark::State& state) {
    PlayerStoredData record;
    record.totalPlayTime = 3600.25f;
    record.userBestScore = 12345.0f;
    record.playerCurrentCurrency = 740;
    record.laserSightRemaining = 2;
    record.accuracyBadgeUnlocked = true;
    record.hairColourVals = {0.1f, 0.2f, 0.3f, 1.0f};
    record.skinColourVals = {0.9f, 0.75f, 0.6f, 1.0f};
    const NrbfWriter writer;
    // Taken after the record and writer are built, so only the loop's allocations count.
    const auto mark = eng::CountingAllocator::Mark();
    for (auto _ : state) {
        const auto bytes = writer.Write(record);
        auto result = NrbfReader::Read<PlayerStoredData>(bytes);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    // Averaged over iterations, so one unit covers a save and a load: 50 allocations in 10
    // iterations read as 5.
    state.counters["allocs/record"] =
        benchmark::Counter(static_cast<double>(eng::CountingAllocator::Since(mark)),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WriteAndReadPlayerRecord);

}  // namespace
