// One general's attack: the armies meet, fight up to 20 rounds, and the result is reported. When
// the defender's front army falls with its general, its home army fights a second phase.

#include <algorithm>

#include "core/format.h"
#include "engine/battles.h"
#include "engine/consistency.h"
#include "engine/fronts.h"
#include "engine/game_context.h"

namespace quorvel {
namespace {

enum class Outcome { kUndecided, kDefenderWipedOut, kAttackerWipedOut };

struct RoundsResult {
  Outcome outcome;
  int rounds;
};

std::string Name(const GameState& gs, int s) { return gs.mGos[s].Name.Utf8(); }

void Post(GameContext& ctx, std::int32_t color, const TextDef& def, std::initializer_list<FormatArg> args = {}) {
  PostBattleMessage(ctx.gs, color, Format(ctx.texts.Text(def), args));
}

void Lower(std::uint8_t& value, int amount) { value = static_cast<std::uint8_t>(std::max(0, value - amount)); }
void Raise(std::uint8_t& value, int amount) { value = static_cast<std::uint8_t>(std::min(255, value + amount)); }

void SetFortified(GameState& gs, int s, std::uint8_t value) {
  for (int e = 1; e <= gs.NStates; ++e) gs.mGos[s].Front[e].Fortified = value;
}

// D's commander against A: the general on that front, or a substitute from the people. A
// defender on home duty who is faster than the attacker has fortified every front of D.
int DefendingCommander(GameContext& ctx, int a, int d, int g) {
  auto& gs = ctx.gs;
  auto& front = gs.mGos[d].Front[a];
  if (front.General != 0) {
    const auto& commander = gs.mGeneral[front.General];
    Post(ctx, kBlue, text::kBattleDefenceCommander, {commander.Name.Utf8()});
    if (commander.Mode == kModeDefence && commander.Speed > gs.mGeneral[g].Speed) SetFortified(gs, d, 1);
    if (front.Fortified == 1) Post(ctx, kGreen, text::kBattleFortified);
    return front.General;
  }
  Post(ctx, kRed, text::kBattleNoCommander);
  auto& substitute = gs.mGeneral[kSubstituteGeneral];
  substitute.Name = ShortString<13>::FromUtf8(ctx.texts.Text(text::kSubstituteCommanderName));
  substitute.Front = static_cast<std::uint8_t>(a);
  substitute.Owner = static_cast<std::uint8_t>(d);
  front.General = kSubstituteGeneral;
  Post(ctx, kBlue, text::kBattleDefenceCommander, {substitute.Name.Utf8()});
  return kSubstituteGeneral;
}

// One side's move: its tactic against the other's last one, the narrative, the blow. A side
// that qualifies for no tactic holds still and keeps its last tactic.
bool Move(GameContext& ctx, int mover, int other, int commander, int& tactic, int otherTactic) {
  auto& gs = ctx.gs;
  Post(ctx, kBlue, text::kBattleMoves, {Name(gs, mover)});
  const int chosen = ChooseTactic(ctx, mover, other, commander, otherTactic);
  if (chosen == 0) return false;
  tactic = chosen;
  PostBattleParagraph(gs, gs.Rules.BattleTexts[tactic][otherTactic].Utf8());
  return Exchange(ctx, mover, other, tactic, otherTactic);
}

RoundsResult FightRounds(GameContext& ctx, int a, int d, int g, int c) {
  auto& gs = ctx.gs;
  int x = 1;  // the attacker's last tactic
  int w = 1;  // the defender's last tactic; he starts as if he had used the first
  for (int round = 1;; ++round) {
    PostBattleMessage(gs, kBlack, BattleStateReport(gs, ctx.texts, a, d));
    if (Move(ctx, a, d, g, x, w)) return {Outcome::kDefenderWipedOut, round};
    const bool wiped = Move(ctx, d, a, c, w, x);
    if (!wiped && round >= kMaxRounds) {
      Post(ctx, kGreen, text::kBattleUndecided, {Name(gs, a), Name(gs, d)});
      return {Outcome::kUndecided, round};
    }
    CheckConsistency(ctx, "Бой затянулся между :" + Name(gs, a) + " и " + Name(gs, d) + ":");
    if (wiped) {
      Lower(gs.mGos[a].Relation[d].Trust, 4);
      CheckConsistency(ctx, Name(gs, a) + " не смог победить " + Name(gs, d) + ":");
      return {Outcome::kAttackerWipedOut, round};
    }
  }
}

void PostSummary(GameContext& ctx, int a, int d, int g, const std::string& commanderName, std::int64_t a0,
                 std::int64_t d0, const RoundsResult& result, int cellsTaken, int battleNumber) {
  auto& gs = ctx.gs;
  const std::int64_t a1 = FrontTroops(gs, a, d);
  const std::int64_t d1 = FrontTroops(gs, d, a);
  std::string resultA = "0.5";
  std::string resultD = "0.5";
  if (a1 > 0 && d1 == 0) {
    resultA = "1";
    resultD = "0";
  } else if (d1 > 0 && a1 == 0) {
    resultA = "0";
    resultD = "1";
  }
  const std::string pattern =
      ctx.texts.Text(cellsTaken > 0 ? text::kBattleSummaryCellsTaken : text::kBattleSummary);
  const std::string summary = Format(pattern, {Name(gs, a), gs.mGeneral[g].Name.Utf8(), Name(gs, d), commanderName,
                                               resultA, resultD, a0, a1, d0, d1, std::int64_t{result.rounds},
                                               std::int64_t{cellsTaken}});
  PostBattleMessage(gs, kBlue, "");
  PostBattleMessage(gs, kBlue, summary + "~" + std::to_string(battleNumber));
}

// One phase of the battle. Returns whether it must be fought again: D's front army fell with its
// own general, and its home army now meets the attack.
bool FightPhase(GameContext& ctx, int a, int d, int g, int& battleNumber) {
  auto& gs = ctx.gs;
  const bool hasCommander = gs.mGos[d].Front[a].General != 0;
  if (!hasCommander) SwapWithHome(gs, d, a);
  CheckConsistency(ctx, "Задолго до битвы, после престановки генерала и войск: " + Name(gs, a) + " на " +
                            Name(gs, d) + ":");
  const std::int64_t a0 = FrontTroops(gs, a, d);
  const std::int64_t d0 = FrontTroops(gs, d, a);
  if (a0 <= 0) {
    if (!hasCommander) SwapWithHome(gs, d, a);
    return false;
  }

  Lower(gs.mGos[d].Relation[a].Trust, 3);
  gs.YearLog += Name(gs, a) + " - " + Name(gs, d) + "\n";
  Post(ctx, kBlue, text::kBattleHeader);
  Post(ctx, kRed, text::kBattleWar);
  PostBattleMessage(gs, kNavy, Format(ctx.texts.Text(text::kBattleAttack), {Name(gs, a), Name(gs, d)}) + "~" +
                                   Name(gs, a) + "~" + Name(gs, d));
  if (hasCommander) {
    Post(ctx, kBlack, text::kBattleDefenceMeets, {Name(gs, d), Name(gs, a)});
    Post(ctx, kBlack, text::kBattleFormUp);
    Post(ctx, kBlack, text::kBattleScouts);
  }
  Post(ctx, kBlue, text::kBattleAttackLeader, {gs.mGeneral[g].Name.Utf8()});

  const int c = DefendingCommander(ctx, a, d, g);
  const std::string commanderName = gs.mGeneral[c].Name.Utf8();  // the summary names the substitute too
  gs.mGos[a].BattleMorale = gs.mGeneral[g].Morale;
  gs.mGos[d].BattleMorale = gs.mGeneral[c].Morale;
  Post(ctx, kRed, text::kBattleBegins);

  const RoundsResult result = FightRounds(ctx, a, d, g, c);
  int cellsTaken = 0;
  if (result.outcome == Outcome::kDefenderWipedOut) {
    if (hasCommander) {
      Lower(gs.mGos[d].Relation[a].Grudge, 2);
    } else {
      Lower(gs.mGos[d].Relation[a].Trust, 3);
      Lower(gs.mGos[a].Relation[d].Trust, 5);
      cellsTaken = Conquer(ctx, a, d, g);
    }
  }

  SetFortified(gs, d, 0);
  GainExperience(ctx, g, result.rounds);
  GainExperience(ctx, c, result.rounds);
  Lower(gs.mGeneral[g].Morale, hasCommander ? 5 : 10);
  Lower(gs.mGeneral[c].Morale, 5);
  if (c == kSubstituteGeneral) {
    ResetGeneral(gs, kSubstituteGeneral, ctx.random);
    gs.mGos[d].Front[a].General = 0;
  }

  PostSummary(ctx, a, d, g, commanderName, a0, d0, result, cellsTaken, ++battleNumber);
  if (!hasCommander) SwapWithHome(gs, d, a);
  CheckConsistency(ctx, Name(gs, a) + " дрался с " + Name(gs, d) + ":");
  CheckFronts(ctx);
  return result.outcome == Outcome::kDefenderWipedOut && hasCommander;
}

}  // namespace

void FightBattle(GameContext& ctx, int g, int& battleNumber) {
  auto& gs = ctx.gs;
  const int a = gs.mGeneral[g].Owner;
  const int d = gs.mGeneral[g].Front;
  const auto isState = [&](int s) { return s >= 1 && s <= gs.NStates && s <= gs.GameMap.RegionCount(); };
  if (!isState(a) || !isState(d) || a == d) return;  // an order without an enemy

  gs.BattleAttacker = static_cast<std::uint8_t>(a);
  gs.BattleDefender = static_cast<std::uint8_t>(d);
  ++gs.mGos[d].AttacksSuffered;
  Raise(gs.mGos[d].Relation[a].Grudge, 2);
  while (FightPhase(ctx, a, d, g, battleNumber)) {
  }
}

}  // namespace quorvel
