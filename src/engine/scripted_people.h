#pragma once
// People answering from a script, for tests and the headless tools: turns end as queued (with
// "&Next" once the queue is empty), an optional hook acts during each turn, and every call is
// written down for the caller to read.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/people.h"

namespace quorvel {

class ScriptedPeople final : public People {
 public:
  EngineSettings Options;
  std::deque<TurnResult> Turns;
  // Runs during the turn of state s, before its result is taken from the queue.
  std::function<void(int s)> OnTurn;

  // What happened, one line per call: "message <text>", "start", "handover <s>", "turn <s>",
  // "year <label>", "defeat <s>", "victory <s>", "charts", "hall of fame", "chat <colour> <text>".
  std::vector<std::string> Log;
  // The texts of the message boxes, in order.
  std::vector<std::string> Messages;
  // Last reported position of each progress bar.
  int ComputerProgress = 0;
  int BattleProgress = 0;

  EngineSettings Settings() const override { return Options; }
  void ShowMessage(const std::string& text) override;
  void StartGame() override;
  void HandOver(int s) override;
  TurnResult PlayTurn(int s) override;
  void ShowYear(const std::string& label) override;
  void ShowProgress(ProgressBar bar, int position, int maximum) override;
  void ShowLastBattle(int s, LastBattlePage page) override;
  void ShowCharts() override;
  void EnterHallOfFame() override;
  void SendChatLine(const std::string& text, std::int32_t color) override;
};

}  // namespace quorvel
