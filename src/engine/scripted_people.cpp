/*
 * Records every People callback as one Log line, so a test can check the order of engine calls,
 * and answers turns from the Turns queue. Only PlayTurn returns anything that steers the engine;
 * ShowProgress keeps just the last position of each bar and ignores the maximum.
 */
#include "engine/scripted_people.h"

namespace quorvel {

void ScriptedPeople::ShowMessage(const std::string& text) {
  Messages.push_back(text);
  Log.push_back("message " + text);
}

void ScriptedPeople::StartGame() { Log.push_back("start"); }

void ScriptedPeople::HandOver(int s) { Log.push_back("handover " + std::to_string(s)); }

TurnResult ScriptedPeople::PlayTurn(int s) {
  Log.push_back("turn " + std::to_string(s));
  // The hook runs before the queue is read, so it may push the result that this very turn returns.
  if (OnTurn) OnTurn(s);
  // An empty queue answers kNext, so an unscripted game keeps advancing until it ends by itself.
  if (Turns.empty()) return TurnResult::kNext;
  const TurnResult result = Turns.front();
  Turns.pop_front();
  return result;
}

void ScriptedPeople::ShowYear(const std::string& label) { Log.push_back("year " + label); }

void ScriptedPeople::ShowProgress(ProgressBar bar, int position, int) {
  (bar == ProgressBar::kBattles ? BattleProgress : ComputerProgress) = position;
}

void ScriptedPeople::ShowLastBattle(int s, LastBattlePage page) {
  Log.push_back((page == LastBattlePage::kDefeat ? "defeat " : "victory ") + std::to_string(s));
}

void ScriptedPeople::ShowCharts() { Log.push_back("charts"); }

void ScriptedPeople::EnterHallOfFame() { Log.push_back("hall of fame"); }

void ScriptedPeople::SendChatLine(const std::string& text, std::int32_t color) {
  Log.push_back("chat " + std::to_string(color) + " " + text);
}

}  // namespace quorvel
