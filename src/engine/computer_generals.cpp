// The computer player's generals: buying them and choosing commanders for the fronts.

#include <array>

#include "core/numeric.h"
#include "engine/computer_players.h"
#include "engine/computer_terms.h"
#include "engine/consistency.h"
#include "engine/general_price.h"
#include "engine/people.h"

namespace quorvel {
namespace {

// The four traits a general is bought with; GeneralPrice turns them into a price.
struct Candidate {
  int age = 0;
  int mastery = 0;
  int grade = 0;
  int speed = 0;
};

// State s owns the slots s, s + kMaxStates, s + 2·kMaxStates and so on below kGeneralSlots. The
// first one without an owner is returned, or 0 when all are taken.
int FreeSlot(const GameState& gs, int s) {
  for (int g = s; g <= kGeneralSlots - 1; g += kMaxStates) {
    if (gs.mGeneral[g].Owner == 0) return g;
  }
  return 0;
}

std::int64_t PriceOf(const GameState& gs, const Candidate& c) {
  return GeneralPrice(gs, c.age, c.mastery, c.grade, c.speed);
}

// Improves the candidate step by step while the state can pay, until it is as good as it gets;
// the last affordable one.
template <typename Step, typename Best>
Candidate Improve(const GameState& gs, int s, Candidate candidate, Step step, Best best) {
  // The starting candidate is returned even if the state cannot pay for it, so callers must check
  // the price again before buying.
  while (!best(candidate)) {
    const Candidate next = step(candidate);
    if (PriceOf(gs, next) > gs.mGos[s].Money) break;
    candidate = next;
  }
  return candidate;
}

// Starting from 30 years, mastery 1, grade 3 and speed 0, mastery reaches 31 on the sixth step,
// which also lifts the grade to 4. Grade 5 and age 14 follow by the eighth step, and from then on
// only speed rises, towards 96.
Candidate UrgentCandidate(const GameState& gs, int s) {
  return Improve(
      gs, s, {30, 1, 3, 0},
      [](Candidate c) {
        if (c.age >= 16) c.age -= 2;
        if (c.mastery <= 30) c.mastery += 5;
        if (c.mastery > 30 && c.grade < 5) c.grade += 1;
        if (c.speed < 96) c.speed += 1;
        return c;
      },
      [](const Candidate& c) { return c.age < 16 && c.mastery > 30 && c.grade == 5 && c.speed >= 96; });
}

Candidate ProfileCandidate(const GameState& gs, int s, Random& random) {
  const TGos& gos = gs.mGos[s];
  const int count = gos.GeneralsCount;
  const int w = random.Int(10);
  auto chance = [&random](long double p) { return random.Real() < p; };
  struct Profile {
    Candidate candidate;
    bool allowed;
    long double odds;
  };
  const Profile profiles[] = {
      {{30, 30, 3, w + 80}, true, 0.9L},      {{25, 1, 4, w + 70}, true, 0.9L},
      {{20, 1, 3, 100}, count > 3, 0.7L},     {{15, 1, 2, 100}, count >= 3, 0.5L},
      {{15, 1, 5, 1}, count < 4, 0.2L},       {{25, 1, 4, w + 46}, true, 0.9L},
      {{25, 1, 4, w + 27}, true, 0.9L},       {{20, 1, 3, w + 21}, true, 0.9L},
      {{15, 1, 2, w + 30}, count > 1, 0.8L},  {{20, 1, 3, w + 11}, true, 0.9L},
      {{15, 1, 2, w + 20}, count > 1, 0.7L},  {{20, 1, 3, w + 7}, true, 0.8L},
  };
  // Profiles are tried in the listed order. The first that the state's general count allows, that
  // it can pay for and that wins its odds is taken.
  for (const Profile& profile : profiles) {
    if (profile.allowed && PriceOf(gs, profile.candidate) <= gos.Money && chance(profile.odds)) {
      return profile.candidate;
    }
  }
  // When no profile is taken, the plainest candidate has speed 0. Only a state with fewer than
  // four generals may, at odds of 0.05, get grade 5 here.
  return {30, 1, count < 4 && chance(0.05L) ? 5 : 3, 0};
}

Candidate RegularCandidate(const GameState& gs, int s, Random& random) {
  const long double aliveShare = AliveShare(gs);
  auto chance = [&random](long double p) { return random.Real() < p; };
  return Improve(
      gs, s, ProfileCandidate(gs, s, random),
      [&](Candidate c) {
    // Mastery grows only while it is 31 or less, and only for a general of speed 100, or over 50
    // while the alive share is below 0.3.
    if (c.mastery <= 31 && ((aliveShare < 0.3L && c.speed > 50) || c.speed == 100)) c.mastery += 5;
    // The grade is tested before it changes and the tests short-circuit, so a step raises it by at
    // most one.
    if ((c.grade == 2 && chance(0.2L)) || (c.grade == 3 && chance(0.3L)) || (c.grade == 4 && chance(0.05L))) {
      c.grade += 1;
    }
    c.age = std::max(15, c.age - (aliveShare <= 0.2L ? 2 : 5));
    // A speed of 0 becomes 1 first. After that it rises at odds of 0.9: in year 40 by 1 +
    // random.Int(4) + 2, capped at 100.
    if (c.speed == 0) {
      c.speed = 1;
    } else if (chance(0.9L)) {
      const int r = random.Int(static_cast<int>(Trunc(gs.Year / 10.0L)));
      c.speed = std::min(100, c.speed + 1 + r + static_cast<int>(Trunc(gs.Year / 20.0L)));
    }
    return c;
      },
      [](const Candidate& c) { return c.age <= 15 && c.mastery >= 30 && c.grade == 5 && c.speed == 100; });
}

// Tactics open to a commander: by his own morale, and by an army as spirited as he is.
int OpenTactics(const GameState& gs, const TGeneral& general) {
  // A tactic above the general's mastery counts 0. Otherwise it counts once if his morale meets
  // MinMorale and once more if it meets MinArmyMorale, so n runs from 0 to twice TacticCount.
  int n = 0;
  for (int t = 1; t <= gs.Rules.TacticCount; ++t) {
    const TTactic& tactic = gs.Rules.Tactics[t];
    if (tactic.MinMastery > general.Mastery) continue;
    if (tactic.MinMorale <= general.Morale) ++n;
    if (tactic.MinArmyMorale <= general.Morale) ++n;
  }
  return n;
}

long double JobScore(const GameState& gs, const TGeneral& general, GeneralJob job) {
  const long double n = OpenTactics(gs, general);
  const long double speed = general.Speed;
  const long double age = general.Age;
  const long double morale = general.Morale;
  switch (job) {
    // With n 4, speed 60, age 30 and morale 50, the balanced score is 13, the offensive 21.75 and
    // the defensive −10.
    case GeneralJob::kBalanced: return n + speed / 20 + age / 30 + morale / 10;
    case GeneralJob::kOffensive: return n + speed / 5 + age / 40 + morale / 10;
    case GeneralJob::kDefensive: return age / 5 - speed / 5 - n;
  }
  return 0;
}

}  // namespace

void ComputerBuysGeneral(GameContext& ctx, int s, bool urgent) {
  GameState& gs = ctx.gs;
  const int slot = FreeSlot(gs, s);
  // Without a free slot nothing is spent and no consistency check runs.
  if (slot == 0) {
    ctx.people.ShowMessage(ctx.texts.Text(text::kAllGeneralSlotsTaken));
    return;
  }
  const Candidate bought = urgent ? UrgentCandidate(gs, s) : RegularCandidate(gs, s, ctx.random);
  const std::int64_t price = PriceOf(gs, bought);
  // Never on credit: a state that cannot pay even for the plainest general buys none.
  if (price <= gs.mGos[s].Money) {
    TGeneral& general = gs.mGeneral[slot];
    general.Owner = static_cast<std::uint8_t>(s);
    general.Front = 0;
    general.Mode = kModeRest;
    general.Age = static_cast<std::uint8_t>(bought.age);
    general.Mastery = static_cast<std::uint8_t>(bought.mastery);
    general.Grade = static_cast<std::uint8_t>(bought.grade);
    general.Speed = static_cast<std::uint8_t>(bought.speed);
    gs.mGos[s].Money -= static_cast<std::int32_t>(price);
    gs.mGos[s].GeneralsCount += 1;
  }
  CheckConsistency(ctx, urgent ? "Срочно покупали нового генерала" : "Не срочно покупали нового генерала");
}

int PickGeneral(const GameState& gs, int s, GeneralJob job) {
  int picked = 0;
  // The defensive baseline of −100 lets negative scores win, while the other jobs need a score
  // above 0. Only unassigned generals of s are scored, ties keep the earlier slot, and the result
  // is 0 when none qualifies.
  long double best = job == GeneralJob::kDefensive ? -100 : 0;
  for (int g = s; g < kGeneralSlots; g += kMaxStates) {
    const TGeneral& general = gs.mGeneral[g];
    if (general.Owner != s || general.Front != 0) continue;
    const long double score = JobScore(gs, general, job);
    if (score > best) {
      best = score;
      picked = g;
    }
  }
  return picked;
}

}  // namespace quorvel
