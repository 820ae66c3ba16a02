// What a victory takes: map cells, the loser's trust and, with its last cell, the loser itself.

#include <algorithm>

#include "core/format.h"
#include "core/numeric.h"
#include "engine/battles.h"
#include "engine/game_context.h"
#include "engine/people.h"

namespace quorvel {
namespace {

inline constexpr std::int32_t kChatLineColor = 0x380;

void LowerTrust(TGos& gos, int toward, int amount) {
  auto& trust = gos.Relation[toward].Trust;
  trust = static_cast<std::uint8_t>(std::max(0, trust - amount));
}

// How much d stops trusting a: the more of d's land a victory takes, the more.
int TrustLost(std::int64_t territoryPerCellTaken) {
  if (territoryPerCellTaken < 4) return 100;
  if (territoryPerCellTaken < 6) return 35;
  if (territoryPerCellTaken < 8) return 20;
  if (territoryPerCellTaken < 11) return 7;
  return 1;
}

void Destroy(GameContext& ctx, int a, int d) {
  auto& gs = ctx.gs;
  auto& winner = gs.mGos[a];
  auto& loser = gs.mGos[d];
  const std::string destroyed = Format(ctx.texts.Text(text::kStateDestroyed), {loser.Name.Utf8()});
  const std::string outOfGame = Format(ctx.texts.Text(text::kPlayerOutOfGame), {loser.PlayerName.Utf8()});
  const bool human = loser.PlayerId != 0;

  PostBattleMessage(gs, kGreen, destroyed);
  if (ctx.people.Settings().GivePopOnDestroy) winner.Peasants += loser.Peasants;
  if (human && (gs.GameKind == kNetworkHost || gs.GameKind == kNetworkClient)) {
    ctx.people.SendChatLine(outOfGame, kChatLineColor);
  }
  ++winner.Destroyed;
  if (!winner.PlayerName.Empty()) {
    ++winner.DestroyedAsHuman;
    if (human && winner.HumanVictimCount < kMaxStates) {
      winner.HumanVictims[++winner.HumanVictimCount] = static_cast<std::uint8_t>(d);
    }
  }
  loser.Alive = 0;
  // Each on a line of its own: the war log shows whole lines only.
  gs.YearLog += destroyed + "\n";
  if (human) gs.YearLog += outOfGame + "\n";
  for (int s = 1; s <= gs.NStates; ++s) {
    auto& trust = gs.mGos[s].Relation[a].Trust;
    if (gs.mGos[s].Alive != 0) trust = static_cast<std::uint8_t>(Round(trust / 3.0L));
  }
  if (human && gs.GameKind == kLocalGame) ShowDefeat(ctx, d);
}

}  // namespace

int CellsToTake(int speed, std::int64_t soldiers) {
  float b = static_cast<float>(speed / 166.0L + 0.7L);
  float sum = 0;
  for (std::int64_t i = 0; i < soldiers; ++i) {
    b = static_cast<float>(b * 0.9995L);
    const float next = static_cast<float>(sum + static_cast<long double>(b));
    if (next == sum) break;  // b only shrinks from here: the sum cannot grow any more
    sum = next;
  }
  return static_cast<int>(Trunc(sum));
}

int Conquer(GameContext& ctx, int a, int d, int g) {
  auto& gs = ctx.gs;
  auto& map = gs.GameMap;
  const int asked = CellsToTake(gs.mGeneral[g].Speed, FrontTroops(gs, a, d));
  const int areaBefore = map.Area(d);
  map.TransferCells(d, a, asked);
  // What actually moved: a part of d that the front cannot reach stays d's.
  const int taken = areaBefore - map.Area(d);
  gs.mGos[a].Captured = static_cast<std::int16_t>(gs.mGos[a].Captured + taken);
  PostBattleMessage(gs, kGreen, Format(ctx.texts.Text(text::kBattleCellsTaken), {gs.mGos[a].Name.Utf8(), std::int64_t{taken}}));

  // Territory still holds d's size from before this battle.
  LowerTrust(gs.mGos[d], a, TrustLost(Round(gs.mGos[d].Territory / static_cast<long double>(taken + 1))));
  if (map.Area(d) == 0) Destroy(ctx, a, d);
  return taken;
}

}  // namespace quorvel
