/*
 * Runs the front check between two consistency checks. Borders, territory and neighbour counts are
 * recomputed from the map; generals whose front lost its border go to rest; soldiers on borderless
 * fronts return to the free pool. The two clean-up steps read the Border flags that RecountBorders
 * has just written, so they must follow it.
 */
#include "engine/fronts.h"

#include "core/format.h"
#include "engine/consistency.h"
#include "engine/game_context.h"

namespace quorvel {
namespace {

bool IsState(const GameState& gs, int s) { return s >= 1 && s <= gs.NStates; }

void RecountBorders(GameState& gs) {
  const auto& map = gs.GameMap;
  // A state whose index is beyond the map's region count gets no area and no borders.
  const auto onMap = [&](int s) { return s <= map.RegionCount(); };
  for (int s = 1; s <= gs.NStates; ++s) {
    auto& gos = gs.mGos[s];
    gos.Neighbours = 0;
    gos.Territory = onMap(s) ? static_cast<std::uint16_t>(map.Area(s)) : 0;
    for (int e = 1; e <= gs.NStates; ++e) {
      const bool border = onMap(s) && onMap(e) && map.IsNeighbour(s, e);
      gos.Front[e].Border = border ? 1 : 0;
      gos.Neighbours += border ? 1 : 0;
    }
  }
  gs.AliveCount = 0;
  for (int s = 1; s <= gs.NStates; ++s) gs.AliveCount += gs.mGos[s].Alive != 0 ? 1 : 0;
}

// Generals on a front that is gone are sent to rest; the home front is never touched.
void RetireGeneralsWithoutFront(GameContext& ctx) {
  auto& gs = ctx.gs;
  for (int g = 1; g <= kGeneralSlots; ++g) {
    auto& general = gs.mGeneral[g];
    const int f = general.Front;
    const int o = general.Owner;
    // Skipped: free generals, owners or fronts out of range, the home front, and fronts that still
    // have a border.
    if (f == 0 || !IsState(gs, o) || !IsState(gs, f) || o == f || gs.mGos[o].Front[f].Border != 0) continue;
    gs.mGos[o].Front[f].General = 0;
    general.Front = 0;
    general.Mode = kModeRest;
    PostMessage(gs, kStateMessage, static_cast<std::uint8_t>(o), kBlue,
                Format(ctx.texts.Text(text::kGeneralRetiredByBorder), {general.Name.Utf8()}));
  }
}

// A living state's soldiers on fronts without a border go back to its free pool.
void ReturnStrandedSoldiers(GameState& gs) {
  for (int s = 1; s <= gs.NStates; ++s) {
    auto& gos = gs.mGos[s];
    if (gos.Alive == 0) continue;
    for (int e = 1; e <= gs.NStates; ++e) {
      // The home front keeps its troops. Only positive counts move, so a negative one is left for
      // CheckConsistency to report.
      if (e == s || gos.Front[e].Border != 0) continue;
      for (int k = 1; k <= gs.Rules.TroopKinds; ++k) {
        auto& troops = gos.Front[e].Troops[k];
        if (troops > 0) {
          gos.FreeSoldiers += troops;
          troops = 0;
        }
      }
    }
  }
}

}  // namespace

void CheckFronts(GameContext& ctx) {
  CheckConsistency(ctx, "до chek Front");
  RecountBorders(ctx.gs);
  RetireGeneralsWithoutFront(ctx);
  ReturnStrandedSoldiers(ctx.gs);
  // Moving troops into FreeSoldiers keeps each state's soldier total unchanged, so this check
  // should pass whenever the first one did.
  CheckConsistency(ctx, "после chek Front");
}

}  // namespace quorvel
