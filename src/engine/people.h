#pragma once
// Everything the engine asks of the people at the screen: message boxes, a human's turn, the
// hand-over window, the progress panel, the end screens, the charts and the hall of fame. The
// desktop program answers with its windows; tests and the headless tools answer from a script.

#include <cstdint>
#include <string>

namespace quorvel {

struct GameContext;

// How a human's turn ended: the main window's modal result.
enum class TurnResult : int {
  kNext = 1,  // "&Next": end of turn
  kPass = 2,  // "&Pass": the computer plays this state for the rest of the year
  kExit = 3,  // "&Exit": leave the game
};

// The two bars of the progress panel.
enum class ProgressBar { kComputerPlayers, kBattles };

// The two pages of the last-battle window.
enum class LastBattlePage : int { kDefeat = 0, kVictory = 1 };

// The settings the engine reads from the windows while it runs; they may change between calls.
struct EngineSettings {
  bool SinglePlayer = false;      // one human at one computer: no hand-over window before his turn
  bool DeadAfterMove = false;     // generals past their age leave after the year's battles
  bool GivePopOnDestroy = false;  // the conqueror takes the peasants of a destroyed state
};

class People {
 public:
  virtual ~People() = default;

  virtual EngineSettings Settings() const = 0;

  // A message box with one button; returns when it is closed.
  virtual void ShowMessage(const std::string& text) = 0;

  // The year cycle starts: the progress panel comes to the front, the main window will open at its
  // first page, the development charts forget the last game.
  virtual void StartGame() = 0;
  // The hand-over window for the human of state s, named by CurrentPlayerName.
  virtual void HandOver(int s) = 0;
  // The main window for the human of state s (CurrentState), shown modally.
  virtual TurnResult PlayTurn(int s) = 0;

  // The progress panel: the year label, and the position of one bar in 0..maximum.
  virtual void ShowYear(const std::string& label) = 0;
  virtual void ShowProgress(ProgressBar bar, int position, int maximum) = 0;

  // The last-battle window of state s on the given page.
  virtual void ShowLastBattle(int s, LastBattlePage page) = 0;
  // The development charts at the end of a game, shown modally.
  virtual void ShowCharts() = 0;
  // Enters the finished game of a lone human in the hall of fame.
  virtual void EnterHallOfFame() = 0;
  // A line for every player's chat in a network game; nothing at one computer.
  virtual void SendChatLine(const std::string& text, std::int32_t color) = 0;
};

// People with no windows to show: every window call but the message box and the turn does nothing.
class QuietPeople : public People {
 public:
  void StartGame() override {}
  void HandOver(int) override {}
  void ShowYear(const std::string&) override {}
  void ShowProgress(ProgressBar, int, int) override {}
  void ShowLastBattle(int, LastBattlePage) override {}
  void ShowCharts() override {}
  void EnterHallOfFame() override {}
  void SendChatLine(const std::string&, std::int32_t) override {}
};

// The end screens of a human state: the hand-over window for its human, then the last battle.
void ShowDefeat(GameContext& ctx, int s);
void ShowVictory(GameContext& ctx, int s);

}  // namespace quorvel
