#pragma once
// The year's battles. Generals act in order of speed: those at home, resting or training grow
// or tire, those ordered to attack fight a duel of up to 20 rounds against the army facing them.
// A victory takes map cells; a state that loses its last cell is destroyed. Every step is written
// into the battle report of the two states concerned and the attacks into the war log.
//
// Cases the rules leave open, as this game settles them:
// - A side whose commander qualifies for no tactic (a rules table without an open tactic) gets
//   the message box "no qualifying tactic" and holds still for that move: no narrative, no blow,
//   and its last tactic stays what it was (tactic 1 before its first move).
// - Battle morale stays within 0..100 whatever the signs of the table's gains and damages.
// - A narrative without a carriage return is posted whole as its headline.

#include <cstdint>
#include <string>

namespace quorvel {

struct GameContext;
struct GameState;
class TextSource;

inline constexpr int kMaxRounds = 20;

// The whole yearly pass over the generals.
void FightBattles(GameContext& ctx);

// The attack of general g on the state he faces, with the second phase against the home army
// when the front army falls. `battleNumber` counts the phases fought this year.
void FightBattle(GameContext& ctx, int g, int& battleNumber);

// The best tactic for side s fighting e under commander c against the other side's last tactic;
// 0, after a message box, when c and the army qualify for none.
int ChooseTactic(GameContext& ctx, int s, int e, int c, int other);

// One move of side `mover` with tactic x against `other`, whose last tactic was w. Returns whether
// the other side's army on the front was wiped out.
bool Exchange(GameContext& ctx, int mover, int other, int x, int w);

// Cells a victory takes for a general of this speed with this many soldiers, in single precision.
int CellsToTake(int speed, std::int64_t soldiers);

// The victory of a over d won by general g: cells change hands, d may be destroyed. Returns the
// cells taken.
int Conquer(GameContext& ctx, int a, int d, int g);

// Exchanges the soldiers and the general of s's front against e with those of its home defence.
void SwapWithHome(GameState& gs, int s, int e);

// A general who fought `rounds` rounds gains half as much mastery, up to 100.
void GainExperience(GameContext& ctx, int c, int rounds);

// The armies of a and b on their common front and their battle morale, for the report.
std::string BattleStateReport(const GameState& gs, const TextSource& texts, int a, int b);

}  // namespace quorvel
