// How long composing one Reading takes, per band count: the evaluate command does this on every
// press, so it must stay far below anything a user could notice.
#include "colourcode/colourcode.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

// A full code for each band count, every band accepted (the longest path through the composer).
constexpr std::array<std::array<std::string_view, 6>, 4> Codes = {{
    {"Žlutá", "Fialová", "Červená"},
    {"Žlutá", "Fialová", "Zlatá", "Zlatá"},
    {"Hnědá", "Černá", "Černá", "Hnědá", "Hnědá"},
    {"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
}};

void ComposeReading(benchmark::State &state) {
    const int bandCount = static_cast<int>(state.range(0));
    const auto &code = Codes[static_cast<std::size_t>(bandCount - colourcode::MinBands)];
    const std::span<const std::string_view> texts(code.data(), static_cast<std::size_t>(bandCount));
    for (auto _ : state)
        benchmark::DoNotOptimize(colourcode::ComposeReading(bandCount, texts));
}
BENCHMARK(ComposeReading)->DenseRange(colourcode::MinBands, colourcode::MaxBands);

} // namespace

BENCHMARK_MAIN();
