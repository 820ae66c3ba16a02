/*
 * Converts the battle rules to and from their fixed binary record and checks whether a record can
 * be played. Encode and decode walk the same fields in the same order: the battle table, both
 * counts, the troop kind names, the tactics, the narratives and then the reserved tail. They
 * always cover the full table sizes, whatever the counts, so a change to one order must be made in
 * the other. LoadRulesData decodes the file, accepts it only when RulesDataProblem finds nothing,
 * and then overlays the language's texts.
 */
#include "world/rules_data.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace quorvel {
namespace {

// Bytes 38097..38103 of the record are reserved and written as zeros.
constexpr std::size_t kReservedBytes = 7;

}  // namespace

Bytes EncodeRulesData(const RulesTables& t) {
  ByteWriter w;
  for (int x = 1; x <= kMaxTactics; ++x) {
    for (int o = 1; o <= kMaxTactics; ++o) {
      for (int k = 1; k <= kMaxTroopKinds; ++k) {
        const TBattleEntry& e = t.BattleTable[x][o][k];
        w.F64(e.Strength);
        w.F64(e.MoraleGain);
        w.F64(e.MoraleDamage);
      }
    }
  }
  w.U8(t.TacticCount);
  w.U8(t.TroopKinds);
  for (int k = 1; k <= kMaxTroopKinds; ++k) t.TroopKindNames[k].Encode(w);
  for (int x = 1; x <= kMaxTactics; ++x) {
    t.Tactics[x].Name.Encode(w);
    w.U8(t.Tactics[x].MinMastery);
    w.U8(t.Tactics[x].MinMorale);
    w.U8(t.Tactics[x].MinArmyMorale);
  }
  for (int x = 1; x <= kMaxTactics; ++x) {
    for (int o = 1; o <= kMaxTactics; ++o) t.BattleTexts[x][o].Encode(w);
  }
  w.Zeros(kReservedBytes);
  return w.Take();
}

RulesTables DecodeRulesData(std::span<const std::uint8_t> bytes) {
  // Longer input is accepted and only its first kRulesDataSize bytes are read, so the reserved
  // tail is never checked.
  if (bytes.size() < kRulesDataSize) {
    throw DecodeError("the rules data holds " + std::to_string(bytes.size()) + " bytes, " +
                      std::to_string(kRulesDataSize) + " needed");
  }
  ByteReader r(bytes.first(kRulesDataSize));
  // Decoding checks nothing about the values; RulesDataProblem is the separate test.
  RulesTables t;
  for (int x = 1; x <= kMaxTactics; ++x) {
    for (int o = 1; o <= kMaxTactics; ++o) {
      for (int k = 1; k <= kMaxTroopKinds; ++k) {
        TBattleEntry& e = t.BattleTable[x][o][k];
        e.Strength = r.F64();
        e.MoraleGain = r.F64();
        e.MoraleDamage = r.F64();
      }
    }
  }
  t.TacticCount = r.U8();
  t.TroopKinds = r.U8();
  for (int k = 1; k <= kMaxTroopKinds; ++k) t.TroopKindNames[k] = ShortString<10>::Decode(r);
  for (int x = 1; x <= kMaxTactics; ++x) {
    t.Tactics[x].Name = ShortString<40>::Decode(r);
    t.Tactics[x].MinMastery = r.U8();
    t.Tactics[x].MinMorale = r.U8();
    t.Tactics[x].MinArmyMorale = r.U8();
  }
  for (int x = 1; x <= kMaxTactics; ++x) {
    for (int o = 1; o <= kMaxTactics; ++o) t.BattleTexts[x][o] = ShortString<255>::Decode(r);
  }
  return t;
}

std::string RulesDataProblem(const RulesTables& t) {
  // The counts are checked first because the tactic loop below uses TacticCount as its bound.
  if (t.TacticCount < 1 || t.TacticCount > kMaxTactics) {
    return "tactic count " + std::to_string(t.TacticCount) + " is outside 1..10";
  }
  if (t.TroopKinds < kMinTroopKinds || t.TroopKinds > kMaxTroopKinds) {
    return "troop kind count " + std::to_string(t.TroopKinds) + " is outside 3..5";
  }
  for (int x = 1; x <= t.TacticCount; ++x) {
    const TTactic& tactic = t.Tactics[x];
    // One tactic with all three requirements at zero is enough to accept the record.
    if (tactic.MinMastery == 0 && tactic.MinMorale == 0 && tactic.MinArmyMorale == 0) return {};
  }
  return "no tactic is open to an untrained commander";
}

void ApplyLanguageTexts(const TextSource& texts, RulesTables& t) {
  // Only entries up to the counts in force are replaced; names and narratives beyond them keep
  // what was decoded.
  for (int k = 1; k <= t.TroopKinds; ++k) t.TroopKindNames[k] = ShortString<10>::FromUtf8(texts.Text(7049 + k, ""));
  for (int m = 1; m <= t.TacticCount; ++m) {
    t.Tactics[m].Name = ShortString<40>::FromUtf8(texts.Text(7099 + m, ""));
  }
  for (int m = 1; m <= t.TacticCount; ++m) {
    for (int u = 1; u <= t.TacticCount; ++u) {
      // For mover's tactic u = 3 against m = 2 the text number is 7190 + 20 + 3 = 7213.
      t.BattleTexts[u][m] = ShortString<255>::FromUtf8(texts.Text(7190 + 10 * m + u, ""));
    }
  }
}

bool LoadRulesData(const std::filesystem::path& file, const TextSource& texts, RulesTables& tables,
                   const ShowMessage& showMessage) {
  bool broken = true;
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(kRulesDataSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Only a complete read of the record goes on to decoding, so DecodeRulesData's length check is
    // always met here.
    if (in && static_cast<std::size_t>(in.gcount()) == kRulesDataSize) {
      RulesTables read = DecodeRulesData(bytes);
      if (RulesDataProblem(read).empty()) {
        tables = read;
        broken = false;
      }
    }
  }
  if (broken) showMessage(texts.Text(text::kRulesDataBroken));
  // This runs on failure too, over the tables left as they were.
  ApplyLanguageTexts(texts, tables);
  return broken;
}

}  // namespace quorvel
