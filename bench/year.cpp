// A year of the engine after the humans' turns, on a mid-game position: 20 states on a generated
// 100 × 100 map, four of them human, after years in which the humans sow, sell, train soldiers and
// send them with a general against their smallest neighbour.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "core/numeric.h"
#include "core/random.h"
#include "engine/economy.h"
#include "engine/game_context.h"
#include "engine/general_price.h"
#include "engine/scripted_people.h"
#include "engine/year_cycle.h"
#include "turn/economy_rules.h"
#include "largest_game.h"

namespace quorvel {
namespace {

using bench::kStates;
constexpr int kHumans = 4;
constexpr int kYearsPlayed = 30;

// A simple human: sows what he can, sells the rest of the grain, trains soldiers with the money,
// keeps one general and sends every soldier with him against the smallest neighbour.
void PlayHuman(GameState& gs, int s) {
  auto& gos = gs.mGos[s];
  const auto sown = MaxSowable(gos);
  gos.Sown = static_cast<std::uint16_t>(gos.Sown + sown);
  gos.Grain -= static_cast<std::int32_t>(Trunc(sown * static_cast<long double>(gos.Science[kAgriculture].Value)));
  gos.Money += static_cast<std::int32_t>(Round(gos.Grain * static_cast<long double>(gos.Science[kFinance].Value)));
  gos.Grain = 0;

  auto& general = gs.mGeneral[s];
  if (general.Owner == 0) {
    const auto price = GeneralPrice(gs, 30, 1, 3, 40);
    if (price > gos.Money) return;
    gos.Money -= static_cast<std::int32_t>(price);
    gos.GeneralsCount += 1;
    general.Owner = static_cast<std::uint8_t>(s);
    general.Age = 30;
    general.Mastery = 1;
    general.Grade = 3;
    general.Speed = 40;
  }
  const auto trained = MaxTrainable(gos, Trainee::kSoldiers) / 2;
  gos.Money -= static_cast<std::int32_t>(TrainingCost(trained));
  gos.Soldiers += static_cast<std::int32_t>(trained);
  gos.FreeSoldiers += static_cast<std::int32_t>(trained);
  gos.Peasants -= static_cast<std::int32_t>(trained);

  int target = 0;
  for (int e = 1; e <= kStates; ++e) {
    if (gos.Front[e].Border != 0 && (target == 0 || gs.mGos[e].Territory < gs.mGos[target].Territory)) target = e;
  }
  if (general.Front != 0) gos.Front[general.Front].General = 0;
  for (int e = 1; e <= kStates; ++e) {
    gos.FreeSoldiers += gos.Front[e].Troops[1];
    gos.Front[e].Troops[1] = 0;
  }
  if (target == 0) {
    general.Front = 0;
    general.Mode = kModeRest;
    return;
  }
  general.Front = static_cast<std::uint8_t>(target);
  general.Mode = kModeAttack;
  gos.Front[target].General = static_cast<std::uint8_t>(s);
  gos.Front[target].Troops[1] = gos.FreeSoldiers;
  gos.FreeSoldiers = 0;
}

struct MidGame {
  GameState gs;
  Random random{2026};
  DefaultTexts texts;
  ScriptedPeople people;
  GameContext ctx{gs, random, texts, people};

  MidGame() {
    bench::StartLargestGame(ctx, kHumans);
    people.OnTurn = [this](int s) { PlayHuman(gs, s); };
    for (int turn = 0; turn < kHumans * (kYearsPlayed - 1); ++turn) people.Turns.push_back(TurnResult::kNext);
    people.Turns.push_back(TurnResult::kExit);  // the first human of the last year leaves: the year waits
    RunGame(ctx);
  }
};

void BM_ProcessYear(benchmark::State& state) {
  static const auto position = std::make_unique<MidGame>();  // built once for every run
  const auto gs = std::make_unique<GameState>();
  Random random(0);
  ScriptedPeople people;
  GameContext ctx{*gs, random, position->texts, people};
  int alive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    *gs = position->gs;
    random = position->random;
    state.ResumeTiming();
    ProcessYear(ctx);
  }
  for (int s = 1; s <= kStates; ++s) alive += position->gs.mGos[s].Alive;
  state.counters["year"] = position->gs.Year;
  state.counters["alive"] = alive;
  state.counters["battles"] = static_cast<double>(std::ranges::count(gs->YearLog, '\n'));
}
BENCHMARK(BM_ProcessYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
