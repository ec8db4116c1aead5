// How fast the game can read and save settings. Each figure sits next to a plain
// std::unordered_map doing the same job, so results read as ratios on any machine.

#include "engine/base/log.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStoredKeys = 256;    // about what a full settings screen plus progress holds
constexpr int kKeysPerFrame = 4;    // what one frame typically changes

std::vector<std::string> make_keys(int count) {
    std::vector<std::string> keys;
    // The running number keeps keys unique while eight sections share them out: 10 gives
    // "settings.section2.value10".
    for (int i = 0; i < count; ++i) keys.push_back("settings.section" + std::to_string(i % 8) + ".value" + std::to_string(i));
    return keys;
}

const std::vector<std::string>& keys() {
    // Built once, on the first call, and then shared, so later calls hand out the same strings
    // without allocating.
    static const std::vector<std::string> all = make_keys(kStoredKeys);
    return all;
}

// A store file of its own per benchmark, deleted afterwards.
class ScratchFile {
public:
    // The process ID keeps two benchmark processes apart, and the name keeps benchmarks within one
    // process apart. Anything left under the same name is removed first, so a store starts from
    // nothing.
    explicit ScratchFile(const std::string& name)
        : folder_(fs::temp_directory_path() / ("tw-prefs-bench-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(folder_);
    }
    ~ScratchFile() { fs::remove_all(folder_); }
    fs::path path() const { return folder_ / "prefs.db"; }

private:
    fs::path folder_;
};

void fill(engine::PreferenceStore& store) {
    // Each key's value is its index, so a full pass over the keys sums to 32,640.
    for (int i = 0; i < kStoredKeys; ++i) store.set_int(keys()[i], i);
    store.commit();
}

void read_all_keys(benchmark::State& state, const engine::PreferenceStore& store) {
    // 64 bits wide because the sum carries on across iterations: at 32,640 a pass, 32 bits would
    // overflow after about 65,800 passes.
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const std::string& key : keys()) sum += store.get_int(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kStoredKeys);
}

void BM_Read_UnorderedMapBaseline(benchmark::State& state) {
    std::unordered_map<std::string, std::int32_t> map;
    for (int i = 0; i < kStoredKeys; ++i) map[keys()[i]] = i;
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const std::string& key : keys()) {
            auto it = map.find(key);
            // Uses find and falls back to 0, since operator[] would insert a missing key and turn
            // the read into a write.
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kStoredKeys);
}

void BM_Read_MemoryStore(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    fill(store);
    read_all_keys(state, store);
}

void BM_Read_SqliteStore(benchmark::State& state) {
    // Declared before the store so that it is destroyed after it: the database is closed by the
    // time its folder is deleted. The other SQLite benchmarks rely on the same order.
    ScratchFile file("read");
    auto store = engine::SqlitePreferenceStore::open(file.path());
    fill(*store);
    read_all_keys(state, *store);
}

// One frame's worth of writes; items are single writes.
void BM_Write_UnorderedMapBaseline(benchmark::State& state) {
    std::unordered_map<std::string, std::int32_t> map;
    std::int32_t frame = 0;
    for (auto _ : state) {
        // The map starts empty, so the first frame inserts the four keys and later frames
        // overwrite them.
        for (int k = 0; k < kKeysPerFrame; ++k) map[keys()[k]] = frame;
        benchmark::DoNotOptimize(map);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerFrame);
}

void write_frames(benchmark::State& state, engine::PreferenceStore& store) {
    std::int32_t frame = 0;
    for (auto _ : state) {
        // The value is the frame number, so no write repeats what the previous frame stored. The
        // four writes share one commit, as a frame's changes would.
        for (int k = 0; k < kKeysPerFrame; ++k) store.set_int(keys()[k], frame);
        store.commit();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerFrame);
    // Items count single writes, so this rate is a quarter of the items rate.
    state.counters["commits/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WriteAndCommit_MemoryStore(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    fill(store);
    write_frames(state, store);
}

void BM_WriteAndCommit_SqliteStore(benchmark::State& state) {
    ScratchFile file("write");
    auto store = engine::SqlitePreferenceStore::open(file.path());
    fill(*store);
    write_frames(state, *store);
}

// Start-up cost: opening, checking and loading a store of kStoredKeys entries.
void BM_Open_SqliteStore(benchmark::State& state) {
    ScratchFile file("open");
    // The temporary store is gone at the end of this statement, so the file is filled and closed
    // before the first timed open.
    fill(*engine::SqlitePreferenceStore::open(file.path()));
    for (auto _ : state) {
        // The store is destroyed at the end of each pass, so the figure includes closing it as
        // well as opening it.
        auto store = engine::SqlitePreferenceStore::open(file.path());
        benchmark::DoNotOptimize(store->size());
    }
}

BENCHMARK(BM_Read_UnorderedMapBaseline);
BENCHMARK(BM_Read_MemoryStore);
BENCHMARK(BM_Read_SqliteStore);
BENCHMARK(BM_Write_UnorderedMapBaseline);
BENCHMARK(BM_WriteAndCommit_MemoryStore);
BENCHMARK(BM_WriteAndCommit_SqliteStore);
BENCHMARK(BM_Open_SqliteStore)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before any benchmark runs, so messages below a warning neither cost time nor mix with
    // the results.
    engine::log::set_level(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever remains is a mistake and
    // ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
