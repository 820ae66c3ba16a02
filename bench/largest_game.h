#pragma once
// The benchmarks' new game: 20 states on a 100 x 100 map, set up by the new-game rules with the
// shipped rules data; each human takes the first free state in his turn.

#include <filesystem>
#include <string>

#include "engine/game_context.h"
#include "world/new_game.h"
#include "world/rules_data.h"

namespace quorvel::bench {

inline constexpr int kSide = 100;
inline constexpr int kStates = 20;

inline void StartLargestGame(GameContext& ctx, int humans) {
  GameState& gs = ctx.gs;
  gs.GameKind = kLocalGame;
  gs.NStates = kStates;
  gs.NHumans = static_cast<std::uint8_t>(humans);
  gs.MapSide = kSide;
  LoadRulesData(std::filesystem::path(QUORVEL_DATA_DIR) / "rules.dat", ctx.texts, gs.Rules,
                [](const std::string&) {});
  GenerateGame(gs, ctx.random, ctx.texts);
  ChooseTerritories(gs, ctx.random, [&](int turn) {
    for (int s = 1; !TakeState(gs, s, turn, "Player " + std::to_string(turn)); ++s) {
    }
    return true;
  });
  FinishTerritoryChoice(ctx);
}

}  // namespace quorvel::bench
