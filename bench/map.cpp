// Map generation as the set-up screen runs it, and the transfer that battles and balancing use.

#include <benchmark/benchmark.h>

#include "core/random.h"
#include "world/map_generation.h"
#include "world/map_grid.h"

namespace quorvel {
namespace {

void BM_MakeMap(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), states = static_cast<int>(state.range(1));
  Random random(1);
  for (auto _ : state) {
    TSquares map(side, side, states);
    MakeMap(map, random);
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_MakeMap)->Args({100, 20})->Args({50, 2})->Unit(benchmark::kMillisecond);

// `count` cells from one state to a neighbour and back, on a generated 100 x 100 map of 20 states.
void BM_TransferCells(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TSquares map(100, 100, 20);
  Random random(1);
  MakeMap(map, random);
  int to = 2;
  while (!map.IsNeighbour(1, to)) ++to;
  for (auto _ : state) {
    map.TransferCells(1, to, count);
    map.TransferCells(to, 1, count);
  }
  state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_TransferCells)->Arg(10)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel
