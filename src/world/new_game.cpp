/*
 * Builds a fresh game in place. GenerateGame checks the side and the state count, makes the map,
 * and then derives every state's starting figures from the cells per state. It then clears the
 * generals and the history. StartingState reads each state's area from the map, so the map must
 * exist before the states are filled. The science cost and the rotating character are computed
 * once and passed to it.
 */
#include "world/new_game.h"

#include <stdexcept>

#include "core/numeric.h"
#include "world/map_generation.h"

namespace quorvel {
namespace {

// Indexed by state number like the state arrays, so entry 0 is empty and state r takes entry r.
constexpr TextDef kStateNames[kMaxStates + 1] = {
    {},
    text::kStateName1,  text::kStateName2,  text::kStateName3,  text::kStateName4,  text::kStateName5,
    text::kStateName6,  text::kStateName7,  text::kStateName8,  text::kStateName9,  text::kStateName10,
    text::kStateName11, text::kStateName12, text::kStateName13, text::kStateName14, text::kStateName15,
    text::kStateName16, text::kStateName17, text::kStateName18, text::kStateName19, text::kStateName20,
};

struct ScienceStart {
  float value;
  float step;
};

// Density, growth, agriculture, finance, military training, research.
constexpr ScienceStart kScienceStart[kSciences] = {{1, 0.07f}, {3, 0.2f}, {1, 0.05f}, {10, 0.5f}, {100, 10}, {1, 0.1f}};

void CheckMapSide(int side) {
  if (side < 50 || side > 100) throw MapSideError("map side " + std::to_string(side) + " is outside 50..100");
}

// Cost of the first level of every science: a fifth of a fair share of the map, flattened above 100.
std::int32_t FirstScienceCost(long double cellsPerState) {
  // Example: a 60 side with 4 states gives 900 cells per state and a cost of 180, which is
  // flattened to 180 / 3 + 100 = 160.
  std::int64_t cost = Trunc(cellsPerState / 5);
  if (cost > 100) cost = Trunc(cost / 3.0L + 100);
  return static_cast<std::int32_t>(cost);
}

// Characters run 1, 2, 3, 1, ... over the states from a random start.
int NextCharacter(int previous) { return previous == 3 ? 1 : previous + 1; }

TGos StartingState(const GameState& gs, int r, const TextSource& texts, std::int32_t scienceCost, int character) {
  // This is the same quotient GenerateGame uses for the science cost. With 900 cells per state the
  // peasants come to 900 / 1.1 ≈ 818.2, rounded, and the grain to twice that.
  const long double cellsPerState = static_cast<long double>(gs.MapSide) * gs.MapSide / gs.NStates;
  const auto peasants = static_cast<std::int32_t>(Round(cellsPerState / 1.1L));
  TGos gos;
  gos.Name = ShortString<13>::FromUtf8(texts.Text(kStateNames[r]));
  gos.Territory = static_cast<std::uint16_t>(gs.GameMap.Area(r));
  gos.Peasants = peasants;
  gos.Grain = 2 * peasants;
  // Every relation starts at {100, 0}, the state's relation to itself included.
  for (int j = 1; j <= gs.NStates; ++j) gos.Relation[j] = {100, 0};
  gos.Character = character;
  for (int k = 0; k < kSciences; ++k) {
    TScience& science = gos.Science[k];
    science.Value = kScienceStart[k].value;
    science.Step = kScienceStart[k].step;
    science.Cost = scienceCost;
  }
  return gos;
}

}  // namespace

void GenerateGame(GameState& gs, Random& random, const TextSource& texts) {
  CheckMapSide(gs.MapSide);
  if (gs.NStates < 2 || gs.NStates > kMaxStates) {
    throw std::invalid_argument("state count " + std::to_string(gs.NStates) + " is outside 2..20");
  }
  gs.GameGuid = NewGUID();
  gs.GameMap = TSquares(gs.MapSide, gs.MapSide, gs.NStates);
  MakeMap(gs.GameMap, random);

  const long double cellsPerState = static_cast<long double>(gs.MapSide) * gs.MapSide / gs.NStates;
  const std::int32_t scienceCost = FirstScienceCost(cellsPerState);
  // The growth is a fifth of the first cost, so a cost of 160 gives 32.
  gs.ScienceCostGrowth = static_cast<float>(scienceCost / 5.0L);
  int character = 1 + random.Int(3);
  for (int r = 1; r <= gs.NStates; ++r) {
    gs.mGos[r] = StartingState(gs, r, texts, scienceCost, character);
    character = NextCharacter(character);
  }
  for (int g = 1; g <= kGeneralSlots; ++g) {
    gs.mGeneral[g].Front = 0;
    ResetGeneral(gs, g, random);
  }
  // A new game must not chart the figures of the last one.
  gs.History = {};
  gs.YearLog.clear();
  gs.MesList.clear();
  gs.Year = 1;
}

}  // namespace quorvel
