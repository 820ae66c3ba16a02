#pragma once
// A small game for engine tests: a hand-drawn map, three troop kinds and one tactic open to
// everyone, states with plain figures,
// texts that show their id and arguments, and scripted people.

#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/texts.h"
#include "engine/game_context.h"
#include "engine/scripted_people.h"

namespace quorvel::testing {

// Every text is "<id>" followed by " %d" or " %s" as its callers pass them, so that a message
// shows which text it is and with what numbers.
class IdTexts final : public TextSource {
 public:
  using TextSource::Text;
  std::string Text(int id, std::string_view fallback) const override;
};

struct ScriptedGame {
  // rows: one string per map row, a digit per cell naming its owner (0 = none); the map is square.
  ScriptedGame(int nStates, const std::vector<std::string>& rows);
  ScriptedGame(const ScriptedGame&) = delete;  // the context refers to the members

  GameState gs;
  Random random{12345};
  IdTexts texts;
  ScriptedPeople people;
  GameContext ctx{gs, random, texts, people};

  // State s is governed by the human with this turn number.
  void MakeHuman(int s, int turn);
  // State s gets a general in its first slot, ready to lead its soldiers against e; returns the slot.
  int OrderAttack(int s, int e);
  // Gives the map new owners, as battles would; the state records are left to the front check.
  void RedrawMap(const std::vector<std::string>& rows);
  // Puts general g of his owner on front e with the given order, as the army page does.
  void Station(int g, int front, std::uint8_t mode);
  // The texts of the messages posted to state s, in order.
  std::vector<std::string> MessagesTo(int s) const;
};

}  // namespace quorvel::testing
