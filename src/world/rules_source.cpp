/*
 * Builds RulesTables from three comma-separated files in a folder. ReadRows splits each file into
 * trimmed fields with a fixed column count, and Fields turns one row's fields into checked
 * numbers, reporting errors with the file and line. The files are read in dependency order: the
 * kind count sets the tactics file's width, and the tactic count sets the matchups file's width
 * and row count. Each tactic's per-kind entries are multiplied by its matchup row to fill the
 * battle table, and the result must finally pass RulesDataProblem.
 */
#include "world/rules_source.h"

#include <array>
#include <charconv>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {
namespace {

struct Row {
  // The line number in the file, counting skipped lines too, used in error messages.
  int line;
  std::vector<std::string> fields;
};

std::string Trimmed(std::string_view s) {
  // Trimming the carriage return lets files with CRLF line ends parse the same way.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

// Rows of a comma-separated file; blank lines and lines starting with "#" are skipped, and so
// is the first remaining line, which names the columns.
std::vector<Row> ReadRows(const std::filesystem::path& file, std::size_t columns) {
  std::ifstream in(file);
  if (!in) throw RulesSourceError("cannot open " + file.string());
  std::vector<Row> rows;
  bool header = true;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    if (std::exchange(header, false)) continue;
    Row row{line, {}};
    std::string_view rest = trimmed;
    // No quoting is supported, so a field cannot contain a comma, and a trailing comma yields a
    // final empty field.
    for (auto comma = rest.find(','); ; comma = rest.find(',')) {
      row.fields.push_back(Trimmed(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (row.fields.size() != columns) {
      throw RulesSourceError(file.string() + ":" + std::to_string(line) + ": " + std::to_string(columns) +
                             " columns expected, " + std::to_string(row.fields.size()) + " found");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

class Fields {
 public:
  // Holds references to the path and the row, so it must not outlive them; here each one lives
  // only within a loop iteration.
  Fields(const std::filesystem::path& file, const Row& row) : file_(file), row_(row) {}

  double Real(std::size_t i, double min, double max) const {
    double value = 0;
    const std::string& s = row_.fields[i];
    // The whole field must parse and lie in min..max inclusive; a leading '+' or surrounding text
    // fails.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < min || value > max) {
      Fail("\"" + s + "\" is not a number in " + Range(min, max));
    }
    return value;
  }
  int Integer(std::size_t i, int min, int max) const {
    // Goes through Real, so "3.0" is accepted as 3 while "3.5" fails.
    const double value = Real(i, min, max);
    if (value != static_cast<int>(value)) Fail("\"" + row_.fields[i] + "\" is not a whole number");
    return static_cast<int>(value);
  }
  const std::string& Text(std::size_t i) const { return row_.fields[i]; }
  [[noreturn]] void Fail(const std::string& what) const {
    throw RulesSourceError(file_.string() + ":" + std::to_string(row_.line) + ": " + what);
  }

 private:
  static std::string Range(double min, double max) {
    return std::to_string(static_cast<long long>(min)) + ".." + std::to_string(static_cast<long long>(max));
  }
  const std::filesystem::path& file_;
  const Row& row_;
};

constexpr double kMaxValue = 1000;

}  // namespace

RulesTables ReadRulesSource(const std::filesystem::path& folder) {
  RulesTables t;

  const auto kindsFile = folder / "kinds.csv";
  const auto kinds = ReadRows(kindsFile, 2);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const Fields f(kindsFile, kinds[i]);
    // The range check caps the file at kMaxTroopKinds rows: a sixth row fails here before it could
    // index past the names array.
    if (f.Integer(0, 1, kMaxTroopKinds) != static_cast<int>(i + 1)) f.Fail("kinds must be numbered 1, 2, ... in order");
    t.TroopKindNames[i + 1] = ShortString<10>::FromUtf8(f.Text(1));
  }
  t.TroopKinds = static_cast<std::uint8_t>(kinds.size());
  if (kinds.size() < kMinTroopKinds) {
    throw RulesSourceError(kindsFile.string() + ": troop kind count " + std::to_string(kinds.size()) +
                           " is outside 3..5");
  }

  // tactic, name, min_mastery, min_morale, min_army_morale, strength of each kind, morale_gain, morale_damage
  const auto tacticsFile = folder / "tactics.csv";
  // The columns are number, name, three requirements, one strength per kind, gain and damage. With
  // 3 kinds that makes 10 columns, with the strengths in fields 5..7, the gain in 8 and the damage
  // in 9.
  const auto tactics = ReadRows(tacticsFile, 7 + kinds.size());
  // Indexed by tactic number from 1, so entry 0 stays unused.
  std::vector<std::array<TBattleEntry, kMaxTroopKinds + 1>> base(tactics.size() + 1);
  for (std::size_t i = 0; i < tactics.size(); ++i) {
    const Fields f(tacticsFile, tactics[i]);
    const int x = static_cast<int>(i + 1);
    if (f.Integer(0, 1, kMaxTactics) != x) f.Fail("tactics must be numbered 1, 2, ... in order");
    TTactic& tactic = t.Tactics[x];
    tactic.Name = ShortString<40>::FromUtf8(f.Text(1));
    tactic.MinMastery = static_cast<std::uint8_t>(f.Integer(2, 0, 100));
    tactic.MinMorale = static_cast<std::uint8_t>(f.Integer(3, 0, 100));
    tactic.MinArmyMorale = static_cast<std::uint8_t>(f.Integer(4, 0, 100));
    const double gain = f.Real(5 + kinds.size(), 0, kMaxValue);
    const double damage = f.Real(6 + kinds.size(), 0, kMaxValue);
    for (std::size_t k = 1; k <= kinds.size(); ++k) base[x][k] = {f.Real(4 + k, 0, kMaxValue), gain, damage};
  }
  t.TacticCount = static_cast<std::uint8_t>(tactics.size());

  // mover's tactic, then one multiplier per other side's tactic
  const auto matchupsFile = folder / "matchups.csv";
  // An empty tactics file gets through here only when there are no matchup rows, and
  // RulesDataProblem then refuses it for its zero count.
  const auto matchups = ReadRows(matchupsFile, 1 + tactics.size());
  if (matchups.size() != tactics.size()) {
    throw RulesSourceError(matchupsFile.string() + ": one row per tactic expected");
  }
  for (std::size_t i = 0; i < matchups.size(); ++i) {
    const Fields f(matchupsFile, matchups[i]);
    const int x = static_cast<int>(i + 1);
    if (f.Integer(0, 1, kMaxTactics) != x) f.Fail("rows must be numbered 1, 2, ... in order");
    for (int w = 1; w <= t.TacticCount; ++w) {
      const double m = f.Real(static_cast<std::size_t>(w), 0, 100);
      for (int k = 1; k <= t.TroopKinds; ++k) {
        const TBattleEntry& b = base[x][k];
        // Example: strength 4, gain 1.5 and damage 2 with a multiplier of 0.5 give {2, 0.75, 1};
        // entries beyond the counts stay zero.
        t.BattleTable[x][w][k] = {b.Strength * m, b.MoraleGain * m, b.MoraleDamage * m};
      }
    }
  }

  if (const std::string problem = RulesDataProblem(t); !problem.empty()) {
    throw RulesSourceError(folder.string() + ": " + problem);
  }
  return t;
}

}  // namespace quorvel
