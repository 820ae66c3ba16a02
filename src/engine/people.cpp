/*
 * Both end screens set CurrentPlayerName before HandOver, which names the human from it, and then
 * show the last-battle page.
 */
#include "engine/people.h"

#include "engine/game_context.h"

namespace quorvel {
namespace {

void ShowEnd(GameContext& ctx, int s, LastBattlePage page) {
  ctx.gs.CurrentPlayerName = ctx.gs.mGos[s].PlayerName.Utf8();
  ctx.people.HandOver(s);
  ctx.people.ShowLastBattle(s, page);
}

}  // namespace

void ShowDefeat(GameContext& ctx, int s) { ShowEnd(ctx, s, LastBattlePage::kDefeat); }
void ShowVictory(GameContext& ctx, int s) { ShowEnd(ctx, s, LastBattlePage::kVictory); }

}  // namespace quorvel
