#pragma once
// The guard of the game state's invariants, run at fixed points of the year. Negative counts are
// warnings in message boxes; a soldier count that does not add up, or a front whose general does
// not know it, means a corrupted game: the check throws, and the program shows the report and ends.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct GameContext;

class ConsistencyError : public std::runtime_error {
 public:
  ConsistencyError(std::vector<std::string> problems, std::string closing);

  // One line per broken invariant, in the order found.
  const std::vector<std::string>& Problems() const { return problems_; }
  // The closing notice that the program ends (text 3121).
  const std::string& Closing() const { return closing_; }

 private:
  std::vector<std::string> problems_;
  std::string closing_;
};

// `caption` names the point of the check. Does nothing on a network client.
void CheckConsistency(GameContext& ctx, std::string_view caption);

}  // namespace quorvel
