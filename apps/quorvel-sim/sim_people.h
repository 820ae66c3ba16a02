#pragma once
// The people of a headless game: nobody sits at the screen. Message boxes are warnings for
// standard error; every other window is skipped.

#include <functional>
#include <string>

#include "engine/people.h"

namespace quorvel::sim {

class SimPeople final : public QuietPeople {
 public:
  using Warn = std::function<void(const std::string&)>;
  SimPeople(EngineSettings settings, Warn warn) : settings_(settings), warn_(std::move(warn)) {}

  EngineSettings Settings() const override { return settings_; }
  void ShowMessage(const std::string& text) override { warn_(text); }
  // A scripted human hands every turn to the computer, after what is to be done at each turn.
  TurnResult PlayTurn(int) override {
    if (atEachTurn_) atEachTurn_();
    return TurnResult::kPass;
  }
  // What is done at the start of every human turn, as the main window saves the game there.
  void AtEachTurn(std::function<void()> action) { atEachTurn_ = std::move(action); }

 private:
  EngineSettings settings_;
  Warn warn_;
  std::function<void()> atEachTurn_;
};

}  // namespace quorvel::sim
