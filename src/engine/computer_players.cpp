// The computer player's year for each state, step by step.

#include <algorithm>

#include "core/format.h"
#include "core/numeric.h"
#include "engine/computer_players.h"
#include "engine/computer_terms.h"
#include "engine/consistency.h"
#include "engine/general_price.h"
#include "engine/economy.h"
#include "engine/people.h"
#include "engine/troops.h"

namespace quorvel {
namespace {

// One row of the spending plan: training shares and the science thresholds, for a character
// up to a year. A soldier share below zero means x0, the share that depends on safety.
struct PlanRow {
  // Rows of one character sit together, sorted by lastYear; PlanFor walks them in that order.
  int character;
  int lastYear;
  long double sciShare;
  long double solShare;
  ScienceThresholds thresholds;
};

// Spend compares solShare to this constant exactly, so only rows holding it take their soldier
// share from X0(); the 0 in character 3's first row is a fixed share.
constexpr long double kX0 = -1;

// Scatter sends each draw to the first index whose threshold is greater than the draw. In rows
// with 1 in the fifth place, a draw from 80 to 99 passes that slot and lands on the last index.
constexpr PlanRow kSpendingPlan[] = {
    {1, 25, 0.3L, kX0, {20, 40, 60, 80, 1, 100}},    {1, 34, 0.4L, kX0, {10, 20, 70, 80, 1, 100}},
    {1, 49, 0.4L, 0.3L, {10, 20, 50, 70, 80, 100}},  {1, 65, 0.4L, 0.3L, {5, 15, 40, 65, 90, 100}},
    {1, 120, 0.4L, 0.4L, {5, 15, 40, 65, 90, 100}},  {2, 10, 0.25L, kX0, {20, 40, 60, 80, 1, 100}},
    {2, 20, 0.3L, kX0, {20, 40, 60, 80, 1, 100}},    {2, 31, 0.35L, kX0, {10, 30, 60, 80, 1, 100}},
    {2, 42, 0.4L, 0.3L, {10, 25, 55, 85, 95, 100}},  {2, 62, 0.4L, 0.3L, {10, 20, 40, 60, 90, 100}},
    {2, 120, 0.3L, 0.4L, {10, 20, 40, 60, 90, 100}}, {3, 15, 0.25L, 0, {10, 30, 55, 80, 1, 100}},
    {3, 24, 0.3L, 0.2L, {10, 20, 45, 70, 80, 100}},  {3, 35, 0.35L, 0.3L, {10, 20, 45, 70, 80, 100}},
    {3, 49, 0.4L, 0.3L, {5, 20, 40, 60, 90, 100}},   {3, 70, 0.4L, 0.4L, {5, 20, 40, 60, 90, 100}},
    {3, 120, 0.3L, 0.5L, {5, 20, 40, 60, 90, 100}},
};

// Used when the state is threatened and not dominant; the third threshold is 100, so any draw
// below 100 lands on index 0, 1 or 2.
constexpr ScienceThresholds kWarThresholds = {5, 20, 100, 90, 60, 40};

// Keeps the last row seen for the character and stops at the first row whose lastYear reaches the
// year. Example: character 2, year 25 skips the rows ending at 10 and 20 and takes the one ending
// at 31. After year 120 the character's last row stays chosen. Spend passes CharacterOf's result,
// clamped to 1..3.
const PlanRow& PlanFor(int character, int year) {
  const PlanRow* row = nullptr;
  for (const PlanRow& candidate : kSpendingPlan) {
    if (candidate.character != character) continue;
    row = &candidate;
    if (year <= candidate.lastYear) break;
  }
  return *row;
}

// Ratios above which a neighbour threatens the state, and above which it no longer feels safe.
struct Nerve {
  long double threat;
  long double unease;
};
// Indexed by character minus one; a higher character reacts to smaller strength ratios.
constexpr Nerve kNerve[] = {{1.3L, 1.2L}, {1.25L, 1.18L}, {1.2L, 1.15L}};

// Adds 5, capped at 100.
void RaiseTrust(int& trust) { trust = std::min(trust + 5, 100); }

// Takes 2, but trust below 3 drops straight to 0: 2 becomes 0, while 3 becomes 1.
void LowerTrust(int& trust) { trust = trust < 3 ? 0 : trust - 2; }

// Soldiers of front e back into the pool; returns how many.
std::int32_t RecallTroops(GameState& gs, int s, int e) {
  TGos& gos = gs.mGos[s];
  std::int32_t n = 0;
  // Troop kinds are indexed from 1 to TroopKinds; every kind on front e is emptied.
  for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
    n += gos.Front[e].Troops[k];
    gos.Front[e].Troops[k] = 0;
  }
  gos.FreeSoldiers += n;
  return n;
}

// Runs one state's year. Later steps read situation_, income_, defence_ and target_, which earlier
// steps set, so the step order in Play matters.
class ComputerTurn {
 public:
  ComputerTurn(GameContext& ctx, int s) : ctx_(ctx), gs_(ctx.gs), s_(s), gos_(ctx.gs.mGos[s]) {}

  void Play() {
    // The situation is taken once, before any money moves, and the later steps all use this
    // snapshot.
    situation_ = AssessSituation(gs_, s_);
    ThinScientists();
    SowAndSell();
    // Taken after SowAndSell, because Income reads Sown, which sowing has just raised.
    income_ = Income(gs_, s_);
    Check("До покупки Срочно ! нового генерала");
    BuyUrgentGeneral();
    // Held money is out of the treasury while Spend trains people, and it is added back right
    // after.
    const std::int32_t held = HoldBackOrBuyGeneral();
    Check("После покупки нового генерала");
    Spend();
    gos_.Money += held;
    defence_ = DefenceFront();
    target_ = AttackTarget();
    Check("До снятия солдат с фронтов");
    // Every front is emptied into FreeSoldiers, so PlaceSoldiers deals out the whole army afresh.
    for (int e = 1; e <= gs_.NStates; ++e) RecallTroops(gs_, s_, e);
    Check("После снятия солдат с фронтов");
    PlaceSoldiers();
    Check("Перед снятием генералов с фронтов");
    RelieveGenerals();
    Check("Уже сняли генералов с фронтов");
    AppointCommanders();
    ReportIdleForces();
    OrderIdleGenerals();
    Check("Кончает ходить " + gos_.Name.Utf8());
  }

 private:
  bool Chance(long double p) { return ctx_.random.Real() < p; }
  void Check(const std::string& caption) { CheckConsistency(ctx_, caption); }
  // Both salaries are recomputed from the current counts on each call, so after training they
  // include the new heads.
  long double SalSci() const { return ScientistsSalary(gs_, s_); }
  long double SalSol() const { return SoldiersSalary(gs_, s_); }
  int Character() const { return CharacterOf(gs_, s_); }

  template <typename Visit>
  void ForEachNeighbour(Visit visit) const {
    // States are indexed 1..NStates; the state itself is skipped even if its border flag is set.
    for (int u = 1; u <= gs_.NStates; ++u) {
      if (u != s_ && IsNeighbour(gs_, s_, u)) visit(u);
    }
  }

  // A small state that feels threatened and overgrown by its neighbours lets a tenth of its
  // scientists go back to the fields, as long as it cannot pay them from its sowing.
  void ThinScientists() {
    // Only a state below the fair share of land that is both threatened and outgrown thins its
    // scientists.
    if (gos_.Territory >= FairShare(gs_) || !(situation_.Threatened && situation_.Outgrown)) return;
    // At most 10 rounds. Each round recalls all workers and returns a tenth of the scientists,
    // rounded down, to the fields. Example: 95 free gives 9 leaving and 86 left; 9 or fewer free
    // lets nobody go.
    for (int round = 0; round < 10; ++round) {
      const long double sowingValue = static_cast<long double>(MaxSowable(gos_)) *
                                      gos_.Science[kAgriculture].Value * gos_.Science[kFinance].Value;
      if (SalSci() <= sowingValue / 2) return;
      for (TScience& science : gos_.Science) {
        gos_.FreeScientists += science.Workers;
        science.Workers = 0;
      }
      const std::int32_t leaving = gos_.FreeScientists / 10;
      gos_.FreeScientists -= leaving;
      // After the recall every scientist is free, so the free count is the whole staff.
      gos_.Scientists = gos_.FreeScientists;
      gos_.Peasants += leaving;
    }
  }

  // Sows all it can and sells every ton left: a computer state keeps no grain.
  void SowAndSell() {
    const std::int64_t n = MaxSowable(gos_);
    // Sown is 16-bit, and the sum is cast back to that width.
    gos_.Sown = static_cast<std::uint16_t>(gos_.Sown + n);
    // Each sown unit uses Agriculture's value in grain, truncated. Example: 100 sown at value 1.5
    // uses 150 grain.
    gos_.Grain -= static_cast<std::int32_t>(Trunc(n * static_cast<long double>(gos_.Science[kAgriculture].Value)));
    // The leftover grain is sold at Finance's value, rounded. Example: 50 tons at 2 brings 100 $.
    gos_.Money +=
        static_cast<std::int32_t>(Round(gos_.Grain * static_cast<long double>(gos_.Science[kFinance].Value)));
    gos_.Grain = 0;
  }

  void BuyUrgentGeneral() {
    // Only states with fewer than 3 generals buy urgently.
    if (gos_.GeneralsCount >= 3) return;
    int dangerous = 0;
    ForEachNeighbour([&](int u) {
      // A neighbour counts as dangerous if trust is under 50 or it is more than 1.2 times as
      // strong.
      if (gos_.Relation[u].Trust < 50 || Ratio(gs_, u, s_) > 1.2L) ++dangerous;
    });
    // Buys at most one general per year this way, when the generals are fewer than the dangerous
    // neighbours.
    if (gos_.GeneralsCount < dangerous) ComputerBuysGeneral(ctx_, s_, true);
  }

  // Either sets this year's money aside for a general later, or buys one now. Returns the
  // money held back, which training must not touch.
  std::int32_t HoldBackOrBuyGeneral() {
    const int count = gos_.GeneralsCount;
    const long double salaries = SalSci() + SalSol();
    const bool roomForGeneral = count < gos_.Neighbours + 2 && count < 10;
    // Starts hoarding only in years 2..84, when unthreatened, not already hoarding and with room
    // for a general. It also needs a 10% chance or income/1.5 above all salaries, and scientists'
    // pay above a quarter of income. Before year 20 it further needs the raw Character to be at
    // least the general count, on a coin flip.
    if (gs_.Year > 1 && roomForGeneral && gs_.Year < 85 && !situation_.Threatened && gos_.Hoarding == 0 &&
        (Chance(0.1L) || income_ / 1.5L > salaries) &&
        (gs_.Year > 20 || (gos_.Character >= count && Chance(0.5L))) && income_ / 4.0L < SalSci()) {
      gos_.Hoarding = 1;
      return TakeAllMoney();
    }
    // A state that is already hoarding keeps hoarding on a coin flip while its money is under the
    // quoted price. Otherwise, from year 21 and with fewer peasants than territory, a second coin
    // flip drops the hoard.
    if (gos_.Hoarding == 1 && !situation_.Threatened && !situation_.Outgrown) {
      if (Chance(0.5L) && gos_.Money < GeneralPrice(gs_, 20, 1, 4, static_cast<int>(Trunc(gs_.Year / 2.0L + 5)))) {
        return TakeAllMoney();
      }
      if (Chance(0.5L) && gos_.Peasants < gos_.Territory && gs_.Year >= 21) {
        gos_.Hoarding = 0;
        return 0;
      }
    }
    // BuyRegularGeneral reads Hoarding before the reset below, so a hoarding state gets its
    // relaxed condition.
    BuyRegularGeneral();
    gos_.Hoarding = 0;
    return 0;
  }

  std::int32_t TakeAllMoney() {
    const std::int32_t held = gos_.Money;
    // The treasury is emptied, and Play restores it after Spend.
    gos_.Money = 0;
    return held;
  }

  void BuyRegularGeneral() {
    const int count = gos_.GeneralsCount;
    const std::int32_t money = gos_.Money;
    const int year = gs_.Year;
    // Needs money above the price quoted at the first gate. It also needs a year past 20, or fewer
    // generals than the raw Character on a coin flip, or an active hoard. Before year 21 a fourth
    // general is never bought.
    if (!(GeneralPrice(gs_, 30, 1, 4, 1) < money &&
          (year > 20 || (count < gos_.Character && Chance(0.5L)) || gos_.Hoarding == 1) && (count < 4 || year > 20))) {
      return;
    }
    // With generals enough and the harvest worth more than the treasury, only a rich state buys.
    if (count > 3 && income_ >= money &&
        !((year <= 40 && GeneralPrice(gs_, 20, 1, 3, 20) < money) ||
          (year >= 40 && year <= 60 && GeneralPrice(gs_, 20, 1, 3, 40) < money) ||
          GeneralPrice(gs_, 25, 1, 3, 60) < money || Chance(0.01L))) {
      return;
    }
    // The general cap repeats HoldBackOrBuyGeneral's: fewer than Neighbours + 2, and below 10.
    if (!situation_.Threatened && count < gos_.Neighbours + 2 && count < 10) ComputerBuysGeneral(ctx_, s_, false);
  }

  void Spend() {
    // An unthreatened or dominant state follows its character's plan row for the year.
    if (!situation_.Threatened || situation_.Dominant) {
      const PlanRow& plan = PlanFor(Character(), gs_.Year);
      TrainPeople(gs_, s_, situation_, plan.sciShare, plan.solShare == kX0 ? X0() : plan.solShare);
      AllocateScientists(ctx_, s_, situation_, plan.thresholds);
      return;
    }
    long double soldiers = 0.5L;
    // A state at war trains no new scientists to speak of. Its soldier share is 0.5, but it drops
    // to 0.01 if at least a tenth of the states live, a 90% draw holds, and half the treasury,
    // hoard excluded, fits within income after salaries.
    if (AliveShare(gs_) >= 0.1L && !Chance(0.1L) && gos_.Money / 2.0L <= income_ - SalSci() - SalSol()) {
      soldiers = 0.01L;
    }
    TrainPeople(gs_, s_, situation_, 0.001L, soldiers);
    AllocateScientists(ctx_, s_, situation_, kWarThresholds);
  }

  long double X0() const {
    const int calmLimit = Character() == 1 ? 3 : 2;
    // The share is 0 for a safe state with fewer attacks suffered than the limit (3 for character
    // 1, 2 otherwise), and 0.2 otherwise.
    return situation_.Safe && gos_.AttacksSuffered < calmLimit ? 0 : 0.2L;
  }

  // The neighbour to guard against: strong, distrusted, with few other fronts, a known destroyer.
  int DefenceFront() const {
    int front = 0;
    long double best = -1;
    ForEachNeighbour([&](int u) {
      // Example: ratio 1.5, trust 50, 4 fronts, none destroyed gives 1.5/1.5/1.2 ≈ 0.83. A higher
      // Destroyed count multiplies the danger.
      const long double danger = Ratio(gs_, u, s_) / (gos_.Relation[u].Trust / 100.0L + 1) /
                                 (FrontCount(gs_, u) / 20.0L + 1) * (gs_.mGos[u].Destroyed + 1);
      if (danger > best) {
        best = danger;
        front = u;
      }
    });
    // best starts at -1, so any neighbour beats none. Ties keep the earlier index, and no
    // neighbours gives 0.
    return front;
  }

  // Tries each chooser in turn and takes the first non-zero result; 0 at the end means no target,
  // which FrontOrHome turns into home.
  int AttackTarget() {
    if (gs_.Year < 35 && Chance(0.3L)) {
      if (const int u = Avenge()) return u;
    }
    if (AliveShare(gs_) > 0.2L) {
      if (const int u = LeastTrusted()) return u;
    }
    if (const int u = EasiestPrey(true)) return u;
    if (const int u = Sparsest()) return u;
    return EasiestPrey(false);
  }

  // A neighbour attacked no more often than the state itself, at random.
  int Avenge() {
    int target = 0;
    // The bar starts at the state's own attacks suffered. Each pick lowers the bar, so a later
    // pick must have suffered no more attacks than the current one.
    std::int32_t best = gos_.AttacksSuffered;
    ForEachNeighbour([&](int u) {
      if (gs_.mGos[u].AttacksSuffered <= best && Chance(0.7L)) {
        target = u;
        best = gs_.mGos[u].AttacksSuffered;
      }
    });
    return target;
  }

  int LeastTrusted() const {
    int target = 0;
    int best = 100;
    ForEachNeighbour([&](int u) {
      const int trust = gos_.Relation[u].Trust;
      const int grudge = gos_.Relation[u].Grudge;
      // Only neighbours trusted below ten times the raw Character qualify. The score is trust
      // minus grudge squared, and the lowest wins, with ties going to the later index. Example:
      // trust 20, grudge 3 gives 11.
      if (trust < gos_.Character * 10 && trust - grudge * grudge <= best) {
        target = u;
        best = trust - grudge * grudge;
      }
    });
    return target;
  }

  // The smallest neighbour weighed by grudge and trust; with halfOurSize only those less than
  // half as big as the state.
  int EasiestPrey(bool halfOurSize) const {
    int target = 0;
    long double best = 200000;
    ForEachNeighbour([&](int u) {
      const TGos& other = gs_.mGos[u];
      if (halfOurSize && !(gos_.Territory / 2.0L > other.Territory)) return;
      // Lower scores mean easier prey. Example: territory 100, 3 fronts, grudge 0, trust 100 gives
      // 1.1 × 100 / 2 × 1.5 = 82.5. Neighbours scoring above 200000 are never picked.
      const long double score = (FrontCount(gs_, u) / 30.0L + 1) * other.Territory /
                                (gos_.Relation[u].Grudge + 2) * (gos_.Relation[u].Trust / 200.0L + 1);
      if (score <= best) {
        target = u;
        best = score;
      }
    });
    return target;
  }

  // The neighbour with the most land per person among the thinly peopled ones.
  int Sparsest() const {
    int target = 0;
    long double best = 0;
    ForEachNeighbour([&](int u) {
      const long double territory = gs_.mGos[u].Territory;
      const long double population = Population(gs_, u);
      // Skips neighbours with 1.4 or more people per cell. The score rises with land per person
      // and with grudge, falls with trust, and the highest wins.
      if (!(population / territory < 1.4L)) return;
      const long double score =
          territory / population / (gos_.Relation[u].Trust / 200.0L + 1) * (gos_.Relation[u].Grudge + 2);
      if (score > best) {
        target = u;
        best = score;
      }
    });
    return target;
  }

  // Front 0 (no such neighbour) means the home defence.
  int FrontOrHome(int e) const { return e == 0 ? s_ : e; }
  void Deal(int e, std::int32_t n) { DealTroops(gs_, s_, FrontOrHome(e), n); }
  // Computed from the pool at the moment of the call. A later Deal given FreeSoldiers then passes
  // whatever DealTroops left in the pool.
  std::int32_t Part(long double share) const { return static_cast<std::int32_t>(Trunc(share * gos_.FreeSoldiers)); }

  void PlaceSoldiers() {
    const int P = defence_;
    const int Q = target_;
    const long double salSol = SalSol();
    const int character = Character();
    // Threatened and outgunned: everything defends when income covers less than 1.3 times the
    // salaries, or for character 3. Otherwise 90% attacks and the rest defends.
    if (situation_.Threatened && !situation_.Dominant) {
      if (income_ / (SalSci() + salSol + 1) < 1.3L || character == 3) {
        Deal(P, gos_.FreeSoldiers);
      } else {
        Deal(Q, Part(0.9L));
        Deal(P, gos_.FreeSoldiers);
      }
    } else if (situation_.Threatened) {
      if (salSol <= income_ / 2.0L || character == 3 || !Chance(0.6L)) {
        Deal(Q, gos_.FreeSoldiers);
      } else {
        Deal(P, Part(0.5L));
        Deal(Q, gos_.FreeSoldiers);
      }
    } else if (situation_.Outgrown) {
      // Home if soldiers cost at most income/(character+2); otherwise the defence front, or home
      // when there is none.
      Deal(salSol <= income_ / static_cast<long double>(character + 2) ? s_ : P, gos_.FreeSoldiers);
    } else if (!situation_.Dominant) {
      // Attacks only when crowded (over 1.5 people per cell, or character 3) and either soldiers
      // are costly or they exceed a tenth of the territory.
      const bool crowded = static_cast<long double>(Population(gs_, s_)) / gos_.Territory > 1.5L || character == 3;
      const bool armyPaysOff = income_ / (2.0L * character) < salSol || gos_.Territory / 10.0L < gos_.Soldiers;
      Deal(crowded && armyPaysOff ? Q : s_, gos_.FreeSoldiers);
    } else if (income_ / 1.5L > salSol && gos_.Territory / 2.0L > gos_.Soldiers && Chance(0.8L)) {
      Deal(s_, gos_.FreeSoldiers);
    } else {
      // Character 2 and 3 send 90% to defence, character 1 sends 70% to the target, and the rest
      // stays home.
      Deal(character >= 2 ? P : Q, Part(character >= 2 ? 0.9L : 0.7L));
      Deal(s_, gos_.FreeSoldiers);
    }
  }

  void RelieveGenerals() {
    for (int e = 1; e <= gs_.NStates; ++e) gos_.Front[e].General = 0;
    // The slots of state s are s, s+kMaxStates, and so on; the Owner check still skips slots held
    // by others.
    for (int g = s_; g < kGeneralSlots; g += kMaxStates) {
      if (gs_.mGeneral[g].Owner != s_) continue;
      gs_.mGeneral[g].Front = 0;
      gs_.mGeneral[g].Mode = kModeRest;
    }
  }

  void Appoint(GeneralJob job, int e, GeneralMode mode) {
    const int g = PickGeneral(gs_, s_, job);
    // With no suitable general, the front stays without a commander.
    if (g == 0) return;
    gs_.mGeneral[g].Mode = mode;
    gs_.mGeneral[g].Front = static_cast<std::uint8_t>(e);
    gos_.Front[e].General = static_cast<std::uint8_t>(g);
  }

  void SendHome(int e) { DealTroops(gs_, s_, s_, RecallTroops(gs_, s_, e)); }

  void AppointCommanders() {
    const int P = defence_;
    const int Q = target_;
    if (P != 0 && FrontTroops(gs_, s_, P) > 0) {
      // A front whose soldiers cost under a sixth of income counts as cheap. There a threatened
      // state puts a defensive general in attack mode; an unthreatened one moves the troops out.
      if (income_ / 6.0L > Salary(FrontTroops(gs_, s_, P), kSoldierSalaryExponent)) {
        if (situation_.Threatened) {
          Appoint(GeneralJob::kDefensive, P, kModeAttack);
        } else {
          // Not worth a war: the soldiers join the attack if there is one, else guard home.
          const std::int32_t n = RecallTroops(gs_, s_, P);
          DealTroops(gs_, s_, Q != 0 && FrontTroops(gs_, s_, Q) > 0 ? Q : s_, n);
        }
      } else {
        Appoint(GeneralJob::kBalanced, P, kModeAttack);
      }
    }
    // Skips the target only when it is the defence front and that front already got a general.
    if (Q != 0 && (Q != P || gos_.Front[P].General == 0)) {
      // A weak attack is called off. Example: target territory 200 needs more than 11 troops, else
      // they all go home.
      if (gs_.mGos[Q].Territory / 20.0L + 1 >= FrontTroops(gs_, s_, Q)) {
        SendHome(Q);
      } else {
        Appoint(GeneralJob::kOffensive, Q, kModeAttack);
      }
    }
    const std::int64_t home = FrontTroops(gs_, s_, s_);
    // Home needs no commander when its soldiers cost at most income/(Character+3), number at most
    // Growth's value per hundred people, and either the state has fewer than 6 generals or home is
    // empty.
    const bool homeNeedsNoCommander =
        income_ / static_cast<long double>(gos_.Character + 3) >= Salary(home, kSoldierSalaryExponent) &&
        home <= Population(gs_, s_) * static_cast<long double>(gos_.Science[kGrowth].Value) / 100 &&
        (gos_.GeneralsCount < 6 || home == 0);
    if (!homeNeedsNoCommander) Appoint(GeneralJob::kOffensive, s_, kModeDefence);
  }

  void ReportIdleForces() {
    for (int e = 1; e <= gs_.NStates; ++e) {
      if (gos_.Front[e].General != 0 && FrontTroops(gs_, s_, e) == 0) {
        // One message goes out per front that has a general but no troops.
        ctx_.people.ShowMessage(Format("Нету у меня войск %s", {"В конце проверим генералов без войск"}));
      }
    }
    // Soldiers still in the pool after placement are reported with the state's name.
    if (gos_.FreeSoldiers > 0) ctx_.people.ShowMessage("Незанятые солдаты у гос-ва:" + gos_.Name.Utf8());
  }

  // Generals without a front rest or train; those past their prime and not needed are dismissed.
  void OrderIdleGenerals() {
    for (int g = s_; g < kGeneralSlots; g += kMaxStates) {
      TGeneral& general = gs_.mGeneral[g];
      if (general.Owner != s_ || general.Front != 0) continue;
      // A general is dismissed only if all of these hold: age 55 or more, Morale+Mastery+Speed at
      // most 200, generals at least Neighbours+2, and year at most 90.
      const bool worthKeeping = general.Age < 55 || general.Morale + general.Mastery + general.Speed > 200 ||
                                gos_.GeneralsCount < gos_.Neighbours + 2 || gs_.Year > 90;
      if (!worthKeeping) {
        // The count drops together with the reset, so GeneralsCount keeps matching the owned
        // slots.
        gos_.GeneralsCount -= 1;
        ResetGeneral(gs_, g, ctx_.random);
      } else if (general.Mastery <= 29) {
        general.Mode = kModeTraining;
      } else if (general.Morale < 80 + ctx_.random.Int(17) || general.Mastery > 99) {
        general.Mode = kModeRest;
      } else {
        general.Mode = kModeTraining;
      }
    }
  }

  GameContext& ctx_;
  GameState& gs_;
  int s_;
  TGos& gos_;
  Situation situation_;
  std::int64_t income_ = 0;
  // A front of 0 means no such neighbour; FrontOrHome sends those troops home.
  int defence_ = 0;
  int target_ = 0;
};

// Attitudes drift every year, for every state: grudges fade, trust grows toward weaker and distant
// states and falls toward stronger neighbours.
void UpdateAttitudes(GameState& gs, int s) {
  TGos& gos = gs.mGos[s];
  for (int m = 1; m <= gs.NStates; ++m) {
    if (m == s || gs.mGos[m].Alive == 0) continue;
    int grudge = gos.Relation[m].Grudge;
    int trust = gos.Relation[m].Trust;
    // The grudge fades by one first, then trust loses the faded grudge cubed, floored at 0.
    // Example: grudge 3 becomes 2 and costs 8 trust.
    if (grudge > 0) grudge -= 1;
    trust = static_cast<int>(std::max<std::int64_t>(0, trust - static_cast<std::int64_t>(grudge) * grudge * grudge));
    const bool neighbour = IsNeighbour(gs, s, m);
    const long double ratio = neighbour ? Ratio(gs, m, s) : 0;
    // Only neighbours with no grudge on either side gain trust here: +5 below ratio 1.01, and
    // another +5 below 0.7.
    if (grudge == 0 && gs.mGos[m].Relation[s].Grudge == 0 && neighbour) {
      if (ratio < 0.7L) RaiseTrust(trust);
      if (ratio < 1.01L) RaiseTrust(trust);
    }
    if (neighbour) {
      // A neighbour loses 2 trust for each of 1.2, 1.6 and 1.8 its strength ratio exceeds.
      // Non-neighbours gain 5.
      for (long double limit : {1.2L, 1.6L, 1.8L}) {
        if (ratio > limit) LowerTrust(trust);
      }
    } else {
      RaiseTrust(trust);
    }
    gos.Relation[m].Grudge = static_cast<std::uint8_t>(grudge);
    gos.Relation[m].Trust = static_cast<std::uint8_t>(trust);
  }
}

bool PlayedByComputer(const TGos& gos) {
  // A dead state is never played; a living one is played if its human passed, or if it has no
  // player and any people left.
  if (gos.Alive == 0) return false;
  return gos.Passed == 1 || (gos.PlayerId == 0 && (gos.Peasants > 0 || gos.Soldiers > 0 || gos.Scientists > 0));
}

}  // namespace

Situation AssessSituation(const GameState& gs, int s) {
  const TGos& gos = gs.mGos[s];
  const Nerve& nerve = kNerve[CharacterOf(gs, s) - 1];
  const long double fairShare = FairShare(gs);
  // Starts as safe and dominant, not threatened or outgrown; each neighbour can only clear Safe
  // and Dominant or set the other two.
  Situation situation;
  for (int u = 1; u <= gs.NStates; ++u) {
    if (u == s || !IsNeighbour(gs, s, u)) continue;
    const long double ratio = Ratio(gs, u, s);
    if (ratio > nerve.threat) situation.Threatened = true;
    if (ratio > nerve.unease) situation.Safe = false;
    const long double theirs = gs.mGos[u].Territory;
    // Outgrown when a neighbour's territory is more than 1.1 times the state's own.
    if (theirs / 1.1L > gos.Territory) situation.Outgrown = true;
    // Dominant survives only if the state has at least 1.1 times each neighbour's territory and
    // its fair share. Example: 110 against 100 stays dominant. A state with no neighbours keeps it
    // whatever its size.
    if (theirs * 1.1L > gos.Territory || gos.Territory < fairShare) situation.Dominant = false;
  }
  // Before year 30 a state below its fair share is never safe, and once attacked it is threatened.
  if (gs.Year < 30 && gos.Territory < fairShare) {
    situation.Safe = false;
    if (gos.AttacksSuffered > 0) situation.Threatened = true;
  }
  // When fewer than a fifth of the states live, every state is threatened and unsafe.
  if (AliveShare(gs) < 0.2L) {
    situation.Threatened = true;
    situation.Safe = false;
  }
  return situation;
}

void PlayComputers(GameContext& ctx) {
  GameState& gs = ctx.gs;
  // States play in index order, so each one sees the changes made by those before it. Attitudes
  // drift for human states too.
  for (int s = 1; s <= gs.NStates; ++s) {
    CheckConsistency(ctx, Format("Начинает ходить %s", {gs.mGos[s].Name.Utf8()}));
    UpdateAttitudes(gs, s);
    ctx.people.ShowProgress(ProgressBar::kComputerPlayers, s, gs.NStates);
    if (PlayedByComputer(gs.mGos[s])) ComputerTurn(ctx, s).Play();
  }
}

}  // namespace quorvel
