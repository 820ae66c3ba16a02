// The computer player's people: training scientists and soldiers, and putting scientists to work.

#include <algorithm>
#include <numeric>

#include "core/numeric.h"
#include "engine/computer_players.h"
#include "engine/computer_terms.h"
#include "engine/economy.h"

namespace quorvel {
namespace {

constexpr int kTrainingCost = 100;  // $ a head

void TrainScientist(TGos& gos) {
  gos.Peasants -= 1;
  gos.FreeScientists += 1;
  gos.Scientists += 1;
  gos.Money -= kTrainingCost;
}

void TrainSoldier(TGos& gos) {
  gos.Peasants -= 1;
  gos.FreeSoldiers += 1;
  gos.Soldiers += 1;
  gos.Money -= kTrainingCost;
}

// Salaries are asked for round after round while the counts change by a few heads.
class SalaryOf {
 public:
  explicit SalaryOf(long double exponent) : exponent_(exponent) {}
  std::int64_t operator()(std::int64_t n) {
    if (n != n_) {
      n_ = n;
      salary_ = Salary(n, exponent_);
    }
    return salary_;
  }

 private:
  long double exponent_;
  std::int64_t n_ = -1;
  std::int64_t salary_ = 0;
};

class Training {
 public:
  Training(GameState& gs, int s, const Situation& situation)
      : gs_(gs), s_(s), gos_(gs.mGos[s]), situation_(situation),
        sownValue_(static_cast<long double>(gos_.Sown) * gos_.Science[kAgriculture].Value *
                   gos_.Science[kFinance].Value) {}

  void Run(long double sciShare, long double solShare) {
    // Research that already outpaces every science's next level needs no more scientists.
    long double costs = 0;
    for (const TScience& science : gos_.Science) costs += science.Cost;
    if (costs < static_cast<long double>(gos_.Scientists) * gos_.Science[kResearch].Value) sciShare = 0;

    bool last = false;
    while (!last) {
      const bool scientistsTrained = TrainScientists(sciShare);
      const bool soldierTrained = TrainSoldierIfShort(solShare);
      last = !scientistsTrained && !soldierTrained;
      if (CannotAffordMore()) last = true;
      if (gos_.Peasants * 1.5L < gos_.Territory) last = true;
    }
  }

 private:
  long double ShareOf(std::int64_t part) const { return static_cast<long double>(part) / Population(gs_, s_); }

  // One round's scientists: three at most; false when the state refuses to train any.
  bool TrainScientists(long double sciShare) {
    const std::int64_t salSci = salSci_(gos_.Scientists);
    const bool wanted = gs_.Year < 20 || sownValue_ / 1.5L > salSci || gos_.Territory / 5.0L < gos_.Soldiers;
    const bool refused =
        (situation_.Threatened && sownValue_ / 4 <= salSci) ||
        (situation_.Dominant && gos_.Territory / 10.0L >= gos_.Soldiers && CharacterOf(gs_, s_) != 1) ||
        gos_.Peasants < 1 || ShareOf(gos_.Scientists) >= sciShare || gos_.Money <= kTrainingCost;
    if (!wanted || refused) return false;
    TrainScientist(gos_);
    for (int more = 0; more < 2 && gos_.Peasants > 0 && gos_.Money > kTrainingCost; ++more) TrainScientist(gos_);
    return true;
  }

  bool TrainSoldierIfShort(long double solShare) {
    if (gos_.Peasants <= 0 || ShareOf(gos_.Soldiers) >= solShare || gos_.Money <= kTrainingCost) return false;
    TrainSoldier(gos_);
    return true;
  }

  bool CannotAffordMore() {
    const std::int64_t salaries = salSci_(gos_.Scientists) + salSol_(gos_.Soldiers);
    if (situation_.Threatened) return sownValue_ / 1.01L + gos_.Money < salaries;
    return sownValue_ / 1.1L + gos_.Money / 3.0L < salaries;
  }

  GameState& gs_;
  int s_;
  TGos& gos_;
  const Situation& situation_;
  long double sownValue_;
  SalaryOf salSci_{kScientistSalaryExponent};
  SalaryOf salSol_{kSoldierSalaryExponent};
};

}  // namespace

void TrainPeople(GameState& gs, int s, const Situation& situation, long double sciShare, long double solShare) {
  Training(gs, s, situation).Run(sciShare, solShare);
}

void StaffScience(GameState& gs, int s, int i) {
  TGos& gos = gs.mGos[s];
  TScience& science = gos.Science[i];
  if (science.Workers != 0 || gos.FreeScientists < 1) return;
  // Points already past the cost need nobody; the cap keeps a damaged research value finite.
  const long double need = static_cast<long double>(science.Cost - science.Progress) / gos.Science[kResearch].Value;
  if (!(need > -1)) return;
  const std::int64_t wanted = Trunc(std::min<long double>(need, gos.FreeScientists)) + 1;
  const std::int32_t assigned = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, gos.FreeScientists));
  science.Workers = assigned;
  gos.FreeScientists -= assigned;
}

namespace {

// The steps of the assignment that depend on the state's character.
struct CharacterScience {
  long double densityLimit;    // b: staff density when crowded beyond this
  long double growthRoom;      // c: people per cell below which growth is worth it
  long double growthDensity;   // c: crowding below which growth is worth it
  int growthLag;               // c: levels growth may trail research
  int growthYear;              // c: from this year on
  long double agricultureOdds; // d
  int militaryLag;             // e: levels military training may trail research
};

constexpr CharacterScience kCharacterScience[] = {
    {0.95L, 2, 0.85L, 3, 25, 0.8L, 6},
    {0.9L, 2, 0.9L, 2, 20, 0.95L, 5},
    {0.9L, 2.5L, 0.95L, 2, 15, 0.8L, 4},
};

constexpr ScienceThresholds kThreatenedThresholds = {5, 15, 35, 55, 90, 100};

class ScienceAllocation {
 public:
  ScienceAllocation(GameContext& ctx, int s, const Situation& situation)
      : gs_(ctx.gs), random_(ctx.random), s_(s), gos_(ctx.gs.mGos[s]), situation_(situation),
        aliveShare_(AliveShare(ctx.gs)), population_(Population(ctx.gs, s)) {
    for (int i = 0; i < kSciences; ++i) level_[i] = gos_.Science[i].Level;
  }

  void Run(const ScienceThresholds& thresholds) {
    Recall();
    StaffStarted();
    StaffLowest();
    CatchUp();
    KeepPace();
    FollowCharacter();
    Scatter(situation_.Threatened ? kThreatenedThresholds : thresholds);
    for (int i : {kMilitary, kGrowth, kAgriculture, kFinance, kResearch, kDensity}) Staff(i);
  }

 private:
  bool Chance(long double p) { return random_.Real() < p; }
  void Staff(int i) { StaffScience(gs_, s_, i); }
  bool RoomToGrow(long double peoplePerCell) const { return population_ < peoplePerCell * gos_.Territory; }

  void Recall() {
    for (TScience& science : gos_.Science) {
      gos_.FreeScientists += science.Workers;
      science.Workers = 0;
    }
  }

  // Sciences with points gathered get their level finished.
  void StaffStarted() {
    for (int i = 0; i < kSciences; ++i) {
      if (gos_.Science[i].Progress > gos_.Science[kResearch].Value) Staff(i);
    }
  }

  void StaffLowest() {
    int lowest = 1;
    for (int i = 2; i < kSciences; ++i) {
      if (level_[i] < level_[lowest]) lowest = i;
    }
    if (gs_.Year > 20 && (Chance(0.2L) || (aliveShare_ < 0.7L && Chance(0.5L)))) Staff(lowest);
  }

  void CatchUp() {
    if (situation_.Threatened || (aliveShare_ < 0.5L && Chance(0.5L)) || (!situation_.Safe && Chance(0.2L))) {
      if (level_[kMilitary] < level_[kResearch] - 2) Staff(kMilitary);
      if (level_[kGrowth] < level_[kResearch] - 2 && RoomToGrow(2)) Staff(kGrowth);
    }
  }

  void KeepPace() {
    const int research = level_[kResearch];
    if (level_[kMilitary] < research - 5) Staff(kMilitary);
    if (level_[kGrowth] < research - 5 && RoomToGrow(2)) Staff(kGrowth);
    if (level_[kAgriculture] < research - 5) Staff(kAgriculture);
    if (level_[kFinance] < research - 5) Staff(kFinance);
    for (int i = kDensity; i <= kFinance; ++i) {
      if (level_[i] >= research) Staff(kResearch);
    }
  }

  void FollowCharacter() {
    const int character = CharacterOf(gs_, s_);
    const CharacterScience& plan = kCharacterScience[character - 1];
    const int research = level_[kResearch];
    const int agriculture = level_[kAgriculture];
    const int finance = level_[kFinance];

    // a: research while it does not run too far ahead of farming and finance.
    if (character == 1) {
      const int lead = aliveShare_ <= 0.7L ? 5 : 6;
      if (research < lead + agriculture && research < lead + finance &&
          ((Chance(0.9L) && aliveShare_ > 0.8L) || (Chance(0.7L) && aliveShare_ < 0.9L) ||
           (situation_.Safe && Chance(0.6L)))) {
        Staff(kResearch);
      }
    } else {
      const int lead = character == 3 ? 4 : (aliveShare_ <= 0.7L ? 4 : 5);
      if ((Chance(0.7L) && aliveShare_ > 0.8L) || (Chance(0.6L) && aliveShare_ < 0.8L)) {
        if (research < lead + agriculture && research < lead + finance) Staff(kResearch);
      }
    }

    // b: density when the land is nearly full, early in the game.
    const long double room = gos_.Territory * static_cast<long double>(gos_.Science[kDensity].Value);
    const long double crowding = population_ / room;
    const int density = level_[kDensity];
    const bool early = (gs_.Year < 25 && Chance(0.6L) && density < 6) ||
                       (gs_.Year >= 25 && gs_.Year <= 60 && Chance(0.2L) && density < 8);
    if (crowding > plan.densityLimit && early) Staff(kDensity);

    // c: growth when there is room for more people.
    if (RoomToGrow(plan.growthRoom) && crowding < plan.growthDensity && level_[kGrowth] + plan.growthLag < research &&
        gs_.Year > plan.growthYear) {
      Staff(kGrowth);
    }

    // d: farming and finance keep up with research.
    if (agriculture < research || finance < research) {
      if (finance < agriculture) {
        Staff(kFinance);
      } else if (Chance(plan.agricultureOdds)) {
        Staff(kAgriculture);
      }
    } else {
      Staff(kResearch);
    }

    // e: military training.
    if (level_[kMilitary] < research - plan.militaryLag) Staff(kMilitary);
  }

  // The rest go where a draw against the thresholds sends them.
  void Scatter(const ScienceThresholds& thresholds) {
    for (int draw = 0; draw < 1000 && gos_.FreeScientists > 0; ++draw) {
      const int r = random_.Int(100);
      const auto hit = std::find_if(thresholds.begin(), thresholds.end(), [r](int t) { return r < t; });
      if (hit != thresholds.end()) Staff(static_cast<int>(hit - thresholds.begin()));
    }
  }

  GameState& gs_;
  Random& random_;
  int s_;
  TGos& gos_;
  const Situation& situation_;
  long double aliveShare_;
  std::int64_t population_;
  std::array<int, kSciences> level_{};
};

}  // namespace

void AllocateScientists(GameContext& ctx, int s, const Situation& situation, const ScienceThresholds& thresholds) {
  ScienceAllocation(ctx, s, situation).Run(thresholds);
}

}  // namespace quorvel
