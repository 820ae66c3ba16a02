#pragma once
// The whole state of a game in progress: the game variables, the state and general records, the
// chart history, the message list, the map and the rules tables. One value, passed by reference.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/guid.h"
#include "core/random.h"
#include "core/texts.h"
#include "engine/records.h"
#include "world/map_grid.h"
#include "world/rules_data.h"

namespace quorvel {

enum GameKindValue : std::uint8_t { kNetworkHost = 1, kNetworkClient = 2, kLocalGame = 3 };

struct GameState {
  std::uint8_t GameKind = 0;
  std::uint8_t Difficulty = 0;
  std::uint8_t NStates = 0;
  std::uint8_t NHumans = 0;
  std::uint8_t MapSide = 0;
  std::uint8_t Year = 0;
  std::uint8_t AliveCount = 0;
  std::uint16_t SaveCount = 0;
  float ScienceCostGrowth = 0;
  Guid GameGuid;
  std::uint8_t InternetGame = 0;
  std::uint8_t CurrentHuman = 0;
  std::uint8_t ResumeHuman = 0;
  std::uint8_t CurrentState = 0;
  std::string CurrentPlayerName;  // UTF-8
  std::string YearLog;            // UTF-8; lines end in "\n"
  std::uint8_t HumanWon = 0;
  std::uint8_t TurnInProgress = 0;
  std::vector<TMessage> MesList;

  std::array<TGos, kMaxStates + 1> mGos{};                        // 1..20
  std::array<TGeneral, kGeneralSlots + 1> mGeneral{};             // 1..201
  std::array<std::array<THistoryYear, kMaxYears + 1>, kMaxStates + 1> History{};  // [1..20][1..120]

  // The two sides of the battle being fought; PostBattleMessage writes to them.
  std::uint8_t BattleAttacker = 0;
  std::uint8_t BattleDefender = 0;

  TSquares GameMap;
  RulesTables Rules;
  // Name prefixes of the generals of slots 1..20, 21..40, ..., 201 (texts 1100..1110).
  std::array<std::string, 11> GeneralNamePrefix{"?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?"};
};

// Reads the generals' name prefixes from the current language.
void LoadGeneralNamePrefixes(GameState& gs, const TextSource& texts);

std::int64_t Population(const GameState& gs, int s);
// Soldiers of state s on its front against e (e = s: the home defence), over the kinds in play.
std::int64_t FrontTroops(const GameState& gs, int s, int e);

// Appends a message; the text (UTF-8) is cut to 255 characters.
void PostMessage(GameState& gs, std::uint8_t kind, std::uint8_t recipient, std::int32_t color, std::string_view text);
// A battle-report line for each side of the current battle that a human governs, attacker first.
void PostBattleMessage(GameState& gs, std::int32_t color, std::string_view text);
// A battle narrative: the headline before the first carriage return in green, the rest (after
// the line feed that follows it) in navy. A text without a carriage return is all headline.
void PostBattleParagraph(GameState& gs, std::string_view text);

// Makes slot g a fresh free general; Age and Grade keep their values.
void ResetGeneral(GameState& gs, int g, Random& random);

// The chart history in its stored order: state-major, 20 × 120 records of 24 bytes.
inline constexpr std::size_t kHistorySize = kMaxStates * kMaxYears * THistoryYear::kSize;
void EncodeHistory(const GameState& gs, ByteWriter& w);
void DecodeHistory(GameState& gs, ByteReader& r);

}  // namespace quorvel
