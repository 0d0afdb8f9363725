// The physical reference of the whole-image operations: one memcpy of a
// 4000 x 3000 picture into memory already touched.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void BM_MemcpyImage(benchmark::State& state)
{
    const size_t bytes = size_t(4000) * 3000 * 4;
    std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyImage)->Name("BM_MemcpyImage/4000x3000")->Unit(benchmark::kMillisecond);

}  // namespace
