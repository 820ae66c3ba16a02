// Saving and loading a game in mid-game: 20 states on a 100 x 100 map with the shipped rules,
// two humans who hand their turns to the computer, saved during the first human's turn of year 60
// with its chart history, generals and the past year's messages.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/random.h"
#include "engine/game_context.h"
#include "engine/scripted_people.h"
#include "engine/year_cycle.h"
#include "persist/saved_game.h"
#include "largest_game.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr int kYear = 60;

void MakeMidGame(GameContext& ctx) {
  GameState& gs = ctx.gs;
  gs.Difficulty = 1;
  bench::StartLargestGame(ctx, 2);
  while (gs.Year < kYear) {
    for (int s = 1; s <= gs.NStates; ++s) gs.mGos[s].Passed = gs.mGos[s].PlayerId != 0;
    ProcessYear(ctx);
  }
  gs.CurrentHuman = 1;
}

struct Game {
  GameState gs;
  Random random{2024};
  DefaultTexts texts;
  ScriptedPeople people;
  GameContext ctx{gs, random, texts, people};
};

fs::path BenchFolder() {
  const fs::path dir = fs::temp_directory_path() / "quorvel_bench_save";
  fs::create_directories(dir);
  return dir;
}

void BM_SaveGame(benchmark::State& state) {
  Game game;
  MakeMidGame(game.ctx);
  const fs::path file = BenchFolder() / "mid.qrv";
  for (auto _ : state) {
    if (!SaveGame(game.ctx, file)) state.SkipWithError("save failed");
  }
  state.counters["messages"] = static_cast<double>(game.gs.MesList.size());
  state.counters["alive"] = game.gs.AliveCount;
  state.counters["year"] = game.gs.Year;
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  Game saved;
  MakeMidGame(saved.ctx);
  const fs::path file = BenchFolder() / "mid-load.qrv";
  SaveGame(saved.ctx, file);
  Game game;
  game.gs.GameKind = kLocalGame;
  for (auto _ : state) {
    if (!LoadGame(game.ctx, file, false)) state.SkipWithError("load failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
