#pragma once
// The battle rules: troop kinds, tactics with their requirements, the battle table and the
// narratives of every tactic pair. They come from the rules data file, one record of 38104 bytes,
// and the names and narratives are then replaced by the texts of the current language.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/byte_io.h"
#include "core/short_string.h"
#include "core/texts.h"

namespace quorvel {

inline constexpr std::size_t kRulesDataSize = 38104;
inline constexpr int kMaxTactics = 10;
inline constexpr int kMaxTroopKinds = 5;
// The year cycle deals soldiers to kinds 1, 2 and 3 and the battle reports show those three.
inline constexpr int kMinTroopKinds = 3;

struct TBattleEntry {
  double Strength = 0;      // attack strength per soldier
  double MoraleGain = 0;    // gain of the mover's battle morale per soldier
  double MoraleDamage = 0;  // loss of the other side's battle morale per soldier

  bool operator==(const TBattleEntry&) const = default;
};

struct TTactic {
  ShortString<40> Name;
  std::uint8_t MinMastery = 0;     // of the commander
  std::uint8_t MinMorale = 0;      // of the commander
  std::uint8_t MinArmyMorale = 0;  // the side's battle morale

  bool operator==(const TTactic&) const = default;
};

// Arrays are numbered from 1 like the rules; element 0 is unused.
struct RulesTables {
  std::uint8_t TroopKinds = 0;
  std::uint8_t TacticCount = 0;
  std::array<ShortString<10>, kMaxTroopKinds + 1> TroopKindNames{};
  std::array<TTactic, kMaxTactics + 1> Tactics{};
  // [mover's tactic][other side's tactic]
  std::array<std::array<ShortString<255>, kMaxTactics + 1>, kMaxTactics + 1> BattleTexts{};
  // [mover's tactic][other side's tactic][troop kind]
  std::array<std::array<std::array<TBattleEntry, kMaxTroopKinds + 1>, kMaxTactics + 1>, kMaxTactics + 1>
      BattleTable{};

  bool operator==(const RulesTables&) const = default;
};

// The file's record, exactly 38104 bytes; the reserved tail is zero.
Bytes EncodeRulesData(const RulesTables& tables);
// Reads the first 38104 bytes; DecodeError when the input is shorter.
RulesTables DecodeRulesData(std::span<const std::uint8_t> bytes);

// Why a record cannot be played with, or empty when it can: counts of zero or beyond the tables,
// fewer than three troop kinds, or no tactic open to an untrained commander.
std::string RulesDataProblem(const RulesTables& tables);

using ShowMessage = std::function<void(const std::string&)>;

// Reads the rules data file into tables and returns RulesDataBroken. A missing, short or unreadable
// file, or one RulesDataProblem refuses, shows text 3107 and leaves the tables as they were. In
// every case the names and narratives are then taken from texts for the counts in force.
bool LoadRulesData(const std::filesystem::path& file, const TextSource& texts, RulesTables& tables,
                   const ShowMessage& showMessage);

// The language's names and narratives: troop kinds 7050.., tactics 7100.., narrative [u][m] 7190 + 10m + u.
void ApplyLanguageTexts(const TextSource& texts, RulesTables& tables);

}  // namespace quorvel
