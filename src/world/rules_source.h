#pragma once
// The readable source of the rules data file (data/rules/): troop kinds, tactics with their
// requirements and per-kind strength, and the matchup table. The battle table is
//   Strength[X][W][k]     = strength of tactic X's kind k  x  matchup[X][W]
//   MoraleGain[X][W][k]   = morale gain of tactic X        x  matchup[X][W]
//   MoraleDamage[X][W][k] = morale damage of tactic X      x  matchup[X][W]
// so a tactic is described once and the table says how well it fares against each other tactic.

#include <filesystem>
#include <stdexcept>

#include "world/rules_data.h"

namespace quorvel {

class RulesSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads kinds.csv, tactics.csv and matchups.csv of folder; RulesSourceError names the file and
// line of anything wrong.
RulesTables ReadRulesSource(const std::filesystem::path& folder);

}  // namespace quorvel
