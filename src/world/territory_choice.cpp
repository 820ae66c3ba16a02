// The humans' and computers' choice of states in a new game.

#include <stdexcept>

#include "engine/fronts.h"
#include "world/new_game.h"

namespace quorvel {

std::array<bool, kMaxStates + 1> DrawTurnSlots(int nStates, int nHumans, Random& random) {
  if (nStates > kMaxStates || nHumans < 0 || nHumans > nStates) {
    throw std::invalid_argument("cannot seat " + std::to_string(nHumans) + " humans among " +
                                std::to_string(nStates) + " states");
  }
  std::array<bool, kMaxStates + 1> slots{};
  // A single human always picks first, and with no humans every slot is a computer's; slots are
  // drawn only for two or more humans.
  if (nHumans == 1) slots[1] = true;
  if (nHumans <= 1) return slots;
  for (int human = 0; human < nHumans; ++human) {
    int p = 0;
    do {
      p = 1 + random.Int(1 + random.Int(nStates));  // the nested draw favours the first slots
    } while (slots[p]);
    slots[p] = true;
  }
  return slots;
}

bool TakeState(GameState& gs, int s, int turnNumber, std::string_view playerName) {
  TGos& gos = gs.mGos[s];
  // Alive set to 1 marks a taken state, and the turn number becomes the owner's PlayerId.
  if (gos.Alive == 1) return false;
  gos.PlayerName = ShortString<13>::FromUtf8(playerName);
  gos.Alive = 1;
  gos.PlayerId = turnNumber;
  return true;
}

std::string DefaultPlayerName(const TextSource& texts, int i) {
  static constexpr TextDef kNames[] = {text::kPlayerName1, text::kPlayerName2, text::kPlayerName3,
                                       text::kPlayerName4, text::kPlayerName5, text::kPlayerName6,
                                       text::kPlayerName7, text::kPlayerName8, text::kPlayerName9,
                                       text::kPlayerName10};
  return texts.Text(kNames[i]);
}

namespace {

bool AnyStateFree(const GameState& gs) {
  for (int s = 1; s <= gs.NStates; ++s) {
    if (gs.mGos[s].Alive == 0) return true;
  }
  return false;
}

void ComputerTakesState(GameState& gs, Random& random) {
  // Without this guard the retry loop below would never end once every state is taken.
  if (!AnyStateFree(gs)) return;
  int k = 0;
  do {
    k = 1 + random.Int(gs.NStates);
  } while (gs.mGos[k].Alive != 0);
  // A computer's state gets no name or PlayerId, only the taken mark.
  gs.mGos[k].Alive = 1;
}

}  // namespace

bool ChooseTerritories(GameState& gs, Random& random, const std::function<bool(int turnNumber)>& humanChooses) {
  gs.SaveCount = 0;
  const auto slots = DrawTurnSlots(gs.NStates, gs.NHumans, random);
  int number = 0;
  for (int i = 1; i <= gs.NStates; ++i) {
    if (!slots[i]) {
      ComputerTakesState(gs, random);
      continue;
    }
    number += 1;
    // Humans are numbered 1, 2, ... in slot order, and that number is set as the current name
    // before the callback runs.
    gs.CurrentPlayerName = std::to_string(number);
    // Stopping here leaves the later slots unpicked and the states taken so far as they are.
    if (!humanChooses(number)) return false;
  }
  return true;
}

void FinishTerritoryChoice(GameContext& ctx) {
  CheckFronts(ctx);
  ctx.gs.ResumeHuman = 1;
}

}  // namespace quorvel
