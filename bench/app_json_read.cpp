// What bounding a JSON file's depth costs when the game reads its largest scene, beside reading the
// same text with no bound, and how soon a hostile file of ten million brackets is refused.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/JsonFile.hpp"

namespace {
std::string LargestScene() {
    std::ifstream in(std::string(QM_ASSET_DIR) + "/scenes/Level9.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BoundedRead(benchmark::State& state) {
    const std::string text = LargestScene();
    for (auto _ : state) {
        nlohmann::json j;
        std::string error;
        benchmark::DoNotOptimize(JsonFile::Parse(text, "Level9.json", j, error, JsonFile::kAsset));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void UnboundedRead(benchmark::State& state) {
    const std::string text = LargestScene();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, true, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TenMillionBracketsRefused(benchmark::State& state) {
    const std::string text = std::string(10'000'000, '[') + std::string(10'000'000, ']');
    for (auto _ : state) {
        nlohmann::json j;
        std::string error;
        benchmark::DoNotOptimize(JsonFile::Parse(text, "bomb.json", j, error, JsonFile::kTimeline));
    }
}
}  // namespace

BENCHMARK(BoundedRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnboundedRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenMillionBracketsRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
