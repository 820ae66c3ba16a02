// Whole headless games as quorvel-sim plays them: 20 states on a 100 x 100 map, computers only,
// set up by the new-game rules with the shipped rules data: the set-up, one mid-game year (year
// 60), and every year of a game to its end (victory or year 119). Each seed is its own game.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/random.h"
#include "engine/game_context.h"
#include "engine/scripted_people.h"
#include "engine/year_cycle.h"
#include "shell/language_file.h"
#include "shell/program_folder.h"
#include "largest_game.h"

namespace quorvel {
namespace {

using bench::kSide;
constexpr int kMidGameYear = 60;
constexpr int kLastYear = 119;

const TLanguageFile& Language() {
  static const TLanguageFile language(std::string(QUORVEL_DATA_DIR) + "/" + std::string(kLanguageFileName),
                                      QUORVEL_DATA_DIR);
  return language;
}

struct Game {
  explicit Game(std::uint64_t seed) : random(seed) {
    LoadGeneralNamePrefixes(*gs, Language());
    bench::StartLargestGame(ctx, 0);
  }

  bool Over() const {
    const int owner = gs->GameMap.GetOwner(MakePoint(0, 0));
    return gs->Year > kLastYear || (owner != 0 && gs->GameMap.Area(owner) == kSide * kSide);
  }

  std::unique_ptr<GameState> gs = std::make_unique<GameState>();
  Random random;
  ScriptedPeople people;
  GameContext ctx{*gs, random, Language(), people};
};

void BM_MidGameYear(benchmark::State& state) {
  Game game(static_cast<std::uint64_t>(state.range(0)));
  while (game.gs->Year < kMidGameYear && !game.Over()) ProcessYear(game.ctx);
  const GameState start = *game.gs;
  for (auto _ : state) {
    state.PauseTiming();
    *game.gs = start;
    state.ResumeTiming();
    ProcessYear(game.ctx);
  }
}
BENCHMARK(BM_MidGameYear)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// A new game as the set-up screen and the territory choice make it.
void BM_NewGame(benchmark::State& state) {
  for (auto _ : state) {
    Game game(static_cast<std::uint64_t>(state.range(0)));
    benchmark::DoNotOptimize(game.gs->mGos);
  }
}
BENCHMARK(BM_NewGame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Every year of a new game until it ends; the set-up is not timed.
void BM_WholeGame(benchmark::State& state) {
  int lastYear = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>(static_cast<std::uint64_t>(state.range(0)));
    state.ResumeTiming();
    while (!game->Over()) ProcessYear(game->ctx);
    lastYear = game->gs->Year - 1;
  }
  state.counters["last_year"] = lastYear;
}
BENCHMARK(BM_WholeGame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
