/*
 * Each record carries kSize, the byte count its Encode writes and its Decode consumes, plus
 * defaulted equality, so a value read back from its own encoding compares equal field by field.
 * Padding bytes in the layout have no field here; only Encode and Decode know where they are. A
 * state record nests kSciences science records and one front and one relation per state number.
 */
#pragma once
// The stored records of a game: state, science, front, general, chart year and message. Fields
// are natural C++ types; Encode/Decode write and read the exact little-endian byte layout that
// saved games and network messages use. Arrays numbered from 1 keep element 0 unused.

#include <array>
#include <cstdint>

#include "core/byte_io.h"
#include "core/short_string.h"
#include "world/rules_data.h"  // kMaxTroopKinds

namespace quorvel {

// States are numbered 1 to 20; arrays indexed by state have kMaxStates + 1 entries so those
// numbers index them directly.
inline constexpr int kMaxStates = 20;
inline constexpr int kGeneralSlots = 201;  // slot 201 is the battle's substitute commander
// The same number as kGeneralSlots, so the substitute commander takes the last slot.
inline constexpr int kSubstituteGeneral = 201;
// RecordYear keeps chart records only for years 1 to kMaxYears, and CheckGameEnd ends a game whose
// year reaches it.
inline constexpr int kMaxYears = 120;
inline constexpr int kSciences = 6;

// The six sciences, in stored order.
enum ScienceIndex { kDensity = 0, kGrowth = 1, kAgriculture = 2, kFinance = 3, kMilitary = 4, kResearch = 5 };

// General orders.
enum GeneralMode : std::uint8_t { kModeDefence = 0, kModeAttack = 1, kModeRest = 2, kModeTraining = 3 };

struct TScience {
  // Six 4-byte fields with no padding between them.
  static constexpr std::size_t kSize = 24;
  std::int32_t Level = 0;
  float Value = 0;
  float Step = 0;
  std::int32_t Progress = 0;
  std::int32_t Cost = 0;
  std::int32_t Workers = 0;

  void Encode(ByteWriter& w) const;
  static TScience Decode(ByteReader& r);
  bool operator==(const TScience&) const = default;
};

struct TFront {
  static constexpr std::size_t kSize = 28;
  std::uint8_t Border = 0;
  std::array<std::int32_t, kMaxTroopKinds + 1> Troops{};  // 1..5
  std::uint8_t General = 0;
  std::uint8_t Fortified = 0;

  void Encode(ByteWriter& w) const;
  static TFront Decode(ByteReader& r);
  bool operator==(const TFront&) const = default;
};

struct TRelation {
  std::uint8_t Trust = 0;
  std::uint8_t Grudge = 0;
  bool operator==(const TRelation&) const = default;
};

struct TGos {
  static constexpr std::size_t kSize = 880;
  // Zero marks a state run by the computer; a nonzero value is the human's place in turn order,
  // matched against r in PlayHumanPhase.
  std::int32_t PlayerId = 0;
  ShortString<13> Name;
  // Set to 1 when the human's turn ends with a pass, and cleared when his turn comes round again.
  std::uint8_t Passed = 0;
  ShortString<13> PlayerName;
  ShortString<14> HallName;
  // Days of wall-clock time summed over this state's human turns.
  double TurnTime = 0;
  std::uint16_t Territory = 0;
  std::uint8_t Destroyed = 0;
  std::uint8_t DestroyedAsHuman = 0;
  std::uint8_t HumanVictimCount = 0;
  std::array<std::uint8_t, kMaxStates + 1> HumanVictims{};  // 1..20
  // Zeroed for every state each year just before the battles.
  std::int16_t Captured = 0;
  // 1 marks a living state for the turn loop and the end checks; RecordYear treats 0 as dead.
  std::uint8_t Alive = 0;
  std::int32_t Money = 0;
  std::uint8_t GeneralsCount = 0;
  std::uint8_t Hoarding = 0;
  std::uint16_t Sown = 0;
  std::int32_t Grain = 0;
  std::array<TRelation, kMaxStates + 1> Relation{};  // 1..20
  std::int32_t Character = 0;
  std::array<TScience, kSciences> Science{};
  std::int32_t Peasants = 0;
  std::int32_t Scientists = 0;
  std::int32_t Soldiers = 0;
  std::int32_t FreeSoldiers = 0;
  // The pool that DealTroops draws from and returns front troops to.
  std::int32_t FreeScientists = 0;
  std::array<TFront, kMaxStates + 1> Front{};  // 1..20; Front[own index] is the home defence
  std::uint8_t Neighbours = 0;
  std::uint8_t BattleMorale = 0;
  std::int32_t AttacksSuffered = 0;

  void Encode(ByteWriter& w) const;
  static TGos Decode(ByteReader& r);
  bool operator==(const TGos&) const = default;
};

struct TGeneral {
  static constexpr std::size_t kSize = 25;
  std::uint8_t Id = 0;
  ShortString<13> Name;
  std::uint8_t Front = 0;
  std::uint8_t Owner = 0;
  std::uint8_t Age = 0;
  std::uint8_t MaxAge = 0;
  std::uint8_t Speed = 0;
  std::uint8_t Mastery = 0;
  std::uint8_t Morale = 0;
  std::uint8_t Grade = 0;
  // One of the GeneralMode values.
  std::uint8_t Mode = 0;

  void Encode(ByteWriter& w) const;
  static TGeneral Decode(ByteReader& r);
  bool operator==(const TGeneral&) const = default;
};

struct THistoryYear {
  static constexpr std::size_t kSize = 24;
  // One byte per science, indexed by ScienceIndex; RecordYear stores each level cast to a byte.
  std::array<std::uint8_t, kSciences> Levels{};
  std::int32_t Harvest = 0;
  std::int32_t Peasants = 0;
  std::uint16_t Territory = 0;
  // RecordYear casts the state's 32-bit counts down to these 16-bit fields.
  std::uint16_t Scientists = 0;
  std::uint16_t Soldiers = 0;

  void Encode(ByteWriter& w) const;
  static THistoryYear Decode(ByteReader& r);
  bool operator==(const THistoryYear&) const = default;
};

// Message colours, 0x00BBGGRR.
inline constexpr std::int32_t kRed = 255;
// Used for the chat line announcing a whole-map victory.
inline constexpr std::int32_t kGreen = 0x8000;
inline constexpr std::int32_t kBlue = 0xFF0000;
inline constexpr std::int32_t kNavy = 0x800000;
inline constexpr std::int32_t kOlive = 0x8080;
inline constexpr std::int32_t kBlack = 0;

enum MessageKind : std::uint8_t { kStateMessage = 1, kBattleReport = 2 };

struct TMessage {
  static constexpr std::size_t kSize = 264;
  std::uint8_t Kind = 0;
  std::uint8_t Recipient = 0;
  // A colour in the 0x00BBGGRR form of the constants above.
  std::int32_t Color = 0;
  ShortString<255> Text;

  void Encode(ByteWriter& w) const;
  static TMessage Decode(ByteReader& r);
  bool operator==(const TMessage&) const = default;
};

}  // namespace quorvel
