// Saving and loading a game in mid-game: 20 states on a 100 x 100 map in year 60, with its chart
// history, generals, a year's war log and a year's messages.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/random.h"
#include "engine/game_context.h"
#include "engine/scripted_people.h"
#include "persist/saved_game.h"
#include "world/map_generation.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr int kStates = 20;
constexpr int kYear = 60;

// A consistent game with figures that vary as they do after sixty years of play.
void MakeMidGame(GameState& gs, Random& random) {
  gs.GameKind = kLocalGame;
  gs.Difficulty = 1;
  gs.NStates = kStates;
  gs.NHumans = 2;
  gs.MapSide = 100;
  gs.Year = kYear;
  gs.AliveCount = kStates;
  gs.ScienceCostGrowth = 1.1f;
  gs.GameGuid = NewGUID();
  gs.CurrentHuman = 1;
  gs.Rules.TroopKinds = 3;
  gs.GameMap = TSquares(100, 100, kStates);
  MakeMap(gs.GameMap, random);
  for (int g = 1; g <= kGeneralSlots; ++g) ResetGeneral(gs, g, random);
  const auto vary = [&](int base) { return base + random.Int(base + 1); };
  for (int s = 1; s <= kStates; ++s) {
    TGos& state = gs.mGos[s];
    state.Name = ShortString<13>::FromUtf8("Держава " + std::to_string(s));
    state.PlayerId = s <= gs.NHumans ? s : 0;
    state.Alive = 1;
    state.Character = 1 + s % 3;
    state.Territory = static_cast<std::uint16_t>(gs.GameMap.Area(s));
    state.Money = vary(50000);
    state.Grain = vary(20000);
    state.Peasants = vary(40000);
    state.Scientists = state.FreeScientists = vary(2000);
    for (int i = 0; i < kSciences; ++i) state.Science[i] = {vary(10), 1.5f + i, 0.25f, vary(300), vary(1000), 0};
    state.FreeSoldiers = vary(1000);
    state.Soldiers = state.FreeSoldiers;
    for (int e = 1; e <= kStates; ++e) {
      state.Front[e].Border = gs.GameMap.IsNeighbour(s, e);
      if (!state.Front[e].Border && e != s) continue;
      for (int k = 1; k <= 3; ++k) state.Soldiers += state.Front[e].Troops[k] = vary(300);
    }
    for (int j = 1; j <= kStates; ++j) state.Relation[j] = {static_cast<std::uint8_t>(random.Int(101)), 0};
    for (int g = s; g <= 180; g += 20 * 3) {  // three generals: at home, training, resting
      gs.mGeneral[g].Owner = static_cast<std::uint8_t>(s);
      gs.mGeneral[g].Age = static_cast<std::uint8_t>(vary(20));
      gs.mGeneral[g].Mastery = static_cast<std::uint8_t>(random.Int(101));
      ++state.GeneralsCount;
    }
    gs.mGeneral[s].Front = static_cast<std::uint8_t>(s);
    gs.mGeneral[s].Mode = kModeDefence;
    state.Front[s].General = static_cast<std::uint8_t>(s);
    for (int y = 1; y < kYear; ++y) {
      THistoryYear& h = gs.History[s][y];
      for (auto& level : h.Levels) level = static_cast<std::uint8_t>(y / 6 + random.Int(3));
      h.Harvest = vary(100 * y);
      h.Peasants = vary(500 * y);
      h.Territory = state.Territory;
      h.Scientists = static_cast<std::uint16_t>(vary(20 * y));
      h.Soldiers = static_cast<std::uint16_t>(vary(10 * y));
    }
  }
  for (int line = 0; line < 12; ++line) gs.YearLog += "Держава " + std::to_string(1 + line) + " атаковала соседа\n";
  for (int m = 0; m < 60; ++m) {
    PostMessage(gs, kBattleReport, static_cast<std::uint8_t>(1 + m % 2), kNavy,
                "Наши войска отступили, потеряв " + std::to_string(vary(500)) + " солдат");
  }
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
  MakeMidGame(game.gs, game.random);
  const fs::path file = BenchFolder() / "mid.qrv";
  for (auto _ : state) {
    if (!SaveGame(game.ctx, file)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  Game saved;
  MakeMidGame(saved.gs, saved.random);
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
