/*
 * Times turning one twenty-key record into JSON text and back: the round trip first, then each
 * direction alone. The three benchmarks start from the same record, made before the timed loop,
 * and share one loop that counts records and reports them per second, so their rates can be
 * compared directly.
 */
#include "rules/Condition.h"
#include "rules/Size.h"
#include "sync/ChangeData.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A record the size of a creature's "modify" record: twenty keys of the usual kinds.
talemoot::ChangeData TwentyKeyRecord() {
    talemoot::ChangeData record;
    record.Set("type", "modify");
    record.Set("id", "123456789");
    record.Set("name", "Goblin Boss");
    record.Set("description", "A small, black-hearted humanoid that lairs in caves.");
    record.Set("hp", int32_t{21});
    record.Set("hpMax", int32_t{21});
    record.Set("ac", int32_t{17});
    record.Set("map_id", "0");
    record.Set("position", glm::ivec2(12, -3));
    record.Set("scale", glm::vec2(1.0f, 1.524f));
    record.Set("dead", false);
    record.Set("action_used", true);
    record.Set("moves_used", int32_t{4});
    record.Set("size", talemoot::Size::small);
    record.Set("conditions", talemoot::OrderedSet<talemoot::Condition>{talemoot::Condition::prone});
    record.Set("languages", std::vector<std::string>{"common", "goblin"});
    record.Set("children", std::vector<int32_t>{100000001, 100000002});
    record.Set("path", std::vector<glm::ivec2>{{1, 2}, {2, 3}, {3, 4}});
    record.Set("weight", 40.5f);
    record.Set("created_at", talemoot::engine::UtcTime(std::chrono::milliseconds(1700000000000)));
    return record;
}

// Runs step once per iteration and reports how many records that is per second.
template <typename Step> void CountRecords(benchmark::State& state, Step step) {
    int64_t records = 0;
    for (auto _ : state) {
        step();
        ++records;
    }
    // kIsRate makes the library divide the count by the measured time, so the bare total goes in:
    // 50,000 records in half a second show as 100,000.
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}

void WriteAndRead(benchmark::State& state) {
    const talemoot::ChangeData record = TwentyKeyRecord();
    CountRecords(state, [&] {
        auto read = talemoot::ChangeData::FromJson(record.ToJson());
        // Hands the parsed result to the library, so that the compiler can't drop the work as
        // unused.
        benchmark::DoNotOptimize(read);
    });
}
BENCHMARK(WriteAndRead);

void Write(benchmark::State& state) {
    const talemoot::ChangeData record = TwentyKeyRecord();
    CountRecords(state, [&] { benchmark::DoNotOptimize(record.ToJson()); });
}
BENCHMARK(Write);

void Read(benchmark::State& state) {
    // The text is made once, ahead of the loop, so that writing it adds nothing to the reading
    // time.
    const std::string json = TwentyKeyRecord().ToJson();
    CountRecords(state, [&] {
        auto read = talemoot::ChangeData::FromJson(json);
        benchmark::DoNotOptimize(read);
    });
}
BENCHMARK(Read);

} // namespace

BENCHMARK_MAIN();
