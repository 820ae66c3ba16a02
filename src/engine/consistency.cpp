#include "engine/consistency.h"

#include "engine/game_context.h"
#include "engine/people.h"

namespace quorvel {
namespace {

std::string JoinLines(const std::vector<std::string>& lines, const std::string& last) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all + last;
}

std::string StateName(const GameState& gs, int s) { return gs.mGos[s].Name.Utf8(); }

void ReportNegativeFronts(GameContext& ctx, int s) {
  const auto& gs = ctx.gs;
  for (int e = 1; e <= gs.NStates; ++e) {
    for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
      if (gs.mGos[s].Front[e].Troops[k] < 0) {
        ctx.people.ShowMessage("У гос-ва " + StateName(gs, s) + " количество солдат на границе с " +
                               StateName(gs, e) + "отрицательное");
      }
    }
  }
}

// Every state's soldiers must be the free ones plus those on its fronts. The first state that
// does not add up stops this step. This runs several times per computer player and year, so the
// sum stays a tight loop and the rare negative counts are reported apart.
void CheckSoldiers(GameContext& ctx, std::string_view caption, std::vector<std::string>& problems) {
  auto& gs = ctx.gs;
  for (int s = 1; s <= gs.NStates; ++s) {
    const auto& gos = gs.mGos[s];
    std::int64_t onFronts = 0;
    bool negative = false;
    for (int e = 1; e <= gs.NStates; ++e) {
      for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
        const auto troops = gos.Front[e].Troops[k];
        onFronts += troops;
        negative |= troops < 0;
      }
    }
    if (negative) ReportNegativeFronts(ctx, s);
    const std::int64_t counted = gos.FreeSoldiers + onFronts;
    if (gos.Soldiers != counted) {
      problems.push_back(std::string(caption) + " " + StateName(gs, s) + " количество солдат не сходится" +
                         std::to_string(gos.Soldiers) + " " + std::to_string(counted) + " " +
                         std::to_string(onFronts));
      return;
    }
  }
}

void CheckNegativeCounts(GameContext& ctx) {
  const auto& gs = ctx.gs;
  for (int s = 1; s <= gs.NStates; ++s) {
    if (gs.mGos[s].Peasants < 0) {
      ctx.people.ShowMessage("У гос-ва " + StateName(gs, s) + " количество крестьян отрицательное");
    }
    if (gs.mGos[s].FreeScientists < 0) {
      ctx.people.ShowMessage("У гос-ва " + StateName(gs, s) + " количество свободных ученых отрицательное");
    }
  }
}

// A general standing on an existing front (or at home) must know which front he is on.
void CheckFrontGenerals(const GameState& gs, std::string_view caption, std::vector<std::string>& problems) {
  for (int s = 1; s <= gs.NStates; ++s) {
    for (int e = 1; e <= gs.NStates; ++e) {
      const auto& front = gs.mGos[s].Front[e];
      if (front.Border == 0 && e != s) continue;
      const int a = front.General;
      if (a == 0) continue;
      const int generalFront = a <= kGeneralSlots ? gs.mGeneral[a].Front : -1;  // no such slot: broken too
      if (generalFront == e) continue;
      problems.push_back(std::string(caption) + " У гос-ва " + StateName(gs, s) + " на границе с" + StateName(gs, e) +
                         " генерал стоит, а у генерала инф. о границе не хватает ! фронт номер " +
                         std::to_string(generalFront));
    }
  }
}

}  // namespace

ConsistencyError::ConsistencyError(std::vector<std::string> problems, std::string closing)
    : std::runtime_error(JoinLines(problems, closing)), problems_(std::move(problems)), closing_(std::move(closing)) {}

void CheckConsistency(GameContext& ctx, std::string_view caption) {
  if (ctx.gs.GameKind == kNetworkClient) return;
  std::vector<std::string> problems;
  CheckSoldiers(ctx, caption, problems);
  CheckNegativeCounts(ctx);
  CheckFrontGenerals(ctx.gs, caption, problems);
  if (!problems.empty()) throw ConsistencyError(std::move(problems), ctx.texts.Text(text::kConsistencyFatal));
}

}  // namespace quorvel
